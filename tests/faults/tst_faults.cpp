// Faults injected into real runs of kestravo-cli. Whatever happens, every file
// on disk is either what was there before or a complete new one, and the user
// is told what went wrong.

#include "childprocess.h"
#include "gifencoder.h"
#include "leftovers.h"
#include "naming.h"
#include "samplepictures.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestravo;
using namespace kestravo::testing;

namespace {

constexpr int runDeadlineMs = 300'000; // a run that takes this long hangs
constexpr qint64 bmpSize = 54 + 580 * 170; // 193 x 170 at 24 bits, rows padded

using Snapshot = QMap<QString, QByteArray>; // relative path: content

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), qPrintable(path));
}

// Every file below `folder`, by its bytes, so that names Qt cannot decode
// are seen too.
Snapshot snapshot(const QString &folder)
{
    Snapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readAll(path));
    }
    return files;
}

QByteArray picture(int frame, QSize size = QSize(320, 240))
{
    return gifmake::encodeGif(gifmake::samplePicture(size, frame));
}

// n pictures named like a radar's, frames 0 to n - 1.
QStringList fillFolder(const QString &folder, int n, QSize size = QSize(320, 240))
{
    QStringList names;
    for (int i = 0; i < n; ++i) {
        const QString name = QStringLiteral("radar20260601-%1.gif").arg(i * 10, 4, 10, QLatin1Char('0'));
        write(folder + QLatin1Char('/') + name, picture(i, size));
        names << name;
    }
    return names;
}

// A BMP that no run of these pictures would write: what a previous run left.
QByteArray oldBmp()
{
    QImage image(193, 170, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

const QByteArray oldPage = QByteArrayLiteral("<html>\r\n<body>the page of an earlier run</body>\r\n</html>\r\n");

ChildOutcome runCli(const QStringList &arguments, const ChildLimits &limits = {})
{
    return runChild(QStringLiteral(KESTRAVO_CLI), arguments, limits, runDeadlineMs);
}

QString text(const ChildOutcome &run)
{
    return QString::fromLocal8Bit(run.out + run.err);
}

// What is in the output folder besides BMPs and the page: temporaries.
QStringList strays(const QString &bmpFolder)
{
    QStringList found;
    for (const QString &name : QDir(bmpFolder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.endsWith(QLatin1String(".bmp")) && name != QLatin1String(galleryPageName))
            found << name;
    }
    return found;
}

// How many pictures a page lists.
int pageEntries(const QByteArray &page)
{
    return int(page.count("<img src="));
}

// The BMPs and page that a full, undisturbed run of `folder` writes.
Snapshot referenceRun(const QString &folder)
{
    QTemporaryDir copy;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        QFile::copy(folder + QLatin1Char('/') + name, copy.filePath(name));
    const ChildOutcome run = runCli({QStringLiteral("--jobs"), QStringLiteral("1"), copy.path()});
    if (!run.finished || run.crashed || run.exitCode != 0)
        return {};
    return snapshot(copy.filePath(QStringLiteral("bmp")));
}

// Root passes every permission check, so a test of permissions has to run
// its child as somebody else.
bool runningAsRoot()
{
    return geteuid() == 0;
}

} // namespace

class FaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void unusableFolder_data();
    void unusableFolder();
    void bmpCannotBeWritten();
    void pageCannotBeWritten();
    void stopped_data();
    void stopped();
    void leftoversOfAKilledRunAreCleared();
    void twoRunsAtOnce();
    void thousandsOfMixedFiles();
    void memoryStaysBoundedWithManyJobs();
    void namesThatAreNotUtf8();
    void folderVanishes_data();
    void folderVanishes();
};

