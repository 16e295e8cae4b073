#include "text/cores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace kirrow {
namespace {

// Every part runs once, whichever part throws; the first exception reaches
// the caller instead of ending the program.
TEST(RunParts, EveryPartRunsAndAWorkersExceptionReachesTheCaller) {
    struct Case {
        std::size_t parts;
        long thrower;  // -1: none
    } cases[] = {{0, -1}, {1, -1}, {5, -1}, {1, 0}, {5, 0}, {5, 3}, {9, 8}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> runs(c.parts);
        auto work = [&](std::size_t k) {
            ++runs[k];
            if (static_cast<long>(k) == c.thrower) throw std::bad_alloc();
        };
        if (c.thrower < 0) {
            RunParts(c.parts, work);
        } else {
            EXPECT_THROW(RunParts(c.parts, work), std::bad_alloc) << c.parts << " parts, " << c.thrower;
        }
        for (std::size_t k = 0; k < c.parts; ++k) EXPECT_EQ(runs[k], 1) << "part " << k << " of " << c.parts;
    }
}

// The first of a byte, wherever the parts of a large text end: in the
// first, the last or on the edge of a part, several or none.
TEST(FindInParts, TheFirstWhereverThePartsEnd) {
    ForceWorkerCount(7);
    const std::size_t size = (24u << 20) + 5, edge = size / 7;
    for (std::vector<std::size_t> at : std::vector<std::vector<std::size_t>>{
             {}, {0}, {size - 1}, {edge - 1}, {edge}, {edge, 3 * edge + 1}, {5 * edge, 2 * edge + 7}}) {
        std::string text(size, 'x');
        for (std::size_t i : at) text[i] = '\0';
        std::size_t want = at.empty() ? std::string::npos : *std::min_element(at.begin(), at.end());
        EXPECT_EQ(FindInParts(text, '\0'), want) << (at.empty() ? 0 : at[0]);
        EXPECT_EQ(FindInParts(std::string_view(text).substr(0, 100), '\0'), text.substr(0, 100).find('\0'));
    }
    ForceWorkerCount(0);
}

}  // namespace
}  // namespace kirrow
