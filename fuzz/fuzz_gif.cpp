// The path every picture of a run takes, from the file's bytes to the canvas:
// whatever the bytes, it must end in a picture within the limits or in a
// reason, never in a crash, a hang or undefined behaviour.

#include "canvas.h"
#include "gifdecoder.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Not copied: a read past the end lands outside the fuzzer's buffer.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const kestravo::DecodedPicture picture = kestravo::decodeGif(bytes);
    if (!picture.ok()) {
        if (picture.error.isEmpty())
            std::abort(); // refused without saying why
        return 0;
    }
    const QImage &image = picture.image;
    if (image.format() != QImage::Format_RGB32 || image.width() > kestravo::maxPictureSide
        || image.height() > kestravo::maxPictureSide
        || qint64(image.width()) * image.height() > kestravo::maxPicturePixels)
        std::abort();

    kestravo::Canvas canvas;
    canvas.compose(image);
    if (canvas.image().size() != kestravo::canvasSize)
        std::abort();
    return 0;
}
