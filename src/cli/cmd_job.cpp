#include <optional>

#include "cli/command.h"
#include "cli/field_values.h"
#include "cli/send.h"
#include "convert/job_create.h"
#include "convert/job_reader.h"
#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

constexpr std::string_view kNamings[] = {"default", "new", "append"};

JobFields FieldsOf(const Args& args) {
    Exclusive(args, "levels", {"subfolder"});
    Exclusive(args, "template", {"name", "base-name", "number-first"});
    JobFields f;
    f.folder = FieldValue(args, "folder");
    if (args.Has("levels")) {
        f.sort = kLevelFolders;
        f.levels = FieldValue(args, "levels");
    } else if (args.Has("subfolder")) {
        f.sort = kFreeSubFolder;
        f.subfolder = FieldValue(args, "subfolder");
    }
    f.level_only = args.Has("level-only");
    std::string name = args.ValueOr("name", "default");
    if (args.Has("template"))
        f.naming = kTemplateNames;
    else
        f.naming = name == "new" ? kNewNames : name == "append" ? kAddToDefaultNames : kDefaultNames;
    if (f.naming == kDefaultNames) {
        for (std::string_view o : {"base-name", "start", "number-first"}) {
            if (args.Has(o)) throw UsageError(Text(Msg::NeedsNameMode, {"--" + std::string(o)}));
        }
    }
    f.base_name = FieldValue(args, "base-name");
    f.start = FieldValue(args, "start");
    f.number_first = args.Has("number-first");
    return f;
}

// The job's text for --send, CR LF after every line.
int SendJobOf(const Args& args, const DocLines& lines, DLKind kind, const JobFields& fields, CodePage cp) {
    std::string text;
    JobOutcome outcome =
        WriteJob(lines, kind, fields, cp, FieldValue(args, "template"), [&](std::string_view line) {
            text += line;
            text += "\r\n";
        });
    if (outcome.status == JobOutcome::FieldError) throw kirrow::Error(outcome.message);
    if (outcome.status == JobOutcome::NothingMade) throw NothingProduced(outcome.message);
    return SendJob(args, text, cp);
}

int RunJob(const Args& args) {
    const DLKindInfo& kind = KindOf(args);
    CheckSendOptions(args, kind.kind == DLKind::Aria2);
    JobFields fields = FieldsOf(args);
    Input input = ReadInput(args);
    DocLines lines = DocLines::OfText(input.text);
    if (lines.empty()) throw NothingProduced(Text(Msg::EmptyInput));
    if (args.Has("send")) return SendJobOf(args, lines, kind.kind, fields, input.cp);
    // Written as it goes: WriteJob checks everything before the first line.
    Output out(args, kind.windows_program);
    std::optional<JobCounter> counter;
    if (args.Has("stats")) counter.emplace(kind.kind, input.cp);
    JobOutcome outcome = WriteJob(lines, kind.kind, fields, input.cp, FieldValue(args, "template"),
                                  [&](std::string_view line) {
                                      out.Line(line);
                                      if (counter) counter->Line(line);
                                  });
    if (outcome.status == JobOutcome::FieldError) throw kirrow::Error(outcome.message);
    if (outcome.status == JobOutcome::NothingMade) throw NothingProduced(outcome.message);
    out.Finish();
    if (counter) {
        JobCounts counts = counter->Counts();
        Stat(args, Text(Msg::StatsEntries, {std::to_string(counts.entries)}));
        Stat(args, Text(Msg::StatsFolders, {std::to_string(counts.folders)}));
    }
    return kOk;
}

std::vector<Option> JobOptions() {
    std::vector<Option> options = {
        KindOptionRow("the download manager (required)"),
        {"folder", "DIR", "download folder", 'd'},
        {"levels", "N", "sub-folders from the lowest N directory levels of each URL"},
        {"level-only", "", "only the level N steps above the file becomes a sub-folder"},
        {"subfolder", "PATH", "one sub-folder (xx\\yy) for every entry; not with --levels"},
        {"name", "HOW", "the URLs' own names, new names, or text added to them", 0, kNamings},
        {"base-name", "S", "base string of the new names"},
        {"start", "N", "first number of the new names (its width is kept)"},
        {"number-first", "", "the number stands before the base string"},
        {"template", "T",
         "names from *name* *ext* *num* *host* *dir* *date*, \"/\" for folders; not with --name"},
    };
    for (Option& o : SendOptionRows()) options.push_back(o);
    return options;
}

}  // namespace

extern const Command kJobCommand = {
    "job", "[FILE]",     "turn a URL list into a download-manager job file, or hand it to aria2",
    true,  JobOptions(), RunJob,
};

}  // namespace kirrow::cli
