#include "samplepictures.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace kestravo::gifmake {
namespace {

constexpr int seaShades = 64;
constexpr int landShades = 64;
constexpr int rainShades = 48;
constexpr int gridIndex = seaShades + landShades + rainShades;
constexpr int coastIndex = gridIndex + 1;

quint32 hash(quint32 x, quint32 y, quint32 seed)
{
    quint32 h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth value noise in [0, 1).
double noise(double x, double y, quint32 seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = quint32(qint64(fx)), iy = quint32(qint64(fy));
    const double tx = x - fx, ty = y - fy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto corner = [&](quint32 dx, quint32 dy) { return (hash(ix + dx, iy + dy, seed) & 0xFFFF) / 65536.0; };
    const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

double fractal(double x, double y, quint32 seed)
{
    double sum = 0, amplitude = 0.5;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * noise(x, y, seed + quint32(octave));
        x *= 2;
        y *= 2;
        amplitude /= 2;
    }
    return sum / 0.9375;
}

QList<QRgb> colourTable()
{
    QList<QRgb> table;
    for (int i = 0; i < seaShades; ++i)
        table << qRgb(10 + i / 3, 40 + i, 90 + 2 * i);
    for (int i = 0; i < landShades; ++i)
        table << qRgb(60 + 2 * i, 110 + i, 40 + i / 2);
    for (int i = 0; i < rainShades; ++i) {
        // Light green through yellow to red, the usual radar scale.
        const double t = double(i) / (rainShades - 1);
        table << qRgb(int(80 + 175 * std::min(1.0, 2 * t)), int(220 - 180 * std::max(0.0, 2 * t - 1)), 40);
    }
    table << qRgb(200, 200, 210) << qRgb(240, 230, 180);
    return table;
}

} // namespace

QImage samplePicture(QSize size, int frame, quint32 seed)
{
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(colourTable());
    const double scale = 6.0 / std::max(1, size.height());
    const double drift = frame * 0.15;
    const double cx = size.width() * 0.5, cy = size.height() * 0.5;
    for (int y = 0; y < size.height(); ++y) {
        uchar *out = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const double u = x * scale, v = y * scale;
            const double dx = (x - cx) / size.width(), dy = (y - cy) / size.height();
            const double island = fractal(u, v, seed) - 1.6 * (dx * dx + dy * dy) - 0.25;
            const double rain = fractal(u * 0.7 - drift, v * 0.7 + drift * 0.3, seed + 99);
            int index;
            if (rain > 0.62)
                index = seaShades + landShades + std::min(rainShades - 1, int((rain - 0.62) / 0.38 * rainShades));
            else if (island > 0.02)
                index = seaShades + std::min(landShades - 1, int(island * 3 * landShades));
            else if (island > 0)
                index = coastIndex;
            else
                index = std::clamp(int((island + 0.8) * seaShades), 0, seaShades - 1);
            if (x % 50 == 0 || y % 50 == 0)
                index = gridIndex;
            out[x] = uchar(index);
        }
    }
    return image;
}

QString sampleFileName(const QDateTime &when)
{
    return when.toString(QStringLiteral("'radar'yyyyMMdd-HHmm'.gif'"));
}

} // namespace kestravo::gifmake
