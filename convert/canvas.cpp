#include "canvas.h"

#include "bmpfile.h"
#include "gifdecoder.h"

#include <QRect>

#include <cmath>
#include <cstring>

namespace kestravo {
namespace {

// Rounded to nearest with halves to even, the way the original geometry was
// computed; std::nearbyint does that under the default rounding mode.
int scaled(int size, double fraction)
{
    return int(std::nearbyint(double(size) * fraction));
}

void blit(const QImage &source, QImage &target, const Copy &copy)
{
    // Clip to the canvas, then to the part of the source that holds picture
    // pixels; the source surface's frame and beyond hold nothing to copy.
    const QPoint offset = copy.source - copy.destination;
    const QRect wanted(copy.destination, copy.size);
    const QRect area = wanted.intersected(target.rect()).intersected(source.rect().translated(-offset));
    if (area.isEmpty())
        return;

    const size_t rowBytes = size_t(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y + offset.y())) + area.left() + offset.x();
        auto *to = reinterpret_cast<QRgb *>(target.scanLine(y)) + area.left();
        std::memcpy(to, from, rowBytes);
    }
}

} // namespace

std::array<Copy, 2> copiesFor(QSize pictureSize)
{
    const int w = pictureSize.width() + 4;
    const int h = pictureSize.height() + 4;
    return {{
        {{scaled(w, 0.71), scaled(h, 0.06)}, {0, 0}, {scaled(w, 0.24), scaled(h, 0.66)}},
        {{scaled(w, 0.72), scaled(h, 0.66)}, {0, scaled(h, 0.3)}, {scaled(w, 0.24), scaled(h, 0.16)}},
    }};
}

Canvas::Canvas()
    : m_image(canvasSize, QImage::Format_RGB32)
{
    m_image.fill(surfaceBackground);
}

void Canvas::compose(const QImage &picture)
{
    const QImage source = picture.format() == QImage::Format_RGB32 ? picture
                                                                     : picture.convertToFormat(QImage::Format_RGB32);
    // Copy 2 comes second so that it wins where the two overlap.
    for (const Copy &copy : copiesFor(source.size()))
        blit(source, m_image, copy);
}

QString Canvas::ComposeBmp(const QString &sourcePath, const QString &outputPath)
{
    const DecodedPicture picture = loadGif(sourcePath);
    if (!picture.ok())
        return picture.error;
    compose(picture.image);
    return saveBmp(m_image, outputPath);
}

} // namespace kestravo
