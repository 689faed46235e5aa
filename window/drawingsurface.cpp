/*
 * Keeps the image last set and paints it unscaled inside the sunken frame, at its top left corner.
 */
#include "drawingsurface.h"

#include <QPainter>

namespace kestravo::window {

DrawingSurface::DrawingSurface(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::NoFocus);
}

void DrawingSurface::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void DrawingSurface::paintEvent(QPaintEvent *event)
{
    // The base class draws the frame, which is needed with or without an image.
    QFrame::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_image);
}

} // namespace kestravo::window
