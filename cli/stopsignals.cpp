#include "stopsignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kestravo::cli {
namespace {

// Lock-free, so safe in a signal handler, and atomic because the signal may
// land on any of the run's threads.
std::atomic<int> receivedSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
#ifdef Q_OS_UNIX
int wakePipe[2] = {-1, -1};
#endif

extern "C" void onStopSignal(int signal)
{
    if (receivedSignal != 0) {
        // A second request means the user is done waiting.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    receivedSignal = signal;
#ifdef Q_OS_UNIX
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    errno = savedErrno;
#endif
}

} // namespace

StopSignals::StopSignals(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_UNIX
    if (::pipe(wakePipe) == 0) {
        for (int fd : wakePipe)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC), ::fcntl(fd, F_SETFL, O_NONBLOCK);
        // The notifier only has to wake the event loop out of a pause; the
        // flag itself is what the run looks at.
        m_notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [] {
            char buffer[16];
            while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
            }
        });
    }
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#else
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
#endif
}

StopSignals::~StopSignals()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
#ifdef Q_OS_UNIX
    delete m_notifier;
    m_notifier = nullptr;
    for (int &fd : wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
#endif
}

int StopSignals::received()
{
    return receivedSignal;
}

} // namespace kestravo::cli
