// A whole run through a fake front end: what it asks of the controls and in
// which order, what it writes, what it skips, and what it refuses to be
// swayed by.

#include "convertfolder.h"
#include "gallerypage.h"
#include "picturelist.h"

#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace kestravo;

namespace {

// The front end as the window would be: a file list that lists its folder
// with its pattern, a directory list, a progress list, a button, a preview
// and a slider. It keeps a log of what the run did to it.
class FakeControls : public RunControls
{
public:
    // What dirPath() answers. It is kept apart from listedFolder, which only setFileFolder() or a
    // test changes, so a test can tell the folder that is open from the folder being listed.
    QString dir;
    // Starts as something other than the GIF pattern, so a run that forgot to set its own would
    // list the wrong files.
    QString pattern = QString::fromLatin1(everyFilePattern);
    QString listedFolder;
    // One leftover entry makes clearing visible: it must be gone after a run that starts and still
    // be there after one that is refused.
    QStringList progress{QStringLiteral("from an earlier run")};
    // This flag and the next are the window's state. Idle is button visible and preview hidden,
    // running is the reverse, and running() checks calls against them.
    bool startButtonVisible = true;
    bool previewVisible = false;
    // One entry per picture shown. Its size is also the count handed to FakeClock::duringPause.
    QList<QImage> previews;
    int slider = 0;
    bool stop = false;

    QStringList log;
    QStringList stateErrors; // calls made while not in the running state
    // Called at the end of hidePreview(), with the flag already cleared, so a test can look at the
    // disk at the moment the window goes idle.
    std::function<void()> onHidePreview;

    void setFilePattern(const QString &p) override
    {
        note(QStringLiteral("setFilePattern ") + p);
        pattern = p;
    }
    void setFileFolder(const QString &folder) override
    {
        note(QStringLiteral("setFileFolder ") + folder);
        listedFolder = folder;
    }
    // Answers from the folder and pattern held at the time of the call. A test that changes either
    // in mid-run therefore changes what a second call would return.
    QStringList fileNames() const override { return listFolder(listedFolder, pattern); }
    void selectFile(int index) override { running(QStringLiteral("selectFile %1").arg(index)); }
    QString dirPath() const override { return dir; }
    void clearProgress() override
    {
        note(QStringLiteral("clearProgress"));
        progress.clear();
    }
    void appendProgress(const QString &entry) override
    {
        running(QStringLiteral("appendProgress ") + entry);
        progress << entry;
    }
    void showStartButton() override
    {
        note(QStringLiteral("showStartButton"));
        startButtonVisible = true;
    }
    void hideStartButton() override
    {
        note(QStringLiteral("hideStartButton"));
        startButtonVisible = false;
    }
    void showPreview() override
    {
        note(QStringLiteral("showPreview"));
        previewVisible = true;
    }
    void hidePreview() override
    {
        note(QStringLiteral("hidePreview"));
        previewVisible = false;
        if (onHidePreview)
            onHidePreview();
    }
    void setPreviewPicture(const QImage &canvas) override
    {
        running(QStringLiteral("setPreviewPicture"));
        // A deep copy keeps each preview as it was when shown, whatever is composed on the canvas
        // afterwards.
        previews << canvas.copy();
    }
    int sliderValue() const override { return slider; }
    void reportFailure(int index, const QString &fileName, const QString &reason) override
    {
        // The reason stays out of the log, so expected logs need only index and name. That a
        // reason was given at all is checked through stateErrors.
        running(QStringLiteral("reportFailure %1 %2").arg(index).arg(fileName));
        if (reason.isEmpty())
            stateErrors << QStringLiteral("no reason given for ") + fileName;
    }
    bool stopRequested() const override { return stop; }

