// Each vector kernel against its portable fallback: the same answer on texts
// of every length up to a few blocks, hits at the edges of blocks, and
// bytes above 0x7F. (Where the machine has no vector kernels the rules run
// the fallbacks, and these compare them with themselves.)
#include "text/simd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text/code_page.h"

namespace kirrow {
namespace {

// Texts of 0 to 80 bytes drawn from `alphabet`, several of each length.
std::vector<std::string> Texts(std::string_view alphabet, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    for (std::size_t n = 0; n <= 80; ++n) {
        for (int round = 0; round < 12; ++round) {
            std::string t;
            // Some texts draw their marks rarely, so that hits come late.
            bool sparse = round % 3 == 0;
            for (std::size_t k = 0; k < n; ++k) {
                std::size_t pick = rng() % alphabet.size();
                if (sparse && pick < alphabet.size() / 2 && rng() % 8 != 0) pick = alphabet.size() - 1;
                t += alphabet[pick];
            }
            texts.push_back(t);
        }
    }
    return texts;
}

TEST(Simd, ByteSearchesAsTheirFallbacks) {
    for (const std::string& t : Texts("\r\n>h<Hs.Sd/:D\x82\xA0\"&\t"
                                      "ax",
                                      1)) {
        const char* p = t.data();
        const std::size_t n = t.size();
        for (std::size_t from = 0; from <= n; ++from) {
            SCOPED_TRACE(testing::Message() << "text '" << t << "' from " << from);
            ASSERT_EQ(simd::FindLineEnd(p, from, n), simd::portable::FindLineEnd(p, from, n));
            ASSERT_EQ(simd::FindOred(p, from, n, 0x02, 0x3E),
                      simd::portable::FindOred(p, from, n, 0x02, 0x3E));
            ASSERT_EQ(simd::FindOred(p, from, n, 0x20, 'h'), simd::portable::FindOred(p, from, n, 0x20, 'h'));
            ASSERT_EQ(simd::FindLetters(p, from, n, 'h', 's', 'd'),
                      simd::portable::FindLetters(p, from, n, 'h', 's', 'd'));
            ASSERT_EQ(simd::FindAnyShort(p, from, n, '"', '&', '\t'),
                      simd::portable::FindAnyShort(p, from, n, '"', '&', '\t'));
            ASSERT_EQ(simd::FindAnyShort(p, from, n, '\x82', '<', 'h'),
                      simd::portable::FindAnyShort(p, from, n, '\x82', '<', 'h'));
        }
        for (std::string_view needle : {"h<", "://", "../", "hsd.h"}) {
            if (needle.size() > n) continue;
            for (std::size_t from = 0; from <= n - needle.size(); ++from) {
                ASSERT_EQ(simd::FindBytesFrom(t, needle, from),
                          simd::portable::FindBytesFrom(t, needle, from))
                    << "text '" << t << "' needle " << needle << " from " << from;
            }
        }
    }
}

TEST(Simd, WordAndPlacesAsTheirFallbacks) {
    for (const std::string& t : Texts("hrefHREF:./x\x82", 2)) {
        // Only places after an even count of 0x82 bytes are taken, as a
        // character-start check would.
        auto accept = [&](std::size_t at) {
            return std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(at), '\x82') % 2 == 0;
        };
        ASSERT_EQ(simd::FindWord4(t.data(), t.size(), "href", accept),
                  simd::portable::FindWord4(t.data(), t.size(), "href", accept))
            << t;
        if (t.size() > 64) continue;
        simd::Places a = simd::PlacesOf(t, ':', '.', '/'), b = simd::portable::PlacesOf(t, ':', '.', '/');
        ASSERT_EQ(a.a, b.a) << t;
        ASSERT_EQ(a.b, b.b) << t;
        ASSERT_EQ(a.c, b.c) << t;
    }
}

TEST(Simd, UrlEscapeAsItsFallback) {
    for (const std::string& t : Texts("\x20\x21\"<>=^_`z{|}~\x7F\x80\xFF\x01"
                                      "a~",
                                      4)) {
        ASSERT_EQ(simd::HasUrlEscape(t), simd::portable::HasUrlEscape(t)) << t;
    }
}

TEST(Simd, CaseKernelsAsTheirFallbacks) {
    for (const std::string& t : Texts("aAzZ@[`{/\x82\xC1", 3)) {
        if (t.size() < 16) continue;
        for (std::size_t from = 0; from <= t.size() + 4; ++from)
            ASSERT_EQ(simd::Capitals64(t, from), simd::portable::Capitals64(t, from))
                << t << " from " << from;
        // The first URL's tail as it is and folded, padded by 16 bytes;
        // this tail against it, up to every end.
        std::mt19937 rng(static_cast<unsigned>(t.size()));
        std::string raw = t, folded;
        for (int k = 0; k < 2; ++k) raw[rng() % raw.size()] ^= 0x20;  // case, or another byte
        for (char c : raw) folded += simd::FoldCapital(c);
        raw.append(16, '\0');
        folded.append(16, '\0');
        for (std::size_t end = 0; end <= t.size(); ++end) {
            for (std::size_t raw_end : {std::size_t{0}, end / 2, end, end + 3}) {
                uint64_t caps = 0, caps_portable = 0;
                simd::TailDifference a =
                    simd::FirstDifference(t, raw.data(), folded.data(), raw_end, end, &caps);
                simd::TailDifference b = simd::portable::FirstDifference(t, raw.data(), folded.data(),
                                                                         raw_end, end, &caps_portable);
                SCOPED_TRACE(testing::Message()
                             << "tail '" << t << "' end " << end << " raw_end " << raw_end);
                ASSERT_EQ(a.raw, b.raw);
                ASSERT_EQ(a.folded, b.folded);
                if (a.folded == end) {
                    ASSERT_EQ(caps, caps_portable);
                }
            }
        }
    }
}

TEST(Simd, Utf8CheckAsItsFallback) {
    std::vector<std::string> texts = Texts("a\xE3\x81\x82\xC3\xA9\xF0\x9F\x98\x80\xED\xA0\xC0\xFF", 4);
    // Long valid and broken texts, past the 128-byte rounds.
    std::string valid;
    for (int i = 0; i < 100; ++i) valid += "kana \xE3\x81\x82\xE3\x82\xA2 \xC3\xA9 \xF0\x9F\x98\x80 ascii ";
    texts.push_back(valid);
    for (std::size_t at : {std::size_t{5}, std::size_t{700}, valid.size() - 2}) {
        std::string broken = valid;
        broken[at] = '\xC0';
        texts.push_back(broken);
        texts.push_back(valid.substr(0, at + 1));  // cut inside a sequence, or not
    }
    // The same texts with a NUL: first, last, and past where a broken text
    // stops the check (the search for it goes on to the end).
    const std::size_t count = texts.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t at : {std::size_t{0}, texts[i].size() / 2, texts[i].size() - 1}) {
            if (at >= texts[i].size()) continue;
            std::string with_nul = texts[i];
            with_nul[at] = '\0';
            texts.push_back(with_nul);
        }
    }
    for (const std::string& t : texts) {
        const auto* p = reinterpret_cast<const unsigned char*>(t.data());
        simd::Utf8Scan a = simd::ScanUtf8(p, p + t.size()), b = simd::portable::ScanUtf8(p, p + t.size());
        ASSERT_EQ(a.valid, b.valid) << t;
        // `high` is what was read before the pass stopped: it agrees where the text is valid.
        if (a.valid) {
            ASSERT_EQ(a.high, b.high) << t;
        }
        simd::Utf8NulScan both = simd::ScanUtf8AndNul(p, p + t.size());
        ASSERT_EQ(both.utf8.valid, a.valid) << t;
        ASSERT_EQ(both.utf8.high, a.high) << t;
        ASSERT_EQ(both.nul, t.find('\0') != std::string::npos) << t;
        ASSERT_EQ(simd::portable::ScanUtf8AndNul(p, p + t.size()).nul, both.nul) << t;
    }
}

