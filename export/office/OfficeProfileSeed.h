#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

// The office profile that every session starts from: made once per program
// run and copied for each session, which then owns its copy. A new profile
// costs the office a restart on its first start, and a profile without the
// office's version in it makes the office run its graphics self-tests at every
// start; a copy of a seasoned one does neither.
class OfficeProfileSeed
{
public:
    // The exit code of an office that has set up a new profile and asks to be
    // started again.
    static constexpr int RestartExitCode = 81;

    static OfficeProfileSeed &instance();

    // Fills the directory with a profile; false when it cannot be written.
    // When the seed cannot be made, a bare profile with the version is written.
    bool copyTo(const QString &profile);

    // The options that start the office headless, quiet, on that profile.
    static QStringList officeOptions(const QString &profile);
    static QString programPath();

private:
    OfficeProfileSeed();
    bool prepare();
    static bool writeSettings(const QString &profile);

    std::mutex m_mutex;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_tried = false;
    bool m_ready = false;
};
