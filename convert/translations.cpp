#include "translations.h"

#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>

#ifndef KESTRAVO_TRANSLATIONS_FROM_BIN
#error "KESTRAVO_TRANSLATIONS_FROM_BIN: where the .qm files are, from the binary's folder"
#endif

namespace kestravo {

QString installTranslations(QCoreApplication &app)
{
    // Relative to the binary, so that the build tree, an installed prefix and
    // a package unpacked anywhere all find their own files.
    const QString ownFolder = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral(KESTRAVO_TRANSLATIONS_FROM_BIN));
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);

    for (QString language : QLocale::system().uiLanguages()) {
        const QLocale::Language spoken = QLocale(language).language();
        if (spoken == QLocale::English || spoken == QLocale::C)
            return QString();
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        auto *own = new QTranslator(&app);
        // load() also tries the name less each "_part", so "ja_JP" finds "ja".
        if (!own->load(QStringLiteral("kestravo_") + language, ownFolder)) {
            delete own;
            continue;
        }
        app.installTranslator(own);
        // Qt's own, then what it lacks, which ships with the program.
        for (const auto &[name, folder] : {std::pair(QStringLiteral("qtbase_"), qtFolder),
                                           std::pair(QStringLiteral("kestravo-qt_"), ownFolder)}) {
            auto *qt = new QTranslator(&app);
            if (qt->load(name + language, folder))
                app.installTranslator(qt);
            else
                delete qt;
        }
        return own->language();
    }
    return QString();
}

} // namespace kestravo
