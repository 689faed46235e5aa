// The main window driven as a person drives it: its layout, the lists that
// follow each other, and whole runs started with a click, paced by a clock
// the test steps by hand so that each pause is one pass of the event pump.

#include "dirlist.h"
#include "dirlistmodel.h"
#include "drivelist.h"
#include "filelist.h"
#include "folderaccess.h"
#include "form1.h"
#include "imageview.h"
#include "naming.h"
#include "pauseslider.h"
#include "picturelist.h"
#include "progresslist.h"
#include "progressmodel.h"
#include "volumes.h"

#include "windowfixtures.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace kestravo::window;
using windowfixtures::entries;

namespace {

// Pauses that pass at once: at its first pump the clock moves on by the
// whole pause, after the window has handled its events and the test has
// done what it wanted to do at that pause. (The wait pumps once more on
// its way out, with nothing left to wait for.)
struct SteppedPacing
{
    // The only time the run sees. It moves on nowhere but in the pause callback, so time spent
    // converting or painting does not count and the recorded pauses come out exact.
    quint32 now = 0;
    QList<int> pauses; // the length of each pause, in order
    // Called once for each pause with its number, counted from 0. It may be left empty, and then
    // the pauses simply pass.
    std::function<void(int pause)> atPause;

    // Both callbacks capture this, so the object has to stay in place for as long as the form may
    // start a run.
    void install(Form1 &form)
    {
        form.setPacing([this] { return now; },
                       [this](int remaining) {
                           QCoreApplication::processEvents();
                           // The closing pump arrives with nothing left to wait for. Without this
                           // return it would be recorded as a pause of its own, and atPause would
                           // be called twice for one picture.
                           if (remaining <= 0)
                               return;
                           // Taken before the length is appended, so the first pause is number 0.
                           // That makes the number equal to the picture's row in the file list.
                           const int pause = int(pauses.size());
                           pauses.append(remaining);
                           if (atPause)
                               atPause(pause);
                           // Moving the clock comes last, so atPause still finds the pause in
                           // progress. With 100 remaining the clock goes from 0 to 100, and the
                           // wait finds its time used up.
                           now += quint32(remaining);
                       });
    }
};

// Owns a form and looks up its controls by object name each time they are asked for. The pointers
// belong to the form, and a lookup gives null when the name or the type does not match.
struct Window
{
    std::unique_ptr<Form1> form = std::make_unique<Form1>();

    template<typename T>
    T *control(const char *name) const
    {
        // The search stops at the form's own children, so an object of the same name inside one of
        // the controls cannot be picked by mistake.
        return form->findChild<T *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    PauseSlider *slider() const { return control<PauseSlider>("Slider1"); }
    QPushButton *button() const { return control<QPushButton>("cmdexec"); }
    DriveList *drives() const { return control<DriveList>("Drive1"); }
    DirList *dirs() const { return control<DirList>("Dir1"); }
    FileList *files() const { return control<FileList>("File1"); }
    ProgressList *progress() const { return control<ProgressList>("lst"); }
    ImageView *preview() const { return control<ImageView>("Image3"); }
    // Null as long as the form has no message box, which is how the tests check that nothing was
    // reported.
    QMessageBox *message() const { return form->findChild<QMessageBox *>(QStringLiteral("message")); }

    bool show()
    {
        form->show();
        // Visibility, geometry and painting mean something only once the window is really on the
        // screen. This gives false if that does not happen in time, so callers wrap it in QVERIFY.
        return QTest::qWaitForWindowExposed(form.get());
    }
};

// Listed in the order the file list sorts them, so one index serves as list position, file row and
// pause number. Shorter runs take the first few with mid(0, n).
const QStringList radarNames = {
    QStringLiteral("radar20260601-0000.gif"),
    QStringLiteral("radar20260601-0010.gif"),
    QStringLiteral("radar20260601-0020.gif"),
    QStringLiteral("radar20260601-0030.gif"),
};

QString bmpFolderOf(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("bmp"));
}

// What the output folder should hold after a run over these names: one output per picture and the
// page. String lists compare position by position, so index.htm has to be sorted into its place
// among the rest.
QStringList outputsFor(const QStringList &names)
{
    QStringList outputs;
    for (const QString &name : names)
        outputs << kestravo::galleryName(name);
    outputs << QStringLiteral("index.htm");
    std::sort(outputs.begin(), outputs.end());
    return outputs;
}

// A file that cannot be opened reads as empty. A check that some text is absent would then pass
// for the wrong reason, so pair it with one that other text is present, as stopDuringARun does.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test calls init() before every test function and every data row, and each test builds its own
// Window. No list, pattern or output folder carries over from one case to the next.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void controlsAreWhereTheDialogPutsThem_data();
    void controlsAreWhereTheDialogPutsThem();
    void windowIsAFixedDialogThatStartsIdle();

