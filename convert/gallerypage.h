#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestravo {

inline constexpr char galleryTitle[] = "Corvanta";

// The image line for one BMP beside the page, e.g.
// <img src="a.bmp" width= 193  height= 170  alt="a.bmp">
// Names are made safe for the page: `src` is a relative URL with everything
// but letters, digits and "-._~" percent-encoded (non-ASCII as UTF-8), and
// both attributes are HTML-escaped, so the page is pure ASCII whatever the
// names hold.
QByteArray galleryImageLine(const QString &galleryName);

// The whole page, four pictures to a paragraph, CRLF line ends.
QByteArray galleryPage(const QStringList &galleryNames);

// Writes the page atomically: an earlier page stays whole until the new one
// is complete. Returns "" on success, else the reason.
QString writeGalleryPage(const QString &path, const QStringList &galleryNames);

} // namespace kestravo
