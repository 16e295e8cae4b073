#include "convert/extract.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <span>
#include <vector>

#include "convert/ascii_case.h"
#include "text/cores.h"
#include "text/simd.h"
#include "text/strings.h"

namespace kirrow {

namespace {

// Decodes the few character references a link value may hold: the named
// ones of markup and numeric ones of printable ASCII. Any other "&" stays.
std::string DecodeReferences(std::string_view value, CodePage cp) {
    if (FindByte(value, '&') == npos) return std::string(value);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
    };
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        // Up to the next "&" that starts a character, the bytes stay as they are.
        std::size_t amp = FindByte(value, '&', i);
        while (amp != npos && !IsCharStart(value, amp, cp)) amp = FindByte(value, '&', amp + 1);
        if (amp == npos) {
            out.append(value.substr(i));
            break;
        }
        out.append(value.substr(i, amp - i));
        i = amp;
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

// Places in a tag where one of its lines was joined to the next right after
// a name byte: a browser sees a blank there, so a name starting there is whole.
using Joins = std::span<const std::size_t>;

std::string_view RawTagValue(std::string_view tag, bool take_src, CodePage cp);
template <typename Add>
void ForEachTagValue(std::string_view tag, bool take_src, CodePage cp, Add&& add, Joins joins = {});
template <typename Add>
void AddHrefValue(std::string_view tag, CodePage cp, Add&& add);

bool IsNameByte(char c);

// Whether text[at..] may begin the name of an attribute that gives a value:
// "href", "src" (src=, srcset) or "data-", in either case.
bool MayBeginValueName(std::string_view text, std::size_t at) {
    switch (AsciiLower(text[at])) {
        case 'h':
            return MatchesLower(text, at, "href");
        case 's':
            return MatchesLower(text, at, "src");
        case 'd':
            return MatchesLower(text, at, "data-");
        default:
            return false;
    }
}
// The longest of those beginnings.
constexpr std::size_t kValueNameReach = 5;

// The first byte at or after `from`, before `end`, that may begin such a name.
std::size_t NextValueNameByte(std::string_view s, std::size_t from, std::size_t end) {
    return simd::FindLetters(s.data(), from, end, 'h', 's', 'd');
}

// The tags standing within a line that a cutter may leave out: ones with no
// byte that can begin the name of an attribute giving a value, which give no
// value. Carried tags are always handed on.
enum class SkipTags { None, WithoutHref, WithoutValueNames };

// Walks the lines of a text and hands every complete tag to `sink`. Tag
// bounds follow the cutting rules: a tag runs from a "<" to the first ">"
// after it; with no ">" after it, the rest of the line is the tag (a ">" is
// added) unless the line has no ">" at all, in which case the tag is carried
// on, joined with the lines after it (their line ends dropped).
// `sink`(tag) returns false to stop. The tags it gets are views into the
// text, but for those the cutter builds (a line's rest, a carry).
//
// A carried tag is not kept whole: its values hang only on the text from the
// first character that may begin a value's attribute name, so the stretch
// before it is dropped as the carry grows (CompactCarry), and the tag the
// sink gets gives the same values.
template <typename Sink>
class TagCutter {
public:
    // `start_seen_gt`: a stray ">" stands just before the text (when cutting
    // a text in parts). `carry_bytes`: the size past which a carry is cut down.
    TagCutter(CodePage cp, Sink sink, bool start_seen_gt = false, std::size_t carry_bytes = kCarryBytes,
              SkipTags skip = SkipTags::None)
        : cp_(cp),
          sink_(std::move(sink)),
          skip_(skip),
          carry_bytes_(std::max(carry_bytes, 2 * kCarryHead)),
          start_seen_gt_(start_seen_gt) {}

    // Whether the outcome hung on start_seen_gt: the first line ended in an
    // open "<" with no tag and no ">" before it.
    bool DependsOnStart() const { return depends_on_start_; }
    // Whether the last ">" met closed no tag.
    bool LastGtStray() const { return last_gt_stray_; }

    // Cuts a text (or a part of one, whose start counts as a line's start)
    // line by line; on_line_end(end) hears where each line stops once it is
    // cut. Stops early when the sink says so.
    template <typename OnLineEnd>
    void Text(std::string_view text, OnLineEnd&& on_line_end) {
        std::size_t pos = 0;
        while (pos < text.size() && !stopped_)
            pos = carrying_ ? CarryOn(text, pos, on_line_end) : Walk(text, pos, on_line_end);
    }
    void Text(std::string_view text) {
        Text(text, [](std::size_t) {});
    }

private:
    // The bytes of a carry's start that are always kept: what the tag is ("<base").
    static constexpr std::size_t kCarryHead = 8;

    // Where the line after the line end at `end` starts (CR LF, CR or LF).
    static std::size_t NextLineStart(std::string_view text, std::size_t end) {
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        return end;
    }

    // The lines from `pos` (a line start) while a tag is carried: where the
    // text goes on once the carry has ended, or its end.
    template <typename OnLineEnd>
    std::size_t CarryOn(std::string_view text, std::size_t pos, OnLineEnd& on_line_end) {
        while (pos < text.size()) {
            const std::size_t end = NextLineEnd(text, pos);
            const std::size_t gt = CarryLine(text.substr(pos, end - pos));
            if (gt != npos) return pos + gt + 1;
            on_line_end(end);
            pos = NextLineStart(text, end);
        }
        return pos;
    }

