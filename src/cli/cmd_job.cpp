#include <optional>

#include "cli/command.h"
#include "cli/field_values.h"
#include "convert/job_create.h"
#include "convert/job_reader.h"
#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

constexpr std::string_view kNamings[] = {"default", "new", "append"};

constexpr Option kKind = KindOptionRow("the download manager (required)");
constexpr Option kFolder{"folder", "DIR", "download folder", 'd'};
constexpr Option kLevels{"levels", "N", "sub-folders from the lowest N directory levels of each URL"};
constexpr Option kLevelOnly{"level-only", "", "only the level N steps above the file becomes a sub-folder"};
constexpr Option kSubfolder{"subfolder", "PATH",
                            "one sub-folder (xx\\yy) for every entry; not with --levels"};
constexpr Option kName{"name", "HOW", "the URLs' own names, new names, or text added to them", 0, kNamings};
constexpr Option kBaseName{"base-name", "S", "base string of the new names"};
constexpr Option kStart{"start", "N", "first number of the new names (its width is kept)"};
constexpr Option kNumberFirst{"number-first", "", "the number stands before the base string"};
constexpr Option kTemplate{
    "template", "T", "names from *name* *ext* *num* *host* *dir* *date*, \"/\" for folders; not with --name"};

JobFields FieldsOf(const Args& args) {
    Exclusive(args, kLevels, {kSubfolder});
    Exclusive(args, kTemplate, {kName, kBaseName, kNumberFirst});
    JobFields f;
    f.folder = FieldValue(args, kFolder);
    if (args.Has(kLevels)) {
        f.sort = kLevelFolders;
        f.levels = FieldValue(args, kLevels);
    } else if (args.Has(kSubfolder)) {
        f.sort = kFreeSubFolder;
        f.subfolder = FieldValue(args, kSubfolder);
    }
    f.level_only = args.Has(kLevelOnly);
    std::string name = args.ValueOr(kName, "default");
    if (args.Has(kTemplate))
        f.naming = kTemplateNames;
    else
        f.naming = name == "new" ? kNewNames : name == "append" ? kAddToDefaultNames : kDefaultNames;
    if (f.naming == kDefaultNames) {
        for (const Option& o : {kBaseName, kStart, kNumberFirst}) {
            if (args.Has(o)) throw UsageError(Text(Msg::NeedsNameMode, {o.Flag()}));
        }
    }
    f.base_name = FieldValue(args, kBaseName);
    f.start = FieldValue(args, kStart);
    f.number_first = args.Has(kNumberFirst);
    return f;
}

int RunJob(const Args& args) {
    const DLKindInfo& kind = KindOf(args, kKind);
    JobFields fields = FieldsOf(args);
    Input input = ReadInput(args);
    DocLines lines = input.mapped ? DocLines::OfMappedText(input.text) : DocLines::OfText(input.text);
    if (lines.empty()) throw NothingProduced(Text(Msg::EmptyInput));
    // Written as it goes: WriteJob checks everything before the first line.
    Output out(args, kind.windows_program);
    std::optional<JobCounter> counter;
    if (args.Has(kStats)) counter.emplace(kind.kind, input.cp);
    JobOutcome outcome =
        WriteJob(lines, kind.kind, fields, input.cp, FieldValue(args, kTemplate), [&](std::string_view line) {
            out.Line(line);
            if (counter) counter->Line(line);
        });
    if (outcome.status == JobOutcome::FieldError) throw kirrow::Error(outcome.message);
    if (outcome.status == JobOutcome::NothingMade)
        throw NothingProduced(CoreText(args.command, outcome.message));
    out.Finish();
    if (counter) {
        JobCounts counts = counter->Counts();
        Stat(args, Text(Msg::StatsEntries, {std::to_string(counts.entries)}));
        Stat(args, Text(Msg::StatsFolders, {std::to_string(counts.folders)}));
        Stat(args, Text(Msg::StatsShortened, {std::to_string(outcome.shortened)}));
    }
    return kOk;
}

}  // namespace

extern const Command kJobCommand = {
    "job",
    "[FILE]",
    "turn a URL list into a download-manager job file",
    true,
    {
        kKind,
        kFolder,
        kLevels,
        kLevelOnly,
        kSubfolder,
        kName,
        kBaseName,
        kStart,
        kNumberFirst,
        kTemplate,
    },
    RunJob,
};

}  // namespace kirrow::cli
