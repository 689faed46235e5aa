// The programs' messages in the user's language, end to end: a real process
// with a chosen locale on a temporary folder.

#include "gifencoder.h"
#include "samplepictures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

// Every variable that could pick a language is cleared first, so that the
// machine's own locale cannot leak into the case.
Outcome run(const QString &program, const QStringList &locale, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const QString &setting : locale)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForFinished(120000))
        return outcome;
    outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // The program writes UTF-8 whatever the locale says.
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

Outcome runCli(const QStringList &locale, const QStringList &arguments)
{
    return run(QStringLiteral(KESTRAVO_CLI), locale, arguments);
}

// The locales each program is run in, and whether it should speak Japanese.
void addLocaleRows()
{
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<bool>("japanese");

    QTest::newRow("LANG=ja_JP.UTF-8") << QStringList{QStringLiteral("LANG=ja_JP.UTF-8")} << true;
    QTest::newRow("LC_ALL=ja_JP.UTF-8 over LANG=C") << QStringList{QStringLiteral("LC_ALL=ja_JP.UTF-8"), QStringLiteral("LANG=C")} << true;
    QTest::newRow("no locale at all") << QStringList{} << false;
    QTest::newRow("LANG=C") << QStringList{QStringLiteral("LANG=C")} << false;
    QTest::newRow("LANG=en_US.UTF-8") << QStringList{QStringLiteral("LANG=en_US.UTF-8")} << false;
    // A language without a translation falls through to the next one the
    // user reads; English, the sources' own, ends the search.
    QTest::newRow("LANGUAGE=fr:ja") << QStringList{QStringLiteral("LANG=fr_FR.UTF-8"), QStringLiteral("LANGUAGE=fr:ja")} << true;
    QTest::newRow("LANGUAGE=en:ja") << QStringList{QStringLiteral("LANG=ja_JP.UTF-8"), QStringLiteral("LANGUAGE=en:ja")} << false;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

    QTemporaryDir m_scratch;
    QString m_folder; // one good picture and one that is not a GIF

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        m_folder = m_scratch.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(m_folder));
        QFile good(QDir(m_folder).filePath(QStringLiteral("a.gif")));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write(kestravo::gifmake::encodeGif(kestravo::gifmake::samplePicture({200, 120}, 0)));
        QFile bad(QDir(m_folder).filePath(QStringLiteral("b.gif")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("plain text, not a picture\n");
    }

    void messagesFollowTheLocale_data() { addLocaleRows(); }
    void windowProgramFollowsTheLocale_data() { addLocaleRows(); }

    void messagesFollowTheLocale()
    {
        QFETCH(QStringList, locale);
        QFETCH(bool, japanese);

        // The help: the program's own text and Qt's around it.
        const Outcome help = runCli(locale, {QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        const QStringList helpLines = japanese
            ? QStringList{QStringLiteral("使い方: "), QStringLiteral("終了ステータス: "), QStringLiteral("オプション:"),
                          QStringLiteral("画像ごとの待ち時間（ミリ秒、既定値 0）。"), QStringLiteral("GIF 画像のフォルダー。")}
            : QStringList{QStringLiteral("Usage: "), QStringLiteral("Exit status: "), QStringLiteral("Options:"),
                          QStringLiteral("Pause after each picture, in milliseconds (default 0)."),
                          QStringLiteral("The folder of GIF pictures.")};
        for (const QString &line : helpLines)
            QVERIFY2(help.out.contains(line), qPrintable(help.out));

        // A usage error worded by the program, and one worded by Qt.
        const Outcome missing = runCli(locale, {m_scratch.filePath(QStringLiteral("nowhere"))});
        QCOMPARE(missing.status, 2);
        QVERIFY2(missing.err.contains(japanese ? QStringLiteral(": そのようなフォルダーはありません\n")
                                               : QStringLiteral(": no such folder\n")),
                 qPrintable(missing.err));
        const Outcome unknown = runCli(locale, {QStringLiteral("--colour"), m_folder});
        QCOMPARE(unknown.status, 2);
        QVERIFY2(unknown.err.contains(japanese ? QStringLiteral("'colour' は未知のオプションです。")
                                               : QStringLiteral("Unknown option 'colour'.")),
                 qPrintable(unknown.err));

        // A run: the library's reason for a bad file, inside the program's
        // line, and the summary with its count.
        const Outcome converted = runCli(locale, {m_folder});
        QCOMPARE(converted.status, 1);
        const QStringList runLines = japanese
            ? QStringList{QStringLiteral("kestravo-cli: b.gif: 飛ばしました（GIF 画像ではありません）\n"),
                          QStringLiteral("2 枚中 1 枚を "), QStringLiteral(" に変換しました（1 枚は失敗）\n"),
                          QStringLiteral("ギャラリーページ: ")}
            : QStringList{QStringLiteral("kestravo-cli: b.gif: skipped, not a GIF picture\n"),
                          QStringLiteral("Converted 1 of 2 pictures into "), QStringLiteral("; 1 failed\n"),
                          QStringLiteral("Gallery page: ")};
        for (const QString &line : runLines)
            QVERIFY2(converted.err.contains(line), qPrintable(converted.err));
    }

    // The window's program speaks before any window opens: its help and its
    // complaint about the folder it was given. (Its window's own texts are
    // tst_window_language's.)
    void windowProgramFollowsTheLocale()
    {
#ifndef KESTRAVO_WINDOW
        QSKIP("built without the window");
#else
        QFETCH(QStringList, locale);
        QFETCH(bool, japanese);

        const Outcome help = run(QStringLiteral(KESTRAVO_WINDOW), locale, {QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        const QStringList helpLines = japanese
            ? QStringList{QStringLiteral("オプション:"), QStringLiteral("開くフォルダー（指定しなければ現在のフォルダー）。"),
                          QStringLiteral("フォルダーの GIF 画像を一枚ずつ順に表示し")}
            : QStringList{QStringLiteral("Options:"),
                          QStringLiteral("The folder to open (the current folder if none is given)."),
                          QStringLiteral("Shows a folder's GIF pictures one after another")};
        for (const QString &line : helpLines)
            QVERIFY2(help.out.contains(line), qPrintable(help.out));

        const QString nowhere = m_scratch.filePath(QStringLiteral("nowhere"));
        const Outcome missing = run(QStringLiteral(KESTRAVO_WINDOW), locale, {nowhere});
        QCOMPARE(missing.status, 2);
        const QString expected = japanese ? QStringLiteral("kestravo: フォルダー %1 はありません。\n")
                                          : QStringLiteral("kestravo: The folder %1 does not exist.\n");
        QVERIFY2(missing.err.contains(expected.arg(QDir::toNativeSeparators(nowhere))), qPrintable(missing.err));
#endif
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