    void drivePicksMoveTheDirectoryAndFileLists();
    void filePatternIsPicturesAfterTheFirstRun();
    void clickRunsTheSlideshowOverTheFolder();
    void folderWithoutPicturesReturnsToIdle();
    void sliderMoveTakesEffectAtTheNextPause();
    void eventsAreHandledDuringAPause();
    void stopDuringARun_data();
    void stopDuringARun();
    void escapeWhileIdleDoesNothing();
    void failedPictureIsMarkedAndReportedAtTheEnd();
    void folderThatCannotBeOpenedKeepsTheLastGoodOne();

private:
    // One temporary folder for the whole program, deleted with everything in it when the test
    // object goes. The cases live in numbered subfolders.
    QTemporaryDir m_tmp;
    QString m_folder; // a fresh folder for each test
    int m_count = 0;
};

void TestForm1::init()
{
    QVERIFY(m_tmp.isValid());
    // The number goes up on every call, giving case1, case2 and so on, so no folder is used twice.
    // The path goes through cleanFolder because the tests compare it literally with the paths the
    // lists report.
    m_folder = cleanFolder(m_tmp.filePath(QStringLiteral("case%1").arg(++m_count)));
    QVERIFY(QDir().mkpath(m_folder));
}

void TestForm1::controlsAreWhereTheDialogPutsThem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");

    // Each row's name is also the object name the test looks up, so renaming a row makes it search
    // for another control.
    QTest::newRow("Slider1") << "kestravo::window::PauseSlider" << QRect(200, 152, 105, 17) << true;
    QTest::newRow("cmdexec") << "QPushButton" << QRect(32, 8, 129, 153) << true;
    QTest::newRow("Drive1") << "kestravo::window::DriveList" << QRect(200, 0, 121, 20) << true;
    QTest::newRow("File1") << "kestravo::window::FileList" << QRect(200, 80, 121, 66) << true;
    QTest::newRow("Dir1") << "kestravo::window::DirList" << QRect(200, 20, 121, 62) << true;
    // Both drawing surfaces begin at y 176, past the window's height of 172, and they are expected
    // to be hidden as well.
    QTest::newRow("Picture3") << "kestravo::window::DrawingSurface" << QRect(208, 176, 297, 345) << false;
    QTest::newRow("Picture2") << "kestravo::window::DrawingSurface" << QRect(24, 176, 197, 174) << false;
    // This rectangle lies wholly inside File1's, which runs from (200, 80) for 121 by 66 pixels.
    // The two overlap by design, so the stacking order checked in the next test decides which is
    // seen.
    QTest::newRow("lst") << "kestravo::window::ProgressList" << QRect(240, 88, 81, 16) << true;
    QTest::newRow("Label1") << "QLabel" << QRect(304, 152, 25, 17) << true;
    // The preview's size while idle. During a run it is expected to be 193 by 170.
    QTest::newRow("Image3") << "kestravo::window::ImageView" << QRect(0, 0, 129, 129) << true;
}

