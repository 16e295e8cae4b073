// Google Benchmark of the core steps on sample pages: tag extraction, the
// URL listing, the line list's text in and out, the code-page guess and the
// CP932 search.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>

#include "convert/extract.h"
#include "convert/listing.h"
#include "sample_page.h"
#include "text/code_page.h"
#include "text/line_list.h"
#include "text/strings.h"

namespace kirrow::bench {

namespace {

constexpr std::size_t kPageBytes = 4 << 20;

CodePage CodePageArg(const benchmark::State& state, int index = 1) {
    return state.range(index) ? CodePage::Cp932 : CodePage::Utf8;
}

// Pages are made once per shape and code page and shared by the benchmarks.
const std::string& Page(bool one_line, CodePage cp) {
    static std::map<std::tuple<bool, CodePage>, std::string> pages;
    auto key = std::make_tuple(one_line, cp);
    auto it = pages.find(key);
    if (it == pages.end()) it = pages.emplace(key, SamplePage(kPageBytes, one_line, cp)).first;
    return it->second;
}

void Label(benchmark::State& state) {
    state.SetLabel(std::string(state.range(0) ? "one line" : "lines") + ", " +
                   (state.range(1) ? "cp932" : "utf-8"));
}

// range(0): one line; range(1): CP932.
void ShapeArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"one_line", "cp932"});
    for (int one_line : {0, 1}) {
        for (int cp932 : {0, 1}) b->Args({one_line, cp932});
    }
    b->Unit(benchmark::kMillisecond);
}

void BM_ExtractLinks(benchmark::State& state) {
    const std::string& page = Page(state.range(0) != 0, CodePageArg(state));
    std::size_t links = 0;
    for (auto _ : state) {
        LineStore values = ExtractLinks(page, false, CodePageArg(state));
        links = values.size();
        benchmark::DoNotOptimize(values);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.counters["links"] = static_cast<double>(links);
    Label(state);
}
BENCHMARK(BM_ExtractLinks)->Apply(ShapeArgs);

void BM_ListUrls(benchmark::State& state) {
    const std::string& page = Page(state.range(0) != 0, CodePageArg(state));
    LineStore values = ExtractLinks(page, false, CodePageArg(state));
    std::vector<std::string_view> lines = values.Views();
    ListFilters filters;
    std::size_t urls = 0;
    for (auto _ : state) {
        LineStore listed = ListUrls(lines, kSampleBase, filters, CodePageArg(state));
        urls = listed.size();
        benchmark::DoNotOptimize(listed);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines.size()));
    state.counters["urls"] = static_cast<double>(urls);
    Label(state);
}
BENCHMARK(BM_ListUrls)->Apply(ShapeArgs);

void BM_SetText(benchmark::State& state) {
    const std::string& page = Page(false, CodePageArg(state, 0));
    for (auto _ : state) {
        TLightStrings list;
        list.SetText(page);
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_SetText)->ArgName("cp932")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GetText(benchmark::State& state) {
    const std::string& page = Page(false, CodePageArg(state, 0));
    TLightStrings list;
    list.SetText(page);
    for (auto _ : state) {
        std::string text = list.GetText();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_GetText)->ArgName("cp932")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The code-page guess reads the whole page: valid UTF-8 needs every byte.
void BM_DetectCodePage(benchmark::State& state) {
    const std::string& page = Page(false, CodePageArg(state, 0));
    for (auto _ : state) {
        CodePage cp = DetectCodePage(page);
        benchmark::DoNotOptimize(cp);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_DetectCodePage)->ArgName("cp932")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A needle found only at the end of a page full of double-byte characters, so
// the search walks the whole text and keeps track of character starts.
void BM_FindCp932(benchmark::State& state) {
    std::string text = Page(true, CodePage::Cp932);
    text += "<a href=\"end.jpg\">";
    constexpr std::string_view needle = "href=\"end";
    for (auto _ : state) {
        std::size_t at = Find(text, needle, CodePage::Cp932);
        benchmark::DoNotOptimize(at);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FindCp932)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kirrow::bench

BENCHMARK_MAIN();
