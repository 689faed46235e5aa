// The window's parts on their own: the directory list's rows, the file list
// on a large folder, the start-up arguments, volumes and the end-of-run
// message.

#include "dirlistmodel.h"
#include "filelist.h"
#include "folderaccess.h"
#include "picturelist.h"
#include "runreport.h"
#include "startfolder.h"
#include "volumes.h"

#include "windowfixtures.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace kestravo::window;

// Each test builds its own input, so none relies on another having run. Qt Test pairs a test with
// its _data twin by name and runs it once for each row.
class TestParts : public QObject
{
    Q_OBJECT

private slots:
    void directoryRowsAreAncestorsThenSubfolders();
    void fileListShowsAHugeFolderAsTheRunListsIt();
    void startArguments_data();
    void startArguments();
    void volumeOfAFolderIsTheDeepestMountHoldingIt_data();
    void volumeOfAFolderIsTheDeepestMountHoldingIt();
    void runReportNamesEveryFailure();
};

// The expected ancestors come from walking up with QDir, so the check holds wherever the temporary
// folder lies. With top at /tmp/x/top, n is 4: rows 0 to 3 are /, /tmp, /tmp/x and top, and rows 4
// to 6 are its visible subfolders.
void TestParts::directoryRowsAreAncestorsThenSubfolders()
{
    QTemporaryDir tmp;
    const QString top = cleanFolder(tmp.filePath(QStringLiteral("top")));
    // Mixed case shows that sorting ignores it, .hidden must be left out, and deeper must not
    // appear because only direct subfolders are listed.
    for (const char *sub : {"top/beta", "top/Alpha", "top/.hidden", "top/gamma/deeper"})
        QVERIFY(QDir().mkpath(tmp.filePath(QLatin1String(sub))));
    QVERIFY(windowfixtures::writeFile(tmp.filePath(QStringLiteral("top/file.gif")), "not a folder"));

    DirListModel model;
    QCOMPARE(model.setFolder(top), QString());

    QStringList ancestors;
    // cdUp fails at the root, which ends the loop; prepending puts the root first, as in the
    // model.
    for (QDir dir(top);; ) {
        ancestors.prepend(QDir::toNativeSeparators(dir.absolutePath()));
        if (!dir.cdUp())
            break;
    }
    QStringList paths;
    QStringList names;
    QList<bool> open;
    QList<int> depths;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        paths << index.data(DirListModel::PathRole).toString();
        names << index.data().toString();
        open << index.data(DirListModel::OpenRole).toBool();
        depths << index.data(DirListModel::DepthRole).toInt();
    }
    const int n = int(ancestors.size());
    QCOMPARE(paths.mid(0, n), ancestors);
    QCOMPARE(model.openRow(), n - 1);
    QCOMPARE(names.first(), QDir::toNativeSeparators(QDir::rootPath()));
    QCOMPARE(names.mid(n), (QStringList{"Alpha", "beta", "gamma"}));
    QCOMPARE(paths.at(n), top + QDir::separator() + QStringLiteral("Alpha"));
    QCOMPARE(open, QList<bool>(n, true) + QList<bool>(3, false));
    QCOMPARE(depths.at(n - 1), n - 1);
    // Depth counts from 0 at the root, so with n at 4, top has depth 3 and its subfolders have 4.
    QCOMPARE(depths.mid(n), QList<int>(3, n));

    // A folder that cannot be opened leaves every row in place.
    const int rows = model.rowCount();
    // setFolder returns an error text that is empty on success, so both a file and a missing path
    // must give some text.
    QVERIFY(!model.setFolder(tmp.filePath(QStringLiteral("top/file.gif"))).isEmpty());
    QVERIFY(!model.setFolder(tmp.filePath(QStringLiteral("top/missing"))).isEmpty());
    QCOMPARE(model.folder(), top);
    QCOMPARE(model.rowCount(), rows);

    // Going up: the ancestor's row opens it, its subfolders follow it.
    QCOMPARE(model.setFolder(model.pathAt(n - 2)), QString());
    QCOMPARE(model.openRow(), n - 2);
    // The ancestors now fill rows 0 to n - 2, so the first subfolder is row n - 1, which must
    // exist before it is read below.
    QVERIFY(model.rowCount() > n - 1);
    QCOMPARE(model.index(n - 1).data().toString(), QStringLiteral("top"));
}

