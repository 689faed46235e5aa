#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace kestravo::window {

// The folder that dropping `data` opens: the folder itself, or the folder of
// a file; several files of one folder open that folder. "" when the drag
// brings no such place: no URLs, anything not on this machine, something that
// is neither a folder nor a file, or places in more than one folder.
QString droppedFolder(const QMimeData *data);

// Lets people drop a folder, or a file in it, anywhere on `window`: the
// window accepts drops, and `open` is given the folder. While `busy` says so
// every drag is refused, the cursor showing that nothing can be dropped.
class FolderDrop : public QObject
{
public:
    FolderDrop(QWidget *window, std::function<bool()> busy, std::function<void(const QString &)> open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_busy;
    std::function<void(const QString &)> m_open;
    QString m_dragFolder; // what the drag in progress would open
};

} // namespace kestravo::window
