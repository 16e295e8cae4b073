#include "cli/command.h"
#include "cli/messages.h"
#include "cli/pages.h"
#include "convert/extract.h"

namespace kirrow::cli {

namespace {

int RunExtract(const Args& args) {
    PagesRead read;
    LineStore values = ExtractPages(args, read);
    WriteLines(args, values);
    Stat(args, Text(Msg::StatsPages, {std::to_string(read.pages)}));
    Stat(args, Text(Msg::StatsLinks, {std::to_string(values.size())}));
    return kOk;
}

}  // namespace

extern const Command kExtractCommand = {
    "extract",
    "[FILE...]",
    "cut the pages into tags and print the link values, one a line",
    true,
    {
        {"src", "", "take src=, srcset, data-src, data-srcset and data-original values too"},
    },
    RunExtract,
    true,
};

}  // namespace kirrow::cli
