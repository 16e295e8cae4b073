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
    <name>kirrow::app::Aria2Link</name>
    <message>
        <source>aria2: %1/%2 ファイル、%3 / %4、%5/s</source>
        <translation>aria2: %1/%2 files, %3 of %4, %5/s</translation>
    </message>
    <message>
        <source>aria2 への送信を続けています。終わってから送ってください。</source>
        <translation>Still sending to aria2. Send again once it is done.</translation>
    </message>
    <message>
        <source>トークンファイル %1 が空です。</source>
        <translation>The token file %1 is empty.</translation>
    </message>
    <message>
        <source>%1 を読めません: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>aria2 に送っています…</source>
        <translation>Sending to aria2…</translation>
    </message>
    <message>
        <source>%1 の aria2 がトークンを拒みました (Unauthorized)。aria2.conf の rpc-secret か、設定のトークンファイルを確かめてください。</source>
        <translation>aria2 at %1 refused the token (Unauthorized). Check the rpc-secret in aria2.conf or the token file in the settings.</translation>
    </message>
    <message>
        <source>%1 の応答は aria2 のものではありません (%2)。</source>
        <translation>The answer at %1 is not aria2&apos;s (%2).</translation>
    </message>
    <message>
        <source>%1 の aria2: %2</source>
        <translation>aria2 at %1: %2</translation>
    </message>
    <message>
        <source>aria2 に送れませんでした</source>
        <translation>Could not send to aria2</translation>
    </message>
    <message>
        <source>aria2 が応答しません</source>
        <translation>aria2 does not answer</translation>
    </message>
    <message>
        <source>%1 で aria2 が応答しません。</source>
        <translation>No aria2 answers at %1.</translation>
    </message>
    <message>
        <source>aria2 を起動して送りますか？</source>
        <translation> Start aria2 and send to it?</translation>
    </message>
    <message>
        <source>`aria2c --enable-rpc` で起動してください。</source>
        <translation> Start it with `aria2c --enable-rpc`.</translation>
    </message>
    <message>
        <source>aria2 との接続が切れました</source>
        <translation>The connection to aria2 broke</translation>
    </message>
    <message>
        <source>%1 の aria2 との接続が切れました (%2)。aria2 が応答するようになったら「残りを送信」で %3 件目から送れます。aria2 が既に持っているものは二度送りません。</source>
        <translation>The connection to aria2 at %1 broke (%2). Once aria2 answers, &quot;Send the rest&quot; goes on from entry %3; what aria2 holds already is not sent again.</translation>
    </message>
    <message>
        <source>aria2: 完了 %1 件、失敗 %2 件</source>
        <translation>aria2: %1 complete, %2 failed</translation>
    </message>
    <message>
        <source>、受付拒否 %1 件</source>
        <translation>, %1 refused</translation>
    </message>
    <message>
        <source>aria2 が応答しなくなりました (%1)</source>
        <translation>aria2 stopped answering (%1)</translation>
    </message>
    <message>
        <source>aria2 の設定ファイルを作れません。</source>
        <translation>Cannot make aria2&apos;s configuration file.</translation>
    </message>
    <message>
        <source>aria2c を起動できません (%1)。aria2 を入れてください。</source>
        <translation>Cannot start aria2c (%1). Install aria2.</translation>
    </message>
    <message>
        <source>aria2 を起動しました (%1)</source>
        <translation>aria2 started (%1)</translation>
    </message>
    <message>
        <source>aria2 のダウンロードが %1 件終わっていません。終了すると aria2 も止まります。終了しますか？</source>
        <translation>%1 aria2 downloads have not ended. Ending stops aria2 too. End now?</translation>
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
        <source>残りを送信</source>
        <translation>Send the rest</translation>
    </message>
    <message>
        <source>aria2が応答しなければ起動する</source>
        <translation>Start aria2 when none answers</translation>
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
