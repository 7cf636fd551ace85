// Exports the documents of an 8-hour project (16 channels, 1 s interval, half
// of the time each item) through LibreOffice and prints the time of each, the
// office's start included: the certificate, both records in every format and
// the raw-data workbook. The first document also pays for the office profile
// that every later export copies.
// Usage: bench_documents [hours] (default 8)
#include "export/ExportDataLoader.h"
#include "export/PlateauRecognition.h"
#include "export/documents/CertificateWriter.h"
#include "export/documents/GbtRecordWriter.h"
#include "export/documents/JjfRecordWriter.h"
#include "export/documents/RawDataWorkbook.h"
#include "export/office/ExcelDocument.h"
#include "export/office/WordDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {
// Probes per row; also sets the number of layout points.
constexpr int Channels = 16;

// Rows from 25 ℃ through the set points in turn, 2 ℃ per second between
// them, each held for hold seconds, until count rows; a little noise on every probe.
QList<Struct_DataRow> item(const QList<double> &setPoints, int hold, int count, const QDateTime &start)
{
    QList<Struct_DataRow> rows;
    double level = 25.0;
    quint32 seed = 11;
    // Appends one row stamped one second after the previous one. The probes get noise of
    // −0.010…+0.010 from a 32-bit sequence that restarts at 11 on each call.
    const auto add = [&](double mean) {
        QList<double> values;
        for (int j = 0; j < Channels; ++j) {
            seed = seed * 1664525u + 1013904223u;
            values << mean + (seed >> 8) % 21 * 0.001 - 0.01;
        }
        rows.append({start.addSecs(rows.size()), values});
    };
    // Cycles through the set points until count rows exist; setPoints must not be empty.
    for (int i = 0; rows.size() < count; i = (i + 1) % setPoints.size()) {
        const double target = setPoints.at(i);
        while (qAbs(level - target) > 2.0 && rows.size() < count)
            add(level += level < target ? 2.0 : -2.0);
        level = target;
        for (int s = 0; s < hold && rows.size() < count; ++s)
            add(level);
    }
    return rows;
}

ExportData project(double hours)
{
    // An 8 h project gives 14400 rows for each item.
    const int perItem = int(hours * 3600 / 2);
    ExportData data;
    Tool::Struct_Calibration &p = data.Project;
    p.CalibrationName = QStringLiteral("bench");
    p.Interval = QStringLiteral("1");
    p.ChannelCount = QString::number(Channels);
    p.Company = QStringLiteral("bench");
    p.AmbientTemperature = QStringLiteral("25.0");
    QStringList points;
    for (int j = 1; j <= Channels; ++j)
        points << QStringLiteral("%1:%2").arg((j - 1) / 8 + 1).arg((j - 1) % 8 + 1);
    p.LayoutPoints = points.join(QLatin1Char(','));

    const QList<double> uniformity{55.0, 72.0, 95.0};
    // For 8 h: 14400 / 3 − 60 = 4740 s of hold for each uniformity point.
    const int hold = perItem / 3 - 60;
    for (double t : uniformity)
        data.UniformitySteps.append({t, (hold - 120) / 60.0});
    const QList<double> rates{45.0, 95.0, 45.0, 95.0, 45.0, 95.0};
    for (double t : rates)
        data.RateSteps.append({t, 1.0});
    const QDateTime start(QDate(2024, 5, 1), QTime(8, 0));
    data.UniformityRows = item(uniformity, hold, perItem, start);
    // The rate item starts right after the uniformity rows end.
    data.RateRows = item(rates, perItem / 6 - 40, perItem, start.addSecs(perItem));

    // The results of the detection, placing and confirmation are not checked here. The plateau and
    // ramp counts printed in main show what they found.
    ExportDataLoader::detectRateSegments(data);
    const PlateauRecognition::Placement placement = PlateauRecognition::autoSegment(
        data.UniformityRows, data.UniformitySteps, Channels, data.interval(), 0.1, 10.0, 10.0);
    QList<std::optional<QDateTime>> lines;
    for (int k = 0; k < placement.Starts.size() && k < placement.Ends.size(); ++k)
        lines << placement.Starts.at(k) << placement.Ends.at(k);
    PlateauRecognition::confirm(lines, data.UniformityRows, data.UniformitySteps, data.Plateaus);
    return data;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The analyses log a line each; the figures alone are wanted here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTextStream out(stdout);
    const double hours = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 8.0;
    if (!(hours > 0)) {
        out << "usage: bench_documents [hours]\n";
        return 2;
    }
    QTemporaryDir dir;
    const ExportData data = project(hours);
    out << hours << " h: " << data.UniformityRows.size() + data.RateRows.size() << " rows, " << data.Plateaus.size()
        << " plateaus, " << data.Ramps.size() << " ramps\n";

    DocumentOptions options;
    options.unit = QStringLiteral("℃");
    options.decimals = 2;
    options.templateDir = QStringLiteral(LUMIVERT_TEMPLATE_DIR);
    using Writer = std::function<int(const QString &)>;
    const auto word = [&](auto write, bool pdf) {
        // A new document and a copy of the options with its own PDF flag on each call. data and
        // options are captured by reference and outlive every writer.
        return Writer([&, write, pdf](const QString &path) {
            DocumentOptions o = options;
            o.pdf = pdf;
            WordDocument document;
            return write(document, data, o, path);
        });
    };
    const auto excel = [&](auto write) {
        return Writer([&, write](const QString &path) {
            ExcelDocument document;
            return write(document, data, options, path);
        });
    };
    // Each entry is a label, a file in the temporary directory and its writer. They run in this
    // order, so the first pays for the office start and profile.
    const QList<std::tuple<QString, QString, Writer>> documents{
        {"certificate, Word", "c.doc", word(&CertificateWriter::writeWord, false)},
        {"certificate, PDF", "c.pdf", word(&CertificateWriter::writeWord, true)},
        {"certificate, Excel", "c.xls", excel(&CertificateWriter::writeExcel)},
        {"JJF record, Word", "j.doc", word(&JjfRecordWriter::writeWord, false)},
        {"JJF record, PDF", "j.pdf", word(&JjfRecordWriter::writeWord, true)},
        {"JJF record, Excel", "j.xls", excel(&JjfRecordWriter::writeExcel)},
        {"GB/T record, Word", "g.doc", word(&GbtRecordWriter::writeWord, false)},
        {"GB/T record, PDF", "g.pdf", word(&GbtRecordWriter::writeWord, true)},
        {"GB/T record, Excel", "g.xls", excel(&GbtRecordWriter::writeExcel)},
        {"raw data", "r.xlsx",
         Writer([&](const QString &path) { return RawDataWorkbook::write(data, options.unit, options.decimals, path); })},
    };
    int failed = 0;
    for (const auto &[name, file, write] : documents) {
        QElapsedTimer timer;
        timer.start();
        // Any non-zero code counts as a failure and is printed after the time.
        const int code = write(dir.filePath(file));
        out << QStringLiteral("%1: %2 ms%3\n").arg(name).arg(timer.elapsed()).arg(code ? QStringLiteral(" (code %1)").arg(code) : QString());
        out.flush();
        failed += code ? 1 : 0;
    }
    // The exit status is 1 if any document failed, even though all of them are still timed.
    return failed ? 1 : 0;
}
