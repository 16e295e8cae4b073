#include "cli/command.h"
#include "cli/field_values.h"
#include "cli/messages.h"
#include "cli/pages.h"
#include "cli/url_lines.h"
#include "convert/extract.h"
#include "convert/listing.h"
#include "convert/url.h"
#include "net/page.h"
#include "text/cores.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

constexpr Option kBase{"base",
                       "URL",
                       {"base address the links are resolved against (default: the page's own address)",
                        "リンクを解決する基準アドレス (既定はページ自身のアドレス)"},
                       'B'};
constexpr Option kHtm{"htm", "", {"also list .htm and .html links", ".htm と .html のリンクも含める"}};
constexpr Option kGif{"gif", "", {"also list .gif links", ".gif のリンクも含める"}};
constexpr Option kOnly{"only",
                       "EXTS",
                       {"list only links with exactly one of these extensions (\"jpg,png\")",
                        "これらの拡張子のどれかを持つリンクだけにする (\"jpg,png\")"},
                       'A'};
constexpr Option kAlso{
    "also",
    "EXTS",
    {"also list links holding one of these extensions", "これらの拡張子を含むリンクも含める"}};
constexpr Option kAll{
    "all", "", {"list every link that has an extension", "拡張子のあるリンクをすべて含める"}};
constexpr Option kNoRelative{
    "no-relative",
    "",
    {"append ../ links to the folder unresolved", "../ のリンクを解決せずにフォルダに付け足す"}};
constexpr Option kSrc{
    "src",
    "",
    {"take src=, srcset and lazy-image values too", "src=、srcset と遅延読み込み画像の値も取り出す"}};
constexpr Option kExclude{"exclude",
                          "WORDS",
                          {"leave out URLs holding one of these words (commas or blanks between)",
                           "これらの語のどれかを含む URL を除く (語の間はコンマか空白)"}};
constexpr Option kMatch{
    "match", "RE", {"list only URLs this regular expression matches", "この正規表現に合う URL だけにする"}};
constexpr Option kSkip{
    "skip", "RE", {"leave out URLs this regular expression matches", "この正規表現に合う URL を除く"}};
constexpr Option kSameHost{
    "same-host",
    "",
    {"list only URLs on the base address's host", "基準アドレスと同じホストの URL だけにする"}};
constexpr Option kLinks{
    "links",
    "",
    {"the input is already a list of links, one a line", "入力はすでに 1 行に 1 つのリンクのリスト"}};

ListFilters FiltersOf(const Args& args) {
    Exclusive(args, kOnly, {kHtm, kGif, kAlso, kAll});
    Exclusive(args, kAll, {kHtm, kGif, kAlso, kOnly});
    ListFilters f;
    f.htm = args.Has(kHtm);
    f.gif = args.Has(kGif);
    f.only = args.Has(kOnly);
    f.only_ext = args.ValueOr(kOnly, "");
    f.also = args.Has(kAlso);
    f.also_ext = args.ValueOr(kAlso, "");
    f.all = args.Has(kAll);
    f.relative = !args.Has(kNoRelative);
    f.exclude = args.ValueOr(kExclude, "");
    f.match = args.ValueOr(kMatch, "");
    f.skip = args.ValueOr(kSkip, "");
    f.same_host = args.Has(kSameHost);
    if ((f.only && f.only_ext.empty()) || (f.also && f.also_ext.empty())) {
        throw UsageError(Text(Msg::MissingExt));
    }
    return f;
}