    // The carry begins with "<" and holds no ">": the tag ends at the line's
    // first ">" that starts a character of the joined text. Its place in the
    // line, or npos while the carry goes on.
    std::size_t CarryLine(std::string_view line) {
        std::size_t gt = 0;
        for (std::size_t from = 0;; from = gt + 1) {
            gt = line.find('>', from);
            if (gt == npos || StartsAfter(line.substr(0, gt), carry_ends_on_start_)) break;
        }
        if (gt == npos) {
            Carry(line);
            return npos;
        }
        Carry(line.substr(0, gt + 1));
        Emit(carry_, joins_);
        EndCarry();
        last_gt_stray_ = false;
        return gt;
    }

    template <typename OnLineEnd>
    std::size_t Walk(std::string_view text, std::size_t pos, OnLineEnd& on_line_end) {
        const bool leads = cp_ == CodePage::Cp932;
        if (skip_ == SkipTags::WithoutValueNames)
            return leads ? WalkMarks<true, true>(text, pos, on_line_end)
                         : WalkMarks<true, false>(text, pos, on_line_end);
        return leads ? WalkMarks<false, true>(text, pos, on_line_end)
                     : WalkMarks<false, false>(text, pos, on_line_end);
    }

    // From `pos` (a character start, no tag open), a tag runs from a "<" to
    // the first ">" after it. At a line's end, an open "<" takes the rest of
    // the line as its tag (with a ">" added) when a ">" came before it since
    // the last tag; otherwise it is carried, and the walk gives back where
    // the next line starts. The text is read 64 bytes at a time, its marks,
    // line ends and name bytes as bits walked in order; in CP932 a mark that
    // is the second byte of a character is none.
    template <bool kSrc, bool kLeads, typename OnLineEnd>
    std::size_t WalkMarks(std::string_view text, std::size_t pos, OnLineEnd& on_line_end) {
        const char* p = text.data();
        const std::size_t n = text.size();
        // Whether a tag holds a byte that may begin the name of an attribute
        // giving a value; the tags without one are left out.
        const bool all_named = skip_ == SkipTags::None;
        std::size_t lt = npos;      // the open "<"
        bool named_before = false;  // a name byte after it in the blocks before
        bool seen_gt = first_cut_ && start_seen_gt_, decided = false, stray = last_gt_stray_;
        bool in_line = true;         // a line is open (the text did not end with a line end)
        std::size_t lf_skip = npos;  // a LF right after a CR: the same line end
        uint64_t second = 0;         // whether the block's first byte is a second byte
        // The tags go to the sink in batches ([begin, end] of each), which
        // keeps the sink's work out of the walk's loop.
        std::size_t begins[kBatch], ends[kBatch];
        std::size_t batched = 0;
        auto flush = [&] {
            last_gt_stray_ = stray;
            return EmitBatch(p, begins, ends, batched);
        };
        for (std::size_t base = pos; base < n; base += 64) {
            simd::TagMarks m;
            if (n - base >= 64) {
                m = simd::TagMarks64<kSrc, kLeads>(p + base);
            } else {
                char last[64] = {};
                std::memcpy(last, p + base, n - base);
                m = simd::TagMarks64<kSrc, kLeads>(last);
            }
            uint64_t events = m.marks;
            if constexpr (kLeads) {
                // A mark that is a second byte is none, but a line end
                // ends its line whatever stands before it.
                const uint64_t seconds = SecondBytes(m.leads, second), hidden = events & seconds;
                events &= ~seconds;
                for (uint64_t b = hidden; b; b &= b - 1) {
                    const char c = p[base + static_cast<unsigned>(__builtin_ctzll(b))];
                    if (c == '\r' || c == '\n') events |= b & -b;
                }
            }
            for (; events; events &= events - 1) {
                const unsigned k = static_cast<unsigned>(__builtin_ctzll(events));
                const std::size_t i = base + k;
                const char c = p[i];
                if (c == '<') {
                    if (lt == npos) {
                        lt = i;
                        named_before = false;
                    }
                    continue;
                }
                if (c == '>') {
                    if (lt == npos) {
                        seen_gt = decided = stray = true;
                        continue;
                    }
                    uint64_t names = m.names & ((uint64_t{1} << k) - 1);
                    if (lt >= base) names &= ~((uint64_t{2} << (lt - base)) - 1);
                    if (names || named_before || all_named) {
                        begins[batched] = lt;
                        ends[batched++] = i;
                        if (batched == kBatch && !flush()) return n;
                    }
                    lt = npos;
                    seen_gt = stray = false;
                    decided = true;
                    continue;
                }
                if (i == lf_skip) continue;
                std::size_t next = i + 1;
                if (c == '\r' && next < n && p[next] == '\n') lf_skip = next++;
                in_line = next < n;
                if (lt == npos && !first_cut_) {
                    // No tag open: the line just ends, the batch goes on.
                    on_line_end(i);
                    seen_gt = false;
                    continue;
                }
                if (!flush()) return n;
                if (EndLine(text, i, lt, seen_gt, decided, on_line_end)) return next;
                if (stopped_) return n;
                lt = npos;
                seen_gt = false;
            }
            if (lt != npos)
                named_before = named_before ||
                               (lt >= base ? m.names & ~((uint64_t{2} << (lt - base)) - 1) : m.names) != 0;
        }
        if (flush() && in_line) EndLine(text, n, lt, seen_gt, decided, on_line_end);
        return n;
    }

