// The link page over arbitrary lines. Input: a flag byte (bit 0: whole URL
// as link text, bit 7: UTF-8), then the lines.
#include <algorithm>

#include "convert/link_page.h"
#include "fuzz_support.h"
#include "text/line_store.h"

namespace kirrow::fuzz {
namespace {

std::size_t Count(std::string_view text, std::string_view word) {
    std::size_t n = 0;
    for (std::size_t p = text.find(word); p != std::string_view::npos; p = text.find(word, p + 1)) ++n;
    return n;
}

}  // namespace
}  // namespace kirrow::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    CodePage cp = in.Cp();
    int mode = in.Bit(0) ? kLinkFullUrl : kLinkFileName;
    std::vector<std::string_view> lines = SplitLines(in.text);
    std::string page = MakeLinkPage(lines, mode, cp);

    std::string_view head = cp == CodePage::Utf8
                                ? "<HTML><HEAD><META charset=\"UTF-8\"></HEAD><BODY>\r\n"
                                : "<HTML><HEAD><META charset=\"Shift_JIS\"></HEAD><BODY>\r\n";
    FUZZ_CHECK(page.starts_with(head) && page.ends_with("</BODY></HTML>\r\n"));
    std::size_t links = 0;
    for (auto line : lines) {
        std::string url = LinkUrlOf(line, cp);
        if (url.empty()) continue;
        ++links;
        FUZZ_CHECK(page.find("<A HREF=\"" + HtmlEscape(url) + "\">") != std::string::npos);
    }
    // One page line per link, and no markup from the lines leaks through.
    std::vector<std::string_view> out = SplitLines(page);
    FUZZ_CHECK(out.size() == links + 2);
    FUZZ_CHECK(Count(page, "<") == 5 + 3 * links + 2);
    FUZZ_CHECK(Count(page, "\"") == 2 + 2 * links);
    std::string escaped = HtmlEscape(in.text);
    FUZZ_CHECK(escaped.find_first_of("<>\"") == std::string::npos);
    return 0;
}
