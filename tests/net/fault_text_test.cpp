// The words of every fault, in both languages.
#include "net/fault_text.h"

#include <gtest/gtest.h>

namespace kirrow::net {
namespace {

TEST(FaultText, NamesTheAddressAndTheDetail) {
    // A status fault adds no words of its own; its detail follows the address directly.
    EXPECT_EQ(FaultText(FetchError(Fault::Status, "http://h/x", "404 Not Found"), Language::English),
              "http://h/x: 404 Not Found");
    EXPECT_EQ(FaultText(FetchError(Fault::Charset, "http://h/x", "x-kirrow"), Language::English),
              "http://h/x: unknown code page \"x-kirrow\"");
    EXPECT_EQ(FaultText(FetchError(Fault::Timeout, "http://h/x", "30"), Language::Japanese),
              "http://h/x: 30 秒のあいだ応答がありません");
    EXPECT_EQ(FaultText(FetchError(Fault::Cancelled, "http://h/x", ""), Language::Japanese),
              "http://h/x: 中止しました");
}

TEST(FaultText, EveryFaultHasWordsOfItsOwn) {
    // Walks the enumeration by number, so a fault is covered only while it lies between BadAddress
    // and Charset and the values between them have no gaps.
    for (int f = static_cast<int>(Fault::BadAddress); f <= static_cast<int>(Fault::Charset); ++f) {
        const Fault fault = static_cast<Fault>(f);
        const FetchError e(fault, "http://h/", "DETAIL");
        for (Language language : {Language::English, Language::Japanese}) {
            const std::string text = FaultText(e, language);
            EXPECT_TRUE(text.starts_with("http://h/: ")) << f << ": " << text;
            // A leftover "{}" would be a place in the wording where the detail was not filled in.
            EXPECT_EQ(text.find("{}"), std::string::npos) << f << ": " << text;
            // Status is exempt because its text is the detail alone; for the others, that would
            // mean missing words.
            if (fault != Fault::Status) {
                EXPECT_NE(text, "http://h/: DETAIL") << f << " has no words";
            }
        }
    }
}

}  // namespace
}  // namespace kirrow::net
