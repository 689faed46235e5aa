#pragma once

#include <QImage>
#include <QWidget>

namespace kestravo::window {

// The preview: shows a picture at its own size and takes that size.
class ImageView : public QWidget
{
    Q_OBJECT

public:
    explicit ImageView(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};

} // namespace kestravo::window
