#pragma once

#include "canvas.h"
#include "convertfolder.h"
#include "delay.h"
#include "runcontrols.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace kestravo::window {

class DirList;
class DrawingSurface;
class DriveList;
class FileList;
class ImageView;
class PauseSlider;
class ProgressList;

// The program's only window. The user picks a drive and a folder, sets the
// pause with the slider and presses the emblem to run the slideshow, which
// converts the folder's pictures and shows each in the preview. The window
// is what the run reads and moves while it goes.
class Form1 : public QWidget, public kestravo::RunControls
{
    Q_OBJECT

public:
    // `owner` only keeps the window out of the taskbar; it is never shown.
    explicit Form1(QWidget *owner = nullptr);
    ~Form1() override;

    // Opens the lists on `folder`; "" or why it cannot be opened.
    QString openFolder(const QString &folder);

    // Holds for `ms` milliseconds while the window stays responsive; a stop
    // request (Esc, closing) ends it early.
    void Delay(int ms);

    bool isRunning() const { return m_running; }
    const kestravo::RunResult &lastRun() const { return m_lastRun; }

    // The clock and the event pump the run paces itself with; tests step
    // them by hand.
    void setPacing(kestravo::TickCounter counter, kestravo::EventPump pump);

    // kestravo::RunControls
    void setFilePattern(const QString &pattern) override;
    void setFileFolder(const QString &folder) override;
    QStringList fileNames() const override;
    void selectFile(int index) override;
    QString dirPath() const override;
    void clearProgress() override;
    void appendProgress(const QString &entry) override;
    void showStartButton() override;
    void hideStartButton() override;
    void showPreview() override;
    void hidePreview() override;
    void setPreviewPicture(const QImage &canvas) override;
    int sliderValue() const override;
    void reportFailure(int index, const QString &fileName, const QString &reason) override;
    bool stopRequested() const override;

public slots:
    void Drive1_Change();
    void Dir1_Change();
    void cmdexec_Click();

signals:
    // A run has ended and the window is idle again.
    void runFinished();
    // The window has closed for good; the program ends with it.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void requestStop();
    void tell(const QString &message, bool isError);

    kestravo::Canvas m_canvas;

    PauseSlider *Slider1;
    QPushButton *cmdexec;
    DriveList *Drive1;
    FileList *File1;
    DirList *Dir1;
    DrawingSurface *Picture3;
    DrawingSurface *Picture2;
    ProgressList *lst;
    QLabel *Label1;
    ImageView *Image3;

    kestravo::TickCounter m_counter = kestravo::tickCount;
    kestravo::EventPump m_pump = kestravo::pumpEvents;
    kestravo::RunResult m_lastRun;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_closeRequested = false;

    // The run's own view of the file list, taken when it pointed the list
    // at its folder: browsing during a pause must not move the highlight
    // onto some other folder's files.
    QString m_runFolder;
    QStringList m_runNames;
    int m_runIndex = -1;
    QHash<int, int> m_progressRowOf; // picture index -> progress row
    QHash<QString, QString> m_folderOnDrive; // last folder opened on each drive
};

} // namespace kestravo::window
