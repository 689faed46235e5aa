// Writes a folder of sample GIF pictures, named by the time they would have
// been taken, for trying the program out and for benchmarking it.

#include "gifencoder.h"
#include "samplepictures.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <numeric>

// Exits with 2 for bad arguments, 1 when the folder or a picture cannot be written, and 0
// otherwise. A count of 0 passes: the folder is made and stays without new pictures.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestravo-mkgifs"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes sample radar-like GIF pictures into FOLDER."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("count"), QStringLiteral("How many pictures (default 12)."), QStringLiteral("N"), QStringLiteral("12")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Picture size (default 800x254)."), QStringLiteral("WxH"), QStringLiteral("800x254")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Varies the island (default 1)."), QStringLiteral("S"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("start"), QStringLiteral("Time of the first picture (default 2026-06-01T00:00)."),
                      QStringLiteral("ISO-TIME"), QStringLiteral("2026-06-01T00:00")});
    parser.addOption({QStringLiteral("minutes"), QStringLiteral("Minutes between pictures (default 10)."), QStringLiteral("M"), QStringLiteral("10")});
    parser.addOption({QStringLiteral("kind"),
                      QStringLiteral("island: the sample pictures (default); radar: a radar service's composite, tens of KB each."),
                      QStringLiteral("KIND"), QStringLiteral("island")});
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("Where to write the pictures; made when missing."));
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    // "800x254" splits into two parts. value() gives an empty string for a missing part, which
    // toInt refuses, so "800" fails through okH; "800x254x3" fails on the number of parts.
    const QStringList size = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
    bool okCount = false, okSeed = false, okMinutes = false, okW = false, okH = false;
    const int count = parser.value(QStringLiteral("count")).toInt(&okCount);
    const uint seed = parser.value(QStringLiteral("seed")).toUInt(&okSeed);
    const int minutes = parser.value(QStringLiteral("minutes")).toInt(&okMinutes);
    const int width = size.value(0).toInt(&okW);
    const int height = size.value(1).toInt(&okH);
    const QDateTime start = QDateTime::fromString(parser.value(QStringLiteral("start")), Qt::ISODate);
    const QString kind = parser.value(QStringLiteral("kind"));
    // Checked here because the drawing code below takes anything other than "radar" for the island
    // kind.
    if (kind != QLatin1String("island") && kind != QLatin1String("radar")) {
        err << "unknown --kind " << kind << " (island, radar)\n";
        return 2;
    }
    if (args.size() != 1 || !okCount || count < 0 || !okSeed || !okMinutes || !okW || !okH || width <= 0
        || height <= 0 || size.size() != 2 || !start.isValid()) {
        err << parser.helpText();
        return 2;
    }

    const QString folder = args.first();
    if (!QDir().mkpath(folder)) {
        err << "cannot create " << folder << '\n';
        return 1;
    }
    // Pictures are independent, so a long folder is drawn on every core.
    QList<int> frames(count);
    // Each element is a frame number from 0 to count - 1. It sets both how far the rain has moved
    // and the time in the file name.
    std::iota(frames.begin(), frames.end(), 0);
    // Set by several workers at once, so it is atomic; it is read once blockingMap has returned.
    std::atomic<bool> failed = false;
    QMutex errors;
    // The call returns only when every frame is done, so capturing main's locals by reference
    // holds. A picture that fails does not stop the others.
    QtConcurrent::blockingMap(frames, [&](int i) {
        const QSize pictureSize(width, height);
        const QImage picture = kind == QLatin1String("radar") ? kestravo::gifmake::radarPicture(pictureSize, i, seed)
                                                             : kestravo::gifmake::samplePicture(pictureSize, i, seed);
        const QByteArray gif = kestravo::gifmake::encodeGif(picture);
        // Widening i first keeps the product out of int range trouble: 100000 * 1000 * 60 is
        // 6000000000. With the defaults, frame 3 is 1800 seconds on and is named
        // radar20260601-0030.gif.
        const QString name = kestravo::gifmake::sampleFileName(start.addSecs(qint64(i) * minutes * 60));
        QFile file(QDir(folder).filePath(name));
        // An empty encoding is tested before open(), which would otherwise create or truncate the
        // file for nothing.
        if (gif.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(gif) != gif.size()) {
            // The text stream is shared by the workers and has no locking of its own.
            const QMutexLocker lock(&errors);
            err << "cannot write " << file.fileName() << '\n';
            failed = true;
        }
    });
    if (failed)
        return 1;
    return 0;
}