void TestForm1::controlsAreWhereTheDialogPutsThem()
{
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);

    Window w;
    QVERIFY(w.show());
    // Looked up as a plain QWidget because the rows differ in class. The meta-object then gives
    // the exact class with its namespace, so a base class in the control's place would fail.
    auto *control = w.control<QWidget>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isVisible(), visible);
}

void TestForm1::windowIsAFixedDialogThatStartsIdle()
{
    Window w;
    QVERIFY(w.show());
    Form1 &form = *w.form;

    QCOMPARE(form.windowTitle(), QStringLiteral("Kestravo - Ostmara周辺の連続表示"));
    QCOMPARE(form.size(), QSize(326, 172));
    // Minimum and maximum both equal to the size are what keep the window from being resized.
    QCOMPARE(form.minimumSize(), QSize(326, 172));
    QCOMPARE(form.maximumSize(), QSize(326, 172));
    QCOMPARE(form.windowType(), Qt::Dialog);
    QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    const QList<QSize> iconSizes = form.windowIcon().availableSizes();
    QVERIFY2(iconSizes.contains(QSize(16, 16)) && iconSizes.contains(QSize(32, 32)), "icon of 16 and 32 pixels");

    PauseSlider *slider = w.slider();
    QCOMPARE(slider->minimum(), 100);
    QCOMPARE(slider->maximum(), 3000);
    QCOMPARE(slider->value(), 100);
    QCOMPARE(slider->singleStep(), 1);
    QCOMPARE(slider->pageStep(), 5);
    QCOMPARE(slider->tickInterval(), 1);
    QCOMPARE(slider->toolTip(), QStringLiteral("100 ms"));
    // Moving the value has to rewrite the tooltip too, not just set it once at the start.
    slider->setValue(2500);
    QCOMPARE(slider->toolTip(), QStringLiteral("2500 ms"));

    QPushButton *button = w.button();
    QVERIFY(button->text().isEmpty());
    QCOMPARE(button->iconSize(), QSize(119, 142));
    // An icon made from pixmaps is scaled down on request but not up, so getting the full 119 by
    // 142 back shows that its picture is at least that large.
    QCOMPARE(button->icon().pixmap(QSize(119, 142)).size(), QSize(119, 142));
    QCOMPARE(w.control<QLabel>("Label1")->text(), QStringLiteral("ms"));

    // The preview lies beneath the button, the progress list in front of the
    // file list; at first the preview is shown but empty.
    const QObjectList stack = form.children();
    // Among sibling widgets a later child is drawn in front of an earlier one, so the smaller
    // index is the one further back.
    QVERIFY(stack.indexOf(w.preview()) < stack.indexOf(button));
    QVERIFY(stack.indexOf(w.files()) < stack.indexOf(w.progress()));
    QVERIFY(w.preview()->picture().isNull());
    QCOMPARE(w.progress()->count(), 0);

    // Tab goes Dir1, File1, Drive1, lst, cmdexec, Slider1 and round again.
    const QStringList tabbable = {"Dir1", "File1", "Drive1", "lst", "cmdexec", "Slider1"};
    QStringList order;
    // The focus chain is a ring through all the window's widgets, including those inside the
    // controls, so only the listed names that accept Tab are collected. The body runs before the
    // test because the walk starts on the widget that ends it. The limit of 20 names cuts short a
    // walk that keeps passing controls without coming back to Dir1.
    QWidget *at = w.dirs();
    do {
        if (tabbable.contains(at->objectName()) && (at->focusPolicy() & Qt::TabFocus))
            order << at->objectName();
        at = at->nextInFocusChain();
    } while (at != w.dirs() && order.size() < 20);
    QCOMPARE(order, tabbable);
}

