#include "convert/extract.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/cores.h"
#include "text/strings.h"

namespace kirrow {

namespace {

// Decodes the few character references a link value may hold: the named
// ones of markup and numeric ones of printable ASCII. Any other "&" stays.
std::string DecodeReferences(std::string_view value, CodePage cp) {
    if (value.find('&') == npos) return std::string(value);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
    };
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        std::size_t len = CharLength(value, i, cp);
        if (value[i] != '&' || len != 1) {
            out.append(value.substr(i, len));
            i += len;
            continue;
        }
        std::string_view rest = value.substr(i);
        bool done = false;
        for (auto [name, c] : kNamed) {
            if (rest.starts_with(name)) {
                out += c;
                i += name.size();
                done = true;
                break;
            }
        }
        if (!done && rest.starts_with("&#")) {
            bool hex = rest.size() > 2 && (rest[2] == 'x' || rest[2] == 'X');
            std::size_t j = hex ? 3 : 2;
            unsigned code = 0;
            std::size_t digits = 0;
            for (; j < rest.size() && digits < 8; ++j, ++digits) {
                char d = rest[j];
                int v = d >= '0' && d <= '9'          ? d - '0'
                        : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                        : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                      : -1;
                if (v < 0) break;
                code = code * (hex ? 16 : 10) + static_cast<unsigned>(v);
            }
            if (digits > 0 && j < rest.size() && rest[j] == ';' && code >= 32 && code <= 126) {
                out += static_cast<char>(code);
                i += j + 1;
                done = true;
            }
        }
        if (!done) {
            out += '&';
            ++i;
        }
    }
    return out;
}

std::string_view RawTagValue(std::string_view tag, bool take_src, CodePage cp);

// Walks one line (or a carried tag joined with its line) and hands every
// complete tag to `emit`. Tag bounds follow the cutting rules: a tag runs from
// a "<" to the first ">" after it; with no ">" after it, the rest of the text
// is the tag (a ">" is added) unless the text has no ">" at all, in which case
// it is carried to the next line.
class TagCutter {
public:
    // `start_seen_gt`: a stray ">" stands just before the text (when cutting
    // a text in parts).
    TagCutter(bool take_src, CodePage cp, LineStore& values, bool start_seen_gt = false)
        : take_src_(take_src), cp_(cp), values_(values), start_seen_gt_(start_seen_gt) {}

    // Whether the outcome hung on start_seen_gt: the first line ended in an
    // open "<" with no tag and no ">" before it.
    bool DependsOnStart() const { return depends_on_start_; }
    // Whether the last ">" met closed no tag.
    bool LastGtStray() const { return last_gt_stray_; }

