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
    <name>kirrow::app::AutoListing</name>
    <message>
        <source>作業用フォルダの選択</source>
        <translation>Choose the Working Folder</translation>
    </message>
    <message>
        <source>File  %1 が見つかりません。<byte value="xd"/>
<byte value="xd"/>
このファイルの自動処理を中止します。</source>
        <translation>File %1 was not found.<byte value="xd"/>
<byte value="xd"/>
Automatic listing of this file stops.</translation>
    </message>
    <message>
        <source>自動実行フォルダの指定 ： </source>
        <translation>&amp;Folder: </translation>
    </message>
</context>
<context>
    <name>kirrow::app::LinkFilterPanel</name>
    <message>
        <source>除外語</source>
        <translation>E&amp;xclude</translation>
    </message>
    <message>
        <source>この語を含むURLはリストにしません（カンマか空白で区切って複数）</source>
        <translation>URLs holding one of these words are left out (commas or blanks between them)</translation>
    </message>
    <message>
        <source>一致</source>
        <translation>&amp;Match</translation>
    </message>
    <message>
        <source>この正規表現に合うURLだけをリストにします（(?i) で大文字小文字を無視）</source>
        <translation>Only URLs this regular expression matches are listed ((?i) ignores case)</translation>
    </message>
    <message>
        <source>除外パターン</source>
        <translation>S&amp;kip</translation>
    </message>
    <message>
        <source>この正規表現に合うURLはリストにしません（(?i) で大文字小文字を無視）</source>
        <translation>URLs this regular expression matches are left out ((?i) ignores case)</translation>
    </message>
    <message>
        <source>同一ホストのみ</source>
        <translation>Same &amp;host only</translation>
    </message>
    <message>
        <source>ベースアドレスと同じホストのURLだけをリストにします</source>
        <translation>Only URLs on the base address&apos;s host are listed</translation>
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
    <name>kirrow::app::SourceDisposal</name>
    <message>
        <source>移動先フォルダの選択</source>
        <translation>Choose the Folder to Move To</translation>
    </message>
    <message>
        <source>移動時に使うフォルダの指定:</source>
        <translation>&amp;Folder to move to: </translation>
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
        <source>HTML(*.htm,*.html,*.shtml)|*.htm;*.html;*.shtml|テキスト(*.txt)|*.txt|GetRight(*.grx)|*.grx|ReGet(*.wrg)|*.wrg|Iria(*.iri)|*.iri|全てのファイル(*.*)|*.*</source>
        <translation>HTML (*.htm, *.html, *.shtml)|*.htm;*.html;*.shtml|Text (*.txt)|*.txt|GetRight (*.grx)|*.grx|ReGet (*.wrg)|*.wrg|Iria (*.iri)|*.iri|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>テキスト(*.txt)|*.txt|URLリスト(*.lst)|*.lst|GetRight(*.grx)|*.grx|ReGet(*.wrg)|*.wrg|iria(*.iri)|*.iri|HTML(*.htm,*.html)|*.html|その他(*.*)|*.*</source>
        <translation>Text (*.txt)|*.txt|URL list (*.lst)|*.lst|GetRight (*.grx)|*.grx|ReGet (*.wrg)|*.wrg|Iria (*.iri)|*.iri|HTML (*.htm, *.html)|*.html|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>新規文書.txt</source>
        <translation>Untitled.txt</translation>
    </message>
    <message>
        <source>%1: %2 件</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>（フォルダ %1）</source>
        <translation> (%1 folders)</translation>
    </message>
    <message>
        <source>文書は保存されていません。変更を保存しますか？</source>
        <translation>The document has not been saved. Save the changes?</translation>
    </message>
    <message>
        <source>メモリが足りません。処理を中止しました。</source>
        <translation>Not enough memory. The command was stopped.</translation>
    </message>
    <message>
        <source>不明なエラーが発生しました</source>
        <translation>An unknown error occurred.</translation>
    </message>
    <message>
        <source>ログファイルを削除します。</source>
        <translation>The log file will be deleted.</translation>
    </message>
    <message>
        <source>クリップボードからのリスト化実行中</source>
        <translation>Listing from the clipboard</translation>
    </message>
    <message>
        <source>クリップボードに文字が入っていません</source>
        <translation>The clipboard holds no text.</translation>
    </message>
    <message>
        <source>対象文字が未入力です</source>
        <translation>Enter the text to find.</translation>
    </message>
    <message>
        <source>指定ファイル %1は保存の途中でした。処理により当該ファイルは失われたため、再度保存を実行してください。</source>
        <translation>%1 was being saved and is lost. Save it again.</translation>
    </message>
    <message>
        <source>この文書には Shift-JIS で保存できない文字があります。UTF-8 で保存しますか？</source>
        <translation>This document holds characters that Shift-JIS cannot save. Save it as UTF-8?</translation>
    </message>
    <message>
        <source>クリップボードデータとリストデータを全消去します。</source>
        <translation>The clipboard data and the list will all be cleared.</translation>
    </message>
    <message>
        <source>ベースアドレスが入力されていません。このまま処理してかまいませんか？</source>
        <translation>No base address is given. Go on anyway?</translation>
    </message>
    <message>
        <source>リスト不可</source>
        <translation>Cannot list</translation>
    </message>
    <message>
        <source>「同一ホストのみ」には、ホスト名のあるベースアドレスが必要です。</source>
        <translation>&quot;Same host only&quot; needs a base address with a host name.</translation>
    </message>
    <message>
        <source>リスト予定 %1 件</source>
        <translation>%1 to list</translation>
    </message>
    <message>
        <source>リスト化フィルタ</source>
        <translation>Listing &amp;Filters</translation>
    </message>
    <message>
        <source>一致パターン</source>
        <translation>match pattern</translation>
    </message>
    <message>
        <source>除外パターン</source>
        <translation>skip pattern</translation>
    </message>
    <message>
        <source>%1「%2」は正規表現として使えません（%3）。</source>
        <translation>The %1 &quot;%2&quot; is not a valid regular expression (%3).</translation>
    </message>
    <message>
        <source>%1ファイル作成</source>
        <translation>%1 job</translation>
    </message>
    <message>
        <source>DLファイル名変更 (%1)</source>
        <translation>Names changed (%1)</translation>
    </message>
    <message>
        <source>再リストファイル化</source>
        <translation>URL List from &amp;Job</translation>
    </message>
    <message>
        <source>連続ファイル名作成</source>
        <translation>N&amp;umbered Names</translation>
    </message>
    <message>
        <source>ファイルを開く</source>
        <translation>Open a File</translation>
    </message>
    <message>
        <source>ファイルを閉じる</source>
        <translation>Close the File</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>HREFタグ抽出</source>
        <translation>Extract HREF Tags</translation>
    </message>
    <message>
        <source>URLリスト作成</source>
        <translation>Make URL &amp;List</translation>
    </message>
    <message>
        <source>抽出と同時にリスト作成</source>
        <translation>Extract and List</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>置換</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>GetRightファイル作成</source>
        <translation>&amp;GetRight Job</translation>
    </message>
    <message>
        <source>ReGetファイル作成</source>
        <translation>&amp;ReGet Job</translation>
    </message>
    <message>
        <source>iriaファイル作成</source>
        <translation>Iria Job</translation>
    </message>
    <message>
        <source>aria2ファイル作成</source>
        <translation>&amp;aria2 Job</translation>
    </message>
    <message>
        <source>文書をストックして閉じる</source>
        <translation>Stock the Document and Close</translation>
    </message>
    <message>
        <source>ストックから読み出す</source>
        <translation>Take from the Stock</translation>
    </message>
    <message>
        <source>ストックを空にする</source>
        <translation>Empty the Stock</translation>
    </message>
    <message>
        <source>全て消去</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>終&#x3000;了</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>開&#x3000;く</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>保&#x3000;存</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>削&#x3000;除</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>タグ抽出</source>
        <translation>Extract &amp;Tags</translation>
    </message>
    <message>
        <source>Iriaファイル作成</source>
        <translation>&amp;Iria Job</translation>
    </message>
    <message>
        <source>圧縮保存</source>
        <translation>Save as LZ&amp;H</translation>
    </message>
    <message>
        <source>置&#x3000;換</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>リンクHTML作成</source>
        <translation>Link &amp;Page</translation>
    </message>
    <message>
        <source>クリップボード監視</source>
        <translation>&amp;Watch the Clipboard</translation>
    </message>
    <message>
        <source>クリップボード入力</source>
        <translation>&amp;Clipboard Input</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>&amp;Move</translation>
    </message>
    <message>
        <source>未処理</source>
        <translation>&amp;Keep</translation>
    </message>
    <message>
        <source>移動時に使うフォルダの指定</source>
        <translation>&amp;Folder to Move To...</translation>
    </message>
    <message>
        <source>相対パス自動処理</source>
        <translation>&amp;Resolve Relative Paths</translation>
    </message>
    <message>
        <source>有効（作成のみ）</source>
        <translation>On (&amp;list only)</translation>
    </message>
    <message>
        <source>有効（作成後ストックへ）</source>
        <translation>On (list and &amp;stock)</translation>
    </message>
    <message>
        <source>無効</source>
        <translation>&amp;Off</translation>
    </message>
    <message>
        <source>自動実行フォルダの指定</source>
        <translation>&amp;Folder...</translation>
    </message>
    <message>
        <source>変換ログを記録</source>
        <translation>&amp;Keep a Log</translation>
    </message>
    <message>
        <source>ログファイルを開く</source>
        <translation>&amp;Open the Log File</translation>
    </message>
    <message>
        <source>ログファイルの消去</source>
        <translation>&amp;Delete the Log File</translation>
    </message>
    <message>
        <source>リスト化ファイル名なし</source>
        <translation>When &amp;No Links Are Found</translation>
    </message>
    <message>
        <source>有効拡張子なし</source>
        <translation>When No &amp;Extension Matches</translation>
    </message>
    <message>
        <source>Zedu6z以前のリスト作成</source>
        <translation>Lists as Before &amp;Zedu6z</translation>
    </message>
    <message>
        <source>切り取り</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>張り付け</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>相対パスを自動変換します</source>
        <translation>Makes relative paths absolute</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編&#x3000;集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>変&#x3000;換(&amp;T)</source>
        <translation>&amp;Convert</translation>
    </message>
    <message>
        <source>DLファイル名変更</source>
        <translation>Re&amp;name Jobs</translation>
    </message>
    <message>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>変換元ファイル処理</source>
        <translation>&amp;Source Files</translation>
    </message>
    <message>
        <source>リスト化自動実行</source>
        <translation>&amp;Automatic Listing</translation>
    </message>
    <message>
        <source>リスト作成の自動処理モードです</source>
        <translation>How lists are made automatically</translation>
    </message>
    <message>
        <source>変換ログファイル</source>
        <translation>Conversion &amp;Log</translation>
    </message>
    <message>
        <source>ダイアログボックス</source>
        <translation>&amp;Dialog Boxes</translation>
    </message>
    <message>
        <source>検索文字</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>置換文字</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>ベース</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>変換オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>のみ有効</source>
        <translation>only</translation>
    </message>
    <message>
        <source>も有効</source>
        <translation>also</translation>
    </message>
    <message>
        <source>全拡張子</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>src= も抽出</source>
        <translation>Also src=</translation>
    </message>
    <message>
        <source>置き換え-&gt;</source>
        <translation>Replace -&gt;</translation>
    </message>
    <message>
        <source>&lt;- 置き換え</source>
        <translation>&lt;- Replace</translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>リスト予定 999999 件</source>
        <translation>999999 to list</translation>
    </message>
    <message>
        <source>ストックデータを消去します</source>
        <translation>The stock will be emptied.</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>実行中の処理を中止します (Esc)</source>
        <translation>Stop the running command (Esc)</translation>
    </message>
    <message>
        <source>処理を実行中です。処理を中止してから閉じますか？</source>
        <translation>A command is running. Stop it and close?</translation>
    </message>
    <message>
        <source>再リストファイル化</source>
        <comment>status</comment>
        <translation>URL list from a job</translation>
    </message>
    <message>
        <source>連続ファイル名作成</source>
        <comment>status</comment>
        <translation>Numbered names</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>マニュアル</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Kirrowについて</source>
        <translation>&amp;About Kirrow</translation>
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
        <source>中止しました</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>ログファイル %1 を開くプログラムがありません（この種類のファイルに既定のプログラムが登録されていません）。</source>
        <translation>No program opens the log file %1 (none is set as the default for its type).</translation>
    </message>
    <message>
        <source>&#x3000;同じフォルダで先のエントリと同じ名前: %1 件（名前テンプレートで番号が付きます）</source>
        <translation>; %1 share a name with an earlier entry in their folder (a name template numbers them)</translation>
    </message>
    <message>
        <source>アドレスから開く</source>
        <translation>Open from &amp;Address...</translation>
    </message>
    <message>
        <source>残りを送信</source>
        <translation>Send the Re&amp;st</translation>
    </message>
    <message>
        <source>aria2が応答しなければ起動する</source>
        <translation>Start aria2 When &amp;None Answers</translation>
    </message>
