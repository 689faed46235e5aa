#include "bmpfile.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QSaveFile>

namespace kestravo {

QString saveBmp(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("kestravo::BmpFile", "cannot be written: %1").arg(file.errorString());

    // Qt writes 32-bit images as 24-bit BMP, the most widely read form.
    QImageWriter writer(&file, "bmp");
    if (!writer.write(image)) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        file.cancelWriting();
        return QCoreApplication::translate("kestravo::BmpFile", "cannot be written: %1").arg(reason);
    }
    if (!file.commit())
        return QCoreApplication::translate("kestravo::BmpFile", "cannot be written: %1").arg(file.errorString());
    return QString();
}

} // namespace kestravo
