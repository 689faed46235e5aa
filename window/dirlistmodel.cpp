/*
 * Flattens a folder's place in the tree into rows for a list view. setFolder() checks the folder,
 * builds the rows in a local list and swaps them in within one model reset, so a refused folder
 * changes nothing. The count of ancestors includes the open folder itself: rows below that number
 * are open, and the last of them is the open folder. Rows and count must therefore change
 * together.
 */
#include "dirlistmodel.h"

#include "folderaccess.h"
#include "picturelist.h"

#include <QDir>

#include <algorithm>

namespace kestravo::window {

DirListModel::DirListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

QString DirListModel::setFolder(const QString &folder)
{
    const QString problem = folderProblem(folder);
    if (!problem.isEmpty())
        return problem;

    const QString path = cleanFolder(folder);
    QList<Row> rows;
    for (QDir dir(path);;) {
        const QString native = QDir::toNativeSeparators(dir.absolutePath());
        // The walk goes upwards, so prepending puts the root first. A root has no directory name
        // and shows its path instead.
        rows.prepend({native, dir.isRoot() ? native : dir.dirName(), 0});
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    // Depths are known only once the walk has reached the top. For /usr/share they are 0, 1 and 2,
    // and the subfolders all get 3.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].depth = i;
    const int ancestors = int(rows.size());

    QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(), kestravo::fileNameLess);
    // A root path already ends in a separator and must not get a second one.
    const QString prefix = path.endsWith(QDir::separator()) ? path : path + QDir::separator();
    for (const QString &name : std::as_const(names))
        rows.append({prefix + name, name, ancestors});

    beginResetModel();
    m_rows = rows;
    m_ancestors = ancestors;
    m_folder = path;
    endResetModel();
    return QString();
}

void DirListModel::refresh()
{
    if (!m_folder.isEmpty())
        setFolder(m_folder);
}

QString DirListModel::pathAt(int row) const
{
    // An empty path for a row out of range tells DirList::openRow() to do nothing.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).path : QString();
}

void DirListModel::setIcons(const QIcon &open, const QIcon &closed)
{
    m_openIcon = open;
    m_closedIcon = closed;
    // With no rows there is no first or last index to announce.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), {Qt::DecorationRole});
}

int DirListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DirListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const bool open = index.row() < m_ancestors;
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case Qt::ToolTipRole:
    case PathRole:
        return row.path;
    case Qt::DecorationRole:
        return open ? m_openIcon : m_closedIcon;
    case DepthRole:
        return row.depth;
    case OpenRole:
        return open;
    default:
        return {};
    }
}

} // namespace kestravo::window
