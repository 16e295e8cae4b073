/*
 * Prints a run of numbered URLs built from option values alone, with no input document. FieldValue
 * refuses line breaks in each part, and WriteSequentialUrls passes each URL to a callback that
 * buffers and counts it.
 */
#include "cli/command.h"
#include "cli/field_values.h"
#include "cli/messages.h"
#include "convert/seq_names.h"
#include "text/errors.h"

namespace kirrow::cli {

namespace {

int RunSeq(const Args& args) {
    SeqFields f;
    f.url = FieldValue(args, "url");
    // The numbers stay text, so that zeros in front, as in 001, survive to set the width.
    f.from = FieldValue(args, "from");
    f.to = FieldValue(args, "to");
    f.prefix = FieldValue(args, "prefix");
    f.first = FieldValue(args, "first");
    f.last = FieldValue(args, "last");
    f.suffix = FieldValue(args, "suffix");
    f.ext = FieldValue(args, "ext");
    f.pad = !args.Has("no-pad");
    // Written as it goes: every check comes before the first URL.
    Output out(args);
    std::size_t urls = 0;
    // With no document to take a code page from, it is detected from the bytes of --url.
    SeqOutcome outcome = WriteSequentialUrls(f, DetectCodePage(f.url), [&](std::string_view url) {
        out.Line(url);
        ++urls;
    });
    // A failed outcome leaves before Finish, so the buffer is not written out and no count is
    // printed.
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
        {"url", "URL", "the folder URL (up to the last /); one * stands for --from..--to"},
        {"from", "A", "first value of the *"},
        {"to", "B", "last value of the * (the width comes from --from)"},
        {"prefix", "P", "text before the number"},
        {"first", "N", "first file number"},
        {"last", "M", "last file number (the zero-fill width comes from it)"},
        {"suffix", "S", "text behind the number"},
        {"ext", "E", "extension, with or without the dot"},
        {"no-pad", "", "do not zero-fill the file numbers"},
    },
    RunSeq,
};

}  // namespace kirrow::cli