    static constexpr std::size_t kBatch = 64;

    // Hands the tags to the sink and empties the batch; false once stopped.
    [[gnu::noinline]] bool EmitBatch(const char* p, const std::size_t* begins, const std::size_t* ends,
                                     std::size_t& count) {
        for (std::size_t k = 0; k < count && !stopped_; ++k)
            Emit(std::string_view(p + begins[k], ends[k] - begins[k] + 1));
        count = 0;
        return !stopped_;
    }
    // The line ending at `end`, with `lt` open or npos: true when a tag is
    // carried on from it.
    template <typename OnLineEnd>
    [[gnu::noinline]] bool EndLine(std::string_view text, std::size_t end, std::size_t lt, bool seen_gt,
                                   bool decided, OnLineEnd& on_line_end) {
        if (first_cut_ && lt != npos && !decided) depends_on_start_ = true;
        first_cut_ = false;
        bool carried = false;
        if (lt != npos) {
            std::string_view rest = text.substr(lt, end - lt);
            if (seen_gt) {
                std::string tag(rest);
                tag += '>';
                Emit(tag);
            } else {
                StartCarry(rest);
                carried = true;
            }
        }
        on_line_end(end);
        return carried;
    }

    // Whether a character starts right after `piece`, given whether one
    // starts at its first byte.
    bool StartsAfter(std::string_view piece, bool first_starts) const {
        if (cp_ == CodePage::Utf8) return true;
        std::size_t run = 0;
        while (run < piece.size() && IsLeadByte(static_cast<unsigned char>(piece[piece.size() - 1 - run])))
            ++run;
        return run < piece.size() ? run % 2 == 0 : (run % 2 == 0) == first_starts;
    }

    // A tag open at a line's end with no ">" before it since the last tag:
    // carried on, joined with the lines after it. The carry stays a view
    // into its line until the next line comes: a page of one "<" and no ">"
    // is never copied.
    void StartCarry(std::string_view rest) {
        carrying_ = true;
        carry_view_ = rest;
        carry_ends_on_start_ = StartsAfter(carry_view_, true);
        scan_ = 1;
        name_found_ = false;
        value_ended_ = false;
        end_check_at_ = carry_bytes_;
    }

    // Joins `piece` (the start of the next line) to the carry.
    void Carry(std::string_view piece) {
        if (!carry_view_.empty()) {
            AppendToCarry(carry_view_);
            carry_view_ = {};
        }
        // Only a name of src= and its kind can hang on the join ("<img" at
        // the end of a line, "src=" on the next).
        if (skip_ != SkipTags::WithoutHref && !value_ended_ && !piece.empty() && !carry_.empty() &&
            IsNameByte(carry_.back())) {
            char c = AsciiLower(piece[0]);
            if (c == 's' || c == 'd') joins_.push_back(carry_.size());
        }
        AppendToCarry(piece);
        carry_ends_on_start_ = StartsAfter(piece, carry_ends_on_start_);
    }

    void AppendToCarry(std::string_view piece) {
        while (!piece.empty() && !value_ended_) {
            std::size_t n = std::min(piece.size(), carry_bytes_);
            carry_.append(piece.substr(0, n));
            piece.remove_prefix(n);
            if (carry_.size() >= carry_bytes_) CompactCarry();
            if (name_found_ && skip_ == SkipTags::WithoutHref && carry_.size() >= end_check_at_) EndAtValue();
        }
    }

    // When the sink reads href only: a carry whose href value has ended ends
    // there (the rest of the tag tells nothing more). Looked at each time the
    // carry has doubled, so a long value is not read again and again.
    void EndAtValue() {
        end_check_at_ = 2 * carry_.size();
        std::string_view raw = RawTagValue(carry_, false, cp_);
        if (raw.empty()) return;
        const std::size_t end = static_cast<std::size_t>(raw.data() - carry_.data()) + raw.size();
        if (end >= carry_.size()) return;
        // A quoted value ends at its closing quote, another at a blank that
        // starts a character (a value cut short by the carry's end, its
        // trailing blanks trimmed, stops at neither).
        const char before = raw.data()[-1], stop = carry_[end];
        const bool quoted = before == '"' || before == '\'';
        if (quoted ? stop != before : !IsBlankByte(stop) && stop != '>') return;
        if (!IsCharStart(carry_, end, cp_)) return;
        // Ended by a ">" as the whole tag is, so no blank at the end is trimmed.
        carry_.resize(end + 1);
        carry_ += '>';
        value_ended_ = true;
    }

