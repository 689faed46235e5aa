#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace kestravo::window {

// File names, one row each. A plain list behind a view, so that a folder of
// tens of thousands of files costs one string per file and nothing more.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setNames(const QStringList &names);
    const QStringList &names() const { return m_names; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QStringList m_names;
};

} // namespace kestravo::window
