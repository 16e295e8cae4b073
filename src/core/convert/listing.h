// The URL listing: filter the links by extension, make them absolute, sort,
// drop duplicates. The filters are in link_filters.h, the sort behind
// KeptUrls (kept_urls.h).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/kept_urls.h"
#include "convert/link_filters.h"
#include "convert/listing_stats.h"
#include "convert/url.h"
#include "text/code_page.h"
#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow {

// What stops a listing before any work: BadMatch, BadSkip or SameHostWithoutBase.
class ListingError : public Error {
public:
    using Error::Error;
};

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
    // Keep for each listing with its own lines, all of them side by side on
    // the cores (as many as there are listings; the same listing may stand
    // more than once); stats[k], where not null, gets listing k's counts.
    static void KeepAll(std::span<const UrlListing* const> listings, std::span<const LineStore* const> lines,
                        KeptUrls& kept, std::span<ListingStats* const> stats);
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

// UrlListing(base, filters, cp).List(lines): the window's boxes and base text.
LineStore ListUrls(const std::vector<std::string_view>& lines, std::string_view base,
                   const ListFilters& filters, CodePage cp, ListingStats* stats = nullptr);
LineStore ListUrls(const LineStore& lines, std::string_view base, const ListFilters& filters, CodePage cp,
                   ListingStats* stats = nullptr);

}  // namespace kirrow
