#pragma once

#include "canvas.h"
#include "delay.h"
#include "runcontrols.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kestravo {

struct RunOptions
{
    // Threads that decode and write pictures; the composition itself is
    // always in order, so the output is the same for any number.
    int jobs = 1;
    TickCounter counter = tickCount;
    EventPump pump = pumpEvents;
};

struct FileFailure
{
    int index; // in the run's list of pictures
    QString fileName;
    QString reason;
};

struct RunResult
{
    QString folder; // the run folder, ending in a separator
    QString outputFolder;
    QString pagePath;
    QStringList pictures; // the names the run set out to convert
    QStringList galleryNames; // those that were written, in order
    QList<FileFailure> failures; // by rising index
    QString fatalError; // the run could not start; nothing was changed
    QString pageError; // the gallery page could not be written
    bool stopped = false; // ended early on request

    int converted() const { return int(galleryNames.size()); }
    bool succeeded() const { return fatalError.isEmpty() && pageError.isEmpty() && failures.isEmpty(); }
};

// Converts every GIF of the folder that `controls` has open into a composed
// BMP in its "bmp" subfolder, pausing after each as the slider says, and
// ends with the gallery page there. The folder and its pictures are taken
// once, at the start: browsing while the run pauses changes nothing about
// it. A picture that cannot be read or written is reported and left out;
// the others go on.
RunResult ConvertFolder(RunControls &controls, Canvas &canvas, const RunOptions &options = {});

} // namespace kestravo