</context>
<context>
    <name>kirrow::dialogs::TFmAddress</name>
    <message>
        <source>アドレスから開く</source>
        <translation>Open from Address</translation>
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
        <translation>&amp;Timeout</translation>
    </message>
    <message>
        <source>大きさの上限</source>
        <translation>Si&amp;ze limit</translation>
    </message>
    <message>
        <source>クッキーのファイル</source>
        <translation>Coo&amp;kies file</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>kirrow::dialogs::TFmDown</name>
    <message>
        <source>（xx/xx/のように / で区切って複数可）</source>
        <translation>(several levels as xx/xx/)</translation>
    </message>
    <message>
        <source>（xx\xx\のように \ で区切って複数可）</source>
        <translation>(several levels as xx\xx\)</translation>
    </message>
    <message>
        <source>ダウンロード先指定</source>
        <translation>Download Destination</translation>
    </message>
    <message>
        <source>ダウンロード先フォルダ</source>
        <translation>Download folder</translation>
    </message>
    <message>
        <source>選択</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>振り分けフォルダ</source>
        <translation>Sort into folders</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>&amp;None</translation>
    </message>
    <message>
        <source>自動作成</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>任意作成</source>
        <translation>Cu&amp;stom</translation>
    </message>
    <message>
        <source>作成フォルダは URL 下から</source>
        <translation>Folder levels from the end of the URL:</translation>
    </message>
    <message>
        <source>段分</source>
        <translation>levels</translation>
    </message>
    <message>
        <source>該当段だけを使う</source>
        <translation>&amp;Only that level</translation>
    </message>
    <message>
        <source>任意フォルダ</source>
        <translation>Custom folder</translation>
    </message>
    <message>
        <source>保存ファイル名の設定</source>
        <translation>File names</translation>
    </message>
    <message>
        <source>デフォルトのファイル名を使う</source>
        <translation>Use the &amp;default names</translation>
    </message>
    <message>
        <source>任意のファイル名を作成する</source>
        <translation>Make ne&amp;w names</translation>
    </message>
    <message>
        <source>任意の文字・数字をデフォルトに追加する</source>
        <translation>Add te&amp;xt and a number to the default names</translation>
    </message>
    <message>
        <source>テンプレート</source>
        <translation>&amp;Template</translation>
    </message>
    <message>
        <source>ファイル名の基本文字列</source>
        <translation>Base name</translation>
    </message>
    <message>
        <source>付加する数字の初期値</source>
        <translation>First number</translation>
    </message>
    <message>
        <source>数字を基本文字列の前にする</source>
        <translation>N&amp;umber before the base name</translation>
    </message>
    <message>
        <source>テンプレート（*name* *ext* *num* *host* *dir* *date*、/ でフォルダ）</source>
        <translation>Template (*name* *ext* *num* *host* *dir* *date*, / for folders)</translation>
    </message>
    <message>
        <source>作&#x3000;成</source>
        <translation>&amp;Create</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Canc&amp;el</translation>
    </message>
    <message>
        <source>%1用ダウンロードファイル修正</source>
        <translation>Modify %1 Job File</translation>
    </message>
    <message>
        <source>%1用ダウンロードファイル作成</source>
        <translation>Create %1 Job File</translation>
    </message>
    <message>
        <source>拡張子 %1 のファイルは、変換指定された %2 ファイルではありません</source>
        <translation>A file with the extension %1 is not a %2 file.</translation>
    </message>
    <message>
        <source>段目</source>
        <translation>level only</translation>
    </message>
    <message>
        <source>作成例：</source>
        <translation>Example: </translation>
    </message>
    <message>
        <source>aria2 のダウンロード先フォルダは Linux の絶対パスで指定してください（/ で始まり、区切りは /。~/ はホームフォルダ）。例: /home/user/dl、~/dl</source>
        <translation>Give aria2&apos;s download folder as an absolute Linux path (starting with /, levels separated by /, ~/ for the home folder), such as /home/user/dl or ~/dl.</translation>
    </message>
    <message>
        <source>aria2へ送信</source>
        <translation>Send to a&amp;ria2</translation>
    </message>
