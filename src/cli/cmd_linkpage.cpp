/*
 * Writes an HTML page of links from a list of URLs: the input is split into DocLines, and
 * WriteLinkPage hands the page to the Output one line at a time.
 */
#include "cli/command.h"
#include "cli/messages.h"
#include "cli/url_lines.h"
#include "convert/link_page.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

constexpr Option kFullUrl{
    "full-url",
    "",
    {"the links show the whole URL, not the file name", "リンクの文字をファイル名でなく URL 全体にする"}};

int RunLinkPage(const Args& args) {
    Input input = ReadInput(args);
    // Checked before the Output is made, so empty input ends the command with nothing written.
    if (input.text.empty()) throw NothingProduced(Text(Msg::EmptyInput));
    int mode = args.Has(kFullUrl) ? kLinkFullUrl : kLinkFileName;
    DocLines lines = DocLines::OfText(input.text);
    Output out(args);
    WriteLinkPage(
        lines, mode, input.cp, [&](std::string_view line) { out.Line(line); }, !args.Has(kRaw));
    out.Finish();
    // Walks the input a second time, once the page is finished; the figure is the number of input
    // lines, not of links written.
    if (args.Has(kStats)) {
        std::size_t count = 0;
        lines.ForEach([&](std::string_view) { ++count; });
        Stat(args, Text(Msg::StatsLines, {std::to_string(count)}));
    }
    return kOk;
}

}  // namespace

extern const Command kLinkPageCommand = {
    "linkpage",
    "[FILE]",
    {"print an HTML page with one link per URL line",
     "URL の行ごとに 1 つのリンクを置いた HTML ページを書く"},
    true,
    {
        kFullUrl,
        kRaw,
    },
    RunLinkPage,
};

}  // namespace kirrow::cli
