/*
 * Derives the folder, BMP and progress names of a run by string work alone, without touching the
 * disk; bmpFolder() relies on the closing separator that runFolder() adds.
 */
#include "naming.h"

namespace kestravo {

QString runFolder(const QString &dirPath, QChar separator)
{
    QString folder = dirPath;
    // A backslash becomes "/" only where the platform's own separator is a backslash; elsewhere it
    // may belong to a file name.
    if (separator == QLatin1Char('\\'))
        folder.replace(QLatin1Char('/'), separator);
    else if (separator == QLatin1Char('/') && QDir::separator() == QLatin1Char('\\'))
        folder.replace(QLatin1Char('\\'), separator);
    if (!folder.endsWith(separator))
        folder += separator;
    return folder;
}

QString bmpFolder(const QString &runFolder, QChar separator)
{
    return runFolder + QLatin1String("bmp") + separator;
}

QString galleryName(const QString &fileName)
{
    const qsizetype keep = fileName.size() >= 4 ? fileName.size() - 4 : fileName.size();
    return fileName.left(keep) + QLatin1String(".bmp");
}

QString progressEntry(const QString &fileName)
{
    return fileName.size() > 8 ? fileName.left(fileName.size() - 8) : QString();
}

} // namespace kestravo
