#include "cli/command.h"
#include "cli/field_values.h"
#include "convert/job_create.h"
#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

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
    else if (name == "default")
        f.naming = kDefaultNames;
    else if (name == "new")
        f.naming = kNewNames;
    else if (name == "append")
        f.naming = kAddToDefaultNames;
    else
        throw UsageError("--name takes default, new or append, not '" + name + "'");
    if (f.naming == kDefaultNames) {
        for (std::string_view o : {"base-name", "start", "number-first"}) {
            if (args.Has(o)) throw UsageError("--" + std::string(o) + " needs --name new or append");
        }
    }
    f.base_name = FieldValue(args, "base-name");
    f.start = FieldValue(args, "start");
    f.number_first = args.Has("number-first");
    return f;
}

int RunJob(const Args& args) {
    DLKind kind = KindOption(args, {{"getright", DLKind::GetRight},
                                    {"reget", DLKind::ReGet},
                                    {"iria", DLKind::Iria},
                                    {"iria6", DLKind::Iria6},
                                    {"aria2", DLKind::Aria2}});
    JobFields fields = FieldsOf(args);
    Input input = ReadInput(args);
    std::vector<std::string_view> lines = SplitLines(input.text);
    if (lines.empty()) throw NothingProduced("kirrow-cli job: the input is empty");
    JobOutcome outcome = CreateJob(lines, kind, fields, input.cp, FieldValue(args, "template"));
    if (outcome.status == JobOutcome::FieldError) throw kirrow::Error(outcome.message);
    if (outcome.status == JobOutcome::NothingMade) throw NothingProduced(outcome.message);
    WriteDocument(args, outcome.text);
    return kOk;
}

}  // namespace

extern const Command kJobCommand = {
    "job",
    "[FILE]",
    "turn a URL list into a download-manager job file",
    true,
    {
        {"kind", "getright|reget|iria|iria6|aria2", "the download manager (required)"},
        {"folder", "DIR", "download folder"},
        {"levels", "N", "sub-folders from the lowest N directory levels of each URL"},
        {"level-only", "", "only the level N steps above the file becomes a sub-folder"},
        {"subfolder", "PATH", "one sub-folder (xx\\yy) for every entry; not with --levels"},
        {"name", "default|new|append", "the URLs' own names, new names, or text added to them"},
        {"base-name", "S", "base string of the new names"},
        {"start", "N", "first number of the new names (its width is kept)"},
        {"number-first", "", "the number stands before the base string"},
        {"template", "T",
         "names from *name* *ext* *num* *host* *dir* *date*, \"/\" for folders; not with --name"},
    },
    RunJob,
};

}  // namespace kirrow::cli
