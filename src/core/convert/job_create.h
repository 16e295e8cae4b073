// The create step of the download-destination dialog: its field checks, in
// the dialog's order, and the job text they lead to. The dialog and
// kirrow-cli both call it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/job_writer.h"
#include "text/code_page.h"
#include "text/message.h"

namespace kirrow {

// The sort-folder choice (RG2).
inline constexpr int kNoSortFolders = 0;
inline constexpr int kLevelFolders = 1;
inline constexpr int kFreeSubFolder = 2;

// The dialog's fields as typed.
struct JobFields {
    std::string folder;             // Edit1
    int sort = kNoSortFolders;      // RG2
    std::string levels = "1";       // Edit4
    bool level_only = false;        // cbDanOnly
    std::string subfolder;          // Edit5
    Naming naming = kDefaultNames;  // RG1
    std::string base_name;          // Edit2
    std::string start;              // Edit3
    bool number_first = false;      // CheckBox1
};

struct JobOutcome {
    enum Status { Done, FieldError, NothingMade };
    Status status = Done;
    std::string text;            // the job text (CR LF after every line) when Done
    Message message;             // what the dialog says otherwise
    std::size_t same_names = 0;  // DownLoadListWriter::SameNames when Done
    std::size_t shortened = 0;   // entries whose levels or name were cut to what the file system takes
};

// `folder` with `separator` after it; one that already ends with "\" or "/"
// gets no second one.
std::string WithSeparator(std::string folder, char separator, CodePage cp);

// The settings record the create step hands to the writer.
TDLFileSet JobFileSet(const JobFields& fields, DLKind kind, CodePage cp);

// Checks the fields and writes the job. The writer's conversion errors (a
// start number or a URL escape that is not valid) are thrown as ConvertError.
// `name_template` is the naming template of kTemplateNames.
JobOutcome CreateJob(const std::vector<std::string_view>& lines, DLKind kind, const JobFields& fields,
                     CodePage cp, std::string_view name_template = {});
// CreateJob written as it goes: every check that can fail comes before the
// first line reaches `sink`, so a refusal writes nothing; `text` stays empty.
JobOutcome WriteJob(const DocLines& lines, DLKind kind, const JobFields& fields, CodePage cp,
                    std::string_view name_template, const LineSink& sink);

}  // namespace kirrow
