// The URL listing: filter the links by extension, make them absolute, sort,
// drop duplicates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/url.h"
#include "text/code_page.h"
#include "text/line_store.h"

namespace kirrow {

inline constexpr std::string_view kNoUrlsMessage = "リスト化対象の拡張子がありませんでした";
inline constexpr std::string_view kMissingExtMessage = "指定拡張子が未入力です。";

// The extension boxes and fields of the main window.
struct ListFilters {
    bool htm = false;      // CB1
    bool gif = false;      // CB2
    bool only = false;     // CB3
    std::string only_ext;  // Edit4
    bool also = false;     // CB4
    std::string also_ext;  // Edit5
    bool all = false;      // CB5
    bool relative = true;  // N14
};

enum class FilterMode { Added = 0, Only = 1, All = 2 };

// What one listing did with its lines (kirrow-cli --stats).
struct ListCounts {
    std::size_t links = 0;       // lines given
    std::size_t excluded = 0;    // left out for the program's excluded file name
    std::size_t ext_filter = 0;  // left out by the extension filter
    std::size_t duplicates = 0;  // exact duplicates removed
    std::size_t urls = 0;        // URLs listed
};

FilterMode FilterModeOf(const ListFilters& filters);
std::vector<std::string> ExtFilterList(const ListFilters& filters, CodePage cp);
std::string NormalizeExt(std::string_view text, CodePage cp);
bool PassesExtFilter(std::string_view url, const std::vector<std::string>& entries, CodePage cp);

// The URLs of `lines` that pass the filter mode, made absolute against the
// base, sorted ignoring letter case, exact duplicates removed.
// `counts`, when given, receives what was left out and why.
LineStore CollectUrls(const std::vector<std::string_view>& lines, const BaseUrl& base, FilterMode mode,
                      const std::vector<std::string>& entries, bool relative, CodePage cp,
                      ListCounts* counts = nullptr);
LineStore CollectUrls(const LineStore& lines, const BaseUrl& base, FilterMode mode,
                      const std::vector<std::string>& entries, bool relative, CodePage cp,
                      ListCounts* counts = nullptr);

// CollectUrls with the window's filter boxes and base URL text.
// Throws ConvertError on an invalid escape in the base.
LineStore ListUrls(const std::vector<std::string_view>& lines, std::string_view base,
                   const ListFilters& filters, CodePage cp, ListCounts* counts = nullptr);
LineStore ListUrls(const LineStore& lines, std::string_view base, const ListFilters& filters, CodePage cp,
                   ListCounts* counts = nullptr);

}  // namespace kirrow
