// The eight-bytes-at-a-time sort against std::sort, on strings that share
// long prefixes and differ in letter case, length and a byte here and there.
#include "convert/byte_sort.h"

#include <gtest/gtest.h>

#include <cstdio>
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
        // Given in random order, sorted, reversed or sorted with the last first.
        switch (round % 4) {
            case 1:
                std::sort(texts.begin(), texts.end());
                break;
            case 2:
                std::sort(texts.rbegin(), texts.rend());
                break;
            case 3:
                std::sort(texts.begin(), texts.end());
                std::rotate(texts.begin(), texts.end() - (texts.empty() ? 0 : 1), texts.end());
                break;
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

// Keys in orders that a pivot taken from fixed places splits unevenly: the
// items partitioning looks at stay within 2 n log2 n, where a
// quadratic pivot looks at hundreds of times more.
std::vector<std::string> NumberedNames(std::size_t n, std::size_t prefix) {
    std::vector<std::string> names;
    char number[16];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(number, sizeof number, "p%07zu.jpg", i);
        names.push_back("img/" + std::string(prefix, 'x') + number);
    }
    return names;
}

uint64_t MostPartitioned(std::size_t n) {
    uint64_t log2 = 0;
    while ((std::size_t{1} << log2) < n) ++log2;
    return 2 * n * log2;
}

TEST(SortByBytes, NoOrderMakesItQuadratic) {
    const std::size_t n = 100000;
    for (std::size_t prefix : {0, 120}) {
        for (const char* order : {"sorted", "reversed", "last first", "up and down", "shuffled"}) {
            std::vector<std::string> texts = NumberedNames(n, prefix);
            std::string_view o = order;
            if (o == "reversed") std::reverse(texts.begin(), texts.end());
            if (o == "last first") std::rotate(texts.begin(), texts.end() - 1, texts.end());
            if (o == "up and down") std::reverse(texts.begin() + n / 2, texts.end());
            if (o == "shuffled") std::shuffle(texts.begin(), texts.end(), std::mt19937(3));
            std::vector<Item> items;
            for (const std::string& t : texts) items.push_back({0, t});
            uint64_t before = partitioned_items.load();
            SortByBytes(items.data(), items.data() + items.size(), [](const Item& it) { return it.text; });
            uint64_t looked_at = partitioned_items.load() - before;
            EXPECT_LE(looked_at, MostPartitioned(n)) << order << ", prefix " << prefix;
            EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const Item& a, const Item& b) {
                return a.text < b.text;
            })) << order;
        }
    }
}

}  // namespace
}  // namespace kirrow
