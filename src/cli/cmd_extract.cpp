#include "cli/command.h"
#include "convert/extract.h"

namespace kirrow::cli {

namespace {

int RunExtract(const Args& args) {
    Input input = ReadInput(args);
    if (input.text.empty()) throw NothingProduced("kirrow-cli extract: the input is empty");
    LineStore values = ExtractLinks(input.text, args.Has("src"), input.cp);
    if (values.empty()) throw NothingProduced(std::string(kNoLinksMessage));
    WriteLines(args, values);
    return kOk;
}

}  // namespace

extern const Command kExtractCommand = {
    "extract",
    "[FILE]",
    "cut the page into tags and print the link values, one a line",
    true,
    {
        {"src", "", "take src=, srcset, data-src, data-srcset and data-original values too"},
    },
    RunExtract,
};

}  // namespace kirrow::cli
