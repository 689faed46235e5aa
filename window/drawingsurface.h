#pragma once

#include <QFrame>
#include <QImage>

namespace kestravo::window {

// A drawing surface with a two-pixel frame that keeps its picture off
// screen. The window's two surfaces lie below its visible area; they hold
// what the run composes from and onto.
class DrawingSurface : public QFrame
{
    Q_OBJECT

public:
    explicit DrawingSurface(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace kestravo::window
