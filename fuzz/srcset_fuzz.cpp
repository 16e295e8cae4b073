// The srcset split and the image attributes over arbitrary bytes. Bit 0: the
// bytes are a srcset value as it stands in a double-quoted attribute; bit 7:
// UTF-8.
#include <algorithm>

#include "convert/extract.h"
#include "fuzz_support.h"
#include "text/code_page.h"
#include "text/line_store.h"
#include "text/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    CodePage cp = in.Cp();
    std::string_view value = in.text;

    // Candidates are non-empty runs of the value without blanks, in order,
    // never ending in a comma.
    std::vector<std::string> urls = SrcsetUrls(value);
    std::size_t from = 0;
    for (const std::string& url : urls) {
        FUZZ_CHECK(!url.empty() && !url.ends_with(','));
        FUZZ_CHECK(std::none_of(url.begin(), url.end(), IsBlankByte));
        std::size_t at = value.find(url, from);
        FUZZ_CHECK(at != std::string_view::npos);
        from = at + url.size();
    }
    FUZZ_CHECK(urls.size() <= value.size() / 2 + 1);

    // In a tag, a value without quotes, marks, references, "=" or line breaks
    // gives exactly its candidates, under every image attribute that holds
    // a srcset, and nothing without src=.
    // (The closing quote must not pair with a CP932 lead byte.)
    // (Without "=" no attribute is found inside the value: names are searched
    // for in the whole tag; "href" needs no "=" to be found, as it always did.)
    bool plain = value.find_first_of(std::string_view("\"<>&=\r\n\0", 8)) == std::string_view::npos &&
                 IsCharStart(std::string(value) + "\"", value.size(), cp) &&
                 FindNoCase(value, "href", cp) == std::string_view::npos;
    if (in.Bit(0) && plain) {
        for (std::string_view name : {"srcset", "data-srcset"}) {
            std::string tag = "<img " + std::string(name) + "=\"" + std::string(value) + "\">";
            FUZZ_CHECK(TagValues(tag, true, cp) == urls);
            FUZZ_CHECK(ExtractLinks(tag, true, cp).ToVector() == urls);
            FUZZ_CHECK(ExtractLinks(tag, false, cp).empty());
        }
        std::string lazy = "<img data-src=\"" + std::string(value) + "\">";
        std::vector<std::string> one = TagValues(lazy, true, cp);
        FUZZ_CHECK(one.size() <= 1);
        // TABs are dropped from values.
        std::string without_tabs(value);
        std::erase(without_tabs, '\t');
        if (!one.empty()) FUZZ_CHECK(one[0] == without_tabs);
    }
    // Any bytes as a tag: TagValues and the extraction of that tag agree.
    std::string_view tag = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    if (tag.starts_with('<') && tag.ends_with('>') && tag.find('>') == tag.size() - 1 &&
        IsCharStart(tag, tag.size() - 1, cp)) {
        FUZZ_CHECK(ExtractLinks(tag, true, cp).ToVector() == TagValues(tag, true, cp));
    }
    return 0;
}
