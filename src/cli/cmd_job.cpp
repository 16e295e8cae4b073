/*
 * Turns a URL list into a job for one download manager, written to the output or handed to aria2.
 * RunJob settles the kind, the send options and the job fields before it calls ReadInput, then
 * gives the lines to WriteJob, whose callback receives the job line by line. With --send the lines
 * are gathered into one text for SendJob; otherwise they go to the Output as they come. On both
 * ways Refusal looks at the outcome before the job is sent or finished.
 */
#include <optional>

#include "cli/command.h"
#include "cli/fetch.h"
#include "cli/field_values.h"
#include "cli/send.h"
#include "cli/url_lines.h"
#include "convert/job_create.h"
#include "convert/job_reader.h"
#include "text/errors.h"
#include "text/line_store.h"

namespace kirrow::cli {

namespace {

// FieldsOf compares the value of --name with these same spellings and takes whatever it does not
// know as the default, so a word added here needs a branch there.
constexpr std::string_view kNamings[] = {"default", "new", "append"};

constexpr Option kKind = KindOptionRow({"the download manager (required)", "ダウンロードマネージャ (必須)"});
constexpr Option kFolder{"folder", "DIR", {"download folder", "ダウンロードフォルダ"}, 'd'};
constexpr Option kLevels{"levels",
                         "N",
                         {"sub-folders from the lowest N directory levels of each URL",
                          "各 URL の下から N 段のディレクトリを振り分けフォルダにする"}};
constexpr Option kLevelOnly{"level-only",
                            "",
                            {"only the level N steps above the file becomes a sub-folder",
                             "ファイルから N 段上の階層だけを振り分けフォルダにする"}};
constexpr Option kSubfolder{"subfolder",
                            "PATH",
                            {"one sub-folder (xx\\yy) for every entry; not with --levels",
                             "全エントリに共通の振り分けフォルダ (xx\\yy)。--levels とは併用不可"}};
constexpr Option kName{"name",
                       "HOW",
                       {"the URLs' own names, new names, or text added to them",
                        "URL のままの名前、新しい名前、または元の名前に付け足す"},
                       0,
                       kNamings};
constexpr Option kBaseName{"base-name", "S", {"base string of the new names", "新しい名前の基本文字列"}};
constexpr Option kStart{
    "start",
    "N",
    {"first number of the new names (its width is kept)", "新しい名前に付ける数字の初期値 (桁数を保つ)"}};
constexpr Option kNumberFirst{
    "number-first", "", {"the number stands before the base string", "数字を基本文字列の前に付ける"}};
constexpr Option kTemplate{
    "template",
    "T",
    {"names from *name* *ext* *num* *host* *dir* *date*, \"/\" for folders; not with --name",
     "*name* *ext* *num* *host* *dir* *date* で名前を作る。\"/\" でフォルダを区切る。--name とは併用不可"}};

// Gathers the options into the fields WriteJob works from. With neither --levels nor --subfolder,
// `sort` keeps the value JobFields starts with. --start is not among the options checked against
// --template, so a template may be given a first number.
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
    // Default names use none of these three options, so giving one is a usage error: --start 001
    // alone throws, while with --name new or --template it passes.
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

// aria2 names are written in UTF-8 whatever the page's code page: what was
// typed (UTF-8) goes in as the page's own bytes, to come out as typed.
void InPageBytes(std::string& typed, CodePage cp) {
    // Only CP932 pages need this: "あ", typed as the UTF-8 bytes E3 81 82, becomes 82 A0. When
    // FromUtf8 fails, the typed text stays as it was.
    std::string bytes;
    if (cp == CodePage::Cp932 && FromUtf8(typed, cp, bytes)) typed = std::move(bytes);
}

// The writer's refusals as the command's.
void Refusal(const Args& args, const JobOutcome& outcome) {
    // Any other status returns normally, and the caller goes on with its output.
    if (outcome.status == JobOutcome::FieldError) throw kirrow::Error(outcome.message);
    if (outcome.status == JobOutcome::NothingMade)
        throw NothingProduced(CoreText(args.command, outcome.message));
}

// The job's text for --send as the file would hold it (the URI lines
// encoded as aria2c takes them), CR LF after every line.
int SendJobOf(const Args& args, const DocLines& lines, const JobFields& fields,
              const std::string& name_template, CodePage cp) {
    std::string text;
    JobOutcome outcome =
        WriteJob(lines, DLKind::Aria2, fields, cp, name_template, [&](std::string_view line) {
            // Only URI lines are encoded; an option line such as dir or out has to go through
            // unchanged, or its name would reach aria2 altered.
            if (IsAria2UriLine(line))
                AppendClientUrl(text, line, cp);
            else
                text += line;
            text += "\r\n";
        });
    // This comes before SendJob because a refusal throws, and a text left empty or cut short must
    // not be sent.
    Refusal(args, outcome);
    if (outcome.same_names > 0) Warn(args, Text(Msg::SameNames, {std::to_string(outcome.same_names)}));
    return SendJob(args, text);
}

int RunJob(const Args& args) {
    const DLKindInfo& kind = KindOf(args, kKind);
    CheckSendOptions(args, kind.kind == DLKind::Aria2);
    JobFields fields = FieldsOf(args);
    std::string name_template = FieldValue(args, kTemplate);
    Input input = ReadInput(args);
    if (kind.kind == DLKind::Aria2) {
        // The code page is known only once the input is read, and both ways to WriteJob need the
        // converted fields, so this stands between the two. Other kinds keep the typed text in
        // UTF-8.
        for (std::string* typed : {&fields.folder, &fields.subfolder, &fields.base_name, &name_template})
            InPageBytes(*typed, input.cp);
    }
    DocLines lines = input.mapped ? DocLines::OfMappedText(input.text) : DocLines::OfText(input.text);
    if (lines.empty()) throw NothingProduced(Text(Msg::EmptyInput));
    // Branches off before the Output below is made; the send builds its text in memory instead.
    if (args.Has(kSend)) return SendJobOf(args, lines, fields, name_template, input.cp);
    // Written as it goes: WriteJob checks everything before the first line.
    Output out(args, kind.windows_program);
    // aria2c fetches the URI lines: those are encoded; the Windows kinds' URLs stay.
    UrlLines url_lines(args, out, input.cp);
    const bool aria2 = kind.kind == DLKind::Aria2;
    std::optional<JobCounter> counter;
    // Made only for --stats; without it the callback skips the counting.
    if (args.Has(kStats)) counter.emplace(kind.kind, input.cp);
    JobOutcome outcome =
        WriteJob(lines, kind.kind, fields, input.cp, name_template, [&](std::string_view line) {
            if (aria2 && IsAria2UriLine(line))
                url_lines.Line(line);
            else
                out.Line(line);
            // Counts the line as WriteJob gave it, not the encoded form that url_lines writes.
            if (counter) counter->Line(line);
        });
    // A refusal throws here, so Finish is not reached for a job that was turned down.
    Refusal(args, outcome);
    out.Finish();
    // Equal names do not fail the command: the job is already finished, the user is warned, and
    // the result is still kOk.
    if (outcome.same_names > 0) Warn(args, Text(Msg::SameNames, {std::to_string(outcome.same_names)}));
    if (counter) {
        JobCounts counts = counter->Counts();
        Stat(args, Text(Msg::StatsEntries, {std::to_string(counts.entries)}));
        Stat(args, Text(Msg::StatsFolders, {std::to_string(counts.folders)}));
    }
    return kOk;
}

}  // namespace

extern const Command kJobCommand = {
    "job",
    "[FILE]",
    {"turn a URL list into a download-manager job file, or hand it to aria2",
     "URL リストからダウンロードマネージャのジョブファイルを作るか、aria2 に渡す"},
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
        kRaw,
        kSend,
        kWait,
        kRpc,
        kRpcSecretFile,
        kFrom,
        kBatch,
        kCacert,
    },
    RunJob,
};

}  // namespace kirrow::cli