void TestForm1::drivePicksMoveTheDirectoryAndFileLists()
{
    QVERIFY(windowfixtures::writePictures(m_folder, {QStringLiteral("a.gif")}));
    Window w;
    QCOMPARE(w.form->openFolder(m_folder), QString());
    QVERIFY(w.show());

    DriveList *drives = w.drives();
    const QList<Volume> volumes = browsableVolumes();
    const QString home = volumeRootOf(m_folder, volumes);
    QCOMPARE(drives->drive(), home);
    QCOMPARE(w.files()->folder(), m_folder);

    // Finds the first other volume that can be opened. An entry's tooltip holds its root path, and
    // an empty answer from folderProblem means there is nothing against opening it. Without such a
    // volume the rest is skipped, not failed.
    int other = -1;
    for (int i = 0; i < drives->count() && other < 0; ++i) {
        const QString root = drives->itemData(i, Qt::ToolTipRole).toString();
        if (root != home && folderProblem(root).isEmpty())
            other = i;
    }
    if (other < 0)
        QSKIP("this machine has one browsable volume only");

    // Set up after openFolder, so that it counts the change made by the pick alone.
    QSignalSpy dirChanges(w.dirs(), &DirList::changed);
    drives->pick(other);
    const QString otherRoot = drives->drive();
    QCOMPARE(dirChanges.count(), 1);
    QCOMPARE(w.dirs()->path(), cleanFolder(otherRoot));
    QCOMPARE(w.files()->folder(), cleanFolder(otherRoot));
    // What lies on the other volume cannot be known beforehand, so the list is compared with a
    // fresh listing made with the same pattern.
    QCOMPARE(w.files()->names(), kestravo::listFolder(otherRoot, QStringLiteral("*.*")));

    // Back on the first drive the lists return to the folder open there.
    drives->pick(drives->indexOfDrive(home));
    QCOMPARE(w.dirs()->path(), m_folder);
    QCOMPARE(w.files()->folder(), m_folder);
    QCOMPARE(w.files()->names(), QStringList{QStringLiteral("a.gif")});
}

void TestForm1::filePatternIsPicturesAfterTheFirstRun()
{
    QVERIFY(windowfixtures::writePictures(m_folder, radarNames.mid(0, 2)));
    QVERIFY(windowfixtures::writeFile(m_folder + QStringLiteral("/notes.txt"), "notes"));
    QVERIFY(windowfixtures::writeFile(m_folder + QStringLiteral("/README"), "read me"));
    // A real picture under a hidden name, so its absence from both listings is due to the name and
    // not to the content.
    QVERIFY(windowfixtures::writeFile(m_folder + QStringLiteral("/.hidden.gif"), windowfixtures::pictureGif(9)));
    const QString other = m_folder + QStringLiteral("/other");
    QVERIFY(QDir().mkdir(other));
    QVERIFY(windowfixtures::writePictures(other, {QStringLiteral("Q.GIF")}));
    QVERIFY(windowfixtures::writeFile(other + QStringLiteral("/q.txt"), "q"));

    Window w;
    SteppedPacing pacing;
    pacing.install(*w.form);
    w.form->openFolder(m_folder);
    QVERIFY(w.show());

    FileList *files = w.files();
    QCOMPARE(files->pattern(), QStringLiteral("*.*"));
    // Sorted without regard to case: "notes" comes before "radar", and "radar" before "README"
    // because a precedes e. By character code README would come first. README also shows that *.*
    // takes names without a dot.
    const QStringList everything = {QStringLiteral("notes.txt"), radarNames.at(0), radarNames.at(1), QStringLiteral("README")};
    QCOMPARE(files->names(), everything);

    // The run takes place inside the click's handler, so this call returns only when the run is
    // over and the checks can follow at once. The other tests that click the button rely on the
    // same thing.
    QTest::mouseClick(w.button(), Qt::LeftButton);
    QVERIFY(!w.form->isRunning());
    QCOMPARE(files->pattern(), QStringLiteral("*.gif"));
    QCOMPARE(files->names(), radarNames.mid(0, 2));

    // The pattern set by the run has to survive a change of folder, and it has to match Q.GIF
    // although its case differs.
    QCOMPARE(w.form->openFolder(other), QString());
    QCOMPARE(files->pattern(), QStringLiteral("*.gif"));
    QCOMPARE(files->names(), QStringList{QStringLiteral("Q.GIF")});
}

