/*
 * Shows a conversion run as text and answers its questions from fixed values and the stop signal.
 * Whether the output is a terminal is settled once, at construction, and picks between a bar
 * redrawn in place and plain lines. The pattern has to be set before the folder, and the folder
 * before a picture is selected, since each step uses what the one before stored. Failures and the
 * summary clear the bar first, so that they start on an empty line.
 */
#include "terminalcontrols.h"

#include "picturelist.h"
#include "stopsignals.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>

#ifdef Q_OS_WIN
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

KESTRAVO_TR_CONTEXT(kestravo::cli)

namespace kestravo::cli {
namespace {

constexpr int barWidth = 24;

} // namespace

TerminalControls::TerminalControls(QString folder, int pauseMs, std::FILE *out)
    : m_folder(std::move(folder))
    , m_pauseMs(pauseMs)
    , m_out(out)
    , m_interactive(isatty(fileno(out)) != 0)
{
}

void TerminalControls::setFileFolder(const QString &folder)
{
    m_names = listFolder(folder, m_pattern);
}

void TerminalControls::selectFile(int index)
{
    const QString &name = m_names.at(index);
    if (m_interactive)
        drawBar(index, name);
    else
        print(QStringLiteral("[%1/%2] %3\n").arg(index + 1).arg(m_names.size()).arg(name));
}

void TerminalControls::hidePreview()
{
    clearBar();
}

void TerminalControls::reportFailure(int, const QString &fileName, const QString &reason)
{
    clearBar();
    print(tr("kestravo-cli: %1: skipped, %2\n").arg(fileName, reason));
}

bool TerminalControls::stopRequested() const
{
    return StopSignals::received() != 0;
}

void TerminalControls::print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), m_out);
    // The bar has no line end, so without the flush a buffered stream could hold it back.
    std::fflush(m_out);
}

void TerminalControls::drawBar(int done, const QString &current)
{
    const qsizetype total = m_names.size();
    // The current picture is not counted as done: index 5 of 10 gives 5 * 24 / 10 = 12 marks
    // beside the text 6/10, and the last picture gives 21. The product is 64-bit so that it cannot
    // overflow.
    const int filled = total > 0 ? int(qint64(done) * barWidth / total) : 0;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(barWidth - filled, QLatin1Char('.'));
    QString line = QStringLiteral("\r[%1] %2/%3 %4").arg(bar).arg(done + 1).arg(total).arg(current);
    // Pad over what a longer earlier name left on the line.
    print(line + QStringLiteral("\x1b[K"));
    m_barShown = true;
}

void TerminalControls::clearBar()
{
    // Only drawBar sets the flag, so no escape codes are written when the output is a log file.
    if (m_barShown)
        print(QStringLiteral("\r\x1b[K"));
    m_barShown = false;
}

void TerminalControls::printSummary(const RunResult &result)
{
    clearBar();
    if (!result.fatalError.isEmpty()) {
        print(tr("kestravo-cli: %1; nothing was converted\n").arg(result.fatalError));
        return;
    }
    const QString outputFolder = QDir::toNativeSeparators(result.outputFolder);
    QString summary = result.stopped
        ? tr("Stopped: converted %1 of %2 pictures into %3").arg(result.converted()).arg(result.pictures.size()).arg(outputFolder)
        : tr("Converted %1 of %2 pictures into %3").arg(result.converted()).arg(result.pictures.size()).arg(outputFolder);
    if (!result.failures.isEmpty())
        summary += tr("; %n failed", nullptr, int(result.failures.size()));
    summary += QLatin1Char('\n');
    print(summary);
    if (result.pageError.isEmpty())
        print(tr("Gallery page: %1\n").arg(QDir::toNativeSeparators(result.pagePath)));
    else
        print(tr("kestravo-cli: the gallery page %1 %2\n").arg(QDir::toNativeSeparators(result.pagePath), result.pageError));
}

} // namespace kestravo::cli
