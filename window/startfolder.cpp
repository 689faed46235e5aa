/*
 * Turns the command line into either a folder to open or a message with an exit code. The checks
 * run in order (parse errors, help, version, number of folders, the folder itself) and the first
 * that applies returns. Only the last path sets the folder, which is what makes start() true.
 */
#include "startfolder.h"

#include "folderaccess.h"
#include "translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

KESTRAVO_TR_CONTEXT(kestravo::window::StartFolder)

namespace kestravo::window {

StartRequest parseStart(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Shows a folder's GIF pictures one after another, composes each into a BMP in its \"bmp\" "
           "subfolder and writes a gallery page there."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(tr("FOLDER"), tr("The folder to open (the current folder if none is given)."),
                                 tr("[FOLDER]"));

    StartRequest request;
    // parse, unlike process, neither prints nor exits, so the caller decides where the message
    // goes.
    if (!parser.parse(arguments)) {
        request.message = tr("kestravo: %1\nTry 'kestravo --help'.").arg(parser.errorText());
        request.exitCode = 2;
        return request;
    }
    if (parser.isSet(help)) {
        request.message = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.message = QStringLiteral("kestravo %1").arg(QCoreApplication::applicationVersion());
        return request;
    }
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1) {
        request.message = tr("kestravo: only one folder can be opened.\nTry 'kestravo --help'.");
        request.exitCode = 2;
        return request;
    }
    // An empty argument differs from none: it is passed on to folderProblem, which refuses it.
    const QString folder = folders.isEmpty() ? QDir::currentPath() : folders.first();
    const QString problem = folderProblem(folder);
    if (!problem.isEmpty()) {
        request.message = tr("kestravo: %1").arg(problem);
        request.exitCode = 2;
        return request;
    }
    // Cleaned only after the check, so a refusal shows the path as the user typed it.
    request.folder = cleanFolder(folder);
    return request;
}

} // namespace kestravo::window
