// The names a run forms from a folder and a file name, and which files of a
// folder it takes, in which order.

#include "naming.h"
#include "picturelist.h"

#include "fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kestravo;

// Checks the names a run derives from a folder and a file name, and the files that listFolder
// picks and how it orders them. Qt Test runs the private slots as tests and calls naming and
// listing once for each row that their _data partners build. The naming rows are pure string work,
// so Windows and Unix notations are both tested on any platform. The listing tests work on real
// files in temporary folders, while orderIsTotal calls the comparison directly.
class NamesTest : public QObject
{
    Q_OBJECT

private slots:
    void naming_data();
    void naming();
    void listing_data();
    void listing();
    void listingOfMissingOrEmptyFolder();
    void orderIsTotal();
};

void NamesTest::naming_data()
{
    // A row's values are matched to these columns by position, while QFETCH and QTEST look them up
    // by name, so a new column needs a value at the same place in every row. The first three are
    // inputs, the rest expected results.
    QTest::addColumn<QString>("dirPath");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("gallery");
    QTest::addColumn<QString>("outputFile");
    QTest::addColumn<QString>("progress");

    // Typed as QChar because a streamed value must have exactly its column's type; a plain char
    // would not match.
    const QChar bs = QLatin1Char('\\');
    const QChar sl = QLatin1Char('/');

    // A drive root keeps its single separator, in either notation.
    QTest::newRow("drive root")
        << "C:\\" << bs << "abcd1234.gif"
        << "C:\\" << "C:\\bmp\\" << "C:\\abcd1234.gif" << "abcd1234.bmp" << "C:\\bmp\\abcd1234.bmp" << "abcd";
    QTest::newRow("drive root, forward slash")
        << "C:/" << bs << "abcd1234.gif"
        << "C:\\" << "C:\\bmp\\" << "C:\\abcd1234.gif" << "abcd1234.bmp" << "C:\\bmp\\abcd1234.bmp" << "abcd";
    // The progress entry is the file name without its last eight characters: "abcd.gif" has
    // exactly eight and leaves nothing, while "PHOTO.GIF" has nine and leaves "P".
    QTest::newRow("folder without separator")
        << "C:\\pics" << bs << "abcd.gif"
        << "C:\\pics\\" << "C:\\pics\\bmp\\" << "C:\\pics\\abcd.gif" << "abcd.bmp" << "C:\\pics\\bmp\\abcd.bmp" << "";
    QTest::newRow("folder with separator")
        << "C:\\pics\\" << bs << "PHOTO.GIF"
        << "C:\\pics\\" << "C:\\pics\\bmp\\" << "C:\\pics\\PHOTO.GIF" << "PHOTO.bmp" << "C:\\pics\\bmp\\PHOTO.bmp" << "P";
    // With a backslash as separator, the forward slashes inside the path are turned too, not just
    // the one at its end.
    QTest::newRow("folder in Qt's notation")
        << "D:/radar/june" << bs << "radar20260601-1230.gif"
        << "D:\\radar\\june\\" << "D:\\radar\\june\\bmp\\" << "D:\\radar\\june\\radar20260601-1230.gif"
        << "radar20260601-1230.bmp" << "D:\\radar\\june\\bmp\\radar20260601-1230.bmp" << "radar20260601-";
    QTest::newRow("unix root")
        << "/" << sl << "Mixed.Gif"
        << "/" << "/bmp/" << "/Mixed.Gif" << "Mixed.bmp" << "/bmp/Mixed.bmp" << "M";
    QTest::newRow("unix folder")
        << "/home/ann/pics" << sl << "a.gif"
        << "/home/ann/pics/" << "/home/ann/pics/bmp/" << "/home/ann/pics/a.gif" << "a.bmp" << "/home/ann/pics/bmp/a.bmp"
        << "";
    QTest::newRow("unix folder with separator")
        << "/home/ann/pics/" << sl << "12345678.gif"
        << "/home/ann/pics/" << "/home/ann/pics/bmp/" << "/home/ann/pics/12345678.gif" << "12345678.bmp"
        << "/home/ann/pics/bmp/12345678.bmp" << "1234";
    // Only the last suffix is exchanged for ".bmp"; the earlier dot stays.
    QTest::newRow("dots and blanks in the name")
        << "/p" << sl << "my.photo 01.gif"
        << "/p/" << "/p/bmp/" << "/p/my.photo 01.gif" << "my.photo 01.bmp" << "/p/bmp/my.photo 01.bmp" << "my.phot";
    QTest::newRow("one character short of eight")
        << "/p" << sl << "abc.gif"
        << "/p/" << "/p/bmp/" << "/p/abc.gif" << "abc.bmp" << "/p/bmp/abc.bmp" << "";
    // The count is in characters, not UTF-8 bytes: 13 characters less eight leave the five of
    // "Ostma".
    QTest::newRow("non-ASCII")
        << "/p" << sl << QString::fromUtf8("Ostmara周辺.gif")
        << "/p/" << "/p/bmp/" << QString::fromUtf8("/p/Ostmara周辺.gif") << QString::fromUtf8("Ostmara周辺.bmp")
        << QString::fromUtf8("/p/bmp/Ostmara周辺.bmp") << "Ostma";
}

