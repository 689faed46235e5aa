#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace kestravo {

// What a run needs of the front end that starts it: the window implements it
// with its controls, the command line with a terminal, tests with a fake.
// Every call comes from the thread that called ConvertFolder.
class RunControls
{
public:
    virtual ~RunControls() = default;

    // The file list.
    virtual void setFilePattern(const QString &pattern) = 0;
    virtual void setFileFolder(const QString &folder) = 0;
    virtual QStringList fileNames() const = 0;
    virtual void selectFile(int index) = 0;

    // The directory list: the folder the run converts.
    virtual QString dirPath() const = 0;

    // The progress list.
    virtual void clearProgress() = 0;
    virtual void appendProgress(const QString &entry) = 0;

    // The start button.
    virtual void showStartButton() = 0;
    virtual void hideStartButton() = 0;

    // The preview.
    virtual void showPreview() = 0;
    virtual void hidePreview() = 0;
    virtual void setPreviewPicture(const QImage &canvas) = 0;

    // The slider: the pause after each picture, in milliseconds.
    virtual int sliderValue() const = 0;

    // A picture that was skipped, by its index in fileNames() and the reason.
    virtual void reportFailure(int index, const QString &fileName, const QString &reason) = 0;

    // Asked at every pause; true ends the run there, and the page is written
    // for the pictures converted so far.
    virtual bool stopRequested() const = 0;
};

} // namespace kestravo
