#pragma once

#include <QImage>
#include <QString>

namespace kestravo {

// Writes `image` as a 24-bit BMP, atomically: whoever looks at `path` sees
// the old file or the whole new one, and nothing is left behind on failure.
// Returns "" on success, else the reason.
QString saveBmp(const QImage &image, const QString &path);

} // namespace kestravo