    // Pauses show in the log as one entry each, however often they pump.
    void notePause()
    {
        // Only a pause entry directly before this one swallows it. Any other call in between makes
        // the next pump log a new pause, which gives one entry per picture.
        if (log.isEmpty() || log.last() != QLatin1String("pause"))
            running(QStringLiteral("pause"));
    }

private:
    // For calls that are allowed in either state, among them the four that switch the state
    // itself.
    void note(const QString &call) { log << call; }
    void running(const QString &call)
    {
        // Both switches must have been made: a call that comes between showPreview() and
        // hideStartButton() is an error too. The call is logged in any case, so the order can
        // still be read from the log.
        if (startButtonVisible || !previewVisible)
            stateErrors << call;
        log << call;
    }
};

// The millisecond counter moves by one at every pump; `duringPause` runs at
// each pump with the number of pictures shown so far, to play the user.
struct FakeClock
{
    // No real time passes in these tests. The counter passed to the run is this value cut to 32
    // bits.
    quint64 now = 0;
    std::function<void(int shown)> duringPause;
};

// Runs the conversion with time and waiting replaced. The run reads the time from `counter` and
// waits through `pump`; as each pump adds one millisecond, a pause of 1000 ms takes about 1000
// pumps and next to no real time.
RunResult run(FakeControls &controls, Canvas &canvas, FakeClock &clock, int jobs = 1)
{
    RunOptions options;
    options.jobs = jobs;
    options.counter = [&clock] { return quint32(clock.now); };
    options.pump = [&](int remainingMs) {
        // The clock moves before the hook runs, so duringPause sees the time after this pump. Code
        // that wants the time before it has to subtract one.
        ++clock.now;
        // Pumping with nothing to wait for keeps the window responsive
        // between pictures; it is not a pause.
        if (remainingMs > 0)
            controls.notePause();
        // Called for pumps without a wait as well, so a hook may run outside a pause and more than
        // once for the same picture count.
        if (clock.duringPause)
            clock.duringPause(int(controls.previews.size()));
    };
    return ConvertFolder(controls, canvas, options);
}

// A GIF to be written for a test. Seed and kind have defaults, so {name, size} alone describes a
// readable picture.
struct Picture
{
    QString name;
    QSize size;
    int seed = 0;
    enum Kind { Good, Truncated, NotAGif } kind = Good;
};

// Writes the pictures into an existing folder, replacing files of the same name, and stops at the
// first that fails. A false result can leave the earlier ones written.
bool writePictures(const QString &folder, const QList<Picture> &pictures)
{
    for (const Picture &p : pictures) {
        // Encoded for the unreadable kinds too: the truncated one is the first half of these
        // bytes, and an empty result, meaning the encoder failed, is caught below for each kind.
        const QByteArray gif = fixtures::gifOf(fixtures::patternPicture(p.size, p.seed));
        QByteArray data = gif;
        if (p.kind == Picture::Truncated)
            data = gif.left(gif.size() / 2);
        else if (p.kind == Picture::NotAGif)
            data = "this is not a picture";
        if (gif.isEmpty() || !fixtures::writeFile(QDir(folder).filePath(p.name), data))
            return false;
    }
    return true;
}

// The canvases a run must produce: the good pictures composed in order on
// one canvas that started as `canvas` did.
QList<QImage> expectedCanvases(const QList<Picture> &pictures, Canvas canvas = {})
{
    // The canvas came in by value, so composing here leaves the caller's own canvas alone.
    // Canvas::compose() does the drawing, which means these canvases check order and accumulation,
    // not the geometry of the copies.
    QList<QImage> out;
    for (const Picture &p : pictures) {
        // An unreadable picture adds no entry, so positions in the result count good pictures only
        // and can differ from positions in the listing.
        if (p.kind != Picture::Good)
            continue;
        // Drawn from the picture itself and not from its GIF. That matches the run's output
        // because patternPicture() keeps to 251 colours, which fit a GIF palette without loss.
        canvas.compose(fixtures::patternPicture(p.size, p.seed));
        out << canvas.image().copy();
    }
    return out;
}

// The form in which a run reports its folders: native separators and one at the end, so that a
// file name can be appended directly.
QString slashed(const QString &path)
{
    return QDir::toNativeSeparators(path) + QDir::separator();
}

} // namespace

// Each test builds its own temporary folder, controls, clock and canvas, so none depends on
// another having run. A slot ending in _data supplies the rows for the slot of the same name.
class ConvertFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void runInOrder();
    void failedPicturesAreSkipped_data();
    void failedPicturesAreSkipped();
    void folderAndListTakenOnce();
    void folderWithoutPictures();
    void runImpossible_data();
    void runImpossible();
    void secondRunReplaces();
    void sameOutputForAnyNumberOfJobs();
    void stopDuringPause_data();
    void stopDuringPause();
};

