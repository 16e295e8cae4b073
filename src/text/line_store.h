// A compact list of byte strings: one buffer and the end offsets. Cheaper than
// a vector of strings for the hundreds of thousands of links of a big page.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kirrow {

// Asks for huge pages over the 2 MB-aligned part of a large buffer; a no-op
// where the system has none.
void PreferHugePages(void* data, std::size_t size);

class LineStore {
public:
    void Add(std::string_view s) {
        bytes_.append(s);
        ends_.push_back(bytes_.size());
    }
    // Appends every string of `other`.
    void Append(const LineStore& other) {
        const std::size_t base = bytes_.size(), n = ends_.size();
        bytes_.append(other.bytes_);
        ends_.resize(n + other.ends_.size());
        for (std::size_t i = 0; i < other.ends_.size(); ++i) ends_[n + i] = base + other.ends_[i];
    }
    std::size_t size() const { return ends_.size(); }
    // The bytes of the last string, to change in place.
    char* LastData() { return bytes_.data() + (ends_.size() > 1 ? ends_[ends_.size() - 2] : 0); }
    bool empty() const { return ends_.empty(); }
    // Empties the store and keeps its memory, to be filled again without
    // faulting in fresh pages.
    void Clear() {
        bytes_.clear();
        ends_.clear();
    }
    // Gives the memory back (assigning an empty store may keep the bytes' buffer).
    void Release() {
        std::string().swap(bytes_);
        std::vector<std::size_t>().swap(ends_);
    }
    std::size_t ByteSize() const { return bytes_.size(); }
    std::string_view operator[](std::size_t i) const {
        std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }
    // Reserved room costs address space only until it is written. Large
    // reservations are backed by huge pages where the system offers them,
    // which saves a page fault per 4 KB as the store fills.
    void Reserve(std::size_t lines, std::size_t bytes) {
        ends_.reserve(lines);
        bytes_.reserve(bytes);
        PreferHugePages(ends_.data(), ends_.capacity() * sizeof(std::size_t));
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
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

// The first CR or LF of `text` at or after `from`, or text.size().
inline std::size_t NextLineEnd(std::string_view text, std::size_t from) {
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time, four blocks a round: a page's lines are
    // short, and one that stops early reads no further than its stop.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    auto ends = [&](std::size_t at) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        return _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
    };
    for (; i + 64 <= n; i += 64) {
        __m128i a = ends(i), b = ends(i + 16), c = ends(i + 32), d = ends(i + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)))) break;
    }
    for (; i + 16 <= n; i += 16) {
        if (int mask = _mm_movemask_epi8(ends(i)))
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (i < n && p[i] != '\r' && p[i] != '\n') ++i;
    return i;
}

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
