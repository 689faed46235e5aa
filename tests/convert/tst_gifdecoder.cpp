// What the source surface shows of a GIF, and which files are refused.

#include "gifdecoder.h"

#include "fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kestravo;
using kestravo::gifmake::GifFrame;
using kestravo::gifmake::encodeGif;
using kestravo::gifmake::toIndexed;

// QTest keeps column values by their meta type, which the "frames" column needs for GifFrame. The
// macro specialises a Qt template and so must stand outside any namespace.
Q_DECLARE_METATYPE(GifFrame)

namespace {

const QRgb grey = surfaceBackground;

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every row its own colour, every column a shade of it: rows in the wrong
// place or order show.
QImage rowsPicture(QSize size)
{
    // Because 37 is odd, the red value repeats only after 256 rows: row 7 gets 259 & 0xFF = 3,
    // unlike any row near it. A 9 x 19 picture has 171 colours, which fits the 256 entries of a
    // GIF colour table.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((y * 37) & 0xFF, (y * 11 + x) & 0xFF, x % 2 ? 200 : 50));
    return image;
}

// Builds the expected screen. The screen is taken by value, so the caller's image stays as it is,
// and pixels that fall outside it are skipped: a 4 x 3 frame at (10, 8) on a 12 x 10 screen
// changes only the four pixels at x 10 to 11, y 8 to 9.
QImage drawn(QImage screen, const QImage &frame, QPoint offset)
{
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (screen.rect().contains(offset + QPoint(x, y)))
                screen.setPixel(offset + QPoint(x, y), frame.pixel(x, y) | 0xFF000000);
    return screen;
}

// A small valid GIF: 6 x 5 screen, one frame, global colour table.
QByteArray smallGif()
{
    return fixtures::gifOf(rowsPicture({6, 5}));
}

// Bytes 6 to 9 hold the logical screen size, low byte first: 20000 is 0x4E20 and becomes 20 4E.
// Only the header changes, the frame inside keeps its own size. The data must already hold these
// ten bytes.
QByteArray withScreenSize(QByteArray gif, quint16 width, quint16 height)
{
    gif[6] = char(width & 0xFF);
    gif[7] = char(width >> 8);
    gif[8] = char(height & 0xFF);
    gif[9] = char(height >> 8);
    return gif;
}

// Offset of the first image descriptor (0x2C) after the header and the
// global colour table of a GIF made by encodeGif() without extensions.
qsizetype imageDescriptorAt(const QByteArray &gif)
{
    // The top bit of this byte says that a global table follows, and the low three bits n give it
    // 2^(n+1) entries of three bytes. With n = 4 that is 32 entries or 96 bytes, so the descriptor
    // lies at 13 + 96 = 109, after the 6-byte signature and the 7-byte screen descriptor.
    const int packed = uchar(gif[10]);
    const qsizetype tableBytes = (packed & 0x80) ? 3 * (qsizetype(1) << ((packed & 7) + 1)) : 0;
    return 13 + tableBytes;
}

} // namespace

// Pictures with known pixels are encoded by encodeGif() and must come back from decodeGif()
// unchanged, composed on the grey screen. The refused files start from one valid GIF that is cut,
// patched or given a hand-made tail, so each differs from a good file in one respect. The loading
// cases repeat both checks through loadGif().
class GifDecoderTest : public QObject
{
    Q_OBJECT

private slots:
    void firstFrameOnTheScreen_data();
    void firstFrameOnTheScreen();
    void refused_data();
    void refused();
    void everyTruncationRefused();
    void loadFromFile();
    void loadLargeFile();
};

