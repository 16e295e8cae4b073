// Reading job files back: the URL list of a job, and new target names for
// the entries of a GetRight, ReGet or Iria job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/job_writer.h"
#include "text/code_page.h"

namespace kirrow {

inline constexpr std::string_view kNoRelistMessage = "作成できませんでした";

// The URL of every line that begins with "URL" (any case): the line from its
// first "http:", "https:" or "ftp:" on.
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
// no line is added or removed. kind is GetRight, ReGet or Iria (both Iria
// layouts). Throws IndexError for a ReGet "SaveAs=" line fewer than seven
// lines from the end or an Iria one among the first two lines, ConvertError
// for a start number that is not a whole number.
std::string ChangeDLFileNames(std::vector<std::string_view> lines, DLKind kind, TDLFileSet files,
                              CodePage cp);

// The rename step of the dialog's modify mode.
struct RenameFields {
    std::string base_name;      // Edit2
    std::string start;          // Edit3
    bool number_first = false;  // CheckBox1
};
struct RenameOutcome {
    bool done = false;
    std::string text;     // the renamed job (CR LF after every line)
    std::string message;  // the dialog's message when not done (UTF-8)
};
RenameOutcome RenameJob(std::vector<std::string_view> lines, DLKind kind, const RenameFields& fields,
                        CodePage cp);

}  // namespace kirrow
