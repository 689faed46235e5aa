// Where the two copies go, what they leave on the canvas, and the BMP that
// is saved of it.

#include "canvas.h"
#include "gifdecoder.h"

#include "fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kestravo;

Q_DECLARE_METATYPE(Copy)

namespace {

// The canvas as it must be after `copies` of `picture` were drawn on
// `before`, worked out pixel by pixel: later copies win, and where a copy
// reads past the picture the canvas keeps what it had.
QImage expectedCanvas(const QImage &before, const QImage &picture, const QList<Copy> &copies)
{
    QImage canvas = before.copy();
    for (const Copy &copy : copies) {
        for (int dy = 0; dy < copy.size.height(); ++dy) {
            for (int dx = 0; dx < copy.size.width(); ++dx) {
                const QPoint to = copy.destination + QPoint(dx, dy);
                const QPoint from = copy.source + QPoint(dx, dy);
                if (canvas.rect().contains(to) && picture.rect().contains(from))
                    canvas.setPixel(to, picture.pixel(from));
            }
        }
    }
    return canvas;
}

// A canvas that already holds something other than the start colour, so
// that "left as it was" cannot pass by chance.
Canvas usedCanvas()
{
    Canvas canvas;
    QImage stripes(800, 254, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, (x / 3 + y / 2) % 2 ? qRgb(200, 30, 90) : qRgb(20, 160, 60));
    canvas.compose(stripes);
    return canvas;
}

} // namespace

class CompositionTest : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void freshCanvas();
    void composedPixels_data();
    void composedPixels();
    void twoPicturesInARow();
    void composeBmp();
    void composeBmpFailures();
};

void CompositionTest::geometry_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<Copy>("first");
    QTest::addColumn<Copy>("second");

    // Copy{source, destination, size}
    QTest::newRow("800x254 covers the canvas")
        << QSize(800, 254) << Copy{{571, 15}, {0, 0}, {193, 170}} << Copy{{579, 170}, {0, 77}, {193, 41}};
    QTest::newRow("640x480")
        << QSize(640, 480) << Copy{{457, 29}, {0, 0}, {155, 319}} << Copy{{464, 319}, {0, 145}, {155, 77}};
    // W = 50, H = 25: 35.5 -> 36, 16.5 -> 16, 1.5 -> 2, 7.5 -> 8.
    QTest::newRow("halves to even, W=50 H=25")
        << QSize(46, 21) << Copy{{36, 2}, {0, 0}, {12, 16}} << Copy{{36, 16}, {0, 8}, {12, 4}};
    // W = 150, H = 75: 106.5 -> 106, 4.5 -> 4, 49.5 -> 50, 22.5 -> 22.
    QTest::newRow("halves to even, W=150 H=75")
        << QSize(146, 71) << Copy{{106, 4}, {0, 0}, {36, 50}} << Copy{{108, 50}, {0, 22}, {36, 12}};
    QTest::newRow("narrow and low 30x12")
        << QSize(30, 12) << Copy{{24, 1}, {0, 0}, {8, 11}} << Copy{{24, 11}, {0, 5}, {8, 3}};
    QTest::newRow("one pixel")
        << QSize(1, 1) << Copy{{4, 0}, {0, 0}, {1, 3}} << Copy{{4, 3}, {0, 2}, {1, 1}};
}

void CompositionTest::geometry()
{
    QFETCH(QSize, picture);
    QFETCH(Copy, first);
    QFETCH(Copy, second);

    const std::array<Copy, 2> copies = copiesFor(picture);
    auto text = [](const Copy &c) {
        return QStringLiteral("%1x%2 from (%3, %4) to (%5, %6)")
            .arg(c.size.width()).arg(c.size.height())
            .arg(c.source.x()).arg(c.source.y())
            .arg(c.destination.x()).arg(c.destination.y());
    };
    QCOMPARE(text(copies[0]), text(first));
    QCOMPARE(text(copies[1]), text(second));
}

