// How many threads a large job may use, and running its parts side by side.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace kirrow {

// The cores this process may run on, at most sixteen.
unsigned WorkerCount();
// From now on WorkerCount() gives `count` whatever the cores (tests share
// small jobs out among many workers with it); 0: the cores again.
void ForceWorkerCount(unsigned count);

// Runs work(0) ... work(parts - 1) side by side: work(0) on the calling
// thread, the others on threads of their own (kept waiting between calls, so
// that a call costs little), and waits for all of them. A part whose thread
// cannot be started runs on the calling thread after work(0). The first
// exception a part throws is thrown again here once every part has ended, so
// running out of memory on a worker is reported, not fatal.
void RunParts(std::size_t parts, const std::function<void(std::size_t)>& work);

// Calls work(0) ... work(count - 1), as many side by side as there are
// workers, each worker taking the next one as it is done; exceptions as in
// RunParts.
void RunEach(std::size_t count, const std::function<void(std::size_t)>& work);

// Where the first `c` of `text` is (npos for none); a large text is looked
// through in parts side by side.
std::size_t FindInParts(std::string_view text, char c);

}  // namespace kirrow
