#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace kestravo::window {

// The progress entries of a run, one per picture, a failed one marked with
// its reason.
class ProgressModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        FailedRole = Qt::UserRole + 1, // bool
        ReasonRole, // why the picture failed, "" when it did not
    };

    using QAbstractListModel::QAbstractListModel;

    void clear();
    void append(const QString &entry);
    void markFailed(int row, const QString &reason);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Entry
    {
        QString text;
        QString reason;
    };

    QList<Entry> m_entries;
};

} // namespace kestravo::window
