#include "cli/command.h"
#include "cli/field_values.h"
#include "cli/messages.h"
#include "cli/pages.h"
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
        throw UsageError(CoreText(args.command, kMissingExtMessage));
    }
    return f;
}

// The links of every FILE: their lines under --links, else their link values.
LineStore LinksOf(const Args& args, PagesRead& read) {
    if (!args.Has("links")) return ExtractPages(args, read);
    LineStore links;
    read = ForEachPage(args, [&](Input& input, const std::string&) {
        for (std::string_view line : SplitLines(input.text)) links.Add(line);
    });
    if (links.empty()) throw NothingProduced(Text(Msg::NoLinksInList));
    return links;
}

void ListStats(const Args& args, const PagesRead& read, const ListCounts& c) {
    auto stat = [&](Msg id, std::size_t n) { Stat(args, Text(id, {std::to_string(n)})); };
    stat(Msg::StatsPages, read.pages);
    stat(Msg::StatsLinks, c.links);
    stat(Msg::StatsKept, c.links - c.excluded - c.ext_filter);
    stat(Msg::StatsExtFilter, c.ext_filter);
    stat(Msg::StatsExcluded, c.excluded);
    stat(Msg::StatsDuplicates, c.duplicates);
    stat(Msg::StatsUrls, c.urls);
}

int RunList(const Args& args) {
    ListFilters filters = FiltersOf(args);
    std::string base = FieldValue(args, "base");
    PagesRead read;
    // Every page's links resolve against --base. Hook for a page's own
    // address: resolve each page's values against its base inside LinksOf's
    // loop and list them together.
    LineStore links = LinksOf(args, read);
    ListCounts counts;
    LineStore urls = ListUrls(links, base, filters, read.cp, &counts);
    if (urls.empty()) throw NothingProduced(std::string(kNoUrlsMessage));
    links = LineStore();  // the links are no longer needed
    WriteLines(args, urls);
    ListStats(args, read, counts);
    return kOk;
}

}  // namespace

extern const Command kListCommand = {
    "list",
    "[FILE...]",
    "extract the links and print the sorted, duplicate-free URL list",
    true,
    {
        {"base", "URL", "base address the links are resolved against (default empty)", 'B'},
        {"htm", "", "also list .htm and .html links"},
        {"gif", "", "also list .gif links"},
        {"only", "EXT", "list only links with exactly this extension", 'A'},
        {"also", "EXT", "also list links holding this extension"},
        {"all", "", "list every link that has an extension"},
        {"no-relative", "", "append ../ links to the folder unresolved"},
        {"src", "", "take src= values too"},
        {"links", "", "the input is already a list of links, one a line"},
    },
    RunList,
    true,
};

}  // namespace kirrow::cli
