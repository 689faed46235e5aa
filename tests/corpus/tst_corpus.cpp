// The public GIF test files that other decoders are tested with: every valid
// one must convert to exactly the picture that its first frame gives, and no
// file, however broken, may crash, hang or run away with memory. Each file is
// converted in a process of its own under a memory limit and a deadline.

#include "canvas.h"
#include "childprocess.h"
#include "gifencoder.h"
#include "gifdecoder.h"
#include "naming.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace kestravo;
using namespace kestravo::testing;

namespace {

// A decode may need its 160 MB picture and little else; anything near this
// limit is a runaway allocation.
constexpr rlim_t probeAddressSpace = rlim_t(1) << 30;
// Generous: a file that takes this long is hanging, not slow.
constexpr int probeDeadlineMs = 60'000;

struct ManifestEntry
{
    QString path; // relative to the corpus folder
    QString note;
    QString kind; // the note's first word: valid, odd, malformed, fuzz, ...
};

struct ProbeResult
{
    bool converted = false;
    QString reason; // why it was refused
    qint64 peakKb = 0;
    qint64 elapsedMs = 0;
};

QString corpusFolder()
{
    const QByteArray fromEnvironment = qgetenv("KESTRAVO_GIF_CORPUS");
    return QDir::cleanPath(fromEnvironment.isEmpty() ? QStringLiteral(KESTRAVO_CORPUS_DIR)
                                                     : QString::fromLocal8Bit(fromEnvironment));
}

// The kinds whose notes call the file valid or accepted; those must convert.
bool mustConvert(const QString &kind)
{
    return kind == QLatin1String("valid") || kind == QLatin1String("odd-but-valid")
        || kind == QLatin1String("odd-but-accepted");
}

// The reference frames of gif-test-suite were made by another program
// (ImageMagick, frames coalesced), so they are an independent account of
// what the first frame looks like.
QString referenceFrame(const ManifestEntry &entry)
{
    static const QRegularExpression animated(QStringLiteral("ref frames (\\S+)-0\\.\\.\\d+\\.png"));
    static const QRegularExpression still(QStringLiteral("ref (\\S+\\.png)"));
    const QString set = entry.path.section(QLatin1Char('/'), 0, 0);
    if (auto m = animated.match(entry.note); m.hasMatch())
        return set + QLatin1Char('/') + m.captured(1) + QLatin1String("-0.png");
    if (auto m = still.match(entry.note); m.hasMatch())
        return set + QLatin1Char('/') + m.captured(1);
    return QString();
}

// A frame as the source surface shows it: what is transparent or unpainted
// shows the surface's background.
QImage onSurface(const QImage &frame)
{
    QImage image = frame.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                line[x] = surfaceBackground;
            line[x] |= 0xFF000000;
        }
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// The canvas that `picture` gives on a fresh canvas, worked out here from the
// copy proportions with QPainter rather than with the program's own code.
QImage composedReference(const QImage &picture)
{
    QImage canvas(canvasSize, QImage::Format_RGB32);
    canvas.fill(surfaceBackground);
    const double w = picture.width() + 4;
    const double h = picture.height() + 4;
    auto r = [](double v) { return int(std::nearbyint(v)); };
    const struct { double dx, dy, width, height, sx, sy; } copies[] = {
        {0, 0, 0.24 * w, 0.66 * h, 0.71 * w, 0.06 * h},
        {0, 0.3 * h, 0.24 * w, 0.16 * h, 0.72 * w, 0.66 * h},
    };
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto &c : copies) {
        const QRect wanted(r(c.sx), r(c.sy), r(c.width), r(c.height));
        // Only picture pixels are carried; beyond the picture the canvas keeps
        // what it had.
        const QRect source = wanted.intersected(picture.rect());
        if (source.isEmpty())
            continue;
        const QPoint destination = QPoint(r(c.dx), r(c.dy)) + (source.topLeft() - wanted.topLeft());
        painter.drawImage(destination, picture, source);
    }
    painter.end();
    return canvas;
}

// Where the first frame lies on the screen, read from the file's blocks;
// null when the file is too broken to say.
qsizetype firstFrameOffset(const QByteArray &gif)
{
    auto byte = [&gif](qsizetype i) { return i < gif.size() ? uchar(gif.at(i)) : 0; };
    qsizetype i = 13;
    if (byte(10) & 0x80)
        i += 3 * (qsizetype(2) << (byte(10) & 7));
    while (i < gif.size()) {
        if (byte(i) == 0x2C)
            return i;
        if (byte(i) != 0x21)
            return -1;
        i += 2; // introducer and label, then sub-blocks up to an empty one
        while (i < gif.size() && byte(i) != 0)
            i += byte(i) + 1;
        ++i;
    }
    return -1;
}

