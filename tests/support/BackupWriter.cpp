// Another instance's backups, for the tests of instances that share a backup
// folder: copies the database <source> into <folder> as a backup does, one copy
// after the other, until the file <stop> exists. A copy that was made (and
// checked) is removed again, to spare the disk. Prints a line per failed copy
// and the number of copies made; exits with 0 only when every copy was made.
#include "data/DatabaseBackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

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
    int made = 0;
    int failed = 0;
    for (int i = 0; !QFileInfo::exists(stop); ++i) {
        QString error;
        const QString target = folder.filePath(QStringLiteral("other-%1.db3").arg(i));
        if (DatabaseBackup::copy(source, target, &error)) {
            ++made;
            QFile::remove(target);
        } else {
            ++failed;
            out << "copy " << i << " failed: " << error << '\n';
        }
    }
    out << made << " made, " << failed << " failed\n";
    return failed == 0 && made > 0 ? 0 : 1;
}
