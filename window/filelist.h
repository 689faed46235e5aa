#pragma once

#include <QListView>
#include <QStringList>

namespace kestravo::window {

class FileListModel;

// The file list: the files of one folder that match a name pattern, listed
// exactly as the run lists them, so that a row index means the same file to
// both.
class FileList : public QListView
{
    Q_OBJECT

public:
    explicit FileList(QWidget *parent = nullptr);

    QString pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);

    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);

    const QStringList &names() const;
    int count() const { return int(names().size()); }

    // Highlights the row at `index` and scrolls it into view; -1 clears.
    void select(int index);
    int selectedRow() const;
    QString selectedName() const;

private:
    void relist();

    FileListModel *m_model;
    QString m_pattern;
    QString m_folder;
};

} // namespace kestravo::window
