#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary working directory with a fresh "PCR.db3" made from the schema,
// opened on the default connection. The process's current directory is moved
// there for the fixture's lifetime, as the program expects its files in the
// working directory.
class TestWorkDir
{
public:
    static const QString AdminPassword;
    static const QString AdminAnswer;
    // Cheap hashes keep the tests fast; the program reads the count from the hash.
    static constexpr int HashIterations = 1000;

    explicit TestWorkDir(bool openDatabase = true);
    ~TestWorkDir();
    TestWorkDir(const TestWorkDir &) = delete;
    TestWorkDir &operator=(const TestWorkDir &) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString databasePath() const { return filePath(QStringLiteral("PCR.db3")); }

    bool openDatabase();
    void closeDatabase();

    // Copies the built translation files into the working directory.
    bool installTranslations() const;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    bool m_valid = false;
};
