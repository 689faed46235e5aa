#pragma once

#include <QDir>
#include <QString>

namespace kestravo {

// The run works with paths in the platform's own notation, so that what the
// user reads in messages matches what the file manager shows.

// The folder with exactly one separator at its end; a root ("/", "C:\") is
// left as it is.
QString runFolder(const QString &dirPath, QChar separator = QDir::separator());

// Where the composed pictures and the gallery page go.
QString bmpFolder(const QString &runFolder, QChar separator = QDir::separator());

// The source name with its four-character extension replaced by ".bmp":
// "PHOTO.GIF" gives "PHOTO.bmp".
QString galleryName(const QString &fileName);

// What the progress list shows: the name less its last eight characters
// (a timestamp-like suffix and the extension); shorter names give "".
QString progressEntry(const QString &fileName);

inline QString sourcePath(const QString &runFolder, const QString &fileName)
{
    return runFolder + fileName;
}

inline QString outputPath(const QString &bmpFolder, const QString &fileName)
{
    return bmpFolder + galleryName(fileName);
}

inline constexpr char galleryPageName[] = "index.htm";

} // namespace kestravo
