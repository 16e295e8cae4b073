#include "cli/command.h"
#include "cli/messages.h"
#include "convert/job_reader.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

int RunRelist(const Args& args) {
    Input input = ReadInput(args);
    std::vector<std::string_view> urls = ReListUrls(SplitLines(input.text), input.cp);
    if (urls.empty()) throw NothingProduced(std::string(kNoRelistMessage));
    WriteLines(args, urls);
    Stat(args, Text(Msg::StatsUrls, {std::to_string(urls.size())}));
    return kOk;
}

}  // namespace

extern const Command kRelistCommand = {
    "relist", "[FILE]", "turn a job file, aria2 input file or shortcut text back into a URL list",
    true,     {},       RunRelist,
};

}  // namespace kirrow::cli
