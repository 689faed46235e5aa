// Renders an SVG master to a PNG of the given size:
//   kestravo-render-art MASTER.svg OUT.png WIDTH HEIGHT
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: kestravo-render-art MASTER.svg OUT.png WIDTH HEIGHT\n";
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        QTextStream(stderr) << "kestravo-render-art: cannot read " << args.at(1) << "\n";
        return 1;
    }
    // A width or height that is not a number becomes 0, which makes a null image; save() then
    // fails and the exit code is 1.
    QImage image(args.at(3).toInt(), args.at(4).toInt(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the drawing need not cover them all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter has to let go of the image before it is saved.
    painter.end();
    return image.save(args.at(2)) ? 0 : 1;
}
