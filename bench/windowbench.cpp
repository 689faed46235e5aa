// Times the window's side of the benchmark on the window the program shows
// (offscreen unless a platform is chosen): how long a folder takes to fill
// the file list, how long a frame of scrolling through it takes, and, for a
// run with the slider at PAUSE, each picture's period and the run's CPU time.
// bench/run reads the key=value lines it prints.
//
// Usage: kestravo-windowbench --list FOLDER | --run FOLDER --pause MS

#include "filelist.h"
#include "form1.h"
#include "pauseslider.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QScrollBar>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using kestravo::window::Form1;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The window, with a note of when each composed picture reached the preview.
class TimedForm : public Form1
{
public:
    TimedForm() { m_clock.start(); }

    void setPreviewPicture(const QImage &canvas) override
    {
        Form1::setPreviewPicture(canvas);
        m_shown.push_back(double(m_clock.nsecsElapsed()) / 1e6);
    }

    const std::vector<double> &shownAtMs() const { return m_shown; }

private:
    QElapsedTimer m_clock;
    std::vector<double> m_shown;
};

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

int listBench(TimedForm &form, const QString &folder)
{
    auto *list = form.findChild<kestravo::window::FileList *>();
    if (!list) {
        std::fprintf(stderr, "kestravo-windowbench: the window has no file list\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    const QString problem = form.openFolder(folder);
    settle();
    list->viewport()->repaint();
    const double fill = double(clock.nsecsElapsed()) / 1e9;
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "kestravo-windowbench: %s\n", qPrintable(problem));
        return 1;
    }
    std::printf("list_fill_s=%.4f\nlist_files=%d\n", fill, list->count());

    // Scrolling: the view jumps through the whole list in 200 steps and
    // paints each, the way dragging the scroll bar does.
    QScrollBar *bar = list->verticalScrollBar();
    std::vector<double> frames;
    for (int step = 0; step <= 200; ++step) {
        clock.restart();
        bar->setValue(int(qint64(bar->maximum()) * step / 200));
        list->viewport()->repaint();
        frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("scroll_frame_median_ms=%.3f\nscroll_frame_max_ms=%.3f\n", median(frames),
                *std::max_element(frames.begin(), frames.end()));
    return 0;
}

int runBench(TimedForm &form, const QString &folder, int pauseMs)
{
    auto *slider = form.findChild<kestravo::window::PauseSlider *>();
    if (!slider) {
        std::fprintf(stderr, "kestravo-windowbench: the window has no slider\n");
        return 1;
    }
    slider->setValue(pauseMs);
    if (slider->value() != pauseMs) {
        std::fprintf(stderr, "kestravo-windowbench: the slider does not go to %d\n", pauseMs);
        return 1;
    }
    const QString problem = form.openFolder(folder);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "kestravo-windowbench: %s\n", qPrintable(problem));
        return 1;
    }
    settle();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    form.cmdexec_Click();
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;

    // A period runs from one picture reaching the preview to the next; what
    // it takes beyond the pause is the window's work for that picture.
    const std::vector<double> &shown = form.shownAtMs();
    std::vector<double> work;
    for (size_t i = 1; i < shown.size(); ++i)
        work.push_back(shown[i] - shown[i - 1] - pauseMs);
    std::printf("run_pictures=%zu\nrun_failures=%d\nrun_wall_s=%.3f\nrun_cpu_s=%.4f\n", shown.size(),
                int(form.lastRun().failures.size()), wall, cpu);
    if (!work.empty()) {
        const auto worst = std::max_element(work.begin(), work.end());
        std::printf("period_work_median_ms=%.3f\nperiod_work_max_ms=%.3f\nperiod_work_worst_picture=%d\n"
                    "period_work_over_10ms=%d\n",
                    median(work), *worst, int(worst - work.begin()) + 2,
                    int(std::count_if(work.begin(), work.end(), [](double ms) { return ms > 10; })));
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addOption({QStringLiteral("list"), QStringLiteral("Fill the file list with FOLDER and scroll it."),
                      QStringLiteral("FOLDER")});
    parser.addOption({QStringLiteral("run"), QStringLiteral("Run the slideshow on FOLDER."), QStringLiteral("FOLDER")});
    parser.addOption({QStringLiteral("pause"), QStringLiteral("The slider's value for --run."), QStringLiteral("MS"),
                      QStringLiteral("100")});
    parser.process(app);

    TimedForm form;
    form.show();
    settle();
    if (parser.isSet(QStringLiteral("list")))
        return listBench(form, parser.value(QStringLiteral("list")));
    if (parser.isSet(QStringLiteral("run")))
        return runBench(form, parser.value(QStringLiteral("run")), parser.value(QStringLiteral("pause")).toInt());
    std::fputs(qPrintable(parser.helpText()), stderr);
    return 2;
}
