#pragma once

// Runs a program in a child process under limits, so that a picture that
// crashes, hangs or eats memory fails one test instead of the whole suite.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KESTRAVO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRAVO_ASAN 1
#endif
#endif

namespace kestravo::testing {

// AddressSanitizer reserves terabytes of address space up front, so an
// address-space limit only works in a plain build.
#ifdef KESTRAVO_ASAN
inline constexpr bool addressSpaceLimitWorks = false;
#else
inline constexpr bool addressSpaceLimitWorks = true;
#endif

struct ChildLimits
{
    rlim_t addressSpace = 0; // bytes; 0: none
    rlim_t fileSize = 0; // bytes; 0: none. A write past it fails with EFBIG.
    bool dropToNobody = false; // when running as root
};

struct ChildOutcome
{
    bool finished = false; // false: it hung and was killed
    bool crashed = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The uid and gid that a child dropping root takes.
inline constexpr uid_t nobodyId = 65534;

inline void prepareChild(QProcess &process, const ChildLimits &limits)
{
    process.setChildProcessModifier([limits] {
        // Only async-signal-safe calls here: this runs between fork and exec.
        if (limits.addressSpace && addressSpaceLimitWorks) {
            const rlimit l{limits.addressSpace, limits.addressSpace};
            setrlimit(RLIMIT_AS, &l);
        }
        if (limits.fileSize) {
            const rlimit l{limits.fileSize, limits.fileSize};
            setrlimit(RLIMIT_FSIZE, &l);
            // The default for SIGXFSZ is to die; the write is to fail instead.
            signal(SIGXFSZ, SIG_IGN);
        }
        if (limits.dropToNobody && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(nobodyId) != 0 || setuid(nobodyId) != 0)
                _exit(125);
        }
    });
}

inline ChildOutcome runChild(const QString &program, const QStringList &arguments, const ChildLimits &limits,
                             int timeoutMs, const QString &workingDirectory = QString())
{
    QProcess process;
    prepareChild(process, limits);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    ChildOutcome outcome;
    if (!process.waitForStarted(timeoutMs))
        return outcome;
    outcome.finished = process.waitForFinished(timeoutMs);
    if (!outcome.finished) {
        process.kill();
        process.waitForFinished(-1);
    }
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = process.readAllStandardError();
    return outcome;
}

} // namespace kestravo::testing