QRect firstFrameRect(const QByteArray &gif)
{
    const qsizetype at = firstFrameOffset(gif);
    if (at < 0 || at + 9 > gif.size())
        return QRect();
    auto word = [&gif](qsizetype i) { return uchar(gif.at(i)) | (uchar(gif.at(i + 1)) << 8); };
    return QRect(word(at + 1), word(at + 3), word(at + 5), word(at + 7));
}

// A one-pixel picture whose header declares `screen`, and its first frame
// `frame` when that is given: a few dozen bytes that ask for any size.
QByteArray declaring(QSize screen, QSize frame = QSize())
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(qRgb(200, 30, 30));
    gifmake::GifFrame one;
    one.image = gifmake::toIndexed(pixel);
    QByteArray gif = gifmake::encodeGif(screen, {one});
    const qsizetype at = firstFrameOffset(gif);
    if (frame.isValid() && at >= 0) {
        gif[at + 5] = char(frame.width() & 0xFF);
        gif[at + 6] = char(frame.width() >> 8);
        gif[at + 7] = char(frame.height() & 0xFF);
        gif[at + 8] = char(frame.height() >> 8);
    }
    return gif;
}

// Qt's reader paints the screen outside the first frame with the GIF's
// background colour; browsers, and the reference frames above, leave it
// transparent, as this program does. Only the frame's own pixels are Qt's
// to say.
QImage outsideFrameCleared(QImage screen, const QRect &frame)
{
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (!frame.contains(x, y))
                screen.setPixel(x, y, surfaceBackground);
        }
    }
    return screen;
}

// "" when equal, else where they first differ.
QString difference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *le = reinterpret_cast<const QRgb *>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if ((la[x] & 0xFFFFFF) != (le[x] & 0xFFFFFF)) {
                if (count++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    if (count == 0)
        return QString();
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4, expected %5")
        .arg(count).arg(first.x()).arg(first.y())
        .arg(a.pixel(first) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(e.pixel(first) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// "Too large (6727 × 65351 pixels; ...)" and the like, without the details,
// for the summary.
QString reasonKind(const QString &reason)
{
    return reason.section(QLatin1String(" ("), 0, 0);
}

QString flatName(const QString &path)
{
    return QString(path).replace(QLatin1Char('/'), QLatin1Char('~'));
}

} // namespace

class CorpusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFile_data();
    void everyFile();
    void badFilesDoNotStopTheirNeighbours();
    void declaredSizeIsCheckedBeforeAllocating_data();
    void declaredSizeIsCheckedBeforeAllocating();
    void cleanupTestCase();

private:
    QString m_corpus;
    QString m_missing; // why the corpus tests are skipped
    QList<ManifestEntry> m_entries;
    QMap<QString, ProbeResult> m_results; // by path
};

void CorpusTest::initTestCase()
{
    m_corpus = corpusFolder();
    QFile manifest(m_corpus + QLatin1String("/manifest.tsv"));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_missing = QStringLiteral("the public GIF corpus is not at %1 (set KESTRAVO_GIF_CORPUS to "
                                   "its folder to run these tests)").arg(m_corpus);
        return;
    }
    manifest.readLine(); // the column names
    while (!manifest.atEnd()) {
        const QStringList fields = QString::fromUtf8(manifest.readLine()).trimmed().split(QLatin1Char('\t'));
        if (fields.size() < 7)
            continue;
        const QString note = fields.at(6);
        static const QRegularExpression firstWord(QStringLiteral("^[^;: ]+"));
        m_entries.append({fields.at(0), note, firstWord.match(note).captured(0)});
    }
    QVERIFY2(m_entries.size() > 300, "the manifest lists fewer files than the corpus holds");
}

void CorpusTest::everyFile_data()
{
    if (!m_missing.isEmpty())
        QSKIP(qPrintable(m_missing));
    QTest::addColumn<int>("entry");
    for (int i = 0; i < int(m_entries.size()); ++i)
        QTest::newRow(qPrintable(m_entries.at(i).path)) << i;
}

void CorpusTest::everyFile()
{
    QFETCH(int, entry);
    const ManifestEntry &file = m_entries.at(entry);
    const QString source = m_corpus + QLatin1Char('/') + file.path;
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString bmp = work.filePath(QStringLiteral("out.bmp"));
    const QString screen = work.filePath(QStringLiteral("screen.png"));

    QElapsedTimer clock;
    clock.start();
    const ChildOutcome child = runChild(QStringLiteral(KESTRAVO_CORPUS_PROBE), {source, bmp, screen},
                                        {probeAddressSpace, 0, false}, probeDeadlineMs);
    ProbeResult result;
    result.elapsedMs = clock.elapsed();
    QVERIFY2(child.finished, "still running at the deadline: it hangs");
    QVERIFY2(!child.crashed, qPrintable(QStringLiteral("crashed: %1").arg(QString::fromLocal8Bit(child.err))));
    QCOMPARE(child.exitCode, 0);

    for (const QString &line : QString::fromUtf8(child.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.at(0) == QLatin1String("result")) {
            result.converted = f.value(1) == QLatin1String("ok");
            result.reason = f.value(2);
        } else if (f.at(0) == QLatin1String("maxrss_kb")) {
            result.peakKb = f.value(1).toLongLong();
        }
    }
    m_results.insert(file.path, result);

    if (!result.converted) {
        QVERIFY2(!mustConvert(file.kind), qPrintable(QStringLiteral("refused: %1").arg(result.reason)));
        QVERIFY2(!result.reason.trimmed().isEmpty(), "refused without a reason");
        QVERIFY2(!QFile::exists(bmp), "a refused picture left a BMP behind");
        return;
    }

    const QImage written(bmp, "BMP");
    QCOMPARE(written.size(), canvasSize);
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).size(), QFile::exists(screen) ? 2 : 1);

    // What another decoder makes of the first frame: the suite's own
    // reference frame where it has one, else Qt's GIF reader, which shares no
    // code with giflib.
    QImage reference;
    const QString frame = referenceFrame(file);
    if (!frame.isEmpty()) {
        reference = onSurface(QImage(m_corpus + QLatin1Char('/') + frame));
        QVERIFY2(!reference.isNull(), qPrintable(frame));
    } else if (mustConvert(file.kind)) {
        QFile gif(source);
        QVERIFY(gif.open(QIODevice::ReadOnly));
        const QRect frameRect = firstFrameRect(gif.readAll());
        QVERIFY2(!frameRect.isNull(), "no frame found");
        QImageReader reader(source, "gif");
        reference = onSurface(reader.read());
        QVERIFY2(!reference.isNull(), qPrintable(reader.errorString()));
        reference = outsideFrameCleared(reference, frameRect);
    } else {
        return; // decoders disagree about broken files; converting one is fine
    }

    const QImage decoded(screen, "PNG");
    if (!decoded.isNull()) {
        const QString differs = difference(decoded, reference);
        QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("decoded first frame: ") + differs));
    }
    const QString differs = difference(written, composedReference(reference));
    QVERIFY2(differs.isEmpty(), qPrintable(QStringLiteral("composed BMP: ") + differs));
}

