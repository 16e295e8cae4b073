// The page's own address over arbitrary bytes. Bit 0: take src= values (what
// counts as the first link); bit 7: UTF-8.
#include "convert/doc_lines.h"
#include "convert/extract.h"
#include "fuzz_support.h"
#include "text/line_store.h"
#include "text/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    CodePage cp = in.Cp();
    bool take_src = in.Bit(0);
    std::string address = PageAddress(in.text, take_src, cp);

    // An address holds "://", no line break, and no blank at either end.
    if (!address.empty()) {
        FUZZ_CHECK(Contains(address, "://", cp));
        FUZZ_CHECK(!HasLineBreakOrNul(address));
        FUZZ_CHECK(Trim(address) == address);
    }
    // A tag carried over lines, cut down as it grows, tells the same.
    FUZZ_CHECK(PageAddress(in.text, take_src, cp, 16) == address);
    // The kind of line end does not matter, while the saved-from comment's
    // window of 1024 bytes holds the whole text whatever its line ends.
    std::string_view text = in.text.substr(0, in.text.find('\0'));
    std::vector<std::string_view> lines = SplitLines(text);
    for (std::string_view end : {"\n", "\r", "\r\n"}) {
        if (text.size() <= 512) FUZZ_CHECK(PageAddress(JoinLines(lines, end), take_src, cp) == address);
    }
    // A saved-from comment in front is found unless a base tag wins.
    std::string saved = "<!-- saved from url=(0020)http://fz.example/ -->\n" + std::string(text);
    std::string with_comment = PageAddress(saved, take_src, cp);
    FUZZ_CHECK(!with_comment.empty());
    if (with_comment != "http://fz.example/") FUZZ_CHECK(with_comment == address);
    // A base tag in front always wins.
    FUZZ_CHECK(PageAddress("<base href=\"http://b.example/\">\n" + std::string(text), take_src, cp) ==
               "http://b.example/");
    return 0;
}
