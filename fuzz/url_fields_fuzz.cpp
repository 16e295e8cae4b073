// SplitUrlFields and UrlDecode over arbitrary bytes.
#include "fuzz_support.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow::fuzz {
namespace {

std::string PercentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

bool Decodes(std::string_view piece, std::string& out) {
    try {
        out = UrlDecode(piece);
        return true;
    } catch (const ConvertError& e) {
        FUZZ_CHECK(e.message().id == MessageId::BadEscape);
        return false;
    }
}

}  // namespace
}  // namespace kirrow::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    // Pieces as typed: non-empty, free of separators, in order in the text.
    std::vector<std::string> typed = SplitUrlFields(text, false);
    std::string_view head = text.substr(0, text.find('\0'));
    std::size_t at = 0;
    for (const auto& piece : typed) {
        FUZZ_CHECK(!piece.empty());
        FUZZ_CHECK(piece.find_first_of(std::string_view("/\r\n\0", 4)) == std::string::npos);
        FUZZ_CHECK(piece[0] != '\\');
        std::size_t found = head.find(piece, at);
        FUZZ_CHECK(found != std::string_view::npos);
        at = found + piece.size();
    }
    FUZZ_CHECK(SplitUrlFields(head, false) == typed);

    // Decoded pieces are the typed ones through UrlDecode; an invalid escape
    // in any piece fails the whole split.
    std::vector<std::string> want;
    bool valid = true;
    for (const auto& piece : typed) {
        std::string decoded;
        valid = Decodes(piece, decoded) && valid;
        want.push_back(decoded);
    }
    try {
        std::vector<std::string> decoded = SplitUrlFields(text);
        FUZZ_CHECK(valid && decoded == want);
    } catch (const ConvertError&) {
        FUZZ_CHECK(!valid);
    }

    std::string out;
    if (Decodes(text, out)) {
        FUZZ_CHECK(out.size() <= text.size());
        if (text.find_first_of("%+") == std::string_view::npos) FUZZ_CHECK(out == text);
    } else {
        FUZZ_CHECK(text.find('%') != std::string_view::npos);
    }
    // Every byte survives escaping and decoding.
    FUZZ_CHECK(UrlDecode(PercentEncode(text)) == text);
    return 0;
}
