// The fast UTF-8 check against the byte-at-a-time rule, on every short form
// at every place a block of the fast check can cut it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "text/code_page.h"

namespace kirrow {
namespace {

// ASCII padding puts `piece` at `offset` with `tail` ASCII bytes after it.
std::string Placed(std::string_view piece, std::size_t offset, std::size_t tail) {
    return std::string(offset, 'a') + std::string(piece) + std::string(tail, 'b');
}

// Offsets around the 32-byte blocks and the 128-byte steps of the fast check.
constexpr std::size_t kOffsets[] = {0, 1, 29, 30, 31, 32, 126, 127, 128, 159};

void ExpectSame(const std::string& text) {
    ASSERT_EQ(IsValidUtf8(text), IsValidUtf8ByteByByte(text)) << ::testing::PrintToString(text);
}

TEST(Utf8Check, EveryPairAtEveryCut) {
    for (std::size_t offset : kOffsets) {
        for (std::size_t tail : {std::size_t{0}, std::size_t{1}, std::size_t{40}}) {
            for (int a = 0x80; a < 0x100; ++a) {
                for (int b = 0; b < 0x100; ++b) {
                    const char pair[] = {static_cast<char>(a), static_cast<char>(b)};
                    ExpectSame(Placed(std::string_view(pair, 2), offset, tail));
                }
            }
        }
    }
}

TEST(Utf8Check, LongFormsAtEveryCut) {
    // Every lead of a three- or four-byte form with every second byte, and
    // continuations or breaks after it.
    const char rest[] = {'\x80', '\xBF', '\x9F', 'z', '\xC3'};
    for (std::size_t offset : kOffsets) {
        for (int lead = 0xE0; lead < 0x100; ++lead) {
            for (int second = 0x70; second < 0xD0; ++second) {
                for (char third : rest) {
                    for (char fourth : rest) {
                        const char form[] = {static_cast<char>(lead), static_cast<char>(second), third,
                                             fourth};
                        ExpectSame(Placed(std::string_view(form, 4), offset, 3));
                        ExpectSame(Placed(std::string_view(form, 3), offset, 0));
                    }
                }
            }
        }
    }
}

TEST(Utf8Check, RandomTexts) {
    // Valid pieces with now and then a bad one, in texts of every length.
    const std::string pieces[] = {"a",
                                  "<a href=x>",
                                  "\xC3\xA9",
                                  "\xE3\x81\x82",
                                  "\xF0\x9F\x98\x80",
                                  "\xED\x9F\xBF",
                                  "\xEF\xBF\xBF",
                                  "\xF4\x8F\xBF\xBF"};
    const std::string bad[] = {
        "\x80",     "\xC0\xAF", "\xE0\x9F\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
        "\xE3\x81", "\xFF"};
    std::mt19937 rng(15);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        std::size_t length = rng() % 400;
        bool spoil = rng() % 2 == 0;
        while (text.size() < length) {
            if (spoil && rng() % 64 == 0)
                text += bad[rng() % std::size(bad)];
            else
                text += pieces[rng() % std::size(pieces)];
        }
        ExpectSame(text);
        bool high = std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
        EXPECT_EQ(DetectCodePage(text) == CodePage::Utf8, high && IsValidUtf8ByteByByte(text));
    }
}

// The second bytes of 64-byte blocks, the carry going from block to block,
// are the bytes where no character starts: runs of lead-range bytes of every
// length, across the blocks' edges.
TEST(SecondBytes, AsTheCharacterStarts) {
    std::mt19937 rng(22);
    const char bytes[] = {'a', '<', '\x81', '\x9F', '\xE0', '\xFC', '\x80', '\xA0', '\xDF', '\xFD'};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        std::size_t length = 1 + rng() % 300;
        // Most texts run long stretches of lead-range bytes.
        bool leads = round % 2 == 0;
        while (text.size() < length)
            text += bytes[leads && rng() % 4 != 0 ? 2 + rng() % 4 : rng() % std::size(bytes)];
        text.resize(length);
        uint64_t carry = 0;
        for (std::size_t base = 0; base < text.size(); base += 64) {
            uint64_t lead_bits = 0;
            for (std::size_t k = 0; k < 64 && base + k < text.size(); ++k)
                lead_bits |= uint64_t{IsLeadByte(static_cast<unsigned char>(text[base + k]))} << k;
            const uint64_t second = SecondBytes(lead_bits, carry);
            for (std::size_t k = 0; k < 64 && base + k < text.size(); ++k) {
                ASSERT_EQ((second >> k & 1) == 0, IsCharStart(text, base + k, CodePage::Cp932))
                    << ::testing::PrintToString(text) << " at " << base + k;
            }
        }
    }
}

}  // namespace
}  // namespace kirrow
