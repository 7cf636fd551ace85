#pragma once

#include <QString>

// Salted PBKDF2-SHA256 hashes of passwords and security answers, stored as one
// text "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" so that the
// iteration count can be raised later without breaking older hashes.
class PasswordHash
{
public:
    PasswordHash() = delete;

    static constexpr int DefaultIterations = 600000;

    static QString hash(const QString &secret, int iterations = DefaultIterations);
    // True when `secret` hashes to `stored`. A stored text that is not a hash
    // of this form never verifies.
    static bool verify(const QString &secret, const QString &stored);
    static bool isHash(const QString &stored);
    // True for any text that holds the stored form's scheme, well formed or not:
    // a text that a log must never show.
    static bool hasHashScheme(const QString &text);
};
