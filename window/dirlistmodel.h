#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QList>
#include <QString>

namespace kestravo::window {

// The rows of the classic directory list: the open folder's ancestors from
// the root down, the open folder itself, then its subfolders by name.
class DirListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        PathRole = Qt::UserRole + 1, // native path of the row's folder
        DepthRole, // how far the row is indented
        OpenRole, // true for the open folder and its ancestors
    };

    explicit DirListModel(QObject *parent = nullptr);

    // Opens `folder`; returns "" or, leaving the rows as they were, why it
    // cannot be opened.
    QString setFolder(const QString &folder);
    QString folder() const { return m_folder; }

    // Lists the open folder's subfolders again.
    void refresh();

    int openRow() const { return m_ancestors - 1; }
    QString pathAt(int row) const;

    void setIcons(const QIcon &open, const QIcon &closed);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Row
    {
        QString path;
        QString name;
        int depth;
    };

    QList<Row> m_rows;
    int m_ancestors = 0;
    QString m_folder;
    QIcon m_openIcon;
    QIcon m_closedIcon;
};

} // namespace kestravo::window
