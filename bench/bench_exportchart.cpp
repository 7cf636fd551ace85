// Picks a stored project on the data-export page, as the user does with a
// click on its row, and prints the time until its trend chart is drawn, for
// projects of several lengths (16 channels, 1 s interval, both items); each
// the best of five picks, and the first one. Also prints the cost of one
// zoom step of the wheel on the longest chart.
// Usage: QT_QPA_PLATFORM=offscreen bench_exportchart [hours...] (default 2 4 8)
#include "data/DatabaseCreator.h"
#include "data/Struct_SystemInfo.h"
#include "data/Tool.h"
#include "export/DataExport.h"
#include "export/ExportDataLoader.h"
#include "widgets/ChartView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr int Channels = 16;
constexpr int Runs = 5;

QString projectName(double hours)
{
    return QStringLiteral("bench %1 h").arg(hours);
}

// Half of the time each item: plateaus of 45, 72 and 95 ℃ joined by ramps.
bool store(double hours, QTextStream &out)
{
    Tool::Struct_Calibration project;
    project.CalibrationName = projectName(hours);
    project.Time = QStringLiteral("2024-05-01 08:00:00");
    project.Interval = QStringLiteral("1");
    project.ChannelCount = QString::number(Channels);
    QStringList numbers;
    for (int j = 0; j < Channels; ++j)
        numbers << QString::number(101 + j);
    project.ChannelNumbers = numbers.join(QLatin1Char(','));
    if (!Tool::addCalibration(project))
        return false;
    const QDateTime start(QDate(2024, 5, 1), QTime(8, 0));
    const int rows = int(hours * 3600);
    quint32 seed = 7;
    for (int i = 0; i < rows; ++i) {
        const int phase = (i / 1200) % 3;
        const double level = phase == 0 ? 45.0 : phase == 1 ? 72.0 : 95.0;
        QStringList values;
        for (int j = 0; j < Channels; ++j) {
            seed = seed * 1664525u + 1013904223u;
            values << QString::number(level + (seed >> 8) % 21 * 0.001 - 0.01, 'f', 3);
        }
        const QString model = i < rows / 2 ? ExportDataLoader::UniformityModel : ExportDataLoader::RateModel;
        if (!Tool::addCalibrationData({project.CalibrationName, model,
                                       start.addSecs(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                       values.join(QLatin1Char(','))})) {
            out << "insert failed\n";
            return false;
        }
    }
    return true;
}

int rowOf(QTableWidget *table, const QString &name)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0) && table->item(row, 0)->text() == name)
            return row;
    }
    return -1;
}

// From the click on the project's row until the chart has been painted.
double pick(DataExport &page, QTableWidget *table, int row)
{
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::sendPostedEvents();
    page.repaint();
    auto *chart = page.findChild<ChartView *>(QStringLiteral("chartView"));
    chart->viewport()->repaint();
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QTextStream out(stdout);
    QList<double> hours;
    for (int i = 1; i < argc; ++i)
        hours << QString::fromLocal8Bit(argv[i]).toDouble();
    if (hours.isEmpty())
        hours = {2, 4, 8};

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PCR.db3"));
    QString error;
    if (!dir.isValid() || !DatabaseCreator::create(path, QStringLiteral("bench"), QStringLiteral("bench"), 1000, &error)) {
        out << "cannot create the database: " << error << "\n";
        return 1;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    if (!db.open()) {
        out << "cannot open the database: " << db.lastError().text() << "\n";
        return 1;
    }
    for (double h : hours) {
        if (!(h > 0)) {
            out << "usage: bench_exportchart [hours...]\n";
            return 2;
        }
        if (!db.transaction() || !store(h, out) || !db.commit()) {
            out << "cannot store the project\n";
            return 1;
        }
    }
    // A small project to pick between two runs, so that each pick draws anew.
    if (!store(0.01, out))
        return 1;

    Struct_SystemInfo info;
    info.TemperatureUnit = QStringLiteral("℃");
    info.CurrentUser.Name = QStringLiteral("bench");
    DataExport page;
    page.resize(1263, 640); // the page in the main window at its default size
    page.SetSystemInfo(&info);
    page.show();
    QCoreApplication::processEvents();
    auto *table = page.findChild<QTableWidget *>(QStringLiteral("tableWidget_Data"));
    const int small = rowOf(table, projectName(0.01));

    for (double h : hours) {
        const int row = rowOf(table, projectName(h));
        double first = 0.0;
        double best = 1e300;
        for (int run = 0; run < Runs; ++run) {
            pick(page, table, small);
            const double ms = pick(page, table, row);
            if (run == 0)
                first = ms;
            best = std::min(best, ms);
        }
        out << QStringLiteral("%1 h, %2 points: chart shown in %3 ms (first pick %4 ms)\n")
                   .arg(h)
                   .arg(int(h * 3600) * Channels)
                   .arg(best, 0, 'f', 1)
                   .arg(first, 0, 'f', 1);
        out.flush();
    }

    // One notch of the wheel on the last project's chart, redrawn.
    auto *chart = page.findChild<ChartView *>(QStringLiteral("chartView"));
    double zoom = 1e300;
    for (int run = 0; run < Runs; ++run) {
        const QPoint centre = chart->viewport()->rect().center();
        QWheelEvent wheel(centre, chart->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(chart->viewport(), &wheel);
        QCoreApplication::sendPostedEvents();
        chart->viewport()->repaint();
        zoom = std::min(zoom, timer.nsecsElapsed() / 1e6);
    }
    out << QStringLiteral("one wheel notch on the last chart: %1 ms\n").arg(zoom, 0, 'f', 1);
    db.close();
    return 0;
}
