// lumivert-makedb: makes a new "PCR.db3" with its tables and the first account,
// or unlocks an account of an existing one and sets its password.
#include "data/AccountUnlocker.h"
#include "data/DatabaseCreator.h"
#include "data/PasswordHash.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {
// The login trims what is typed, so a password with outer spaces could never
// be typed again.
QString passwordRefusal(const QString &password)
{
    // An empty result means the password is acceptable; callers test isEmpty() on it.
    if (password.isEmpty())
        return QStringLiteral("the password must not be empty");
    // For "  abc", trimmed() gives "abc", which differs, so the password is refused.
    if (password != password.trimmed())
        return QStringLiteral("the password must not begin or end with a space (the login trims what is typed)");
    return QString();
}
} // namespace

// Exit status is 2 when an option is refused, 1 when creating or unlocking fails, and 0 on
// success.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumivert-makedb"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a new Lumivert database with its tables and the account \"admin\". "
        "An existing file is never overwritten.\n"
        "With --unlock NAME --password TEXT, unlocks the account NAME of an existing database and sets "
        "its password, with an entry in the audit log; an expiry that has passed (or is no valid date) "
        "is set to one year from now."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Database file (default PCR.db3)."),
                                 QStringLiteral("[file]"));
    // Because of the default, value() returns admin123 even when --password is absent, which is
    // why the --unlock path checks isSet() separately.
    QCommandLineOption password(QStringLiteral("password"),
                                QStringLiteral("Initial password of \"admin\" (default admin123), or with --unlock "
                                               "the account's new password (required)."),
                                QStringLiteral("text"), QStringLiteral("admin123"));
    QCommandLineOption answer(QStringLiteral("answer"),
                              QStringLiteral("Answer to the security question of \"admin\" (default lumivert)."),
                              QStringLiteral("text"), QStringLiteral("lumivert"));
    QCommandLineOption iterations(QStringLiteral("iterations"),
                                  QStringLiteral("PBKDF2 iterations of the stored hashes."),
                                  QStringLiteral("count"), QString::number(PasswordHash::DefaultIterations));
    // It has no default, so isSet() is true only when it is given; its value is the account name.
    QCommandLineOption unlock(QStringLiteral("unlock"),
                              QStringLiteral("Unlock the account NAME of an existing database, set its password "
                                             "and renew an expiry that has passed."),
                              QStringLiteral("name"));
    parser.addOptions({password, answer, iterations, unlock});
    parser.process(app);

    QTextStream err(stderr);
    // Prints "lumivert-makedb: reason" to stderr and yields 2, so each check can return
    // refuse(...) directly.
    const auto refuse = [&err](const QString &reason) {
        err << QCoreApplication::applicationName() << ": " << reason << "\n";
        return 2;
    };
    const QStringList args = parser.positionalArguments();
    // For the arguments "a.db b.db c" the message lists "b.db c" as not used.
    if (args.size() > 1)
        return refuse(QStringLiteral("one database file only; not used: %1").arg(args.mid(1).join(QLatin1Char(' '))));
    const QString file = args.isEmpty() ? QStringLiteral("PCR.db3") : args.first();
    bool ok = false;
    const int count = parser.value(iterations).toInt(&ok);
    // A non-number such as "abc" leaves ok false, and "0" or a negative value fails count < 1;
    // both are refused before any file is touched.
    if (!ok || count < 1)
        return refuse(QStringLiteral("invalid iteration count"));
    const QString newPassword = parser.value(password);
    // Checked before the mode is chosen, so the same rule covers the created admin password and
    // the password set by --unlock, including the default.
    const QString passwordProblem = passwordRefusal(newPassword);
    if (!passwordProblem.isEmpty())
        return refuse(passwordProblem);

    QString error;
    if (parser.isSet(unlock)) {
        const QString name = parser.value(unlock);
        if (name.isEmpty())
            return refuse(QStringLiteral("--unlock needs an account name"));
        if (!parser.isSet(password))
            return refuse(QStringLiteral("--unlock needs the new password (--password)"));
        // --answer only applies to creation; passing it with --unlock is refused rather than
        // ignored.
        if (parser.isSet(answer))
            return refuse(QStringLiteral("--answer is not used with --unlock"));
        QString newExpiration;
        if (!AccountUnlocker::unlock(file, name, newPassword, count, &error, &newExpiration)) {
            err << "cannot unlock " << name << " in " << file << ": " << error << "\n";
            return 1;
        }
        QTextStream out(stdout);
        out << "unlocked " << name << " in " << file << " and set its password\n";
        // A non-empty newExpiration is reported as the renewed expiry; an empty one adds nothing
        // to the output.
        if (!newExpiration.isEmpty())
            out << "its expiry had passed or was no valid date; it now expires " << newExpiration << "\n";
        return 0;
    }

    // Only the trimmed answer is tested, so an answer made of spaces is refused, while the answer
    // is still passed on as typed.
    if (parser.value(answer).trimmed().isEmpty())
        return refuse(QStringLiteral("the security answer must not be empty: "
                                     "it alone lets the forgotten-password question set a new password"));
    // On failure, create() fills error, which is printed with the file name.
    if (!DatabaseCreator::create(file, newPassword, parser.value(answer), count, &error)) {
        err << "cannot create " << file << ": " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "created " << file << "\n";
    return 0;
}
