#include "text/cores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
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

}  // namespace
}  // namespace kirrow