void TestForm1::clickRunsTheSlideshowOverTheFolder()
{
    QVERIFY(windowfixtures::writePictures(m_folder, radarNames));
    Window w;
    SteppedPacing pacing;
    pacing.install(*w.form);
    w.form->openFolder(m_folder);
    QVERIFY(w.show());

    // Problems are gathered here because a failed QVERIFY inside the callback would leave only the
    // callback, and the run would go on.
    QStringList wrong; // what was not as it should be at some pause
    QList<QImage> shown;
    pacing.atPause = [&](int pause) {
        auto expect = [&](bool ok, const char *what) {
            if (!ok)
                wrong << QStringLiteral("pause %1: %2").arg(pause).arg(QLatin1String(what));
        };
        expect(w.form->isRunning(), "running");
        expect(!w.button()->isVisible(), "button hidden");
        expect(w.preview()->isVisible(), "preview shown");
        expect(w.preview()->size() == QSize(193, 170), "preview 193 x 170");
        expect(w.files()->selectedRow() == pause, "highlight on the file being converted");
        expect(w.progress()->count() == pause + 1, "one progress entry per picture so far");
        // With value() a pause too many gives an empty name and a reported mismatch, where at()
        // would go past the end of the list.
        expect(w.progress()->entry(pause) == kestravo::progressEntry(radarNames.value(pause)), "progress entry text");
        // The list is 16 pixels high, so after the first entries the newest one is in view only if
        // the list has scrolled to it.
        const QRect newest = w.progress()->visualRect(w.progress()->model()->index(pause, 0));
        expect(w.progress()->viewport()->rect().intersects(newest), "newest entry in view");
        // Keeps a copy of each picture, because the preview will be showing another one by the
        // time the files are compared.
        shown << w.preview()->picture();
    };

    QSignalSpy finished(w.form.get(), &Form1::runFinished);
    QTest::mouseClick(w.button(), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    // One pause for each of the four pictures, each of the slider's starting value, so {100, 100,
    // 100, 100}.
    QCOMPARE(pacing.pauses, QList<int>(radarNames.size(), 100));

    QVERIFY(w.button()->isVisible());
    QVERIFY(!w.preview()->isVisible());
    QVERIFY(!w.message());
    QVERIFY(w.form->lastRun().succeeded());
    QCOMPARE(w.form->lastRun().converted(), int(radarNames.size()));

    const QString bmp = bmpFolderOf(m_folder);
    QCOMPARE(entries(bmp), outputsFor(radarNames));
    // Each BMP is the picture the preview showed while it was paused on.
    for (int i = 0; i < radarNames.size(); ++i) {
        const QImage written(QDir(bmp).filePath(kestravo::galleryName(radarNames.at(i))));
        QCOMPARE(written.size(), QSize(193, 170));
        // Images in different pixel formats do not reliably compare equal, so both sides are
        // brought to RGB32 and only the colours count.
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32), shown.at(i).convertToFormat(QImage::Format_RGB32));
    }
    const QByteArray page = readAll(QDir(bmp).filePath(QStringLiteral("index.htm")));
    for (const QString &name : radarNames)
        QVERIFY(page.contains(kestravo::galleryName(name).toLatin1()));
    // The new output folder shows in the directory list.
    const DirListModel *dirs = w.dirs()->dirModel();
    // The output folder is the only subfolder here, so it is expected in the list's last row. The
    // model gives paths with the platform's separators, hence the conversion.
    QCOMPARE(dirs->pathAt(dirs->rowCount() - 1), QDir::toNativeSeparators(bmp));

    // A second run starts with an empty progress list again.
    pacing.atPause = [&](int pause) {
        // Had the four old entries been kept, the first pause of this run would find 5 entries
        // instead of 1.
        if (w.progress()->count() != pause + 1)
            wrong << QStringLiteral("progress kept from the first run");
    };
    // Pauses are numbered by the length of this list. Left full, it would call the second run's
    // first pause number 4, and the comparison above would fail.
    pacing.pauses.clear();
    QTest::mouseClick(w.button(), Qt::LeftButton);
    QCOMPARE(wrong, QStringList());
    QCOMPARE(w.progress()->count(), int(radarNames.size()));
}