// The listing made ready, before any work: patterns compiled, the base checked.
std::unique_ptr<UrlListing> Prepare(const std::string& base, const ListFilters& filters, CodePage cp) {
    if (IsSchemelessBase(base, cp)) throw UsageError(Text(Msg::SchemelessBase, {base}));
    try {
        return std::make_unique<UrlListing>(base, filters, cp);
    } catch (const ListingError& e) {
        const Message& m = e.message();
        switch (m.id) {
            case MessageId::BadMatch:
                throw UsageError(Text(Msg::BadPattern, {kMatch.Flag(), m.Value(0), m.Value(1)}));
            case MessageId::BadSkip:
                throw UsageError(Text(Msg::BadPattern, {kSkip.Flag(), m.Value(0), m.Value(1)}));
            case MessageId::SameHostWithoutBase:
                throw UsageError(Text(Msg::SameHostWithoutBase));
            default:
                throw;
        }
    }
}

struct Page {
    Input input;
    std::string base;           // what its links resolve against
    bool fetched_base = false;  // the folder of the address it was fetched from (input.address)
};

// Parts of a page too small to be shared out among the cores.
constexpr std::size_t kSmallPartBytes = 1u << 20;

// Gives the memory of a page's text back as it is cut, once its values weigh
// half as much as the text they came from (pages dense with links; on others
// the page costs less than giving it back): those bytes are not needed
// again. A mapped file reads them again from the file should anything look
// back; only the search for the next cut point could, by a few bytes, so the
// last bytes cut stay.
class CutBehind {
public:
    explicit CutBehind(std::string_view text) : text_(text) {}
    // `done` bytes cut, their values weighing `weight`.
    void operator()(std::size_t done, std::size_t weight) {
        constexpr std::size_t kKept = 64u << 10;
        if (done <= kKept) return;
        if (!dense_) dense_ = DenseWithLinks(weight, done);
        if (!dense_) return;
        // (A mapping starts on a page: the next one given back starts where this ends.)
        const std::size_t end = (done - kKept) / kPage * kPage;
        if (end <= given_) return;
        GiveBackMapped(text_.data(), given_, end);
        given_ = end;
    }
    // A part [begin, end) cut, its values weighing `weight`, the parts cut
    // in any order: its own whole pages given back (those it shares with a
    // neighbour stay until the page goes).
    void Part(std::size_t begin, std::size_t end, std::size_t weight) {
        cut_ += end - begin;
        weight_ += weight;
        if (!dense_) dense_ = DenseWithLinks(weight_, cut_);
        if (!dense_) return;
        const std::size_t from = (begin + kPage - 1) / kPage * kPage, to = end / kPage * kPage;
        if (from < to) GiveBackMapped(text_.data(), from, to);
    }

private:
    static constexpr std::size_t kPage = 4096;
    std::string_view text_;
    bool dense_ = false;
    std::size_t given_ = 0, cut_ = 0, weight_ = 0;
};

// The pages of a mapped text given back on all cores: unmapping a large
// page on one thread takes a while.
void GiveBackSideBySide(std::string_view text) {
    const std::size_t parts = WorkerCount();
    RunParts(parts, [&](std::size_t k) {
        GiveBackMapped(text.data(), text.size() * k / parts, text.size() * (k + 1) / parts);
    });
}

void ListStats(const Args& args, const PagesRead& read, const ListingStats& c,
               const std::vector<std::string>& own_bases /* worded */) {
    auto stat = [&](Msg id, std::size_t n) { Stat(args, Text(id, {std::to_string(n)})); };
    stat(Msg::StatsPages, read.pages);
    for (const std::string& line : own_bases) Stat(args, line);
    stat(Msg::StatsLinks, c.links);
    stat(Msg::StatsKept, c.links - c.LeftOut());
    stat(Msg::StatsNotDownloadable, c.not_downloadable);
    stat(Msg::StatsExtFilter, c.by_extension);
    stat(Msg::StatsExcluded, c.excluded_file);
    if (args.Has(kExclude)) stat(Msg::StatsByWords, c.by_words);
    if (args.Has(kSameHost)) stat(Msg::StatsByHost, c.by_host);
    if (args.Has(kMatch)) stat(Msg::StatsByMatch, c.by_match);
    if (args.Has(kSkip)) stat(Msg::StatsBySkip, c.by_skip);
    stat(Msg::StatsDuplicates, c.duplicates);
    stat(Msg::StatsUrls, c.urls);
}

