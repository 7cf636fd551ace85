/*
 * A table model over the recorded samples that shows the newest sample in row 0. Column 0 holds a
 * sample's time, and column c holds its value c-1, converted to the chosen unit and number of
 * decimals. setHeader resets the whole model because the column count may change. setDisplay only
 * asks views to repaint the existing cells.
 */
#include "calibration/SampleTableModel.h"

#include "data/Tool.h"

SampleTableModel::SampleTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void SampleTableModel::setHeader(const QStringList &header)
{
    beginResetModel();
    m_Header = header;
    endResetModel();
}

void SampleTableModel::setDisplay(const QString &unit, int decimals)
{
    m_Unit = unit;
    m_Decimals = decimals;
    if (!m_Samples.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SampleTableModel::append(const Struct_CalibrationSample &sample)
{
    const int row = m_Samples.size();
    // The new sample is reported as a row at the end, though data shows it at the top. Views get
    // the right row count, and the dataChanged below refreshes the shifted contents.
    beginInsertRows(QModelIndex(), row, row);
    m_Samples << sample;
    endInsertRows();
    // Every row now shows the reading one older than before.
    if (row > 0)
        emit dataChanged(index(0, 0), index(row, columnCount() - 1));
}

int SampleTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Samples.size();
}

int SampleTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Header.size();
}

QVariant SampleTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_Samples.size())
        return QVariant();
    // Rows are reversed: with 3 samples, row 0 shows sample 2 and row 2 shows sample 0.
    const Struct_CalibrationSample &sample = m_Samples.at(m_Samples.size() - 1 - index.row());
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == 0 ? QVariant() : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (column == 0)
        return sample.Time;
    // A sample with fewer values than the header has columns leaves its extra cells blank.
    if (column - 1 >= sample.Values.size())
        return QVariant();
    return Tool::convertTemperatureText(sample.Values.at(column - 1), m_Unit, m_Decimals, false);
}

QVariant SampleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_Header.size())
        return m_Header.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
