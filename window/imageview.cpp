#include "imageview.h"

#include <QPainter>

namespace kestravo::window {

ImageView::ImageView(QWidget *parent)
    : QWidget(parent)
{
    // Nothing behind it to blend with: the picture covers every pixel, and
    // while empty the window's background shows through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageView::setPicture(const QImage &picture)
{
    // The canvas keeps changing; this keeps the picture as it was given.
    m_picture = picture.copy();
    if (!m_picture.isNull() && size() != m_picture.size())
        resize(m_picture.size());
    update();
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

} // namespace kestravo::window
