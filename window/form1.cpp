#include "form1.h"

#include "dirlist.h"
#include "drawingsurface.h"
#include "drivelist.h"
#include "filelist.h"
#include "folderaccess.h"
#include "folderdrop.h"
#include "imageview.h"
#include "pauseslider.h"
#include "picturelist.h"
#include "progresslist.h"
#include "runreport.h"
#include "volumes.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QThread>

namespace kestravo::window {

namespace {

constexpr QSize clientSize{326, 172};
constexpr QSize emblemSize{119, 142};

} // namespace

Form1::Form1(QWidget *owner)
    : QWidget(owner,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    // The caption is the program's name in every language: not for translation.
    setWindowTitle(QStringLiteral("Kestravo - Ostmara周辺の連続表示"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/kestravo/icon-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/kestravo/icon-32.png"), QSize(32, 32));
    setWindowIcon(icon);
    setFixedSize(clientSize);
    // The layout is in pixels, so is the type: rows of the small lists and
    // the labels are measured for an 11-pixel dialog font.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    buildControls();

    connect(Drive1, &DriveList::driveChanged, this, &Form1::Drive1_Change);
    connect(Dir1, &DirList::changed, this, &Form1::Dir1_Change);
    connect(Dir1, &DirList::openFailed, this, [this](const QString &problem) { tell(problem, true); });
    connect(cmdexec, &QPushButton::clicked, this, &Form1::cmdexec_Click);

    // A folder dropped on the window opens as if picked in the directory
    // list. Not during a run: the slideshow would seem to switch to the
    // dropped folder, yet it goes on with the one it started on.
    new FolderDrop(this, [this] { return m_running; }, [this](const QString &folder) {
        const QString problem = Dir1->setPath(folder);
        if (!problem.isEmpty())
            tell(problem, true);
    });

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_running)
            requestStop();
    });
}

Form1::~Form1() = default;