    // Drops from the carry the stretch from its head up to the first
    // character that may begin a value's attribute name, as far as the carry
    // tells (a name may still run on into the next line). Two bytes stand for
    // the stretch: a blank (a lead byte of the head takes it as its second
    // byte) and a byte that tells whether a name ran up to the cut, which
    // decides whether a name right after it counts as a whole name.
    void CompactCarry() {
        if (name_found_) return;
        const std::size_t end = carry_.size() - kValueNameReach + 1;  // names from here on are not yet told
        std::size_t cut = end;
        for (std::size_t i = NextValueNameByte(carry_, scan_, end); i < end;
             i = NextValueNameByte(carry_, i + 1, end)) {
            if (MayBeginValueName(carry_, i) && IsCharStart(carry_, i, cp_)) {
                cut = i;
                name_found_ = true;
                break;
            }
        }
        if (!IsCharStart(carry_, cut, cp_)) --cut;
        scan_ = cut;
        if (cut <= kCarryHead + 2) return;
        std::size_t before = IsCharStart(carry_, cut - 1, cp_) ? cut - 1 : cut - 2;
        const bool joined_at_cut = std::find(joins_.begin(), joins_.end(), cut) != joins_.end();
        const char stand_in[2] = {' ', IsNameByte(carry_[before]) && !joined_at_cut ? 'x' : ' '};
        carry_.replace(kCarryHead, cut - kCarryHead, stand_in, 2);
        // Joins in the stretch dropped go with it; those after it move up.
        const std::size_t dropped = cut - kCarryHead - 2;
        std::erase_if(joins_, [&](std::size_t j) { return j >= kCarryHead && j <= cut; });
        for (std::size_t& j : joins_)
            if (j > cut) j -= dropped;
        scan_ = kCarryHead + 2;
    }

    void EndCarry() {
        carrying_ = false;
        carry_view_ = {};
        joins_.clear();
        // A carry that grew past its bound (a name found early) gives its memory back.
        if (carry_.capacity() > 4 * carry_bytes_)
            std::string().swap(carry_);
        else
            carry_.clear();
    }

    void Emit(std::string_view tag, Joins joins = {}) {
        if (!sink_(tag, joins)) stopped_ = true;
    }

