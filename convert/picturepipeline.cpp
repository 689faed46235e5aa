#include "picturepipeline.h"

#include "bmpfile.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace kestravo {
namespace {

// Pictures decoded ahead may hold this much between them. A picture can be
// up to 160 MB while its file is a few dozen bytes, so counting pictures
// alone would let a folder of such files take gigabytes on a machine with
// many cores.
constexpr qint64 bytesAheadLimit = qint64(320) << 20;

// What decoding the file will take, from the screen size in its header: the
// decoded picture is that many 32-bit pixels. 0 when the header says nothing
// usable; such a file is refused without its pixels being allocated.
qint64 declaredBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(10);
    if (header.size() < 10 || !header.startsWith("GIF"))
        return 0;
    const qint64 width = uchar(header[6]) | (uchar(header[7]) << 8);
    const qint64 height = uchar(header[8]) | (uchar(header[9]) << 8);
    if (width > maxPictureSide || height > maxPictureSide || width * height > maxPicturePixels)
        return 0;
    return width * height * 4;
}

} // namespace

PicturePipeline::PicturePipeline(int jobs, QString folder, QStringList fileNames)
    : m_jobs(std::clamp(jobs, 1, maxJobs))
    , m_folder(std::move(folder))
    , m_names(std::move(fileNames))
{
    // Decoding and saving have a pool each: a save spends most of its time
    // waiting for the disk to confirm the file, and a thread that waits
    // must not hold up the decoding the caller is about to wait for.
    m_decodePool.setMaxThreadCount(m_jobs);
    m_savePool.setMaxThreadCount(m_jobs);
}

PicturePipeline::~PicturePipeline()
{
    // A run that stops early does not want the pictures decoded ahead.
    m_decodePool.clear();
    m_decodePool.waitForDone();
    m_savePool.waitForDone();
}

void PicturePipeline::decodeAhead(int upTo)
{
    const int end = std::min<int>(upTo, int(m_names.size()));
    for (int i = m_nextTake + int(m_decodes.size()); i < end; ++i) {
        const QString path = sourcePath(i);
        const qint64 bytes = declaredBytes(path);
        // The next picture the caller needs always goes ahead.
        if (!m_decodes.empty() && m_bytesAhead + bytes > bytesAheadLimit)
            break;
        m_decodes.push_back(QtConcurrent::run(&m_decodePool, loadGif, path));
        m_decodeBytes.push_back(bytes);
        m_bytesAhead += bytes;
    }
}

void PicturePipeline::dropFront()
{
    m_decodes.pop_front();
    m_bytesAhead -= m_decodeBytes.front();
    m_decodeBytes.pop_front();
}

DecodedPicture PicturePipeline::take(int index)
{
    if (m_jobs == 1)
        return loadGif(sourcePath(index));

    // Pictures skipped by the caller are dropped unread.
    while (m_nextTake < index) {
        if (!m_decodes.empty())
            dropFront();
        ++m_nextTake;
    }
    // Two pictures per thread keep every thread busy while the caller
    // composes and pauses.
    decodeAhead(index + 2 * m_jobs);
    DecodedPicture picture = m_decodes.front().result();
    dropFront();
    ++m_nextTake;
    decodeAhead(index + 1 + 2 * m_jobs);
    return picture;
}

void PicturePipeline::save(int index, const QImage &canvas, const QString &path)
{
    // Even with one job the save goes to its thread, so that the caller
    // decodes the next picture while the disk confirms this one. The image
    // is shared until the caller draws on its canvas again, which then
    // detaches, so the thread writes exactly what was composed.
    m_saves.push_back({index, QtConcurrent::run(&m_savePool, saveBmp, canvas, path)});
    collectSaves(2 * m_jobs);
}

void PicturePipeline::collectSaves(qsizetype keepRunning)
{
    while (!m_saves.empty() && (qsizetype(m_saves.size()) > keepRunning || m_saves.front().result.isFinished())) {
        const QString reason = m_saves.front().result.result();
        if (!reason.isEmpty())
            m_saveFailures.append({m_saves.front().index, reason});
        m_saves.pop_front();
    }
}

QList<PicturePipeline::SaveFailure> PicturePipeline::takeSaveFailures(bool waitForAll)
{
    collectSaves(waitForAll ? 0 : 2 * m_jobs);
    QList<SaveFailure> failures;
    failures.swap(m_saveFailures);
    return failures;
}

} // namespace kestravo
