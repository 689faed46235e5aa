#include "gifdecoder.h"

#include "translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#endif

KESTRAVO_TR_CONTEXT(kestravo::GifDecoder)

namespace kestravo {
namespace {

struct Reader
{
    const QByteArray &data;
    qsizetype position = 0;
};

int readFromMemory(GifFileType *gif, GifByteType *buffer, int length)
{
    auto *reader = static_cast<Reader *>(gif->UserData);
    const qsizetype available = reader->data.size() - reader->position;
    const int count = int(std::min<qsizetype>(length, available));
    if (count > 0) {
        std::memcpy(buffer, reader->data.constData() + reader->position, size_t(count));
        reader->position += count;
    }
    return count;
}

struct GifCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

DecodedPicture failure(const QString &reason)
{
    return DecodedPicture{QImage(), reason};
}

QString tooLarge(qint64 width, qint64 height)
{
    return tr("too large (%1 × %2 pixels; at most %3 pixels a side and %4 megapixels)")
        .arg(width)
        .arg(height)
        .arg(maxPictureSide)
        .arg(maxPicturePixels / 1000000);
}

bool withinLimits(qint64 width, qint64 height)
{
    return width <= maxPictureSide && height <= maxPictureSide
        && width * height <= maxPicturePixels;
}

QString damaged(const GifFileType *gif)
{
    switch (gif->Error) {
    case D_GIF_ERR_READ_FAILED:
        return tr("truncated: the picture data ends early");
    case D_GIF_ERR_IMAGE_DEFECT:
    case D_GIF_ERR_DATA_TOO_BIG:
        return tr("corrupt picture data");
    case D_GIF_ERR_WRONG_RECORD:
        return tr("corrupt file structure");
    case D_GIF_ERR_NOT_ENOUGH_MEM:
        return tr("not enough memory to decode");
    default:
        return tr("corrupt picture data (%1)").arg(QString::fromUtf8(GifErrorString(gif->Error)));
    }
}

// The palette as 256 ready-made pixels, so that the inner loop is a lookup.
// Indexes beyond the colour table show black, as most viewers do.
std::array<QRgb, 256> palette(const ColorMapObject *map, int transparentIndex)
{
    std::array<QRgb, 256> colours;
    colours.fill(qRgb(0, 0, 0));
    const int count = std::min(map->ColorCount, 256);
    for (int i = 0; i < count; ++i)
        colours[size_t(i)] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    if (transparentIndex >= 0 && transparentIndex < 256)
        colours[size_t(transparentIndex)] = surfaceBackground;
    return colours;
}

// Pixel memory for decoded pictures. A picture is decoded on one thread and
// dropped on another, and each is large (800 × 254 is 800 KB). Left to
// malloc, every decoding thread's heap keeps some of them, in a pattern that
// shifts with the timing, so a long run's memory creeps up picture by
// picture. Buffers handed back here are reused instead, and memory stays at
// what the most pictures in flight at once needed.
class PixelBuffers
{
public:
    // Never destroyed: a picture may outlive the statics at exit.
    static PixelBuffers &instance()
    {
        static auto *buffers = new PixelBuffers;
        return *buffers;
    }

    // An RGB32 image whose pixels come from here and return when its last
    // copy goes; null when memory runs out.
    QImage image(int width, int height)
    {
        const size_t bytes = size_t(width) * size_t(height) * sizeof(QRgb);
        Header *buffer = take(bytes);
        if (!buffer)
            return QImage();
        return QImage(reinterpret_cast<uchar *>(buffer + 1), width, height, qsizetype(width) * qsizetype(sizeof(QRgb)),
                      QImage::Format_RGB32, giveBack, buffer);
    }

private:
    // Sits before the pixels; its size keeps them aligned as malloc's are.
    struct alignas(std::max_align_t) Header
    {
        size_t capacity;
    };

