/*
 * Prints a run of URLs built from numbered parts, without reading a document. The option values
 * are gathered as text into a SeqFields, WriteSequentialUrls expands them, and each URL it hands
 * back goes through UrlLines to Output. A failed outcome becomes an error; otherwise the output is
 * finished and the count given under --stats.
 */
#include "cli/command.h"
#include "cli/field_values.h"
#include "cli/messages.h"
#include "cli/url_lines.h"
#include "convert/seq_names.h"
#include "text/errors.h"

namespace kirrow::cli {

namespace {

constexpr Option kUrl{"url",
                      "URL",
                      {"the folder URL (up to the last /); one * stands for --from..--to",
                       "フォルダの URL (最後の / まで)。* 一つが --from から --to までの数になる"}};
constexpr Option kFrom{"from", "A", {"first value of the *", "* の最初の値"}};
constexpr Option kTo{
    "to",
    "B",
    {"last value of the * (the width comes from --from)", "* の最後の値 (桁数は --from に合わせる)"}};
constexpr Option kPrefix{"prefix", "P", {"text before the number", "数字の前の文字列"}};
constexpr Option kFirst{"first", "N", {"first file number", "最初のファイル番号"}};
constexpr Option kLast{"last",
                       "M",
                       {"last file number (the zero-fill width comes from it)",
                        "最後のファイル番号 (ゼロ埋めの桁数はこれに合わせる)"}};
constexpr Option kSuffix{"suffix", "S", {"text behind the number", "数字の後ろの文字列"}};
constexpr Option kExt{
    "ext", "E", {"extension, with or without the dot", "拡張子 (ドットはあってもなくてもよい)"}};
constexpr Option kNoPad{"no-pad", "", {"do not zero-fill the file numbers", "ファイル番号をゼロ埋めしない"}};

int RunSeq(const Args& args) {
    SeqFields f;
    f.url = FieldValue(args, kUrl);
    // The numbers stay text because their width matters: with --last 120, file number 7 is written
    // 007, or 7 under --no-pad.
    f.from = FieldValue(args, kFrom);
    f.to = FieldValue(args, kTo);
    f.prefix = FieldValue(args, kPrefix);
    f.first = FieldValue(args, kFirst);
    f.last = FieldValue(args, kLast);
    f.suffix = FieldValue(args, kSuffix);
    f.ext = FieldValue(args, kExt);
    f.pad = !args.Has(kNoPad);
    // Written as it goes: every check comes before the first URL.
    Output out(args);
    // There is no input document to supply a code page, so it is detected from the URL text and
    // shared by the writer and UrlLines.
    const CodePage cp = DetectCodePage(f.url);
    UrlLines url_lines(args, out, cp);
    std::size_t urls = 0;
    SeqOutcome outcome = WriteSequentialUrls(f, cp, [&](std::string_view url) {
        url_lines.Line(url);
        ++urls;
    });
    // Tested before Finish and Stat, so refused fields give the message and no count.
    if (!outcome.done) throw kirrow::Error(outcome.message);
    out.Finish();
    Stat(args, Text(Msg::StatsUrls, {std::to_string(urls)}));
    return kOk;
}

}  // namespace

extern const Command kSeqCommand = {
    "seq",
    "",
    {"print URLs of numbered file names in one folder or in numbered folders",
     "一つのフォルダか番号付きフォルダにある連番ファイル名の URL を書く"},
    false,
    {
        kUrl,
        kFrom,
        kTo,
        kPrefix,
        kFirst,
        kLast,
        kSuffix,
        kExt,
        kNoPad,
        kRaw,
        kNull,
    },
    RunSeq,
};

}  // namespace kirrow::cli
