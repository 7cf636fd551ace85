#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The coefficients of a probe channel, ln R = B0 + B1·x + B2·x² + B3·x³ with
// x = 1 / (T + 273.15), fitted from the calibration points of a run, and the
// verdict of a verification run.
class ProbeFit
{
public:
    ProbeFit() = delete;

    enum class Result {
        Ok,
        NoChannels,       // a probe file without channels
        TooFewPoints,     // fewer than four points
        DataMismatch,     // a point without one reading per channel
        BadTemperature,   // a reference temperature that is no number
        CloseSetPoints,   // set points too close together for four coefficients
        BadReading,       // a resistance that is zero, negative or no number
        NotFinite,        // the fit gave a coefficient that is no finite 32-bit float
    };

    static constexpr int MinimumPoints = 4;

    // The stored text of a coefficient: exponent notation, 10 decimals, capital E.
    static QString coefficientText(double value);

    // Fits every channel from the reference temperatures (℃) and the readings
    // (Ohm, one list per point, one text per channel). On Ok `coefficients`
    // holds the four lists B0 .. B3 (one text per channel); otherwise it is left
    // alone and `where` names the point or channel at fault (for
    // CloseSetPoints, the set points that lie too close together, as the
    // operator reads them).
    static Result fit(const QStringList &temperatures, const QList<QStringList> &readings, int channels,
                      QVector<QStringList> *coefficients, QString *where = nullptr);

    // The verification limit in ℃. The page's verdict passes a deviation equal
    // to the limit; the manual dialog's fails it.
    static constexpr double Limit = 0.1;
    static bool passesAtLimit(double reference, double reading) { return deviation(reference, reading) <= Limit; }
    static bool passesBelowLimit(double reference, double reading) { return deviation(reference, reading) < Limit; }
    static double deviation(double reference, double reading);

private:
    static QString closeSetPoints(const QStringList &temperatures, const QList<double> &x, int rank);
};
