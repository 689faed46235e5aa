// Dropping a folder, or a file in it, on the window. The drag's events go to
// the window's platform window, as a desktop's would, so they reach whatever
// control lies under the pointer first.

#include "dirlist.h"
#include "drivelist.h"
#include "filelist.h"
#include "folderaccess.h"
#include "form1.h"
#include "picturelist.h"
#include "volumes.h"

#include "windowfixtures.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

using namespace kestravo::window;

namespace {

constexpr Qt::DropActions everyAction = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// One drag over the window: what the window answered as it came in and
// moved, and as it was let go.
struct Answer
{
    bool entered = false;
    Qt::DropAction enterAction = Qt::IgnoreAction;
    bool dropped = false;
    Qt::DropAction dropAction = Qt::IgnoreAction;
};

class Drag
{
public:
    Drag(QWidget &window, const QList<QUrl> &urls, QPoint at, Qt::DropActions actions = everyAction)
        : m_window(window.windowHandle())
        , m_at(at)
        , m_actions(actions)
    {
        m_data.setUrls(urls);
    }

    QMimeData &data() { return m_data; }

    // Comes in and moves once, as the platform always follows an enter
    // with a move; true when the window would take the drop.
    bool enter(Answer &answer)
    {
        QDragEnterEvent enter(m_at, m_actions, &m_data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &enter);
        return move(answer);
    }

    bool move(Answer &answer)
    {
        QDragMoveEvent move(m_at, m_actions, &m_data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &move);
        answer.entered = move.isAccepted();
        answer.enterAction = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
        return answer.entered;
    }

    void drop(Answer &answer)
    {
        QDropEvent drop(QPointF(m_at), m_actions, &m_data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &drop);
        answer.dropped = drop.isAccepted();
        answer.dropAction = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    Answer enterAndDrop()
    {
        Answer answer;
        enter(answer);
        drop(answer);
        return answer;
    }

private:
    QWindow *m_window;
    QMimeData m_data;
    QPoint m_at;
    Qt::DropActions m_actions;
};

struct Window
{
    Form1 form;

    template<typename T>
    T *control(const QString &name) const
    {
        return form.findChild<T *>(name, Qt::FindDirectChildrenOnly);
    }
    DirList *dirs() const { return control<DirList>(QStringLiteral("Dir1")); }
    FileList *files() const { return control<FileList>(QStringLiteral("File1")); }
    DriveList *drives() const { return control<DriveList>(QStringLiteral("Drive1")); }

    // The middle of a control, or a bare stretch of the window for "".
    QPoint pointOver(const QString &name) const
    {
        return name.isEmpty() ? QPoint(12, 160) : control<QWidget>(name)->geometry().center();
    }
};

} // namespace

class TestFolderDrop : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void dropOpensTheFolderItBrings_data();
    void dropOpensTheFolderItBrings();
    void dropDuringARunIsRefused();

private:
    QTemporaryDir m_tmp;
    QString m_top; // the window opens here; a fresh one for each test
    QString m_pictures; // m_top/pictures: a.gif, b.gif and a subfolder
    int m_count = 0;
};

void TestFolderDrop::init()
{
    QVERIFY(m_tmp.isValid());
    m_top = cleanFolder(m_tmp.filePath(QStringLiteral("case%1").arg(++m_count)));
    m_pictures = cleanFolder(m_top + QStringLiteral("/pictures"));
    QVERIFY(QDir().mkpath(m_pictures + QStringLiteral("/sub")));
    QVERIFY(QDir().mkpath(m_top + QStringLiteral("/other")));
    QVERIFY(windowfixtures::writePictures(m_pictures, {QStringLiteral("a.gif"), QStringLiteral("b.gif")}));
    QVERIFY(windowfixtures::writePictures(m_top + QStringLiteral("/other"), {QStringLiteral("c.gif")}));
    QVERIFY(windowfixtures::writeFile(m_top + QStringLiteral("/notes.txt"), "notes"));
}

void TestFolderDrop::dropOpensTheFolderItBrings_data()
{
    // What is dragged: paths under the test's folder, or whole URLs, where
    // %pictures is the path of the test's pictures folder.
    QTest::addColumn<QStringList>("dragged");
    QTest::addColumn<QString>("over"); // the control under the pointer
    QTest::addColumn<int>("actions"); // what the drag's source allows
    QTest::addColumn<QString>("opens"); // under the test's folder; "" for refused
    QTest::addColumn<int>("action"); // what the window asks for

    const int every = int(everyAction);
    const int link = int(Qt::LinkAction);
    const int copy = int(Qt::CopyAction);
    const int none = int(Qt::IgnoreAction);
    QTest::newRow("folder") << QStringList{"pictures"} << "" << every << "pictures" << link;
    QTest::newRow("file opens its folder") << QStringList{"pictures/a.gif"} << "" << every << "pictures" << link;
    QTest::newRow("files of one folder") << QStringList{"pictures/a.gif", "pictures/b.gif"} << "" << every << "pictures" << link;
    QTest::newRow("subfolder") << QStringList{"pictures/sub"} << "" << every << "pictures/sub" << link;
    QTest::newRow("over the directory list") << QStringList{"other"} << "Dir1" << every << "other" << link;
    QTest::newRow("over the file list") << QStringList{"other"} << "File1" << every << "other" << link;
    QTest::newRow("over the progress list") << QStringList{"other"} << "lst" << every << "other" << link;
    QTest::newRow("over the start button") << QStringList{"other"} << "cmdexec" << every << "other" << link;
    QTest::newRow("over the drive list") << QStringList{"other"} << "Drive1" << every << "other" << link;
    QTest::newRow("over the slider") << QStringList{"other"} << "Slider1" << every << "other" << link;
    QTest::newRow("copy offered, not link") << QStringList{"pictures"} << "" << int(Qt::CopyAction | Qt::MoveAction) << "pictures" << copy;
    // Taking it as a move would have the source delete the folder.
    QTest::newRow("only a move offered") << QStringList{"pictures"} << "" << int(Qt::MoveAction) << "" << none;
    QTest::newRow("files of two folders") << QStringList{"pictures/a.gif", "other/c.gif"} << "" << every << "" << none;
    QTest::newRow("two folders") << QStringList{"pictures", "other"} << "" << every << "" << none;
    QTest::newRow("gone") << QStringList{"pictures/gone"} << "" << every << "" << none;
    QTest::newRow("web address") << QStringList{"https://example.invalid/pictures/"} << "" << every << "" << none;
    QTest::newRow("another machine's file") << QStringList{"file://elsewhere.invalid%pictures"} << "" << every << "" << none;
    QTest::newRow("folder and web address") << QStringList{"pictures", "https://example.invalid/a.gif"} << "" << every << "" << none;
    QTest::newRow("text, no address") << QStringList{} << "" << every << "" << none;
#ifdef Q_OS_UNIX
    QTest::newRow("device, neither file nor folder") << QStringList{"file:///dev/null"} << "" << every << "" << none;
#endif
}

