// The command line end to end: a real process on a temporary folder.

#include "gifencoder.h"
#include "samplepictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one run of the program left behind. A status of -1 stands for a process that crashed, did
// not start or did not finish in time, so it matches none of the exit codes the tests expect.
struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

// QVERIFY and QCOMPARE return only from this helper: a failed write marks the test as failed, but
// the calling test goes on. The file is closed on return, so the program sees all its bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray goodGif(int frame)
{
    return kestravo::gifmake::encodeGif(kestravo::gifmake::samplePicture({200, 120}, frame));
}

// Every file below `folder` with a digest of its bytes, to show that a run
// changed nothing.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // A map sorts by path, so two snapshots compare equal whatever order the iterator delivers the
    // entries in.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Folders keep this marker instead of a digest, so an output folder that merely appeared
        // also makes two snapshots differ.
        QByteArray digest = "dir";
        if (it.fileInfo().isFile() && file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
        // Relative paths let snapshots of two different folders be compared with each other.
        files.insert(QDir(folder).relativeFilePath(path), digest);
    }
    return files;
}

} // namespace

// Each test works in a named subfolder of m_scratch and judges the program only from outside: exit
// status, the two output streams and the files it leaves. Across the tests, status 0 means that
// the run succeeded, 1 that pictures were skipped, and 2 that the run was refused before it
// changed anything.
class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_scratch;

    // Runs the program to its end and collects what it said. Without a working directory of its
    // own a run starts in "cwd", which cleanupTestCase() later expects to find empty.
    Outcome run(const QStringList &arguments, const QString &workingDirectory = QString())
    {
        QProcess process;
        process.setProgram(QStringLiteral(KESTRAVO_CLI));
        process.setArguments(arguments);
        // No display and a private temporary folder: the command line must
        // need neither, and must write nothing outside the picture folder.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Dropped as well, since an inherited platform choice such as "offscreen" would hide that
        // the program needs a display.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("TMPDIR"), m_scratch.filePath(QStringLiteral("tmp")));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingDirectory.isEmpty() ? m_scratch.filePath(QStringLiteral("cwd")) : workingDirectory);
        process.start();
        Outcome outcome;
        // After two minutes the default Outcome is returned, with status -1 and no text; the
        // QProcess destructor kills a process that still runs.
        if (!process.waitForFinished(120000))
            return outcome;
        // An exit code means something only after a normal exit, so a crash is turned into -1.
        outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        outcome.err = QString::fromLocal8Bit(process.readAllStandardError());
        return outcome;
    }

    // Fills a folder with pic0000.gif, pic0001.gif and so on; the zero padding makes name order
    // the same as number order. Missing parent folders are created too, and calling it again for
    // the same name just rewrites the same files.
    QString makeFolder(const QString &name, int goodCount)
    {
        const QString folder = m_scratch.filePath(name);
        QDir().mkpath(folder);
        for (int i = 0; i < goodCount; ++i)
            writeFile(QDir(folder).filePath(QStringLiteral("pic%1.gif").arg(i, 4, 10, QLatin1Char('0'))), goodGif(i));
        return folder;
    }