void ConvertFolderTest::runInOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Listed order: "abcd.gif" < "abcd1234.gif" < "Ostmara 周辺.gif" < "PHOTO.GIF".
    const QList<Picture> pictures{
        {QString::fromUtf8("Ostmara 周辺.gif"), {800, 254}, 3},
        {QStringLiteral("PHOTO.GIF"), {300, 200}, 4},
        {QStringLiteral("abcd.gif"), {640, 480}, 1},
        {QStringLiteral("abcd1234.gif"), {800, 254}, 2},
    };
    // The pictures were declared out of order on purpose of the check; this is the listing order.
    // expectedCanvases() needs it because every canvas builds on the one before.
    const QList<Picture> inOrder{pictures[2], pictures[3], pictures[0], pictures[1]};
    QVERIFY(writePictures(dir.path(), pictures));
    // This file and the next two entries must not be converted: one has the wrong suffix, one is
    // hidden, and one is a folder whose name merely matches the pattern.
    QVERIFY(fixtures::writeFile(dir.filePath("notes.txt"), "not a picture"));
    QVERIFY(writePictures(dir.path(), {{QStringLiteral(".hidden.gif"), {50, 50}}}));
    QVERIFY(QDir(dir.path()).mkdir("folder.gif"));

    FakeControls controls;
    controls.dir = dir.path();
    controls.slider = 10;
    // Starts as true, so the check below also fails if the hook is never called.
    bool pageWrittenBeforeIdle = true;
    controls.onHidePreview = [&] { pageWrittenBeforeIdle = QFile::exists(dir.filePath("bmp/index.htm")); };
    FakeClock clock;
    // Pictures shown and pauses ended, by the clock; the slider is moved
    // during the first pause and counts from the next one.
    QList<quint64> shownAt;
    // Overwritten at each pump, so what remains for a picture is the time of the last pump before
    // the next one was shown.
    QList<quint64> pauseEndedAt;
    clock.duringPause = [&](int shown) {
        if (shown == 1)
            controls.slider = 40;
        // Only the first pump after a picture gets here. The clock has already moved by one for
        // that pump, so now - 1 is the time at which the picture was shown.
        if (shownAt.size() < shown)
            shownAt << clock.now - 1;
        if (pauseEndedAt.size() < shown)
            pauseEndedAt << 0;
        pauseEndedAt[shown - 1] = clock.now;
    };
    Canvas canvas;
    const RunResult result = run(controls, canvas, clock);

    // The whole conversation, in order. The progress entries are the file names without their last
    // eight characters: "abcd.gif" has eight and leaves nothing, "abcd1234.gif" leaves "abcd",
    // "Ostmara 周辺.gif" with fourteen leaves "Ostmar", and "PHOTO.GIF" with nine leaves "P".
    QCOMPARE(controls.log, QStringList({
        "setFilePattern *.gif",
        "setFileFolder " + dir.path(),
        "clearProgress",
        "showPreview",
        "hideStartButton",
        "selectFile 0", "appendProgress ", "setPreviewPicture", "pause",
        "selectFile 1", "appendProgress abcd", "setPreviewPicture", "pause",
        "selectFile 2", "appendProgress Ostmar", "setPreviewPicture", "pause",
        "selectFile 3", "appendProgress P", "setPreviewPicture", "pause",
        "showStartButton",
        "hidePreview",
    }));
    QCOMPARE(controls.stateErrors, QStringList());
    QVERIFY(controls.startButtonVisible);
    QVERIFY(!controls.previewVisible);
    QVERIFY2(!pageWrittenBeforeIdle, "the page is written after the window is idle again");
    QCOMPARE(controls.progress, QStringList({"", "abcd", "Ostmar", "P"}));

    QCOMPARE(pauseEndedAt.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // The slider went from 10 to 40 during the first pause, which must still last 10: its
        // length is settled when it begins.
        const quint64 wanted = i == 0 ? 10 : 40;
        const quint64 took = pauseEndedAt[i] - shownAt[i];
        // Up to two milliseconds over are accepted, because pumps with nothing to wait for also
        // move the clock and still count towards the picture last shown.
        QVERIFY2(took >= wanted && took <= wanted + 2, qPrintable(QStringLiteral("pause %1 took %2").arg(i).arg(took)));
    }

    QCOMPARE(result.folder, slashed(dir.path()));
    QCOMPARE(result.outputFolder, slashed(dir.filePath("bmp")));
    QCOMPARE(result.pagePath, slashed(dir.filePath("bmp")) + "index.htm");
    QCOMPARE(result.pictures, QStringList({"abcd.gif", "abcd1234.gif", QString::fromUtf8("Ostmara 周辺.gif"), "PHOTO.GIF"}));
    // Only the suffix changes, upper case or not: "PHOTO.GIF" becomes "PHOTO.bmp". The order stays
    // that of the listing.
    const QStringList gallery{"abcd.bmp", "abcd1234.bmp", QString::fromUtf8("Ostmara 周辺.bmp"), "PHOTO.bmp"};
    QCOMPARE(result.galleryNames, gallery);
    QVERIFY(result.succeeded());
    QVERIFY(!result.stopped);

    // Previews and saved files are both held against the same canvases, so a picture has to be
    // shown and saved in the same state.
    const QList<QImage> expected = expectedCanvases(inOrder);
    QCOMPARE(controls.previews.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(fixtures::firstDifference(controls.previews[i], expected[i]), QString());
        const fixtures::Bmp bmp = fixtures::readBmpFile(dir.filePath("bmp/" + gallery[i]));
        QCOMPARE(bmp.error, QString());
        QCOMPARE(fixtures::firstDifference(bmp.image, expected[i]), QString());
    }
    QCOMPARE(fixtures::firstDifference(canvas.image(), expected.last()), QString());
    QCOMPARE(fixtures::readFile(dir.filePath("bmp/index.htm")), galleryPage(gallery));
    QStringList written = gallery;
    written << "index.htm";
    // The listing ignores case and puts "abcd" before "Ostmara", while entries() sorts capitals
    // first. Without sorting, the comparison would fail on order alone.
    std::sort(written.begin(), written.end());
    // entries() includes hidden files, so a temporary file left behind in bmp/ would show up here.
    QCOMPARE(fixtures::entries(dir.filePath("bmp")), written);
}