void CompositionTest::freshCanvas()
{
    const Canvas canvas;
    QCOMPARE(canvas.image().size(), QSize(193, 170));
    QImage grey(193, 170, QImage::Format_RGB32);
    grey.fill(QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(fixtures::firstDifference(canvas.image(), grey), QString());
}

void CompositionTest::composedPixels_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QList<Copy>>("copies");
    // Canvas points and the picture point each must show; (-1, -1) for "as
    // it was before".
    QTest::addColumn<QList<QPoint>>("at");
    QTest::addColumn<QList<QPoint>>("from");

    const QPoint before(-1, -1);
    QTest::newRow("800x254")
        << QSize(800, 254)
        << QList<Copy>{{{571, 15}, {0, 0}, {193, 170}}, {{579, 170}, {0, 77}, {193, 41}}}
        << QList<QPoint>{{0, 0}, {192, 76}, {0, 77}, {192, 117}, {0, 118}, {192, 169}}
        << QList<QPoint>{{571, 15}, {763, 91}, {579, 170}, {771, 210}, {571, 133}, {763, 184}};
    // Clipped at the bottom; columns 155 on are not reached.
    QTest::newRow("640x480")
        << QSize(640, 480)
        << QList<Copy>{{{457, 29}, {0, 0}, {155, 319}}, {{464, 319}, {0, 145}, {155, 77}}}
        << QList<QPoint>{{0, 0}, {154, 144}, {0, 145}, {154, 169}, {155, 0}, {192, 169}}
        << QList<QPoint>{{457, 29}, {611, 173}, {464, 319}, {618, 343}, before, before};
    // Copy 1 reads two columns past the picture's right edge.
    QTest::newRow("halfway 46x21")
        << QSize(46, 21)
        << QList<Copy>{{{36, 2}, {0, 0}, {12, 16}}, {{36, 16}, {0, 8}, {12, 4}}}
        << QList<QPoint>{{0, 0}, {9, 7}, {10, 0}, {0, 8}, {9, 11}, {11, 11}, {0, 12}, {0, 16}, {12, 0}}
        << QList<QPoint>{{36, 2}, {45, 9}, before, {36, 16}, {45, 19}, before, {36, 14}, before, before};
    // Past the right edge for both copies, past the bottom for copy 2: where
    // copy 2 reads nothing, copy 1's pixels stay.
    QTest::newRow("narrow 30x12")
        << QSize(30, 12)
        << QList<Copy>{{{24, 1}, {0, 0}, {8, 11}}, {{24, 11}, {0, 5}, {8, 3}}}
        << QList<QPoint>{{0, 0}, {5, 10}, {6, 0}, {7, 10}, {0, 5}, {5, 5}, {6, 5}, {0, 6}, {0, 7}, {0, 11}}
        << QList<QPoint>{{24, 1}, {29, 11}, before, before, {24, 11}, {29, 11}, before, {24, 7}, {24, 8}, before};
    QTest::newRow("one pixel reads nothing")
        << QSize(1, 1)
        << QList<Copy>{{{4, 0}, {0, 0}, {1, 3}}, {{4, 3}, {0, 2}, {1, 1}}}
        << QList<QPoint>{{0, 0}, {0, 2}} << QList<QPoint>{before, before};
}

void CompositionTest::composedPixels()
{
    QFETCH(QSize, picture);
    QFETCH(QList<Copy>, copies);
    QFETCH(QList<QPoint>, at);
    QFETCH(QList<QPoint>, from);

    Canvas canvas = usedCanvas();
    const QImage before = canvas.image().copy();
    const QImage source = fixtures::coordinatePicture(picture);
    canvas.compose(source);
    const QImage &after = canvas.image();

    for (qsizetype i = 0; i < at.size(); ++i) {
        const QRgb expected = from[i] == QPoint(-1, -1) ? before.pixel(at[i]) : fixtures::coordinateColour(from[i].x(), from[i].y());
        QVERIFY2(after.pixel(at[i]) == expected,
                 qPrintable(QStringLiteral("canvas (%1, %2)").arg(at[i].x()).arg(at[i].y())));
    }
    QCOMPARE(fixtures::firstDifference(after, expectedCanvas(before, source, copies)), QString());
}

