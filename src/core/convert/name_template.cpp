/*
 * Builds folder levels and a file name for each URL from a parsed template, and numbers names that
 * were given before in the same folder. ParseNameTemplate makes the parts; TemplateNamer::Name has
 * Render fill levels_ from them, cuts each level to the limit and passes the name to MakeUnique.
 * The counter and the set of given names live on between calls, so the order of the URLs decides
 * their numbers. NameSet keeps its strings in two tables: one holds the heads, the other each key
 * as its head's place and the rest. PreviewTemplate takes the same path for one URL with a namer
 * of its own.
 */
#include "convert/name_template.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "convert/ascii_case.h"
#include "convert/job_writer.h"
#include "convert/url.h"
#include "convert/whole_number.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow {

namespace {

using Token = NameTemplate::Token;

struct TokenWord {
    std::string_view word;
    Token token;
};
constexpr TokenWord kTokens[] = {{"name", Token::Name}, {"ext", Token::Ext}, {"num", Token::Num},
                                 {"host", Token::Host}, {"dir", Token::Dir}, {"date", Token::Date}};

// Control characters count as not ASCII here too: only 32 to 126 pass.
bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) return false;
    }
    return true;
}

Message UnknownTokenMessage(std::string_view token) {
    // Bytes of another code page would garble the message: only ASCII is quoted.
    if (IsAscii(token) && token.size() <= 40) return {MessageId::TemplateToken, {std::string(token)}};
    return MessageId::TemplateWord;
}

// Token::Text is the answer for an unknown word; ParseNameTemplate turns it into an error.
Token WordToken(std::string_view word) {
    for (const TokenWord& t : kTokens) {
        if (word.size() == t.word.size() && MatchesLower(word, 0, t.word)) return t.token;
    }
    return Token::Text;
}

bool IsDotLevel(std::string_view level) { return level == "." || level == ".."; }

}  // namespace

// A URL piece decoded; kept as written when its escapes are not valid. With
// utf8_names_ an escape that decodes to UTF-8 is how browsers and kirrow-cli
// list write a path: it goes in as the page's bytes, to come out as it was
// once the names are turned into UTF-8; other escapes (old pages escape
// their CP932 bytes) stay as decoded.
std::string TemplateNamer::Decoded(std::string_view piece) const {
    // (Two scans: find_first_of would make a call for every byte.)
    if (piece.find('%') == std::string_view::npos && piece.find('+') == std::string_view::npos)
        return std::string(piece);
    std::string decoded;
    try {
        decoded = UrlDecode(piece, plus_);
    } catch (const ConvertError&) {
        return std::string(piece);
    }
    std::string bytes;
    // The swap happens only when the conversion to the page's code page succeeds; a name it cannot
    // hold keeps its decoded bytes.
    if (utf8_names_ && IsValidUtf8(decoded) && FromUtf8(decoded, cp_, bytes)) decoded.swap(bytes);
    return decoded;
}

