#include "filelist.h"

#include "filelistmodel.h"
#include "picturelist.h"

namespace kestravo::window {

FileList::FileList(QWidget *parent)
    : QListView(parent)
    , m_model(new FileListModel(this))
    , m_pattern(QLatin1String(kestravo::everyFilePattern))
{
    setModel(m_model);
    // Every row is one line of text: the view can then lay out and scroll a
    // huge folder without measuring each name.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void FileList::setPattern(const QString &pattern)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    relist();
}

void FileList::setFolder(const QString &folder)
{
    // Always listed afresh, as setting the folder has always refreshed the
    // list, even when it is the same folder.
    m_folder = folder;
    relist();
}

const QStringList &FileList::names() const
{
    return m_model->names();
}

void FileList::select(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex row = m_model->index(index);
    setCurrentIndex(row);
    scrollTo(row);
}

int FileList::selectedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

QString FileList::selectedName() const
{
    const int row = selectedRow();
    return row >= 0 ? names().at(row) : QString();
}

void FileList::relist()
{
    m_model->setNames(m_folder.isEmpty() ? QStringList() : kestravo::listFolder(m_folder, m_pattern));
}

} // namespace kestravo::window
