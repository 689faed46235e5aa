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

// The name a camera or radar export would give a picture taken at `when`,
// e.g. "radar20261218-1230.gif": eight characters before the extension
// change with time.
QString sampleFileName(const QDateTime &when);

} // namespace kestravo::gifmake
