#include "cli/command.h"
#include "convert/link_page.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

int RunLinkPage(const Args& args) {
    Input input = ReadInput(args);
    if (input.text.empty()) throw NothingProduced("kirrow-cli linkpage: the input is empty");
    int mode = args.Has("full-url") ? kLinkFullUrl : kLinkFileName;
    WriteDocument(args, MakeLinkPage(SplitLines(input.text), mode, input.cp));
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
