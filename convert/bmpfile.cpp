#include "bmpfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImageWriter>
#include <QSaveFile>

namespace kestravo {
namespace {

QString cannotWrite(const QString &reason)
{
    return QCoreApplication::translate("kestravo::BmpFile", "cannot be written: %1").arg(reason);
}

void putLittleEndian(char *at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = char(value >> (8 * i));
}

// An RGB32 image as a 24-bit BMP, byte for byte what Qt's BMP writer makes
// of it, but in one buffer: every canvas is saved, and going through the
// image writer costs as much as the rest of the save.
QByteArray rgb32Bmp(const QImage &image)
{
    constexpr int fileHeaderSize = 14;
    constexpr int infoHeaderSize = 40;
    const int width = image.width();
    const int height = image.height();
    const qsizetype rowBytes = ((qsizetype(width) * 24 + 31) / 32) * 4;
    const qsizetype imageBytes = rowBytes * height;

    QByteArray bmp(fileHeaderSize + infoHeaderSize + imageBytes, '\0');
    char *header = bmp.data();
    header[0] = 'B';
    header[1] = 'M';
    putLittleEndian(header + 2, quint32(bmp.size()), 4);
    putLittleEndian(header + 10, fileHeaderSize + infoHeaderSize, 4);
    char *info = header + fileHeaderSize;
    putLittleEndian(info, infoHeaderSize, 4);
    putLittleEndian(info + 4, quint32(width), 4);
    putLittleEndian(info + 8, quint32(height), 4);
    putLittleEndian(info + 12, 1, 2); // planes
    putLittleEndian(info + 14, 24, 2); // bits per pixel; compression 0 = none
    putLittleEndian(info + 20, quint32(imageBytes), 4);
    // Qt's writer falls back to 72 dpi for an image without a resolution.
    putLittleEndian(info + 24, quint32(image.dotsPerMeterX() ? image.dotsPerMeterX() : 2834), 4);
    putLittleEndian(info + 28, quint32(image.dotsPerMeterY() ? image.dotsPerMeterY() : 2834), 4);

    // Bottom row first; each row padded with zeros to a multiple of 4 bytes.
    char *rows = info + infoHeaderSize;
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(height - 1 - y));
        char *out = rows + rowBytes * y;
        for (int x = 0; x < width; ++x) {
            *out++ = char(qBlue(in[x]));
            *out++ = char(qGreen(in[x]));
            *out++ = char(qRed(in[x]));
        }
    }
    return bmp;
}

} // namespace

QString saveBmp(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(file.errorString());

    if (image.format() == QImage::Format_RGB32) {
        const QByteArray bmp = rgb32Bmp(image);
        if (file.write(bmp) != bmp.size()) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return cannotWrite(reason);
        }
    } else {
        // Qt writes 32-bit images as 24-bit BMP, the most widely read form.
        QImageWriter writer(&file, "bmp");
        if (!writer.write(image)) {
            const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
            file.cancelWriting();
            return cannotWrite(reason);
        }
    }
    if (!file.commit())
        return cannotWrite(file.errorString());
    return QString();
}

} // namespace kestravo
