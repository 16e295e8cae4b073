#include "cli/command.h"
#include "convert/job_reader.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

int RunRelist(const Args& args) {
    Input input = ReadInput(args);
    std::vector<std::string_view> urls = ReListUrls(SplitLines(input.text), input.cp);
    if (urls.empty()) throw NothingProduced(std::string(kNoRelistMessage));
    WriteLines(args, urls);
    return kOk;
}

}  // namespace

extern const Command kRelistCommand = {
    "relist", "[FILE]", "turn a job file or shortcut text back into a URL list", true, {}, RunRelist,
};

}  // namespace kirrow::cli
