/*
 * Checks the fields of the create step and turns a list of lines into a job. CreateJob gathers in
 * one string what WriteJob hands line by line to a sink. WriteJob returns at the first check that
 * fails, so the order of the checks decides which message comes out. Only then does it build the
 * writer, with the settings JobFileSet makes from the same fields. The free sub-folder goes
 * through SubFolderLevels twice: once to see whether anything is left of it, once for the real
 * path.
 */
#include "convert/job_create.h"

#include "convert/name_template.h"
#include "convert/whole_number.h"
#include "text/strings.h"

namespace kirrow {

namespace {

JobOutcome Refuse(JobOutcome::Status status, Message message) {
    JobOutcome outcome;
    outcome.status = status;
    outcome.message = std::move(message);
    return outcome;
}

// The free sub-folder is a folder below the download folder: its levels,
// split at "\" and "/", each made safe and followed by the separator; empty,
// "." and ".." levels are dropped (they would climb out).
std::string SubFolderLevels(std::string_view sub, char separator, CodePage cp,
                            NameLimit limit = NameLimit::Bytes) {
    std::string out;
    std::size_t start = 0;
    // Runs one past the end, so the last level is cut too when no separator follows it.
    for (std::size_t i = 0; i <= sub.size(); ++i) {
        // In a double-byte code page the second byte of a character can be the "\" byte; only one
        // that starts a character splits.
        bool cut = i == sub.size() || sub[i] == '/' || (sub[i] == '\\' && IsCharStart(sub, i, cp));
        if (!cut) continue;
        std::string_view level = sub.substr(start, i - start);
        start = i + 1;
        std::string_view bare = Trim(level);
        // The trimmed form serves this test alone; the level itself goes on untrimmed. With "/" as
        // separator, "a/../b" gives "a/b/".
        if (bare.empty() || bare == "." || bare == "..") continue;
        std::string safe = SafePathPart(level, cp);
        EndWholeCharacter(safe, 0, cp);
        FitName(safe, limit, cp, false);
        out += safe;
        out += separator;
    }
    return out;
}

}  // namespace

// An empty folder comes back as the bare separator, which is a root, so a caller for whom empty
// means "none" has to test first.
std::string WithSeparator(std::string folder, char separator, CodePage cp) {
    bool ends = !folder.empty() && (folder.back() == '/' || folder.back() == '\\') &&
                IsCharStart(folder, folder.size() - 1, cp);
    if (!ends) folder += separator;
    return folder;
}

TDLFileSet JobFileSet(const JobFields& fields, DLKind kind, CodePage cp) {
    TDLFileSet files;
    std::string folder(Trim(fields.folder));
    const char separator = FolderSeparator(folder, kind, cp);
    if (!folder.empty()) folder = WithSeparator(std::move(folder), separator, cp);
    if (fields.sort == kFreeSubFolder)
        folder += SubFolderLevels(Trim(fields.subfolder), separator, cp, NameLimitOf(kind));
    files.DLFolder = std::move(folder);
    // With default names both fields keep what TDLFileSet starts with; a template takes the start
    // number but no base name.
    if (fields.naming != kDefaultNames) {
        if (fields.naming != kTemplateNames) files.BaseName = std::string(Trim(fields.base_name));
        files.StartNumber = std::string(Trim(fields.start));
    }
    files.NumberPlace = fields.number_first ? kNumberBefore : kNumberAfter;
    return files;
}

JobOutcome CreateJob(const std::vector<std::string_view>& lines, DLKind kind, const JobFields& fields,
                     CodePage cp, std::string_view name_template) {
    std::string text;
    JobOutcome outcome = WriteJob(DocLines::OfList(lines), kind, fields, cp, name_template, CrLfSink(text));
    if (outcome.status == JobOutcome::Done) outcome.text = std::move(text);
    return outcome;
}

JobOutcome WriteJob(const DocLines& lines, DLKind kind, const JobFields& fields, CodePage cp,
                    std::string_view name_template, const LineSink& sink) {
    if (fields.naming == kNewNames && fields.start.empty()) {
        return Refuse(JobOutcome::FieldError, MessageId::NoStartNumber);
    }
    // Parsed here for its error alone; the writer is given the template text again.
    if (fields.naming == kTemplateNames) {
        Message error = ParseNameTemplate(name_template, cp).error;
        if (error) return Refuse(JobOutcome::FieldError, error);
    }
    int level_count = 0;
    // The levels field is read for this choice only, so a bad number left in it does not matter
    // otherwise. Zero is accepted.
    if (fields.sort == kLevelFolders) {
        auto levels = ParseWholeNumber(fields.levels);
        if (!levels || *levels < 0) return Refuse(JobOutcome::FieldError, MessageId::BadLevelCount);
        level_count = *levels;
    }
    // Blank, or only levels that would climb: no sub-folder given.
    if (fields.sort == kFreeSubFolder && SubFolderLevels(Trim(fields.subfolder), '/', cp).empty()) {
        return Refuse(JobOutcome::FieldError, MessageId::NoSubFolder);
    }
    // A folder of blanks only is no folder either.
    if (Trim(fields.folder).empty()) return Refuse(JobOutcome::FieldError, MessageId::NoFolder);

    // Nothing to write: no line, no entry (or ReGet's header alone).
    if (lines.empty()) return Refuse(JobOutcome::NothingMade, MessageId::NoJob);
    DownLoadListWriter writer(lines, kind, JobFileSet(fields, kind, cp), level_count, fields.naming,
                              fields.level_only, cp, name_template);
    if (writer.Entries() == 0) return Refuse(JobOutcome::NothingMade, MessageId::NoJob);
    writer.Write(sink);
    JobOutcome done;
    done.same_names = writer.SameNames();
    done.shortened = writer.Shortened();
    return done;
}

}  // namespace kirrow
