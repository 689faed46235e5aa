// The gallery page, byte for byte, and how it carries names that would
// otherwise break it.

#include "gallerypage.h"

#include "fixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace kestravo;

namespace {

// Every text gets its own CR LF, the last one included, so the results can be joined with + and
// still match the page byte for byte.
QByteArray lines(std::initializer_list<const char *> texts)
{
    QByteArray out;
    for (const char *text : texts)
        out.append(text).append("\r\n");
    return out;
}

// The head leaves a paragraph open and the tail closes it. An empty gallery is therefore head +
// tail, with nothing between the two tags.
const QByteArray head = lines({"<html>", "<head>", "<title>Corvanta</title>", "</head>", "<body>", "<p>"});
const QByteArray tail = lines({"</p>", "</body>", "</html>"});

// Puts the name into src and alt unchanged, so it gives the right line only for names that need no
// encoding. It ends in CR LF, which galleryImageLine() leaves out.
QByteArray imageLine(const char *name)
{
    return QByteArray("<img src=\"") + name + "\" width= 193  height= 170  alt=\"" + name + "\">\r\n";
}

} // namespace

// The expected pages are built here from head, image lines and tail, independently of the code
// under test. Names that need encoding have their src and alt spelled out by hand, since
// imageLine() would not encode them. Writing is then compared with galleryPage(), whose bytes the
// other cases have pinned down.
class GalleryPageTest : public QObject
{
    Q_OBJECT

private slots:
    void page_data();
    void page();
    void plainNames_data();
    void plainNames();
    void unsafeNames_data();
    void unsafeNames();
    void writing();
};

void GalleryPageTest::page_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("none") << QStringList() << head + tail;
    QTest::newRow("three") << QStringList{"a.bmp", "b.bmp", "c.bmp"}
                           << head + imageLine("a.bmp") + imageLine("b.bmp") + imageLine("c.bmp") + tail;
    // A full paragraph is closed and a new one opened, so four pictures end
    // in an empty paragraph.
    QTest::newRow("four") << QStringList{"a.bmp", "b.bmp", "c.bmp", "d.bmp"}
                          << head + imageLine("a.bmp") + imageLine("b.bmp") + imageLine("c.bmp") + imageLine("d.bmp")
                                 + lines({"</p>", "<p>"}) + tail;
    // The paragraph break comes after the fourth picture, so the fifth stands alone in the second
    // paragraph.
    QTest::newRow("five") << QStringList{"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"}
                          << head + imageLine("a.bmp") + imageLine("b.bmp") + imageLine("c.bmp") + imageLine("d.bmp")
                                 + lines({"</p>", "<p>"}) + imageLine("e.bmp") + tail;

    QStringList nine;
    QByteArray nineBody;
    // The break falls after p4 and p8, which leaves p9 alone in a third paragraph. This shows that
    // the break repeats and does not happen just once.
    for (int k = 1; k <= 9; ++k) {
        const QByteArray name = "p" + QByteArray::number(k) + ".bmp";
        nine << QString::fromLatin1(name);
        nineBody += imageLine(name.constData());
        if (k % 4 == 0)
            nineBody += lines({"</p>", "<p>"});
    }
    QTest::newRow("nine, in run order") << nine << head + nineBody + tail;
}

void GalleryPageTest::page()
{
    QFETCH(QStringList, names);
    QTEST(galleryPage(names), "expected");
}

void GalleryPageTest::plainNames_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"a.bmp", "radar20260601-0000.bmp", "PHOTO.bmp", "My_File.v2.bmp", "-.bmp"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void GalleryPageTest::plainNames()
{
    // Letters, digits, '.', '-' and '_' go in as they are.
    QFETCH(QString, name);
    const QByteArray latin = name.toLatin1();
    QCOMPARE(galleryImageLine(name) + "\r\n", imageLine(latin.constData()));
}

