#pragma once

#include <QWidget>

#include <atomic>

class QLabel;

// The probe calibration and verification page (page 7). It takes no settings
// record.
class Thermistor : public QWidget
{
    Q_OBJECT

public:
    explicit Thermistor(QWidget *parent = nullptr);

    // Set while a calibration or verification run goes. The workers write it
    // and poll it, the main window reads it before leaving the page.
    void SetRunning(bool on);
    bool IsRunning() const { return Running.load(); }

private:
    std::atomic_bool Running{false};
    QLabel *label_Title = nullptr;
};
