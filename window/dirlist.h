#pragma once

#include <QListView>

namespace kestravo::window {

class DirListModel;

// The directory list in the classic style: ancestors above the open folder,
// its subfolders below. A double click or Enter opens the highlighted row.
class DirList : public QListView
{
    Q_OBJECT

public:
    explicit DirList(QWidget *parent = nullptr);

    QString path() const;

    // Opens `folder`; "" on success, else why not, the list staying as it
    // was. Announces changed() when the open folder is another one.
    QString setPath(const QString &folder);

    // Lists the open folder's subfolders again, quietly.
    void refresh();

    // Opens the folder of `row`, as a double click on it does.
    void openRow(int row);

    DirListModel *dirModel() const { return m_model; }

signals:
    void changed();
    // The user asked to open a folder that cannot be opened.
    void openFailed(const QString &problem);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void highlightOpenFolder();

    DirListModel *m_model;
};

} // namespace kestravo::window
