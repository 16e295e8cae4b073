<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CoreText</name>
    <message>
        <source>インデックスがリストの範囲を超えています</source>
        <translation>The list index is out of range.</translation>
    </message>
    <message>
        <source>付加する数字が大きすぎます</source>
        <translation>The number to add is too large.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not a whole number.</translation>
    </message>
    <message>
        <source>&apos;$%1&apos; は整数ではありません</source>
        <translation>&apos;%%1&apos; is not a valid percent escape.</translation>
    </message>
    <message>
        <source>ファイルを開けません: %1</source>
        <translation>Cannot open %1.</translation>
    </message>
    <message>
        <source>ファイルを読めません: %1</source>
        <translation>Cannot read %1.</translation>
    </message>
    <message>
        <source>ファイルを作成できません: %1</source>
        <translation>Cannot create %1.</translation>
    </message>
    <message>
        <source>ファイルに書き込めません: %1</source>
        <translation>Cannot write to %1.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 を読み込むためのメモリが足りません</source>
        <translation>Not enough memory to read %1.</translation>
    </message>
    <message>
        <source>%1 は %2 バイトを超えるため読み込めません</source>
        <translation>Cannot read %1: it is larger than %2 bytes.</translation>
    </message>
    <message>
        <source>%1 は通常のファイルではありません</source>
        <translation>%1 is not a regular file.</translation>
    </message>
    <message>
        <source>付加する数字の初期値が未入力です。</source>
        <translation>Enter a start number for the new names.</translation>
    </message>
    <message>
        <source>振り分けフォルダ段数が不正値です。</source>
        <translation>The number of folder levels is not valid.</translation>
    </message>
    <message>
        <source>任意のフォルダ名を入力して下さい。</source>
        <translation>Enter a folder name.</translation>
    </message>
    <message>
        <source>ダウンロードフォルダが選択されていません</source>
        <translation>No download folder is chosen.</translation>
    </message>
    <message>
        <source>このテキストからは、DownLoadファイルは作成できません。</source>
        <translation>No download job can be made from this text.</translation>
    </message>
    <message>
        <source>ファイル名のテンプレートを入力して下さい。</source>
        <translation>Enter a file name template.</translation>
    </message>
    <message>
        <source>テンプレートの %1 は使えません。使える語は *name* *ext* *num* *host* *dir* *date* です。</source>
        <translation>The template cannot use %1. It may use *name* *ext* *num* *host* *dir* *date*.</translation>
    </message>
    <message>
        <source>テンプレートに使えない語があります。使える語は *name* *ext* *num* *host* *dir* *date* です。</source>
        <translation>The template holds a word it cannot use. It may use *name* *ext* *num* *host* *dir* *date*.</translation>
    </message>
    <message>
        <source>アスタリスクが複数あります。</source>
        <translation>The address holds more than one asterisk.</translation>
    </message>
    <message>
        <source>アスタリスクの置き換え値に入力ミスがあります</source>
        <translation>The values for the asterisk are not valid.</translation>
    </message>
    <message>
        <source>開始値は終了値より小さい値を入力して下さい。</source>
        <translation>Enter a start value smaller than the end value.</translation>
    </message>
    <message>
        <source>入力されていない項目があります</source>
        <translation>Some fields are empty.</translation>
    </message>
    <message>
        <source>開始値は終了値より小さい値を入力して下さい</source>
        <translation>Enter a start value smaller than the end value.</translation>
    </message>
    <message>
        <source>一致パターン「%1」は正規表現として使えません（%2）。</source>
        <translation>The match pattern &quot;%1&quot; is not a valid regular expression (%2).</translation>
    </message>
    <message>
        <source>除外パターン「%1」は正規表現として使えません（%2）。</source>
        <translation>The skip pattern &quot;%1&quot; is not a valid regular expression (%2).</translation>
    </message>
    <message>
        <source>「同一ホストのみ」には、ホスト名のあるベースアドレスが必要です。</source>
        <translation>&quot;Same host only&quot; needs a base address with a host name.</translation>
    </message>
    <message>
        <source>Shift-JIS で表せない文字があるため処理できません。</source>
        <translation>The text holds characters that Shift-JIS cannot represent.</translation>
    </message>