TemplateParse ParseNameTemplate(std::string_view text, CodePage cp) {
    TemplateParse out;
    text = Trim(text);
    if (text.empty()) {
        out.error = MessageId::EmptyTemplate;
        return out;
    }
    std::vector<NameTemplate::Part>& parts = out.tpl.parts;
    // Neighbouring characters gather in one Text part; a token or a level between them starts a
    // new one.
    auto literal = [&parts]() -> std::string& {
        if (parts.empty() || parts.back().token != Token::Text) parts.push_back({Token::Text, {}});
        return parts.back().text;
    };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = CharLength(text, i, cp);
        char c = text[i];
        if (len == 1 && (c == '/' || c == '\\')) {
            parts.push_back({Token::Level, {}});
        } else if (len == 1 && c == '*') {
            // The search for the closing asterisk starts after the opening one. "**" gives an
            // empty word, which is no token, so an asterisk cannot be written as plain text.
            std::size_t close = Find(text, "*", cp, i + 1);
            std::string_view token = text.substr(i, close == npos ? npos : close - i + 1);
            Token t = close == npos ? Token::Text : WordToken(text.substr(i + 1, close - i - 1));
            if (t == Token::Text) {
                out.error = UnknownTokenMessage(token);
                out.tpl.parts.clear();
                return out;
            }
            parts.push_back({t, {}});
            out.tpl.uses_num = out.tpl.uses_num || t == Token::Num;
            i = close + 1;
            continue;
        } else {
            literal().append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

std::string TemplateDate() {
    std::time_t when = std::time(nullptr);
    std::tm day{};
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    int64_t seconds = 0;
    std::string_view text = epoch ? std::string_view(epoch) : std::string_view();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The number must fill the whole variable: "12x" stops before the end and falls back to the
    // local date, as an unset or empty variable does.
    if (epoch && !text.empty() && ec == std::errc() && end == text.data() + text.size()) {
        when = static_cast<std::time_t>(seconds);
        gmtime_r(&when, &day);
    } else {
        localtime_r(&when, &day);
    }
    char buffer[16];
    std::size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%d", &day);
    return std::string(buffer, n);
}

TemplateNamer::TemplateNamer(NameTemplate tpl, std::string start, std::string date, char separator,
                             CodePage cp, PlusRule plus, NameLimit limit, bool utf8_names)
    : tpl_(std::move(tpl)),
      counter_(start.empty() ? std::string("1") : std::move(start)),
      date_(std::move(date)),
      separator_(separator),
      cp_(cp),
      plus_(plus),
      limit_(limit),
      utf8_names_(utf8_names) {}

namespace {

// A slot's low 24 bits hold the tag and the 40 above them the place plus one.
constexpr int kTagBits = 24;
constexpr uint64_t kTagMask = (uint64_t{1} << kTagBits) - 1;

// The slot a hash starts looking from, in a table of `slots`.
std::size_t HomeSlot(uint64_t hash, std::size_t slots) {
    // The top half of the 128-bit product is always below slots, so the table size need not be a
    // power of two: a hash of 2^63 with 16 slots gives 8. The high bits of the hash decide the
    // slot, while the tag takes the low ones.
    return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * slots) >> 64);
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 is written as 0xAC
// 0x02.
void AppendSize(std::string& out, uint64_t n) {
    while (n >= 0x80) {
        out += static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out += static_cast<char>(n);
}

// A size written by AppendSize at `p`, which moves past it.
uint64_t ReadSize(const char*& p) {
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        auto byte = static_cast<unsigned char>(*p++);
        n |= uint64_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) return n;
    }
}

uint64_t ReadSize(std::string_view in, std::size_t& at) {
    const char* p = in.data() + at;
    uint64_t n = ReadSize(p);
    at = p - in.data();
    return n;
}

}  // namespace

std::string_view NameSet::Table::At(uint64_t at) const {
    const char* p = blocks_[at >> kBlockBits].get() + (at & (kBlockSize - 1));
    uint64_t size = ReadSize(p);
    return std::string_view(p, size);
}

// Slots for `count` strings at most seven tenths full.
void NameSet::Table::Reserve(std::size_t count) {
    // For 1000 strings this gives 1625 slots, and Insert grows such a table only past 1137. The
    // count is the total, not what is to be added.
    std::size_t slots = std::max<std::size_t>(16, count + count / 2 + count / 8);
    if (slots > slots_.size()) Rehash(slots);
}

// Only the slots move; the strings stay in their blocks, so places handed out earlier remain
// valid. The strings are all different, so a free slot is all that is searched for.
void NameSet::Table::Rehash(std::size_t slots) {
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(slots, 0);
    for (uint64_t slot : old) {
        if (slot == 0) continue;
        // A slot holds just part of the hash, so the whole one is worked out again from the
        // string. hash_of_ must give what Insert was passed, or the string would not be found
        // afterwards.
        std::size_t i = HomeSlot(hash_of_(At((slot >> kTagBits) - 1)), slots);
        while (slots_[i] != 0) i = i + 1 == slots ? 0 : i + 1;
        slots_[i] = slot;
    }
}