void TestForm1::folderWithoutPicturesReturnsToIdle()
{
    QVERIFY(windowfixtures::writeFile(m_folder + QStringLiteral("/notes.txt"), "notes"));
    Window w;
    SteppedPacing pacing;
    pacing.install(*w.form);
    w.form->openFolder(m_folder);
    QVERIFY(w.show());

    QTest::mouseClick(w.button(), Qt::LeftButton);
    QVERIFY(!w.form->isRunning());
    QVERIFY(pacing.pauses.isEmpty());
    QVERIFY(w.button()->isVisible());
    QVERIFY(!w.preview()->isVisible());
    // The pattern has changed to *.gif by now, so notes.txt is no longer listed either.
    QCOMPARE(w.files()->count(), 0);
    // A run without pictures still makes the output folder and writes a page into it.
    QCOMPARE(entries(bmpFolderOf(m_folder)), QStringList{QStringLiteral("index.htm")});
}

void TestForm1::sliderMoveTakesEffectAtTheNextPause()
{
    QVERIFY(windowfixtures::writePictures(m_folder, radarNames.mid(0, 3)));
    Window w;
    SteppedPacing pacing;
    pacing.install(*w.form);
    w.form->openFolder(m_folder);
    QVERIFY(w.show());

    pacing.atPause = [&](int pause) {
        if (pause == 0) {
            // The user drags the slider while the first picture is shown.
            w.slider()->setFocus();
            // Page Up adds the page step of 5 and Right the single step of 1, so the value goes
            // from 100 to 106. The pause in progress was already recorded as 100, so the change
            // shows from the second one on.
            QTest::keyClick(w.slider(), Qt::Key_PageUp);
            QTest::keyClick(w.slider(), Qt::Key_Right);
        }
    };
    QTest::mouseClick(w.button(), Qt::LeftButton);
    QCOMPARE(pacing.pauses, (QList<int>{100, 106, 106}));
}

void TestForm1::eventsAreHandledDuringAPause()
{
    // Real pauses and the real event pump: a click that arrives while the
    // first picture is held is handled before the run goes on.
    QVERIFY(windowfixtures::writePictures(m_folder, radarNames.mid(0, 3)));
    const QString elsewhere = m_folder + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkdir(elsewhere));
    QVERIFY(windowfixtures::writePictures(elsewhere, {QStringLiteral("x.gif")}));

    Window w;
    w.form->openFolder(m_folder);
    QVERIFY(w.show());

    int previewPaints = 0;
    // Counts the preview's paints during the run only, since it is also painted while idle.
    // Returning false lets each event go on to the preview, which would otherwise stay blank.
    struct PaintCounter : QObject
    {
        int *count;
        Form1 *form;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && form->isRunning())
                ++*count;
            return false;
        }
    } counter;
    counter.count = &previewPaints;
    counter.form = w.form.get();
    w.preview()->installEventFilter(&counter);

    bool browsedDuringRun = false;
    // Set before the click and due after 20 ms, well inside the 100 ms for which the first picture
    // is held. It depends on the run handling events while it waits, and browsedDuringRun records
    // that the run was still going.
    QTimer::singleShot(20, w.form.get(), [&] {
        browsedDuringRun = w.form->isRunning();
        DirList *dirs = w.dirs();
        const DirListModel *model = dirs->dirModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->pathAt(row) == QDir::toNativeSeparators(elsewhere)) {
                const QModelIndex index = model->index(row);
                // Clicks are given in viewport coordinates, and a row scrolled out of view has a
                // rectangle outside the viewport where no click would reach it.
                dirs->scrollTo(index);
                const QPoint at = dirs->visualRect(index).center();
                // A user's double click starts with a single click, so both are sent to the same
                // spot.
                QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {}, at);
            }
        }
    });
    QTest::mouseClick(w.button(), Qt::LeftButton);

    QVERIFY(browsedDuringRun);
    QVERIFY(previewPaints > 0);
    // The user's folder is open now, but the run finished the folder it started on.
    QCOMPARE(w.dirs()->path(), cleanFolder(elsewhere));
    QCOMPARE(w.files()->names(), QStringList{QStringLiteral("x.gif")});
    // The run goes on through its own pictures, but its highlight must not land on rows of a list
    // that now shows another folder.
    QCOMPARE(w.files()->selectedRow(), -1);
    QCOMPARE(entries(bmpFolderOf(m_folder)), outputsFor(radarNames.mid(0, 3)));
    QVERIFY(!QFileInfo::exists(bmpFolderOf(elsewhere)));
}

