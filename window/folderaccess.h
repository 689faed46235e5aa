#pragma once

#include <QString>

namespace kestravo::window {

// Why `path` cannot be opened as a folder to browse, in words for the user;
// "" when it can. Asked before the lists move, so that a folder that is gone,
// unreadable or on a drive that is not ready leaves them where they were.
QString folderProblem(const QString &path);

// The folder as the lists hold it: absolute, clean, native separators.
QString cleanFolder(const QString &path);

} // namespace kestravo::window