</context>
<context>
    <name>kirrow::app::LzhArchive</name>
    <message>
        <source>ﾌｧｲﾙ %1 は圧縮ファイルと同じ名前になるため保存できません</source>
        <translation>Cannot save %1: it has the same name as the archive.</translation>
    </message>
    <message>
        <source>圧縮プログラム jlha を起動できません</source>
        <translation>Cannot start the archiver jlha.</translation>
    </message>
</context>
<context>
    <name>kirrow::app::TFmMein</name>
    <message>
        <source> リスト化に有効なファイル名が見つかりません</source>
        <translation> No file names to list were found</translation>
    </message>
    <message>
        <source>リスト化対象の拡張子がありませんでした</source>
        <translation>No links have the extensions to list.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 は 4 GB を超えるため読み込めません</source>
        <translation>Cannot open %1: it is larger than 4 GB.</translation>
    </message>
    <message>
        <source>（名前を短縮 %1）</source>
        <translation> (%1 names shortened)</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 は 16 MB を超えるため読み込めません</source>
        <translation>Cannot read %1: it is larger than 16 MB. It is left as it is.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 を読み込めません</source>
        <translation>Cannot read %1.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 を作成できません</source>
        <translation>Cannot create %1.</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ %1 に書き込めません</source>
        <translation>Cannot write to %1.</translation>
    </message>
    <message>
        <source>指定拡張子が未入力です。</source>
        <translation>Enter the extensions.</translation>
    </message>
    <message>
        <source>ベースアドレスが http:// などで始まっていません。このまま処理してかまいませんか？</source>
        <translation>The base address does not start with http:// or the like. Go on anyway?</translation>
    </message>
    <message>
        <source>作成できませんでした</source>
        <translation>No URL list could be made.</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>マニュアル</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Kirrowについて</source>
        <translation>About Kirrow</translation>
    </message>
    <message>
        <source>Kirrow %1

保存したWebページからダウンロードリストを作ります。

ライセンス: MIT License</source>
        <translation>Kirrow %1

Makes download lists from saved web pages.

Licence: MIT License</translation>
    </message>
    <message>
        <source>マニュアル kirrow(1) が見つかりません。端末で man kirrow を実行してください。</source>
        <translation>The manual kirrow(1) was not found. Run man kirrow in a terminal.</translation>
    </message>
    <message>
        <source>マニュアル %1 を開くプログラムがありません（この種類のファイルに既定のプログラムが登録されていません）。
端末では man kirrow で読めます。</source>
        <translation>No program opens the manual %1 (none is set as the default for its type).
In a terminal, man kirrow shows it.</translation>
    </message>
    <message>
        <source>アドレスから開く</source>
        <translation>Open from address...</translation>
    </message>
</context>
<context>
    <name>kirrow::dialogs::TFmAddress</name>
    <message>
        <source>アドレスから開く</source>
        <translation>Open from address...</translation>
    </message>
    <message>
        <source>ページのアドレス (http:// または https://)</source>
        <translation>Address of the page (http:// or https://)</translation>
    </message>
    <message>
        <source>(既定)</source>
        <translation>(default)</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>cookies.txt (なし)</source>
        <translation>cookies.txt (none)</translation>
    </message>
    <message>
        <source>待ち時間</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>大きさの上限</source>
        <translation>Size limit</translation>
    </message>
    <message>
        <source>クッキーのファイル</source>
        <translation>Cookies file</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kirrow::dialogs::TFmRenzoku</name>
    <message>
        <source>クリップボードに文字が入っていません</source>
        <translation>The clipboard holds no text.</translation>
    </message>
</context>
<context>
    <name>kirrow::rules::IniFile</name>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1.</translation>
    </message>
</context>
</TS>
