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

// What every complete file of this kind starts with; an interrupted write
// holds a prefix of such a file, possibly an empty one.
QByteArray signatureFor(const QString &target)
{
    if (target.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return QByteArrayLiteral("BM");
    if (target.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        return QByteArrayLiteral("<html>");
    return QByteArray();
}

bool startsLikeOurs(const QString &path, const QByteArray &signature)
{
    QFile file(path);
    if (signature.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(signature.size());
    return signature.startsWith(head);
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
            if (!startsLikeOurs(entry.filePath(), signatureFor(target)))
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
