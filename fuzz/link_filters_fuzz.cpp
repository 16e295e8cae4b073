// The listing's filter fields over arbitrary bytes. Input: a flag byte (bit 0:
// several extensions as "only", else as "also"; bit 1: same host; bit 7:
// UTF-8), then the extension field, the exclusion words and the base on a
// line each, then the links.
#include <algorithm>
#include <set>

#include "convert/listing.h"
#include "convert/url.h"
#include "fuzz_support.h"
#include "text/errors.h"
#include "text/line_store.h"
#include "text/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    CodePage cp = in.Cp();
    std::string_view field = OneLine(in.TakeField());
    std::string_view words = OneLine(in.TakeField());
    std::string_view base = OneLine(in.TakeField());
    std::vector<std::string_view> links = SplitLines(in.text);

    // Words: non-empty, free of commas and blanks, the field's bytes in order.
    std::string joined, kept_bytes;
    for (std::string_view word : FieldWords(field)) {
        FUZZ_CHECK(!word.empty());
        FUZZ_CHECK(word.find(',') == std::string_view::npos);
        FUZZ_CHECK(std::none_of(word.begin(), word.end(), IsBlankByte));
        joined += word;
    }
    for (char c : field) {
        if (c != ',' && !IsBlankByte(c)) kept_bytes += c;
    }
    FUZZ_CHECK(joined == kept_bytes);

    ListFilters plain;
    (in.Bit(0) ? plain.only : plain.also) = true;
    (in.Bit(0) ? plain.only_ext : plain.also_ext) = std::string(field);
    std::vector<std::string> entries = ExtFilterList(plain, cp);
    FUZZ_CHECK(!entries.empty());
    ListFilters filtered = plain;
    filtered.exclude = std::string(words);
    filtered.same_host = in.Bit(1);

    std::vector<std::string> all, urls;
    try {
        all = ListUrls(links, base, plain, cp).ToVector();
    } catch (const ConvertError&) {
        return 0;  // an invalid escape in the base
    }
    try {
        UrlListing listing(base, filtered, cp);
        urls = listing.List(links).ToVector();
        FUZZ_CHECK(listing.Count(links) == urls.size());
    } catch (const ListingError& e) {
        FUZZ_CHECK(e.message().id == MessageId::SameHostWithoutBase && UrlHost(base, cp).empty());
        return 0;
    }
    // The filters only leave out: what is kept holds no word and is on the host.
    std::set<std::string> every(all.begin(), all.end()), kept(urls.begin(), urls.end());
    std::string host = FoldAscii(UrlHost(base, cp));
    for (const std::string& url : urls) {
        FUZZ_CHECK(every.count(url));
        for (std::string_view word : FieldWords(words)) FUZZ_CHECK(!ContainsNoCase(url, word, cp));
        if (filtered.same_host) FUZZ_CHECK(FoldAscii(UrlHost(url, cp)) == host);
    }
    for (const std::string& url : all) {
        bool has_word = false;
        for (std::string_view word : FieldWords(words)) has_word = has_word || ContainsNoCase(url, word, cp);
        bool on_host = !filtered.same_host || FoldAscii(UrlHost(url, cp)) == host;
        if (!has_word && on_host) FUZZ_CHECK(kept.count(url));
    }
    return 0;
}