// Folders a run cannot use: exit status 2, a message saying why, and not a
// byte changed.
void FaultsTest::unusableFolder_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("said"); // part of the message

    QTest::newRow("missing folder") << QStringLiteral("missing") << QStringLiteral("no such folder");
    QTest::newRow("a file, not a folder") << QStringLiteral("file") << QStringLiteral("not a folder");
    QTest::newRow("unreadable folder") << QStringLiteral("unreadable") << QStringLiteral("cannot be read");
    QTest::newRow("bmp is a regular file") << QStringLiteral("bmp-file") << QStringLiteral("in the way");
    QTest::newRow("bmp is a broken link") << QStringLiteral("bmp-link") << QStringLiteral("in the way");
    QTest::newRow("folder not writable") << QStringLiteral("read-only") << QStringLiteral("cannot be created");
}

void FaultsTest::unusableFolder()
{
    QFETCH(QString, setup);
    QFETCH(QString, said);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Reachable by the unprivileged user that the permission cases run as.
    QVERIFY(QFile::setPermissions(root.path(), QFile::Permissions(0x7755)));
    const QString folder = root.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkdir(folder));
    fillFolder(folder, 2);

    QString argument = folder;
    ChildLimits limits;
    if (setup == QLatin1String("missing")) {
        argument = root.filePath(QStringLiteral("nowhere"));
    } else if (setup == QLatin1String("file")) {
        argument = folder + QLatin1String("/radar20260601-0000.gif");
    } else if (setup == QLatin1String("bmp-file")) {
        write(folder + QLatin1String("/bmp"), "not a folder");
    } else if (setup == QLatin1String("bmp-link")) {
        QVERIFY(QFile::link(root.filePath(QStringLiteral("gone")), folder + QLatin1String("/bmp")));
    } else {
        // Permissions do not stop root, so these run as nobody.
        limits.dropToNobody = runningAsRoot();
        const mode_t mode = setup == QLatin1String("unreadable") ? 0311 : 0555;
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode), 0);
    }
    const Snapshot before = snapshot(root.path());

    const ChildOutcome run = runCli({argument}, limits);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    QVERIFY2(run.exitCode != 125, "could not drop to the unprivileged user");
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(text(run).contains(said), qPrintable(text(run)));
    QCOMPARE(snapshot(root.path()), before);
    QVERIFY(!QFileInfo::exists(folder + QLatin1String("/bmp")) || setup.startsWith(QLatin1String("bmp")));
}

// A disk that takes no more than 50 kB a file: every BMP fails, each is
// reported, an earlier BMP of the same name survives and nothing half
// written stays behind.
void FaultsTest::bmpCannotBeWritten()
{
    QTemporaryDir folder;
    const QStringList names = fillFolder(folder.path(), 3);
    const QString bmp = folder.filePath(QStringLiteral("bmp"));
    QVERIFY(QDir().mkdir(bmp));
    const QString earlier = bmp + QLatin1Char('/') + galleryName(names.at(1));
    write(earlier, oldBmp());

    ChildLimits limits;
    limits.fileSize = 50'000;
    const ChildOutcome run = runCli({QStringLiteral("--jobs"), QStringLiteral("2"), folder.path()}, limits);
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, 1);
    for (const QString &name : names)
        QVERIFY2(text(run).contains(name + QLatin1String(": skipped")), qPrintable(text(run)));
    QCOMPARE(readAll(earlier), oldBmp());
    QCOMPARE(QDir(bmp).entryList(QDir::Files).size(), 2); // the earlier BMP and a page of none
    QCOMPARE(pageEntries(readAll(bmp + QLatin1String("/index.htm"))), 0);
    QVERIFY(strays(bmp).isEmpty());
}

