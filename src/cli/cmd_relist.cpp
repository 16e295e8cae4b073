/*
 * Copies the URL found on each line of a job-like text to the output, in input order. The lines
 * are walked twice: the first pass ends the command with an error if no line has a URL, and the
 * second writes through UrlLines into Output and counts for --stats.
 */
#include "cli/command.h"
#include "cli/messages.h"
#include "cli/url_lines.h"
#include "convert/job_reader.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

int RunRelist(const Args& args) {
    Input input = ReadInput(args);
    DocLines lines = DocLines::OfText(input.text);
    auto url_of = [&](std::string_view line) { return ReListUrlOf(line, input.cp); };
    // Written as it goes, once it is known that there is something to write.
    if (!lines.Any([&](std::string_view line) { return !url_of(line).empty(); })) {
        throw NothingProduced(Text(Msg::NoRelist));
    }
    Output out(args);
    UrlLines url_lines(args, out, input.cp);
    std::size_t urls = 0;
    lines.ForEach([&](std::string_view line) {
        std::string_view url = url_of(line);
        // A line without a URL is skipped uncounted, so the count is of URLs, not input lines.
        if (url.empty()) return;
        url_lines.Line(url);
        ++urls;
    });
    out.Finish();
    Stat(args, Text(Msg::StatsUrls, {std::to_string(urls)}));
    return kOk;
}

}  // namespace

extern const Command kRelistCommand = {
    "relist",
    "[FILE]",
    {"turn a job file, aria2 input file or shortcut text back into a URL list",
     "ジョブファイル、aria2 の入力ファイルやショートカットを URL リストに戻す"},
    true,
    {kRaw, kNull},
    RunRelist,
};

}  // namespace kirrow::cli
