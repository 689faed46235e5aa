#pragma once

#include <QObject>

class QSocketNotifier;

namespace kestravo::cli {

// Turns SIGINT and SIGTERM into a polite stop: the run ends at its next
// picture or pause, writes its page and exits, rather than dying with a
// temporary file in the output folder. A pause is woken at once.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

    // The signal that asked for the stop, or 0.
    static int received();

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace kestravo::cli