// Room for every BMP but not for the page, whose long names make it the
// largest file of the run: the earlier page stays whole.
void FaultsTest::pageCannotBeWritten()
{
    QTemporaryDir folder;
    const int count = 260;
    const QString padding(180, QLatin1Char('p'));
    for (int i = 0; i < count; ++i)
        write(folder.filePath(QStringLiteral("%1%2.gif").arg(padding).arg(i, 4, 10, QLatin1Char('0'))),
              picture(i, {48, 40}));
    const QString bmp = folder.filePath(QStringLiteral("bmp"));
    QVERIFY(QDir().mkdir(bmp));
    const QString page = bmp + QLatin1String("/index.htm");
    write(page, oldPage);

    ChildLimits limits;
    limits.fileSize = 110'000; // a BMP is 98654 bytes, the page about 120 kB
    const ChildOutcome run = runCli({QStringLiteral("--jobs"), QStringLiteral("2"), folder.path()}, limits);
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(text(run).contains(QLatin1String("index.htm")), qPrintable(text(run)));
    QCOMPARE(readAll(page), oldPage);
    QCOMPARE(QDir(bmp).entryList({QStringLiteral("*.bmp")}, QDir::Files).size(), count);
    QVERIFY(strays(bmp).isEmpty());
}

// A run stopped in the middle. SIGTERM: it stops at the next picture and
// writes the page for those done. SIGKILL: it just dies. Either way each BMP
// is the earlier one or the complete new one, and an earlier page is whole.
void FaultsTest::stopped_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("afterPictures"); // new BMPs on disk when it comes
    QTest::newRow("SIGTERM") << int(SIGTERM) << 1;
    QTest::newRow("SIGTERM later") << int(SIGTERM) << 4;
    QTest::newRow("SIGKILL") << int(SIGKILL) << 1;
    QTest::newRow("SIGKILL later") << int(SIGKILL) << 4;
}

void FaultsTest::stopped()
{
    QFETCH(int, signalNumber);
    QFETCH(int, afterPictures);
    QTemporaryDir folder;
    const QStringList names = fillFolder(folder.path(), 12);
    const Snapshot reference = referenceRun(folder.path());
    QVERIFY(!reference.isEmpty());
    const QString bmp = folder.filePath(QStringLiteral("bmp"));
    QVERIFY(QDir().mkdir(bmp));
    for (const QString &name : names)
        write(bmp + QLatin1Char('/') + galleryName(name), oldBmp());
    write(bmp + QLatin1String("/index.htm"), oldPage);

    QProcess cli;
    cli.start(QStringLiteral(KESTRAVO_CLI),
              {QStringLiteral("--pause"), QStringLiteral("150"), QStringLiteral("--jobs"), QStringLiteral("2"), folder.path()});
    QVERIFY(cli.waitForStarted());
    auto newOnes = [&] {
        int n = 0;
        for (const QString &name : names)
            n += readAll(bmp + QLatin1Char('/') + galleryName(name)) != oldBmp();
        return n;
    };
    QElapsedTimer waited;
    waited.start();
    while (newOnes() < afterPictures && cli.state() == QProcess::Running && waited.elapsed() < runDeadlineMs)
        QThread::msleep(5);
    QCOMPARE(cli.state(), QProcess::Running);
    ::kill(pid_t(cli.processId()), signalNumber);
    QVERIFY(cli.waitForFinished(runDeadlineMs));

    int replaced = 0;
    for (const QString &name : names) {
        const QString file = galleryName(name);
        const QByteArray now = readAll(bmp + QLatin1Char('/') + file);
        if (now != oldBmp()) {
            QVERIFY2(now == reference.value(file), qPrintable(file + QLatin1String(" is neither old nor new")));
            ++replaced;
        }
    }
    QVERIFY(replaced >= afterPictures);
    QVERIFY2(replaced < names.size(), "the run was over before the signal came");

    const QByteArray page = readAll(bmp + QLatin1String("/index.htm"));
    if (signalNumber == SIGTERM) {
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.exitCode(), 128 + SIGTERM);
        QVERIFY(page.endsWith("</html>\r\n"));
        QCOMPARE(pageEntries(page), replaced);
        QCOMPARE(strays(bmp), QStringList());
    } else {
        QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
        QCOMPARE(page, oldPage);
        // Temporaries here are anonymous until complete, so a kill seldom
        // leaves one; the next test plants some.
        if (!strays(bmp).isEmpty())
            qInfo("the kill left %s", qPrintable(strays(bmp).join(QLatin1String(", "))));
    }
}

