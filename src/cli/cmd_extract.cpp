#include <vector>

#include "cli/command.h"
#include "cli/messages.h"
#include "cli/pages.h"
#include "convert/extract.h"

namespace kirrow::cli {

namespace {

constexpr Option kSrc{"src",
                      "",
                      {"take src=, srcset, data-src, data-srcset and data-original values too",
                       "src=、srcset、data-src、data-srcset、data-original の値も取り出す"}};

int RunExtract(const Args& args) {
    // Every page is read and its code page agreed on first; then the values
    // are written as they are found, and each page is let go when done.
    std::vector<Input> pages;
    PagesRead read =
        ForEachPage(args, [&](Input& input, const std::string&) { pages.push_back(std::move(input)); });
    if (read.pages == 0) throw NothingProduced(Text(Msg::EmptyInput));
    Output out(args);
    std::size_t values = 0;
    for (Input& page : pages) {
        values +=
            ExtractLinksTo(page.text, args.Has(kSrc), page.cp, [&](std::string_view v) { out.Line(v); });
        page.Release();
    }
    if (values == 0) throw NothingProduced(Text(Msg::NoLinks));
    out.Finish();
    Stat(args, Text(Msg::StatsPages, {std::to_string(read.pages)}));
    Stat(args, Text(Msg::StatsLinks, {std::to_string(values)}));
    return kOk;
}

}  // namespace

extern const Command kExtractCommand = {
    "extract",
    "[FILE...]",
    {"cut the pages into tags and print the link values, one a line",
     "ページをタグに分け、リンクの値を 1 行に 1 つずつ書く"},
    true,
    {
        kSrc,
        kNull,
    },
    RunExtract,
    true,
};

}  // namespace kirrow::cli
