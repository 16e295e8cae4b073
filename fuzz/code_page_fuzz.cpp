// Code-page detection and conversion over arbitrary bytes.
#include <algorithm>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    bool valid = IsValidUtf8(bytes);
    FUZZ_CHECK(valid == IsValidUtf8ByteByByte(bytes));
    if (DetectCodePage(bytes) == CodePage::Utf8) FUZZ_CHECK(HasUtf8Bom(bytes) || valid);
    if (valid) {
        FUZZ_CHECK(ToUtf8(bytes, CodePage::Utf8) == bytes);
        std::string out;
        FUZZ_CHECK(FromUtf8(bytes, CodePage::Utf8, out) && out == bytes);
    }

    // CP932 bytes become valid UTF-8; what maps back reads the same again.
    std::string unicode = ToUtf8(bytes, CodePage::Cp932);
    FUZZ_CHECK(IsValidUtf8(unicode));
    // Bad bytes give U+FFFD, never U+001A (the table gives that for 0x7F only).
    FUZZ_CHECK(std::count(unicode.begin(), unicode.end(), '\x1a') ==
               std::count(bytes.begin(), bytes.end(), '\x7f'));
    std::string sjis;
    if (FromUtf8(unicode, CodePage::Cp932, sjis)) FUZZ_CHECK(ToUtf8(sjis, CodePage::Cp932) == unicode);

    // Character starts: a CP932 character is one byte or a lead byte and one more.
    for (std::size_t i = 0; i < bytes.size(); i += CharLength(bytes, i, CodePage::Cp932)) {
        FUZZ_CHECK(IsCharStart(bytes, i, CodePage::Cp932));
        if (CharLength(bytes, i, CodePage::Cp932) == 2)
            FUZZ_CHECK(!IsCharStart(bytes, i + 1, CodePage::Cp932));
    }
    return 0;
}