TEST(Simd, TagMarksAsTheirFallback) {
    // Every byte the marks tell apart, and the edges of the lead ranges.
    const std::string alphabet = "<>\r\n=hHsSdDx\t\x80\x81\x9F\xA0\xDF\xE0\xFC\xFD\xFF";
    std::mt19937 rng(5);
    for (int round = 0; round < 4000; ++round) {
        char block[64];
        for (char& c : block) c = alphabet[rng() % alphabet.size()];
        auto same = [&](simd::TagMarks (*kernel)(const char*), simd::TagMarks (*fallback)(const char*)) {
            simd::TagMarks a = kernel(block), b = fallback(block);
            ASSERT_EQ(a.marks, b.marks);
            ASSERT_EQ(a.names, b.names);
            ASSERT_EQ(a.leads, b.leads);
        };
        same(simd::TagMarks64<false, false>, simd::portable::TagMarks64<false, false>);
        same(simd::TagMarks64<true, false>, simd::portable::TagMarks64<true, false>);
        same(simd::TagMarks64<false, true>, simd::portable::TagMarks64<false, true>);
        same(simd::TagMarks64<true, true>, simd::portable::TagMarks64<true, true>);
    }
    // Each lead byte as the fallback tells it, against the code page's rule.
    for (int b = 0; b < 256; ++b) {
        char block[64];
        std::fill(std::begin(block), std::end(block), static_cast<char>(b));
        const uint64_t leads = simd::TagMarks64<false, true>(block).leads;
        ASSERT_EQ(leads, IsLeadByte(static_cast<unsigned char>(b)) ? ~uint64_t{0} : 0) << b;
    }
}

}  // namespace
}  // namespace kirrow