    // Beyond these the oldest free buffers go back to the system, so that a
    // few huge pictures do not pin their memory for the rest of the run.
    static constexpr size_t keepBuffers = 64;
    static constexpr size_t keepBytes = size_t(96) << 20;

    Header *take(size_t bytes)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // The first that fits without wasting more than half of itself.
            for (auto it = m_free.begin(); it != m_free.end(); ++it) {
                if ((*it)->capacity >= bytes && (*it)->capacity / 2 <= bytes) {
                    Header *buffer = *it;
                    m_free.erase(it);
                    m_freeBytes -= buffer->capacity;
                    return buffer;
                }
            }
        }
        auto *buffer = static_cast<Header *>(std::malloc(sizeof(Header) + std::max<size_t>(bytes, 1)));
        if (buffer)
            buffer->capacity = bytes;
        return buffer;
    }

    static void giveBack(void *info)
    {
        auto *buffer = static_cast<Header *>(info);
        PixelBuffers &self = instance();
        const std::lock_guard<std::mutex> lock(self.m_mutex);
        self.m_free.push_back(buffer);
        self.m_freeBytes += buffer->capacity;
        while (self.m_free.size() > keepBuffers || self.m_freeBytes > keepBytes) {
            self.m_freeBytes -= self.m_free.front()->capacity;
            std::free(self.m_free.front());
            self.m_free.erase(self.m_free.begin());
        }
    }

    std::mutex m_mutex;
    std::vector<Header *> m_free;
    size_t m_freeBytes = 0;
};

DecodedPicture decodeFirstFrame(GifFileType *gif, int transparentIndex)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return failure(damaged(gif));

    const GifImageDesc &frame = gif->Image;
    if (frame.Width < 0 || frame.Height < 0)
        return failure(tr("corrupt frame size"));
    if (!withinLimits(frame.Width, frame.Height))
        return failure(tooLarge(frame.Width, frame.Height));
    const ColorMapObject *map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map)
        return failure(tr("no colour table"));

    QImage image = PixelBuffers::instance().image(gif->SWidth, gif->SHeight);
    if (image.isNull())
        return failure(tr("not enough memory for %1 × %2 pixels").arg(gif->SWidth).arg(gif->SHeight));
    // A frame that covers the whole screen paints every pixel of it, so the
    // background only needs filling in where a smaller frame leaves gaps.
    const bool coversScreen = frame.Left <= 0 && frame.Top <= 0 && frame.Left + frame.Width >= gif->SWidth
        && frame.Top + frame.Height >= gif->SHeight;
    if (!coversScreen)
        image.fill(surfaceBackground);

    const std::array<QRgb, 256> colours = palette(map, transparentIndex);
    std::vector<GifPixelType> line(size_t(std::max(frame.Width, 1)));

    // Only the part of the frame inside the screen is drawn; frames that
    // reach past it are clipped, as browsers do.
    const int left = frame.Left;
    const int visibleFrom = std::max(0, -left);
    const int visibleTo = std::min(frame.Width, gif->SWidth - left);

    static constexpr int interlacedStart[] = {0, 4, 2, 1};
    static constexpr int interlacedStep[] = {8, 8, 4, 2};
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.Interlace ? interlacedStart[pass] : 0;
        const int step = frame.Interlace ? interlacedStep[pass] : 1;
        for (int row = start; row < frame.Height; row += step) {
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
                return failure(damaged(gif));
            const int y = frame.Top + row;
            if (y < 0 || y >= gif->SHeight || visibleFrom >= visibleTo)
                continue;
            // Transparent pixels show the background, which is what lies
            // beneath them on this first frame and what the palette maps
            // them to, so every pixel is a plain lookup.
            auto *out = reinterpret_cast<QRgb *>(image.scanLine(y)) + left;
            const GifPixelType *in = line.data();
            for (int x = visibleFrom; x < visibleTo; ++x)
                out[x] = colours[in[x]];
        }
    }
    return DecodedPicture{image, QString()};
}

} // namespace

