#include "folderaccess.h"

#include "translations.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

KESTRAVO_TR_CONTEXT(kestravo::window::FolderAccess)

namespace kestravo::window {

QString folderProblem(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty())
        return tr("No folder was given.");
    const QFileInfo info(path);
    if (!info.exists()) {
        const QStorageInfo volume(info.absoluteFilePath());
        if (volume.isValid() && !volume.isReady())
            return tr("The drive of %1 is not ready.").arg(shown);
        return tr("The folder %1 does not exist.").arg(shown);
    }
    if (!info.isDir())
        return tr("%1 is a file, not a folder.").arg(shown);
#ifdef Q_OS_UNIX
    // Listing a folder needs read permission, entering it search permission.
    if (!info.isReadable() || !info.isExecutable())
        return tr("The folder %1 cannot be opened: permission denied.").arg(shown);
#else
    if (!QDir(path).isReadable())
        return tr("The folder %1 cannot be opened: permission denied.").arg(shown);
#endif
    const QStorageInfo volume(info.absoluteFilePath());
    if (volume.isValid() && !volume.isReady())
        return tr("The drive of %1 is not ready.").arg(shown);
    return QString();
}

QString cleanFolder(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

} // namespace kestravo::window
