// Reading job files back: the URL list of a job, new target names for its
// entries, and how many entries and folders it holds.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "convert/job_writer.h"
#include "text/code_page.h"
#include "text/message.h"

namespace kirrow {

// The URL of every line that begins with "URL" (any case): the line from its
// first "http:", "https:" or "ftp:" on. An aria2 URI line (one that does not
// begin with white space or "#") gives its first tab-separated URI when that
// begins with one of those schemes; aria2's option lines are skipped.
// The URLs are views into `lines`.
std::vector<std::string_view> ReListUrls(const std::vector<std::string_view>& lines, CodePage cp);

// The extension taken from the last six bytes of a line: "." + what follows
// their first "."; "." alone when they hold none.
std::string TailExtension(std::string_view line);

// The folder part of a job's target path (ending with its separator, or empty
// when the path has none) and the extension of its name.
struct JobPath {
    std::string folder;
    std::string ext;
};
JobPath SplitJobPath(std::string_view path, CodePage cp);

// The job with new names for its entries, as text (CR LF after every line);
// no line is added or removed, except that an aria2 entry without an "  out="
// line gets one after its option lines (the name's extension then comes from
// the URL's file name). Throws IndexError for a ReGet "SaveAs=" line fewer than seven
// lines from the end or an Iria one among the first two lines, ConvertError
// for a start number that is not a whole number.
std::string ChangeDLFileNames(std::vector<std::string_view> lines, DLKind kind, TDLFileSet files,
                              CodePage cp);

// ChangeDLFileNames written as it goes: every check that can fail runs before
// the first line reaches `sink`, and throws as ChangeDLFileNames throws.
void WriteRenamedJob(const DocLines& job, DLKind kind, TDLFileSet files, CodePage cp, const LineSink& sink);

// Entries of a job, and the distinct folders they go to (aria2 entries
// without "  dir=" add no folder).
struct JobCounts {
    std::size_t entries = 0;
    std::size_t folders = 0;
};
JobCounts CountJob(const std::vector<std::string_view>& lines, DLKind kind, CodePage cp);

// CountJob a line at a time, for a job that is written as it goes.
class JobCounter {
public:
    JobCounter(DLKind kind, CodePage cp);
    void Line(std::string_view line);
    JobCounts Counts() const;

private:
    DLKind kind_;
    CodePage cp_;
    std::string_view url_prefix_, folder_prefix_;
    bool folder_and_name_ = false;
    std::size_t entries_ = 0;
    std::unordered_set<std::string> folders_;
};

// An aria2 URI line: not blank, not a comment, not an option line (those
// begin with white space).
bool IsAria2UriLine(std::string_view line);

// One entry of an aria2 input file as aria2c -i reads it: the URIs of its
// line (tab-separated mirrors) and its "  name=value" option lines, trimmed.
// Views into `job`.
struct Aria2InputEntry {
    std::vector<std::string_view> uris;
    std::vector<std::pair<std::string_view, std::string_view>> options;
};
std::vector<Aria2InputEntry> ReadAria2Input(const std::vector<std::string_view>& job);

// The URL ReListUrls takes from one line; empty when it gives none.
std::string_view ReListUrlOf(std::string_view line, CodePage cp);

// The rename step of the dialog's modify mode.
struct RenameFields {
    std::string base_name;      // Edit2
    std::string start;          // Edit3
    bool number_first = false;  // CheckBox1
};
struct RenameOutcome {
    bool done = false;
    std::string text;  // the renamed job (CR LF after every line)
    Message message;   // the dialog's message when not done
};
RenameOutcome RenameJob(std::vector<std::string_view> lines, DLKind kind, const RenameFields& fields,
                        CodePage cp);
// RenameJob written as it goes (nothing reaches `sink` when it is not done or
// throws); `text` stays empty.
RenameOutcome WriteRenameJob(const DocLines& lines, DLKind kind, const RenameFields& fields, CodePage cp,
                             const LineSink& sink);

// The aria2 job with each entry named from its URL by a naming template: the
// template's folder levels go below the entry's download folder ("  dir="
// and a folder part of "  out="). Below a "  dir=" that whole folder is
// written into "  dir=" and the name alone into "  out="; an entry without
// "  dir=" gets no such line (aria2 would take it from its working folder,
// not from its -d folder): its levels go into "  out=" before the name.
// "  out=" is rewritten, or added after the options. Names are made unique
// in their final folder. `start` is the first *num* ("1" when blank). An
// entry the template gives no name (http://host/) stays as it is. Not done,
// with the message, for a template that cannot be used; throws ConvertError
// for a start that is not a whole number when *num* is used.
RenameOutcome RenameAria2ByTemplate(const std::vector<std::string_view>& job, std::string_view name_template,
                                    std::string_view start, CodePage cp);
// RenameAria2ByTemplate written as it goes, every check before the first line.
RenameOutcome WriteAria2ByTemplate(const DocLines& job, std::string_view name_template,
                                   std::string_view start, CodePage cp, const LineSink& sink);

}  // namespace kirrow
