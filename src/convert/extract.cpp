#include "convert/extract.h"

#include <algorithm>
#include <cstring>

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
                int v = d >= '0' && d <= '9'                ? d - '0'
                        : hex && d >= 'a' && d <= 'f'       ? d - 'a' + 10
                        : hex && d >= 'A' && d <= 'F'       ? d - 'A' + 10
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
    TagCutter(bool take_src, CodePage cp, LineStore& values)
        : take_src_(take_src), cp_(cp), values_(values) {}

    void Line(std::string_view line) {
        if (carry_.empty()) {
            Cut(line, 0);
            return;
        }
        // The carry begins with "<" and holds no ">"; only the newly joined
        // part needs scanning, from the carry's last character on.
        std::size_t resume = carry_last_char_;
        carry_.append(line);
        if (FindChar(carry_, '>', resume) == npos) {
            // Still open: the carry grows in place (copying it for every
            // line would make a long unclosed tag quadratic).
            std::size_t i = resume;
            while (i + CharLength(carry_, i, cp_) < carry_.size()) i += CharLength(carry_, i, cp_);
            carry_last_char_ = i;
            return;
        }
        std::string joined;
        joined.swap(carry_);
        Cut(joined, 0, resume);
    }

private:
    // Next `c` at or after `from` that starts a character.
    std::size_t FindChar(std::string_view s, char c, std::size_t from) const {
        while (from < s.size()) {
            const void* hit = std::memchr(s.data() + from, c, s.size() - from);
            if (!hit) return npos;
            std::size_t at = static_cast<const char*>(hit) - s.data();
            if (IsCharStart(s, at, cp_)) return at;
            from = at + 1;
        }
        return npos;
    }

    void Cut(std::string_view s, std::size_t pos, std::size_t resume = npos) {
        while (pos < s.size()) {
            std::size_t lt = resume != npos ? pos : FindChar(s, '<', pos);
            if (lt == npos) return;
            std::size_t gt = FindChar(s, '>', resume != npos ? resume : lt + 1);
            resume = npos;
            if (gt != npos) {
                Emit(s.substr(lt, gt - lt + 1));
                pos = gt + 1;
                continue;
            }
            if (FindChar(s, '>', pos) != npos) {
                // Every ">" stands before this "<": the rest is the tag.
                std::string tag(s.substr(lt));
                tag += '>';
                Emit(tag);
            } else {
                carry_.assign(s.substr(lt));
                std::size_t last = carry_.size() - 1;
                carry_last_char_ = IsCharStart(carry_, last, cp_) ? last : last - 1;
            }
            return;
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

LineStore ExtractLinks(std::string_view text, bool take_src, CodePage cp,
                       const ProgressFn& progress) {
    text = text.substr(0, text.find('\0'));  // find, not memchr: an empty view may hold no pointer
    LineStore values;
    TagCutter cutter(take_src, cp, values);
    constexpr std::size_t kProgressStep = 1 << 20;
    std::size_t next_report = kProgressStep;
    // Line ends are found with cached memchr positions, so text with only
    // LF (or only CR) line ends is still scanned once.
    auto find_from = [&](char c, std::size_t from) -> std::size_t {
        if (from >= text.size()) return npos;
        const void* hit = std::memchr(text.data() + from, c, text.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : npos;
    };
    std::size_t next_cr = find_from('\r', 0), next_lf = find_from('\n', 0);
    auto next = [&](char c, std::size_t from, std::size_t& cached) {
        if (cached != npos && cached < from) cached = find_from(c, from);
        return cached;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = std::min(next('\r', i, next_cr), next('\n', i, next_lf));
        if (end == npos) end = text.size();
        cutter.Line(text.substr(i, end - i));
        i = end;
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        if (progress && i >= next_report) {
            progress(i, text.size());
            next_report = i + kProgressStep;
        }
    }
    if (progress) progress(text.size(), text.size());
    return values;
}

}  // namespace kirrow
