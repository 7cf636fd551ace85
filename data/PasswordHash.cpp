/*
 * Derives a PBKDF2-SHA256 key from a secret under a fresh random salt and stores scheme, iteration
 * count, salt and key joined by '$'. verify parses that text back, derives again with the stored
 * salt and count, and compares the keys byte by byte to the end. The stored count, not the
 * default, drives each check, so hashes made with another count keep verifying.
 */
#include "data/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32;

QByteArray derive(const QString &secret, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret.toUtf8(), salt,
                                              iterations, KeyBytes);
}

bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    // From verify both sides are KeyBytes long, since derive asks for KeyBytes and parse accepts
    // no other key length, so this never ends the comparison there.
    if (a.size() != b.size())
        return false;
    // Every byte is OR-ed in whatever the first difference, so the loop takes the same time
    // wherever the keys part.
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct Parsed
{
    bool ok = false;
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

Parsed parse(const QString &stored)
{
    Parsed p;
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Base64 has no '$', so a hash of this form splits into exactly four fields; more or fewer
    // means a text of another form.
    if (parts.size() != 4 || parts[0] != Scheme)
        return p;
    bool ok = false;
    p.iterations = parts[1].toInt(&ok);
    if (!ok || p.iterations < 1)
        return p;
    p.salt = QByteArray::fromBase64(parts[2].toLatin1());
    p.key = QByteArray::fromBase64(parts[3].toLatin1());
    // An empty salt or a key of another length leaves ok false, so verify and isHash return false.
    p.ok = !p.salt.isEmpty() && p.key.size() == KeyBytes;
    return p;
}
} // namespace

QString PasswordHash::hash(const QString &secret, int iterations)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator *random = QRandomGenerator::system();
    for (int i = 0; i < SaltBytes; ++i)
        salt[i] = static_cast<char>(random->bounded(256));
    const QByteArray key = derive(secret, salt, iterations);
    return QStringList{Scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

bool PasswordHash::verify(const QString &secret, const QString &stored)
{
    const Parsed p = parse(stored);
    if (!p.ok)
        return false;
    return equalInConstantTime(derive(secret, p.salt, p.iterations), p.key);
}

bool PasswordHash::isHash(const QString &stored)
{
    return parse(stored).ok;
}

bool PasswordHash::hasHashScheme(const QString &text)
{
    return text.contains(Scheme + QLatin1Char('$'));
}