void GifDecoderTest::firstFrameOnTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QList<GifFrame>>("frames");
    QTest::addColumn<QImage>("expected");

    const QImage rows = rowsPicture({9, 19});
    QTest::newRow("plain") << rows.size() << QList<GifFrame>{{toIndexed(rows)}} << rows;

    // Interlaced rows are stored in four passes, here 0, 8, 16, then 4, 12, then 2, 6, 10 and so
    // on. With 19 rows each pass has several, so a wrong start or step in any of them misplaces
    // rows.
    GifFrame interlaced{toIndexed(rows)};
    interlaced.interlaced = true;
    QTest::newRow("interlaced") << rows.size() << QList<GifFrame>{interlaced} << rows;

    GifFrame local{toIndexed(rows)};
    local.localPalette = true;
    QTest::newRow("local colour table") << rows.size() << QList<GifFrame>{local} << rows;

    // Index 1 of the palette is red but transparent: the surface shows through.
    QImage spots = filled({8, 6}, qRgb(0, 0, 255));
    spots.setPixel(2, 1, qRgb(255, 0, 0));
    spots.setPixel(7, 5, qRgb(255, 0, 0));
    GifFrame transparent{toIndexed(spots)};
    // The picture has two colours, and which of them gets index 0 is up to toIndexed(), so the
    // table is asked for red.
    transparent.transparentIndex = transparent.image.color(0) == qRgb(255, 0, 0) ? 0 : 1;
    QImage seeThrough = spots;
    seeThrough.setPixel(2, 1, grey);
    seeThrough.setPixel(7, 5, grey);
    QTest::newRow("transparency") << spots.size() << QList<GifFrame>{transparent} << seeThrough;

    // The picture is the logical screen; around a smaller frame it is grey.
    const QImage small = rowsPicture({4, 3});
    GifFrame offset{toIndexed(small), {5, 4}};
    QTest::newRow("frame offset") << QSize(12, 10) << QList<GifFrame>{offset}
                                  << drawn(filled({12, 10}, grey), small, {5, 4});

    // The passes count rows from the top of the frame, not of the screen. The offset of 2 rows
    // shows any mix-up of the two.
    GifFrame interlacedOffset{toIndexed(rows), {3, 2}};
    interlacedOffset.interlaced = true;
    QTest::newRow("interlaced with offset") << QSize(14, 23) << QList<GifFrame>{interlacedOffset}
                                            << drawn(filled({14, 23}, grey), rows, {3, 2});

    // A frame reaching past the screen is cut off at its edges.
    GifFrame past{toIndexed(small), {10, 8}};
    QTest::newRow("frame clipped") << QSize(12, 10) << QList<GifFrame>{past}
                                   << drawn(filled({12, 10}, grey), small, {10, 8});

    // Only the first frame counts.
    const QImage other = filled({9, 19}, qRgb(9, 9, 9));
    // The second frame covers the whole screen with one colour, so drawing it too would change the
    // picture visibly.
    QTest::newRow("animation") << rows.size() << QList<GifFrame>{{toIndexed(rows)}, {toIndexed(other)}} << rows;
}

void GifDecoderTest::firstFrameOnTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QList<GifFrame>, frames);
    QFETCH(QImage, expected);

    const QByteArray gif = encodeGif(screen, frames);
    // An empty result means that the encoder failed, which should not be mistaken for a decoder
    // error.
    QVERIFY(!gif.isEmpty());
    const DecodedPicture picture = decodeGif(gif);
    // Compared before ok() so that a failure prints the decoder's reason.
    QCOMPARE(picture.error, QString());
    QVERIFY(picture.ok());
    QCOMPARE(picture.image.format(), QImage::Format_RGB32);
    QCOMPARE(fixtures::firstDifference(picture.image, expected), QString());
}