void ConvertFolderTest::failedPicturesAreSkipped_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("one job") << 1;
    QTest::newRow("four jobs") << 4;
}

void ConvertFolderTest::failedPicturesAreSkipped()
{
    QFETCH(int, jobs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Names are in listing order, so an index into this list is also the index the run reports.
    // Three fail: b and d cannot be read, and e reads well but cannot be saved.
    const QList<Picture> pictures{
        {QStringLiteral("a.gif"), {800, 254}, 1},
        {QStringLiteral("b.gif"), {800, 254}, 2, Picture::Truncated},
        {QStringLiteral("c.gif"), {640, 480}, 3},
        {QStringLiteral("d.gif"), {10, 10}, 0, Picture::NotAGif},
        {QStringLiteral("e.gif"), {300, 120}, 5},
        {QStringLiteral("f.gif"), {60, 40}, 6},
    };
    QVERIFY(writePictures(dir.path(), pictures));
    // mkpath also creates bmp/ itself, which the two files written next need.
    QVERIFY(QDir(dir.path()).mkpath("bmp/e.bmp")); // a folder in the way of the BMP
    QVERIFY(fixtures::writeFile(dir.filePath("bmp/b.bmp"), "older b"));
    QVERIFY(fixtures::writeFile(dir.filePath("bmp/d.bmp"), "older d"));

    FakeControls controls;
    controls.dir = dir.path();
    controls.slider = 3;
    FakeClock clock;
    Canvas canvas;
    const RunResult result = run(controls, canvas, clock, jobs);

    QCOMPARE(controls.stateErrors, QStringList());
    QCOMPARE(result.failures.size(), 3);
    // Indexes count from zero over the whole listing, failed pictures included: b is 1, d is 3 and
    // e is 4.
    const QList<int> failedAt{1, 3, 4};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(result.failures[i].index, failedAt[i]);
        QCOMPARE(result.failures[i].fileName, pictures[failedAt[i]].name);
        QVERIFY(!result.failures[i].reason.isEmpty());
        QVERIFY(controls.log.contains(QStringLiteral("reportFailure %1 %2").arg(failedAt[i]).arg(pictures[failedAt[i]].name)));
    }
    // A picture that cannot be read is reported at once, shown nowhere and
    // not paused on.
    for (const int i : {1, 3}) {
        // Picture 4 is not in this loop: it could be read, so it was shown before saving it
        // failed.
        const qsizetype at = controls.log.indexOf(QStringLiteral("selectFile %1").arg(i));
        QVERIFY(at >= 0);
        // Four entries in a row leave no room for a preview or a pause between the failure and the
        // next picture.
        QCOMPARE(controls.log.mid(at, 4),
                 QStringList({QStringLiteral("selectFile %1").arg(i), "appendProgress ",
                              QStringLiteral("reportFailure %1 %2").arg(i).arg(pictures[i].name),
                              QStringLiteral("selectFile %1").arg(i + 1)}));
    }
    // Every picture gets its progress entry before it is known whether it can be read, so the
    // failed ones count here too.
    QCOMPARE(controls.progress.size(), pictures.size());

    QVERIFY(!result.succeeded());
    // Failures of single pictures make the run unsuccessful but do not end it, and the page is
    // still written without error.
    QCOMPARE(result.fatalError, QString());
    QCOMPARE(result.pageError, QString());
    // b.bmp and d.bmp do exist in the folder, from before. The gallery names what this run saved,
    // not what lies in bmp/.
    QCOMPARE(result.galleryNames, QStringList({"a.bmp", "c.bmp", "f.bmp"}));
    QCOMPARE(fixtures::readFile(dir.filePath("bmp/index.htm")), galleryPage(result.galleryNames));
    QCOMPARE(fixtures::readFile(dir.filePath("bmp/b.bmp")), QByteArray("older b"));
    QCOMPARE(fixtures::readFile(dir.filePath("bmp/d.bmp")), QByteArray("older d"));
    QVERIFY(QFileInfo(dir.filePath("bmp/e.bmp")).isDir());

    // The unreadable pictures leave the canvas alone; the one that could not
    // be saved had been composed and shown, so what follows builds on it.
    const QList<QImage> expected = expectedCanvases(pictures); // a, c, e, f
    // expected[2] is the canvas of e, which has no file to compare with. It still matters, because
    // f at expected[3] was drawn on top of it.
    QCOMPARE(fixtures::firstDifference(fixtures::readBmpFile(dir.filePath("bmp/a.bmp")).image, expected[0]), QString());
    QCOMPARE(fixtures::firstDifference(fixtures::readBmpFile(dir.filePath("bmp/c.bmp")).image, expected[1]), QString());
    QCOMPARE(fixtures::firstDifference(fixtures::readBmpFile(dir.filePath("bmp/f.bmp")).image, expected[3]), QString());
    QCOMPARE(fixtures::entries(dir.filePath("bmp")), QStringList({"a.bmp", "b.bmp", "c.bmp", "d.bmp", "e.bmp", "f.bmp", "index.htm"}));
}

