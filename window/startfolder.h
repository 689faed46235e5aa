#pragma once

#include <QString>
#include <QStringList>

namespace kestravo::window {

struct StartRequest
{
    QString folder; // the folder to open, checked; empty when not starting
    QString message; // for the terminal: help, version or why not
    int exitCode = 0; // when not starting
    bool start() const { return !folder.isEmpty(); }
};

// Reads `kestravo [FOLDER]` (the program's arguments, its name first). The
// window opens on FOLDER, or on the current folder without one.
StartRequest parseStart(const QStringList &arguments);

} // namespace kestravo::window
