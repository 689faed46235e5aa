// Converts one picture, or runs a whole folder, for tst_corpus, in a process
// of its own, and says on stdout what became of it, one tab-separated record
// a line.
//
//   kestravo-corpus-probe PICTURE OUTPUT.bmp [SCREEN.png]
//   kestravo-corpus-probe --run FOLDER

#include "canvas.h"
#include "convertfolder.h"
#include "gifdecoder.h"
#include "recordingcontrols.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/resource.h>

using namespace kestravo;

namespace {

QTextStream out(stdout);

void printPeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "maxrss_kb\t" << usage.ru_maxrss << '\n';
}

int convertOne(const QString &picture, const QString &bmp, const QString &screen)
{
    Canvas canvas;
    const QString reason = canvas.ComposeBmp(picture, bmp);
    if (reason.isEmpty())
        out << "result\tok\n";
    else
        out << "result\trefused\t" << reason << '\n';
    // The whole decoded screen, so that the test sees more of the picture
    // than the two strips the canvas keeps; only for modest sizes.
    if (reason.isEmpty() && !screen.isEmpty()) {
        const DecodedPicture decoded = loadGif(picture);
        if (decoded.ok() && qint64(decoded.image.width()) * decoded.image.height() <= 4'000'000)
            decoded.image.save(screen, "PNG");
    }
    printPeakMemory();
    return 0;
}

int convertFolder(const QString &folder)
{
    testing::RecordingControls controls(folder);
    Canvas canvas;
    RunOptions options;
    options.jobs = 2;
    const RunResult result = ConvertFolder(controls, canvas, options);
    out << "fatal\t" << result.fatalError << '\n' << "page\t" << result.pageError << '\n';
    for (const QString &name : result.galleryNames)
        out << "written\t" << name << '\n';
    for (const auto &[name, reason] : controls.failures)
        out << "failed\t" << name << '\t' << reason << '\n';
    printPeakMemory();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--run"))
        return convertFolder(args.at(2));
    if (args.size() == 3 || args.size() == 4)
        return convertOne(args.at(1), args.at(2), args.value(3));
    QTextStream(stderr) << "usage: kestravo-corpus-probe PICTURE OUTPUT.bmp [SCREEN.png] | --run FOLDER\n";
    return 2;
}
