#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kestravo {

// The colour a transparent or unpainted pixel shows on the source surface.
inline constexpr QRgb surfaceBackground = 0xFFF0F0F0;

// Pictures beyond these are refused before anything is allocated for them:
// a few dozen bytes can declare a 65535 x 65535 screen.
inline constexpr int maxPictureSide = 16384;
inline constexpr qint64 maxPicturePixels = qint64(40) * 1000 * 1000;

struct DecodedPicture
{
    QImage image; // RGB32, the GIF's logical screen; null when decoding failed
    QString error; // why the file was refused, for the user to read

    bool ok() const { return !image.isNull(); }
};

// The first frame of a GIF drawn on its logical screen over
// surfaceBackground. Unlike a lenient viewer this refuses files whose first
// frame is truncated or corrupt, so a damaged picture never reaches the
// gallery.
DecodedPicture decodeGif(const QByteArray &data);
DecodedPicture loadGif(const QString &path);

} // namespace kestravo