void ConvertFolderTest::folderAndListTakenOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath("first");
    const QString other = dir.filePath("other");
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(other));
    const QList<Picture> pictures{
        {QStringLiteral("a.gif"), {800, 254}, 1},
        {QStringLiteral("b.gif"), {640, 480}, 2},
        {QStringLiteral("c.gif"), {800, 254}, 3},
    };
    QVERIFY(writePictures(first, pictures));
    QVERIFY(writePictures(other, {{QStringLiteral("x.gif"), {800, 254}, 7}}));

    FakeControls controls;
    controls.dir = first;
    controls.slider = 5;
    FakeClock clock;
    // During the first pause the user opens another folder with fewer
    // pictures, and a new picture turns up in the first one.
    clock.duringPause = [&](int shown) {
        // The hook runs at every pump of the first pause. Once the folder has been switched, the
        // second condition keeps the change from being made again.
        if (shown != 1 || controls.dir == other)
            return;
        // Everything the controls could answer now points to the other folder, so a run that asked
        // again would find x.gif only.
        controls.dir = other;
        controls.listedFolder = other;
        controls.pattern = QString::fromLatin1(everyFilePattern);
        // "b2.gif" sorts between b and c. If the list were read again, index 2 would mean this
        // file instead of c.gif.
        QVERIFY(writePictures(first, {{QStringLiteral("b2.gif"), {800, 254}, 8}}));
    };
    Canvas canvas;
    const RunResult result = run(controls, canvas, clock);

    QCOMPARE(result.pictures, QStringList({"a.gif", "b.gif", "c.gif"}));
    QCOMPARE(result.galleryNames, QStringList({"a.bmp", "b.bmp", "c.bmp"}));
    QVERIFY(result.succeeded());
    QCOMPARE(fixtures::entries(first + "/bmp"), QStringList({"a.bmp", "b.bmp", "c.bmp", "index.htm"}));
    QCOMPARE(fixtures::readFile(first + "/bmp/index.htm"), galleryPage(result.galleryNames));
    // No bmp folder here either: the output still went to the folder the run began with.
    QCOMPARE(fixtures::entries(other), QStringList({"x.gif"}));
    const QList<QImage> expected = expectedCanvases(pictures);
    QCOMPARE(fixtures::firstDifference(fixtures::readBmpFile(first + "/bmp/c.bmp").image, expected[2]), QString());
}

