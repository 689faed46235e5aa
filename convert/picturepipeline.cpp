#include "picturepipeline.h"

#include "bmpfile.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace kestravo {

PicturePipeline::PicturePipeline(int jobs, QStringList sourcePaths)
    : m_jobs(std::max(1, jobs))
    , m_paths(std::move(sourcePaths))
{
    // Decoding and saving have a pool each: a save spends most of its time
    // waiting for the disk to confirm the file, and a thread that waits
    // must not hold up the decoding the caller is about to wait for.
    m_decodePool.setMaxThreadCount(m_jobs);
    m_savePool.setMaxThreadCount(m_jobs);
}

PicturePipeline::~PicturePipeline()
{
    m_decodePool.waitForDone();
    m_savePool.waitForDone();
}

void PicturePipeline::decodeAhead(int upTo)
{
    const int end = std::min<int>(upTo, int(m_paths.size()));
    for (int i = m_nextTake + int(m_decodes.size()); i < end; ++i)
        m_decodes.push_back(QtConcurrent::run(&m_decodePool, loadGif, m_paths.at(i)));
}

DecodedPicture PicturePipeline::take(int index)
{
    if (m_jobs == 1)
        return loadGif(m_paths.at(index));

    // Pictures skipped by the caller are dropped unread.
    while (m_nextTake < index) {
        if (!m_decodes.empty())
            m_decodes.pop_front();
        ++m_nextTake;
    }
    // Two pictures per thread keep every thread busy while the caller
    // composes and pauses.
    decodeAhead(index + 2 * m_jobs);
    DecodedPicture picture = m_decodes.front().result();
    m_decodes.pop_front();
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
