#pragma once

#include <QString>
#include <QStringList>

namespace kestravo::cli {

// Exit statuses, as documented in --help.
enum ExitStatus {
    AllConverted = 0,
    SomeFailed = 1,
    UsageError = 2, // also: the folder cannot be used; nothing was changed
};

struct Options
{
    QString folder;
    int pauseMs = 0;
    int jobs = 1;
};

struct ParseOutcome
{
    Options options;
    bool proceed = false; // false: exit with `status` after printing `output`
    int status = AllConverted;
    QString output; // for stdout (help, version) or stderr (errors)
    bool toStderr = false;
};

ParseOutcome parseCommandLine(const QStringList &arguments);

// Why `folder` cannot be converted, or "" when it can.
QString folderProblem(const QString &folder);

} // namespace kestravo::cli
