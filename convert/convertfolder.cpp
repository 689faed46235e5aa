#include "convertfolder.h"

#include "gallerypage.h"
#include "leftovers.h"
#include "naming.h"
#include "picturelist.h"
#include "picturepipeline.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

KESTRAVO_TR_CONTEXT(kestravo::ConvertFolder)

namespace kestravo {
namespace {

// The output folder, made when missing; returns the reason it cannot be used.
QString prepareOutputFolder(const QString &folder)
{
    // Without its trailing separator, so that a file of that name is seen.
    const QFileInfo info(QDir::cleanPath(folder));
    if (info.isDir())
        return info.isWritable() ? QString() : tr("the folder %1 cannot be written to").arg(QDir::toNativeSeparators(folder));
    if (info.exists() || info.isSymLink())
        return tr("%1 is in the way: a file, not a folder, has that name").arg(QDir::toNativeSeparators(folder));
    // Another run on the same folder may have made it just now.
    if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
        return tr("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder));
    return QString();
}

// Every file the run may write in the output folder.
QStringList outputNames(const QStringList &pictures)
{
    QStringList names{QLatin1String(galleryPageName)};
    names.reserve(pictures.size() + 1);
    for (const QString &name : pictures)
        names << galleryName(name);
    return names;
}

} // namespace

RunResult ConvertFolder(RunControls &controls, Canvas &canvas, const RunOptions &options)
{
    RunResult result;

    controls.setFilePattern(QLatin1String(picturePattern));
    const QString dirPath = controls.dirPath();
    if (dirPath.isEmpty()) {
        result.fatalError = tr("no folder is open");
        return result;
    }
    controls.setFileFolder(dirPath);
    result.pictures = controls.fileNames();
    result.folder = runFolder(dirPath);
    result.outputFolder = bmpFolder(result.folder);
    result.pagePath = result.outputFolder + QLatin1String(galleryPageName);

    result.fatalError = prepareOutputFolder(result.outputFolder);
    if (!result.fatalError.isEmpty())
        return result;

    // Held until the run's last write; clears what a killed run left.
    const OutputFolderClaim claim = claimOutputFolder(result.outputFolder, outputNames(result.pictures));

    controls.clearProgress();
    controls.showPreview();
    controls.hideStartButton();

    PicturePipeline pipeline(options.jobs, result.folder, result.pictures);

    QList<bool> written(result.pictures.size(), false);
    auto fail = [&](int index, const QString &reason) {
        written[index] = false;
        result.failures.append({index, result.pictures.at(index), reason});
        controls.reportFailure(index, result.pictures.at(index), reason);
    };
    auto collectSaveFailures = [&](bool waitForAll) {
        for (const PicturePipeline::SaveFailure &f : pipeline.takeSaveFailures(waitForAll))
            fail(f.index, f.reason);
    };
    const StopRequested stop = [&controls] { return controls.stopRequested(); };
    // Where the file system tells names by case, "a.gif" and "a.GIF" would
    // both become a.bmp; the first in the list that converts keeps it.
    QHash<QString, QString> ownerOfBmp;

    for (int i = 0; i < int(result.pictures.size()); ++i) {
        if (controls.stopRequested()) {
            result.stopped = true;
            break;
        }
        const QString &name = result.pictures.at(i);
        controls.selectFile(i);
        controls.appendProgress(progressEntry(name));

        const QString bmpName = galleryName(name);
        const auto taken = ownerOfBmp.constFind(bmpName);
        const DecodedPicture picture = taken == ownerOfBmp.constEnd() ? pipeline.take(i) : DecodedPicture();
        if (!picture.ok()) {
            // Nothing new to look at, so no pause either; but the window
            // stays responsive through a long row of bad files.
            fail(i, taken == ownerOfBmp.constEnd()
                        ? picture.error
                        : tr("its BMP would replace that of %1, whose name differs only in case").arg(*taken));
            options.pump(0);
            continue;
        }
        ownerOfBmp.insert(bmpName, name);
        canvas.compose(picture.image);
        controls.setPreviewPicture(canvas.image());
        written[i] = true;
        pipeline.save(i, canvas.image(), outputPath(result.outputFolder, name));
        collectSaveFailures(false);

        Delay(controls.sliderValue(), options.counter, options.pump, stop);
    }
    collectSaveFailures(true);
    std::sort(result.failures.begin(), result.failures.end(),
              [](const FileFailure &a, const FileFailure &b) { return a.index < b.index; });

    controls.showStartButton();
    controls.hidePreview();

    for (int i = 0; i < int(result.pictures.size()); ++i) {
        if (written[i])
            result.galleryNames << galleryName(result.pictures.at(i));
    }
    result.pageError = writeGalleryPage(result.pagePath, result.galleryNames);
    return result;
}

} // namespace kestravo
