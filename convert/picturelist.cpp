#include "picturelist.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace kestravo {

bool fileNameLess(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QStringList listFolder(const QString &folder, const QString &pattern)
{
    QStringList nameFilters;
    if (pattern != QLatin1String(everyFilePattern) && pattern != QLatin1String("*"))
        nameFilters << pattern;

    // Files only: QDir::Files already leaves out folders, dot-files and
    // broken links, and without QDir::System devices and sockets too.
    QDirIterator it(folder, nameFilters, QDir::Files | QDir::NoDotAndDotDot);
    QStringList names;
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    std::sort(names.begin(), names.end(), fileNameLess);
    return names;
}

} // namespace kestravo
