#include "picturelist.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace kestravo {

#ifdef Q_OS_UNIX
namespace {

// Names on Linux are bytes; Qt's own iterator silently leaves out those that
// are not valid UTF-8. They are listed here under their lossy decoded name
// (invalid bytes shown as U+FFFD), so that the run converts or reports them
// instead of passing them over.
void addUndecodableNames(const QString &folder, const QStringList &nameFilters, QStringList &names)
{
    const QByteArray nativeFolder = QFile::encodeName(folder);
    DIR *dir = ::opendir(nativeFolder.constData());
    if (!dir)
        return;
    QList<QRegularExpression> patterns;
    for (const QString &filter : nameFilters)
        patterns << QRegularExpression::fromWildcard(filter, Qt::CaseInsensitive);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw.startsWith('.'))
            continue;
        const QString name = QFile::decodeName(raw);
        if (name.toUtf8() == raw)
            continue; // the iterator has it already
        const bool matches = patterns.isEmpty()
            || std::any_of(patterns.cbegin(), patterns.cend(),
                           [&name](const QRegularExpression &p) { return p.match(name).hasMatch(); });
        struct stat info;
        if (matches && ::stat((nativeFolder + '/' + raw).constData(), &info) == 0 && S_ISREG(info.st_mode))
            names << name;
    }
    ::closedir(dir);
}

} // namespace
#endif

bool fileNameLess(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QStringList listFolder(const QString &folder, const QString &pattern)
{
    QStringList nameFilters;
    if (pattern != QLatin1String(everyFilePattern) && pattern != QLatin1String("*"))
        nameFilters << pattern;

    // Files only: QDir::Files already leaves out folders, dot-files and
    // broken links, and without QDir::System devices and sockets too.
    QDirIterator it(folder, nameFilters, QDir::Files | QDir::NoDotAndDotDot);
    QStringList names;
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
#ifdef Q_OS_UNIX
    addUndecodableNames(folder, nameFilters, names);
#endif
    std::sort(names.begin(), names.end(), fileNameLess);
    return names;
}

} // namespace kestravo
