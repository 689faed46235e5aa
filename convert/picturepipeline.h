#pragma once

#include "gifdecoder.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <deque>

namespace kestravo {

// Decodes pictures ahead and writes finished ones behind, on `jobs` threads,
// while the caller composes strictly in order. With one job the caller
// decodes and one thread writes, so that waiting for the disk overlaps the
// next decode instead of adding to it. At most a few pictures per job
// are held at once, so memory stays flat however long the folder is.
class PicturePipeline
{
public:
    // More threads than this only cost memory: the caller composes one
    // picture at a time.
    static constexpr int maxJobs = 1024;

    struct SaveFailure
    {
        int index;
        QString reason;
    };

    // The pictures are `folder` followed by each of `fileNames`; the paths
    // are formed as they are needed, so a long folder costs one list.
    PicturePipeline(int jobs, QString folder, QStringList fileNames);
    ~PicturePipeline();

    PicturePipeline(const PicturePipeline &) = delete;
    PicturePipeline &operator=(const PicturePipeline &) = delete;

    // The decoded picture at `index`; indexes must be taken in rising order.
    DecodedPicture take(int index);

    // Saves `canvas` as the BMP at `path`.
    void save(int index, const QImage &canvas, const QString &path);

    // Saves that have failed since the last call, by rising index; with
    // `waitForAll` every save still running is waited for first.
    QList<SaveFailure> takeSaveFailures(bool waitForAll);

private:
    struct PendingSave
    {
        int index;
        QFuture<QString> result;
    };

    QString sourcePath(int index) const { return m_folder + m_names.at(index); }
    void decodeAhead(int upTo);
    void dropFront();
    void collectSaves(qsizetype keepRunning);

    const int m_jobs;
    const QString m_folder;
    const QStringList m_names;
    QThreadPool m_decodePool; // unused with one job: the caller decodes
    QThreadPool m_savePool;
    std::deque<QFuture<DecodedPicture>> m_decodes; // for m_nextTake onwards
    std::deque<qint64> m_decodeBytes; // what each of m_decodes will hold
    qint64 m_bytesAhead = 0; // their sum
    int m_nextTake = 0;
    std::deque<PendingSave> m_saves;
    QList<SaveFailure> m_saveFailures;
};

} // namespace kestravo