void ConvertFolderTest::folderWithoutPictures()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    QVERIFY(dir.isValid() && elsewhere.isValid());
    QVERIFY(fixtures::writeFile(dir.filePath("notes.txt"), "no pictures here"));
    QVERIFY(QDir(dir.path()).mkdir("folder.gif"));

    // The page goes to the folder's bmp/, not to wherever the process stands.
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back right after the run and
    // before the checks, since a failed check leaves the function at once.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    FakeControls controls;
    controls.dir = dir.path();
    controls.slider = 100;
    FakeClock clock;
    Canvas canvas;
    const RunResult result = run(controls, canvas, clock);
    QVERIFY(QDir::setCurrent(previous));

    // An empty listing still takes the window through its running state and back. There is no
    // pause although the slider stands at 100, as no picture was shown.
    QCOMPARE(controls.log, QStringList({"setFilePattern *.gif", "setFileFolder " + dir.path(), "clearProgress",
                                        "showPreview", "hideStartButton", "showStartButton", "hidePreview"}));
    QVERIFY(result.succeeded());
    QCOMPARE(result.pagePath, slashed(dir.filePath("bmp")) + "index.htm");
    QCOMPARE(fixtures::readFile(dir.filePath("bmp/index.htm")), galleryPage({}));
    QCOMPARE(fixtures::entries(dir.filePath("bmp")), QStringList{"index.htm"});
    QCOMPARE(fixtures::entries(elsewhere.path()), QStringList());
    // The entry from the earlier run is gone and nothing has taken its place.
    QCOMPARE(controls.progress, QStringList());
}

void ConvertFolderTest::runImpossible_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a file named bmp") << "file";
    // Qt's exists() follows links and answers false for this one, although the name is taken and
    // no folder can be made there.
    QTest::newRow("a link named bmp that leads nowhere") << "link";
    QTest::newRow("the folder is gone") << "missing";
    QTest::newRow("no folder open") << "none";
}

void ConvertFolderTest::runImpossible()
{
    QFETCH(QString, obstacle);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writePictures(dir.path(), {{QStringLiteral("a.gif"), {800, 254}, 1}}));
    FakeControls controls;
    controls.dir = dir.path();
    if (obstacle == "file")
        QVERIFY(fixtures::writeFile(dir.filePath("bmp"), "keep me"));
    else if (obstacle == "link")
        QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("bmp")));
    else if (obstacle == "missing")
        controls.dir = dir.filePath("gone");
    else
        controls.dir.clear();
    // Taken once the obstacle is in place, so it belongs to the expected state. entries() asks for
    // system entries, without which Qt would leave out the broken link.
    const QStringList before = fixtures::entries(dir.path());

    FakeClock clock;
    Canvas canvas;
    const QImage canvasBefore = canvas.image().copy();
    const RunResult result = run(controls, canvas, clock);

    QVERIFY(!result.fatalError.isEmpty());
    QVERIFY(!result.succeeded());
    QCOMPARE(result.converted(), 0);
    QCOMPARE(fixtures::entries(dir.path()), before);
    if (obstacle == "file")
        QCOMPARE(fixtures::readFile(dir.filePath("bmp")), QByteArray("keep me"));
    // The window never left its idle state.
    for (const QString &call : std::as_const(controls.log))
        QVERIFY2(call.startsWith("setFilePattern") || call.startsWith("setFileFolder"), qPrintable(call));
    // A refused run must fail before it clears the list, so the old entry has to be there still.
    QCOMPARE(controls.progress, QStringList{"from an earlier run"});
    QVERIFY(controls.startButtonVisible);
    QVERIFY(!controls.previewVisible);
    QCOMPARE(canvas.image(), canvasBefore);
}

