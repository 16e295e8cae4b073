// The URLs kept by listings, sorted as one list: the sort engine's door.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

#include "convert/byte_sort.h"
#include "convert/listing_stats.h"
#include "text/code_page.h"
#include "text/line_store.h"

namespace kirrow {

class UrlListing;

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
    // As WriteBatches, the sorted URLs shared out in runs among the workers
    // (WorkerCount), each run made in one of twice as many slots: a worker
    // hands each batch of a run to sink(slot, urls), and done(slot) comes
    // for each run in order, one at a time, once it and those before are
    // made. Once one throws, no later run is done; the first exception is
    // thrown here.
    using RunSink = std::function<void(std::size_t slot, std::span<const TwoPiece> urls)>;
    using RunDone = std::function<void(std::size_t slot)>;
    // How many slots WriteInRuns uses at most.
    static std::size_t RunSlots();
    std::size_t WriteInRuns(const RunSink& sink, const RunDone& done, ListingStats* stats = nullptr);

    struct Impl;

private:
    friend class UrlListing;
    std::unique_ptr<Impl> impl_;
};

// URLs of several listings as one list: sorted ignoring letter case, exact
// duplicates removed, as a listing sorts its own.
LineStore SortUniqueUrls(const LineStore& urls, CodePage cp);

}  // namespace kirrow
