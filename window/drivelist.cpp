/*
 * Fills a combo box with the machine's volumes and keeps one current. Entry i of the box stands
 * for element i of m_volumes, so setVolumes() replaces both together. The folder last shown is
 * remembered and decides the current entry after each refill. Signals are blocked while entries
 * change, so driveChanged() comes from pick() alone.
 */
#include "drivelist.h"

#include <QSignalBlocker>
#include <QStyle>

namespace kestravo::window {

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
    setIconSize(QSize(16, 16));
    refresh();
    connect(this, &QComboBox::activated, this, &DriveList::pick);
}

QString DriveList::drive() const
{
    const int index = currentIndex();
    return index >= 0 && index < m_volumes.size() ? m_volumes.at(index).root : QString();
}

int DriveList::indexOfDrive(const QString &root) const
{
    for (int i = 0; i < m_volumes.size(); ++i) {
        if (m_volumes.at(i).root == root)
            return i;
    }
    return -1;
}

void DriveList::showFolder(const QString &folder)
{
    m_shownFolder = folder;
    const QSignalBlocker blocker(this);
    QString root = volumeRootOf(folder, m_volumes);
    // The volume may have appeared since the last listing, so list again and look once more. If it
    // is still unknown, index -1 leaves no entry current.
    if (root.isEmpty()) {
        refresh();
        root = volumeRootOf(folder, m_volumes);
    }
    setCurrentIndex(indexOfDrive(root));
}

void DriveList::pick(int index)
{
    if (index < 0 || index >= m_volumes.size())
        return;
    {
        // The inner block ends the blocking before driveChanged(), which would otherwise be
        // swallowed too.
        const QSignalBlocker blocker(this);
        setCurrentIndex(index);
    }
    emit driveChanged();
}

void DriveList::refresh()
{
    setVolumes(browsableVolumes());
}

void DriveList::showPopup()
{
    // Media may have come or gone since the list was made.
    refresh();
    QComboBox::showPopup();
}

void DriveList::setVolumes(const QList<Volume> &volumes)
{
    const QSignalBlocker blocker(this);
    m_volumes = volumes;
    clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const Volume &volume : m_volumes) {
        addItem(icon, volume.displayText());
        setItemData(count() - 1, volume.root, Qt::ToolTipRole);
    }
    // clear() dropped the current entry, and the volume may now have another index.
    if (!m_shownFolder.isEmpty())
        setCurrentIndex(indexOfDrive(volumeRootOf(m_shownFolder, m_volumes)));
}

} // namespace kestravo::window
