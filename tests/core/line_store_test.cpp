#include "text/line_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kirrow {
namespace {

// Stores whose ends turn 64-bit at small bounds hold the same strings as
// ones that stay 32-bit, whether filled one by one or appended in bulk.
TEST(LineStore, EndsTurnWideAtTheBoundAndKeepEveryString) {
    const std::vector<std::string> words = {"alpha", "", "b", "gamma-delta", "e", "", "zeta", "eta-theta"};
    struct Case {
        std::size_t narrow;  // 0: the default bound
        bool wide;           // whether the ends must have turned 64-bit
    } cases[] = {{0, false}, {1000, false}, {31, false}, {30, true}, {5, true}, {1, true}};
    for (const Case& c : cases) {
        auto make = [&] { return c.narrow ? LineStore(c.narrow) : LineStore(); };
        LineStore added = make(), appended = make();
        for (const std::string& w : words) added.Add(w);
        // In two halves: the second half appended to the first.
        LineStore half;
        for (std::size_t i = 0; i < words.size(); ++i) (i < 4 ? appended : half).Add(words[i]);
        appended.Append(half);
        for (const LineStore* store : {&added, &appended}) {
            ASSERT_EQ(store->ToVector(), words) << "bound " << c.narrow;
            EXPECT_EQ(store->ByteSize(), 31u);
            EXPECT_EQ(store->Weight(), 31u + words.size() * (c.wide ? 8 : 4)) << "bound " << c.narrow;
        }
        *added.LastData() = 'T';
        EXPECT_EQ(added[words.size() - 1], "Tta-theta");
        // Emptied, it is narrow again until it passes the bound once more.
        added.Clear();
        added.Add("xy");
        EXPECT_EQ(added.ToVector(), std::vector<std::string>{"xy"});
        EXPECT_EQ(added.Weight(), c.narrow == 1 ? 10u : 6u) << "bound " << c.narrow;
    }
}

}  // namespace
}  // namespace kirrow