void NameSet::Table::Prefetch(uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[HomeSlot(hash, slots_.size())]);
}

std::pair<uint64_t, bool> NameSet::Table::Insert(std::string_view key, uint64_t hash) {
    // Growing comes before the search, since it would make a slot found earlier wrong. It also
    // leaves a free slot, without which the loop below might not end; an empty table gets its
    // first 16 slots here.
    if ((count_ + 1) * 10 > slots_.size() * 7) Rehash(std::max<std::size_t>(16, slots_.size() * 2));
    uint64_t tag = hash & kTagMask;
    const std::size_t slots = slots_.size();
    std::size_t i = HomeSlot(hash, slots);
    for (; slots_[i] != 0; i = i + 1 == slots ? 0 : i + 1) {
        uint64_t slot = slots_[i];
        // The tag is compared first, so that a string is read from its block only when 24 bits of
        // the hash agree.
        if ((slot & kTagMask) == tag && At((slot >> kTagBits) - 1) == key)
            return {(slot >> kTagBits) - 1, false};
    }
    size_.clear();
    AppendSize(size_, key.size());
    const std::size_t record = size_.size() + key.size();
    // A record too large for a block gets one of its own.
    if (blocks_.empty() || used_ + record > kBlockSize) {
        // What is left of the previous block stays unused. After an oversized record used_ is past
        // kBlockSize, so the next record opens a new block.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(std::max(kBlockSize, record)));
        used_ = 0;
    }
    const uint64_t at = (uint64_t{blocks_.size() - 1} << kBlockBits) | used_;
    char* to = blocks_.back().get() + used_;
    std::copy(size_.begin(), size_.end(), to);
    std::copy(key.begin(), key.end(), to + size_.size());
    used_ += record;
    // Place 0 is a real one, the first string's; the one added keeps its slot from looking free.
    slots_[i] = (at + 1) << kTagBits | tag;
    ++count_;
    return {at, true};
}

uint64_t NameSet::KeyHash(uint64_t head_hash, std::string_view rest) {
    // The multiplication keeps a head and a rest of equal hash from cancelling each other out in
    // the XOR.
    return (head_hash * 0x9E3779B97F4A7C15ull) ^ std::hash<std::string_view>{}(rest);
}

// A key kept is where its head is kept, then its rest.
uint64_t NameSet::StoredKeyHash(std::string_view stored) const {
    std::size_t k = 0;
    uint64_t head_at = ReadSize(stored, k);
    // Must equal the hash that Insert makes from head_hash_ and the rest, as keys_ places its
    // strings by this one when it grows.
    return KeyHash(std::hash<std::string_view>{}(heads_.At(head_at)), stored.substr(k));
}

void NameSet::Reserve(std::size_t count) { keys_.Reserve(count); }

bool NameSet::Insert(std::string_view key) {
    // The head, up to the last folder separator; the same as the last one's
    // for many keys.
    std::size_t cut = key.size();
    while (cut > 0 && key[cut - 1] != '/' && key[cut - 1] != '\\') --cut;
    // "a/b.jpg" splits into "a/" and "b.jpg". The scan goes by bytes, so a CP932 second byte of
    // 0x5C can end the head as well; equal keys still split alike, which is all the set needs.
    std::string_view head = key.substr(0, cut), rest = key.substr(cut);
    // head_ starts out empty, so without has_head_ a first key with no folder would match it and
    // its head would never be stored.
    if (!has_head_ || head != head_) {
        has_head_ = true;
        head_.assign(head);
        head_hash_ = std::hash<std::string_view>{}(head);
        // Asked for before the head is looked up, so the slot can be on its way to the cache
        // meanwhile.
        keys_.Prefetch(KeyHash(head_hash_, rest));
        head_at_ = heads_.Insert(head, head_hash_).first;
    }
    key_.clear();
    // Each head has one place, so equal rests under different heads make different keys.
    AppendSize(key_, head_at_);
    key_ += rest;
    return keys_.Insert(key_, KeyHash(head_hash_, rest)).second;
}