    CodePage cp_;
    Sink sink_;
    SkipTags skip_;
    std::size_t carry_bytes_;
    bool carrying_ = false;
    std::string carry_;
    std::vector<std::size_t> joins_;   // in carry_, ascending
    std::string_view carry_view_;      // a carry still standing in its line, not yet copied
    bool carry_ends_on_start_ = true;  // whether the byte after the carry starts a character
    std::size_t scan_ = 1;             // carry_ has no value name before this character start
    bool name_found_ = false;          // one stands at scan_: the carry is kept from there on
    bool value_ended_ = false;         // EndAtValue ended the carry: the lines after it add nothing
    std::size_t end_check_at_ = 0;     // the carry's size at which EndAtValue looks next
    bool start_seen_gt_;
    bool first_cut_ = true;
    bool depends_on_start_ = false;
    bool last_gt_stray_ = false;
    bool stopped_ = false;
};

// The sink of the extraction: every value of a tag into `values`.
struct ValueSink {
    bool take_src;
    CodePage cp;
    LineStore* values;
    bool operator()(std::string_view tag, Joins joins) const {
        if (!take_src) {
            AddHrefValue(tag, cp, [&](std::string_view value) { values->Add(value); });
            return true;
        }
        ForEachTagValue(
            tag, take_src, cp, [&](std::string_view value) { values->Add(value); }, joins);
        return true;
    }
};

TagCutter<ValueSink> ValueCutter(bool take_src, CodePage cp, LineStore& values, bool start_seen_gt = false,
                                 std::size_t carry_bytes = kCarryBytes) {
    return TagCutter<ValueSink>(cp, ValueSink{take_src, cp, &values}, start_seen_gt, carry_bytes,
                                take_src ? SkipTags::WithoutValueNames : SkipTags::WithoutHref);
}

}  // namespace

namespace {

// The value that begins at `rest` (after the attribute's "="): quoted in
// double or single quotes, or up to a blank or ">".
std::string_view ReadValue(std::string_view rest, CodePage cp) {
    rest = Trim(rest);
    if (rest.starts_with('"') || rest.starts_with('\'')) {
        char quote = rest[0];
        std::string_view inner = rest.substr(1);
        // (A quote is outside the lead range: each check looks back no
        // further than the quote before.)
        std::size_t close = FindByte(inner, quote);
        while (close != npos && !IsCharStart(inner, close, cp)) close = FindByte(inner, quote, close + 1);
        return close == npos ? inner : inner.substr(0, close);
    }
    // Up to the first blank or ">" that starts a character (in CP932 one may
    // be the second byte of the character before).
    std::size_t i = 0;
    for (;; ++i) {
        while (i < rest.size() && !IsBlankByte(rest[i]) && rest[i] != '>') ++i;
        if (i == rest.size() || IsCharStart(rest, i, cp)) break;
    }
    return rest.substr(0, i);
}

// Bytes that continue an attribute name: a name matched after one of them is
// the tail of a longer name ("src=" in "data-src=").
bool IsNameByte(char c) {
    unsigned char b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
           b == '_' || b == ':' || b == '.' || b >= 0x80;
}

// The attributes taken with src= besides it: responsive and lazy images.
struct ImageAttribute {
    std::string_view name;  // lower case
    bool candidates;        // a srcset: a list of candidate URLs
};
constexpr ImageAttribute kImageAttributes[] = {
    {"srcset", true},
    {"data-src", false},
    {"data-srcset", true},
    {"data-original", false},
};
constexpr std::size_t kImageAttributeCount = std::size(kImageAttributes);

// Where the values of a tag's attributes begin (just after "="), each
// attribute's first whole-name occurrence; npos when absent.
struct SrcAttributes {
    std::size_t src = npos;  // "src=" as a whole name
    std::size_t image[kImageAttributeCount] = {npos, npos, npos, npos};
};

SrcAttributes FindSrcAttributes(std::string_view tag, CodePage cp, Joins joins = {}) {
    SrcAttributes found;
    bool after_name = false;
    std::size_t next_join = 0;
    for (std::size_t i = 0; i < tag.size(); i += CharLength(tag, i, cp)) {
        char c = AsciiLower(tag[i]);
        while (next_join < joins.size() && joins[next_join] < i) ++next_join;
        if (next_join < joins.size() && joins[next_join] == i) after_name = false;
        bool starts = !after_name && (c == 's' || c == 'd');
        after_name = IsNameByte(tag[i]);
        if (!starts) continue;
        if (found.src == npos && MatchesLower(tag, i, "src=")) found.src = i + 4;
        for (std::size_t k = 0; k < kImageAttributeCount; ++k) {
            std::string_view name = kImageAttributes[k].name;
            if (found.image[k] != npos || !MatchesLower(tag, i, name)) continue;
            std::size_t j = i + name.size();
            while (j < tag.size() && IsBlankByte(tag[j])) ++j;
            if (j < tag.size() && tag[j] == '=') found.image[k] = j + 1;
        }
    }
    return found;
}

// FindNoCase(tag, "href", cp): the first "href" in either case that starts a
// character. OR-ing in 0x20 folds exactly the letters h, r, e and f.
std::size_t FindHref(std::string_view tag, CodePage cp) {
    return simd::FindWord4(tag.data(), tag.size(), "href",
                           [&](std::size_t at) { return IsCharStart(tag, at, cp); });
}

// The value of the tag's link, by the rules of href and src=; `at` gets the
// place of its attribute.
std::string_view LinkValue(std::string_view tag, std::size_t src, CodePage cp, std::size_t& at) {
    std::size_t href = src == npos ? FindHref(tag, cp) : npos;
    // Only tags can carry a value: the text must begin with "<" once trimmed.
    if (!Trim(tag).starts_with('<') || (href == npos && src == npos)) return {};
    at = src != npos ? src : href + 4;
    std::string_view rest = Trim(tag.substr(at));
    if (rest.starts_with('=')) rest = rest.substr(1);
    return ReadValue(rest, cp);
}

// The value as it stands in the tag, before character references are decoded.
std::string_view RawTagValue(std::string_view tag, bool take_src, CodePage cp) {
    std::size_t src = take_src ? FindSrcAttributes(tag, cp).src : npos;
    std::size_t at = 0;
    return LinkValue(tag, src, cp, at);
}

// The value with its references decoded and its TABs dropped: a TAB in a
// URL line separates mirrors for a download manager, and a browser drops it
// from an address as it drops line breaks.
template <typename Add>
void AddDecoded(std::string_view raw, CodePage cp, Add&& add) {
    const bool refs = FindByte(raw, '&') != npos;
    if (!refs && FindByte(raw, '\t') == npos) {
        if (!raw.empty()) add(raw);
        return;
    }
    std::string value = refs ? DecodeReferences(raw, cp) : std::string(raw);
    std::erase(value, '\t');
    if (!value.empty()) add(std::string_view(value));
}

// AddDecoded(RawTagValue(tag, false, cp), cp, add) with one pass over a
// quoted value: its closing quote, or a "&" or TAB before it that sends it
// the long way. A tag that begins with "<" and ends in no blank (as the
// cutter's do) needs neither of its ends trimmed.
template <typename Add>
void AddHrefValue(std::string_view tag, CodePage cp, Add&& add) {
    const std::size_t n = tag.size();
    if (n < 2 || tag[0] != '<' || IsBlankByte(tag[n - 1])) {
        AddDecoded(RawTagValue(tag, false, cp), cp, add);
        return;
    }
    const std::size_t href = FindHref(tag, cp);
    if (href == npos) return;
    std::size_t i = href + 4;
    while (i < n && IsBlankByte(tag[i])) ++i;
    if (i < n && tag[i] == '=') ++i;
    while (i < n && IsBlankByte(tag[i])) ++i;
    // One test for either quote, which a page may mix at random: '"' and
    // '\'' are 0x22 and 0x27.
    const unsigned from_quote = i < n ? static_cast<unsigned char>(tag[i]) - 0x22u : 8;
    if (from_quote <= 5 && (0x21u >> from_quote & 1)) {
        const char quote = tag[i];
        const std::size_t begin = i + 1;
        for (std::size_t at = begin;;) {
            at = simd::FindAnyShort(tag.data(), at, n, quote, '&', '\t');
            if (at == npos || tag[at] != quote) break;
            // (The quote before `begin` is outside the lead range.)
            if (IsCharStart(tag, at, cp)) {
                if (at > begin) add(tag.substr(begin, at - begin));
                return;
            }
            ++at;
        }
    }
    AddDecoded(ReadValue(tag.substr(i), cp), cp, add);
}

// The candidate URLs of a srcset, as a browser splits it: a candidate is a
// URL up to white space (commas at its end dropped), then descriptors ("2x",
// "800w") up to a comma outside parentheses.
template <typename Add>
void ForEachSrcsetUrl(std::string_view s, Add&& add) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        while (i < n && (IsBlankByte(s[i]) || s[i] == ',')) ++i;
        std::size_t start = i;
        while (i < n && !IsBlankByte(s[i])) ++i;
        std::string_view url = s.substr(start, i - start);
        if (url.empty()) break;
        if (url.ends_with(',')) {
            while (url.ends_with(',')) url.remove_suffix(1);
        } else {
            bool in_parens = false;
            for (; i < n; ++i) {
                if (s[i] == '(')
                    in_parens = true;
                else if (s[i] == ')')
                    in_parens = false;
                else if (s[i] == ',' && !in_parens)
                    break;
            }
        }
        add(url);
    }
}

