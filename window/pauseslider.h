#pragma once

#include <QSlider>

namespace kestravo::window {

// The slider that sets the pause after each picture. Hovering over it or
// dragging it shows the value in milliseconds.
class PauseSlider : public QSlider
{
    Q_OBJECT

public:
    explicit PauseSlider(QWidget *parent = nullptr);

    // The text the slider shows for its value, e.g. "100 ms".
    QString valueText() const;

private:
    void showValueTip();
};

} // namespace kestravo::window