    void Line(std::string_view line) {
        if (carry_.empty()) {
            Cut(line, 0);
            return;
        }
        // The carry begins with "<" and holds no ">": only the newly joined
        // part is scanned, from the carry's last character on (a lead byte
        // there pairs with the line's first byte).
        std::size_t from = carry_last_char_;
        carry_.append(line);
        std::size_t gt = NextMark(carry_, from, '>');
        if (gt == npos) {
            carry_last_char_ = LastCharStart(carry_);
            return;
        }
        std::string joined;
        joined.swap(carry_);
        Emit(std::string_view(joined).substr(0, gt + 1));
        last_gt_stray_ = false;
        Cut(joined, gt + 1);
    }

private:
    // Next "<" or ">" (only `only` when given) at or after `from` that starts
    // a character. Both are 0x3C / 0x3E: OR-ing in 0x02 maps both to 0x3E.
    std::size_t NextMark(std::string_view s, std::size_t from, char only = 0) const {
        const char* p = s.data();
        const std::size_t n = s.size();
        for (std::size_t i = from; i < n; ++i) {
#if defined(__SSE2__)
            const __m128i bit = _mm_set1_epi8(0x02), mark = _mm_set1_epi8(0x3E);
            while (i + 16 <= n) {
                __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
                int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(v, bit), mark));
                if (mask) {
                    i += static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
                    break;
                }
                i += 16;
            }
            if (i >= n) break;
#endif
            if ((p[i] | 0x02) != 0x3E) continue;
            if (only && p[i] != only) continue;
            if (IsCharStart(s, i, cp_)) return i;
        }
        return npos;
    }

    std::size_t LastCharStart(std::string_view s) const {
        std::size_t last = s.size() - 1;
        return IsCharStart(s, last, cp_) ? last : last - 1;
    }

    // A tag runs from a "<" to the first ">" after it. Past the last ">", an
    // open "<" takes the rest of the text as its tag (with a ">" added) when
    // a ">" came before it since the last tag; otherwise it is carried.
    void Cut(std::string_view s, std::size_t pos) {
        std::size_t lt = npos;
        bool seen_gt = false, decided = false;
        if (first_cut_) seen_gt = start_seen_gt_;
        for (std::size_t m; (m = NextMark(s, pos)) != npos; pos = m + 1) {
            if (lt == npos) {
                if (s[m] == '<') {
                    lt = m;
                } else {
                    seen_gt = decided = true;
                    last_gt_stray_ = true;
                }
            } else if (s[m] == '>') {
                Emit(s.substr(lt, m - lt + 1));
                lt = npos;
                seen_gt = false;
                decided = true;
                last_gt_stray_ = false;
            }
        }
        if (first_cut_ && lt != npos && !decided) depends_on_start_ = true;
        first_cut_ = false;
        if (lt == npos) return;
        if (seen_gt) {
            std::string tag(s.substr(lt));
            tag += '>';
            Emit(tag);
        } else {
            carry_.assign(s.substr(lt));
            carry_last_char_ = LastCharStart(carry_);
        }
    }

    void Emit(std::string_view tag) {
        std::string_view raw = RawTagValue(tag, take_src_, cp_);
        if (raw.find('&') == npos) {
            if (!raw.empty()) values_.Add(raw);
            return;
        }
        std::string value = DecodeReferences(raw, cp_);
        if (!value.empty()) values_.Add(value);
    }

    bool take_src_;
    CodePage cp_;
    LineStore& values_;
    std::string carry_;
    std::size_t carry_last_char_ = 0;
    bool start_seen_gt_;
    bool first_cut_ = true;
    bool depends_on_start_ = false;
    bool last_gt_stray_ = false;
};

}  // namespace

namespace {

// The value as it stands in the tag, before character references are decoded.
std::string_view RawTagValue(std::string_view tag, bool take_src, CodePage cp) {
    std::size_t src = take_src ? FindNoCase(tag, "src=", cp) : npos;
    std::size_t href = src == npos ? FindNoCase(tag, "href", cp) : npos;
    // Only tags can carry a value: the text must begin with "<" once trimmed.
    if (!Trim(tag).starts_with('<') || (href == npos && src == npos)) return {};
    std::string_view rest = Trim(tag.substr(src != npos ? src + 4 : href + 4));
    if (rest.starts_with('=')) rest = Trim(rest.substr(1));
    std::string_view value;
    if (rest.starts_with('"') || rest.starts_with('\'')) {
        char quote = rest[0];
        std::string_view inner = rest.substr(1);
        std::size_t close = Find(inner, std::string_view(&quote, 1), cp);
        value = close == npos ? inner : inner.substr(0, close);
    } else {
        std::size_t i = 0;
        while (i < rest.size() && !IsBlankByte(rest[i]) && rest[i] != '>') i += CharLength(rest, i, cp);
        value = rest.substr(0, i);
    }
    return value;
}

}  // namespace

std::string TagValue(std::string_view tag, bool take_src, CodePage cp) {
    return DecodeReferences(RawTagValue(tag, take_src, cp), cp);
}

namespace {

struct Part {
    std::string_view text;
    LineStore values;
    bool depends_on_start = false;
    bool last_gt_stray = false;
};

void CutPart(Part& part, bool take_src, CodePage cp, bool start_seen_gt) {
    part.values = LineStore();
    part.values.Reserve(part.text.size() / 3 + 1, part.text.size());
    TagCutter cutter(take_src, cp, part.values, start_seen_gt);
    ForEachLine(part.text, [&](std::string_view line, std::size_t) { cutter.Line(line); });
    part.depends_on_start = cutter.DependsOnStart();
    part.last_gt_stray = cutter.LastGtStray();
}

// A place to cut the text into parts: right after a ">" that starts a
// character however its line began (a byte of its own line, outside the lead
// range, stands before the run of lead-range bytes ahead of it). There no tag
// is open and nothing is carried; only whether that ">" closed a tag is left
// open, and the part before tells.
std::size_t CutPointAfter(std::string_view text, std::size_t from, CodePage cp) {
    for (std::size_t i = text.find('>', from); i != npos; i = text.find('>', i + 1)) {
        if (cp == CodePage::Utf8) return i + 1;
        std::size_t run = 0;
        while (run < i && IsLeadByte(static_cast<unsigned char>(text[i - run - 1]))) ++run;
        bool bounded = run == i || (text[i - run - 1] != '\r' && text[i - run - 1] != '\n');
        if (bounded && run % 2 == 0) return i + 1;
    }
    return npos;
}

}  // namespace

