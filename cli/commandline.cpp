/*
 * Turns the arguments into a ParseOutcome and explains why a folder cannot be used. Nothing here
 * prints or ends the program: help, version and usage errors come back as text with a status and a
 * choice of stream, and proceed stays false. Only a command line that passes every check has it
 * set. Parsing does not look at the folder itself, so the caller has to ask folderProblem before
 * it starts work.
 */
#include "commandline.h"

#include "folderstate.h"
#include "picturepipeline.h"

#include "translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QThread>

KESTRAVO_TR_CONTEXT(kestravo::cli)

namespace kestravo::cli {
namespace {

// The message goes in through an arg call of its own, so a % in what the user typed is not taken
// for a placeholder of the usage text. There, one arg call fills both places for the program's
// name.
ParseOutcome usageError(const QString &message)
{
    ParseOutcome outcome;
    outcome.status = UsageError;
    outcome.toStderr = true;
    outcome.output = QStringLiteral("kestravo-cli: %1\n").arg(message)
        + tr("Usage: %1 [--pause MS] [--jobs N] FOLDER\nTry '%1 --help' for more.\n").arg(QStringLiteral("kestravo-cli"));
    return outcome;
}

} // namespace

ParseOutcome parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Composes every GIF picture in FOLDER into a 193 × 170 BMP in FOLDER's \"bmp\" subfolder,\n"
           "in name order, and ends with the gallery page index.htm beside them.\n"
           "\n"
           "Exit status: 0 when every picture was converted; 1 when some could not be\n"
           "(the others are converted and the page written); 2 for a usage error or a\n"
           "folder that cannot be used (then nothing in it is changed); 128 + the\n"
           "signal's number when stopped by SIGINT or SIGTERM (the page is written for\n"
           "the pictures done so far)."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption pauseOption(QStringLiteral("pause"),
                                         tr("Pause after each picture, in milliseconds (default 0)."),
                                         QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"),
                                        tr("Pictures decoded and written at once (default: one per core, %1 here).")
                                            .arg(QThread::idealThreadCount()),
                                        QStringLiteral("N"));
    parser.addOption(pauseOption);
    parser.addOption(jobsOption);
    parser.addPositionalArgument(QStringLiteral("FOLDER"), tr("The folder of GIF pictures."));

    // parse, unlike process, returns on an error instead of ending the program. An unknown option
    // is therefore reported even beside --help, while --help wins over the checks of values below.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());

    ParseOutcome outcome;
    if (parser.isSet(helpOption)) {
        outcome.output = parser.helpText();
        return outcome;
    }
    if (parser.isSet(versionOption)) {
        outcome.output = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                       QCoreApplication::applicationVersion());
        return outcome;
    }

    bool ok = false;
    // Without --pause this reads the option's default, 0. Text such as 2.5, or a number too large
    // for an int, clears ok.
    outcome.options.pauseMs = parser.value(pauseOption).toInt(&ok);
    if (!ok || outcome.options.pauseMs < 0)
        return usageError(tr("--pause takes a whole number of milliseconds, 0 or more, not '%1'")
                              .arg(parser.value(pauseOption)));
    outcome.options.jobs = QThread::idealThreadCount();
    // The option has no default value in the parser, so the core count stands unless --jobs was
    // given.
    if (parser.isSet(jobsOption)) {
        outcome.options.jobs = parser.value(jobsOption).toInt(&ok);
        if (!ok || outcome.options.jobs < 1 || outcome.options.jobs > PicturePipeline::maxJobs)
            return usageError(tr("--jobs takes a whole number from 1 to %1, not '%2'")
                                  .arg(PicturePipeline::maxJobs)
                                  .arg(parser.value(jobsOption)));
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(tr("no FOLDER given"));
    if (positional.size() > 1)
        return usageError(tr("one FOLDER only, not %1").arg(positional.size()));
    outcome.options.folder = positional.first();
    outcome.proceed = true;
    return outcome;
}

// Gives the reason without the program's name or a line end; main adds both.
QString folderProblem(const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    // There is no default case, so that a compiler can warn about a state added later.
    switch (folderState(folder)) {
    case FolderState::Usable:
        return QString();
    case FolderState::Missing:
        return tr("%1: no such folder").arg(shown);
    case FolderState::DriveNotReady:
        return tr("%1: the drive is not ready").arg(shown);
    case FolderState::NotAFolder:
        return tr("%1: not a folder").arg(shown);
    case FolderState::Unreadable:
        return tr("%1: the folder cannot be read").arg(shown);
    }
    return QString();
}

} // namespace kestravo::cli
