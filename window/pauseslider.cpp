/*
 * Keeps the slider's tooltip equal to its value and, while the handle is held, pops up the same
 * text beside it.
 */
#include "pauseslider.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace kestravo::window {

PauseSlider::PauseSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setToolTip(valueText());
    // A change by key or from code only refreshes the hover text; isSliderDown keeps the popup to
    // dragging.
    connect(this, &QSlider::valueChanged, this, [this] {
        setToolTip(valueText());
        if (isSliderDown())
            showValueTip();
    });
    connect(this, &QSlider::sliderPressed, this, &PauseSlider::showValueTip);
}

QString PauseSlider::valueText() const
{
    return tr("%1 ms").arg(value());
}

void PauseSlider::showValueTip()
{
    // Above the handle, so the finger or pointer does not cover it.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The negative y lifts the point one handle height above the slider's top edge.
    QToolTip::showText(mapToGlobal(QPoint(handle.center().x(), -handle.height())), valueText(), this);
}

} // namespace kestravo::window
