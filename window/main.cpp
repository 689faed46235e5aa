// kestravo [FOLDER]: the slideshow window, opened on FOLDER or the current folder.

#include "form1.h"
#include "startfolder.h"
#include "translations.h"
#include "windowowner.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestravo"));
    QApplication::setApplicationVersion(QStringLiteral(KESTRAVO_VERSION));
    // The name of the menu entry packaging/ installs: desktops match the
    // window to it for its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("invalid.example.kestravo"));
    kestravo::installTranslations(app);

    const kestravo::window::StartRequest start = kestravo::window::parseStart(QApplication::arguments());
    if (!start.start()) {
        QTextStream(start.exitCode == 0 ? stdout : stderr) << start.message << Qt::endl;
#ifdef Q_OS_WIN
        // A Windows program without a console has nowhere else to say it.
        if (start.exitCode != 0)
            QMessageBox::critical(nullptr, QStringLiteral("Kestravo"), start.message);
#endif
        return start.exitCode;
    }

    const auto owner = kestravo::window::makeWindowOwner();
    kestravo::window::Form1 form(owner.get());
    QObject::connect(&form, &kestravo::window::Form1::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    form.openFolder(start.folder);
    form.show();
    return QApplication::exec();
}
