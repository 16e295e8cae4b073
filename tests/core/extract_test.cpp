#include "convert/extract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "text/cores.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow {
namespace {

using Values = std::vector<std::string>;

Values Extract(const std::string& text, bool src = false, CodePage cp = CodePage::Cp932) {
    return ExtractLinks(text, src, cp).ToVector();
}

struct Case {
    const char* name;
    std::string text;
    bool src;
    Values values;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ExtractCases : public ::testing::TestWithParam<Case> {};

TEST_P(ExtractCases, GivesTheLinkValues) {
    const Case& c = GetParam();
    EXPECT_EQ(Extract(c.text, c.src), c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ExtractCases,
    ::testing::Values(
        Case{"quoted", "<a href=\"x.html\">Link</a>", false, {"x.html"}},
        Case{"case_and_blanks", "<A HREF = \"x.html\">", false, {"x.html"}},
        Case{"unquoted_ends_at_blank", "<a href=x.html target=_blank>", false, {"x.html"}},
        Case{"unquoted_ends_at_gt", "<a href=x.html>", false, {"x.html"}},
        Case{"single_quotes", "<a href='x.html'>", false, {"x.html"}},
        Case{"single_quote_unclosed", "<a href='x.html>", false, {"x.html>"}},
        Case{"double_quote_unclosed", "<a href=\"x.html>", false, {"x.html>"}},
        Case{"first_href_wins", "<link hreflang=\"en\">", false, {"lang=\"en\""}},
        Case{"gt_in_attribute_ends_tag", "<a title=\"a>b\" href=\"x.html\">", false, {}},
        Case{"tag_across_lines", "<a\r\nhref=\"y.html\">", false, {"y.html"}},
        Case{"tag_across_three_lines", "<a\n title=t\n href=\"z.html\">", false, {"z.html"}},
        Case{"closing_added_after_stray_gt", "x\"> <a href=\"y.html\"\r\nnext", false, {"y.html"}},
        Case{"src_needs_option", "<img src=\"a.gif\">", false, {}},
        Case{"src_with_option", "<img src=\"a.gif\">", true, {"a.gif"}},
        Case{"src_wins_over_href", "<img src=\"a.gif\" href=\"b.html\">", true, {"a.gif"}},
        // A line end after the tag's name is a blank to a browser: src= there is a whole name.
        Case{"src_after_joined_line_end", "<img\nsrc=\"a.jpg\">", true, {"a.jpg"}},
        Case{"srcset_after_joined_line_end", "<img\r\nSRCSET=\"a.jpg 2x\">", true, {"a.jpg"}},
        Case{"data_src_after_joined_line_end", "<img\ndata-src=a.jpg>", true, {"a.jpg"}},
        Case{"src_inside_a_value_across_lines",
             "<img src=\"http://h/p\nsrc.jpg\">",
             true,
             {"http://h/psrc.jpg"}},
        Case{"src_tail_of_a_name_on_one_line", "<img xsrc=a.jpg>", true, {}},
        // A TAB would part mirrors in a URL line: dropped as line ends are.
        Case{"tab_in_href",
             "<a href=\"http://a.example/x.jpg\thttp://b.example/y.jpg\">",
             false,
             {"http://a.example/x.jpghttp://b.example/y.jpg"}},
        Case{"tab_in_src", "<img src='a\t.jpg'>", true, {"a.jpg"}},
        Case{"tab_only_value", "<a href=\"\t\">", false, {}},
        Case{"duplicates_kept", "<a href=a><a href=b>\n<a href=a>", false, {"a", "b", "a"}},
        Case{"entities",
             "<a href=\"a.cgi?x=1&amp;y=2&#47;&#x41;&lt;&gt;&quot;&apos;\">",
             false,
             {"a.cgi?x=1&y=2/A<>\"'"}},
        Case{"other_ampersands_stay",
             "<a href=\"a&b&#1;&#x7F;&copy;&#65\">",
             false,
             {"a&b&#1;&#x7F;&copy;&#65"}},
        Case{"no_tags", "just text\nmore", false, {}},
        Case{"unclosed_tag_dropped_at_end", "<a href=\"x.html\"", false, {}},
        Case{"text_ends_at_nul", std::string("<a href=a>\0<a href=b>", 21), false, {"a"}},
        Case{"empty_value_skipped", "<a href=\"\"><a href=c>", false, {"c"}},
        // Responsive and lazy images, taken with src=.
        Case{"srcset_needs_option", "<img srcset=\"a.jpg 1x, b.jpg 2x\">", false, {}},
        Case{"srcset_candidates", "<img srcset=\"a.jpg 1x, b.jpg 2x\">", true, {"a.jpg", "b.jpg"}},
        Case{"source_in_picture",
             "<picture><source srcset='w800.webp 800w,w400.webp 400w'><img src=f.jpg></picture>",
             true,
             {"w800.webp", "w400.webp", "f.jpg"}},
        Case{"srcset_commas_as_a_browser_splits",
             "<img srcset=\" a.jpg, b.jpg 2x,, c.jpg,, d,e.jpg (x, y), data:i/p;base64,AA 3x\">",
             true,
             {"a.jpg", "b.jpg", "c.jpg", "d,e.jpg", "data:i/p;base64,AA"}},
        Case{"srcset_references_decoded_first",
             "<img srcset=\"a.cgi?x=1&amp;y=2 1x&#44;b.jpg\">",
             true,
             {"a.cgi?x=1&y=2", "b.jpg"}},
        Case{"attributes_in_the_order_they_stand",
             "<img data-original=\"o.jpg\" src=\"p.gif\" data-srcset=\"s1.jpg 1x, s2.jpg\" data-src=d.jpg>",
             true,
             {"o.jpg", "p.gif", "s1.jpg", "s2.jpg", "d.jpg"}},
        Case{"src_not_inside_data_src", "<a href=\"x.html\" data-src=\"d.jpg\">", true, {"x.html", "d.jpg"}},
        Case{"srcset_not_inside_data_srcset", "<img data-srcset=\"a.jpg 2x\">", true, {"a.jpg"}},
        Case{"whole_names_only", "<img lowsrc=a.gif xsrcset=b.jpg data-srcx=c.jpg>", true, {}},
        Case{"blanks_around_equals",
             "<img data-src = 'd.jpg' DATA-ORIGINAL\t=o.jpg>",
             true,
             {"d.jpg", "o.jpg"}},
        Case{"image_attribute_without_value", "<img srcset data-src>", true, {}},
        Case{"first_of_each_attribute", "<img data-src=a.jpg data-src=b.jpg>", true, {"a.jpg"}}),
    [](const auto& info) { return info.param.name; });

TEST(Extract, SearchSkipsTrailBytesInCp932) {
    // 0x83 0x68 is a katakana whose second byte is "h": "\x83href" holds no href.
    std::string text = "<a \x83href=x.jpg>";
    EXPECT_EQ(Extract(text, false, CodePage::Cp932), Values{});
    // In UTF-8 every byte is a character of its own.
    EXPECT_EQ(Extract(text, false, CodePage::Utf8), Values{"x.jpg"});
    // A lead byte right before "<" swallows it.
    EXPECT_EQ(Extract("\x81<a href=a>", false, CodePage::Cp932), Values{});
    // A lead byte at the end of a carried line pairs with the next line's first byte.
    EXPECT_EQ(Extract("<a title=\x81\n>b href=c>", false, CodePage::Cp932), Values{"c"});
    EXPECT_EQ(Extract("<a title=\x81\n>b href=c>", false, CodePage::Utf8), Values{});
    EXPECT_EQ(Extract("<a title=x\n> <a href=c>", false, CodePage::Cp932), Values{"c"});
    // A "&" that is a second byte begins no reference; one after a pair of lead bytes does.
    const std::string refs = "<a href=\"\x81&amp;\x81\x81&amp;x\">";
    EXPECT_EQ(Extract(refs, false, CodePage::Cp932), Values{"\x81&amp;\x81\x81&x"});
    EXPECT_EQ(Extract(refs, false, CodePage::Utf8), Values{"\x81&\x81\x81&x"});
    // At every place in a long tag, after near misses and in either case.
    for (std::size_t pad = 0; pad < 40; ++pad) {
        std::string tag = "<a " + std::string(pad, 'e') + "hre \x83hRef=x.jpg HreF=y.jpg>";
        EXPECT_EQ(Extract(tag, false, CodePage::Cp932), Values{"y.jpg"}) << pad;
        EXPECT_EQ(Extract(tag, false, CodePage::Utf8), Values{"x.jpg"}) << pad;
    }
}

TEST(Extract, LongCarryStaysWhole) {
    std::string text = "<a";
    for (int i = 0; i < 10000; ++i) text += "\n ";
    text += "href=\"far.jpg\">";
    EXPECT_EQ(Extract(text), Values{"far.jpg"});
}

TEST(Extract, BadBytesDoNotCrash) {
    for (const std::string& text :
         {std::string("\x81"), std::string("<\x81"), std::string("<a href=\x81"),
          std::string("<a href=\"\x81\">"), std::string(">\x81<"), std::string("&#99999999999;")}) {
        ExtractLinks(text, true, CodePage::Cp932);
        ExtractLinks(text, true, CodePage::Utf8);
    }
}

// The cutting rules step by step, as they read: SplitPiece, SplitTags, the
// piece filter and the carry, one line at a time. ExtractLinks does the same
// in one pass; this is what it is checked against.
struct SplitPieceResult {
    std::string before, tag, after;
};

SplitPieceResult SplitPiece(std::string_view s, CodePage cp) {
    SplitPieceResult r;
    std::size_t lt = Find(s, "<", cp), gt = Find(s, ">", cp);
    if (lt == npos && gt == npos) {
        r.before = s;
    } else if (lt == npos) {
        r.before = s.substr(0, gt + 1);
        r.after = s.substr(gt + 1);
    } else if (gt == npos) {
        r.before = s.substr(0, lt);
        r.after = s.substr(lt);
    } else {
        r.before = s.substr(0, lt);
        std::size_t close = Find(s, ">", cp, lt + 1);
        if (close == npos) {
            r.tag = std::string(s.substr(lt)) + ">";
        } else {
            r.tag = s.substr(lt, close - lt + 1);
            r.after = s.substr(close + 1);
        }
    }
    return r;
}

// Each piece with where it starts in `s`; the carry likewise.
void SplitTags(const std::string& s, std::vector<std::string>& pieces, std::vector<std::size_t>& starts,
               std::string& carry, std::size_t& carry_at, CodePage cp, std::size_t base = 0) {
    if (s.empty()) return;
    SplitPieceResult r = SplitPiece(s, cp);
    if (!r.before.empty()) {
        pieces.push_back(r.before);
        starts.push_back(base);
    }
    if (!r.tag.empty()) {
        pieces.push_back(r.tag);
        starts.push_back(base + r.before.size());
    }
    if (r.after.empty()) return;
    const std::size_t after_at = base + s.size() - r.after.size();
    bool has_lt = Contains(r.after, "<", cp), has_gt = Contains(r.after, ">", cp);
    if (!has_lt) {
        pieces.push_back(r.after);
        starts.push_back(after_at);
    } else if (!has_gt) {
        carry = r.after;
        carry_at = after_at;
    } else {
        SplitTags(r.after, pieces, starts, carry, carry_at, cp, after_at);
    }
}

bool IsNameChar(unsigned char c) { return std::isalnum(c) || c >= 0x80 || std::strchr("-_:.", c); }

// Whether a lower-cased tag holds src= or an image attribute as a whole name
// (nothing of a name just before it, or a join of lines) with its "=".
bool HoldsSrcAttribute(const std::string& lower, CodePage cp, const std::vector<std::size_t>& joins) {
    for (std::string_view name : {"src", "srcset", "data-src", "data-srcset", "data-original"}) {
        for (std::size_t at = Find(lower, name, cp); at != npos; at = Find(lower, name, cp, at + 1)) {
            std::size_t before = at;
            while (before > 0 && !IsCharStart(lower, before - 1, cp)) --before;
            bool joined = std::find(joins.begin(), joins.end(), at) != joins.end();
            if (before > 0 && !joined && IsNameChar(static_cast<unsigned char>(lower[before - 1]))) continue;
            std::size_t eq = at + name.size();
            if (name != "src") {
                while (eq < lower.size() && static_cast<unsigned char>(lower[eq]) <= 32) ++eq;
            }
            if (eq < lower.size() && lower[eq] == '=') return true;
        }
    }
    return false;
}

Values ExtractStepByStep(const std::string& text, bool src, CodePage cp) {
    Values values;
    std::string carry;
    std::vector<std::size_t> carry_joins;  // where the carry's lines were joined after a name byte
    for (std::string_view line : SplitLines(text)) {
        std::vector<std::size_t> joins = carry_joins;
        if (src && !carry.empty() && !line.empty() && IsNameChar(static_cast<unsigned char>(carry.back())) &&
            (std::tolower(static_cast<unsigned char>(line[0])) == 's' ||
             std::tolower(static_cast<unsigned char>(line[0])) == 'd'))
            joins.push_back(carry.size());
        std::string s = carry + std::string(line);
        carry.clear();
        carry_joins.clear();
        std::size_t carry_at = 0;
        std::vector<std::string> pieces;
        std::vector<std::size_t> starts;
        SplitTags(s, pieces, starts, carry, carry_at, cp);
        auto joins_from = [&](std::size_t from, std::size_t size) {
            std::vector<std::size_t> in;
            for (std::size_t j : joins)
                if (j >= from && j < from + size) in.push_back(j - from);
            return in;
        };
        if (!carry.empty()) carry_joins = joins_from(carry_at, carry.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string& piece = pieces[i];
            std::vector<std::size_t> piece_joins = joins_from(starts[i], piece.size());
            std::string_view trimmed = Trim(piece);
            std::size_t lead = static_cast<std::size_t>(trimmed.data() - piece.data());
            std::vector<std::size_t> trimmed_joins;
            for (std::size_t j : piece_joins)
                if (j >= lead) trimmed_joins.push_back(j - lead);
            std::string lower = ToLower(trimmed, cp);
            bool kept = trimmed.starts_with('<') &&
                        (Contains(lower, "href", cp) || (src && HoldsSrcAttribute(lower, cp, trimmed_joins)));
            if (!kept) continue;
            for (const std::string& value : TagValues(piece, src, cp, piece_joins)) values.push_back(value);
        }
    }
    return values;
}

// Texts of `least` plus up to `spread` - 1 pieces of an alphabet, the same on every run.
class PieceText {
public:
    explicit PieceText(std::uint32_t seed) : seed_(seed) {}
    template <std::size_t N>
    std::string Next(const std::string (&alphabet)[N], std::size_t least, std::size_t spread) {
        std::string text;
        std::size_t pieces = least + Step() % spread;
        for (std::size_t i = 0; i < pieces; ++i) text += alphabet[(Step() >> 8) % N];
        return text;
    }

private:
    std::uint32_t Step() { return seed_ = seed_ * 1103515245u + 12345u; }
    std::uint32_t seed_;
};

TEST(Extract, OnePassCutsAsTheRulesDoStepByStep) {
    const std::string alphabet[] = {
        "<",     ">",    "<a href=", "x",    " ",    "\n",   "\r\n",         "\r",
        "\x81",  "\x83", "'",        "\"",   "src=", "HREF", "\x95\x5C",     "srcset",
        "data-", "=",    ",",        "1x, ", "-",    "SRC",  "data-original"};
    PieceText random(777);
    for (int round = 0; round < 20000; ++round) {
        // A quarter run past a few stretches of 64 bytes, the walk's steps.
        std::string text = random.Next(alphabet, 1, round % 4 == 0 ? 160 : 40);
        for (CodePage cp : {CodePage::Cp932, CodePage::Utf8}) {
            bool src = round % 3 == 0;
            ASSERT_EQ(Extract(text, src, cp), ExtractStepByStep(text, src, cp)) << "round " << round;
        }
    }
}

TEST(Extract, TagsAtEveryPlaceOfShortAndLongLines) {
    // A text is walked 64 bytes at a time (the last stretch padded): a tag
    // at every place of lines of every length, across the edges of the
    // stretches, after a stray ">" and name bytes ("h" of a tag without a
    // value), on lines of either kind.
    for (std::string_view tag : {"<a href=v.jpg>", "<b>", "<i h>", "<img src=s.png>"}) {
        for (std::size_t size = 1; size <= 140; size += size < 48 ? 1 : 3) {
            for (std::size_t at = 0; at < size; ++at) {
                std::string line(size, 'y');
                line.replace(at, std::min(tag.size(), size - at), tag.substr(0, size - at));
                if (at >= 2) line.replace(at - 2, 2, "h>");
                for (CodePage cp : {CodePage::Cp932, CodePage::Utf8}) {
                    for (bool src : {false, true}) {
                        std::string text = line + "\n" + line;
                        ASSERT_EQ(Extract(text, src, cp), ExtractStepByStep(text, src, cp)) << text;
                    }
                }
            }
        }
    }
}

TEST(Extract, CarriedTagsCutDownGiveTheSameValues) {
    // Tags carried over many lines, cut down to a few bytes as they grow:
    // names split by line ends, lead bytes at the cut, names ending in it.
    const std::string alphabet[] = {
        "<",           ">",         "\n",       "\r\n",      "hr",         "ef=", "href=", "\"",    "'",
        " ",           "=",         "src",      "set=",      "data-",      "x",   "\x81",  "\x83h", "\x95",
        "lorem ipsum", "http://b/", "\x88\x9f", "data-src=", "<base href", "-",   "a.jpg"};
    PieceText random(4242);
    for (int round = 0; round < 6000; ++round) {
        std::string text = random.Next(alphabet, 10, 60);
        for (CodePage cp : {CodePage::Cp932, CodePage::Utf8}) {
            bool src = round % 2 == 0;
            Values want = ExtractStepByStep(text, src, cp);
            std::string address = PageAddress(text, src, cp);
            for (std::size_t carry : {16, 19, 40}) {
                ASSERT_EQ(ExtractLinksCarrying(text, src, cp, carry).ToVector(), want)
                    << "round " << round << ", carry " << carry;
                ASSERT_EQ(PageAddress(text, src, cp, carry), address)
                    << "round " << round << ", carry " << carry;
            }
        }
    }
}

TEST(Extract, CarriedTagCutDownBeforeItsFirstName) {
    // What stands just before the first name decides whether it is a whole
    // name (src= after "x" is not), and a lead byte there takes the name's
    // first byte; the stretch before it is dropped at every length.
    const std::string befores[] = {"x", " ", "\x81", "\x88\x9f", "\x81 ", "\n", "-"};
    const std::string names[] = {"src=a.jpg",  "srcset=b.jpg 2x", "data-src=c.jpg", "data-original=d.jpg",
                                 "href=e.jpg", "hr\nef=f.jpg",    "s\nrc=g.jpg"};
    for (const std::string& before : befores) {
        for (const std::string& name : names) {
            for (std::size_t junk = 0; junk < 40; ++junk) {
                std::string text = "<img\n";
                for (std::size_t i = 0; i < junk; ++i) text += i % 7 == 6 ? '\n' : 'y';
                text += before + name + " href=h.jpg>";
                for (CodePage cp : {CodePage::Cp932, CodePage::Utf8}) {
                    for (bool src : {false, true}) {
                        ASSERT_EQ(ExtractLinksCarrying(text, src, cp, 16).ToVector(),
                                  ExtractStepByStep(text, src, cp))
                            << text << (src ? " (src)" : "");
                    }
                }
            }
        }
    }
}

TEST(Extract, CarriedTagEndsWhereItsHrefValueEnds) {
    // A long tag is kept only up to the end of its href value: a closing
    // quote, or a blank that starts a character (not the second byte of a
    // pair, nor a blank the carry's end would trim).
    const std::string values[] = {"x.jpg ",   "'x y.jpg' ",   "\"x.jpg\"", "\x81 ", "\x81\x81 ",
                                  "x\x81 y ", "\"x\x81\"y\"", "'x",        "x"};
    for (const std::string& value : values) {
        for (std::size_t junk = 0; junk < 30; ++junk) {
            std::string text = "<a class=thumbnail\n href=" + value + "\n";
            for (std::size_t i = 0; i < junk; ++i) text += i % 5 == 4 ? "\n" : " z";
            text += " src=b.jpg>";
            for (CodePage cp : {CodePage::Cp932, CodePage::Utf8}) {
                for (bool src : {false, true}) {
                    ASSERT_EQ(ExtractLinksCarrying(text, src, cp, 16).ToVector(),
                              ExtractStepByStep(text, src, cp))
                        << text << (src ? " (src)" : "");
                    ASSERT_EQ(PageAddress("<base" + text.substr(2), src, cp, 16),
                              PageAddress("<base" + text.substr(2), src, cp));
                }
            }
        }
    }
}

TEST(Extract, PartsWorkedSideBySideGiveTheSameValues) {
    struct Forced {  // parts shared out among more workers than there are cores
        Forced() { ForceWorkerCount(7); }
        ~Forced() { ForceWorkerCount(0); }
    } forced;
    // Random texts over the bytes that steer the cutting: stray and closing
    // ">", open "<" at line ends, lead bytes before marks, every line end.
    const std::string alphabet[] = {"<",    ">",    "<a href=", "x",  " ",    "\n",    "\r\n",     "\r",
                                    "\x81", "\x83", "'",        "\"", "src=", "&amp;", " srcset=", ","};
    PieceText random(12345);
    for (int round = 0; round < 300; ++round) {
        std::string text = random.Next(alphabet, 20, 200);
        for (CodePage cp : {CodePage::Cp932, CodePage::Utf8}) {
            bool src = round % 2 == 0;
            Values whole = ExtractLinks(text, src, cp).ToVector();
            for (std::size_t parts = 2; parts <= 9; ++parts) {
                ASSERT_EQ(ExtractLinksInParts(text, src, cp, parts).ToVector(), whole)
                    << "round " << round << ", " << parts << " parts";
            }
            // Written as they are found, in rounds of parts of a few bytes.
            for (std::size_t part_bytes : {5, 64}) {
                Values streamed;
                std::size_t n = ExtractLinksTo(
                    text, src, cp, [&](std::string_view v) { streamed.emplace_back(v); }, part_bytes);
                ASSERT_EQ(streamed, whole) << "round " << round << ", parts of " << part_bytes;
                ASSERT_EQ(n, whole.size());
                // Appended to a store that holds values already.
                LineStore into;
                into.Add("before");
                ASSERT_EQ(ExtractLinksInto(text, src, cp, into, part_bytes), whole.size());
                Values appended = into.ToVector();
                ASSERT_EQ(appended.front(), "before");
                appended.erase(appended.begin());
                ASSERT_EQ(appended, whole) << "round " << round << ", appended in parts of " << part_bytes;
                // The parts into a store for each worker (and one for each part cut
                // again), each part heard of once as it is cut.
                std::vector<std::pair<std::size_t, std::size_t>> heard;
                std::vector<LineStore> stores = ExtractLinksInStores(
                    text, src, cp, part_bytes,
                    [&](std::size_t begin, std::size_t end, std::size_t) { heard.emplace_back(begin, end); });
                Values joined;
                for (const LineStore& store : stores) {
                    // Each store's values in document order: found in turn in the whole.
                    std::size_t at = 0;
                    for (std::size_t i = 0; i < store.size(); ++i, ++at) {
                        while (at < whole.size() && whole[at] != store[i]) ++at;
                        ASSERT_LT(at, whole.size()) << "round " << round << ", out of order: " << store[i];
                        joined.emplace_back(store[i]);
                    }
                }
                // All the values, in some store.
                Values sorted = whole;
                std::sort(joined.begin(), joined.end());
                std::sort(sorted.begin(), sorted.end());
                ASSERT_EQ(joined, sorted) << "round " << round << ", stores of parts of " << part_bytes;
                // The parts heard of lie end to end over the text before its first NUL.
                std::sort(heard.begin(), heard.end());
                std::size_t cut = 0;
                for (auto [begin, end] : heard) {
                    ASSERT_EQ(begin, cut);
                    ASSERT_GT(end, begin);
                    cut = end;
                }
                ASSERT_EQ(cut, text.substr(0, text.find('\0')).size());
            }
        }
    }
}

TEST(PageAddress, BaseTagOrSavedFromComment) {
    const std::string saved = "<!-- saved from url=(0022)http://saved.example/p/ -->\n";
    std::string far;  // lines enough that a tag over them is cut down as it is carried
    for (std::size_t i = 0; i < kCarryBytes / 2; ++i) far += "yy \n";
    struct AddressCase {
        std::string text;
        bool src;
        std::string address;
    } cases[] = {
        {"<head><BASE HREF = 'http://b.example/a/?x=1&amp;y=2'>\n<a href=x.jpg>", false,
         "http://b.example/a/?x=1&y=2"},
        {"<base target=_top><base \nhref=\" http://b.example/ \"><a href=x>", false, "http://b.example/"},
        // Only the first base tag with an address counts, and only before the first link.
        {"<base href=/rel/><base href=http://b.example/>", false, ""},
        {"<a href=x.jpg><base href=http://b.example/>", false, ""},
        {"<img src=x.jpg><base href=http://b.example/>", false, "http://b.example/"},
        {"<img src=x.jpg><base href=http://b.example/>", true, ""},
        {"<basefont href=http://b.example/>", false, ""},
        {"<base \n" + far + "href=http://b.example/>", false, "http://b.example/"},
        {"<basefont\n" + far + "href=http://b.example/>", false, ""},
        {"<b\n" + far + "<base href=http://b.example/>", false, ""},
        // The comment, when the base tag gives nothing; the count is not trusted.
        {saved + "<a href=x>", false, "http://saved.example/p/"},
        {"<!--saved from url=(9)http://s.example/a-->", false, "http://s.example/a"},
        {"<!-- SAVED FROM URL=http://s.example/&amp;b -->", false, "http://s.example/&b"},
        {saved + "<base href=http://b.example/>", false, "http://b.example/"},
        {"<base href=rel/>" + saved, false, "http://saved.example/p/"},
        {std::string(1020, ' ') + saved, false, "http://saved.example/p/"},
        {std::string(1030, ' ') + saved, false, ""},
        {"<!-- saved from url=(0014)about:internet -->", false, ""},
        {"<!-- saved from url=(0014) http://x/ -->", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PageAddress(c.text, c.src, CodePage::Cp932), c.address) << c.text;
        EXPECT_EQ(PageAddress(c.text, c.src, CodePage::Utf8), c.address) << c.text;
    }
    // A trail byte never starts a tag or a comment.
    EXPECT_EQ(PageAddress("\x81<base href=http://b.example/>", false, CodePage::Cp932), "");
    EXPECT_EQ(PageAddress("\x81<!-- saved from url=http://s.example/ -->", false, CodePage::Cp932), "");
}

TEST(Extract, ReportsProgressToTheEnd) {
    std::size_t last_done = 0, last_total = 0;
    ExtractLinks("<a href=x>\n", false, CodePage::Cp932, [&](std::size_t done, std::size_t total) {
        last_done = done;
        last_total = total;
    });
    EXPECT_EQ(last_done, last_total);
    EXPECT_EQ(last_total, 11u);
}

}  // namespace
}  // namespace kirrow