// All of the corpus in one folder and one run, as a user might have it: the
// bad files are reported one by one and every other file is converted.
void CorpusTest::badFilesDoNotStopTheirNeighbours()
{
    if (!m_missing.isEmpty())
        QSKIP(qPrintable(m_missing));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QMap<QString, ManifestEntry> byName;
    for (const ManifestEntry &entry : std::as_const(m_entries)) {
        const QString name = flatName(entry.path);
        QVERIFY(QFile::copy(m_corpus + QLatin1Char('/') + entry.path, folder.filePath(name)));
        byName.insert(name, entry);
    }

    const ChildOutcome child = runChild(QStringLiteral(KESTRAVO_CORPUS_PROBE), {QStringLiteral("--run"), folder.path()},
                                        {2 * probeAddressSpace, 0, false}, 20 * probeDeadlineMs);
    QVERIFY2(child.finished, "the run hangs");
    QVERIFY2(!child.crashed, qPrintable(QString::fromLocal8Bit(child.err)));

    QMap<QString, QString> failed; // name, reason
    QStringList written;
    qint64 peakKb = 0;
    for (const QString &line : QString::fromUtf8(child.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.at(0) == QLatin1String("fatal") || f.at(0) == QLatin1String("page"))
            QVERIFY2(f.value(1).isEmpty(), qPrintable(line));
        else if (f.at(0) == QLatin1String("written"))
            written << f.value(1);
        else if (f.at(0) == QLatin1String("failed"))
            failed.insert(f.value(1), f.value(2));
        else if (f.at(0) == QLatin1String("maxrss_kb"))
            peakKb = f.value(1).toLongLong();
    }
    QCOMPARE(written.size() + failed.size(), byName.size());
    qInfo("one run over the whole corpus: %lld converted, %lld refused, peak memory %lld MB",
          qlonglong(written.size()), qlonglong(failed.size()), peakKb / 1024);

    const QDir bmp(folder.filePath(QStringLiteral("bmp")));
    QStringList onDisk = bmp.entryList(QDir::Files | QDir::Hidden);
    onDisk.removeOne(QLatin1String(galleryPageName));
    std::sort(onDisk.begin(), onDisk.end());
    QStringList expected = written;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(onDisk, expected); // and no temporaries

    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        const bool wasWritten = written.contains(galleryName(it.key()));
        if (mustConvert(it->kind))
            QVERIFY2(wasWritten, qPrintable(it->path + QLatin1String(": ") + failed.value(it.key())));
        if (!wasWritten)
            QVERIFY2(!failed.value(it.key()).trimmed().isEmpty(), qPrintable(it->path));
        // Alone or among the others, a file fares the same.
        if (m_results.contains(it->path))
            QCOMPARE(wasWritten, m_results.value(it->path).converted);
    }
}

