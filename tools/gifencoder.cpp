/*
 * Turns pictures into GIF bytes in memory through giflib. A single image is first rewritten as
 * palette indexes and then goes the same way as a list of frames: open, screen descriptor, frames
 * in order, close. A callback appends giflib's output to the result array, and a failed write
 * gives an empty array.
 */
#include "gifencoder.h"

#include <QHash>

#include <gif_lib.h>

#include <vector>

namespace kestravo::gifmake {
namespace {

int writeToBuffer(GifFileType *gif, const GifByteType *data, int length)
{
    // UserData is the array passed to EGifOpen; giflib takes a return value other than length as a
    // failed write.
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

ColorMapObject *colourMap(const QImage &image)
{
    // A GIF colour table holds a power of two entries, so 5 colours get a table of 8 whose last 3
    // stay black. The caller frees the map.
    int count = 2;
    while (count < image.colorCount())
        count *= 2;
    std::vector<GifColorType> colours(size_t(count), GifColorType{0, 0, 0});
    for (int i = 0; i < image.colorCount(); ++i) {
        const QRgb c = image.color(i);
        colours[size_t(i)] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    return GifMakeMapObject(count, colours.data());
}

bool putFrame(GifFileType *gif, const GifFrame &frame)
{
    // The extension applies to the image that follows, so it must be written before the image
    // descriptor. A negative index means no transparency.
    if (frame.transparentIndex >= 0) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = frame.transparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR)
            return false;
    }
    ColorMapObject *local = frame.localPalette ? colourMap(frame.image) : nullptr;
    const QImage &image = frame.image;
    const bool ok = EGifPutImageDesc(gif, frame.offset.x(), frame.offset.y(), image.width(), image.height(),
                                     frame.interlaced, local) != GIF_ERROR;
    // giflib has made its own copy by now and freeing null does nothing, so one call serves
    // success and failure.
    GifFreeMapObject(local);
    if (!ok)
        return false;

    std::vector<int> rows;
    if (frame.interlaced) {
        // giflib writes lines in the order given, so the interlace order is made here: height 10
        // gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        for (int pass : {0, 1, 2, 3}) {
            static constexpr int start[] = {0, 4, 2, 1};
            static constexpr int step[] = {8, 8, 4, 2};
            for (int y = start[pass]; y < image.height(); y += step[pass])
                rows.push_back(y);
        }
    } else {
        for (int y = 0; y < image.height(); ++y)
            rows.push_back(y);
    }
    std::vector<GifPixelType> line(size_t(image.width()));
    for (int y : rows) {
        const uchar *source = image.constScanLine(y);
        // This relies on one byte a pixel, as in Indexed8; EGifPutLine needs a writable buffer,
        // hence the copy.
        std::copy(source, source + image.width(), line.begin());
        if (EGifPutLine(gif, line.data(), image.width()) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

QImage toIndexed(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QHash<QRgb, int> index;
    QList<QRgb> table;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            auto it = index.constFind(in[x]);
            if (it == index.constEnd()) {
                // A 257th colour gives a null image instead of merging colours. Indexes follow
                // first appearance: red, blue, red becomes 0, 1, 0.
                if (table.size() == 256)
                    return QImage();
                it = index.insert(in[x], int(table.size()));
                table << in[x];
            }
            out[x] = uchar(*it);
        }
    }
    if (table.isEmpty())
        table << qRgb(0, 0, 0);
    indexed.setColorTable(table);
    return indexed;
}

QByteArray encodeGif(QSize screen, const QList<GifFrame> &frames)
{
    QByteArray out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, writeToBuffer, &error);
    if (!gif)
        return QByteArray();
    // Extensions need GIF89a, and the version must be set before the screen descriptor, which
    // writes the header.
    EGifSetGifVersion(gif, true);
    ColorMapObject *global = frames.isEmpty() || frames.first().localPalette ? nullptr : colourMap(frames.first().image);
    bool ok = EGifPutScreenDesc(gif, screen.width(), screen.height(), 8, 0, global) != GIF_ERROR;
    GifFreeMapObject(global);
    for (const GifFrame &frame : frames)
        ok = ok && putFrame(gif, frame);
    // Closing stands first in the condition so that it runs even after a failed frame; it writes
    // the trailer and frees the handle.
    if (EGifCloseFile(gif, &error) == GIF_ERROR || !ok)
        return QByteArray();
    return out;
}

QByteArray encodeGif(const QImage &image)
{
    const QImage indexed = toIndexed(image);
    if (indexed.isNull())
        return QByteArray();
    return encodeGif(indexed.size(), {GifFrame{indexed}});
}

} // namespace kestravo::gifmake