namespace {

int readFromDevice(GifFileType *gif, GifByteType *buffer, int length)
{
    const qint64 count = static_cast<QIODevice *>(gif->UserData)->read(reinterpret_cast<char *>(buffer), length);
    return int(std::max<qint64>(count, 0));
}

DecodedPicture decodeFrom(void *source, InputFunc read)
{
    int openError = 0;
    GifHandle gif(DGifOpen(source, read, &openError));
    if (!gif) {
        if (openError == D_GIF_ERR_NOT_GIF_FILE)
            return failure(tr("not a GIF picture"));
        if (openError == D_GIF_ERR_READ_FAILED)
            return failure(tr("truncated: the file ends inside its header"));
        return failure(tr("unreadable GIF header (%1)").arg(QString::fromUtf8(GifErrorString(openError))));
    }
    if (gif->SWidth <= 0 || gif->SHeight <= 0)
        return failure(tr("has no pixels (%1 × %2)").arg(gif->SWidth).arg(gif->SHeight));
    if (!withinLimits(gif->SWidth, gif->SHeight))
        return failure(tooLarge(gif->SWidth, gif->SHeight));

    int transparentIndex = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return failure(gif->Error == D_GIF_ERR_READ_FAILED ? tr("truncated: the file ends before its picture")
                                                               : damaged(gif.get()));
        switch (record) {
        case IMAGE_DESC_RECORD_TYPE:
            return decodeFirstFrame(gif.get(), transparentIndex);
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType *block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return failure(damaged(gif.get()));
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparentIndex = control.TransparentColor;
            }
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return failure(damaged(gif.get()));
            }
            break;
        }
        case TERMINATE_RECORD_TYPE:
            return failure(tr("contains no picture"));
        default:
            return failure(tr("corrupt file structure"));
        }
    }
}

} // namespace

DecodedPicture decodeGif(const QByteArray &data)
{
    if (data.isEmpty())
        return failure(tr("empty file"));
    Reader reader{data};
    return decodeFrom(&reader, readFromMemory);
}

namespace {

#ifdef Q_OS_UNIX
// A name that is not valid UTF-8 reaches us decoded, with U+FFFD for its
// invalid bytes, and that text no longer names the file. Its folder is
// searched for the one name that decodes to it, which is then opened by its
// bytes. Returns "" when opened, else why not.
QString openUndecodable(QFile &file, const QString &path)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.path());
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return QString();
    QList<QByteArray> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        if (QFile::decodeName(entry->d_name) == info.fileName())
            candidates << QByteArray(entry->d_name);
    }
    ::closedir(dir);
    if (candidates.size() > 1)
        return tr("cannot be read: its name is not valid UTF-8 and %1 files in the folder look alike; rename it")
            .arg(candidates.size());
    if (candidates.isEmpty())
        return QString();
    const int fd = ::open((folder + '/' + candidates.first()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return tr("cannot be read: its name is not valid UTF-8 and it cannot be opened; rename it");
    }
    return QString();
}
#endif

} // namespace

DecodedPicture loadGif(const QString &path)
{
    constexpr qint64 readWholeUpTo = 1 << 20;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString reason = tr("cannot be read: %1").arg(file.errorString());
#ifdef Q_OS_UNIX
        if (path.contains(QChar::ReplacementCharacter)) {
            const QString problem = openUndecodable(file, path);
            if (!problem.isEmpty())
                return failure(problem);
        }
#endif
        if (!file.isOpen())
            return failure(reason);
    }
    // Only the first frame is wanted, so a large file (a long animation) is
    // read only as far as that frame. Not mapped: a file that another program
    // shortens meanwhile would then kill the process instead of being
    // reported as truncated.
    if (file.size() > readWholeUpTo)
        return decodeFrom(&file, readFromDevice);
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failure(tr("cannot be read: %1").arg(file.errorString()));
    return decodeGif(data);
}

} // namespace kestravo
