<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>kestravo::BmpFile</name>
    <message>
        <location filename="../convert/bmpfile.cpp" line="+13"/>
        <source>cannot be written: %1</source>
        <translation>書き込めません: %1</translation>
    </message>
</context>
<context>
    <name>kestravo::ConvertFolder</name>
    <message>
        <location filename="../convert/convertfolder.cpp" line="+28"/>
        <source>the folder %1 cannot be written to</source>
        <translation>フォルダー %1 に書き込めません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is in the way: a file, not a folder, has that name</source>
        <translation>%1 をフォルダーとして使えません: その名前のファイルがあります</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the folder %1 cannot be created</source>
        <translation>フォルダー %1 を作成できません</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>no folder is open</source>
        <translation>フォルダーが開かれていません</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>its BMP would replace that of %1, whose name differs only in case</source>
        <translation>大文字と小文字しか違わない %1 の BMP を上書きしてしまいます</translation>
    </message>
</context>
<context>
    <name>kestravo::GalleryPage</name>
    <message>
        <location filename="../convert/gallerypage.cpp" line="+70"/>
        <source>cannot be written: %1</source>
        <translation>書き込めません: %1</translation>
    </message>
</context>
<context>
    <name>kestravo::GifDecoder</name>
    <message>
        <location filename="../convert/gifdecoder.cpp" line="+66"/>
        <source>too large (%1 × %2 pixels; at most %3 pixels a side and %4 megapixels)</source>
        <translation>大きすぎます（%1 × %2 ピクセル。上限は一辺 %3 ピクセル、%4 メガピクセル）</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>truncated: the picture data ends early</source>
        <translation>途中で切れています: 画像データが途中で終わっています</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>corrupt picture data</source>
        <translation>画像データが壊れています</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+212"/>
        <source>corrupt file structure</source>
        <translation>ファイルの構造が壊れています</translation>
    </message>
    <message>
        <location line="-210"/>
        <source>not enough memory to decode</source>
        <translation>デコードするためのメモリーが足りません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>corrupt picture data (%1)</source>
        <translation>画像データが壊れています（%1）</translation>
    </message>
    <message>
        <location line="+104"/>
        <source>corrupt frame size</source>
        <translation>フレームの大きさが壊れています</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no colour table</source>
        <translation>カラーテーブルがありません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>not enough memory for %1 × %2 pixels</source>
        <translation>%1 × %2 ピクセル分のメモリーが足りません</translation>
    </message>
    <message>
        <location line="+105"/>
        <source>empty file</source>
        <translation>空のファイルです</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>not a GIF picture</source>
        <translation>GIF 画像ではありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>truncated: the file ends inside its header</source>
        <translation>途中で切れています: ファイルがヘッダーの途中で終わっています</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>unreadable GIF header (%1)</source>
        <translation>GIF のヘッダーを読み取れません（%1）</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>has no pixels (%1 × %2)</source>
        <translation>ピクセルがありません（%1 × %2）</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>truncated: the file ends before its picture</source>
        <translation>途中で切れています: 画像が始まる前にファイルが終わっています</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>contains no picture</source>
        <translation>画像が入っていません</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>cannot be read: its name is not valid UTF-8 and %1 files in the folder look alike; rename it</source>
        <translation>読み込めません: 名前が正しい UTF-8 ではなく、フォルダー内に見分けのつかないファイルが %1 個あります。名前を変えてください</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>cannot be read: its name is not valid UTF-8 and it cannot be opened; rename it</source>
        <translation>読み込めません: 名前が正しい UTF-8 ではなく、開くこともできません。名前を変えてください</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+19"/>
        <source>cannot be read: %1</source>
        <translation>読み込めません: %1</translation>
    </message>
</context>
<context>
    <name>kestravo::cli</name>
    <message>
        <location filename="../cli/commandline.cpp" line="+24"/>
        <source>Usage: %1 [--pause MS] [--jobs N] FOLDER
Try &apos;%1 --help&apos; for more.
</source>
        <translation>使い方: %1 [--pause MS] [--jobs N] FOLDER
詳しくは &apos;%1 --help&apos; を実行してください。
</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Composes every GIF picture in FOLDER into a 193 × 170 BMP in FOLDER&apos;s &quot;bmp&quot; subfolder,
in name order, and ends with the gallery page index.htm beside them.

Exit status: 0 when every picture was converted; 1 when some could not be
(the others are converted and the page written); 2 for a usage error or a
folder that cannot be used (then nothing in it is changed); 128 + the
signal&apos;s number when stopped by SIGINT or SIGTERM (the page is written for
the pictures done so far).</source>
        <translation>FOLDER 内の GIF 画像を名前順に一枚ずつ 193 × 170 の BMP にまとめて
FOLDER の「bmp」サブフォルダーに保存し、最後に同じ場所へ
ギャラリーページ index.htm を書き出します。