void TestFolderDrop::dropOpensTheFolderItBrings()
{
    QFETCH(QStringList, dragged);
    QFETCH(QString, over);
    QFETCH(int, actions);
    QFETCH(QString, opens);
    QFETCH(int, action);

    Window w;
    QCOMPARE(w.form.openFolder(m_top), QString());
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));

    QList<QUrl> urls;
    for (const QString &item : dragged) {
        if (item.contains(QLatin1String("://")))
            urls << QUrl(QString(item).replace(QLatin1String("%pictures"), QUrl::fromLocalFile(m_pictures).path()));
        else
            urls << QUrl::fromLocalFile(QDir(m_top).filePath(item));
    }
    Drag drag(w.form, urls, w.pointOver(over), Qt::DropActions(actions));
    if (dragged.isEmpty())
        drag.data().setText(m_pictures);
    QSignalSpy changes(w.dirs(), &DirList::changed);

    const Answer answer = drag.enterAndDrop();

    const bool refused = opens.isEmpty();
    QCOMPARE(answer.entered, !refused);
    QCOMPARE(answer.enterAction, Qt::DropAction(action));
    QCOMPARE(answer.dropped, !refused);
    QCOMPARE(answer.dropAction, Qt::DropAction(action));
    const QString open = refused ? m_top : cleanFolder(QDir(m_top).filePath(opens));
    QCOMPARE(changes.count(), refused ? 0 : 1);
    QCOMPARE(w.dirs()->path(), open);
    QCOMPARE(w.files()->folder(), open);
    QCOMPARE(w.files()->names(), kestravo::listFolder(open, QStringLiteral("*.*")));
    QCOMPARE(w.drives()->drive(), volumeRootOf(open, browsableVolumes()));
    QVERIFY(!w.form.findChild<QWidget *>(QStringLiteral("message")));
}

void TestFolderDrop::dropDuringARunIsRefused()
{
    // The run's pauses pass at once, the first one after the test has
    // dragged onto the window; the clock is stepped by hand.
    Window w;
    quint32 now = 0;
    int pauses = 0;
    std::function<void()> atFirstPause;
    w.form.setPacing([&] { return now; },
                     [&](int remaining) {
                         QCoreApplication::processEvents();
                         if (remaining <= 0)
                             return;
                         if (pauses++ == 0 && atFirstPause)
                             atFirstPause();
                         now += quint32(remaining);
                     });
    QCOMPARE(w.form.openFolder(m_pictures), QString());
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));

    const QString other = cleanFolder(m_top + QStringLiteral("/other"));
    const QList<QUrl> otherUrls{QUrl::fromLocalFile(other)};
    QSignalSpy changes(w.dirs(), &DirList::changed);
    Answer refused; // a drag let go during the run
    Drag held(w.form, otherUrls, w.pointOver(QString())); // a drag still held when the run ends
    Answer heldAnswer;
    bool running = false;
    atFirstPause = [&] {
        running = w.form.isRunning();
        Drag drag(w.form, otherUrls, w.pointOver(QStringLiteral("File1")));
        refused = drag.enterAndDrop();
        held.enter(heldAnswer);
    };
    QTest::mouseClick(w.control<QWidget>(QStringLiteral("cmdexec")), Qt::LeftButton);

    QVERIFY(running);
    QVERIFY(!refused.entered);
    QVERIFY(!refused.dropped);
    QVERIFY(!heldAnswer.entered);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(w.dirs()->path(), m_pictures);
    // The run went on with its own folder to the end.
    QCOMPARE(pauses, 2);
    QCOMPARE(w.form.lastRun().converted(), 2);
    QCOMPARE(windowfixtures::entries(QDir(m_pictures).filePath(QStringLiteral("bmp"))),
             (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("index.htm")}));
    QVERIFY(!QFileInfo::exists(QDir(other).filePath(QStringLiteral("bmp"))));

    // The drag still held is welcome once the run has ended.
    QVERIFY(held.move(heldAnswer));
    held.drop(heldAnswer);
    QVERIFY(heldAnswer.dropped);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(w.dirs()->path(), other);
    QCOMPARE(w.files()->folder(), other);
}

QTEST_MAIN(TestFolderDrop)
#include "tst_folderdrop.moc"