LineStore ExtractLinksInParts(std::string_view text, bool take_src, CodePage cp, std::size_t parts) {
    text = text.substr(0, text.find('\0'));
    std::vector<Part> work;
    std::size_t begin = 0;
    for (std::size_t k = 1; k < parts && begin < text.size(); ++k) {
        std::size_t cut = CutPointAfter(text, std::max(begin, text.size() / parts * k), cp);
        if (cut == npos || cut >= text.size()) break;
        work.emplace_back().text = text.substr(begin, cut - begin);
        begin = cut;
    }
    work.emplace_back().text = text.substr(begin);

    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < work.size(); ++k) {
        threads.emplace_back([&, k] { CutPart(work[k], take_src, cp, false); });
    }
    CutPart(work[0], take_src, cp, false);
    for (auto& t : threads) t.join();
    // A part whose first line hung on a stray ">" just before it is cut again,
    // in order, now that the part before has told.
    for (std::size_t k = 1; k < work.size(); ++k) {
        if (work[k].depends_on_start && work[k - 1].last_gt_stray) CutPart(work[k], take_src, cp, true);
    }

    std::size_t lines = 0, bytes = 0;
    for (const Part& part : work) {
        lines += part.values.size();
        bytes += part.values.ByteSize();
    }
    LineStore values;
    values.Reserve(lines, bytes);
    for (const Part& part : work) {
        for (std::size_t i = 0; i < part.values.size(); ++i) values.Add(part.values[i]);
    }
    return values;
}

std::size_t ExtractLinksTo(std::string_view text, bool take_src, CodePage cp, const LineSink& sink,
                           std::size_t part_bytes) {
    text = text.substr(0, text.find('\0'));
    // Parts of a few MB, as many at a time as there are cores: the values of
    // one round are written before the next is cut, so they never pile up.
    const std::size_t round = std::max(1u, WorkerCount());
    std::size_t count = 0, begin = 0;
    bool last_gt_stray = false;  // of the part before
    std::vector<Part> work;
    while (begin < text.size()) {
        work.clear();
        while (work.size() < round && begin < text.size()) {
            std::size_t cut =
                begin + part_bytes < text.size() ? CutPointAfter(text, begin + part_bytes, cp) : npos;
            if (cut == npos || cut >= text.size()) cut = text.size();
            work.emplace_back().text = text.substr(begin, cut - begin);
            begin = cut;
        }
        std::vector<std::thread> threads;
        for (std::size_t k = 1; k < work.size(); ++k) {
            threads.emplace_back([&, k] { CutPart(work[k], take_src, cp, false); });
        }
        CutPart(work[0], take_src, cp, false);
        for (auto& t : threads) t.join();
        for (Part& part : work) {
            // As ExtractLinksInParts: a part that hung on a stray ">" before it is cut again.
            if (part.depends_on_start && last_gt_stray) CutPart(part, take_src, cp, true);
            last_gt_stray = part.last_gt_stray;
            for (std::size_t i = 0; i < part.values.size(); ++i) sink(part.values[i]);
            count += part.values.size();
            part.values = LineStore();
        }
    }
    return count;
}

LineStore ExtractLinks(std::string_view text, bool take_src, CodePage cp, const ProgressFn& progress) {
    text = text.substr(0, text.find('\0'));  // find, not memchr: an empty view may hold no pointer
    unsigned cores = WorkerCount();
    if (text.size() >= kParallelExtractBytes && cores > 1) {
        LineStore values = ExtractLinksInParts(text, take_src, cp, cores);
        if (progress) progress(text.size(), text.size());
        return values;
    }
    // Values are never longer than the text, and a tag takes at least 3 bytes.
    LineStore values;
    values.Reserve(text.size() / 3 + 1, text.size());
    TagCutter cutter(take_src, cp, values);
    constexpr std::size_t kProgressStep = 1 << 20;
    std::size_t next_report = kProgressStep;
    ForEachLine(text, [&](std::string_view line, std::size_t end) {
        cutter.Line(line);
        if (progress && end >= next_report) {
            progress(end, text.size());
            next_report = end + kProgressStep;
        }
    });
    if (progress) progress(text.size(), text.size());
    return values;
}

}  // namespace kirrow
