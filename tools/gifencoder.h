#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

namespace kestravo::gifmake {

struct GifFrame
{
    QImage image; // Indexed8 with its colour table
    QPoint offset;
    int transparentIndex = -1;
    bool interlaced = false;
    bool localPalette = false; // else the first frame's table is the global one
};

// A GIF89a with the given logical screen and frames; empty on failure.
QByteArray encodeGif(QSize screen, const QList<GifFrame> &frames);

// One frame covering the whole screen. The image must have at most 256
// distinct colours, which are kept exactly.
QByteArray encodeGif(const QImage &image);

// The image as Indexed8 with an exact palette, or a null image when it has
// more than 256 colours.
QImage toIndexed(const QImage &image);

} // namespace kestravo::gifmake
