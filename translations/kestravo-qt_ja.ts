<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Messages that Qt words and that Qt's own Japanese translation
     (qt6-translations-l10n) does not have yet. Kept by hand: lupdate does
     not see Qt's sources. -->
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>コマンドラインオプションのヘルプを表示する。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt 固有のオプションも含めたヘルプを表示する。</translation>
    </message>
</context>
</TS>