void TestForm1::stopDuringARun_data()
{
    QTest::addColumn<bool>("byClosing");
    QTest::newRow("Esc") << false;
    QTest::newRow("close") << true;
}

void TestForm1::stopDuringARun()
{
    QFETCH(bool, byClosing);
    QVERIFY(windowfixtures::writePictures(m_folder, radarNames));
    Window w;
    SteppedPacing pacing;
    pacing.install(*w.form);
    w.form->openFolder(m_folder);
    QVERIFY(w.show());
    // The application has a focus widget only while one of its windows is active, and the Esc key
    // is sent to that widget when there is one.
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));

    QSignalSpy closed(w.form.get(), &Form1::closed);
    bool openWhileStopping = false;
    pacing.atPause = [&](int pause) {
        // Pause 1 is the second one, so two pictures have been converted when the stop is asked
        // for.
        if (pause != 1)
            return;
        if (byClosing)
            w.form->close();
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.form.get(), Qt::Key_Escape);
        // Read straight after the request. Even close() must leave the window up at this point,
        // because the run still has its page to write, and the window goes away only after that.
        openWhileStopping = w.form->isVisible();
    };
    QTest::mouseClick(w.button(), Qt::LeftButton);

    // The run ends at that pause with two pictures done and a page for them.
    QVERIFY(openWhileStopping);
    QVERIFY(w.form->lastRun().stopped);
    QCOMPARE(pacing.pauses.size(), 2);
    QCOMPARE(entries(bmpFolderOf(m_folder)), outputsFor(radarNames.mid(0, 2)));
    const QByteArray page = readAll(QDir(bmpFolderOf(m_folder)).filePath(QStringLiteral("index.htm")));
    // Finding the second picture proves that the page was read, which gives meaning to the third
    // one's absence on the next line.
    QVERIFY(page.contains(kestravo::galleryName(radarNames.at(1)).toLatin1()));
    QVERIFY(!page.contains(kestravo::galleryName(radarNames.at(2)).toLatin1()));

    QCOMPARE(closed.count(), byClosing ? 1 : 0);
    QCOMPARE(w.form->isVisible(), !byClosing);
    QVERIFY(!w.message());
    if (!byClosing) {
        QVERIFY(w.button()->isVisible());
        // The next run starts afresh and goes to the end.
        pacing.atPause = {};
        // The pause numbers carry on from 2 here, which makes no difference because there is no
        // atPause left to look at them.
        QTest::mouseClick(w.button(), Qt::LeftButton);
        QVERIFY(!w.form->lastRun().stopped);
        QCOMPARE(w.form->lastRun().converted(), int(radarNames.size()));
    }
}

void TestForm1::escapeWhileIdleDoesNothing()
{
    Window w;
    w.form->openFolder(m_folder);
    QVERIFY(w.show());
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QSignalSpy closed(w.form.get(), &Form1::closed);

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.form.get(), Qt::Key_Escape);
    // Gives a close that was only queued the chance to happen before the checks look for it.
    QCoreApplication::processEvents();
    QVERIFY(w.form->isVisible());
    QCOMPARE(closed.count(), 0);
    // No output folder means that the key did not start a run either.
    QVERIFY(!QFileInfo::exists(bmpFolderOf(m_folder)));
    QCOMPARE(w.dirs()->path(), m_folder);
}

