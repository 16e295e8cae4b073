#include "cli/command.h"
#include "cli/field_values.h"
#include "cli/messages.h"
#include "convert/seq_names.h"
#include "text/errors.h"

namespace kirrow::cli {

namespace {

constexpr Option kUrl{"url", "URL", "the folder URL (up to the last /); one * stands for --from..--to"};
constexpr Option kFrom{"from", "A", "first value of the *"};
constexpr Option kTo{"to", "B", "last value of the * (the width comes from --from)"};
constexpr Option kPrefix{"prefix", "P", "text before the number"};
constexpr Option kFirst{"first", "N", "first file number"};
constexpr Option kLast{"last", "M", "last file number (the zero-fill width comes from it)"};
constexpr Option kSuffix{"suffix", "S", "text behind the number"};
constexpr Option kExt{"ext", "E", "extension, with or without the dot"};
constexpr Option kNoPad{"no-pad", "", "do not zero-fill the file numbers"};

int RunSeq(const Args& args) {
    SeqFields f;
    f.url = FieldValue(args, kUrl);
    f.from = FieldValue(args, kFrom);
    f.to = FieldValue(args, kTo);
    f.prefix = FieldValue(args, kPrefix);
    f.first = FieldValue(args, kFirst);
    f.last = FieldValue(args, kLast);
    f.suffix = FieldValue(args, kSuffix);
    f.ext = FieldValue(args, kExt);
    f.pad = !args.Has(kNoPad);
    // Written as it goes: every check comes before the first URL.
    Output out(args);
    std::size_t urls = 0;
    SeqOutcome outcome = WriteSequentialUrls(f, DetectCodePage(f.url), [&](std::string_view url) {
        out.Line(url);
        ++urls;
    });
    if (!outcome.done) throw kirrow::Error(outcome.message);
    out.Finish();
    Stat(args, Text(Msg::StatsUrls, {std::to_string(urls)}));
    return kOk;
}

}  // namespace

extern const Command kSeqCommand = {
    "seq",
    "",
    "print URLs of numbered file names in one folder or in numbered folders",
    false,
    {
        kUrl,
        kFrom,
        kTo,
        kPrefix,
        kFirst,
        kLast,
        kSuffix,
        kExt,
        kNoPad,
    },
    RunSeq,
};

}  // namespace kirrow::cli
