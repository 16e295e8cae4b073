// The URL listing: filter the links by extension, make them absolute, sort,
// drop duplicates.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/byte_sort.h"
#include "convert/url.h"
#include "text/code_page.h"
#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow {

inline constexpr std::string_view kNoUrlsMessage = "リスト化対象の拡張子がありませんでした";
inline constexpr std::string_view kMissingExtMessage = "指定拡張子が未入力です。";
// The question before listing against a base that holds no "://" (IsSchemelessBase).
inline constexpr std::string_view kSchemelessBaseQuestion =
    "ベースアドレスが http:// などで始まっていません。このまま処理してかまいませんか？";

// The extension boxes and fields of the main window, and the filters beyond
// them (all off or empty by default; none of them is stored).
struct ListFilters {
    bool htm = false;      // CB1
    bool gif = false;      // CB2
    bool only = false;     // CB3
    std::string only_ext;  // Edit4: one or more extensions, commas or blanks between
    bool also = false;     // CB4
    std::string also_ext;  // Edit5: the same
    bool all = false;      // CB5
    bool relative = true;  // N14
    std::string exclude;  // words, commas or blanks between: URLs holding one (ASCII case-blind) are left out
    std::string match;    // a pattern: only URLs it matches are kept
    std::string skip;     // a pattern: URLs it matches are left out
    bool same_host = false;  // only URLs on the base's host
};

enum class FilterMode { Added = 0, Only = 1, All = 2 };

FilterMode FilterModeOf(const ListFilters& filters);
// The extension entries of the boxes, in box order, every word of a field an entry.
std::vector<std::string> ExtFilterList(const ListFilters& filters, CodePage cp);
// The entries "only this extension" compares with: those of the first box.
std::vector<std::string> OnlyEntries(const ListFilters& filters, CodePage cp);
std::string NormalizeExt(std::string_view text, CodePage cp);
// The words of a field: split at commas and blanks, empty ones dropped.
std::vector<std::string_view> FieldWords(std::string_view field);
bool PassesExtFilter(std::string_view url, const std::vector<std::string>& entries, CodePage cp);

// Whether a link can be downloaded at all: not a mailto:, javascript:, data:,
// tel:, about: or blob: link (letter case ignored, once trimmed), nor only a
// fragment ("#top"). The others are never listed.
bool IsDownloadableLink(std::string_view link);

// What stops a listing before any work.
class ListingError : public Error {
public:
    enum class Kind { BadMatch, BadSkip, SameHostWithoutBase };
    ListingError(Kind kind, const std::string& message) : Error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// How one listing went: the lines looked at, where the others went.
// What one listing did with its lines (kirrow-cli --stats).
struct ListingStats {
    std::size_t links = 0;             // lines looked at
    std::size_t not_downloadable = 0;  // mailto:, javascript:, ..., "#..."
    std::size_t excluded_file = 0;     // BBLhGdTS.jpg
    std::size_t by_extension = 0;      // the extension boxes
    std::size_t by_words = 0;          // exclusion words
    std::size_t by_host = 0;           // another host
    std::size_t by_match = 0;          // not matched by the match pattern
    std::size_t by_skip = 0;           // matched by the skip pattern
    std::size_t duplicates = 0;        // exact duplicates removed
    std::size_t urls = 0;              // URLs in the list
};

class KeptUrls;

// A listing made ready once: the base split, the fields split and the
// patterns compiled; then run over any number of link lists, from any
// number of threads.
class UrlListing {
public:
    // Throws ConvertError (an invalid escape in the base) and ListingError (a
    // pattern that does not compile; the same host asked with no base host).
    UrlListing(std::string_view base, const ListFilters& filters, CodePage cp);
    ~UrlListing();
    UrlListing(const UrlListing&) = delete;
    UrlListing& operator=(const UrlListing&) = delete;

    // The URLs of `lines` that pass, made absolute against the base, sorted
    // ignoring letter case, exact duplicates removed.
    LineStore List(const std::vector<std::string_view>& lines, ListingStats* stats = nullptr) const;
    LineStore List(const LineStore& lines, ListingStats* stats = nullptr) const;
    // The URLs of `lines` that pass, made absolute, kept in `kept` to be
    // sorted with those of other listings: views into the lines, which must
    // outlive `kept`. `stats` gets the lines looked at and where they went.
    void Keep(const std::vector<std::string_view>& lines, KeptUrls& kept, ListingStats* stats) const;
    void Keep(const LineStore& lines, KeptUrls& kept, ListingStats* stats) const;
    // The lines of a text (split as SplitLines splits it), read in place.
    void KeepLinesOf(std::string_view text, KeptUrls& kept, ListingStats* stats) const;
    // The URLs of List handed to `sink` in order without making the list;
    // the lines are let go as soon as their URLs are kept. Returns how many.
    std::size_t Write(std::vector<std::string_view>&& lines, ListingStats* stats, const LineSink& sink) const;
    std::size_t Write(LineStore&& lines, ListingStats* stats, const LineSink& sink) const;
    // How many URLs List would give, without making the list.
    std::size_t Count(const std::vector<std::string_view>& lines) const;
    std::size_t Count(const LineStore& lines) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The URLs kept by one or more listings, written as one list: sorted
// ignoring letter case, exact duplicates removed, as a listing sorts its own.
// A URL takes 16 bytes beside the line it came from.
class KeptUrls {
public:
    explicit KeptUrls(CodePage cp);
    ~KeptUrls();
    KeptUrls(const KeptUrls&) = delete;
    KeptUrls& operator=(const KeptUrls&) = delete;

    // Takes `lines` over for as long as the URLs kept from them.
    const LineStore& Hold(LineStore&& lines);
    // URLs kept as they are (views: `urls` must outlive this).
    void AddWhole(const LineStore& urls);
    // URLs kept, duplicates included.
    std::size_t size() const;
    // Hands the URLs to `sink` in order, once; returns how many. `stats` gets
    // the duplicates removed and the URLs.
    std::size_t Write(const LineSink& sink, ListingStats* stats = nullptr);
    // As Write, each URL in two pieces, a batch of URLs at a time.
    using BatchSink = std::function<void(std::span<const TwoPiece> urls)>;
    std::size_t WriteBatches(const BatchSink& sink, ListingStats* stats = nullptr);

    struct Impl;

private:
    friend class UrlListing;
    std::unique_ptr<Impl> impl_;
};

// URLs of several listings as one list: sorted ignoring letter case, exact
// duplicates removed, as a listing sorts its own.
LineStore SortUniqueUrls(const LineStore& urls, CodePage cp);

// UrlListing(base, filters, cp).List(lines): the window's boxes and base text.
LineStore ListUrls(const std::vector<std::string_view>& lines, std::string_view base,
                   const ListFilters& filters, CodePage cp, ListingStats* stats = nullptr);
LineStore ListUrls(const LineStore& lines, std::string_view base, const ListFilters& filters, CodePage cp,
                   ListingStats* stats = nullptr);

}  // namespace kirrow
