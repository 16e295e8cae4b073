/*
 * Turns message ids into the finished English or Japanese sentences the command line prints. Its
 * own messages come from kTexts, which Text indexes directly by id and hands to Fill; messages
 * raised by the core come from kCoreRows, which CoreText searches by id and hands to CoreWords.
 * Both fillers replace {1}, {2} and so on with the caller's values and leave the rest of the
 * pattern alone. The language is asked for anew for each message, and nothing here is changed
 * after start-up. A few core messages depend on the command or on a number's size, and CoreText
 * words those itself.
 */
#include "cli/messages.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/language.h"

namespace kirrow::cli {

namespace {

// One message in both languages. The two patterns share the numbering of their slots but not their
// order or number: the Japanese text may put {3} ahead of {1}, or repeat a slot, as long as each
// number means the same argument in both.
struct MsgText {
    // Repeats the row's own position; it is there for InOrder to check at compile time, and Text
    // does not read it.
    Msg id;
    std::string_view en, ja;
};

// One row per message, in the order of Msg.
constexpr MsgText kTexts[] = {
    {Msg::UnknownCommand, "unknown command '{1}': 'kirrow-cli --help' lists the commands",
     "'{1}' というコマンドはありません: 'kirrow-cli --help' でコマンドを確かめてください"},
    {Msg::UnknownOption, "unknown option {1}: 'kirrow-cli {2} --help' lists the options",
     "{1} というオプションはありません: 'kirrow-cli {2} --help' でオプションを確かめてください"},
    {Msg::OptionTwice, "{1} given twice: give it once",
     "{1} が二度指定されています: 一度だけ指定してください"},
    {Msg::TakesNoValue, "{1} takes no value: write {1} alone",
     "{1} は値をとりません: {1} だけを書いてください"},
    {Msg::NeedsValue, "{1} needs a value: give {1} {2}",
     "{1} に値がありません: {1} {2} の形で指定してください"},
    {Msg::BadChoice, "{1} does not take '{2}': give one of {3}",
     "{1} に '{2}' は指定できません: {3} のどれかを指定してください"},
    {Msg::Required, "{1} is missing: give {1} {2}", "{1} がありません: {1} {2} を指定してください"},
    {Msg::NotTogether, "{1} cannot go with {2}: leave one of them out",
     "{1} と {2} は一緒に指定できません: どちらかを外してください"},
    {Msg::OneLine, "{1} holds a line break: give it on one line",
     "{1} に改行が含まれています: 一行で指定してください"},
    {Msg::NeedsNameMode, "{1} needs --name new or append: add --name new",
     "{1} は --name new か append と一緒に使います: --name new を加えてください"},
    {Msg::TemplateKind,
     "--template renames aria2 jobs only: give --kind aria2, or --base-name and --start for a {1} job",
     "--template で名前を付け直せるのは aria2 のジョブだけです: --kind aria2 を指定するか、{1} のジョブには "
     "--base-name と --start を使ってください"},
    {Msg::OneFile, "more than one FILE: give one FILE, or - for standard input",
     "FILE が複数あります: FILE を一つか、標準入力なら - を指定してください"},
    {Msg::NoFile, "{1} reads no FILE: give its values as options",
     "{1} は FILE を読みません: 値はオプションで指定してください"},
    {Msg::MixedCodePages,
     "{1} is {2} but {3} is {4}: give --encoding cp932 or --encoding utf-8 to read them all alike",
     "{1} は {2}、{3} は {4} です: --encoding cp932 か --encoding utf-8 で文字コードを一つに決めてください"},
    {Msg::EmptyInput, "the input is empty: give a FILE that holds text",
     "入力が空です: 中身のある FILE を指定してください"},
    {Msg::NoLinksInList, "the input holds no links: give a list of links, one a line",
     "入力にリンクがありません: リンクを一行に一つずつ並べたものを指定してください"},
    {Msg::FileRead, "{1}: {2}: {3}", "{1}: {2}: {3}"},
    {Msg::FixNoSuchFile, "check the name (- reads standard input)",
     "ファイル名を確かめてください (- で標準入力を読みます)"},
    {Msg::FixPermission, "check that you may read it", "読み取りの権限を確かめてください"},
    {Msg::FixIsFolder, "give a file, not a folder", "フォルダではなくファイルを指定してください"},
    {Msg::FixFile, "check the file", "ファイルを確かめてください"},
    {Msg::AddressNotFile,
     "{1} is an address, not a file: kirrow-cli {2} reads saved files (extract and list fetch addresses); "
     "{3}",
     "{1} はアドレスでファイルではありません: kirrow-cli {2} は保存したファイルを読みます "
     "(アドレスから取得するのは "
     "extract と list です)。{3}"},
    {Msg::OutputFailed, "standard output: {1}: check the disk or where the output goes",
     "標準出力: {1}: 出力先を確かめてください"},
    {Msg::OutOfMemory, "out of memory: give a smaller input",
     "メモリが足りません: 小さな入力で試してください"},
    {Msg::StatsLinks, "links found: {1}", "見つかったリンク: {1}"},
    {Msg::StatsKept, "links kept by the filters: {1}", "フィルタを通ったリンク: {1}"},
    {Msg::StatsExtFilter, "left out by the extension filter: {1}", "拡張子で除いたもの: {1}"},
    {Msg::StatsExcluded, "left out as the excluded file name: {1}", "除外ファイル名で除いたもの: {1}"},
    {Msg::StatsDuplicates, "duplicates removed: {1}", "取り除いた重複: {1}"},
    {Msg::StatsUrls, "URLs written: {1}", "書き出した URL: {1}"},
    {Msg::StatsLines, "lines written: {1}", "書き出した行: {1}"},
    {Msg::StatsEntries, "entries: {1}", "エントリ: {1}"},
    {Msg::StatsFolders, "folders: {1}", "フォルダ: {1}"},
    {Msg::StatsShortened, "entries with a name or folder cut to the 255 the file system takes: {1}",
     "名前かフォルダ名をファイルシステムの上限 255 に縮めたエントリ: {1}"},
    {Msg::StatsPages, "pages read: {1}", "読んだページ: {1}"},
    {Msg::SchemelessBase, "the base '{1}' holds no \"://\": give the whole address, e.g. --base http://{1}",
     "ベース '{1}' に \"://\" がありません: --base http://{1} のようにアドレス全体を指定してください"},
    {Msg::BadPattern, "{1} '{2}' does not compile: {3}: write the regular expression in PCRE2 syntax",
     "{1} の '{2}' は正規表現として読めません ({3}): PCRE2 の書き方で指定してください"},
    {Msg::SameHostWithoutBase, "--same-host has no base host to compare with: give --base URL",
     "--same-host で比べるホストがありません: --base URL を指定してください"},
    {Msg::StatsPageAddress, "the page's own address: {1}", "ページ自身のアドレス: {1}"},
    {Msg::StatsNotDownloadable, "left out as not downloadable (mailto:, javascript:, #...): {1}",
     "ダウンロードできないもの (mailto:、javascript:、#...) で除いたもの: {1}"},
    {Msg::StatsByWords, "left out by --exclude: {1}", "--exclude で除いたもの: {1}"},
    {Msg::StatsByHost, "left out by --same-host: {1}", "--same-host で除いたもの: {1}"},
    {Msg::StatsByMatch, "left out by --match: {1}", "--match で除いたもの: {1}"},
    {Msg::StatsBySkip, "left out by --skip: {1}", "--skip で除いたもの: {1}"},
    {Msg::NoLinks, "no links found in the page: give the saved HTML page (--src takes src= too)",
     "リスト化に有効なファイル名が見つかりません: 保存したページを指定してください (--src で src= "
     "も抽出します)"},
    {Msg::NoUrls, "no link has an extension the filters take: widen them (--all, --also EXT, --htm, --gif)",
     "リスト化対象の拡張子がありませんでした: --all や --also EXT などで対象を広げてください"},
    {Msg::MissingExt, "--only or --also has no extension: give one, for example --only jpg",
     "指定拡張子が未入力です。: 拡張子を指定してください (例 --only jpg)"},
    {Msg::NoRelist, "no URL found: give a job file, an aria2 input file or a shortcut",
     "作成できませんでした: ジョブファイル、aria2 の入力ファイルかショートカットを指定してください"},
    {Msg::StatsFetchedAddress, "the address after redirects: {1}", "リダイレクト後のアドレス: {1}"},
    {Msg::BadSeconds, "{1} does not take '{2}': give a whole number of seconds, 1 or more",
     "{1} に '{2}' は指定できません: 1 以上の秒数を整数で指定してください"},
    {Msg::BadSize, "{1} does not take '{2}': give a size in bytes, or with K, M or G (256M), up to 4G",
     "{1} に '{2}' は指定できません: バイト数か、K、M、G を付けた大きさ (256M など、4G まで) "
     "を指定してください"},
    {Msg::BadHeader, "{1} '{2}' is not a header: give {1} 'Name: value'",
     "{1} '{2}' はヘッダーの形ではありません: {1} 'Name: value' の形で指定してください"},
    {Msg::InsecureWarning,
     "warning: {1}: the servers' certificates are not checked, so anyone between can read and change the "
     "pages",
     "警告: {1}: サーバーの証明書を確かめません。途中の誰でもページを読み、書き換えられます"},
    {Msg::FixEncoding, "give {1} cp932 or {1} utf-8 to read it as one of those",
     "{1} cp932 か {1} utf-8 でどちらかとして読めます"},
    {Msg::FixAnyType, "give {1} to read it all the same", "{1} を付ければそれでも読みます"},
    {Msg::FixCacert, "give {1} FILE to trust another authority", "別の認証局は {1} FILE で指定してください"},
    {Msg::FixTimeout, "give {1} SECONDS to wait longer", "長く待つには {1} SECONDS を指定してください"},
    {Msg::FixMaxSize, "give {1} SIZE for a larger limit", "上限を上げるには {1} SIZE を指定してください"},
    {Msg::SameNames,
     "entries with the name of an earlier entry in the same folder: {1} (the download manager renames or "
     "overwrites them; --template '*name*.*ext*' numbers them)",
     "同じフォルダの先のエントリと同じ名前のエントリ: {1} "
     "(ダウンロードマネージャが名前を変えるか上書きします。"
     "--template '*name*.*ext*' で番号が付きます)"},
    {Msg::SendNeedsAria2, "--send hands the entries to aria2: give --kind aria2",
     "--send は aria2 にエントリを渡します: --kind aria2 を指定してください"},
    {Msg::NeedsSend, "{1} goes with --send: add --send",
     "{1} は --send と一緒に使います: --send を加えてください"},
    {Msg::FromPastEnd, "--from {1} is past the last entry ({2}): give a number from 1 to {2}",
     "--from {1} は最後のエントリ ({2}) より後です: 1 から {2} までの数を指定してください"},
    {Msg::NotACount, "{1} is not a whole number of 1 or more: give it as digits",
     "{1} には 1 以上の整数を数字で指定してください"},
    {Msg::NoAria2, "no aria2 answers at {1} ({2}): start it with `aria2c --enable-rpc`",
     "{1} で aria2 が応答しません ({2}): `aria2c --enable-rpc` で起動してください"},
    {Msg::Aria2Unauthorized,
     "aria2 at {1} refused the token (Unauthorized): give its rpc-secret in aria2.conf or with "
     "--rpc-secret-file FILE",
     "{1} の aria2 がトークンを拒みました (Unauthorized): aria2.conf の rpc-secret か --rpc-secret-file FILE "
     "で正しいトークンを指定してください"},
    {Msg::NotAria2, "the answer at {1} is not aria2's ({2}): give aria2's address with --rpc URL",
     "{1} の応答は aria2 のものではありません ({2}): --rpc URL で aria2 のアドレスを指定してください"},
    {Msg::Aria2Error, "aria2 at {1}: {2}", "{1} の aria2: {2}"},
    {Msg::ConnectionBroke,
     "the connection to aria2 at {1} broke ({2}): once aria2 answers, send the rest with --from {3} (what it "
     "holds already is not sent again)",
     "{1} の aria2 との接続が切れました ({2}): aria2 が応答するようになったら --from {3} "
     "で残りを送ってください "
     "(aria2 が持っているものは二度送りません)"},
    {Msg::EntryRefused, "aria2 refused {1}: {2}", "aria2 が {1} を受け付けませんでした: {2}"},
    {Msg::SendStopped, "stopped: what was sent goes on in aria2; send the rest with --from {1}",
     "中止しました: 送ったものは aria2 でダウンロードが続きます。残りは --from {1} で送ってください"},
    {Msg::WaitStopped, "stopped waiting: {1} downloads go on in aria2",
     "待つのをやめました: {1} 件のダウンロードは aria2 で続きます"},
    {Msg::WaitStoppedOne, "stopped waiting: 1 download goes on in aria2",
     "待つのをやめました: 1 件のダウンロードは aria2 で続きます"},
    {Msg::WaitLost, "aria2 at {1} stopped answering ({2}) with {3} downloads not ended",
     "{1} の aria2 が応答しなくなりました ({2}): 終わっていないダウンロードが {3} 件あります"},
    {Msg::WaitLostOne, "aria2 at {1} stopped answering ({2}) with 1 download not ended",
     "{1} の aria2 が応答しなくなりました ({2}): 終わっていないダウンロードが 1 件あります"},
    {Msg::DownloadFailed, "failed: {1}: aria2 error {2}: {3}", "失敗: {1}: aria2 のエラー {2}: {3}"},
    {Msg::DownloadSummary, "{1} downloads: {2} complete, {3} failed",
     "{1} 件のダウンロード: 完了 {2} 件、失敗 {3} 件"},
    {Msg::DownloadSummaryOne, "1 download: {2} complete, {3} failed",
     "1 件のダウンロード: 完了 {2} 件、失敗 {3} 件"},
    {Msg::DownloadProgress, "{1}/{2} files, {3} of {4}, {5}/s", "{1}/{2} ファイル、{3} / {4}、{5}/s"},
    {Msg::TokenFileUnreadable,
     "the token file {1} cannot be read: {2}: give a readable file to --rpc-secret-file",
     "トークンファイル {1} を読めません: {2}: 読めるファイルを --rpc-secret-file に指定してください"},
    {Msg::TokenFileEmpty, "the token file {1} is empty: put aria2's rpc-secret on its first line",
     "トークンファイル {1} が空です: 一行目に aria2 の rpc-secret を書いてください"},
    {Msg::ConfUnreadable,
     "aria2's configuration {1} cannot be read: {2}: give --rpc URL and --rpc-secret-file FILE",
     "aria2 の設定 {1} を読めません: {2}: --rpc URL と --rpc-secret-file FILE を指定してください"},
    {Msg::StatsSent, "entries sent to aria2: {1}", "aria2 に送ったエントリ: {1}"},
    {Msg::StatsHeld, "entries aria2 held already: {1}", "aria2 が既に持っていたエントリ: {1}"},
    {Msg::AllLeftOut, "every link was left out by {1}: loosen or drop it (-v shows the counts)",
     "すべてのリンクが {1} で除かれました: 条件を緩めるか外してください (-v で件数を表示します)"},
};

// Proves at compile time that each row sits at the index equal to its id, which is what lets Text
// index the table without a search. Were the OptionTwice row dropped, TakesNoValue with id 3 would
// stand at index 2, the comparison would fail and the build would stop, instead of every later
// message coming out as its neighbour.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < std::size(kTexts); ++i) {
        if (static_cast<std::size_t>(kTexts[i].id) != i) return false;
    }
    return true;
}
// The order check alone would still pass if rows were missing at the end, so the length is
// compared too. AllLeftOut stands here for the last id: a message added after it in Msg needs its
// row at the end of the table, and this line must then name the new last id.
static_assert(InOrder() && std::size(kTexts) == static_cast<std::size_t>(Msg::AllLeftOut) + 1);

