#pragma once

// Folders of pictures for the window tests, made in code.

#include "gifencoder.h"
#include "samplepictures.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace windowfixtures {

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A small radar-like GIF; `frame` makes each one different.
inline QByteArray pictureGif(int frame)
{
    return kestravo::gifmake::encodeGif(kestravo::gifmake::samplePicture(QSize(320, 180), frame));
}

// Writes one picture for each name into `folder`.
inline bool writePictures(const QString &folder, const QStringList &names)
{
    for (int i = 0; i < names.size(); ++i) {
        if (!writeFile(QDir(folder).filePath(names.at(i)), pictureGif(i)))
            return false;
    }
    return true;
}

// Every entry of a folder, hidden ones too, sorted by name.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace windowfixtures
