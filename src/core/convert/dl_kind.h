// The download managers a job file can be made for: one row each, read by the
// job writer, the download-destination dialog, the window's menus and kirrow-cli.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace kirrow {

// The save dialog's file types; the numbers are its 1-based type index.
enum class SaveType { Text = 1, List = 2, GetRight = 3, ReGet = 4, Iria = 5, Html = 6, Any = 7 };
constexpr int FilterIndex(SaveType type) { return static_cast<int>(type); }

// The numbers are the menu tags and the values the settings store.
enum class DLKind { GetRight = 3, ReGet = 4, Iria = 5, Iria6 = 6, Aria2 = 7 };

// What one line of an entry holds after its fixed text.
enum class JobField { None, Url, Folder, Name, FolderAndName, SaveAs };
// When a line of an entry is written.
enum class JobLineWhen { Always, Renamed, FolderGiven, NameGiven };

struct JobLine {
    std::string_view prefix;
    JobField field = JobField::None;
    JobLineWhen when = JobLineWhen::Always;
};

struct DLKindInfo {
    DLKind kind;
    std::string_view word;           // kirrow-cli's --kind value
    std::string_view caption;        // the manager's name in the dialog's caption
    std::string_view extension;      // the job file's extension, with its dot
    SaveType save_type;              // the save dialog's file type of the job
    std::string_view modify_name;    // the manager as the rename check's message names it
    std::string_view header;         // a line before the first entry, or empty
    bool slash_only;                 // folders always use "/" whatever the download folder
    bool windows_program;            // read by a Windows program: CR LF line ends
    std::span<const JobLine> entry;  // the lines of one entry
};

namespace job_layout {
using enum JobField;
using enum JobLineWhen;
inline constexpr JobLine kGetRight[] = {{"URL: ", Url}, {"File: ", FolderAndName}, {""}};
inline constexpr JobLine kReGet[] = {{";"},
                                     {"Info="},
                                     {"StoreIn=", Folder},
                                     {"SaveAs=", SaveAs},
                                     {"Advanced=0"},
                                     {"Login=0"},
                                     {"Password="},
                                     {"UserName="},
                                     {"_RemoteFileSize=-1"},
                                     {"_State=0"},
                                     {"_RealFileName=", FolderAndName},
                                     {"URL=", Url}};
inline constexpr JobLine kIria[] = {
    {"URL=", Url}, {"Folder=", Folder}, {"SaveAs=", Name, Renamed}, {"Date="}, {"ID=0"}, {""}};
inline constexpr JobLine kIria6[] = {{"URL=", Url},
                                     {"Folder=", Folder},
                                     {"SaveAs=", SaveAs},
                                     {"CRC="},
                                     {"Priority=0"},
                                     {"TimerStartUse=0"},
                                     {"TimerEndUse=0"},
                                     {"TimerStartTime=0:00:00"},
                                     {"TimerEndTime=0:00:00"},
                                     {"IsOK=0"},
                                     {"CookieStr="},
                                     {"ID=0"},
                                     {""}};
inline constexpr JobLine kAria2[] = {{"", Url}, {"  dir=", Folder, FolderGiven}, {"  out=", Name, NameGiven}};
}  // namespace job_layout

inline constexpr std::string_view kReGetHeader = "; Created by ReGet Pro version 1.4 (build 393)";

inline constexpr std::array<DLKindInfo, 5> kDLKinds = {{
    {DLKind::GetRight, "getright", "GetRight", ".grx", SaveType::GetRight, "GetRight", "", false, true,
     job_layout::kGetRight},
    {DLKind::ReGet, "reget", "ReGet", ".wrg", SaveType::ReGet, "ReGet", kReGetHeader, false, true,
     job_layout::kReGet},
    {DLKind::Iria, "iria", "Iria", ".iri", SaveType::Iria, "iria", "", false, true, job_layout::kIria},
    {DLKind::Iria6, "iria6", "Iria", ".iri", SaveType::Iria, "iria", "", false, true, job_layout::kIria6},
    // aria2c -i takes the saved text as it is: a plain text document.
    {DLKind::Aria2, "aria2", "aria2", ".txt", SaveType::Text, "aria2", "", true, false, job_layout::kAria2},
}};

// The number a job action of the window carries for its kind.
constexpr int MenuTag(DLKind kind) { return static_cast<int>(kind); }

constexpr const DLKindInfo& KindInfo(DLKind kind) {
    for (const DLKindInfo& info : kDLKinds) {
        if (info.kind == kind) return info;
    }
    return kDLKinds.front();
}

// The row whose word is `word`, or nullptr.
constexpr const DLKindInfo* KindByWord(std::string_view word) {
    for (const DLKindInfo& info : kDLKinds) {
        if (info.word == word) return &info;
    }
    return nullptr;
}

}  // namespace kirrow
