// The eight-bytes-at-a-time sort against std::sort, on strings that share
// long prefixes and differ in letter case, length and a byte here and there.
#include "convert/byte_sort.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kirrow {
namespace {

struct Item {
    uint64_t c0 = 0;
    std::string_view text;
};

TEST(SortByBytes, SameOrderAsStdSort) {
    std::mt19937 rng(7);
    const std::string stems[] = {"", "https://www.example.com/gallery/2024/", "http://h/", "x"};
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> texts;
        std::size_t n = rng() % 300;
        std::string stem = stems[rng() % std::size(stems)];
        for (std::size_t i = 0; i < n; ++i) {
            std::string t = stem;
            std::size_t len = rng() % 40;
            for (std::size_t k = 0; k < len; ++k) t += "aAbB.\x82\xA0z/"[rng() % 9];  // no NUL, as in URLs
            texts.push_back(t);
            if (rng() % 4 == 0) texts.push_back(t);  // an exact duplicate
        }
        std::vector<Item> items;
        for (const std::string& t : texts) items.push_back({0, t});
        SortByBytes(items.data(), items.data() + items.size(), [](const Item& it) { return it.text; });
        std::vector<std::string> sorted;
        for (const Item& it : items) sorted.emplace_back(it.text);
        std::sort(texts.begin(), texts.end());
        ASSERT_EQ(sorted, texts) << "round " << round;
        // Each item marked where it repeats the one before.
        for (std::size_t i = 0; i < items.size(); ++i)
            ASSERT_EQ(items[i].c0, i > 0 && texts[i] == texts[i - 1]) << "round " << round << ", item " << i;
    }
}

}  // namespace
}  // namespace kirrow
