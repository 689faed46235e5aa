#include "delay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace kestravo {

quint32 tickCount()
{
    static const QElapsedTimer sinceStart = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return quint32(sinceStart.elapsed());
}

void pumpEvents(int remainingMs)
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        if (remainingMs > 0)
            QThread::msleep(ulong(remainingMs));
        return;
    }
    if (remainingMs <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // Handle what is waiting or else sleep until something happens or the
    // pause is over; the timer is what wakes it when nothing else does. One
    // call, so that an event asking to stop is never followed by a sleep.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(remainingMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void Delay(int ms, const TickCounter &counter, const EventPump &pump, const StopRequested &stop)
{
    const quint32 start = counter();
    quint32 now = start;
    auto elapsed = [&] { return qint64(quint32(now - start)); };
    while (elapsed() < ms) {
        if (stop && stop())
            return;
        now = counter();
        pump(int(qMax<qint64>(0, ms - elapsed())));
    }
}

} // namespace kestravo
