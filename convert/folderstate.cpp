/*
 * Tests a path for existence, kind, permission and volume in that order, and the first check that
 * fails decides the state.
 */
#include "folderstate.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace kestravo {

FolderState folderState(const QString &path)
{
    const QFileInfo info(path);
    // An invalid volume also reports itself not ready, so without isValid() a path whose volume
    // cannot be determined would count as a drive without its medium.
    const auto driveNotReady = [&info] {
        const QStorageInfo volume(info.absoluteFilePath());
        return volume.isValid() && !volume.isReady();
    };
    if (!info.exists())
        return driveNotReady() ? FolderState::DriveNotReady : FolderState::Missing;
    if (!info.isDir())
        return FolderState::NotAFolder;
#ifdef Q_OS_UNIX
    // Listing a folder needs read permission, entering it search permission.
    if (!info.isReadable() || !info.isExecutable())
        return FolderState::Unreadable;
#else
    if (!QDir(path).isReadable())
        return FolderState::Unreadable;
#endif
    return driveNotReady() ? FolderState::DriveNotReady : FolderState::Usable;
}

} // namespace kestravo
