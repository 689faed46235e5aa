/*
 * A list view that owns its model and passes changes on to it; a row keeps its number until the
 * list is cleared.
 */
#include "progresslist.h"

#include "progressmodel.h"

namespace kestravo::window {

ProgressList::ProgressList(QWidget *parent)
    : QListView(parent)
    , m_model(new ProgressModel(this))
{
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ProgressList::clear()
{
    m_model->clear();
}

void ProgressList::append(const QString &entry)
{
    m_model->append(entry);
    scrollToBottom();
}

// The model ignores a row out of range, such as the -1 Form1 passes for a picture that has no row.
void ProgressList::markFailed(int row, const QString &reason)
{
    m_model->markFailed(row, reason);
}

int ProgressList::count() const
{
    return m_model->rowCount();
}

QString ProgressList::entry(int row) const
{
    return m_model->index(row).data().toString();
}

} // namespace kestravo::window
