/*
 * Turns the state that folderState finds for a path into a sentence for the user, and brings
 * folder paths to one spelling so that callers can compare them as plain text.
 */
#include "folderaccess.h"

#include "folderstate.h"
#include "translations.h"

#include <QDir>
#include <QFileInfo>

KESTRAVO_TR_CONTEXT(kestravo::window::FolderAccess)

namespace kestravo::window {

QString folderProblem(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (path.isEmpty())
        return tr("No folder was given.");
    switch (folderState(path)) {
    case FolderState::Usable:
        return QString();
    case FolderState::Missing:
        return tr("The folder %1 does not exist.").arg(shown);
    case FolderState::DriveNotReady:
        return tr("The drive of %1 is not ready.").arg(shown);
    case FolderState::NotAFolder:
        return tr("%1 is a file, not a folder.").arg(shown);
    case FolderState::Unreadable:
        return tr("The folder %1 cannot be opened: permission denied.").arg(shown);
    }
    return QString();
}

QString cleanFolder(const QString &path)
{
    // A relative path is taken from the current folder, then "." and ".." are resolved: "a/../b"
    // in /home gives /home/b.
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

} // namespace kestravo::window