void GifDecoderTest::refused_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reasonMentions");

    const QByteArray gif = smallGif();
    const qsizetype image = imageDescriptorAt(gif);

    QTest::newRow("empty") << QByteArray() << "empty";
    // The length is given because the data contains zero bytes, at the first of which a plain C
    // string would end.
    QTest::newRow("not a GIF") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "not a GIF";
    QTest::newRow("text") << QByteArray("GIF is a picture format.\n") << "";
    // Eight of the 13 header bytes: the signature and the screen width, but no height.
    QTest::newRow("header only") << gif.left(8) << "header";
    QTest::newRow("ends before the picture") << gif.left(image) << "truncated";
    QTest::newRow("ends in the picture data") << gif.left(gif.size() - 6) << "truncated";
    // The trailer comes straight after the colour table, so the file is complete but holds no
    // image.
    QTest::newRow("no picture") << gif.left(image) + ';' << "no picture";

    // An end-of-information code straight after the clear code: the data
    // stops long before the frame's 30 pixels.
    QByteArray early = gif.left(image + 10);
    // The byte after the 10-byte image descriptor is the LZW minimum code size. Codes start one
    // bit wider and are packed from the low bit up. With a size of 5, clear is 32, end is 33 and
    // codes have 6 bits: 32 | (33 << 6) = 0x0860, stored as 60 08. Both codes must fit in the two
    // bytes written, so the size may not exceed 7.
    const int codeSize = uchar(gif[image + 10]);
    const uint clear = 1u << codeSize;
    const uint end = clear + 1;
    const int bits = codeSize + 1;
    const uint packed = clear | (end << bits);
    early += char(codeSize);
    // A data sub-block starts with its length, here 2, and a sub-block of length 0 ends the image
    // data.
    early += char(2);
    early += char(packed & 0xFF);
    early += char((packed >> 8) & 0xFF);
    early += char(0);
    early += ';';
    QTest::newRow("image data ends early") << early << "corrupt";

    // A first code that is not yet in the table.
    QByteArray undefined = gif.left(image + 11);
    // Straight after a clear code only the colour indices below it are defined, and the first free
    // entry is clear + 2. With clear at 32, code 37 therefore refers to nothing. The prefix kept
    // above already includes the code size byte, so none is added here.
    const uint bad = clear + 5;
    const uint badPacked = clear | (bad << bits) | (bad << (2 * bits));
    undefined += char(2);
    undefined += char(badPacked & 0xFF);
    undefined += char((badPacked >> 8) & 0xFF);
    undefined += char(0);
    undefined += ';';
    QTest::newRow("undefined code") << undefined << "corrupt";

    QByteArray wrongRecord = gif.left(image);
    // A record must start with 2C, 21 or 3B, for an image, an extension or the trailer. The escape
    // ends after 55 because g is not a hex digit.
    wrongRecord += "\x55garbage";
    QTest::newRow("unknown record") << wrongRecord << "corrupt";

    // About 4.29 thousand million pixels, more than a signed 32-bit count can hold and some 17 GB
    // at four bytes each. The size has to be refused from the header, before an image is
    // allocated.
    QTest::newRow("65535 x 65535 screen") << withScreenSize(gif, 65535, 65535) << "too large";
    // Only 100,000 pixels in all, so a limit on the area alone would let it through.
    QTest::newRow("20000 pixels wide") << withScreenSize(gif, 20000, 5) << "too large";
    QTest::newRow("no pixels") << withScreenSize(gif, 0, 0) << "";
}

void GifDecoderTest::refused()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, reasonMentions);

    const DecodedPicture picture = decodeGif(data);
    QVERIFY(!picture.ok());
    // A refused file must not hand out a partly drawn image along with its error.
    QVERIFY(picture.image.isNull());
    QVERIFY(!picture.error.isEmpty());
    QVERIFY2(picture.error.contains(reasonMentions, Qt::CaseInsensitive), qPrintable(picture.error));
}

void GifDecoderTest::everyTruncationRefused()
{
    // Every cut before the end of the first frame's data is refused, never
    // taken for a smaller or partly grey picture. Only the closing trailer
    // byte may be missing.
    for (const bool interlaced : {false, true}) {
        GifFrame frame{toIndexed(rowsPicture({7, 9}))};
        frame.interlaced = interlaced;
        // A transparent index makes the encoder write a graphic control extension before the
        // image, so the cuts also fall inside an extension.
        frame.transparentIndex = 3;
        const QByteArray gif = encodeGif({7, 9}, {frame});
        // The last byte must be the trailer, or the final check below would remove picture data
        // instead.
        QVERIFY(gif.endsWith(';'));
        // The longest cut tried is size - 2, which lacks the trailer and the zero byte that closes
        // the image data.
        for (qsizetype length = 0; length < gif.size() - 1; ++length) {
            const DecodedPicture picture = decodeGif(gif.left(length));
            QVERIFY2(!picture.ok() && !picture.error.isEmpty(),
                     qPrintable(QStringLiteral("%1 of %2 bytes accepted").arg(length).arg(gif.size())));
        }
        QVERIFY(decodeGif(gif.left(gif.size() - 1)).ok());
    }
}

