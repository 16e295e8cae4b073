// Google Benchmark of job files named by a template: a URL list of 250k, 500k
// and 1M lines, so the time per line shows the job stays linear, also when
// most names collide.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "convert/job_writer.h"

namespace kirrow::bench {

namespace {

// Lines of a listed page: 50 hosts, 100 folders, names repeating every 1000.
const std::string& UrlText(std::size_t lines) {
    static std::map<std::size_t, std::string> texts;
    std::string& text = texts[lines];
    if (text.empty()) {
        for (std::size_t i = 0; i < lines; ++i) {
            text += "http://host" + std::to_string(i % 50) + ".example/pics/d" + std::to_string(i % 100) +
                    "/photo%20" + std::to_string(i % 1000) + ".jpg\n";
        }
    }
    return text;
}

std::vector<std::string_view> Lines(const std::string& text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0, lf; (lf = text.find('\n', at)) != std::string::npos; at = lf + 1) {
        lines.push_back(std::string_view(text).substr(at, lf - at));
    }
    return lines;
}

struct Shape {
    const char* label;
    Naming naming;
    const char* tpl;
};
// The URLs' own names for comparison; a template that keeps names apart; one
// where each name comes 1000 times in a folder; one where all collide.
constexpr Shape kShapes[] = {
    {"own names", kDefaultNames, ""},
    {"*host*/*dir*/*name*-*num*.*ext*", kTemplateNames, "*host*/*dir*/*name*-*num*.*ext*"},
    {"*name*.*ext* (1000 each)", kTemplateNames, "*name*.*ext*"},
    {"same.*ext* (all collide)", kTemplateNames, "same.*ext*"},
};

void BM_TemplateJob(benchmark::State& state) {
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    const Shape& shape = kShapes[state.range(1)];
    std::vector<std::string_view> lines = Lines(UrlText(count));
    TDLFileSet files;
    files.DLFolder = "D:\\dl\\";
    std::size_t bytes = 0;
    for (auto _ : state) {
        JobText job = MakeDownLoadList(lines, DLKind::GetRight, files, 0, shape.naming, false,
                                       CodePage::Cp932, shape.tpl);
        bytes = job.text.size();
        benchmark::DoNotOptimize(job);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    state.counters["per_line"] =
        benchmark::Counter(static_cast<double>(count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.SetLabel(shape.label);
}
BENCHMARK(BM_TemplateJob)
    ->ArgNames({"lines", "shape"})
    ->ArgsProduct({{250'000, 500'000, 1'000'000}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

}  // namespace kirrow::bench

BENCHMARK_MAIN();