// Every value of one tag, in the order its attributes stand: the link of
// href or src=, and with src= the image attributes (each srcset candidate
// a value of its own).
template <typename Add>
void ForEachTagValue(std::string_view tag, bool take_src, CodePage cp, Add&& add, Joins joins) {
    if (!take_src) {
        AddDecoded(RawTagValue(tag, false, cp), cp, add);
        return;
    }
    SrcAttributes found = FindSrcAttributes(tag, cp, joins);
    struct Item {
        std::size_t at;
        std::string_view raw;
        bool candidates;
    };
    Item items[kImageAttributeCount + 1];
    std::size_t n = 0;
    std::size_t at = 0;
    std::string_view link = LinkValue(tag, found.src, cp, at);
    if (!link.empty()) items[n++] = {at, link, false};
    if (Trim(tag).starts_with('<')) {
        for (std::size_t k = 0; k < kImageAttributeCount; ++k) {
            if (found.image[k] == npos) continue;
            items[n++] = {found.image[k], ReadValue(tag.substr(found.image[k]), cp),
                          kImageAttributes[k].candidates};
        }
    }
    // At most five: put in order by insertion.
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = i; j > 0 && items[j].at < items[j - 1].at; --j)
            std::swap(items[j], items[j - 1]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!items[i].candidates) {
            AddDecoded(items[i].raw, cp, add);
            continue;
        }
        std::string decoded = DecodeReferences(items[i].raw, cp);
        ForEachSrcsetUrl(decoded, add);
    }
}

}  // namespace

std::string TagValue(std::string_view tag, bool take_src, CodePage cp) {
    std::string value = DecodeReferences(RawTagValue(tag, take_src, cp), cp);
    std::erase(value, '\t');
    return value;
}

std::vector<std::string> TagValues(std::string_view tag, bool take_src, CodePage cp, Joins joins) {
    std::vector<std::string> values;
    ForEachTagValue(
        tag, take_src, cp, [&](std::string_view value) { values.emplace_back(value); }, joins);
    return values;
}

std::vector<std::string> SrcsetUrls(std::string_view srcset) {
    std::vector<std::string> urls;
    ForEachSrcsetUrl(srcset, [&](std::string_view url) { urls.emplace_back(url); });
    return urls;
}

