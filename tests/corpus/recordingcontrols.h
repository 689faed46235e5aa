#pragma once

#include "picturelist.h"
#include "runcontrols.h"

#include <QList>
#include <QPair>

namespace kestravo::testing {

// The front end of a run with no window: it lists the folder it is given,
// never pauses, and keeps what the run reported.
class RecordingControls : public RunControls
{
public:
    explicit RecordingControls(QString folder)
        : m_folder(std::move(folder))
    {
    }

    void setFilePattern(const QString &pattern) override { m_pattern = pattern; }
    void setFileFolder(const QString &folder) override { m_names = listFolder(folder, m_pattern); }
    QStringList fileNames() const override { return m_names; }
    void selectFile(int) override { }
    QString dirPath() const override { return m_folder; }
    void clearProgress() override { }
    void appendProgress(const QString &) override { }
    void showStartButton() override { }
    void hideStartButton() override { }
    void showPreview() override { }
    void hidePreview() override { }
    void setPreviewPicture(const QImage &) override { }
    int sliderValue() const override { return 0; }
    void reportFailure(int, const QString &fileName, const QString &reason) override
    {
        failures.append({fileName, reason});
    }
    bool stopRequested() const override { return false; }

    QList<QPair<QString, QString>> failures; // file name, reason

private:
    QString m_folder;
    QString m_pattern;
    QStringList m_names;
};

} // namespace kestravo::testing
