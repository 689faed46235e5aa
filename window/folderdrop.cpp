#include "folderdrop.h"

#include "folderaccess.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace kestravo::window {

namespace {

// Opening a folder takes nothing from the drag's source. Never a move: the
// source would then delete what it believes the window took.
Qt::DropAction harmlessAction(Qt::DropActions possible)
{
    if (possible & Qt::LinkAction)
        return Qt::LinkAction;
    if (possible & Qt::CopyAction)
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}

// The place `url` names on this machine, or "".
QString localPath(const QUrl &url)
{
    if (!url.isLocalFile())
        return QString();
#ifndef Q_OS_WIN
    // file://host/... is another machine's file; only Windows reaches such a
    // path as a share.
    if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return QString();
#endif
    return url.toLocalFile();
}

} // namespace

QString droppedFolder(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    QString folder;
    for (const QUrl &url : data->urls()) {
        const QString path = localPath(url);
        if (path.isEmpty())
            return QString();
        const QFileInfo info(path);
        QString place;
        if (info.isDir())
            place = cleanFolder(info.absoluteFilePath());
        else if (info.isFile())
            place = cleanFolder(info.absolutePath());
        else
            return QString();
        if (!folder.isEmpty() && place != folder)
            return QString();
        folder = place;
    }
    return folder;
}

FolderDrop::FolderDrop(QWidget *window, std::function<bool()> busy, std::function<void(const QString &)> open)
    : QObject(window)
    , m_busy(std::move(busy))
    , m_open(std::move(open))
{
    // The lists and the button take no drops, so a drop anywhere on the
    // window arrives at the window itself.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FolderDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const bool entering = event->type() == QEvent::DragEnter;
        if (entering)
            m_dragFolder = droppedFolder(drag->mimeData());
        const Qt::DropAction action = harmlessAction(drag->possibleActions());
        // Taken in whenever it brings a folder, even during a run: a window
        // that refuses the enter hears nothing more of the drag, and would
        // still refuse it after the run. Each move, which always follows the
        // enter, says whether it can be dropped now.
        if (!m_dragFolder.isEmpty() && action != Qt::IgnoreAction && (entering || !m_busy())) {
            drag->setDropAction(action);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        m_dragFolder.clear();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        m_dragFolder.clear();
        // Read again: the folder may have gone since the drag came in.
        const QString folder = droppedFolder(drop->mimeData());
        const Qt::DropAction action = harmlessAction(drop->possibleActions());
        if (folder.isEmpty() || action == Qt::IgnoreAction || m_busy()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(action);
        drop->accept();
        m_open(folder);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace kestravo::window
