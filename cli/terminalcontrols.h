#pragma once

#include "convertfolder.h"
#include "runcontrols.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace kestravo::cli {

// The run's front end on a terminal: the "controls" are the folder given on
// the command line, a fixed pause, and progress written to stderr — a bar
// that redraws itself on a terminal, one line per picture anywhere else.
class TerminalControls : public RunControls
{
public:
    TerminalControls(QString folder, int pauseMs, std::FILE *out = stderr);

    void setFilePattern(const QString &pattern) override { m_pattern = pattern; }
    void setFileFolder(const QString &folder) override;
    QStringList fileNames() const override { return m_names; }
    void selectFile(int index) override;
    QString dirPath() const override { return m_folder; }
    void clearProgress() override {}
    void appendProgress(const QString &) override {}
    void showStartButton() override {}
    void hideStartButton() override {}
    void showPreview() override {}
    void hidePreview() override;
    void setPreviewPicture(const QImage &) override {}
    int sliderValue() const override { return m_pauseMs; }
    void reportFailure(int index, const QString &fileName, const QString &reason) override;
    bool stopRequested() const override;

    void printSummary(const RunResult &result);

private:
    void print(const QString &text);
    void drawBar(int done, const QString &current);
    void clearBar();

    const QString m_folder;
    const int m_pauseMs;
    std::FILE *const m_out;
    const bool m_interactive;
    QString m_pattern;
    QStringList m_names;
    bool m_barShown = false;
};

} // namespace kestravo::cli