// What a run killed while writing leaves on file systems without anonymous
// temporaries, and look-alikes that are somebody else's: the next run
// removes the former and keeps every one of the latter.
void FaultsTest::leftoversOfAKilledRunAreCleared()
{
    QTemporaryDir folder;
    const QStringList names = fillFolder(folder.path(), 3);
    const QString bmp = folder.filePath(QStringLiteral("bmp"));
    QVERIFY(QDir().mkdir(bmp));
    const QString first = galleryName(names.at(0));
    const QByteArray complete = oldBmp();

    const QMap<QString, QByteArray> leftovers{
        {first + QLatin1String(".aBcDeF"), complete.left(4000)},
        {galleryName(names.at(2)) + QLatin1String(".QxZyWv"), QByteArray()},
        {QStringLiteral("index.htm.KjHgFd"), QByteArrayLiteral("<html>\r\n<head>\r\n<ti")},
    };
    const QMap<QString, QByteArray> keep{
        {first + QLatin1String(".backup"), complete}, // a whole BMP: someone's copy
        {first + QLatin1String(".notes1"), QByteArrayLiteral("my notes about this picture")},
        {QStringLiteral("other.bmp.aBcDeF"), complete.left(4000)}, // not a picture of this run
        {first + QLatin1String(".aBcDe"), complete.left(4000)}, // not Qt's six characters
        {QStringLiteral("index.htm.PoIuYt"), QByteArrayLiteral("<html>\r\n<body>mine</body>\r\n</html>\r\n")},
    };
    for (auto it = leftovers.cbegin(); it != leftovers.cend(); ++it)
        write(bmp + QLatin1Char('/') + it.key(), it.value());
    for (auto it = keep.cbegin(); it != keep.cend(); ++it)
        write(bmp + QLatin1Char('/') + it.key(), it.value());
    QVERIFY(QFile::link(bmp + QLatin1Char('/') + first + QLatin1String(".backup"),
                        bmp + QLatin1Char('/') + galleryName(names.at(1)) + QLatin1String(".LnKlNk")));

    // While another run holds the folder, nothing is removed: the files could
    // be its own, being written.
    {
        const OutputFolderClaim other = claimOutputFolder(bmp, {});
        QVERIFY(other.alone());
        QStringList removed;
        const OutputFolderClaim second = claimOutputFolder(bmp, {first}, &removed);
        QVERIFY(!second.alone());
        QVERIFY(removed.isEmpty());
    }

    const ChildOutcome run = runCli({folder.path()});
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, 0);
    for (auto it = leftovers.cbegin(); it != leftovers.cend(); ++it)
        QVERIFY2(!QFileInfo::exists(bmp + QLatin1Char('/') + it.key()), qPrintable(it.key()));
    for (auto it = keep.cbegin(); it != keep.cend(); ++it)
        QCOMPARE(readAll(bmp + QLatin1Char('/') + it.key()), it.value());
    QVERIFY(QFileInfo(bmp + QLatin1Char('/') + galleryName(names.at(1)) + QLatin1String(".LnKlNk")).isSymLink());
    QCOMPARE(pageEntries(readAll(bmp + QLatin1String("/index.htm"))), 3);
}

