// A compact list of byte strings: one buffer and the end offsets. Cheaper than
// a vector of strings for the hundreds of thousands of links of a big page.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "text/simd.h"

namespace kirrow {

// Asks for huge pages over the 2 MB-aligned part of a large buffer; a no-op
// where the system has none.
void PreferHugePages(void* data, std::size_t size);

// The bytes of a store: a buffer whose reserved room is touched only as it
// is written, and into which a short string is copied without a call.
class StoreBytes {
public:
    StoreBytes() = default;
    StoreBytes(const StoreBytes& other) {
        reserve(other.size_);
        append(std::string_view(other.data_, other.size_));
    }
    StoreBytes(StoreBytes&& other) noexcept
        : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
        other.data_ = nullptr;
        other.size_ = other.capacity_ = 0;
    }
    StoreBytes& operator=(StoreBytes other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~StoreBytes() { std::free(data_); }

    const char* data() const { return data_; }
    char* data() { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    // Keeps the first `n` bytes (n <= size()).
    void truncate(std::size_t n) { size_ = std::min(n, size_); }
    void reserve(std::size_t n) {
        if (n > capacity_) Grow(n);
    }
    void append(std::string_view s) {
        const std::size_t n = s.size();
        if (n > capacity_ - size_) [[unlikely]]
            Grow(std::max(size_ + n, 2 * capacity_));
        char* to = data_ + size_;
        const char* from = s.data();
        // Most values are 8 to 32 bytes: two copies that may overlap.
        if (n >= 16 && n <= 32) {
            std::memcpy(to, from, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else if (n >= 8 && n < 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n > 32) {
            std::memcpy(to, from, n);
        } else {
            for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
        }
        size_ = size_ + n;
    }

private:
    void Grow(std::size_t n) {
        char* grown = static_cast<char*>(std::realloc(data_, n));
        if (!grown) throw std::bad_alloc();
        data_ = grown;
        capacity_ = n;
    }

    char* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

class LineStore {
public:
    LineStore() = default;
    // A store whose ends turn 64-bit once its bytes pass `narrow_bytes`
    // (tests try small bounds).
    explicit LineStore(std::size_t narrow_bytes) : narrow_bytes_(narrow_bytes) {}

    void Add(std::string_view s) {
        bytes_.append(s);
        if (bytes_.size() > narrow_bytes_) [[unlikely]] {
            AddWide();
            return;
        }
        ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    }
    // Appends every string of `other`.
    void Append(const LineStore& other) {
        const std::size_t base = bytes_.size(), n = ends_.size();
        if (base + other.bytes_.size() > narrow_bytes_ || other.wide_) {
            for (std::size_t i = 0; i < other.size(); ++i) Add(other[i]);
            return;
        }
        bytes_.append(std::string_view(other.bytes_.data(), other.bytes_.size()));
        ends_.resize(n + other.ends_.size());
        for (std::size_t i = 0; i < other.ends_.size(); ++i)
            ends_[n + i] = static_cast<std::uint32_t>(base + other.ends_[i]);
    }
    std::size_t size() const { return wide_ ? wide_ends_.size() : ends_.size(); }
    // The bytes of the last string, to change in place.
    char* LastData() { return bytes_.data() + (size() > 1 ? End(size() - 2) : 0); }
    bool empty() const { return size() == 0; }
    // Empties the store and keeps its memory, to be filled again without
    // faulting in fresh pages.
    void Clear() {
        bytes_.clear();
        ends_.clear();
        wide_ends_.clear();
        wide_ = false;
    }
    // Drops the strings from the `lines`-th on, keeping the memory.
    void Truncate(std::size_t lines) {
        bytes_.truncate(lines == 0 ? 0 : End(lines - 1));
        if (wide_)
            wide_ends_.resize(lines);
        else
            ends_.resize(lines);
    }
    // Gives the memory back (assigning an empty store may keep the bytes' buffer).
    void Release() {
        bytes_ = StoreBytes();
        std::vector<std::uint32_t>().swap(ends_);
        std::vector<std::size_t>().swap(wide_ends_);
        wide_ = false;
    }
    std::size_t ByteSize() const { return bytes_.size(); }
    // The memory its strings take: bytes and ends.
    std::size_t Weight() const {
        return bytes_.size() + (wide_ ? size() * sizeof(std::size_t) : size() * sizeof(std::uint32_t));
    }
    std::string_view operator[](std::size_t i) const {
        std::size_t begin = i == 0 ? 0 : End(i - 1);
        return std::string_view(bytes_.data() + begin, End(i) - begin);
    }
    // Reserved room costs address space only until it is written. Large
    // reservations are backed by huge pages where the system offers them,
    // which saves a page fault per 4 KB as the store fills.
    void Reserve(std::size_t lines, std::size_t bytes) {
        if (wide_ || bytes > narrow_bytes_) {
            wide_ends_.reserve(lines);
            PreferHugePages(wide_ends_.data(), wide_ends_.capacity() * sizeof(std::size_t));
        } else {
            ends_.reserve(lines);
            PreferHugePages(ends_.data(), ends_.capacity() * sizeof(std::uint32_t));
        }
        bytes_.reserve(bytes);
        PreferHugePages(bytes_.data(), bytes_.capacity());
    }

    // Every string followed by CR LF, as a line list's text.
    std::string JoinCrLf() const {
        std::string out;
        out.reserve(bytes_.size() + 2 * ends_.size());
        for (std::size_t i = 0; i < size(); ++i) {
            out += (*this)[i];
            out += "\r\n";
        }
        return out;
    }
    std::vector<std::string_view> Views() const {
        std::vector<std::string_view> v;
        v.reserve(size());
        for (std::size_t i = 0; i < size(); ++i) v.push_back((*this)[i]);
        return v;
    }
    std::vector<std::string> ToVector() const {
        std::vector<std::string> v;
        v.reserve(size());
        for (std::size_t i = 0; i < size(); ++i) v.emplace_back((*this)[i]);
        return v;
    }

private:
    std::size_t End(std::size_t i) const { return wide_ ? wide_ends_[i] : ends_[i]; }
    // Past the narrow bound every end moves to 64 bits, once.
    void AddWide() {
        if (!wide_) {
            wide_ends_.reserve(std::max(ends_.capacity(), ends_.size() + 1));
            wide_ends_.assign(ends_.begin(), ends_.end());
            std::vector<std::uint32_t>().swap(ends_);
            wide_ = true;
        }
        wide_ends_.push_back(bytes_.size());
    }

    StoreBytes bytes_;
    // Ends fit 32 bits while the bytes stay within 4 GB: half the memory.
    std::vector<std::uint32_t> ends_;
    std::vector<std::size_t> wide_ends_;
    bool wide_ = false;
    std::size_t narrow_bytes_ = UINT32_MAX;
};

// The first CR or LF of `text` at or after `from`, or text.size().
inline std::size_t NextLineEnd(std::string_view text, std::size_t from) {
    return simd::FindLineEnd(text.data(), from, text.size());
}

// Gives back the whole pages of mapped[from, to), a private mapping of a file
// that was not written to: they are read again from the file when needed.
void GiveBackMapped(const char* mapped, std::size_t from, std::size_t to);

// Calls fn(line, end) for every line of `text` split at CR LF, CR or LF, with
// `end` the offset where the line stops (no NUL handling), until fn returns
// false; an empty text gives no lines.
template <typename Fn>
void ForEachLineWhile(std::string_view text, Fn&& fn) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = NextLineEnd(text, i);
        if (!fn(text.substr(i, end - i), end)) return;
        i = end;
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
}

// ForEachLineWhile over every line.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
    ForEachLineWhile(text, [&](std::string_view line, std::size_t end) {
        fn(line, end);
        return true;
    });
}

// The lines of a text split at CR LF, CR or LF, ending at the first NUL; an
// empty text gives no lines. Views into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// The lines of a document, read in place: a text split as SplitLines splits
// it (without a vector of its lines), or lines split already.
class DocLines {
public:
    static DocLines OfText(std::string_view text) {
        DocLines d;
        d.text_ = text.substr(0, text.find('\0'));
        return d;
    }
    // A text that is a private mapping of its file, unwritten: each pass
    // over its lines gives back the pages behind them as it goes (they are
    // read again from the file should they be looked at again).
    static DocLines OfMappedText(std::string_view text) {
        DocLines d = OfText(text);
        d.mapped_ = true;
        return d;
    }
    static DocLines OfList(const std::vector<std::string_view>& lines) {
        DocLines d;
        d.list_ = &lines;
        return d;
    }
    bool empty() const { return list_ ? list_->empty() : text_.empty(); }
    // Calls fn(line) for every line, in order.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        if (list_) {
            for (std::string_view line : *list_) fn(line);
        } else if (mapped_) {
            // The last MiB read stays, for lines held a little longer.
            constexpr std::size_t kStep = 4u << 20, kKept = 1u << 20;
            std::size_t given = 0;
            ForEachLine(text_, [&](std::string_view line, std::size_t end) {
                fn(line);
                if (end - given >= kStep + kKept) {
                    GiveBackMapped(text_.data(), given, end - kKept);
                    given = end - kKept;
                }
            });
        } else {
            ForEachLine(text_, [&](std::string_view line, std::size_t) { fn(line); });
        }
    }
    // Whether pred(line) holds for a line; pred is not called after the first.
    template <typename Pred>
    bool Any(Pred&& pred) const {
        if (list_) {
            for (std::string_view line : *list_) {
                if (pred(line)) return true;
            }
            return false;
        }
        bool found = false;
        ForEachLine(text_, [&](std::string_view line, std::size_t) { found = found || pred(line); });
        return found;
    }

private:
    DocLines() = default;
    std::string_view text_;
    const std::vector<std::string_view>* list_ = nullptr;
    bool mapped_ = false;
};

// Where a writer that writes as it goes puts each line (without its line end).
using LineSink = std::function<void(std::string_view)>;

// A sink that appends every line and CR LF to `text`.
inline LineSink CrLfSink(std::string& text) {
    return [&text](std::string_view line) {
        text += line;
        text += "\r\n";
    };
}

}  // namespace kirrow