namespace {

struct Part {
    std::string_view text;
    LineStore values;
    LineStore* into = nullptr;  // where the values go instead of `values`, appended
    bool depends_on_start = false;
    bool last_gt_stray = false;
};

void CutPart(Part& part, bool take_src, CodePage cp, bool start_seen_gt) {
    LineStore* values = part.into;
    if (!values) {
        values = &part.values;
        values->Clear();
        values->Reserve(part.text.size() / 3 + 1, part.text.size());
    }
    auto cutter = ValueCutter(take_src, cp, *values, start_seen_gt);
    cutter.Text(part.text);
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

    RunParts(work.size(), [&](std::size_t k) { CutPart(work[k], take_src, cp, false); });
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

std::vector<LineStore> ExtractLinksInStores(std::string_view text, bool take_src, CodePage cp,
                                            std::size_t part_bytes, const CutProgressFn& progress,
                                            NulBytes nul) {
    if (nul == NulBytes::MayHold) text = text.substr(0, FindInParts(text, '\0'));
    std::vector<Part> work;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t cut =
            begin + part_bytes < text.size() ? CutPointAfter(text, begin + part_bytes, cp) : npos;
        if (cut == npos || cut >= text.size()) cut = text.size();
        work.emplace_back().text = text.substr(begin, cut - begin);
        begin = cut;
    }
    // Each worker appends the values of the parts it takes to a store of
    // its own: a few large stores fault their memory in, and give it back,
    // a huge page at a time. A part whose outcome hung on how the text
    // before it ended is moved to a store of its own, to be cut again.
    const std::size_t workers = std::min<std::size_t>(work.size(), std::max(1u, WorkerCount()));
    const std::size_t room =
        std::min(text.size(), 4 * (text.size() / std::max<std::size_t>(1, workers)) + part_bytes);
    std::vector<LineStore> stores(workers);
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    RunParts(workers, [&](std::size_t w) {
        LineStore& store = stores[w];
        store.Reserve(room / 3 + 1, room);
        for (std::size_t k; (k = next.fetch_add(1)) < work.size();) {
            Part& part = work[k];
            const std::size_t lines = store.size(), bytes = store.ByteSize(), weight = store.Weight();
            part.into = &store;
            CutPart(part, take_src, cp, false);
            part.into = nullptr;
            const std::size_t weighs = store.Weight() - weight;
            if (k > 0 && part.depends_on_start) {
                part.values.Reserve(store.size() - lines, store.ByteSize() - bytes);
                for (std::size_t i = lines; i < store.size(); ++i) part.values.Add(store[i]);
                store.Truncate(lines);
            }
            if (!progress) continue;
            const std::size_t begin = static_cast<std::size_t>(part.text.data() - text.data());
            std::lock_guard<std::mutex> lock(mutex);
            progress(begin, begin + part.text.size(), weighs);
        }
    });
    // As ExtractLinksInParts: a part whose first line hung on a stray ">"
    // just before it is cut again, in order, now that the part before told.
    for (std::size_t k = 1; k < work.size(); ++k) {
        if (!work[k].depends_on_start) continue;
        if (work[k - 1].last_gt_stray) CutPart(work[k], take_src, cp, true);
        stores.push_back(std::move(work[k].values));
    }
    std::erase_if(stores, [](const LineStore& store) { return store.empty(); });
    return stores;
}

namespace {

// Cuts the text in rounds of parts of about `part_bytes`, as many at a time
// as there are cores, and hands each part to `done` in document order once
// its round is cut. The first part of a round goes into `into` when given
// (so one core copies no value): it follows the round before, so it is cut
// knowing how the text before it ended and is never cut again.
template <typename Done>
void CutInRounds(std::string_view text, bool take_src, CodePage cp, std::size_t part_bytes,
                 const ProgressFn& progress, LineStore* into, std::size_t parts_at_once, Done&& done) {
    const std::size_t round = parts_at_once ? parts_at_once : std::max(1u, WorkerCount());
    // Side by side, the parts' values are in memory twice, once in their
    // stores and once appended: on a text dense with links, parts an eighth
    // the size keep that small. The first round tells which text this is.
    const std::size_t dense_part_bytes = std::max<std::size_t>(1, part_bytes / 8);
    std::size_t size = round > 1 ? dense_part_bytes : part_bytes;
    std::size_t begin = 0;
    bool last_gt_stray = false;  // of the part before
    // The parts' stores are kept from round to round: their memory is
    // written again rather than faulted in afresh for every part.
    std::vector<Part> work;
    while (begin < text.size()) {
        const std::size_t round_begin = begin, weight_before = into ? into->Weight() : 0;
        std::size_t parts = 0;
        while (parts < round && begin < text.size()) {
            std::size_t cut = begin + size < text.size() ? CutPointAfter(text, begin + size, cp) : npos;
            if (cut == npos || cut >= text.size()) cut = text.size();
            if (parts == work.size()) work.emplace_back();
            work[parts++].text = text.substr(begin, cut - begin);
            begin = cut;
        }
        work[0].into = into;
        RunParts(parts, [&](std::size_t k) { CutPart(work[k], take_src, cp, k == 0 && last_gt_stray); });
        if (round > 1) {
            std::size_t weight = into ? into->Weight() - weight_before : 0;
            for (std::size_t k = into ? 1 : 0; k < parts; ++k) weight += work[k].values.Weight();
            size = DenseWithLinks(weight, begin - round_begin) ? dense_part_bytes : part_bytes;
        }
        for (std::size_t k = 0; k < parts; ++k) {
            Part& part = work[k];
            // As ExtractLinksInParts: a part that hung on a stray ">" before it is cut again.
            if (k > 0 && part.depends_on_start && last_gt_stray) CutPart(part, take_src, cp, true);
            last_gt_stray = part.last_gt_stray;
            done(part);
        }
        if (progress) progress(begin, text.size());
    }
}

}  // namespace

std::size_t ExtractLinksTo(std::string_view text, bool take_src, CodePage cp, const LineSink& sink,
                           std::size_t part_bytes, const ProgressFn& progress) {
    text = text.substr(0, text.find('\0'));
    // The values of one round are written before the next is cut, so they never pile up.
    std::size_t count = 0;
    CutInRounds(text, take_src, cp, part_bytes, progress, nullptr, 0, [&](Part& part) {
        for (std::size_t i = 0; i < part.values.size(); ++i) sink(part.values[i]);
        count += part.values.size();
        part.values.Clear();
    });
    return count;
}

std::size_t ExtractLinksInto(std::string_view text, bool take_src, CodePage cp, LineStore& values,
                             std::size_t part_bytes, const ProgressFn& progress, std::size_t parts_at_once,
                             NulBytes nul) {
    if (nul == NulBytes::MayHold) text = text.substr(0, text.find('\0'));
    const std::size_t before = values.size();
    // Room (address space only) for the most values a text can hold: a tag
    // takes at least 3 bytes, and its values are never longer than it.
    values.Reserve(values.size() + text.size() / 3 + 1, values.ByteSize() + text.size());
    CutInRounds(text, take_src, cp, part_bytes, progress, &values, parts_at_once, [&](Part& part) {
        if (part.into) return;
        values.Append(part.values);
        // A part dense with links gives its store back: kept for the next
        // round, the stores of all cores would weigh as much as its values.
        if (DenseWithLinks(part.values.Weight(), part.text.size()))
            part.values.Release();
        else
            part.values.Clear();
    });
    return values.size() - before;
}

namespace {

bool IsBaseTag(std::string_view tag) {
    tag = Trim(tag);
    return MatchesLower(tag, 0, "<base") && tag.size() > 5 &&
           (IsBlankByte(tag[5]) || tag[5] == '/' || tag[5] == '>');
}

// The address of a "<!-- saved from url=(NNNN)..." comment that begins in
// the first bytes; the count is not trusted, the address ends at a blank or
// "-->".
std::string SavedFromAddress(std::string_view text, CodePage cp) {
    // Only a comment that begins in the reach is looked for.
    constexpr std::string_view kOpen = "<!--";
    const std::string_view reach = text.substr(0, kSavedFromReach - 1 + kOpen.size());
    for (std::size_t at = Find(reach, kOpen, cp); at != npos;
         at = Find(reach, kOpen, cp, at + kOpen.size())) {
        std::size_t i = at + 4;
        while (i < text.size() && IsBlankByte(text[i])) ++i;
        constexpr std::string_view kMark = "saved from url=";
        if (!MatchesLower(text, i, kMark)) continue;
        i += kMark.size();
        if (i < text.size() && text[i] == '(') {
            std::size_t close = i + 1;
            while (close < text.size() && text[close] >= '0' && text[close] <= '9') ++close;
            if (close < text.size() && text[close] == ')') i = close + 1;
        }
        std::size_t end = i;
        // A blank is never the second byte of a character: it ends the address.
        while (end < text.size() && !IsBlankByte(text[end]) && !text.substr(end).starts_with("-->")) {
            end += CharLength(text, end, cp) == 2 && !IsBlankByte(text[end + 1]) ? 2 : 1;
        }
        return DecodeReferences(text.substr(i, end - i), cp);
    }
    return {};
}

}  // namespace

std::string PageAddress(std::string_view text, bool take_src, CodePage cp, std::size_t carry_bytes,
                        NulBytes nul) {
    if (nul == NulBytes::MayHold) text = text.substr(0, text.find('\0'));
    // The first <base href>, unless a link comes first.
    std::string base;
    auto sink = [&](std::string_view tag, Joins joins) {
        if (IsBaseTag(tag)) {
            base = TagValue(tag, false, cp);
            return base.empty();
        }
        bool link = false;
        ForEachTagValue(
            tag, take_src, cp, [&](std::string_view) { link = true; }, joins);
        return !link;
    };
    // A tag with no byte that may begin href (or with src= another value's
    // name) is neither a base tag with an address nor a link.
    TagCutter<decltype(sink)> cutter(cp, sink, false, carry_bytes,
                                     take_src ? SkipTags::WithoutValueNames : SkipTags::WithoutHref);
    cutter.Text(text);
    std::string address(Trim(base));
    if (!Contains(address, "://", cp)) address = Trim(SavedFromAddress(text, cp));
    return Contains(address, "://", cp) ? address : std::string();
}

namespace {

LineStore ExtractLinksInOnePass(std::string_view text, bool take_src, CodePage cp, const ProgressFn& progress,
                                std::size_t carry_bytes) {
    // Values are never longer than the text, and a tag takes at least 3 bytes.
    LineStore values;
    values.Reserve(text.size() / 3 + 1, text.size());
    auto cutter = ValueCutter(take_src, cp, values, false, carry_bytes);
    constexpr std::size_t kProgressStep = 1 << 20;
    std::size_t next_report = kProgressStep;
    cutter.Text(text, [&](std::size_t end) {
        if (progress && end >= next_report) {
            progress(end, text.size());
            next_report = end + kProgressStep;
        }
    });
    if (progress) progress(text.size(), text.size());
    return values;
}

}  // namespace

LineStore ExtractLinks(std::string_view text, bool take_src, CodePage cp, const ProgressFn& progress) {
    text = text.substr(0, text.find('\0'));  // find, not memchr: an empty view may hold no pointer
    unsigned cores = WorkerCount();
    if (text.size() >= kParallelExtractBytes && cores > 1) {
        LineStore values = ExtractLinksInParts(text, take_src, cp, cores);
        if (progress) progress(text.size(), text.size());
        return values;
    }
    return ExtractLinksInOnePass(text, take_src, cp, progress, kCarryBytes);
}

LineStore ExtractLinksCarrying(std::string_view text, bool take_src, CodePage cp, std::size_t carry_bytes) {
    return ExtractLinksInOnePass(text.substr(0, text.find('\0')), take_src, cp, {}, carry_bytes);
}

}  // namespace kirrow
