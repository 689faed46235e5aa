#pragma once

#include <QString>
#include <QStringList>

namespace kestravo {

// Pictures and the page are written to a temporary file beside their target,
// "<target>.XXXXXX", and renamed into place once complete. Where the file
// system has no anonymous temporary files, a run that is killed can leave one
// behind. A run holds its output folder with one of these for as long as it
// writes there, so that another run never takes a live temporary for a
// leftover one.
class OutputFolderClaim
{
public:
    OutputFolderClaim() = default;
    ~OutputFolderClaim();

    OutputFolderClaim(OutputFolderClaim &&other) noexcept;
    OutputFolderClaim &operator=(OutputFolderClaim &&other) noexcept;
    OutputFolderClaim(const OutputFolderClaim &) = delete;
    OutputFolderClaim &operator=(const OutputFolderClaim &) = delete;

    // True when, at the moment of claiming, no other run held the folder.
    bool alone() const { return m_alone; }

private:
    friend OutputFolderClaim claimOutputFolder(const QString &, const QStringList &, QStringList *);

    int m_handle = -1;
    bool m_alone = false;
};

// Claims `folder` for a run and, when no other run is writing there, removes
// the temporaries that an interrupted run left for any of `targetNames`
// (file names inside `folder`). Only regular files whose name is a target
// followed by "." and six letters or digits, and that hold the beginning of
// one of this program's BMPs or pages but not the whole of it, are removed;
// anything else stays.
OutputFolderClaim claimOutputFolder(const QString &folder, const QStringList &targetNames,
                                    QStringList *removed = nullptr);

} // namespace kestravo