void TemplateNamer::Reserve(std::size_t entries) { given_.Reserve(entries); }

void TemplateNamer::CheckCounter(std::size_t uses) const {
    if (!tpl_.uses_num || uses == 0) return;
    std::optional<int32_t> first = ParseWholeNumber(counter_);
    if (first && *first >= 0) {
        // Plain digits from here on: the first number past the largest fails.
        constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
        // The last number used is first + uses - 1: a start of 2147483647 serves one name but not
        // two.
        if (int64_t{*first} + static_cast<int64_t>(uses) - 1 > kLargest)
            throw ConvertError(ZeroFill(kLargest + 1, counter_.size()));
        return;
    }
    // Counted as Render counts.
    std::string counter = counter_;
    // Works on a copy, so the namer's own counter stays where it is. A start that is no number
    // throws in the first round.
    for (std::size_t i = 0; i < uses; ++i) counter = ZeroFill(int64_t{StrToInt(counter)} + 1, counter.size());
}

std::string& TemplateNamer::NewLevel() {
    // The strings are reused with their memory from URL to URL. Adding one can move the others, so
    // a reference to an earlier level must not be used after this.
    if (used_ == levels_.size()) levels_.emplace_back();
    levels_[used_].clear();
    return levels_[used_++];
}

// Fills levels_: the template's levels for `url`, the last one the name.
void TemplateNamer::Render(std::string_view url) {
    SplitUrlPieces(url, pieces_);
    std::string_view own = UrlFileNameView(url, cp_);
    std::string file = Decoded(own);
    std::string_view ext = FileExt(file, cp_);
    std::string_view host = pieces_.size() >= 2 ? pieces_[1] : std::string_view();
    // The folders below the host: every piece but the file name.
    std::size_t dir_end = pieces_.size() - (own.empty() || pieces_.size() <= 2 ? 0 : 1);

    std::string num;
    if (tpl_.uses_num) {
        // Taken once per URL: a template with *num* twice gets the same number in both places. The
        // width stays, so "009" is followed by "010".
        num = counter_;
        counter_ = ZeroFill(int64_t{StrToInt(counter_)} + 1, counter_.size());
    }
    used_ = 0;
    NewLevel();
    for (const NameTemplate::Part& part : tpl_.parts) {
        std::string& level = levels_[used_ - 1];
        switch (part.token) {
            case Token::Text:
                level += part.text;
                break;
            case Token::Level:
                NewLevel();
                break;
            case Token::Name:
                level += StripExt(file, cp_);
                break;
            case Token::Ext:
                if (ext.size() > 1)
                    level += ext.substr(1);
                else if (level.ends_with('.'))
                    level.pop_back();  // "*name*.*ext*" of a name without extension
                break;
            case Token::Num:
                level += num;
                break;
            case Token::Host:
                level += Decoded(host);
                break;
            case Token::Dir:
                // The folders start at piece 2. With five pieces, the last a file name, dir_end is
                // 4 and pieces 2 and 3 are added; the first joins the level already begun, so text
                // before *dir* sticks to it.
                for (std::size_t k = 2; k < dir_end; ++k) {
                    if (k > 2) NewLevel();
                    // Indexed afresh instead of through level, which NewLevel may have left
                    // dangling.
                    levels_[used_ - 1] += Decoded(pieces_[k]);
                }
                break;
            case Token::Date:
                level += date_;
                break;
        }
    }
    // Made safe whole: joined parts can pair bytes differently than alone.
    for (std::size_t k = 0; k < used_; ++k) levels_[k] = SafePathPart(levels_[k], cp_);
}

