#pragma once

#include "volumes.h"

#include <QComboBox>

namespace kestravo::window {

// The drive list: the volumes of the machine, one of them current.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveList(QWidget *parent = nullptr);

    // The root of the current volume.
    QString drive() const;

    // Makes the volume holding `folder` current without announcing a change:
    // the list follows the directory list wherever that goes.
    void showFolder(const QString &folder);

    // Makes the entry at `index` current as if the user had picked it.
    void pick(int index);

    int indexOfDrive(const QString &root) const;

    // Lists the volumes anew, keeping the current one.
    void refresh();

    void showPopup() override;

signals:
    // The user picked another volume.
    void driveChanged();

private:
    void setVolumes(const QList<Volume> &volumes);

    QList<Volume> m_volumes;
    QString m_shownFolder;
};

} // namespace kestravo::window