void TestParts::fileListShowsAHugeFolderAsTheRunListsIt()
{
    QTemporaryDir tmp;
    // Names in mixed case and order, some that are not pictures, a hidden one.
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        // 7919 and 5000 share no factor, so the remainder takes every value from 0 to 4999 once
        // and no name repeats, even where case is ignored. i = 1 gives Pic02919.gif and i = 3
        // gives pic03757.GIF.
        const QString name = (i % 3 ? QStringLiteral("Pic%1.gif") : QStringLiteral("pic%1.GIF")).arg((i * 7919) % count, 5, 10, QLatin1Char('0'));
        QVERIFY(windowfixtures::writeFile(tmp.filePath(name), QByteArray()));
    }
    QVERIFY(windowfixtures::writeFile(tmp.filePath(QStringLiteral("list.txt")), QByteArray()));
    QVERIFY(windowfixtures::writeFile(tmp.filePath(QStringLiteral(".hidden.gif")), QByteArray()));

    FileList files;
    // Far too small for 5000 rows, so the last one can only be seen after scrolling.
    files.resize(121, 66);
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    files.setFolder(tmp.path());
    // The extra one is list.txt; the hidden file is not counted.
    QCOMPARE(files.count(), count + 1);
    QCOMPARE(files.names(), kestravo::listFolder(tmp.path(), QStringLiteral("*.*")));
    QVERIFY(!files.names().contains(QStringLiteral(".hidden.gif")));

    files.setPattern(QStringLiteral("*.gif"));
    // The filter must give the same names in the same order as listFolder without a pattern,
    // upper-case .GIF included.
    QCOMPARE(files.names(), kestravo::listFolder(tmp.path()));
    QCOMPARE(files.count(), count);

    // Highlighting the last file brings it into view.
    files.select(count - 1);
    QCOMPARE(files.selectedRow(), count - 1);
    QCOMPARE(files.selectedName(), files.names().last());
    const QRect last = files.visualRect(files.model()->index(count - 1, 0));
    QVERIFY(files.viewport()->rect().contains(last));
    files.select(-1);
    QCOMPARE(files.selectedRow(), -1);
}

void TestParts::startArguments_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name; "@" is the test's folder
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("messageHas");

    QTest::newRow("no folder") << QStringList() << true << 0 << QString();
    QTest::newRow("folder") << QStringList{"@"} << true << 0 << QString();
    // A refused command line gives 2; help does not start either but gives 0, so both columns are
    // needed.
    QTest::newRow("missing") << QStringList{"@/missing"} << false << 2 << "does not exist";
    QTest::newRow("a file") << QStringList{"@/file.gif"} << false << 2 << "is a file";
    QTest::newRow("two folders") << QStringList{"@", "@"} << false << 2 << "only one folder";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << false << 2 << "frobnicate";
    QTest::newRow("help") << QStringList{"--help"} << false << 0 << "FOLDER";
}

void TestParts::startArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, starts);
    QFETCH(int, exitCode);
    QFETCH(QString, messageHas);

    QTemporaryDir tmp;
    QVERIFY(windowfixtures::writeFile(tmp.filePath(QStringLiteral("file.gif")), "x"));
    // The rows cannot know the temporary path, so it is put in here: @/missing becomes a path
    // inside tmp.
    for (QString &argument : arguments)
        argument.replace(QLatin1Char('@'), tmp.path());

    const StartRequest request = parseStart(QStringList{QStringLiteral("kestravo")} + arguments);
    QCOMPARE(request.start(), starts);
    QCOMPARE(request.exitCode, exitCode);
    // A null messageHas is contained in every string, so the rows that start accept any message.
    QVERIFY2(request.message.contains(messageHas), qPrintable(request.message));
    if (starts)
        QCOMPARE(request.folder, cleanFolder(arguments.isEmpty() ? QDir::currentPath() : arguments.first()));
}

void TestParts::volumeOfAFolderIsTheDeepestMountHoldingIt_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("root");

    const QChar s = QDir::separator();
    const QString top = QDir::toNativeSeparators(QDir::rootPath());
    const QString media = top + QStringLiteral("media") + s + QStringLiteral("usb");
    QTest::newRow("the root") << top << top;
    QTest::newRow("below the root") << top + QStringLiteral("home") << top;
    QTest::newRow("a mount") << media << media;
    QTest::newRow("below a mount") << media + s + QStringLiteral("photos") << media;
    // usb2 begins with the same letters as usb but is not inside it, so a match must end at a
    // separator or at the end of the path.
    QTest::newRow("a name that only starts like a mount") << media + QStringLiteral("2") << top;
}

void TestParts::volumeOfAFolderIsTheDeepestMountHoldingIt()
{
    QFETCH(QString, folder);
    QFETCH(QString, root);
    const QChar s = QDir::separator();
    const QString top = QDir::toNativeSeparators(QDir::rootPath());
    // The root holds every folder and stands first, so the answer for media/usb/photos shows that
    // the deepest match wins and not the first.
    const QList<Volume> volumes = {
        {top, QString(), true},
        {top + QStringLiteral("media") + s + QStringLiteral("usb"), QStringLiteral("USB"), true},
    };
    QCOMPARE(volumeRootOf(folder, volumes), root);
    QVERIFY(volumes.at(1).displayText().endsWith(QStringLiteral(" [USB]")));
}

void TestParts::runReportNamesEveryFailure()
{
    kestravo::RunResult result;
    QCOMPARE(runReport(result), QString());

    result.failures = {{1, QStringLiteral("b.gif"), QStringLiteral("corrupt picture data")},
                       {4, QStringLiteral("e.gif"), QStringLiteral("empty file")}};
    result.pagePath = QStringLiteral("/somewhere/bmp/index.htm");
    result.pageError = QStringLiteral("the disk is full");
    // Splitting shows that each failure has a line of its own, as name, colon and reason, and that
    // the page error comes last.
    const QStringList lines = runReport(result).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("b.gif: corrupt picture data")));
    QVERIFY(lines.contains(QStringLiteral("e.gif: empty file")));
    QVERIFY(lines.last().contains(QStringLiteral("the disk is full")));

    kestravo::RunResult refused;
    refused.fatalError = QStringLiteral("the folder /x/bmp cannot be created");
    QVERIFY(runReport(refused).contains(refused.fatalError));
}

// Creates the application object and runs the slots. The moc include follows because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestParts)
#include "tst_parts.moc"
