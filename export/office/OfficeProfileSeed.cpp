/*
 * Makes the seed profile once per program run and copies it for each session. The first copyTo,
 * under the mutex, runs prepare. prepare clears leftover folders, writes a settings file with the
 * office version, then starts the office on the profile with --terminate_after_init, a second time
 * if the office asks to restart. Later calls copy that folder tree, and if prepare failed each
 * session gets only the bare settings file.
 */
#include "export/office/OfficeProfileSeed.h"

#include "export/office/OfficeFolder.h"
#include "export/office/OfficeLimits.h"
#include "export/office/OfficeProcess.h"
#include "export/office/OfficeSockets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace {
// Stops at the first failure and returns false, leaving what was already copied; QFile::copy does
// not overwrite, so an existing target file fails the copy.
bool copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// The office's own version ("7.4"), as its configuration names it.
QString officeVersion()
{
    // Read from the share folder beside the program folder; empty when the file cannot be read or
    // holds no ooSetupVersion value.
    QFile file(QStringLiteral(LUMIVERT_OFFICE_PROGRAM_DIR "/../share/registry/main.xcd"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression pattern(
        QStringLiteral("oor:name=\"ooSetupVersion\">\\s*<value>(\\d+\\.\\d+)</value>"));
    return pattern.match(QString::fromUtf8(file.readAll())).captured(1);
}
} // namespace

OfficeProfileSeed &OfficeProfileSeed::instance()
{
    static OfficeProfileSeed seed;
    return seed;
}

// The seed folder is named like any session folder, so when a program dies, removeLeftovers clears
// its seed too.
OfficeProfileSeed::OfficeProfileSeed()
    : m_dir(OfficeFolder::create())
{
}

QString OfficeProfileSeed::programPath()
{
    return QStringLiteral(LUMIVERT_OFFICE_PROGRAM_DIR "/soffice.bin");
}

QStringList OfficeProfileSeed::officeOptions(const QString &profile)
{
    return {
        QStringLiteral("--headless"),
        QStringLiteral("--invisible"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded),
    };
}

bool OfficeProfileSeed::copyTo(const QString &profile)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_tried makes prepare run only once, even when it fails; later calls reuse m_ready.
    if (!m_tried) {
        m_tried = true;
        m_ready = prepare();
    }
    return m_ready ? copyTree(m_dir->filePath(QStringLiteral("profile")), profile) : writeSettings(profile);
}

bool OfficeProfileSeed::writeSettings(const QString &profile)
{
    if (!QDir().mkpath(profile + QStringLiteral("/user")))
        return false;
    const QString version = officeVersion();
    // Without a known version only the folder is made, and that still counts as success.
    if (version.isEmpty())
        return true;
    QFile file(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
                              "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                              "<item oor:path=\"/org.openoffice.Setup/Product\"><prop oor:name=\"ooSetupLastVersion\" "
                              "oor:op=\"fuse\"><value>%1</value></prop></item>\n"
                              "</oor:items>\n")
                   .arg(version)
                   .toUtf8());
    return file.error() == QFileDevice::NoError;
}

bool OfficeProfileSeed::prepare()
{
    // The first office of a program clears what offices of programs that
    // died left behind.
    OfficeFolder::removeLeftovers();
    const QString profile = m_dir->filePath(QStringLiteral("profile"));
    // tmp becomes the office's TMPDIR below, which keeps its temporary files inside the seed
    // folder.
    if (!m_dir->isValid() || !writeSettings(profile) || !QDir(m_dir->path()).mkpath(QStringLiteral("tmp")))
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), m_dir->filePath(QStringLiteral("tmp")));
    const int limit = OfficeLimits::current().startMs;
    // Two attempts, because a new profile can make the office exit with RestartExitCode, and the
    // second run then finds the profile ready. Exit code 0 means success; any other code, a crash
    // or an overrun fails.
    for (int attempt = 0; attempt < 2; ++attempt) {
        OfficeProcess office;
        office.setProgram(programPath());
        office.setArguments(officeOptions(profile) << QStringLiteral("--terminate_after_init"));
        office.setProcessEnvironment(environment);
        office.setWorkingDirectory(m_dir->path());
        office.setStandardOutputFile(QProcess::nullDevice());
        office.setStandardErrorFile(QProcess::nullDevice());
        office.start();
        // An overrunning office is killed and waited for again, so that it has ended before its
        // socket is removed.
        const bool finished = office.waitForFinished(limit);
        if (!finished) {
            office.kill();
            office.waitForFinished(limit);
        }
        // A killed or crashed office leaves its socket behind.
        if (office.state() == QProcess::NotRunning)
            OfficeSockets(profile).remove();
        if (!finished || office.exitStatus() != QProcess::NormalExit)
            return false;
        if (office.exitCode() == 0)
            return true;
        if (office.exitCode() != RestartExitCode)
            return false;
    }
    return false;
}
