#include "export/office/OfficeSockets.h"

#include <osl/file.hxx>
#include <osl/security.hxx>
#include <rtl/ustring.hxx>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
rtl::OUString toOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), text.size());
}

QString toQString(const rtl::OUString &text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text.getStr()), text.getLength());
}

// The office's pipes go to /tmp, or /var/tmp where /tmp cannot be written,
// whatever TMPDIR says.
QString pipeFolder()
{
    if (::access("/tmp", W_OK) == 0)
        return QStringLiteral("/tmp");
    if (::access("/var/tmp", W_OK) == 0)
        return QStringLiteral("/var/tmp");
    return QString();
}

// The office names the pipe that guards a profile after the MD5 of the
// profile's URL as it sees it: links resolved, encoded as the office encodes
// file URLs (";" too, unlike QUrl), hashed as UTF-16, each byte in hex without
// a leading zero.
QString profilePipeName(const QString &profile)
{
    const QString canonical = QFileInfo(profile).canonicalFilePath();
    rtl::OUString url;
    if (canonical.isEmpty()
        || osl::FileBase::getFileURLFromSystemPath(toOUString(canonical), url) != osl::FileBase::E_None)
        return QString();
    const QByteArray utf16(reinterpret_cast<const char *>(url.getStr()), url.getLength() * int(sizeof(sal_Unicode)));
    QString hash;
    for (const char byte : QCryptographicHash::hash(utf16, QCryptographicHash::Md5))
        hash += QString::number(uchar(byte), 16);
    return QStringLiteral("SingleOfficeIPC_") + hash;
}
} // namespace

OfficeSockets::OfficeSockets(const QString &profile, const QString &pipe)
{
    const QString folder = pipeFolder();
    rtl::OUString ident;
    if (folder.isEmpty() || !osl::Security().getUserIdent(ident))
        return;
    const QString prefix = QStringLiteral("%1/OSL_PIPE_%2_").arg(folder, toQString(ident));
    const QString profilePipe = profilePipeName(profile);
    if (!profilePipe.isEmpty())
        m_paths << prefix + profilePipe;
    if (!pipe.isEmpty())
        m_paths << prefix + pipe;
}

void OfficeSockets::remove() const
{
    for (const QString &path : m_paths) {
        const QByteArray name = QFile::encodeName(path);
        struct stat status;
        if (::lstat(name.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid())
            ::unlink(name.constData());
    }
}