// These need no corpus: the pictures are made here.
void CorpusTest::declaredSizeIsCheckedBeforeAllocating_data()
{
    QTest::addColumn<QByteArray>("gif");
    QTest::addColumn<QString>("refusal"); // "" when it must convert

    QTest::newRow("65535 x 65535 screen") << declaring({65535, 65535}) << QStringLiteral("too large (65535 × 65535");
    QTest::newRow("one side over") << declaring({16385, 4}) << QStringLiteral("too large (16385 × 4");
    QTest::newRow("pixels over") << declaring({6000, 6667}) << QStringLiteral("too large (6000 × 6667");
    QTest::newRow("frame larger than its screen")
        << declaring({8, 8}, {65535, 65535}) << QStringLiteral("too large (65535 × 65535");
    // The largest picture allowed: its 160 MB are the most a picture costs.
    QTest::newRow("largest allowed") << declaring({16384, 2441}) << QString();
}

void CorpusTest::declaredSizeIsCheckedBeforeAllocating()
{
    QFETCH(QByteArray, gif);
    QFETCH(QString, refusal);
    QVERIFY(!gif.isEmpty());
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString source = work.filePath(QStringLiteral("declared.gif"));
    const QString bmp = work.filePath(QStringLiteral("out.bmp"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size());
    file.close();

    auto probe = [&](const QString &picture, QString *out) {
        const ChildOutcome child = runChild(QStringLiteral(KESTRAVO_CORPUS_PROBE), {picture, bmp},
                                            {probeAddressSpace, 0, false}, probeDeadlineMs);
        if (!child.finished || child.crashed)
            return qint64(-1);
        *out = QString::fromUtf8(child.out);
        static const QRegularExpression peak(QStringLiteral("maxrss_kb\t(\\d+)"));
        return peak.match(*out).captured(1).toLongLong() / 1024;
    };
    // What the process needs for a picture of one pixel, sanitizers and all.
    const QString small = work.filePath(QStringLiteral("small.gif"));
    QFile smallFile(small);
    QVERIFY(smallFile.open(QIODevice::WriteOnly) && smallFile.write(declaring({1, 1})) > 0);
    smallFile.close();
    QString out;
    const qint64 baselineMb = probe(small, &out);
    QVERIFY(baselineMb >= 0);
    QFile::remove(bmp);

    const qint64 peakMb = probe(source, &out);
    QVERIFY2(peakMb >= 0, "crashed or hung");
    qInfo("%d bytes, peak memory %lld MB (%lld MB for one pixel)", int(gif.size()), peakMb, baselineMb);
    if (refusal.isEmpty()) {
        QVERIFY2(out.contains(QLatin1String("result\tok")), qPrintable(out));
        QCOMPARE(QImage(bmp).size(), canvasSize);
    } else {
        QVERIFY2(out.contains(QLatin1String("result\trefused\t") + refusal), qPrintable(out));
        // Refused from the header alone: nothing near the picture's size.
        QVERIFY2(peakMb < baselineMb + 32, qPrintable(QStringLiteral("%1 MB").arg(peakMb)));
    }
}

void CorpusTest::cleanupTestCase()
{
    if (m_results.isEmpty())
        return;
    int converted = 0;
    QMap<QString, int> refused;
    QString worstFile, slowestFile;
    qint64 worstKb = 0, slowestMs = 0;
    for (auto it = m_results.cbegin(); it != m_results.cend(); ++it) {
        if (it->converted)
            ++converted;
        else
            ++refused[reasonKind(it->reason)];
        if (it->peakKb > worstKb) {
            worstKb = it->peakKb;
            worstFile = it.key();
        }
        if (it->elapsedMs > slowestMs) {
            slowestMs = it->elapsedMs;
            slowestFile = it.key();
        }
    }
    qInfo("%lld files tried, %d converted, %lld refused", qlonglong(m_results.size()), converted,
          qlonglong(m_results.size() - converted));
    for (auto it = refused.cbegin(); it != refused.cend(); ++it)
        qInfo("  refused, %s: %d", qPrintable(it.key()), it.value());
    qInfo("highest peak memory: %lld MB (%s); slowest: %lld ms (%s)", worstKb / 1024, qPrintable(worstFile),
          slowestMs, qPrintable(slowestFile));
}

QTEST_GUILESS_MAIN(CorpusTest)
#include "tst_corpus.moc"
