// Cutting a document into tags and taking the link values (href=, and src=
// when asked). Plain text line by line, no HTML parser.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/code_page.h"
#include "text/line_store.h"

namespace kirrow {

// What the result pane's line begins with when nothing was found.
inline constexpr std::string_view kNoLinksLinePrefix = "Error!!";

// Called now and then with (bytes done, bytes in all).
using ProgressFn = std::function<void(std::size_t, std::size_t)>;

// The link values in document order, duplicates kept; empty when none.
LineStore ExtractLinks(std::string_view text, bool take_src, CodePage cp, const ProgressFn& progress = {});

// A tag carried over lines is cut down to what its values hang on once it
// passes this many bytes, so a huge tag is never held whole.
inline constexpr std::size_t kCarryBytes = 64u << 10;
// ExtractLinks on one thread with that bound at `carry_bytes` (tests try
// small bounds).
LineStore ExtractLinksCarrying(std::string_view text, bool take_src, CodePage cp, std::size_t carry_bytes);

// Texts this large are cut in parts on several threads.
inline constexpr std::size_t kParallelExtractBytes = 16u << 20;
// The same values, the text cut into up to `parts` parts worked on side by
// side (ExtractLinks uses it for large texts; tests call it directly).
LineStore ExtractLinksInParts(std::string_view text, bool take_src, CodePage cp, std::size_t parts);

// The part of the text ExtractLinksTo cuts at a time (on each core).
inline constexpr std::size_t kStreamPartBytes = 4u << 20;
// Whether values weighing `value_weight` (LineStore::Weight) make the text
// of `text_bytes` they came from dense with links: half its size or more.
inline bool DenseWithLinks(std::size_t value_weight, std::size_t text_bytes) {
    return value_weight * 2 >= text_bytes;
}

// The values of ExtractLinks handed to `sink` in document order as they are
// found, parts of about `part_bytes` at a time; returns how many there were.
// `progress` hears after each round of parts how far the text is cut.
std::size_t ExtractLinksTo(std::string_view text, bool take_src, CodePage cp, const LineSink& sink,
                           std::size_t part_bytes = kStreamPartBytes, const ProgressFn& progress = {});

// Whether a text handed to the extraction may hold a NUL byte, where its
// values stop; a document's text (ReadDocument, PageDocument) never does,
// so it is not looked through for one.
enum class NulBytes { MayHold, None };

// As ExtractLinksTo, the values appended to `values` (room for them is
// reserved at once); `progress` hears after each round of `parts_at_once`
// parts (0: one for each core). Returns how many.
std::size_t ExtractLinksInto(std::string_view text, bool take_src, CodePage cp, LineStore& values,
                             std::size_t part_bytes = kStreamPartBytes, const ProgressFn& progress = {},
                             std::size_t parts_at_once = 0, NulBytes nul = NulBytes::MayHold);

// The part of the text ExtractLinksInStores cuts at a time (on each core).
inline constexpr std::size_t kSidePartBytes = 2u << 20;
// Parts for a text of `text_bytes` on `workers` cores: four or more for each
// core down to a quarter of kSidePartBytes, so that the text cut can be
// given back in order while the cores are still cutting.
inline std::size_t SidePartBytes(std::size_t text_bytes, std::size_t workers) {
    return std::clamp<std::size_t>(text_bytes / (4 * std::max<std::size_t>(1, workers)), kSidePartBytes / 4,
                                   kSidePartBytes);
}
// A part of the text cut, [begin, end), and what its values weigh
// (LineStore::Weight).
using CutProgressFn = std::function<void(std::size_t begin, std::size_t end, std::size_t weight)>;
// The values of ExtractLinks, the text cut in parts of about `part_bytes`,
// all of them side by side on the cores with no wait between them, in a
// store for each core (and one for each part cut again): the values of a
// store in document order, the stores in none.
// `progress` hears of each part as it is cut, one at a time, in any order.
std::vector<LineStore> ExtractLinksInStores(std::string_view text, bool take_src, CodePage cp,
                                            std::size_t part_bytes = kSidePartBytes,
                                            const CutProgressFn& progress = {},
                                            NulBytes nul = NulBytes::MayHold);

// One tag's link target by the rules of href and src=, or empty.
std::string TagValue(std::string_view tag, bool take_src, CodePage cp);
// Every value the extraction takes from one tag, in the order they stand:
// the link target and, with take_src, the srcset candidates and the values
// of data-src, data-srcset and data-original.
// `joins`: the places, ascending, where lines of a carried tag were joined
// right after a name byte; a name of src= or its kind may start there.
std::vector<std::string> TagValues(std::string_view tag, bool take_src, CodePage cp,
                                   std::span<const std::size_t> joins = {});
// The candidate URLs of a srcset value, descriptors dropped.
std::vector<std::string> SrcsetUrls(std::string_view srcset);

// A "saved from url=" comment counts when it begins within these first bytes.
inline constexpr std::size_t kSavedFromReach = 1024;
// The page's own address: the first <base href> standing before the first
// link (by the same cutting and value rules, with take_src as for the
// extraction), else the address of a "saved from url=" comment; only an
// address holding "://" counts. Empty when there is none.
// `carry_bytes` as for ExtractLinksCarrying; `nul` as for ExtractLinksInto.
std::string PageAddress(std::string_view text, bool take_src, CodePage cp,
                        std::size_t carry_bytes = kCarryBytes, NulBytes nul = NulBytes::MayHold);

}  // namespace kirrow
