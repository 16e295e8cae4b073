// Each vector kernel of text/simd.h against its portable fallback, on the
// inputs its callers meet: the sample page, its tags, its link values and
// the URLs listed from them. The gains noted in simd.h come from here:
// build/simd_bench, "vector" against "portable" of each kernel.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "convert/extract.h"
#include "convert/listing.h"
#include "sample_page.h"
#include "text/simd.h"

namespace kirrow::bench {

namespace {

// SamplePage aims at this size, 4,194,304 bytes; at about one link per 120 bytes that gives each
// kernel some 35,000 links to work through in one call.
constexpr std::size_t kPageBytes = 4 << 20;

// The views in tags and quoted point into page, so page must not change once they are cut, and a
// copy of the struct would still refer to the source's page. values feeds urls, and urls feeds
// list.
struct Inputs {
    std::string page;                                              // UTF-8, lines
    std::vector<std::string_view> tags;                            // "<" up to the next "<"
    std::vector<std::pair<std::string_view, std::size_t>> quoted;  // the tags with a '"', and where it ends
    LineStore values;                                              // the link values
    LineStore urls;                                                // listed: absolute, sorted
    std::string list;                                              // the URLs one a line: ASCII
};

// Builds the inputs on the first call and hands out the same object afterwards. Run and Utf8 both
// call it ahead of their timed loops, so neither extraction nor listing counts towards a kernel's
// time.
const Inputs& In() {
    static const Inputs in = [] {
        Inputs in;
        in.page = SamplePage(kPageBytes, false, CodePage::Utf8);
        std::string_view page = in.page;
        // Text before the first '<' belongs to no tag. In "a<b>c<d>" the first round has at = 1
        // and next = 5 and stores "<b>c"; the second finds no further '<', stores "<d>" and sets
        // at to npos, which ends the loop.
        for (std::size_t at = page.find('<'); at != npos;) {
            std::size_t next = page.find('<', at + 1);
            in.tags.push_back(page.substr(at, next == npos ? npos : next - at));
            // The stored offset lies one past the first quote, so a search from there cannot stop
            // at the opening quote itself: in <a href="x"> the quote is at 8 and the offset is 9.
            // Tags without a quote are left out.
            if (std::size_t quote = in.tags.back().find('"'); quote != npos)
                in.quoted.emplace_back(in.tags.back(), quote + 1);
            at = next;
        }
        // From here the order matters: ListUrls reads the values, and the loop after it reads the
        // finished URLs.
        in.values = ExtractLinks(page, false, CodePage::Utf8);
        ListFilters all;
        all.all = true;
        in.urls = ListUrls(in.values, kSampleBase, all, CodePage::Utf8);
        // The inner += returns the list itself, so the line feed lands behind the URL just added;
        // the last URL gets one too.
        for (std::size_t i = 0; i < in.urls.size(); ++i) (in.list += in.urls[i]) += '\n';
        return in;
    }();
    return in;
}

// A kernel's calls, the way its callers make them, over one input.
template <typename Kit>
struct Calls {
    // Counts the rounds needed to walk the page, including a last one that meets no line end.
    static std::size_t LineEnds(const Inputs& in) {
        std::size_t lines = 0;
        // ++i steps over the line end just found. A miss has to come back as the page size: npos
        // would wrap to 0 here and start the walk again.
        for (std::size_t i = 0; i < in.page.size(); ++i, ++lines)
            i = Kit::FindLineEnd(in.page.data(), i, in.page.size());
        return lines;
    }
    // Two searches for each URL, a long needle and a short one. The long one has 12 characters, so
    // a URL shorter than that goes only through the second.
    static std::size_t Needles(const Inputs& in) {
        std::size_t hits = 0;
        for (std::size_t i = 0; i < in.urls.size(); ++i) {
            std::string_view u = in.urls[i];
            if (u.size() >= 12) hits += Kit::FindBytesFrom(u, "BBLhGdTS.jpg", 0) != simd::kNotFound;
            hits += Kit::FindBytesFrom(u, "../", 0) != simd::kNotFound;
        }
        return hits;
    }
    // The same walk as LineEnds and with the same demand on a miss; a final round that finds
    // nothing is counted as well.
    static std::size_t Marks(const Inputs& in) {
        std::size_t hits = 0;
        for (std::size_t i = 0; i < in.page.size(); ++i, ++hits)
            i = Kit::FindOred(in.page.data(), i, in.page.size(), 0x02, 0x3E);
        return hits;
    }
    // The search starts at 1 because position 0 of each tag is its '<'. A miss shows as a result
    // not below the tag's size, unlike the kernels compared with kNotFound.
    static std::size_t Letters(const Inputs& in) {
        std::size_t hits = 0;
        for (std::string_view tag : in.tags)
            hits += Kit::FindLetters(tag.data(), 1, tag.size(), 'h', 's', 'd') < tag.size();
        return hits;
    }
    // The page 64 bytes at a time, as the tag cutter walks it.
    static std::size_t TagMarks(const Inputs& in) {
        // Folding every result into one word with XOR makes the return value depend on each block,
        // so no call can be dropped as unused.
        uint64_t all = 0;
        // Only full blocks are read, so the kernel never gets fewer than 64 bytes. With 200 bytes
        // the blocks start at 0, 64 and 128, and the last 8 bytes are left out.
        for (std::size_t at = 0; at + 64 <= in.page.size(); at += 64) {
            // Kit is a template parameter, so the word template is needed for the "<" to be read
            // as the start of an argument list.
            simd::TagMarks m = Kit::template TagMarks64<false, false>(in.page.data() + at);
            all ^= m.marks ^ m.names;
        }
        return static_cast<std::size_t>(all);
    }
    // The end of a quoted value in its tag (or a "&" or TAB before it).
    static std::size_t ValueEnds(const Inputs& in) {
        // The start can equal the tag's size when the quote is its last byte; the kernel then gets
        // an empty range.
        std::size_t hits = 0;
        for (auto [tag, from] : in.quoted)
            hits += Kit::FindAnyShort(tag.data(), from, tag.size(), '"', '&', '\t') != simd::kNotFound;
        return hits;
    }
    // The predicate accepts every position it is asked about, so the time holds no work for
    // rejected candidates.
    static std::size_t Hrefs(const Inputs& in) {
        std::size_t hits = 0;
        for (std::string_view tag : in.tags)
            hits += Kit::FindWord4(tag.data(), tag.size(), "href", [](std::size_t) { return true; }) !=
                    simd::kNotFound;
        return hits;
    }
    static std::size_t Places(const Inputs& in) {
        uint64_t all = 0;
        for (std::size_t i = 0; i < in.values.size(); ++i) {
            std::string_view v = in.values[i];
            // A value of exactly 64 bytes still goes in, one of 65 does not; both kits skip the
            // same ones.
            if (v.size() > 64) continue;
            simd::Places p = Kit::PlacesOf(v, ':', '.', '/');
            all ^= p.a ^ p.b ^ p.c;
        }
        return static_cast<std::size_t>(all);
    }
    static std::size_t Escapes(const Inputs& in) {
        std::size_t hits = 0;
        for (std::size_t i = 0; i < in.urls.size(); ++i) hits += Kit::HasUrlEscape(in.urls[i]);
        return hits;
    }
    static std::size_t Capitals(const Inputs& in) {
        uint64_t all = 0;
        for (std::size_t i = 0; i < in.urls.size(); ++i) {
            std::string_view u = in.urls[i];
            // Only the block at offset 0 is asked for, and URLs under 16 bytes are passed over.
            if (u.size() >= 16) all ^= Kit::Capitals64(u, 0);
        }
        return static_cast<std::size_t>(all);
    }
    // Each URL against the one before it, as it is and folded, as the
    // sort's first pass does.
    static std::size_t Prefixes(const Inputs& in) {
        // One set of copies per kit, made on its first call and reused later. It keeps the URLs of
        // that first call, which holds only while every call passes the same Inputs.
        static const auto padded = [&] {
            std::vector<std::pair<std::string, std::string>> p;
            for (std::size_t i = 0; i < in.urls.size(); ++i) {
                std::string raw(in.urls[i]), folded;
                // One character out for each one in, so an offset means the same place in raw and
                // folded.
                for (char c : raw) folded += simd::FoldCapital(c);
                // The 16 zero bytes let a kernel load a 16-byte block near the end of either copy
                // without leaving the string.
                p.emplace_back(raw + std::string(16, '\0'), folded + std::string(16, '\0'));
            }
            return p;
        }();
        std::size_t shared = 0;
        // Starts at 1 since each URL needs one before it. Neighbours in a sorted list tend to
        // share long beginnings, which the kernel has to get through before it finds a difference.
        for (std::size_t i = 1; i < in.urls.size(); ++i) {
            std::string_view u = in.urls[i];
            const auto& [raw, folded] = padded[i - 1];
            if (u.size() < 16) continue;
            // Takes the padding off again: a 40-byte URL is stored as 56 bytes, and 56 - 16 gives
            // 40. The comparison ends with the shorter of the two.
            std::size_t end = std::min(u.size(), raw.size() - 16);
            uint64_t caps = 0;
            simd::TailDifference d = Kit::FirstDifference(u, raw.data(), folded.data(), end, end, &caps);
            shared += d.raw + d.folded;
        }
        return shared;
    }
};

// A namespace cannot be a template argument, so this wraps its free functions in a struct that
// Calls can take. A new kernel needs a forwarder here, a method in Calls and a row in Register.
#define KIRROW_KIT(ns)                                                                                       \
    struct Kit_##ns {                                                                                        \
        static std::size_t FindLineEnd(const char* p, std::size_t f, std::size_t n) {                        \
            return simd::ns::FindLineEnd(p, f, n);                                                           \
        }                                                                                                    \
        static std::size_t FindBytesFrom(std::string_view t, std::string_view s, std::size_t f) {            \
            return simd::ns::FindBytesFrom(t, s, f);                                                         \
        }                                                                                                    \
        static std::size_t FindOred(const char* p, std::size_t f, std::size_t n, char b, char w) {           \
            return simd::ns::FindOred(p, f, n, b, w);                                                        \
        }                                                                                                    \
        static std::size_t FindLetters(const char* p, std::size_t f, std::size_t n, char a, char b,          \
                                       char c) {                                                             \
            return simd::ns::FindLetters(p, f, n, a, b, c);                                                  \
        }                                                                                                    \
        template <bool kSrc, bool kLeads>                                                                    \
        static simd::TagMarks TagMarks64(const char* p) {                                                    \
            return simd::ns::TagMarks64<kSrc, kLeads>(p);                                                    \
        }                                                                                                    \
        static std::size_t FindAnyShort(const char* p, std::size_t f, std::size_t n, char a, char b,         \
                                        char c) {                                                            \
            return simd::ns::FindAnyShort(p, f, n, a, b, c);                                                 \
        }                                                                                                    \
        template <typename Accept>                                                                           \
        static std::size_t FindWord4(const char* p, std::size_t n, const char* w, Accept&& a) {              \
            return simd::ns::FindWord4(p, n, w, a);                                                          \
        }                                                                                                    \
        static simd::Places PlacesOf(std::string_view s, char a, char b, char c) {                           \
            return simd::ns::PlacesOf(s, a, b, c);                                                           \
        }                                                                                                    \
        static uint64_t Capitals64(std::string_view s, std::size_t f) { return simd::ns::Capitals64(s, f); } \
        static bool HasUrlEscape(std::string_view s) { return simd::ns::HasUrlEscape(s); }                   \
        static simd::TailDifference FirstDifference(std::string_view t, const char* r, const char* f,        \
                                                    std::size_t e, std::size_t n, uint64_t* c) {             \
            return simd::ns::FirstDifference(t, r, f, e, n, c);                                              \
        }                                                                                                    \
    };
// Kit_sse2 exists only under the macro below, and main registers it under the same condition; the
// two must stay in step.
KIRROW_KIT(portable)
#if defined(KIRROW_SIMD_SSE2)
KIRROW_KIT(sse2)
#endif
#undef KIRROW_KIT

template <std::size_t (*kCall)(const Inputs&)>
void Run(benchmark::State& state) {
    // Fetched before the loop so that building the inputs is not timed.
    const Inputs& in = In();
    for (auto _ : state) benchmark::DoNotOptimize(kCall(in));
}

// Registers each kernel as "name/kit", for example "FindOred/portable", so the rows of two kits
// can be matched by name.
template <typename Kit>
void Register(const char* kit) {
    using C = Calls<Kit>;
    // Run takes the call as a template argument, which gives all entries the one signature the
    // library expects.
    const std::pair<const char*, void (*)(benchmark::State&)> runs[] = {
        {"FindLineEnd", Run<C::LineEnds>}, {"FindBytesFrom", Run<C::Needles>},
        {"FindOred", Run<C::Marks>},       {"FindLetters", Run<C::Letters>},
        {"TagMarks64", Run<C::TagMarks>},  {"FindAnyShort", Run<C::ValueEnds>},
        {"FindWord4", Run<C::Hrefs>},      {"PlacesOf", Run<C::Places>},
        {"Capitals64", Run<C::Capitals>},  {"FirstDifference", Run<C::Prefixes>},
        {"HasUrlEscape", Run<C::Escapes>},
    };
    for (auto [name, run] : runs)
        benchmark::RegisterBenchmark((std::string(name) + "/" + kit).c_str(), run)
            ->Unit(benchmark::kMicrosecond);
}

// ScanUtf8 is timed here and not through a kit: its vector side is the plain simd::ScanUtf8, which
// is called whether or not KIRROW_SIMD_SSE2 is defined.
void Utf8(benchmark::State& state, bool vector, bool ascii) {
    const std::string& text = ascii ? In().list : In().page;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (auto _ : state) {
        simd::Utf8Scan scan =
            vector ? simd::ScanUtf8(p, p + text.size()) : simd::portable::ScanUtf8(p, p + text.size());
        benchmark::DoNotOptimize(scan);
    }
    // Gives a rate in bytes per second, so the page and the shorter or longer URL list can be
    // compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

}  // namespace kirrow::bench

// A main of its own, because the benchmarks are registered at run time and must all be known
// before RunSpecifiedBenchmarks.
int main(int argc, char** argv) {
    using namespace kirrow::bench;
#if defined(KIRROW_SIMD_SSE2)
    Register<Kit_sse2>("vector");
#endif
    Register<Kit_portable>("portable");
    for (bool ascii : {false, true}) {
        const char* text = ascii ? "ascii" : "utf8";
        // The arguments after Utf8 are kept by the library and passed on behind the state: true
        // picks the vector scan, and ascii picks the URL list over the page.
        benchmark::RegisterBenchmark((std::string("ScanUtf8/vector/") + text).c_str(), Utf8, true, ascii)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("ScanUtf8/portable/") + text).c_str(), Utf8, false, ascii)
            ->Unit(benchmark::kMicrosecond);
    }
    // Takes the library's own flags out of argv, such as --benchmark_filter=FindOred to run one
    // kernel in each kit.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
