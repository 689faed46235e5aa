#pragma once

#include <QString>
#include <QStringList>

namespace kestravo {

inline constexpr char picturePattern[] = "*.gif";
inline constexpr char everyFilePattern[] = "*.*";

// The names (no folder) of the regular files in `folder` that match `pattern`,
// without regard to case, hidden files left out, sorted by name without regard
// to case with the exact name breaking ties, so the order is total and the
// same wherever it is asked for. "*.*" means every file, as file dialogs
// have always read it, also names without a dot.
QStringList listFolder(const QString &folder, const QString &pattern = QLatin1String(picturePattern));

// The order listFolder() uses.
bool fileNameLess(const QString &a, const QString &b);

} // namespace kestravo