void GalleryPageTest::unsafeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("src");
    QTest::addColumn<QByteArray>("alt");

    // In src the name is percent-encoded as a URL, in alt it is escaped as HTML text. The two
    // columns differ because each place has its own special characters.
    QTest::newRow("double quotes") << QStringLiteral("say \"hi\".bmp") << QByteArray("say%20%22hi%22.bmp")
                                   << QByteArray("say &quot;hi&quot;.bmp");
    QTest::newRow("markup") << QStringLiteral("a<b>c.bmp") << QByteArray("a%3Cb%3Ec.bmp")
                            << QByteArray("a&lt;b&gt;c.bmp");
    QTest::newRow("ampersand") << QStringLiteral("Tom&Jerry.bmp") << QByteArray("Tom%26Jerry.bmp")
                               << QByteArray("Tom&amp;Jerry.bmp");
    QTest::newRow("apostrophe") << QStringLiteral("it's.bmp") << QByteArray("it%27s.bmp") << QByteArray("it&#39;s.bmp");
    QTest::newRow("percent") << QStringLiteral("100%.bmp") << QByteArray("100%25.bmp") << QByteArray("100%.bmp");
    // Left as it is, %41 would be decoded to the letter A and the link would lead to aA.bmp.
    // Encoding the percent sign itself as %25 keeps the name intact.
    QTest::newRow("percent and digits") << QStringLiteral("a%41.bmp") << QByteArray("a%2541.bmp") << QByteArray("a%41.bmp");
    // In a URL a bare # starts the fragment and a bare ? the query, so either would cut the file
    // name short. HTML text gives them no such meaning, and alt keeps them.
    QTest::newRow("hash and question mark") << QStringLiteral("#1?.bmp") << QByteArray("%231%3F.bmp")
                                            << QByteArray("#1?.bmp");
    QTest::newRow("blanks") << QStringLiteral("two  words.bmp") << QByteArray("two%20%20words.bmp")
                            << QByteArray("two  words.bmp");
    // é is U+00E9: its UTF-8 bytes C3 A9 go into src, its code point 233 in decimal into alt.
    QTest::newRow("accented") << QString::fromUtf8("café.bmp") << QByteArray("caf%C3%A9.bmp")
                              << QByteArray("caf&#233;.bmp");
    QTest::newRow("Japanese") << QString::fromUtf8("周辺.bmp") << QByteArray("%E5%91%A8%E8%BE%BA.bmp")
                              << QByteArray("&#21608;&#36794;.bmp");
    // QString holds this character as two surrogates. They must be joined into the one code point
    // 128512 (0x1F600), because a reference to each half would not be a valid character.
    QTest::newRow("beyond the BMP plane") << QString::fromUtf8("\U0001F600.bmp") << QByteArray("%F0%9F%98%80.bmp")
                                          << QByteArray("&#128512;.bmp");
}

void GalleryPageTest::unsafeNames()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, src);
    QFETCH(QByteArray, alt);

    const QByteArray line = galleryImageLine(name);
    QCOMPARE(line, "<img src=\"" + src + "\" width= 193  height= 170  alt=\"" + alt + "\">");

    // Whatever the encoding, the link must lead to the BMP beside the page.
    const QUrl page = QUrl::fromLocalFile(QStringLiteral("/gallery/bmp/index.htm"));
    // Strict mode does not repair a badly encoded src, so a mistake there shows up as a wrong path
    // instead of being silently corrected.
    const QUrl link = page.resolved(QUrl(QString::fromLatin1(src), QUrl::StrictMode));
    QCOMPARE(link.toLocalFile(), QStringLiteral("/gallery/bmp/") + name);

    // And the page stays plain ASCII, free of any code page.
    const QByteArray whole = galleryPage({QStringLiteral("a.bmp"), name});
    // Where char is signed, a byte from 0x80 up is negative and would pass the comparison without
    // the cast.
    for (const char c : whole)
        QVERIFY2(uchar(c) < 0x80, whole.constData());
}

void GalleryPageTest::writing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("index.htm");
    const QStringList names{"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp"};

    // An empty string means success; otherwise the result is the error text.
    QCOMPARE(writeGalleryPage(path, names), QString());
    QCOMPARE(fixtures::readFile(path), galleryPage(names));

    // A longer earlier page is replaced whole, not overwritten in part.
    QVERIFY(fixtures::writeFile(path, QByteArray(5000, 'x')));
    QCOMPARE(writeGalleryPage(path, {QStringLiteral("z.bmp")}), QString());
    QCOMPARE(fixtures::readFile(path), galleryPage({QStringLiteral("z.bmp")}));
    // Nothing but the page itself may remain in the folder, such as a temporary file from the
    // writing.
    QCOMPARE(fixtures::entries(dir.path()), QStringList{"index.htm"});

    // The parent folder does not exist, so the write has to report an error and leave the listing
    // as it was.
    QVERIFY(!writeGalleryPage(dir.filePath("missing/index.htm"), names).isEmpty());
    QCOMPARE(fixtures::entries(dir.path()), QStringList{"index.htm"});
}

QTEST_GUILESS_MAIN(GalleryPageTest)
#include "tst_gallerypage.moc"