void Form1::buildControls()
{
    // Created bottom first: the preview lies beneath the start button, and
    // the progress list in front of the file list.
    Image3 = new ImageView(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(0, 0, 129, 129);

    Picture2 = new DrawingSurface(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(24, 176, 197, 174);
    Picture2->setImage(m_canvas.image());
    Picture2->hide();

    Picture3 = new DrawingSurface(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setGeometry(208, 176, 297, 345);
    Picture3->hide();

    cmdexec = new QPushButton(this);
    cmdexec->setObjectName(QStringLiteral("cmdexec"));
    cmdexec->setGeometry(32, 8, 129, 153);
    cmdexec->setIcon(QIcon(QStringLiteral(":/kestravo/emblem.png")));
    cmdexec->setIconSize(emblemSize);
    cmdexec->setToolTip(tr("Start the slideshow"));
    cmdexec->setAccessibleName(tr("Start"));

    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(200, 0, 121, 20);

    Dir1 = new DirList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(200, 20, 121, 62);

    File1 = new FileList(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(200, 80, 121, 66);

    lst = new ProgressList(this);
    lst->setObjectName(QStringLiteral("lst"));
    lst->setGeometry(240, 88, 81, 16);
    lst->raise();

    Slider1 = new PauseSlider(this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(200, 152, 105, 17);
    Slider1->setRange(100, 3000);
    Slider1->setValue(100);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setTickInterval(1);
    Slider1->setTickPosition(QSlider::TicksBelow);

    Label1 = new QLabel(tr("ms"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(304, 152, 25, 17);

    // Picture2, Picture3, Dir1, File1, Drive1, lst, cmdexec, Slider1, Label1.
    QWidget *const order[] = {Picture2, Picture3, Dir1, File1, Drive1, lst, cmdexec, Slider1, Label1};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    Dir1->setFocus();
}

QString Form1::openFolder(const QString &folder)
{
    return Dir1->setPath(folder);
}

void Form1::Delay(int ms)
{
    kestravo::Delay(ms, m_counter, m_pump, [this] { return m_stopRequested; });
}

void Form1::setPacing(kestravo::TickCounter counter, kestravo::EventPump pump)
{
    m_counter = std::move(counter);
    m_pump = std::move(pump);
}

void Form1::Drive1_Change()
{
    // Each drive reopens where the user last was on it, as drives have
    // always kept a current folder of their own.
    const QString drive = Drive1->drive();
    QString target = m_folderOnDrive.value(drive, drive);
    if (target != drive && !folderProblem(target).isEmpty())
        target = drive;
    const QString problem = Dir1->setPath(target);
    if (!problem.isEmpty()) {
        Drive1->showFolder(Dir1->path());
        tell(problem, true);
    }
}

void Form1::Dir1_Change()
{
    const QString path = Dir1->path();
    File1->setFolder(path);
    Drive1->showFolder(path);
    const QString drive = Drive1->drive();
    if (!drive.isEmpty())
        m_folderOnDrive.insert(drive, path);
}

void Form1::cmdexec_Click()
{
    // The button is hidden during a run; this guards a call from code.
    if (m_running)
        return;
    m_running = true;
    m_stopRequested = false;
    m_runFolder.clear();
    m_runNames.clear();
    m_runIndex = -1;
    m_progressRowOf.clear();

    kestravo::RunOptions options;
    // Pictures are decoded ahead on the other cores while this one pauses.
    options.jobs = qMax(1, QThread::idealThreadCount());
    options.counter = m_counter;
    options.pump = m_pump;
    m_lastRun = kestravo::ConvertFolder(*this, m_canvas, options);

    m_running = false;
    m_runFolder.clear();
    m_runNames.clear();
    // The run may have made the output folder.
    Dir1->refresh();
    emit runFinished();

    if (m_closeRequested) {
        close();
        return;
    }
    const QString report = runReport(m_lastRun);
    if (!report.isEmpty())
        tell(report, !m_lastRun.fatalError.isEmpty());
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        // The run ends at its next pause and writes the page for what it has
        // converted; the window closes after that.
        m_closeRequested = true;
        requestStop();
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

void Form1::requestStop()
{
    m_stopRequested = true;
}

void Form1::tell(const QString &message, bool isError)
{
    // Not modal to the application: during a run the pauses go on, and the
    // box waits for the user without holding up the slideshow.
    auto *box = new QMessageBox(isError ? QMessageBox::Critical : QMessageBox::Warning, tr("Kestravo"), message,
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("message"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// kestravo::RunControls

void Form1::setFilePattern(const QString &pattern)
{
    File1->setPattern(pattern);
}

void Form1::setFileFolder(const QString &folder)
{
    File1->setFolder(folder);
    if (m_running) {
        m_runFolder = File1->folder();
        m_runNames = File1->names();
    }
}

QStringList Form1::fileNames() const
{
    return File1->names();
}

void Form1::selectFile(int index)
{
    m_runIndex = index;
    if (!m_running || index < 0 || index >= m_runNames.size()) {
        File1->select(index);
        return;
    }
    // The user may have browsed away during a pause, or back again with
    // other files in the folder: highlight the file itself if it is shown.
    if (File1->folder() != m_runFolder) {
        File1->select(-1);
        return;
    }
    const QStringList &shown = File1->names();
    const QString &name = m_runNames.at(index);
    const int row = index < shown.size() && shown.at(index) == name ? index : int(shown.indexOf(name));
    File1->select(row);
}

QString Form1::dirPath() const
{
    return Dir1->path();
}

void Form1::clearProgress()
{
    lst->clear();
    m_progressRowOf.clear();
}

void Form1::appendProgress(const QString &entry)
{
    m_progressRowOf.insert(m_runIndex, lst->count());
    lst->append(entry);
}

void Form1::showStartButton()
{
    cmdexec->show();
}

void Form1::hideStartButton()
{
    cmdexec->hide();
}

void Form1::showPreview()
{
    Image3->show();
}

void Form1::hidePreview()
{
    Image3->hide();
}

void Form1::setPreviewPicture(const QImage &canvas)
{
    Picture2->setImage(canvas);
    Image3->setPicture(canvas);
}

int Form1::sliderValue() const
{
    return Slider1->value();
}

void Form1::reportFailure(int index, const QString &, const QString &reason)
{
    lst->markFailed(m_progressRowOf.value(index, -1), reason);
}

bool Form1::stopRequested() const
{
    return m_stopRequested;
}

} // namespace kestravo::window
