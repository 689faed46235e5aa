#pragma once

#include <QString>

namespace kestravo {

enum class FolderState {
    Usable,
    Missing,
    DriveNotReady, // a removable or network drive without its medium
    NotAFolder,
    Unreadable, // it cannot be listed or entered
};

// Whether `path` can be opened as a folder to list and convert; the window
// and the command line each put the answer in their own words.
FolderState folderState(const QString &path);

} // namespace kestravo
