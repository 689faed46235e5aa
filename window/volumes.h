#pragma once

#include <QList>
#include <QString>

namespace kestravo::window {

struct Volume
{
    QString root; // native path of its top folder: "/", "/media/usb", "C:\"
    QString label; // the volume's name, may be empty
    bool ready = true;

    // What the drive list shows: "c: [System]" on Windows, "/media/usb [USB]" elsewhere.
    QString displayText() const;
};

// The volumes a person browses, sorted by root, the system's own pseudo
// filesystems (proc, sysfs, cgroups, ...) and single-file mounts left out.
// On Windows every drive letter is listed, ready or not.
QList<Volume> browsableVolumes();

// The root of the volume that holds `folder`, among `volumes`: the longest
// root that contains it.
QString volumeRootOf(const QString &folder, const QList<Volume> &volumes);

} // namespace kestravo::window
