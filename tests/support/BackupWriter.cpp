// Another instance's backups, for the tests of instances that share a backup
// folder. First it takes a copy's name in <folder> and holds it, as a backup
// whose writing takes long (a large database on a slow share) does: that copy
// is there, with its lock, until the writer stops, and its path is the first
// line printed ("holding <path>"). Then it copies the database <source> into
// <folder> as a backup does, one copy after the other, until the file <stop>
// exists, and prints "made <n>" after the n-th copy made. A copy that was made
// (and checked) is removed again, to spare the disk. Prints a line per failed
// copy and the number of copies made; exits with 0 only when every copy was
// made and the held copy was left whole.
#include "data/DatabaseBackup.h"
#include "data/DatabaseLeftovers.h"
#include "data/TemporaryCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        QTextStream(stderr) << "usage: " << arguments.value(0) << " <source> <folder> <stop>\n";
        return 2;
    }
    const QString source = arguments.at(1);
    const QDir folder(arguments.at(2));
    const QString stop = arguments.at(3);
    QTextStream out(stdout);

    const QByteArray database = contents(source);
    TemporaryCopy held(folder.path(), DatabaseLeftovers::BackupTemplate);
    if (database.isEmpty() || !held.isValid() || !held.create()) {
        out << "no copy to hold: " << held.errorString() << '\n';
        return 1;
    }
    {
        QFile file(held.fileName());
        if (!file.open(QIODevice::WriteOnly) || file.write(database) != database.size()) {
            out << "held copy not written: " << file.errorString() << '\n';
            return 1;
        }
    }
    out << "holding " << held.fileName() << '\n' << Qt::flush;

    int made = 0;
    int failed = 0;
    for (int i = 0; !QFileInfo::exists(stop); ++i) {
        QString error;
        const QString target = folder.filePath(QStringLiteral("other-%1.db3").arg(i));
        if (DatabaseBackup::copy(source, target, &error)) {
            ++made;
            QFile::remove(target);
            out << "made " << made << '\n' << Qt::flush;
        } else {
            ++failed;
            out << "copy " << i << " failed: " << error << '\n' << Qt::flush;
        }
    }
    const bool heldWhole = contents(held.fileName()) == database;
    if (!heldWhole)
        out << "held copy lost or changed: " << held.fileName() << '\n';
    out << made << " made, " << failed << " failed\n";
    return failed == 0 && made > 0 && heldWhole ? 0 : 1;
}