void NamesTest::naming()
{
    QFETCH(QString, dirPath);
    QFETCH(QChar, separator);
    QFETCH(QString, fileName);

    // The results are chained as in a run: this folder feeds bmpFolder and sourcePath, and the
    // output folder feeds outputPath. QTEST leaves the function at the first mismatch, so a wrong
    // folder is reported before the names built on it.
    const QString folder = runFolder(dirPath, separator);
    QTEST(folder, "folder");
    const QString output = bmpFolder(folder, separator);
    QTEST(output, "output");
    QTEST(sourcePath(folder, fileName), "source");
    QTEST(galleryName(fileName), "gallery");
    QTEST(outputPath(output, fileName), "outputFile");
    QTEST(progressEntry(fileName), "progress");
}

void NamesTest::listing_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");

    // "Zeta" last and "A.GIF" before "a.gif": case is ignored, and only an
    // exact tie falls back to it.
    QTest::newRow("*.gif") << QString::fromLatin1(picturePattern)
                           << QStringList{"A.GIF", "a.gif", "alpha.gif", "b.gif", "c.Gif", "Zeta.gif"};
    // This pattern also takes names without a dot, such as "README" and "gif", but still leaves
    // out the hidden files.
    QTest::newRow("*.*") << QString::fromLatin1(everyFilePattern)
                         << QStringList{"A.GIF", "a.gif", "alpha.gif", "b.gif", "c.Gif", "gif", "notes.txt",
                                        "README", "y.gif.bak", "Zeta.gif"};
}

void NamesTest::listing()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);

    // "a.gif" and "A.GIF" are both written here, so the expected lists hold only on a file system
    // that tells case apart.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Made out of order, so that the order cannot come from the file system.
    for (const char *name : {"Zeta.gif", "c.Gif", "b.gif", "alpha.gif", "a.gif", "A.GIF", ".hidden.gif", ".profile",
                             "notes.txt", "README", "y.gif.bak", "gif"})
        QVERIFY(fixtures::writeFile(dir.filePath(QString::fromLatin1(name)), "x"));
    // Folders, even when named like a picture, and links that lead nowhere
    // are not files.
    QVERIFY(QDir(dir.path()).mkdir("x.gif"));
    // Has no suffix, so it tests the everything pattern alone, whereas "x.gif" could slip through
    // either one.
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("broken.gif")));

    // Compares the lists element by element, so a wrong order fails just as a missing or extra
    // name does.
    QCOMPARE(listFolder(dir.path(), pattern), expected);
}

void NamesTest::listingOfMissingOrEmptyFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(listFolder(dir.path()), QStringList());
    // "missing" is never created; such a folder gives the same empty list as an empty one.
    QCOMPARE(listFolder(dir.filePath("missing")), QStringList());
}

void NamesTest::orderIsTotal()
{
    // The order is the same whichever way round two names are asked about,
    // and names equal but for case are never "equal".
    const QStringList names{"a.gif", "A.gif", "A.GIF", "b.gif", "B.gif", "a1.gif", "_x.gif", "zz.gif"};
    // Pairs each name with every name, itself included. For "a.gif" and "A.gif" exactly one of the
    // two calls must return true; a name against itself must give false.
    for (const QString &a : names) {
        for (const QString &b : names) {
            if (a == b)
                QVERIFY(!fileNameLess(a, b));
            else
                QVERIFY2(fileNameLess(a, b) != fileNameLess(b, a), qPrintable(a + " / " + b));
        }
    }
}

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(NamesTest)
#include "tst_names.moc"
