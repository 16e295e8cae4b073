#include "cli/command.h"
#include "convert/extract.h"
#include "convert/listing.h"
#include "convert/url.h"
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
    f.exclude = args.ValueOr("exclude", "");
    f.match = args.ValueOr("match", "");
    f.skip = args.ValueOr("skip", "");
    f.same_host = args.Has("same-host");
    if ((f.only && f.only_ext.empty()) || (f.also && f.also_ext.empty())) {
        throw UsageError(std::string(kMissingExtMessage));
    }
    return f;
}

// The listing made ready, before any work: patterns compiled, the base checked.
std::unique_ptr<UrlListing> Prepare(const std::string& base, const ListFilters& filters, CodePage cp) {
    if (IsSchemelessBase(base, cp)) {
        throw UsageError("the base '" + base +
                         "' holds no \"://\": give the whole address, e.g. --base http://" + base);
    }
    try {
        return std::make_unique<UrlListing>(base, filters, cp);
    } catch (const ListingError& e) {
        std::string option = e.kind() == ListingError::Kind::BadMatch  ? "--match "
                             : e.kind() == ListingError::Kind::BadSkip ? "--skip "
                                                                       : "--same-host: ";
        if (e.kind() == ListingError::Kind::SameHostWithoutBase) {
            throw UsageError(option + e.what() + "; give --base URL");
        }
        throw UsageError(option + e.what());
    }
}

int RunList(const Args& args) {
    ListFilters filters = FiltersOf(args);
    Input input = ReadInput(args);
    bool links = args.Has("links");
    // Without --base, a page's own address.
    std::string base = args.Has("base") || links ? args.ValueOr("base", "")
                                                 : PageAddress(input.text, args.Has("src"), input.cp);
    std::unique_ptr<UrlListing> listing = Prepare(base, filters, input.cp);
    LineStore urls;
    if (links) {
        std::vector<std::string_view> lines = SplitLines(input.text);
        if (lines.empty()) throw NothingProduced("kirrow-cli list: the input holds no links");
        urls = listing->List(lines);
    } else {
        if (input.text.empty()) throw NothingProduced("kirrow-cli list: the input is empty");
        LineStore values = ExtractLinks(input.text, args.Has("src"), input.cp);
        if (values.empty()) throw NothingProduced(std::string(kNoLinksMessage));
        input.Release();  // the page is no longer needed
        urls = listing->List(values);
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
        {"base", "URL", "base address the links are resolved against (default: the page's own address)"},
        {"htm", "", "also list .htm and .html links"},
        {"gif", "", "also list .gif links"},
        {"only", "EXTS", "list only links with exactly one of these extensions (\"jpg,png\")"},
        {"also", "EXTS", "also list links holding one of these extensions"},
        {"all", "", "list every link that has an extension"},
        {"no-relative", "", "append ../ links to the folder unresolved"},
        {"src", "", "take src=, srcset and lazy-image values too"},
        {"exclude", "WORDS", "leave out URLs holding one of these words (commas or blanks between)"},
        {"match", "RE", "list only URLs this regular expression matches"},
        {"skip", "RE", "leave out URLs this regular expression matches"},
        {"same-host", "", "list only URLs on the base address's host"},
        {"links", "", "the input is already a list of links, one a line"},
    },
    RunList,
};

}  // namespace kirrow::cli
