#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

namespace kestravo {

inline constexpr QSize canvasSize{193, 170};

// One rectangle carried from the source surface to the canvas.
struct Copy
{
    QPoint source;
    QPoint destination;
    QSize size;

    friend bool operator==(const Copy &a, const Copy &b)
    {
        return a.source == b.source && a.destination == b.destination && a.size == b.size;
    }
};

// The two copies for a picture of the given size. The source surface has a
// two-pixel frame, so the proportions apply to the picture's size plus 4.
std::array<Copy, 2> copiesFor(QSize pictureSize);

// The canvas that the composed pictures are drawn on. It is never cleared:
// where the copies of one picture do not reach, what earlier pictures left
// there stays, which is part of how the output has always looked.
class Canvas
{
public:
    Canvas();

    const QImage &image() const { return m_image; }

    // Draws the two copies of `picture` (RGB32) onto the canvas. Canvas
    // pixels whose source lies outside the picture are left as they were.
    void compose(const QImage &picture);

    // Loads the GIF at sourcePath, composes it and saves the canvas as a BMP
    // at outputPath. Returns "" on success, else the reason. A picture that
    // cannot be read leaves the canvas as it was; one that was composed but
    // could not be saved stays on the canvas, as it was shown. An older file
    // at outputPath survives either failure.
    QString ComposeBmp(const QString &sourcePath, const QString &outputPath);

private:
    QImage m_image;
};

} // namespace kestravo
