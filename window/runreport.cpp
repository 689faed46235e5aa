#include "runreport.h"

#include "translations.h"

#include <QDir>

KESTRAVO_TR_CONTEXT(kestravo::window::RunReport)

namespace kestravo::window {

QString runReport(const kestravo::RunResult &result)
{
    if (!result.fatalError.isEmpty())
        return tr("Nothing was converted: %1.").arg(result.fatalError);

    QStringList lines;
    if (!result.failures.isEmpty()) {
        // Worded so that one and many read alike: English has no translation
        // to pick "picture" or "pictures" by the count.
        lines << tr("Pictures not converted: %n", nullptr, int(result.failures.size()));
        for (const kestravo::FileFailure &failure : result.failures)
            lines << tr("%1: %2").arg(failure.fileName, failure.reason);
    }
    if (!result.pageError.isEmpty()) {
        if (!lines.isEmpty())
            lines << QString();
        lines << tr("The gallery page %1 %2.")
                     .arg(QDir::toNativeSeparators(result.pagePath), result.pageError);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kestravo::window
