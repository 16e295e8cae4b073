/*
 * Gives the entries of a job file new names and writes the resulting job. The options are checked
 * first, then the input is split into lines, and one of two writers, by template or by base string
 * and number, passes its lines to a shared sink. The sink sends them to Output and, under --stats,
 * to a JobCounter, so the count is taken from the job as written.
 */
#include <optional>

#include "cli/command.h"
#include "cli/field_values.h"
#include "convert/job_reader.h"
#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

constexpr Option kKind =
    KindOptionRow({"the download manager of the job (required)", "ジョブのダウンロードマネージャ (必須)"});
constexpr Option kBaseName{"base-name", "S", {"base string of the new names", "新しい名前の基本文字列"}};
constexpr Option kStart{
    "start",
    "N",
    {"first number (its width is kept); required, but --template's *num* starts at 1 without it",
     "数字の初期値 (桁数を保つ)。必須だが、--template の *num* は省くと 1 から"}};
constexpr Option kNumberFirst{
    "number-first", "", {"the number stands before the base string", "数字を基本文字列の前に付ける"}};
constexpr Option kTemplate{
    "template",
    "T",
    {"aria2 only: names from *name* *ext* *num* *host* *dir* *date*, \"/\" for folders below "
     "dir=; not with --base-name or --number-first",
     "aria2 だけ: *name* *ext* *num* *host* *dir* *date* で名前を作る。\"/\" で dir= の下のフォルダを"
     "区切る。--base-name、--number-first とは併用不可"}};

int RunRename(const Args& args) {
    const DLKindInfo& kind = KindOf(args, kKind);
    const bool by_template = args.Has(kTemplate);
    // --start is not listed because the template writer takes it too, for *num*. This check and
    // the next come before ReadInput, so wrong usage is reported without waiting on standard
    // input.
    Exclusive(args, kTemplate, {kBaseName, kNumberFirst});
    if (by_template && kind.kind != DLKind::Aria2) throw UsageError(Text(Msg::TemplateKind, {kind.word}));
    RenameFields fields;
    fields.base_name = FieldValue(args, kBaseName);
    fields.start = FieldValue(args, kStart);
    fields.number_first = args.Has(kNumberFirst);
    std::string name_template = FieldValue(args, kTemplate);
    Input input = ReadInput(args);
    DocLines lines = input.mapped ? DocLines::OfMappedText(input.text) : DocLines::OfText(input.text);
    if (lines.empty()) throw NothingProduced(Text(Msg::EmptyInput));
    // Written as it goes: every check comes before the first line.
    Output out(args, kind.windows_program);
    // Stays empty without --stats, and the sink then just writes.
    std::optional<JobCounter> counter;
    if (args.Has(kStats)) counter.emplace(kind.kind, input.cp);
    LineSink sink = [&](std::string_view line) {
        out.Line(line);
        if (counter) counter->Line(line);
    };
    RenameOutcome outcome = by_template
                                ? WriteAria2ByTemplate(lines, name_template, fields.start, input.cp, sink)
                                : WriteRenameJob(lines, kind.kind, fields, input.cp, sink);
    // Thrown before Finish: Output has no flushing destructor, so lines still in its buffer are
    // dropped rather than written after a failure.
    if (!outcome.done) throw kirrow::Error(outcome.message);
    out.Finish();
    if (counter) Stat(args, Text(Msg::StatsEntries, {std::to_string(counter->Counts().entries)}));
    return kOk;
}

}  // namespace

extern const Command kRenameCommand = {
    "rename",
    "[FILE]",
    {"give the entries of a job file new names from a base string and a number, or by a template",
     "ジョブファイルのエントリに基本文字列と数字、またはテンプレートで新しい名前を付ける"},
    true,
    {
        kKind,
        kBaseName,
        kStart,
        kNumberFirst,
        kTemplate,
    },
    RunRename,
};

}  // namespace kirrow::cli