void ConvertFolderTest::secondRunReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<Picture> pictures{
        {QStringLiteral("a.gif"), {800, 254}, 1},
        {QStringLiteral("b.gif"), {640, 480}, 2},
    };
    QVERIFY(writePictures(dir.path(), pictures));
    FakeControls controls;
    controls.dir = dir.path();
    FakeClock clock;
    Canvas canvas;
    // The same controls and canvas serve both runs, so whatever the first run leaves in them is
    // what the second one starts from.
    QVERIFY(run(controls, canvas, clock).succeeded());
    const QStringList firstLog = controls.log;

    const QList<Picture> firstPictures = pictures;
    // Between the runs the picture changes, the page is damaged and the
    // user keeps a file of their own in bmp/.
    pictures[0] = {QStringLiteral("a.gif"), {300, 120}, 9};
    QVERIFY(writePictures(dir.path(), {pictures[0]}));
    // Long enough to leave a tail of '#' if a shorter page were written over its beginning without
    // cutting the file.
    QVERIFY(fixtures::writeFile(dir.filePath("bmp/index.htm"), QByteArray(10000, '#')));
    QVERIFY(fixtures::writeFile(dir.filePath("bmp/mine.txt"), "mine"));
    // The log only ever grows, so it is emptied to make the second run comparable with the first.
    // The progress list is left alone, because clearing it is the run's own task.
    controls.log.clear();
    const RunResult second = run(controls, canvas, clock);

    QVERIFY(second.succeeded());
    // The same names give the same calls, even though the content of a.gif has changed.
    QCOMPARE(controls.log, firstLog);
    QCOMPARE(controls.progress, QStringList({"", ""}));
    // The canvas of the second run starts where the first one ended.
    const QList<QImage> expected = expectedCanvases(firstPictures + pictures).mid(2);
    // The list is worked out for both runs, four canvases in all, and mid(2) drops the first two.
    // expected[0] is thus the new a.gif drawn over the first run's b.gif.
    QCOMPARE(fixtures::firstDifference(fixtures::readBmpFile(dir.filePath("bmp/a.bmp")).image, expected[0]), QString());
    QCOMPARE(fixtures::firstDifference(fixtures::readBmpFile(dir.filePath("bmp/b.bmp")).image, expected[1]), QString());
    QCOMPARE(fixtures::readFile(dir.filePath("bmp/index.htm")), galleryPage({"a.bmp", "b.bmp"}));
    QCOMPARE(fixtures::readFile(dir.filePath("bmp/mine.txt")), QByteArray("mine"));
    QCOMPARE(fixtures::entries(dir.filePath("bmp")), QStringList({"a.bmp", "b.bmp", "index.htm", "mine.txt"}));
}

