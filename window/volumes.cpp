/*
 * Lists the drives or mounts worth browsing and finds the one that holds a folder. On Windows the
 * list comes from the drives, elsewhere from the mounted file systems less the system's own.
 * Folders are matched to roots as text, so both need native separators.
 */
#include "volumes.h"

#include "folderaccess.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace kestravo::window {
namespace {

bool isPseudoFilesystem(const QByteArray &type)
{
    static const QSet<QByteArray> pseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "pstore",
        "debugfs", "tracefs", "mqueue", "hugetlbfs", "configfs", "fusectl", "bpf", "autofs",
        "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "selinuxfs", "squashfs", "ramfs",
        "fuse.portal", "fuse.gvfsd-fuse",
    };
    return pseudo.contains(type);
}

bool isSystemPlace(const QString &root)
{
    // Where the system keeps its own mounts; removable media under
    // /run/media stays.
    static const char *const places[] = {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/var/lib", "/var/snap"};
    // Must come before the table, where /run would catch these too.
    if (root.startsWith(QLatin1String("/run/media/")))
        return false;
    for (const char *place : places) {
        const QLatin1String p(place);
        // The added slash makes /dev cover /dev/shm but not /development.
        if (root == p || root.startsWith(p + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool contains(const QString &root, const QString &folder)
{
    const Qt::CaseSensitivity cs = QDir::separator() == QLatin1Char('\\') ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (folder.compare(root, cs) == 0)
        return true;
    // Without the separator, /mnt/a would claim /mnt/ab. A root such as "/" already ends in one,
    // and a second would match nothing below it.
    const QString prefix = root.endsWith(QDir::separator()) ? root : root + QDir::separator();
    return folder.startsWith(prefix, cs);
}

} // namespace

QString Volume::displayText() const
{
    QString text = root;
#ifdef Q_OS_WIN
    // "C:\" shows as "c:", as drive lists always have.
    if (text.size() >= 2 && text.at(1) == QLatin1Char(':'))
        text = text.left(2).toLower();
#endif
    // With the label Data, the root /mnt/x shows as "/mnt/x [Data]"; a label that only repeats the
    // root is left out.
    if (!label.isEmpty() && label != root)
        text += QLatin1String(" [") + label + QLatin1Char(']');
    return text;
}

QList<Volume> browsableVolumes()
{
    QList<Volume> volumes;
#ifdef Q_OS_WIN
    for (const QFileInfo &drive : QDir::drives()) {
        const QStorageInfo storage(drive.absoluteFilePath());
        volumes.append({QDir::toNativeSeparators(drive.absoluteFilePath()), storage.name(), storage.isReady()});
    }
#else
    const QString rootFolder = QDir::rootPath();
    bool haveRoot = false;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        const bool isTop = root == rootFolder;
        // The top root skips these filters, so it is listed whatever its file system type. Other
        // mounts must also be folders, since a single file can be a mount point.
        if (!isTop) {
            if (!storage.isValid() || isPseudoFilesystem(storage.fileSystemType()) || isSystemPlace(root)
                || !QFileInfo(root).isDir())
                continue;
        }
        // A place mounted more than once is listed once, with the details of its first entry.
        if (std::any_of(volumes.cbegin(), volumes.cend(), [&](const Volume &v) { return v.root == root; }))
            continue;
        haveRoot = haveRoot || isTop;
        volumes.append({cleanFolder(root), isTop ? QString() : storage.name(), storage.isReady()});
    }
    // Guarantees at least the top root, even when no mounts are reported.
    if (!haveRoot)
        volumes.append({cleanFolder(rootFolder), QString(), true});
#endif
    std::sort(volumes.begin(), volumes.end(), [](const Volume &a, const Volume &b) {
        return QString::compare(a.root, b.root, Qt::CaseInsensitive) < 0;
    });
    return volumes;
}

QString volumeRootOf(const QString &folder, const QList<Volume> &volumes)
{
    QString best;
    for (const Volume &volume : volumes) {
        // The longest matching root wins: /mnt/usb/a lies in both "/" and /mnt/usb, and gives
        // /mnt/usb. No match gives "".
        if (contains(volume.root, folder) && volume.root.size() > best.size())
            best = volume.root;
    }
    return best;
}

} // namespace kestravo::window