void TemplateNamer::Name(std::string_view url, std::string& folder, std::string& name) {
    Render(url);
    bool cut = false;
    for (std::size_t k = 0; k + 1 < used_; ++k) {
        // Empty levels, as "a//b" or a leading "/" make them, and dot levels add no folder.
        if (levels_[k].empty() || IsDotLevel(levels_[k])) continue;
        // The separator follows directly, and a CP932 lead byte left open at the end could pair
        // with a backslash.
        EndWholeCharacter(levels_[k], 0, cp_);
        cut = FitName(levels_[k], limit_, cp_, false) || cut;
        folder += levels_[k];
        folder += separator_;
    }
    name = levels_[used_ - 1];
    if (name.empty() || IsDotLevel(name)) name = SafePathPart(UrlFileNameView(url, cp_), cp_);
    if (IsDotLevel(name)) name.clear();  // the own name of http://host/a/.. is none either
    // Cut before MakeUnique, so that two long names that become equal by the cut are told apart.
    cut = FitName(name, limit_, cp_, true) || cut;
    // Counts the entry once, however many of its levels were cut.
    shortened_ += cut;
    if (!name.empty()) MakeUnique(folder, name);
}

void TemplateNamer::MakeUnique(const std::string& folder, std::string& name) {
    MakeKey(folder, name);
    if (given_.Insert(key_)) return;
    // Taken: the smallest free number, starting where the last search for
    // this name stopped, so a name repeated n times costs n tries in all.
    auto [hint, fresh] = next_.try_emplace(key_, 2);
    std::string stem = StripExt(name, cp_);
    std::string ext(FileExt(name, cp_));
    std::string candidate;
    std::string number;
    // With x.jpg taken, the second becomes x-2.jpg and 3 is noted for the next. If x-3.jpg was
    // already given as a name of its own, the third goes on to x-4.jpg.
    for (uint64_t k = hint->second;; ++k) {
        // The number goes before the extension, within the limit.
        number = "-" + std::to_string(k) + ext;
        // Starts from the full stem each round, as a longer number leaves less room.
        candidate = stem;
        const std::size_t number_units = NameUnits(number, limit_, cp_);
        // "-2.jpg" takes 6 units, which leaves 249 for the stem. The test keeps the subtraction
        // from wrapping.
        if (number_units < kLongestName) FitName(candidate, limit_, cp_, false, kLongestName - number_units);
        candidate += number;
        MakeKey(folder, candidate);
        // The new name is recorded too, so a later URL whose own name is x-2.jpg is numbered in
        // turn.
        if (given_.Insert(key_)) {
            hint->second = k + 1;
            break;
        }
    }
    name = std::move(candidate);
}

void TemplateNamer::MakeKey(std::string_view folder, std::string_view name) {
    key_.assign(folder);
    key_ += name;
    // Goes by characters, because a CP932 second byte can have the value of a capital letter;
    // lowering it would make different names equal.
    for (std::size_t i = 0; i < key_.size(); i += CharLength(key_, i, cp_)) key_[i] = AsciiLower(key_[i]);
}

TemplatePreview PreviewTemplate(std::string_view tpl, std::string_view first_url, std::string_view start,
                                char separator, CodePage cp, PlusRule plus, bool utf8_names) {
    TemplateParse parse = ParseNameTemplate(tpl, cp);
    if (parse.error) return {false, {}, parse.error};
    // Comes after the parse, so a bad template is reported even without a URL.
    if (first_url.empty()) return {};
    TemplateNamer namer(std::move(parse.tpl), std::string(Trim(start)), TemplateDate(), separator, cp, plus,
                        NameLimit::Bytes, utf8_names);
    std::string folder, name;
    try {
        // Throws when the template uses *num* and the start is no whole number; the message goes
        // into the result.
        namer.Name(Trim(first_url), folder, name);
    } catch (const ConvertError& e) {
        return {false, {}, e.message()};
    }
    return {true, folder + name, {}};
}

}  // namespace kirrow
