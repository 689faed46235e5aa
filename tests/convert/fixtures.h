#pragma once

// Pictures, GIF files and a BMP reader shared by the conversion tests.

#include "gifencoder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QtEndian>

namespace fixtures {

// A picture of at most 251 colours in which neighbouring pixels differ, so a
// copy taken one pixel off shows. Different seeds give different pictures.
inline QImage patternPicture(QSize size, int seed = 0)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int i = (x * 3 + y * 5 + seed * 17) % 251;
            line[x] = qRgb(i, (i * 7 + seed) & 0xFF, (i * 13 + 40) & 0xFF);
        }
    }
    return image;
}

// A picture whose every pixel tells where it came from, for checking the
// composition pixel by pixel (not for GIFs: it has far too many colours).
inline QRgb coordinateColour(int x, int y)
{
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
}

inline QImage coordinatePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = coordinateColour(x, y);
    }
    return image;
}

inline QByteArray gifOf(const QImage &picture)
{
    return kestravo::gifmake::encodeGif(picture);
}

inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeGif(const QString &path, const QImage &picture)
{
    const QByteArray gif = gifOf(picture);
    return !gif.isEmpty() && writeFile(path, gif);
}

// Every entry of a folder, hidden ones too, sorted: for "nothing else changed".
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A BMP read by hand rather than through Qt, so that a fault in Qt's writer
// and reader cannot cancel out.
struct Bmp
{
    QString error; // why the file is not the plain BMP expected
    int bitCount = 0;
    QImage image; // RGB32
};

inline Bmp readBmp(const QByteArray &data)
{
    Bmp bmp;
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    auto s32 = [&](int at) { return qFromLittleEndian<qint32>(data.constData() + at); };
    if (data.size() < 54 || !data.startsWith("BM")) {
        bmp.error = QStringLiteral("not a BMP");
        return bmp;
    }
    if (u32(2) != quint32(data.size())) {
        bmp.error = QStringLiteral("file size field %1, file has %2").arg(u32(2)).arg(data.size());
        return bmp;
    }
    const quint32 pixelsAt = u32(10);
    const int width = s32(18);
    const int height = s32(22);
    bmp.bitCount = u16(28);
    if (u32(14) < 40 || u16(26) != 1 || u32(30) != 0 || width <= 0 || height == 0) {
        bmp.error = QStringLiteral("unexpected header");
        return bmp;
    }
    if (bmp.bitCount != 24) {
        bmp.error = QStringLiteral("%1 bits per pixel").arg(bmp.bitCount);
        return bmp;
    }
    const int rows = qAbs(height);
    const int stride = (width * 3 + 3) & ~3;
    if (qint64(pixelsAt) + qint64(stride) * rows > data.size()) {
        bmp.error = QStringLiteral("pixel data ends early");
        return bmp;
    }
    bmp.image = QImage(width, rows, QImage::Format_RGB32);
    for (int row = 0; row < rows; ++row) {
        const int y = height > 0 ? rows - 1 - row : row; // bottom-up unless the height is negative
        const auto *in = reinterpret_cast<const uchar *>(data.constData()) + pixelsAt + qsizetype(row) * stride;
        auto *out = reinterpret_cast<QRgb *>(bmp.image.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
    }
    return bmp;
}

inline Bmp readBmpFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Bmp bmp;
        bmp.error = QStringLiteral("cannot open %1").arg(path);
        return bmp;
    }
    return readBmp(file.readAll());
}

// The first pixel where two images differ, as text for a failure message;
// empty when they are equal.
inline QString firstDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (qRgb(qRed(a.pixel(x, y)), qGreen(a.pixel(x, y)), qBlue(a.pixel(x, y)))
                != qRgb(qRed(e.pixel(x, y)), qGreen(e.pixel(x, y)), qBlue(e.pixel(x, y))))
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x).arg(y)
                    .arg(a.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(e.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

} // namespace fixtures
