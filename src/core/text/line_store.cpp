/*
 * Holds the memory advice given to the system for mapped texts and large buffers, and the
 * splitting of a text into views of its lines.
 */
#include "text/line_store.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kirrow {

void GiveBackMapped(const char* mapped, std::size_t from, std::size_t to) {
#if defined(__linux__)
    constexpr std::uintptr_t kPage = 4096;
    // The start rounds up and the end down, so bytes outside the range keep their pages: with an
    // aligned mapping, 100 to 9000 gives back only 4096 to 8192.
    std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(mapped) + from + kPage - 1) & ~(kPage - 1);
    std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(mapped) + to) & ~(kPage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    (void)mapped;
    (void)from;
    (void)to;
#endif
}

void PreferHugePages(void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHuge = 2u << 20;
    // Small stores stay on small pages: a huge page rounds their memory up.
    if (size < 16 * kHuge) return;
    // Rounds inward to 2 MB bounds, leaving the buffer's ragged ends on ordinary pages.
    std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHuge - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    // Without a NUL, find returns npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> lines;
    ForEachLine(text, [&](std::string_view line, std::size_t) { lines.push_back(line); });
    return lines;
}

}  // namespace kirrow
