/*
 * Holds each progress row as a text and a failure reason, and serves both to views by role. A
 * non-empty reason is the only mark of failure: data derives the colour, the tooltip and
 * FailedRole from it. Each change is announced to attached views.
 */
#include "progressmodel.h"

#include <QBrush>
#include <QColor>

namespace kestravo::window {

void ProgressModel::clear()
{
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void ProgressModel::append(const QString &entry)
{
    const int row = int(m_entries.size());
    // The row must be announced before it is added: with 3 entries, the new one is row 3.
    beginInsertRows({}, row, row);
    m_entries.append({entry, QString()});
    endInsertRows();
}

void ProgressModel::markFailed(int row, const QString &reason)
{
    if (row < 0 || row >= m_entries.size())
        return;
    // An empty reason would read as not failed, hence the substitute.
    m_entries[row].reason = reason.isEmpty() ? tr("failed") : reason;
    emit dataChanged(index(row), index(row));
}

int ProgressModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ProgressModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries.at(index.row());
    const bool failed = !entry.reason.isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        return entry.text;
    case Qt::ToolTipRole:
        return failed ? entry.reason : QVariant();
    case Qt::ForegroundRole:
        return failed ? QBrush(QColor(0xb0, 0x00, 0x00)) : QVariant();
    case FailedRole:
        return failed;
    case ReasonRole:
        return entry.reason;
    default:
        return {};
    }
}

} // namespace kestravo::window