// Two runs of the same folder at the same time, output folder not there yet:
// both succeed and every file is whole.
void FaultsTest::twoRunsAtOnce()
{
    QTemporaryDir folder;
    fillFolder(folder.path(), 16);
    const Snapshot reference = referenceRun(folder.path());
    QVERIFY(!reference.isEmpty());
    const QString bmp = folder.filePath(QStringLiteral("bmp"));

    for (int round = 0; round < 3; ++round) {
        QDir(bmp).removeRecursively();
        QProcess a, b;
        const QStringList arguments{QStringLiteral("--jobs"), QStringLiteral("2"), folder.path()};
        a.start(QStringLiteral(KESTRAVO_CLI), arguments);
        b.start(QStringLiteral(KESTRAVO_CLI), arguments);
        QVERIFY(a.waitForFinished(runDeadlineMs) && b.waitForFinished(runDeadlineMs));
        QVERIFY2(a.exitCode() == 0, a.readAll().constData());
        QVERIFY2(b.exitCode() == 0, b.readAll().constData());
        QCOMPARE(snapshot(bmp), reference);
    }
}

// A folder of thousands of files, half of them broken in every way a file
// can be: each broken one is reported, every good one converted, the page
// lists exactly those.
void FaultsTest::thousandsOfMixedFiles()
{
    QTemporaryDir folder;
    const int pairs = 1000;
    const QByteArray good = picture(3, {64, 48});
    QStringList bad;
    for (int i = 0; i < pairs; ++i) {
        write(folder.filePath(QStringLiteral("good%1.gif").arg(i, 4, 10, QLatin1Char('0'))), good);
        QByteArray broken;
        switch (i % 5) {
        case 0: break; // empty
        case 1: broken = good.left(good.size() / 2); break; // truncated
        case 2: broken = QByteArray("plain text, named as a picture\n").repeated(i % 7 + 1); break;
        case 3: broken = good; broken[6] = char(0xFF); broken[7] = char(0xFF); broken[8] = char(0xFF); broken[9] = char(0xFF); break; // 65535 x 65535
        case 4: broken = good.left(13); break; // header only
        }
        const QString name = QStringLiteral("bad%1.gif").arg(i, 4, 10, QLatin1Char('0'));
        write(folder.filePath(name), broken);
        bad << name;
    }
    // Not pictures, and not listed: a folder and a link to nowhere.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.gif")));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone")), folder.filePath(QStringLiteral("dangling.gif"))));

    const ChildOutcome run = runCli({QStringLiteral("--jobs"), QStringLiteral("2"), folder.path()});
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, 1);
    const QString said = text(run);
    for (const QString &name : std::as_const(bad))
        QVERIFY2(said.contains(name + QLatin1String(": skipped, ")), qPrintable(name));
    const QString bmp = folder.filePath(QStringLiteral("bmp"));
    QCOMPARE(QDir(bmp).entryList({QStringLiteral("good*.bmp")}, QDir::Files).size(), pairs);
    QCOMPARE(QDir(bmp).entryList({QStringLiteral("bad*")}, QDir::Files).size(), 0);
    QCOMPARE(pageEntries(readAll(bmp + QLatin1String("/index.htm"))), pairs);
    QVERIFY(strays(bmp).isEmpty());
}

// Files of a few dozen bytes that each declare the largest picture allowed
// (160 MB once decoded), with more threads than most machines have: the run
// holds a few such pictures at a time, not one or two per thread.
void FaultsTest::memoryStaysBoundedWithManyJobs()
{
    QTemporaryDir folder;
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(qRgb(9, 99, 199));
    gifmake::GifFrame frame;
    frame.image = gifmake::toIndexed(pixel);
    const QByteArray huge = gifmake::encodeGif(QSize(16384, 2441), {frame});
    QVERIFY(huge.size() < 100);
    for (int i = 0; i < 24; ++i)
        write(folder.filePath(QStringLiteral("huge%1.gif").arg(i, 2, 10, QLatin1Char('0'))), huge);

    const ChildOutcome run = runCli({QStringLiteral("--jobs"), QStringLiteral("16"), folder.path()});
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, 0);
    // The largest of this test's children, and none of the others comes near.
    rusage usage{};
    QCOMPARE(getrusage(RUSAGE_CHILDREN, &usage), 0);
    const qint64 peakMb = usage.ru_maxrss / 1024;
    qInfo("peak memory of the run: %lld MB", peakMb);
    QVERIFY2(peakMb < 1536, qPrintable(QStringLiteral("%1 MB").arg(peakMb)));
}

