#include "text/cores.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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
        return std::clamp(n, 1u, 8u);
    }();
    return count;
}

void RunParts(std::size_t parts, const std::function<void(std::size_t)>& work) {
    std::mutex mutex;
    std::exception_ptr first;
    auto run = [&](std::size_t k) noexcept {
        try {
            work(k);
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!first) first = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<std::size_t> left;  // parts no thread could be started for
    threads.reserve(parts);
    left.reserve(parts);
    for (std::size_t k = 1; k < parts; ++k) {
        try {
            threads.emplace_back(run, k);
        } catch (const std::system_error&) {
            left.push_back(k);
        }
    }
    if (parts > 0) run(0);
    for (std::size_t k : left) run(k);
    for (auto& t : threads) t.join();
    if (first) std::rethrow_exception(first);
}

void RunEach(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    RunParts(std::min<std::size_t>(count, std::max(1u, WorkerCount())), [&](std::size_t) {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
    });
}

}  // namespace kirrow
