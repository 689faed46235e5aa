#include "leftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kestravo {
namespace {

// QSaveFile appends "." and six random characters to the target's name.
constexpr int suffixLength = 6;

bool isTemporarySuffix(QStringView suffix)
{
    if (suffix.size() != suffixLength)
        return false;
    for (const QChar c : suffix) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80))
            return false;
    }
    return true;
}

// An interrupted write leaves a file that stops short of its end: a BMP
// shorter than its header says, a page without its closing line. A complete
// file under such a name could be anyone's copy, so it is never taken for a
// leftover; neither is anything that does not begin like our own files.
bool isUnfinishedWrite(const QString &path, const QString &target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (target.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
        const QByteArray head = file.read(6);
        if (!QByteArrayLiteral("BM").startsWith(head.left(2)))
            return false;
        if (head.size() < 6)
            return true;
        const quint32 declared = quint32(uchar(head[2])) | quint32(uchar(head[3])) << 8
            | quint32(uchar(head[4])) << 16 | quint32(uchar(head[5])) << 24;
        return size < qint64(declared);
    }
    if (target.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)) {
        static const QByteArray start = QByteArrayLiteral("<html>");
        static const QByteArray end = QByteArrayLiteral("</html>\r\n");
        if (!start.startsWith(file.read(start.size()).left(start.size())))
            return false;
        if (size < end.size())
            return true;
        file.seek(size - end.size());
        return file.read(end.size()) != end;
    }
    return false;
}

} // namespace

OutputFolderClaim::~OutputFolderClaim()
{
#ifdef Q_OS_UNIX
    if (m_handle >= 0)
        ::close(m_handle); // releases the lock
#endif
}

OutputFolderClaim::OutputFolderClaim(OutputFolderClaim &&other) noexcept
    : m_handle(std::exchange(other.m_handle, -1))
    , m_alone(std::exchange(other.m_alone, false))
{
}

OutputFolderClaim &OutputFolderClaim::operator=(OutputFolderClaim &&other) noexcept
{
    std::swap(m_handle, other.m_handle);
    std::swap(m_alone, other.m_alone);
    return *this;
}

OutputFolderClaim claimOutputFolder(const QString &folder, const QStringList &targetNames, QStringList *removed)
{
    OutputFolderClaim claim;
#ifdef Q_OS_UNIX
    // An advisory lock on the folder itself, so that no file of ours appears
    // in it. Every run holds it shared while it writes; a run that can have
    // it exclusively knows that nobody else is writing there.
    claim.m_handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (claim.m_handle >= 0 && ::flock(claim.m_handle, LOCK_EX | LOCK_NB) == 0)
        claim.m_alone = true;
    const QDateTime untouchedSince;
#else
    // Without advisory locks on folders another run cannot be ruled out, so
    // only temporaries that nobody has touched for an hour count as leftovers.
    claim.m_alone = true;
    const QDateTime untouchedSince = QDateTime::currentDateTimeUtc().addSecs(-3600);
#endif
    if (claim.m_alone) {
        const QSet<QString> targets(targetNames.cbegin(), targetNames.cend());
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            const qsizetype dot = name.size() - suffixLength - 1;
            if (dot <= 0 || name.at(dot) != QLatin1Char('.') || !isTemporarySuffix(QStringView(name).mid(dot + 1)))
                continue;
            const QString target = name.left(dot);
            if (!targets.contains(target) || entry.isSymLink() || !entry.isFile())
                continue;
            if (untouchedSince.isValid() && entry.lastModified() > untouchedSince)
                continue;
            if (!isUnfinishedWrite(entry.filePath(), target))
                continue;
            if (QFile::remove(entry.filePath()) && removed)
                *removed << name;
        }
    }
#ifdef Q_OS_UNIX
    // Shared for the rest of the run, like every other run. A run that
    // cleaned holds the exclusive lock only for the scan above, so waiting
    // for the shared one is short.
    if (claim.m_handle >= 0)
        while (::flock(claim.m_handle, LOCK_SH) != 0 && errno == EINTR) { }
#endif
    return claim;
}

} // namespace kestravo