void TestForm1::failedPictureIsMarkedAndReportedAtTheEnd()
{
    const QStringList names = {QStringLiteral("a1234567.gif"), QStringLiteral("b1234567.gif"),
                               QStringLiteral("c1234567.gif")};
    QVERIFY(windowfixtures::writePictures(m_folder, names));
    // Overwrites the middle picture with a GIF signature and no image data. The name still matches
    // the pattern, so the file is taken into the run and fails only when it is read.
    QVERIFY(windowfixtures::writeFile(QDir(m_folder).filePath(names.at(1)), "GIF89a, but nothing after"));
    Window w;
    SteppedPacing pacing;
    pacing.install(*w.form);
    w.form->openFolder(m_folder);
    QVERIFY(w.show());

    QTest::mouseClick(w.button(), Qt::LeftButton);

    QVERIFY(w.form->isVisible());
    QVERIFY(w.button()->isVisible());
    const kestravo::RunResult &run = w.form->lastRun();
    QCOMPARE(run.failures.size(), 1);
    QCOMPARE(run.failures.first().fileName, names.at(1));
    // The failed picture leaves no output behind, and the one after it is still converted.
    QCOMPARE(entries(bmpFolderOf(m_folder)), outputsFor({names.at(0), names.at(2)}));

    ProgressList *progress = w.progress();
    QCOMPARE(progress->count(), 3);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = progress->model()->index(row, 0);
        QCOMPARE(index.data(ProgressModel::FailedRole).toBool(), row == 1);
    }
    QCOMPARE(progress->model()->index(1, 0).data(ProgressModel::ReasonRole).toString(), run.failures.first().reason);

    QMessageBox *box = w.message();
    QVERIFY(box);
    // The click has already returned while the box is open, so the box does not hold up its caller
    // and the test has to close it.
    QVERIFY(box->isVisible());
    QVERIFY(box->text().contains(names.at(1)));
    QVERIFY(box->text().contains(run.failures.first().reason));
    QVERIFY(!box->text().contains(names.at(0)));
    box->close();
}

void TestForm1::folderThatCannotBeOpenedKeepsTheLastGoodOne()
{
    QVERIFY(windowfixtures::writePictures(m_folder, {QStringLiteral("a.gif")}));
    const QString gone = m_folder + QStringLiteral("/gone");
    QVERIFY(QDir().mkdir(gone));
    Window w;
    w.form->openFolder(m_folder);
    QVERIFY(w.show());

    // Listed, then removed behind the list's back, then opened.
    QVERIFY(QDir(gone).removeRecursively());
    const DirListModel *model = w.dirs()->dirModel();
    // The removed folder was the only subfolder, so its stale entry is the last row. The next line
    // makes sure of that before the row is opened.
    const int row = int(model->rowCount()) - 1;
    QCOMPARE(model->pathAt(row), QDir::toNativeSeparators(gone));
    QSignalSpy changes(w.dirs(), &DirList::changed);
    w.dirs()->openRow(row);

    // No signal may go out for a folder that failed to open, since the signal announces a new
    // folder to whatever follows the directory list.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(w.dirs()->path(), m_folder);
    QCOMPARE(w.files()->folder(), m_folder);
    QCOMPARE(w.files()->names(), QStringList{QStringLiteral("a.gif")});
    QMessageBox *box = w.message();
    QVERIFY(box);
    QVERIFY(box->text().contains(QDir::toNativeSeparators(gone)));
    box->close();

    // A path that exists but is a file is refused as well. Here the reason comes back as the
    // return value, and the folder already open stays.
    QVERIFY(!w.form->openFolder(m_folder + QStringLiteral("/a.gif")).isEmpty());
    QCOMPARE(w.dirs()->path(), m_folder);
}

// The tests create widgets, so they need the QApplication this macro sets up. The moc file has to
// be included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