void CompositionTest::twoPicturesInARow()
{
    // Through the files, as a run does it: the second output keeps the
    // first one's pixels wherever its own copies do not reach.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage wide = fixtures::patternPicture({800, 254}, 1);
    const QImage square = fixtures::patternPicture({640, 480}, 2);
    QVERIFY(fixtures::writeGif(dir.filePath("wide.gif"), wide));
    QVERIFY(fixtures::writeGif(dir.filePath("square.gif"), square));

    Canvas canvas;
    QCOMPARE(canvas.ComposeBmp(dir.filePath("wide.gif"), dir.filePath("wide.bmp")), QString());
    QCOMPARE(canvas.ComposeBmp(dir.filePath("square.gif"), dir.filePath("square.bmp")), QString());

    const fixtures::Bmp first = fixtures::readBmpFile(dir.filePath("wide.bmp"));
    const fixtures::Bmp second = fixtures::readBmpFile(dir.filePath("square.bmp"));
    QCOMPARE(first.error, QString());
    QCOMPARE(second.error, QString());

    const Canvas blank;
    const QImage expectedFirst = expectedCanvas(blank.image(), wide, {{{571, 15}, {0, 0}, {193, 170}}, {{579, 170}, {0, 77}, {193, 41}}});
    const QImage expectedSecond =
        expectedCanvas(expectedFirst, square, {{{457, 29}, {0, 0}, {155, 319}}, {{464, 319}, {0, 145}, {155, 77}}});
    QCOMPARE(fixtures::firstDifference(first.image, expectedFirst), QString());
    QCOMPARE(fixtures::firstDifference(second.image, expectedSecond), QString());
    QCOMPARE(fixtures::firstDifference(second.image.copy(155, 0, 38, 170), first.image.copy(155, 0, 38, 170)), QString());
    QVERIFY(second.image.copy(0, 0, 155, 170) != first.image.copy(0, 0, 155, 170));
}

void CompositionTest::composeBmp()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage picture = fixtures::patternPicture({800, 254}, 3);
    QVERIFY(fixtures::writeGif(dir.filePath("in.gif"), picture));
    QVERIFY(fixtures::writeFile(dir.filePath("out.bmp"), "an older picture"));

    Canvas canvas;
    QCOMPARE(canvas.ComposeBmp(dir.filePath("in.gif"), dir.filePath("out.bmp")), QString());

    const fixtures::Bmp bmp = fixtures::readBmpFile(dir.filePath("out.bmp"));
    QCOMPARE(bmp.error, QString());
    QCOMPARE(bmp.bitCount, 24);
    QCOMPARE(bmp.image.size(), QSize(193, 170));
    QCOMPARE(fixtures::firstDifference(bmp.image, canvas.image()), QString());
    QCOMPARE(fixtures::firstDifference(canvas.image(),
                                       expectedCanvas(Canvas().image(), picture,
                                                      {{{571, 15}, {0, 0}, {193, 170}}, {{579, 170}, {0, 77}, {193, 41}}})),
             QString());
    // Written atomically: no temporary file is left beside it.
    QCOMPARE(fixtures::entries(dir.path()), QStringList({"in.gif", "out.bmp"}));
}

void CompositionTest::composeBmpFailures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(fixtures::writeGif(dir.filePath("good.gif"), fixtures::patternPicture({800, 254}, 4)));
    QVERIFY(fixtures::writeFile(dir.filePath("bad.gif"), fixtures::gifOf(fixtures::patternPicture({800, 254}, 5)).left(900)));
    QVERIFY(fixtures::writeFile(dir.filePath("old.bmp"), "an older picture"));

    Canvas canvas;
    QCOMPARE(canvas.ComposeBmp(dir.filePath("good.gif"), dir.filePath("good.bmp")), QString());
    const QImage shown = canvas.image().copy();

    // A picture that cannot be read changes neither the canvas nor the BMP
    // it would have replaced.
    QVERIFY(!canvas.ComposeBmp(dir.filePath("bad.gif"), dir.filePath("old.bmp")).isEmpty());
    QVERIFY(!canvas.ComposeBmp(dir.filePath("missing.gif"), dir.filePath("old.bmp")).isEmpty());
    QCOMPARE(fixtures::firstDifference(canvas.image(), shown), QString());
    QCOMPARE(fixtures::readFile(dir.filePath("old.bmp")), QByteArray("an older picture"));

    // A BMP that cannot be written is reported and leaves nothing behind.
    QVERIFY(!canvas.ComposeBmp(dir.filePath("good.gif"), dir.filePath("no-such-folder/out.bmp")).isEmpty());
    QCOMPARE(fixtures::entries(dir.path()), QStringList({"bad.gif", "good.bmp", "good.gif", "old.bmp"}));
}

QTEST_GUILESS_MAIN(CompositionTest)
#include "tst_composition.moc"