// Copies the pattern and puts args[n-1] where {n} stands. With the arguments "--kind" and "KIND",
// "{1} needs a value: give {1} {2}" becomes "--kind needs a value: give --kind KIND". It goes
// through the pattern once and does not look again at what it inserted, so a file name that itself
// holds "{2}" is printed as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A slot is exactly three characters: a brace, one character counted from '1', and a
        // closing brace. The length test comes first, so the two characters ahead are read only
        // when they exist. "{10}" is no slot, because its third character is '0'. A slot whose
        // number is above the count of arguments is no slot either, and stays in the output as
        // written, which shows a caller that passed too few.
        bool slot = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                    pattern[i + 1] >= '1' && static_cast<std::size_t>(pattern[i + 1] - '1') < args.size();
        if (slot) {
            // An initializer_list has no operator[], but begin() is a plain pointer into its
            // elements; '1' gives index 0.
            out += args.begin()[pattern[i + 1] - '1'];
            // Skips the digit and the closing brace; the loop's own ++i steps past the opening
            // one.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// What kirrow-cli says for a core message, in English and in Japanese: the
// window's words, then the fix.
struct CoreRow {
    // The key CoreText searches by. Unlike the rows of kTexts, these need not follow the order of
    // their enum, and an id may be left out.
    MessageId id;
    std::string_view en, ja;
};

// The first row with the id wins. IndexRange and NotWholeNumber have no row on purpose of their
// wording, which depends on the command: CoreText reaches those cases only after the search has
// found nothing, so a row added here for either would take their place.
constexpr CoreRow kCoreRows[] = {
    {MessageId::EmptyTemplate, "--template is empty: give a template such as '*host*/*name*.*ext*'",
     "ファイル名のテンプレートを入力して下さい。: --template '*host*/*name*.*ext*' のように指定してください"},
    {MessageId::CounterRange,
     "the running number would pass 2147483647: give a smaller --start or a shorter list",
     "付加する数字が大きすぎます: --start を小さくするか、リストを短くしてください"},
    {MessageId::NoStartNumber, "no start number for the new names: give --start N (for example --start 001)",
     "付加する数字の初期値が未入力です。: --start N で指定してください (例 --start 001)"},
    {MessageId::BadLevelCount,
     "--levels is not a count of folder levels: give --levels N with N of 0 or more",
     "振り分けフォルダ段数が不正値です。: --levels N に 0 以上の数を指定してください"},
    {MessageId::NoSubFolder, "--subfolder is empty: give the sub-folder's name",
     "任意のフォルダ名を入力して下さい。: --subfolder にフォルダ名を指定してください"},
    {MessageId::NoFolder, "no download folder: give --folder DIR",
     "ダウンロードフォルダが選択されていません: --folder DIR で指定してください"},
    {MessageId::NoJob,
     "no line of the input is a URL to download: give a URL list (kirrow-cli list makes one)",
     "このテキストからは、DownLoadファイルは作成できません。: URL リストを指定してください (kirrow-cli list "
     "で作れます)"},
    {MessageId::ManyAsterisks, "--url holds more than one *: keep one * for --from..--to",
     "アスタリスクが複数あります。: --url の * は一つにしてください"},
    {MessageId::BadAsteriskValue, "--from or --to is not a whole number: give both as digits",
     "アスタリスクの置き換え値に入力ミスがあります: --from と --to を数字で指定してください"},
    {MessageId::AsteriskOrder, "--from is larger than --to: give the smaller number to --from",
     "開始値は終了値より小さい値を入力して下さい。: --from に小さい方の数を指定してください"},
    {MessageId::MissingField, "a value is missing: give --url, --first, --last and --ext",
     "入力されていない項目があります: --url、--first、--last、--ext を指定してください"},
    {MessageId::NumberOrder, "--first is larger than --last: give the smaller number to --first",
     "開始値は終了値より小さい値を入力して下さい: --first に小さい方の数を指定してください"},
    {MessageId::TemplateToken,
     "the template's {1} is no token: use *name* *ext* *num* *host* *dir* *date*, / for folders",
     "テンプレートの {1} は使えません。使える語は *name* *ext* *num* *host* *dir* *date* です。"},
    {MessageId::TemplateWord,
     "the template holds a word that is no token: use *name* *ext* *num* *host* *dir* *date*, / for folders",
     "テンプレートに使えない語があります。使える語は *name* *ext* *num* *host* *dir* *date* です。"},
    {MessageId::BadEscape, "'%{1}' is not a percent escape: write a % that stands for itself as %25",
     "'$${1}' は整数ではありません: %{1} は % エスケープではありません。% そのものは %25 と書いてください"},
    {MessageId::FileOpen, "{1}: cannot open the file", "ファイルを開けません: {1}"},
    {MessageId::FileRead, "{1}: cannot read the file", "ファイルを読めません: {1}"},
    {MessageId::FileCreate, "{1}: cannot create the file", "ファイルを作成できません: {1}"},
    {MessageId::FileWrite, "{1}: cannot write the file", "ファイルに書き込めません: {1}"},
    {MessageId::DocumentRead, "{1}: {2}", "{1}: {2}"},
    {MessageId::DocumentNoMemory, "{1}: not enough memory to read it",
     "{1}: 読み込むためのメモリが足りません"},
    {MessageId::NotInCodePage, "the text holds characters that Shift-JIS cannot hold: give --encoding utf-8",
     "Shift-JIS で表せない文字があるため処理できません。: --encoding utf-8 を指定してください"},
    {MessageId::NotRegularFile, "{1}: not a regular file", "{1}: 通常のファイルではありません"},
    {MessageId::DocumentTooLarge, "{1}: longer than the {2} a document may hold",
     "{1}: 文書の上限 {2} を超えています"},
};

// Fill's counterpart for core messages: the values come from the message, and the language is
// chosen here between the two patterns of a row. The slot rules are the same, with one addition,
// the "$$" escape, so a kCoreRows pattern that needs two dollar signs in a row has to hold four.
std::string CoreWords(const Message& m, std::string_view en, std::string_view ja) {
    // Views into the strings of m, not copies, so m must outlive the loop; the result is a string
    // of its own and may outlive both.
    std::vector<std::string_view> values(m.values.begin(), m.values.end());
    std::string_view pattern = JapaneseMessages() ? ja : en;
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        bool slot = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                    pattern[i + 1] >= '1' && static_cast<std::size_t>(pattern[i + 1] - '1') < values.size();
        if (slot) {
            out += values[static_cast<std::size_t>(pattern[i + 1] - '1')];
            i += 2;
        } else if (pattern[i] == '$' && i + 1 < pattern.size() && pattern[i + 1] == '$') {
            // "$$" writes one dollar sign. The Japanese BadEscape row uses it: with the value
            // "zz", "'$${1}'" comes out as "'$zz'", the first two characters giving the dollar and
            // the slot after them being filled as usual. A single '$' followed by anything else
            // falls to the last branch and is copied unchanged.
            out += '$';
            // Skips the second dollar sign, so that it is not taken as the start of another pair.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// The limit of a document, as "4 GiB" or "N bytes".
std::string Size(std::string_view bytes) {
    // strtoull needs a terminated string, which a string_view does not promise, hence the copy.
    // Text that does not start with a number gives 0.
    unsigned long long n = std::strtoull(std::string(bytes).c_str(), nullptr, 10);
    constexpr unsigned long long kGiB = 1ull << 30;
    // Only whole multiples of 2^30 are written in GiB, so no figure is ever rounded: "4294967296"
    // gives "4 GiB", while "4294967297" gives "4294967297 bytes". Zero divides evenly too, and the
    // n > 0 test sends it to "0 bytes".
    return n % kGiB == 0 && n > 0 ? std::to_string(n / kGiB) + " GiB" : std::to_string(n) + " bytes";
}

}  // namespace

// Whatever language UserLanguage reports other than Japanese gets the English texts.
bool JapaneseMessages() { return UserLanguage() == Language::Japanese; }

// The arguments need to live only until the call returns, because the result holds copies of their
// characters. A caller can therefore nest calls, as FileMessage does when it passes Text(fix) as
// the third value of FileRead.
std::string Text(Msg id, std::initializer_list<std::string_view> args) {
    // No bounds check is made: the static_assert above guarantees a row for each id up to
    // AllLeftOut, at the index of its value.
    const MsgText& text = kTexts[static_cast<std::size_t>(id)];
    return Fill(JapaneseMessages() ? text.ja : text.en, args);
}

// Words a core error for the user of one command. It tries the table first, then the two ids whose
// advice depends on the command, and last DebugText, so an id that has no wording here still
// prints something. The command is the bare name, such as "seq", and is compared only in the cases
// below the table.
std::string CoreText(std::string_view command, const Message& message) {
    for (const CoreRow& row : kCoreRows) {
        if (message.id != row.id) continue;
        if (message.id != MessageId::DocumentTooLarge) return CoreWords(message, row.en, row.ja);
        // The core gives the limit as a count of bytes, so a second message is built with that
        // value made readable; the name stays in slot 1. With "a.html" and "4294967296" the
        // English line reads "a.html: longer than the 4 GiB a document may hold". The temporary
        // message lives until CoreWords has returned, which keeps the views taken of its values
        // valid.
        return CoreWords({message.id, {message.Value(0), Size(message.Value(1))}}, row.en, row.ja);
    }
    bool ja = JapaneseMessages();
    if (message.id == MessageId::IndexRange) {
        // The same id has two causes for the user: seq asked for more names than a list can hold,
        // and a smaller range helps, while for the other commands the text blames an incomplete
        // job file.
        if (command == "seq") {
            return ja ? "インデックスがリストの範囲を超えています: 範囲を狭めてください"
                      : "more names than a list holds: give a smaller range";
        }
        return ja ? "インデックスがリストの範囲を超えています: ジョブファイル全体を指定してください"
                  : "a SaveAs= line stands too near the start or the end of the job: give the whole job file";
    }
    // The offending text is quoted in both languages, but only the English sentence names the
    // options to correct. For seq given "x1" it reads "'x1' is not a whole number: give --first
    // and --last as digits"; other commands are pointed to --start.
    if (message.id == MessageId::NotWholeNumber) {
        const std::string& text = message.Value(0);
        if (ja) return "'" + text + "' は整数ではありません: 数字で指定してください";
        std::string_view fields = command == "seq" ? "--first and --last" : "--start";
        return "'" + text + "' is not a whole number: give " + std::string(fields) + " as digits";
    }
    // Reached by each id that has neither a row nor a case above. This text does not go through
    // the language choice made in this function, so a core message meant for users should get a
    // row in kCoreRows.
    return DebugText(message);
}

}  // namespace kirrow::cli
