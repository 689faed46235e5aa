#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

namespace kestravo::gifmake {

// A weather-radar-like picture of an island and the sea around it, as an
// Indexed8 image of about two hundred colours. `frame` moves the rain bands,
// so a series looks like a real sequence; the same arguments always give the
// same picture.
QImage samplePicture(QSize size, int frame, quint32 seed = 1);

// A weather-radar composite as exported by a forecasting service: a shaded
// relief map with flat sea, coastline, borders and a grid, rain echoes in
// the service's colour classes, and a legend strip along the bottom. It uses
// all 256 entries a GIF palette holds and, like a real export, its large
// flat areas compress to a few tens of KB. `frame` moves the rain.
QImage radarPicture(QSize size, int frame, quint32 seed = 1);

// The name a camera or radar export would give a picture taken at `when`,
// e.g. "radar20261218-1230.gif": eight characters before the extension
// change with time.
QString sampleFileName(const QDateTime &when);

} // namespace kestravo::gifmake
