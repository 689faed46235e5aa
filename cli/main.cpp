// kestravo-cli: the window's conversion run, headless, for scripts and
// scheduled jobs.

#include "canvas.h"
#include "commandline.h"
#include "convertfolder.h"
#include "stopsignals.h"
#include "terminalcontrols.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace kestravo;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Name, version and translations have to be in place before parsing, which uses them for the
    // --version line and for its messages.
    QCoreApplication::setApplicationName(QStringLiteral("kestravo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRAVO_VERSION));
    installTranslations(app);

    const cli::ParseOutcome parsed = cli::parseCommandLine(QCoreApplication::arguments());
    if (!parsed.proceed) {
        std::fputs(parsed.output.toLocal8Bit().constData(), parsed.toStderr ? stderr : stdout);
        return parsed.status;
    }
    const QString problem = cli::folderProblem(parsed.options.folder);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "kestravo-cli: %s\n", problem.toLocal8Bit().constData());
        return cli::UsageError;
    }

    // Created after the application object, which its socket notifier needs, and before the run.
    // Until here a signal ends the program in the default way.
    cli::StopSignals stopSignals;
    cli::TerminalControls controls(QDir::cleanPath(parsed.options.folder), parsed.options.pauseMs);
    Canvas canvas;
    RunOptions options;
    options.jobs = parsed.options.jobs;
    const RunResult result = ConvertFolder(controls, canvas, options);
    controls.printSummary(result);

    // A fatal error is tested before the signal, so it gives 2 even if one arrived. Otherwise
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143, whether or not pictures failed.
    if (!result.fatalError.isEmpty())
        return cli::UsageError;
    // Interrupted is interrupted, also when the signal came in the last
    // pause, after the last picture.
    if (cli::StopSignals::received() != 0)
        return 128 + cli::StopSignals::received();
    return result.succeeded() ? cli::AllConverted : cli::SomeFailed;
}