// Linux names are bytes. One that is not UTF-8 is converted under its
// decoded name; two that decode alike cannot be told apart and are reported.
void FaultsTest::namesThatAreNotUtf8()
{
    QTemporaryDir folder;
    const QByteArray native = QFile::encodeName(folder.path());
    auto writeRaw = [&](const QByteArray &name, const QByteArray &bytes) {
        const int fd = ::open((native + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    };
    writeRaw("caf\xE9.gif", picture(1));
    writeRaw("plain.gif", picture(2));
    writeRaw("twin\xE8.gif", picture(3));
    writeRaw("twin\xE9.gif", picture(4));

    const ChildOutcome run = runCli({folder.path()});
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, 1);
    const QString said = text(run);
    QCOMPARE(said.count(QLatin1String("not valid UTF-8")), 2);

    const QString bmp = folder.filePath(QStringLiteral("bmp"));
    const QString cafe = QStringLiteral("caf\uFFFD.bmp");
    QCOMPARE(QImage(bmp + QLatin1Char('/') + cafe, "BMP").size(), QSize(193, 170));
    QCOMPARE(QDir(bmp).entryList(QDir::Files).size(), 3); // the two pictures and the page
    const QByteArray page = readAll(bmp + QLatin1String("/index.htm"));
    QCOMPARE(pageEntries(page), 2);
    QVERIFY(page.contains("src=\"caf%EF%BF%BD.bmp\""));
    // The sources are untouched.
    for (const QByteArray &name : {QByteArray("caf\xE9.gif"), QByteArray("twin\xE8.gif"), QByteArray("twin\xE9.gif")}) {
        struct stat info;
        QCOMPARE(::stat((native + '/' + name).constData(), &info), 0);
        // Qt cannot remove what it cannot name, so the folder is emptied here.
        ::unlink((native + '/' + name).constData());
    }
}

// The folder goes away while the run pauses: moved elsewhere, or deleted.
// The run ends with the rest reported, nothing is made where it was, and
// what was written before stays whole.
void FaultsTest::folderVanishes_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("moved away") << false;
    QTest::newRow("deleted") << true;
}

void FaultsTest::folderVanishes()
{
    QFETCH(bool, deleted);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkdir(folder));
    const QStringList names = fillFolder(folder, 8);
    const Snapshot reference = referenceRun(folder);
    QVERIFY(!reference.isEmpty());

    QProcess cli;
    cli.start(QStringLiteral(KESTRAVO_CLI), {QStringLiteral("--pause"), QStringLiteral("300"), folder});
    QVERIFY(cli.waitForStarted());
    const QString firstBmp = folder + QLatin1String("/bmp/") + galleryName(names.at(0));
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(firstBmp) && cli.state() == QProcess::Running && waited.elapsed() < runDeadlineMs)
        QThread::msleep(5);
    const QString moved = root.filePath(QStringLiteral("moved"));
    if (deleted)
        QVERIFY(QDir(folder).removeRecursively());
    else
        QVERIFY(QDir().rename(folder, moved));
    QVERIFY(cli.waitForFinished(runDeadlineMs));

    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(cli.readAllStandardOutput() + cli.readAllStandardError());
    QVERIFY2(said.contains(names.last() + QLatin1String(": skipped")), qPrintable(said));
    QVERIFY2(said.contains(QLatin1String("index.htm")), qPrintable(said));
    QVERIFY(!QFileInfo::exists(folder));
    if (!deleted) {
        const Snapshot left = snapshot(moved + QLatin1String("/bmp"));
        QVERIFY(!left.isEmpty());
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            QVERIFY2(it.value() == reference.value(it.key()), qPrintable(it.key()));
    }
}

QTEST_GUILESS_MAIN(FaultsTest)
#include "tst_faults.moc"
