#include "cli/command.h"
#include "cli/messages.h"
#include "convert/link_page.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

int RunLinkPage(const Args& args) {
    Input input = ReadInput(args);
    if (input.text.empty()) throw NothingProduced(Text(Msg::EmptyInput));
    int mode = args.Has("full-url") ? kLinkFullUrl : kLinkFileName;
    std::vector<std::string_view> lines = SplitLines(input.text);
    WriteDocument(args, MakeLinkPage(lines, mode, input.cp));
    Stat(args, Text(Msg::StatsLines, {std::to_string(lines.size())}));
    return kOk;
}

}  // namespace

extern const Command kLinkPageCommand = {
    "linkpage",
    "[FILE]",
    "print an HTML page with one link per URL line",
    true,
    {
        {"full-url", "", "the links show the whole URL, not the file name"},
    },
    RunLinkPage,
};

}  // namespace kirrow::cli
