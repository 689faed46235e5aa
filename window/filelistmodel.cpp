/*
 * Serves a list of file names to a view, with the name also as tooltip.
 */
#include "filelistmodel.h"

namespace kestravo::window {

void FileListModel::setNames(const QStringList &names)
{
    // The reset makes views drop row numbers that belonged to the old names.
    beginResetModel();
    m_names = names;
    endResetModel();
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_names.at(index.row());
    return {};
}

} // namespace kestravo::window
