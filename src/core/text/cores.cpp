#include "text/cores.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace kirrow {

namespace {

std::atomic<unsigned> forced_workers{0};

}  // namespace

unsigned WorkerCount() {
    static const unsigned count = [] {
        unsigned n = std::thread::hardware_concurrency();
#if defined(__linux__)
        // The affinity mask, not the machine, says what this process may use.
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0) n = static_cast<unsigned>(CPU_COUNT(&set));
#endif
        return std::clamp(n, 1u, 16u);
    }();
    unsigned forced = forced_workers.load(std::memory_order_relaxed);
    return forced ? forced : count;
}

void ForceWorkerCount(unsigned count) { forced_workers = count; }

namespace {

// Parts run with the first exception kept.
class Batch {
public:
    explicit Batch(const std::function<void(std::size_t)>& work) : work_(work) {}
    void Run(std::size_t k) noexcept {
        try {
            work_(k);
        } catch (...) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!first_) first_ = std::current_exception();
        }
    }
    void Rethrow() {
        if (first_) std::rethrow_exception(first_);
    }

private:
    const std::function<void(std::size_t)>& work_;
    std::mutex mutex_;
    std::exception_ptr first_;
};

// Each part on a thread of its own, started for it.
void RunOnNewThreads(std::size_t parts, Batch& batch) {
    std::vector<std::thread> threads;
    std::vector<std::size_t> left;  // parts no thread could be started for
    threads.reserve(parts);
    left.reserve(parts);
    for (std::size_t k = 1; k < parts; ++k) {
        try {
            threads.emplace_back([&batch, k] { batch.Run(k); });
        } catch (const std::system_error&) {
            left.push_back(k);
        }
    }
    if (parts > 0) batch.Run(0);
    for (std::size_t k : left) batch.Run(k);
    for (auto& t : threads) t.join();
}

// Threads kept waiting for parts to run, so that a large job's many short
// steps do not each pay for starting threads. One caller at a time: a
// second one (or a part that itself runs parts) starts threads of its own.
class Pool {
public:
    // Runs parts 1 .. parts - 1 on the pool's threads beside part 0 on the
    // calling thread; false, with nothing run, when the pool is in use or
    // has too few threads.
    bool Run(std::size_t parts, Batch& batch) {
        std::unique_lock<std::mutex> use(in_use_, std::try_to_lock);
        if (!use.owns_lock() || !Grow(parts - 1)) return false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            batch_ = &batch;
            parts_ = parts;
            next_ = 1;
            left_ = parts - 1;
            ++round_;
        }
        wake_.notify_all();
        batch.Run(0);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return left_ == 0; });
        batch_ = nullptr;
        return true;
    }

private:
    // At least `count` threads; false where they cannot be started.
    bool Grow(std::size_t count) {
        try {
            while (threads_ < count) {
                std::thread(&Pool::Serve, this).detach();
                ++threads_;
            }
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    void Serve() {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return round_ != seen && next_ < parts_; });
            seen = round_;
            while (next_ < parts_) {
                std::size_t k = next_++;
                Batch* batch = batch_;
                lock.unlock();
                batch->Run(k);
                lock.lock();
                if (--left_ == 0) done_.notify_one();
            }
        }
    }

    std::mutex in_use_, mutex_;
    std::condition_variable wake_, done_;
    std::size_t threads_ = 0;
    Batch* batch_ = nullptr;
    std::size_t parts_ = 0, next_ = 0, left_ = 0;
    uint64_t round_ = 0;
};

}  // namespace

void RunParts(std::size_t parts, const std::function<void(std::size_t)>& work) {
    Batch batch(work);
    if (parts == 1) {
        batch.Run(0);
    } else if (parts > 1) {
        // Never freed: its threads wait to the end of the process.
        static Pool* pool = new Pool;
        if (parts > WorkerCount() || !pool->Run(parts, batch)) RunOnNewThreads(parts, batch);
    }
    batch.Rethrow();
}

void RunEach(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    RunParts(std::min<std::size_t>(count, std::max(1u, WorkerCount())), [&](std::size_t) {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) work(i);
    });
}

std::size_t FindInParts(std::string_view text, char c) {
    constexpr std::size_t kPartBytes = 4u << 20;
    const std::size_t parts = std::min<std::size_t>(WorkerCount(), text.size() / kPartBytes);
    if (parts < 2) return text.find(c);
    // Each part's first, the earliest of them taken.
    std::vector<std::size_t> first(parts);
    RunParts(parts, [&](std::size_t k) {
        std::size_t from = text.size() * k / parts, to = text.size() * (k + 1) / parts;
        std::size_t at = text.substr(from, to - from).find(c);
        first[k] = at == std::string_view::npos ? at : from + at;
    });
    return *std::min_element(first.begin(), first.end());
}

}  // namespace kirrow
