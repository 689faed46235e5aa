/*
 * Shows the folder rows of a DirListModel and turns double clicks and Enter into folder changes.
 * Both go through openRow() to setPath(), where the model checks and loads the folder. setPath()
 * hands a problem back to its caller, while openRow() reports it with openFailed(). Loading resets
 * the model and so loses the current row, which is why the highlight is set again after each load.
 */
#include "dirlist.h"

#include "dirlistmodel.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace kestravo::window {
namespace {

// Steps each row right by its depth; deep paths stop stepping so that the
// names stay readable in a narrow list.
class IndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int indent(const QModelIndex &index)
    {
        // Six pixels per level, up to 36: depth 3 gives 18, depth 10 gives 36.
        return qMin(index.data(DirListModel::DepthRole).toInt(), 6) * 6;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        shifted.rect.adjust(indent(index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Must add the same indent that paint() takes away, or names would be cut short.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }
};

} // namespace

DirList::DirList(QWidget *parent)
    : QListView(parent)
    , m_model(new DirListModel(this))
{
    m_model->setIcons(style()->standardIcon(QStyle::SP_DirOpenIcon), style()->standardIcon(QStyle::SP_DirClosedIcon));
    setModel(m_model);
    setItemDelegate(new IndentDelegate(this));
    // The width of a row depends on its depth, so one row cannot be measured for all.
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(14, 14));
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) { openRow(index.row()); });
}

QString DirList::path() const
{
    return m_model->folder();
}

QString DirList::setPath(const QString &folder)
{
    // Taken first, because setFolder() replaces it.
    const QString before = m_model->folder();
    const QString problem = m_model->setFolder(folder);
    if (!problem.isEmpty())
        return problem;
    highlightOpenFolder();
    // Emitted last, so that listeners find the new rows and highlight in place.
    if (m_model->folder() != before)
        emit changed();
    return QString();
}

void DirList::refresh()
{
    m_model->refresh();
    highlightOpenFolder();
}

void DirList::openRow(int row)
{
    const QString target = m_model->pathAt(row);
    if (target.isEmpty())
        return;
    const QString problem = setPath(target);
    if (!problem.isEmpty()) {
        // The rows are unchanged after a failure, but the highlight may sit on the refused row; it
        // goes back to the open folder before anyone is told.
        highlightOpenFolder();
        emit openFailed(problem);
    }
}

void DirList::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        openRow(currentIndex().row());
        // Not passed on, so the base class does not act on the same key press.
        return;
    }
    QListView::keyPressEvent(event);
}

void DirList::highlightOpenFolder()
{
    // Before a folder is set the row is -1, which gives an invalid index and no current row.
    const QModelIndex open = m_model->index(m_model->openRow());
    setCurrentIndex(open);
    scrollTo(open);
}

} // namespace kestravo::window
