/*
 * Draws made-up radar pictures from hashed noise, writing a palette index for each pixel. Both
 * picture functions build a colour table, then derive a height from noise minus the distance from
 * the centre, and a rain strength from a second noise. The first matching test picks the index,
 * and the grid goes on top. The index constants and the order in which the tables are filled
 * describe the same layout and must change together. The frame number shifts only the rain's
 * coordinates, so the land stays put for a given seed. Nothing is kept between calls, so frames
 * can be drawn in any order.
 */
#include "samplepictures.h"

#include <QColor>
#include <QList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestravo::gifmake {
namespace {

constexpr int seaShades = 64;
constexpr int landShades = 64;
constexpr int rainShades = 48;
// Palette layout: sea 0 to 63, land 64 to 127, rain 128 to 175, grid 176, coast 177. colourTable()
// appends its entries in this order.
constexpr int gridIndex = seaShades + landShades + rainShades;
constexpr int coastIndex = gridIndex + 1;

quint32 hash(quint32 x, quint32 y, quint32 seed)
{
    // Unsigned arithmetic wraps, so overflow is harmless here. The shifts fold high bits into the
    // low ones, and noise() uses only the low 16.
    quint32 h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth value noise in [0, 1).
double noise(double x, double y, quint32 seed)
{
    // floor, not truncation, because the drift makes coordinates negative: -0.3 belongs to cell -1
    // with a remainder of 0.7.
    const double fx = std::floor(x), fy = std::floor(y);
    // The step through qint64 matters, as converting a negative double straight to unsigned is
    // undefined. Cell -1 wraps to 4294967295, and adding 1 gives 0, so neighbouring cells still
    // share their corners.
    const auto ix = quint32(qint64(fx)), iy = quint32(qint64(fy));
    const double tx = x - fx, ty = y - fy;
    // This curve is flat at 0 and 1, so the slope does not jump where two cells meet.
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto corner = [&](quint32 dx, quint32 dy) { return (hash(ix + dx, iy + dy, seed) & 0xFFFF) / 65536.0; };
    const double top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const double bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

// Value noise summed over `octaves` octaves, in [0, 1).
double smoothNoise(double x, double y, quint32 seed, int octaves)
{
    double sum = 0, amplitude = 0.5, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave gets its own seed. The callers' offsets of 7 and 99 lie beyond the octaves
        // used, which keeps land, borders and rain from sharing lattice values.
        sum += amplitude * noise(x, y, seed + quint32(octave));
        total += amplitude;
        x *= 2;
        y *= 2;
        amplitude /= 2;
    }
    // Dividing by the summed amplitudes keeps the range whatever the octave count; two octaves add
    // up to 0.75.
    return sum / total;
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
    // 0.9375 is 0.5 + 0.25 + 0.125 + 0.0625, the sum of the four amplitudes. Changing the octave
    // count means changing it too.
    return sum / 0.9375;
}

// The radar composite's palette, all 256 entries.
constexpr int radarSeaShades = 16;
constexpr int radarHeights = 48;
constexpr int radarLights = 4;
constexpr int radarRainClasses = 44;
// Palette layout: sea 0 to 15, land 16 to 207 with four lights per height, rain 208 to 251, then
// coast, border, grid and legend at 252 to 255.
constexpr int radarLandIndex = radarSeaShades;
constexpr int radarRainIndex = radarLandIndex + radarHeights * radarLights;
constexpr int radarCoastIndex = radarRainIndex + radarRainClasses;
constexpr int radarBorderIndex = radarCoastIndex + 1;
constexpr int radarGridIndex = radarCoastIndex + 2;
constexpr int radarLegendIndex = radarCoastIndex + 3;
static_assert(radarLegendIndex == 255);

QList<QRgb> radarColourTable()
{
    QList<QRgb> table;
    for (int i = 0; i < radarSeaShades; ++i)
        table << qRgb(150 + 3 * i, 185 + 2 * i, 215 + i);
    for (int h = 0; h < radarHeights; ++h) {
        // Lowland green through ochre to bare grey rock.
        const double t = double(h) / (radarHeights - 1);
        const int r = int(120 + 110 * t), g = int(170 + 20 * t - 40 * t * t), b = int(110 + 60 * t * t);
        for (int light = 0; light < radarLights; ++light) {
            // The four lights shift the colour by -14, 0, 14 and 28, so light 1 is the plain one.
            // The clamp is needed at the top, where red reaches 230 + 28 = 258.
            const int shade = (light - 1) * 14;
            table << qRgb(std::clamp(r + shade, 0, 255), std::clamp(g + shade, 0, 255), std::clamp(b + shade, 0, 255));
        }
    }
    for (int i = 0; i < radarRainClasses; ++i) {
        // Light blue, green, yellow, red, magenta: the classes of a rain scale.
        const double t = double(i) / (radarRainClasses - 1);
        const double hue = 200 - 300 * t;
        // fromHsv takes hues from 0 to 359, while the scale runs from 200 down to -100; the last
        // class therefore becomes 260.
        table << QColor::fromHsv(int(hue < 0 ? hue + 360 : hue), int(150 + 100 * t), int(255 - 40 * t)).rgb();
    }
    table << qRgb(40, 60, 90) << qRgb(120, 80, 80) << qRgb(110, 110, 120) << qRgb(250, 250, 250);
    return table;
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
        // Red rises to 255 over the first half, then green falls from 220 to 40 over the second.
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
    // Six noise cells fit the height, and the same scale is used across, so the cells stay square.
    const double scale = 6.0 / std::max(1, size.height());
    const double drift = frame * 0.15;
    const double cx = size.width() * 0.5, cy = size.height() * 0.5;
    for (int y = 0; y < size.height(); ++y) {
        uchar *out = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const double u = x * scale, v = y * scale;
            const double dx = (x - cx) / size.width(), dy = (y - cy) / size.height();
            // In the corner dx and dy are -0.5, which takes off 0.8 + 0.25. Noise stays below 1,
            // so the corner is never land.
            const double island = fractal(u, v, seed) - 1.6 * (dx * dx + dy * dy) - 0.25;
            // Subtracting the drift moves the pattern right and adding it moves it up. At height
            // 254 that is about 9 pixels right and 3 up per frame.
            const double rain = fractal(u * 0.7 - drift, v * 0.7 + drift * 0.3, seed + 99);
            int index;
            // Rain is tested first and so covers the land. Strength 0.8 gives step 22, index 150.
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

QImage radarPicture(QSize size, int frame, quint32 seed)
{
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(radarColourTable());
    const int width = size.width(), height = size.height();
    // The legend takes a twenty-fifth of the height but at least 3 rows; at 254 rows it starts at
    // row 244.
    const int legendTop = height - std::max(3, height / 25);
    const double scale = 3.5 / std::max(1, std::min(width, height));
    const double drift = frame * 0.12;
    // Two rows of heights, shifted by one: slot x + 1 holds pixel x. That makes above[x] the upper
    // left neighbour of pixel x, and slot 0 stands in for the pixel left of the edge.
    std::vector<double> above(size_t(width) + 1, 0.0), here(size_t(width) + 1, 0.0);
    for (int y = 0; y < height; ++y) {
        uchar *out = image.scanLine(y);
        const double v = y * scale;
        const double dy = (y - height * 0.5) / height;
        for (int x = 0; x < width; ++x) {
            const double u = x * scale;
            const double dx = (x - width * 0.5) / width;
            here[size_t(x) + 1] = smoothNoise(u, v, seed, 2) - 1.4 * (dx * dx + dy * dy) - 0.3;
        }
        here[0] = here[1];
        // The top row has no row above it, so it is compared with itself.
        if (y == 0)
            above = here;
        for (int x = 0; x < width; ++x) {
            const double u = x * scale;
            const double elevation = here[size_t(x) + 1];
            int index;
            if (y >= legendTop) {
                const int block = x * radarRainClasses / std::max(1, width);
                // The remainder drops below 44 once per block, which draws a one-pixel line at its
                // start. At width 800, x = 100 leaves 400 and falls in block 5, index 213.
                index = (x * radarRainClasses) % std::max(1, width) < radarRainClasses ? radarLegendIndex
                                                                                       : radarRainIndex + block;
            } else if (const double rain = smoothNoise(u * 0.8 - drift, v * 0.8 + drift * 0.4, seed + 99, 3);
                       rain > 0.6) {
                // Dividing by 0.3 reaches the strongest class at 0.9 already; 0.7 gives class 14,
                // index 222.
                index = radarRainIndex + std::min(radarRainClasses - 1, int((rain - 0.6) / 0.3 * radarRainClasses));
            } else if (elevation <= 0) {
                index = std::clamp(int((elevation + 0.6) * radarSeaShades * 0.6), 0, radarSeaShades - 1);
            } else if (elevation < 0.012) {
                index = radarCoastIndex;
            } else if (std::abs(smoothNoise(u * 0.5, v * 0.5, seed + 7, 2) - 0.5) < 0.006) {
                // The border runs where a separate slow noise passes through 0.5, so it forms thin
                // lines that do not move with the frame.
                index = radarBorderIndex;
            } else {
                // Light falls from the top left, so slopes facing it are lit.
                const double slope = elevation - above[size_t(x)];
                // Flat ground gives light 1. A slope of 0.01 gives 2 and one of -0.01 gives 0.
                const int light = std::clamp(int(slope * 120) + 1, 0, radarLights - 1);
                // Level 47 is reached at height 0.5. Height 0.25 gives level 24, and with light 1
                // the index is 16 + 96 + 1 = 113.
                const int level = std::min(radarHeights - 1, int(elevation * 2 * radarHeights));
                index = radarLandIndex + level * radarLights + light;
            }
            // Two pixels drawn and one left out make the dashes; the legend keeps clear of the
            // grid.
            if (y < legendTop && ((x % 100 == 0 && y % 3 != 2) || (y % 100 == 0 && x % 3 != 2)))
                index = radarGridIndex;
            out[x] = uchar(index);
        }
        // This row becomes the one above. The old buffer needs no clearing, since the next row
        // overwrites every slot.
        std::swap(above, here);
    }
    return image;
}

QString sampleFileName(const QDateTime &when)
{
    // The quotes keep letters such as the d and a of "radar" from being read as date fields.
    return when.toString(QStringLiteral("'radar'yyyyMMdd-HHmm'.gif'"));
}

} // namespace kestravo::gifmake