void GifDecoderTest::loadFromFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage rows = rowsPicture({9, 19});
    QVERIFY(fixtures::writeGif(dir.filePath("rows.gif"), rows));
    QVERIFY(fixtures::writeFile(dir.filePath("empty.gif"), QByteArray()));

    const DecodedPicture good = loadGif(dir.filePath("rows.gif"));
    QCOMPARE(good.error, QString());
    QCOMPARE(fixtures::firstDifference(good.image, rows), QString());

    for (const char *name : {"empty.gif", "missing.gif"}) {
        const DecodedPicture bad = loadGif(dir.filePath(QString::fromLatin1(name)));
        QVERIFY2(!bad.ok() && !bad.error.isEmpty(), name);
    }
    QVERIFY(!loadGif(dir.path()).ok()); // a folder
}

// Files of over a megabyte are read only as far as their first frame; that
// path must give the same picture and still notice a cut-off file.
void GifDecoderTest::loadLargeFile()
{
    QImage noise(2000, 1000, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table << qRgb(i, 255 - i, i / 2);
    noise.setColorTable(table);
    // A generator with a fixed seed gives the same noise in every run, as the unsigned arithmetic
    // wraps modulo 2^32. The top byte is used because the low bits of such a generator repeat
    // after short periods.
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        uchar *line = noise.scanLine(y);
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = uchar(state >> 24);
        }
    }
    const QImage small = kestravo::gifmake::toIndexed(fixtures::patternPicture({40, 30}));
    // The first frame is small and the noise comes second, so the picture wanted ends long before
    // the file does.
    const QByteArray animation = kestravo::gifmake::encodeGif(
        {40, 30}, {kestravo::gifmake::GifFrame{small}, kestravo::gifmake::GifFrame{noise, {}, -1, false, true}});
    const QByteArray photo = kestravo::gifmake::encodeGif(noise.size(), {kestravo::gifmake::GifFrame{noise}});
    // Noise hardly compresses, which keeps both files above 1,048,576 bytes. Were they smaller,
    // the partial reading would go untested.
    QVERIFY(animation.size() > (1 << 20) && photo.size() > (1 << 20));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(fixtures::writeFile(dir.filePath("animation.gif"), animation));
    QVERIFY(fixtures::writeFile(dir.filePath("photo.gif"), photo));
    // The photo has a single frame, so the 1000 missing bytes are from the data of the first
    // frame. Reading further must find the end of the file, not more data.
    QVERIFY(fixtures::writeFile(dir.filePath("cut.gif"), photo.left(photo.size() - 1000)));

    const DecodedPicture first = loadGif(dir.filePath("animation.gif"));
    QCOMPARE(first.error, QString());
    QCOMPARE(fixtures::firstDifference(first.image, small.convertToFormat(QImage::Format_RGB32)), QString());
    const DecodedPicture whole = loadGif(dir.filePath("photo.gif"));
    QCOMPARE(whole.error, QString());
    QCOMPARE(fixtures::firstDifference(whole.image, noise.convertToFormat(QImage::Format_RGB32)), QString());
    const DecodedPicture cut = loadGif(dir.filePath("cut.gif"));
    QVERIFY(!cut.ok());
    // The message has to begin with this word, so that a cut large file is not reported as corrupt
    // merely because the reading stopped early.
    QVERIFY2(cut.error.startsWith(QStringLiteral("truncated")), qPrintable(cut.error));
}

QTEST_GUILESS_MAIN(GifDecoderTest)
#include "tst_gifdecoder.moc"