void ConvertFolderTest::sameOutputForAnyNumberOfJobs()
{
    QList<Picture> pictures;
    const QList<QSize> sizes{{800, 254}, {640, 480}, {300, 120}, {60, 40}, {800, 254}};
    for (int i = 0; i < 12; ++i) {
        // Padding to four digits keeps listing order equal to index order: picture 2 is "0020" and
        // picture 11 is "0110". The seed differs for each, so two pictures of one size are still
        // told apart.
        Picture p{QStringLiteral("radar20260601-%1.gif").arg(i * 10, 4, 10, QLatin1Char('0')), sizes[i % sizes.size()], i};
        if (i == 4)
            p.kind = Picture::Truncated;
        if (i == 7)
            p.kind = Picture::NotAGif;
        pictures << p;
    }

    struct Outcome
    {
        RunResult result;
        QStringList log;
        QMap<QString, QByteArray> files;
    };
    // Converts the same pictures in a fresh folder and reads the output into memory, since the
    // folder is deleted on return. If the setup fails, the outcome is empty and the file count
    // below catches it.
    auto convert = [&](int jobs) {
        Outcome outcome;
        QTemporaryDir dir;
        if (!dir.isValid() || !writePictures(dir.path(), pictures))
            return outcome;
        FakeControls controls;
        controls.dir = dir.path();
        controls.slider = 2;
        FakeClock clock;
        Canvas canvas;
        outcome.result = run(controls, canvas, clock, jobs);
        outcome.log = controls.log;
        // The two runs use different temporary folders, and setFileFolder logs the path. With a
        // common word in its place the logs can be compared.
        outcome.log.replaceInStrings(dir.path(), "FOLDER");
        for (const QString &name : fixtures::entries(dir.filePath("bmp")))
            outcome.files.insert(name, fixtures::readFile(dir.filePath("bmp/" + name)));
        return outcome;
    };
    const Outcome one = convert(1);
    const Outcome four = convert(4);

    QCOMPARE(one.files.size(), 11); // ten pictures and the page
    // QMap keeps its keys sorted, so the lists of names compare without regard to the order of
    // insertion.
    QCOMPARE(four.files.keys(), one.files.keys());
    for (auto it = one.files.cbegin(); it != one.files.cend(); ++it)
        QVERIFY2(four.files.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(four.result.galleryNames, one.result.galleryNames);
    QCOMPARE(four.result.failures.size(), 2);
    QCOMPARE(one.result.failures.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(four.result.failures[i].index, one.result.failures[i].index);
        // The folders differed, so equal texts also mean that a reason does not contain the path
        // of the folder.
        QCOMPARE(four.result.failures[i].reason, one.result.failures[i].reason);
    }
    // More jobs may not change what the user sees: previews, pauses and failures come in listing
    // order either way.
    QCOMPARE(four.log, one.log);
}

void ConvertFolderTest::stopDuringPause_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("one job") << 1;
    QTest::newRow("four jobs") << 4;
}

void ConvertFolderTest::stopDuringPause()
{
    QFETCH(int, jobs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<Picture> pictures{
        {QStringLiteral("a.gif"), {800, 254}, 1},
        {QStringLiteral("b.gif"), {640, 480}, 2},
        {QStringLiteral("c.gif"), {800, 254}, 3},
        {QStringLiteral("d.gif"), {800, 254}, 4},
    };
    QVERIFY(writePictures(dir.path(), pictures));
    FakeControls controls;
    controls.dir = dir.path();
    controls.slider = 1000;
    FakeClock clock;
    clock.duringPause = [&](int shown) {
        // The first pause takes the clock to about 1000, so the stop comes some 100 ms into the
        // second one, with b.gif on show.
        if (shown == 2 && clock.now > 1100)
            controls.stop = true;
    };
    Canvas canvas;
    const RunResult result = run(controls, canvas, clock, jobs);

    QVERIFY(result.stopped);
    // The picture on show when the stop came was already saved and counts as converted.
    QCOMPARE(result.galleryNames, QStringList({"a.bmp", "b.bmp"}));
    // With four jobs as well, no BMP of a later picture may appear in the folder.
    QCOMPARE(fixtures::entries(dir.filePath("bmp")), QStringList({"a.bmp", "b.bmp", "index.htm"}));
    // A stopped run still writes its page, listing just the pictures it got to.
    QCOMPARE(fixtures::readFile(dir.filePath("bmp/index.htm")), galleryPage(result.galleryNames));
    QVERIFY(clock.now < 2500); // the second pause was cut short
    // Nothing comes between the interrupted pause and the return to idle.
    QCOMPARE(controls.log.mid(controls.log.size() - 4),
             QStringList({"setPreviewPicture", "pause", "showStartButton", "hidePreview"}));
    QVERIFY(!controls.log.contains("selectFile 2"));
    QCOMPARE(controls.stateErrors, QStringList());
}

// Runs on a QCoreApplication, so no display is needed: the controls are fakes and QImage works
// without a window system.
QTEST_GUILESS_MAIN(ConvertFolderTest)
#include "tst_convertfolder.moc"