private slots:
    // Qt Test calls this once before the tests. Both folders must exist by then, because run()
    // starts processes in one and names the other as TMPDIR.
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        QVERIFY(QDir().mkpath(m_scratch.filePath(QStringLiteral("tmp"))));
        QVERIFY(QDir().mkpath(m_scratch.filePath(QStringLiteral("cwd"))));
    }

    // Called once after the last test, so a stray file from any run() that used these folders
    // shows here, not in the test that caused it.
    void cleanupTestCase()
    {
        // Nothing may have been left in the working or temporary folder.
        QCOMPARE(QDir(m_scratch.filePath(QStringLiteral("cwd"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(m_scratch.filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void convertsEveryPicture()
    {
        const QString folder = makeFolder(QStringLiteral("good"), 5);
        // Must be passed over without being counted: the totals below stay at 5.
        writeFile(QDir(folder).filePath(QStringLiteral("notes.txt")), "not a picture");

        const Outcome outcome = run({QStringLiteral("--pause"), QStringLiteral("0"), folder});
        QCOMPARE(outcome.status, 0);
        // Progress and summary go to standard error, which leaves standard output empty.
        QCOMPARE(outcome.out, QString());
        // Not a terminal: one line per picture, then the summary.
        QVERIFY2(outcome.err.contains(QStringLiteral("[1/5] pic0000.gif\n")), qPrintable(outcome.err));
        QVERIFY(outcome.err.contains(QStringLiteral("[5/5] pic0004.gif\n")));
        QVERIFY(outcome.err.contains(QStringLiteral("Converted 5 of 5 pictures")));

        // The list is compared whole, so a missing picture, an output for notes.txt or a forgotten
        // temporary file all fail the test.
        QStringList expected;
        for (int i = 0; i < 5; ++i)
            expected << QStringLiteral("pic%1.bmp").arg(i, 4, 10, QLatin1Char('0'));
        expected << QStringLiteral("index.htm");
        expected.sort();
        QCOMPARE(QDir(folder + QStringLiteral("/bmp")).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        QFile page(folder + QStringLiteral("/bmp/index.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The spaces after "width=" and the CRLF are part of the expected bytes; the page is
        // opened without QIODevice::Text so that they arrive unchanged.
        QVERIFY(page.readAll().contains("<img src=\"pic0004.bmp\" width= 193  height= 170  alt=\"pic0004.bmp\">\r\n"));
    }

    void skipsBadPicturesAndSaysSo()
    {
        const QString folder = makeFolder(QStringLiteral("mixed"), 3);
        QByteArray truncated = goodGif(7);
        // Half the file keeps a valid beginning, so the refusal has to come from the missing rest.
        truncated.truncate(truncated.size() / 2);
        writeFile(QDir(folder).filePath(QStringLiteral("pic0001b.gif")), truncated);
        // The signature is right, but the text after it is read as the screen size: the bytes " t"
        // give a width of 0x7420, or 29728, beyond maxPictureSide. The upper-case extension also
        // shows that the file is listed regardless of case, as it counts among the 5.
        writeFile(QDir(folder).filePath(QStringLiteral("pic0002b.GIF")), "GIF89a this is not really one");

        const Outcome outcome = run({folder});
        // Skipped pictures change the exit status even though the other three are converted.
        QCOMPARE(outcome.status, 1);
        QVERIFY2(outcome.err.contains(QStringLiteral("pic0001b.gif: skipped, truncated")), qPrintable(outcome.err));
        QVERIFY(outcome.err.contains(QStringLiteral("pic0002b.GIF: skipped")));
        QVERIFY(outcome.err.contains(QStringLiteral("Converted 3 of 5 pictures")));
        QVERIFY(outcome.err.contains(QStringLiteral("2 failed")));

        QFile page(folder + QStringLiteral("/bmp/index.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        // A skipped picture must leave neither an entry in the page nor a BMP, or the gallery
        // would show a broken image.
        QCOMPARE(html.count("<img "), 3);
        QVERIFY(!html.contains("pic0001b"));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/bmp/pic0001b.bmp")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/bmp/pic0002b.bmp")));
    }

    // Having nothing to convert is a success, and the page is still written.
    void folderWithoutPicturesGetsEmptyPage()
    {
        const QString folder = makeFolder(QStringLiteral("empty"), 0);
        const Outcome outcome = run({folder});
        QCOMPARE(outcome.status, 0);
        QFile page(folder + QStringLiteral("/bmp/index.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // Nothing stands between the opening and closing paragraph tags, so the page lists no
        // picture. The last line is also the ending by which claimOutputFolder() tells a finished
        // page from an interrupted one.
        QVERIFY(page.readAll().endsWith("<p>\r\n</p>\r\n</body>\r\n</html>\r\n"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Only the path is formed here; usageErrors() creates the folder itself before each row's
        // run.
        const QString folder = m_scratch.filePath(QStringLiteral("untouched"));
        QTest::newRow("no folder") << QStringList() << QStringLiteral("no FOLDER given");
        QTest::newRow("two folders") << QStringList{folder, folder} << QStringLiteral("one FOLDER only");
        // Looks for the option's name alone, so the wording around it may change.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--fast"), folder} << QStringLiteral("fast");
        QTest::newRow("pause not a number") << QStringList{QStringLiteral("--pause"), QStringLiteral("soon"), folder}
                                            << QStringLiteral("--pause takes a whole number");
        QTest::newRow("pause fraction") << QStringList{QStringLiteral("--pause=1.5"), folder} << QStringLiteral("--pause takes");
        QTest::newRow("negative pause") << QStringList{QStringLiteral("--pause=-5"), folder} << QStringLiteral("--pause takes");
        QTest::newRow("no jobs") << QStringList{QStringLiteral("--jobs=0"), folder} << QStringLiteral("--jobs takes");
        // 2000000000 still fits a 32-bit int, so this row needs an upper limit on jobs, not just a
        // failed number conversion.
        QTest::newRow("absurd jobs") << QStringList{QStringLiteral("--jobs=2000000000"), folder} << QStringLiteral("--jobs takes");
        QTest::newRow("missing folder") << QStringList{m_scratch.filePath(QStringLiteral("nowhere"))} << QStringLiteral("no such folder");
        // This file exists by the time of the run, because makeFolder() writes pic0000.gif first.
        QTest::newRow("file, not folder") << QStringList{folder + QStringLiteral("/pic0000.gif")} << QStringLiteral("not a folder");
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString folder = makeFolder(QStringLiteral("untouched"), 1);
        // Taken before the run so that the comparison at the end catches even an empty "bmp"
        // folder created ahead of the argument checks.
        const auto before = snapshot(folder);
        const Outcome outcome = run(arguments);
        QCOMPARE(outcome.status, 2);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QCOMPARE(snapshot(folder), before);
    }

    void blockedOutputFolderChangesNothing()
    {
        const QString folder = makeFolder(QStringLiteral("blocked"), 2);
        // A plain file with the output folder's name makes it impossible to create that folder;
        // the run must give up as a whole and leave the file intact.
        writeFile(QDir(folder).filePath(QStringLiteral("bmp")), "a file where the folder would go");
        const auto before = snapshot(folder);
        const Outcome outcome = run({folder});
        QCOMPARE(outcome.status, 2);
        QVERIFY2(outcome.err.contains(QStringLiteral("is in the way")), qPrintable(outcome.err));
        QCOMPARE(snapshot(folder), before);
    }

    void helpAndVersion()
    {
        const Outcome help = run({QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        // Help that was asked for belongs on standard output, unlike the usage errors above.
        QVERIFY(help.out.contains(QStringLiteral("--pause <MS>")));
        QVERIFY(help.out.contains(QStringLiteral("Exit status")));
        const Outcome version = run({QStringLiteral("--version")});
        QCOMPARE(version.status, 0);
        // Only the prefix is compared, so the test survives a new version number.
        QVERIFY2(version.out.startsWith(QStringLiteral("kestravo-cli ")), qPrintable(version.out));
    }

    void relativeFolderFromItsParent()
    {
        makeFolder(QStringLiteral("relative/pics"), 2);
        const Outcome outcome = run({QStringLiteral("pics")}, m_scratch.filePath(QStringLiteral("relative")));
        QCOMPARE(outcome.status, 0);
        QVERIFY(QFile::exists(m_scratch.filePath(QStringLiteral("relative/pics/bmp/index.htm"))));
        // cleanupTestCase() does not look into this working directory, so the test checks for
        // itself that nothing was written beside "pics".
        QCOMPARE(QDir(m_scratch.filePath(QStringLiteral("relative"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("pics")});
    }

    void namesThatDifferOnlyInCaseKeepTheFirst()
    {
        // Both would be x.bmp; whichever thread finished last would win.
        const QString folder = makeFolder(QStringLiteral("cased"), 0);
        // A reference folder holding only the picture that should win. The two names must be
        // distinct files, so the test needs a file system that is sensitive to case.
        const QString alone = makeFolder(QStringLiteral("cased-alone"), 0);
        writeFile(QDir(folder).filePath(QStringLiteral("x.GIF")), goodGif(1));
        writeFile(QDir(folder).filePath(QStringLiteral("x.gif")), goodGif(2));
        writeFile(QDir(alone).filePath(QStringLiteral("x.GIF")), goodGif(1));

        // Several jobs, so that two saves to one path could really overlap.
        const Outcome outcome = run({QStringLiteral("--jobs"), QStringLiteral("4"), folder});
        QCOMPARE(outcome.status, 1);
        // fileNameLess() breaks the tie by the exact name, and "G" sorts before "g", so x.GIF
        // comes first and x.gif is the one skipped.
        QVERIFY2(outcome.err.contains(QStringLiteral("x.gif: skipped, its BMP would replace that of x.GIF")),
                 qPrintable(outcome.err));
        QCOMPARE(run({alone}).status, 0);
        // Equal digests show that x.bmp was made from x.GIF, and that the page is the same as if
        // x.gif had never been there.
        QCOMPARE(snapshot(folder + QStringLiteral("/bmp")), snapshot(alone + QStringLiteral("/bmp")));
    }

    // With a single picture the first pause is also the last. No work is left to cut short, yet
    // the exit status must still report the signal.
    void signalInTheLastPauseStillSaysInterrupted()
    {
        const QString folder = makeFolder(QStringLiteral("last"), 1);
        QProcess process;
        // Started directly, since run() returns only after the process has ended and the signal
        // has to arrive while it runs.
        process.start(QStringLiteral(KESTRAVO_CLI), {QStringLiteral("--pause"), QStringLiteral("5000"), folder});
        QVERIFY(process.waitForStarted());
        // The BMP's appearance tells that the picture is saved; the five-second pause then leaves
        // time for the signal to land inside it.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/bmp/pic0000.bmp")), 20000);
        process.terminate();
        QVERIFY(process.waitForFinished(20000));
        // 128 plus the signal number is the shell's convention: SIGTERM is 15, which gives 143.
        QCOMPARE(process.exitCode(), 128 + 15);
        QVERIFY(QFile::exists(folder + QStringLiteral("/bmp/index.htm")));
    }

    void sigtermStopsAtThePauseAndWritesThePage()
    {
        // Four pictures, so that a stop in the first pause leaves three unconverted and the counts
        // below can tell the difference.
        const QString folder = makeFolder(QStringLiteral("stopped"), 4);
        QProcess process;
        process.setProgram(QStringLiteral(KESTRAVO_CLI));
        process.setArguments({QStringLiteral("--pause"), QStringLiteral("5000"), folder});
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start();
        QVERIFY(process.waitForStarted());
        // The first picture is written before its pause begins.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + QStringLiteral("/bmp/pic0000.bmp")), 20000);
        process.terminate();
        QVERIFY(process.waitForFinished(20000));
        // A normal exit shows that the program handled the signal and ended by itself; a process
        // killed by SIGTERM would be reported as CrashExit.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 128 + 15);
        QVERIFY(QString::fromLocal8Bit(process.readAllStandardError()).contains(QStringLiteral("Stopped: converted 1 of 4")));
        QFile page(folder + QStringLiteral("/bmp/index.htm"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // Pictures that were perhaps decoded ahead must not reach the page.
        QCOMPARE(page.readAll().count("<img "), 1);
        // Exactly pic0000.bmp and index.htm: no further picture and no temporary file.
        QCOMPARE(QDir(folder + QStringLiteral("/bmp")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
};

// Creates a QCoreApplication only, so the test itself runs without a display too.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
