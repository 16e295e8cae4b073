// The code page of a fetched page over arbitrary bytes: its Content-Type on
// the first line, the body after it.
#include "fuzz_support.h"
#include "net/http.h"
#include "net/page.h"
#include "text/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    const std::string type(in.TakeField());
    const std::string body(in.text);

    // A label stands without blanks or quotes around it.
    for (const std::string& label : {net::CharsetOfType(type), net::MetaCharset(body)}) {
        if (label.empty()) continue;
        FUZZ_CHECK(label.front() != ' ' && label.back() != ' ');
        FUZZ_CHECK(label.front() != '"' && label.front() != '\'');
    }
    try {
        net::PageText page = net::ReadPage({"http://fz.example/", type, body});
        // What was converted is UTF-8; what was not is the body as it came.
        if (page.converted) {
            FUZZ_CHECK(page.cp == CodePage::Utf8);
            FUZZ_CHECK(IsValidUtf8(page.text));
        } else {
            FUZZ_CHECK(page.text == body);
        }
        FUZZ_CHECK(page.from != net::LabelFrom::None || page.label.empty());
    } catch (const net::FetchError& e) {
        FUZZ_CHECK(e.fault() == net::Fault::Charset);
        FUZZ_CHECK(!e.detail().empty());
    }
    // The folder of an address ends in "/" and holds no query.
    const std::string folder = net::PageFolder(type);
    FUZZ_CHECK(!folder.empty() && folder.back() == '/');
    FUZZ_CHECK(folder.find_first_of("?#") == std::string::npos);
    return 0;
}