終了ステータス: すべての画像を変換できたときは 0。変換できない画像が
あったときは 1（ほかの画像は変換され、ページも書き出されます）。
使い方の誤りや使えないフォルダーのときは 2（フォルダー内は何も
変わりません）。SIGINT か SIGTERM で止められたときは 128 + シグナル
番号（それまでに済んだ画像のページが書き出されます）。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Pause after each picture, in milliseconds (default 0).</source>
        <translation>画像ごとの待ち時間（ミリ秒、既定値 0）。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pictures decoded and written at once (default: one per core, %1 here).</source>
        <translation>同時にデコードして書き込む画像の数（既定値: コアごとに 1、この環境では %1）。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The folder of GIF pictures.</source>
        <translation>GIF 画像のフォルダー。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>--pause takes a whole number of milliseconds, 0 or more, not &apos;%1&apos;</source>
        <translation>--pause には 0 以上の整数（ミリ秒）を指定してください。&apos;%1&apos; は使えません</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--jobs takes a whole number from 1 to %1, not &apos;%2&apos;</source>
        <translation>--jobs には 1 から %1 までの整数を指定してください。&apos;%2&apos; は使えません</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>no FOLDER given</source>
        <translation>FOLDER が指定されていません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>one FOLDER only, not %1</source>
        <translation>FOLDER は一つだけ指定してください（%1 個指定されています）</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1: no such folder</source>
        <translation>%1: そのようなフォルダーはありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the drive is not ready</source>
        <translation>%1: ドライブの準備ができていません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: not a folder</source>
        <translation>%1: フォルダーではありません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the folder cannot be read</source>
        <translation>%1: フォルダーを読み込めません</translation>
    </message>
    <message>
        <location filename="../cli/terminalcontrols.cpp" line="+57"/>
        <source>kestravo-cli: %1: skipped, %2
</source>
        <translation>kestravo-cli: %1: 飛ばしました（%2）
</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>kestravo-cli: %1; nothing was converted
</source>
        <translation>kestravo-cli: %1。何も変換していません
</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Stopped: converted %1 of %2 pictures into %3</source>
        <translation>中止しました: %2 枚中 %1 枚を %3 に変換しました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Converted %1 of %2 pictures into %3</source>
        <translation>%2 枚中 %1 枚を %3 に変換しました</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>; %n failed</source>
        <translation>
            <numerusform>（%n 枚は失敗）</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Gallery page: %1
</source>
        <translation>ギャラリーページ: %1
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>kestravo-cli: the gallery page %1 %2
</source>
        <translation>kestravo-cli: ギャラリーページ %1 を%2
</translation>
    </message>
</context>
<context>
    <name>kestravo::window::FolderAccess</name>
    <message>
        <location filename="../window/folderaccess.cpp" line="+17"/>
        <source>No folder was given.</source>
        <translation>フォルダーが指定されていません。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The drive of %1 is not ready.</source>
        <translation>%1 のドライブの準備ができていません。</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The folder %1 does not exist.</source>
        <translation>フォルダー %1 はありません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is a file, not a folder.</source>
        <translation>%1 はファイルで、フォルダーではありません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The folder %1 cannot be opened: permission denied.</source>
        <translation>フォルダー %1 を開けません: アクセスが許可されていません。</translation>
    </message>
</context>
<context>
    <name>kestravo::window::Form1</name>
    <message>
        <location filename="../window/form1.cpp" line="+101"/>
        <source>Start the slideshow</source>
        <translation>スライドショーを開始</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <location line="+110"/>
        <source>Kestravo</source>
        <translation>Kestravo</translation>
    </message>
</context>
<context>
    <name>kestravo::window::PauseSlider</name>
    <message>
        <location filename="../window/pauseslider.cpp" line="+23"/>
        <source>%1 ms</source>
        <translation>%1 ミリ秒</translation>
    </message>
</context>
<context>
    <name>kestravo::window::ProgressModel</name>
    <message>
        <location filename="../window/progressmodel.cpp" line="+27"/>
        <source>failed</source>
        <translation>失敗しました</translation>
    </message>
</context>
<context>
    <name>kestravo::window::RunReport</name>
    <message>
        <location filename="../window/runreport.cpp" line="+14"/>
        <source>Nothing was converted: %1.</source>
        <translation>何も変換していません: %1。</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>Pictures not converted: %n</source>
        <translation>
            <numerusform>変換できなかった画像: %n 枚</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The gallery page %1 %2.</source>
        <translation>ギャラリーページ %1 を%2。</translation>
    </message>
</context>
<context>
    <name>kestravo::window::StartFolder</name>
    <message>
        <location filename="../window/startfolder.cpp" line="+18"/>
        <source>Shows a folder&apos;s GIF pictures one after another, composes each into a BMP in its &quot;bmp&quot; subfolder and writes a gallery page there.</source>
        <translation>フォルダーの GIF 画像を一枚ずつ順に表示し、それぞれを「bmp」サブフォルダーの BMP にまとめ、そこにギャラリーページを書き出します。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>FOLDER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The folder to open (the current folder if none is given).</source>
        <translation>開くフォルダー（指定しなければ現在のフォルダー）。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[FOLDER]</source>
        <translation>[FOLDER]</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>kestravo: %1
Try &apos;kestravo --help&apos;.</source>
        <translation>kestravo: %1
詳しくは &apos;kestravo --help&apos; を実行してください。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>kestravo: only one folder can be opened.
Try &apos;kestravo --help&apos;.</source>
        <translation>kestravo: 開けるフォルダーは一つだけです。
詳しくは &apos;kestravo --help&apos; を実行してください。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>kestravo: %1</source>
        <translation>kestravo: %1</translation>
    </message>
</context>
</TS>
