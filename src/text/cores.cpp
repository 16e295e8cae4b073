#include "text/cores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace kirrow {

unsigned WorkerCount() {
    static const unsigned count = [] {
        unsigned n = std::thread::hardware_concurrency();
#if defined(__linux__)
        // The affinity mask, not the machine, says what this process may use.
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0) n = static_cast<unsigned>(CPU_COUNT(&set));
#endif
        // The hardware count may be 0 when unknown, which becomes 1; 64 becomes 8.
        return std::clamp(n, 1u, 8u);
    }();
    return count;
}

}  // namespace kirrow
