// What one listing did with its lines (kirrow-cli --stats).
#pragma once

#include <cstddef>

namespace kirrow {

// The lines looked at and where they went.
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

    // The lines some filter left out.
    std::size_t LeftOut() const {
        return not_downloadable + excluded_file + by_extension + by_words + by_host + by_match + by_skip;
    }
    // Every count added, field by field: the stats of several listings as one.
    ListingStats& operator+=(const ListingStats& o) {
        links += o.links;
        not_downloadable += o.not_downloadable;
        excluded_file += o.excluded_file;
        by_extension += o.by_extension;
        by_words += o.by_words;
        by_host += o.by_host;
        by_match += o.by_match;
        by_skip += o.by_skip;
        duplicates += o.duplicates;
        urls += o.urls;
        return *this;
    }
};

}  // namespace kirrow
