// lumivert-makedb: makes a new "PCR.db3" with its tables and the first account.
#include "data/DatabaseCreator.h"
#include "data/PasswordHash.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumivert-makedb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a new Lumivert database with its tables and the account \"admin\". "
        "An existing file is never overwritten."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Database file (default PCR.db3)."));
    QCommandLineOption password(QStringLiteral("password"),
                                QStringLiteral("Initial password of \"admin\" (default admin123)."),
                                QStringLiteral("text"), QStringLiteral("admin123"));
    QCommandLineOption answer(QStringLiteral("answer"),
                              QStringLiteral("Answer to the security question of \"admin\" (default lumivert)."),
                              QStringLiteral("text"), QStringLiteral("lumivert"));
    QCommandLineOption iterations(QStringLiteral("iterations"),
                                  QStringLiteral("PBKDF2 iterations of the stored hashes."),
                                  QStringLiteral("count"), QString::number(PasswordHash::DefaultIterations));
    parser.addOptions({password, answer, iterations});
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    const QString file = args.isEmpty() ? QStringLiteral("PCR.db3") : args.first();
    bool ok = false;
    const int count = parser.value(iterations).toInt(&ok);
    if (!ok || count < 1) {
        err << "invalid iteration count\n";
        return 2;
    }
    if (parser.value(password).isEmpty()) {
        err << "the password must not be empty\n";
        return 2;
    }
    QString error;
    if (!DatabaseCreator::create(file, parser.value(password), parser.value(answer), count, &error)) {
        err << "cannot create " << file << ": " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "created " << file << "\n";
    return 0;
}
