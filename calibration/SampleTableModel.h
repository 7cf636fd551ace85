#pragma once

#include "calibration/Struct_CalibrationSample.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The live table of an acquisition over its sample list: the newest reading in
// the top row, the time in column 0 and one value per channel after it, shown
// in the display unit with the configured decimals. Adding a reading costs the
// same however many there are: the rows grow at the end of the model while
// every row shows the reading counted from the newest.
class SampleTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SampleTableModel(QObject *parent = nullptr);

    // "采集时间" and the channel names.
    void setHeader(const QStringList &header);
    void setDisplay(const QString &unit, int decimals);
    void append(const Struct_CalibrationSample &sample);
    const QList<Struct_CalibrationSample> &samples() const { return m_Samples; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_Header;
    QString m_Unit;
    int m_Decimals = 0;
    QList<Struct_CalibrationSample> m_Samples;
};
