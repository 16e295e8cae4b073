#include "cli/command.h"
#include "convert/extract.h"
#include "convert/listing.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

ListFilters FiltersOf(const Args& args) {
    Exclusive(args, "only", {"htm", "gif", "also", "all"});
    Exclusive(args, "all", {"htm", "gif", "also", "only"});
    ListFilters f;
    f.htm = args.Has("htm");
    f.gif = args.Has("gif");
    f.only = args.Has("only");
    f.only_ext = args.ValueOr("only", "");
    f.also = args.Has("also");
    f.also_ext = args.ValueOr("also", "");
    f.all = args.Has("all");
    f.relative = !args.Has("no-relative");
    if ((f.only && f.only_ext.empty()) || (f.also && f.also_ext.empty())) {
        throw UsageError(std::string(kMissingExtMessage));
    }
    return f;
}

int RunList(const Args& args) {
    ListFilters filters = FiltersOf(args);
    Input input = ReadInput(args);
    std::string base = args.ValueOr("base", "");
    LineStore urls;
    if (args.Has("links")) {
        std::vector<std::string_view> lines = SplitLines(input.text);
        if (lines.empty()) throw NothingProduced("kirrow-cli list: the input holds no links");
        urls = ListUrls(lines, base, filters, input.cp);
    } else {
        if (input.text.empty()) throw NothingProduced("kirrow-cli list: the input is empty");
        LineStore values = ExtractLinks(input.text, args.Has("src"), input.cp);
        if (values.empty()) throw NothingProduced(std::string(kNoLinksMessage));
        input.Release();  // the page is no longer needed
        urls = ListUrls(values, base, filters, input.cp);
    }
    if (urls.empty()) throw NothingProduced(std::string(kNoUrlsMessage));
    WriteLines(args, urls);
    return kOk;
}

}  // namespace

extern const Command kListCommand = {
    "list",
    "[FILE]",
    "extract the links and print the sorted, duplicate-free URL list",
    true,
    {
        {"base", "URL", "base address the links are resolved against (default empty)"},
        {"htm", "", "also list .htm and .html links"},
        {"gif", "", "also list .gif links"},
        {"only", "EXT", "list only links with exactly this extension"},
        {"also", "EXT", "also list links holding this extension"},
        {"all", "", "list every link that has an extension"},
        {"no-relative", "", "append ../ links to the folder unresolved"},
        {"src", "", "take src= values too"},
        {"links", "", "the input is already a list of links, one a line"},
    },
    RunList,
};

}  // namespace kirrow::cli