// Why no URL is left: the filters that left links out, named as they were
// given; the extension filters' own message when they alone did.
std::string NoUrlsMessage(const ListingStats& c) {
    std::string names;
    for (auto [count, name] : {std::pair{c.by_words, "--exclude"}, std::pair{c.by_host, "--same-host"},
                               std::pair{c.by_match, "--match"}, std::pair{c.by_skip, "--skip"}}) {
        if (count == 0) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    if (names.empty()) return Text(Msg::NoUrls);
    if (c.by_extension > 0) names.insert(0, "the extension filters, ");
    return Text(Msg::AllLeftOut, {names});
}

}  // namespace

int RunList(const Args& args) {
    ListFilters filters = FiltersOf(args);
    const bool links = args.Has(kLinks);
    const bool src = args.Has(kSrc);
    // A typed base (or a list of links) serves every page; else each page's own address.
    const bool typed = args.Has(kBase) || links;
    std::string typed_base = FieldValue(args, kBase);
    std::vector<Page> pages;
    PagesRead read = ForEachPage(args, [&](Input& input, const std::string&) {
        std::string base =
            typed ? typed_base : PageAddress(input.text, src, input.cp, kCarryBytes, NulBytes::None);
        // A fetched page without an address of its own resolves against where it came from.
        const bool fetched = !typed && base.empty() && !input.address.empty();
        if (fetched) base = net::PageFolder(input.address);
        pages.push_back({std::move(input), std::move(base), fetched});
    });
    ListingStats stats;
    std::vector<std::string> own_bases;
    // The counts come on every way out, also when nothing is written.
    auto nothing = [&](std::string message) {
        ListStats(args, read, stats, own_bases);
        return NothingProduced(std::move(message));
    };
    if (read.pages == 0) throw nothing(Text(links ? Msg::NoLinksInList : Msg::EmptyInput));

    // Every listing is made ready before any page is cut: a bad pattern or base stops first.
    std::vector<std::unique_ptr<UrlListing>> listings;  // one per page, shared by equal bases
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && pages[i].base == pages[i - 1].base) {
            listings.push_back(nullptr);
            continue;
        }
        if (!typed && !pages[i].base.empty())
            own_bases.push_back(pages[i].fetched_base
                                    ? Text(Msg::StatsFetchedAddress, {pages[i].input.address})
                                    : Text(Msg::StatsPageAddress, {pages[i].base}));
        listings.push_back(Prepare(pages[i].base, filters, read.cp));
    }

    // Runs of pages with one base are listed together, and all runs are
    // sorted as one list, written as it is sorted. Lists of links are read
    // in place (their pages stay until written); the values of pages go into
    // one store per run as they are found.
    KeptUrls kept(read.cp);
    // Pages too small to share out among the cores are cut side by side,
    // each on one core into a store of its own, a small part at a time, so
    // that little of a named page's text stays once cut; larger pages are cut
    // in turn, each on all cores.
    std::vector<bool> small(pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k)
        small[k] = pages[k].input.text.size() < kParallelExtractBytes;
    // Each page's values: of a small page one store, of a large one a store
    // for each part it is cut in.
    std::vector<std::vector<LineStore>> values(pages.size());
    auto cut = [&](std::size_t k) {
        std::string_view text = pages[k].input.text;
        const bool mapped = pages[k].input.mapped;
        CutBehind behind(text);
        if (small[k] || WorkerCount() == 1) {
            // On one core into one store, its memory faulted in a large page at a time.
            LineStore& store = values[k].emplace_back();
            ProgressFn cut_behind;
            if (mapped) cut_behind = [&](std::size_t done, std::size_t) { behind(done, store.Weight()); };
            ExtractLinksInto(text, src, read.cp, store, small[k] ? kSmallPartBytes : kStreamPartBytes,
                             cut_behind, small[k] ? 1 : 0, NulBytes::None);
        } else {
            CutProgressFn cut_behind;
            if (mapped)
                cut_behind = [&](std::size_t begin, std::size_t end, std::size_t weight) {
                    behind.Part(begin, end, weight);
                };
            values[k] = ExtractLinksInStores(text, src, read.cp, SidePartBytes(text.size(), WorkerCount()),
                                             cut_behind, NulBytes::None);
        }
        if (mapped && !small[k]) GiveBackSideBySide(text);
        pages[k].input.Release();  // the page is no longer needed
    };
    if (!links) {
        std::vector<std::size_t> side_by_side;
        for (std::size_t k = 0; k < pages.size(); ++k) {
            if (small[k]) side_by_side.push_back(k);
        }
        RunEach(side_by_side.size(), [&](std::size_t n) { cut(side_by_side[n]); });
    }
    // The values of every page then kept side by side, each page's against
    // the listing of its run of pages with one base.
    std::vector<const UrlListing*> listing_of;
    std::vector<const LineStore*> held;
    for (std::size_t i = 0; i < pages.size();) {
        std::size_t j = i + 1;
        while (j < pages.size() && !listings[j]) ++j;
        for (std::size_t k = i; k < j; ++k) {
            if (links) {
                ListingStats part;
                listings[i]->KeepLinesOf(pages[k].input.text, kept, &part);
                stats += part;
                continue;
            }
            if (!small[k]) cut(k);
            for (LineStore& store : values[k]) {
                listing_of.push_back(listings[i].get());
                held.push_back(&kept.Hold(std::move(store)));
            }
        }
        i = j;
    }
    if (!links) {
        std::vector<ListingStats> parts(held.size());
        std::vector<ListingStats*> counts;
        for (ListingStats& part : parts) counts.push_back(&part);
        UrlListing::KeepAll(listing_of, held, kept, counts);
        for (const ListingStats& part : parts) stats += part;
    }
    if (stats.links == 0) throw nothing(Text(links ? Msg::NoLinksInList : Msg::NoLinks));
    Output out(args);
    std::size_t written = 0;
    if (WorkerCount() > 1) {
        // Runs of the list encoded side by side, each into a text of its
        // own, written in turn.
        struct Run {
            Run(const Args& args, CodePage cp) : out(args, text), lines(args, out, cp) {}
            std::string text;
            Output out;
            UrlLines lines;
        };
        std::vector<std::unique_ptr<Run>> runs;
        for (std::size_t k = 0; k < KeptUrls::RunSlots(); ++k)
            runs.push_back(std::make_unique<Run>(args, read.cp));
        written = kept.WriteInRuns(
            [&](std::size_t k, std::span<const TwoPiece> urls) { runs[k]->lines.Lines(urls); },
            [&](std::size_t k) { runs[k]->out.MoveTo(out); }, &stats);
    } else {
        UrlLines url_lines(args, out, read.cp);
        written = kept.WriteBatches([&](std::span<const TwoPiece> urls) { url_lines.Lines(urls); }, &stats);
    }
    if (written == 0) throw nothing(NoUrlsMessage(stats));
    out.Finish();
    ListStats(args, read, stats, own_bases);
    return kOk;
}

extern const Command kListCommand = {
    "list",
    "[FILE...]",
    {"extract the links and print the sorted, duplicate-free URL list",
     "リンクを取り出し、並べ替えて重複を除いた URL リストを書く"},
    true,
    {
        kBase,
        kHtm,
        kGif,
        kOnly,
        kAlso,
        kAll,
        kNoRelative,
        kSrc,
        kExclude,
        kMatch,
        kSkip,
        kSameHost,
        kLinks,
        kRaw,
        kNull,
    },
    RunList,
    true,
};

}  // namespace kirrow::cli