</context>
<context>
    <name>kirrow::dialogs::TFmLinkOption</name>
    <message>
        <source>表示文字設定</source>
        <translation>Link Text</translation>
    </message>
    <message>
        <source>リンク部分に表示する文字</source>
        <translation>Text shown for each link</translation>
    </message>
    <message>
        <source>ファイル名のみ</source>
        <translation>&amp;File name only</translation>
    </message>
    <message>
        <source>URL全体</source>
        <translation>Whole &amp;URL</translation>
    </message>
</context>
<context>
    <name>kirrow::dialogs::TFmRenzoku</name>
    <message>
        <source>クリップボードに文字が入っていません</source>
        <translation>The clipboard holds no text.</translation>
    </message>
    <message>
        <source>連続ファイル名の作成</source>
        <translation>Numbered File Names</translation>
    </message>
    <message>
        <source>URL（最後の / まで入力）</source>
        <translation>URL (up to the last /)</translation>
    </message>
    <message>
        <source>&quot;*&quot; の置き換え値</source>
        <translation>Values for &quot;*&quot;</translation>
    </message>
    <message>
        <source>～</source>
        <translation>to</translation>
    </message>
    <message>
        <source>作成するファイル名の設定</source>
        <translation>File names to make</translation>
    </message>
    <message>
        <source>分解</source>
        <translation>&amp;Split</translation>
    </message>
    <message>
        <source>先頭文字列</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>初期値</source>
        <translation>First</translation>
    </message>
    <message>
        <source>終了値</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>末尾文字列</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>番号の桁揃えをする</source>
        <translation>&amp;Pad the numbers</translation>
    </message>
    <message>
        <source>拡張子（．は不要）</source>
        <translation>Extension (without the dot)</translation>
    </message>
    <message>
        <source>作成例</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>入力値消去</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>全入力値消去</source>
        <translation>Clear &amp;All</translation>
    </message>
    <message>
        <source>作成結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>新規文書とする</source>
        <translation>As a ne&amp;w document</translation>
    </message>
    <message>
        <source>既存テキストに追加</source>
        <translation>A&amp;dd to the text</translation>
    </message>
    <message>
        <source>作成開始</source>
        <translation>&amp;Create</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Ca&amp;ncel</translation>
    </message>
</context>
<context>
    <name>kirrow::platform::Archiver</name>
    <message>
        <source>%1 は書庫と同じ名前です</source>
        <translation>%1 has the same name as the archive.</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1.</translation>
    </message>
    <message>
        <source>%1 を作成できません</source>
        <translation>Cannot create %1.</translation>
    </message>
</context>
<context>
    <name>kirrow::platform::FolderPicker</name>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>フォルダの参照</source>
        <translation>Choose Folder</translation>
    </message>
</context>
<context>
    <name>kirrow::rules::IniFile</name>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1.</translation>
    </message>
</context>
<context>
    <name>kirrow::rules::SavedPage</name>
    <message>
        <source>無題.htm</source>
        <translation>Untitled.htm</translation>
    </message>
</context>
</TS>
