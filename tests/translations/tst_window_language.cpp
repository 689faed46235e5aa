// The window in the language of the locale it starts in: Japanese for a
// Japanese one, English otherwise. ctest runs this program once in each
// (tests/translations/CMakeLists.txt); it lies beside the window's program
// and installs the translations just as that program does, so it finds the
// same files the same way.

#include "folderaccess.h"
#include "form1.h"
#include "pauseslider.h"
#include "progresslist.h"
#include "progressmodel.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using kestravo::window::Form1;

class TestWindowLanguage : public QObject
{
    Q_OBJECT

    bool m_japanese = false;

private slots:
    void initTestCase()
    {
        m_japanese = QLocale::system().language() == QLocale::Japanese;
        const QString language = kestravo::installTranslations(*qApp);
        QVERIFY2(m_japanese ? language.startsWith(QLatin1String("ja")) : language.isEmpty(), qPrintable(language));
    }

    void controlsSpeakTheLanguage()
    {
        Form1 form;
        // The caption is the same in every language.
        QCOMPARE(form.windowTitle(), QStringLiteral("Kestravo - Ostmara周辺の連続表示"));

        auto *button = form.findChild<QPushButton *>(QStringLiteral("cmdexec"));
        QVERIFY(button);
        QCOMPARE(button->toolTip(), m_japanese ? QStringLiteral("スライドショーを開始") : QStringLiteral("Start the slideshow"));
        QCOMPARE(button->accessibleName(), m_japanese ? QStringLiteral("開始") : QStringLiteral("Start"));
        auto *slider = form.findChild<kestravo::window::PauseSlider *>(QStringLiteral("Slider1"));
        QVERIFY(slider);
        QCOMPARE(slider->toolTip(), m_japanese ? QStringLiteral("100 ミリ秒") : QStringLiteral("100 ms"));
        // Beside the slider there is room for the unit's symbol only.
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("ms"));

        const QString nowhere = QDir::toNativeSeparators(QDir::temp().filePath(QStringLiteral("kestravo-nowhere")));
        QCOMPARE(form.openFolder(nowhere), m_japanese ? QStringLiteral("フォルダー %1 はありません。").arg(nowhere)
                                                      : QStringLiteral("The folder %1 does not exist.").arg(nowhere));
    }

    void runReportSpeaksTheLanguage()
    {
        // A run over one file that is not a picture: the window's words and
        // the conversion library's reason, both in the box and the list.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile bad(folder.filePath(QStringLiteral("b.gif")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("plain text, not a picture\n");
        bad.close();

        Form1 form;
        form.setPacing([now = quint32(0)]() mutable { return now += 1000; },
                       [](int) { QCoreApplication::processEvents(); });
        QCOMPARE(form.openFolder(folder.path()), QString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.cmdexec_Click();

        const QString reason = m_japanese ? QStringLiteral("GIF 画像ではありません") : QStringLiteral("not a GIF picture");
        auto *progress = form.findChild<kestravo::window::ProgressList *>(QStringLiteral("lst"));
        QVERIFY(progress);
        QCOMPARE(progress->model()->index(0, 0).data(kestravo::window::ProgressModel::ReasonRole).toString(), reason);
        auto *box = form.findChild<QMessageBox *>(QStringLiteral("message"));
        QVERIFY(box);
        const QString heading = m_japanese ? QStringLiteral("変換できなかった画像: 1 枚")
                                           : QStringLiteral("Pictures not converted: 1");
        QCOMPARE(box->text(), heading + QStringLiteral("\nb.gif: ") + reason);
        box->close();
    }
};

QTEST_MAIN(TestWindowLanguage)
#include "tst_window_language.moc"
