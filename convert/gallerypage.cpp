/*
 * Builds the complete HTML page in memory from a list of file names, one image line each in list
 * order, and only then opens the output, so a short write shows up against the known size.
 */
#include "gallerypage.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QUrl>

namespace kestravo {
namespace {

constexpr char lineEnd[] = "\r\n";

// Escapes what would end or change an attribute value, and writes anything
// beyond ASCII as a character reference so that no code page is assumed.
QByteArray attributeText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    // Goes by whole code points, not UTF-16 units: U+1F600 becomes the single reference &#128512;
    // where its surrogate halves would give two invalid ones.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&': out += "&amp;"; break;
        case U'<': out += "&lt;"; break;
        case U'>': out += "&gt;"; break;
        case U'"': out += "&quot;"; break;
        case U'\'': out += "&#39;"; break;
        default:
            if (c >= 0x20 && c < 0x7F)
                out += char(c);
            else
                out += "&#" + QByteArray::number(uint(c)) + ';';
        }
    }
    return out;
}

} // namespace

QByteArray galleryImageLine(const QString &galleryName)
{
    // Percent-encoding leaves no character that HTML treats specially, so this needs no
    // attributeText(): a&b.bmp becomes a%26b.bmp here and a&amp;b.bmp in alt.
    const QByteArray source = QUrl::toPercentEncoding(galleryName);
    const QByteArray alt = attributeText(galleryName);
    return "<img src=\"" + source + "\" width= 193  height= 170  alt=\"" + alt + "\">";
}

QByteArray galleryPage(const QStringList &galleryNames)
{
    QByteArray page;
    page.reserve(100 + galleryNames.size() * 64);
    for (const char *line : {"<html>", "<head>"})
        page.append(line).append(lineEnd);
    page.append("<title>").append(galleryTitle).append("</title>").append(lineEnd);
    for (const char *line : {"</head>", "<body>", "<p>"})
        page.append(line).append(lineEnd);
    for (qsizetype k = 1; k <= galleryNames.size(); ++k) {
        page.append(galleryImageLine(galleryNames.at(k - 1))).append(lineEnd);
        // k counts from 1, so the break follows the fourth picture, the eighth and so on; exactly
        // four names leave an empty last paragraph, closed below.
        if (k % 4 == 0)
            page.append("</p>").append(lineEnd).append("<p>").append(lineEnd);
    }
    for (const char *line : {"</p>", "</body>", "</html>"})
        page.append(line).append(lineEnd);
    return page;
}

QString writeGalleryPage(const QString &path, const QStringList &galleryNames)
{
    const QByteArray page = galleryPage(galleryNames);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.commit()) {
        // Taken before cancelWriting(), which sets an error text of its own and would hide the
        // real cause.
        const QString reason = file.errorString();
        file.cancelWriting();
        return QCoreApplication::translate("kestravo::GalleryPage", "cannot be written: %1").arg(reason);
    }
    return QString();
}

} // namespace kestravo
