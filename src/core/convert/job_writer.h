// Download-manager job files: the entries of a URL list with their folder and
// file name, in the line layout of each download manager.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <string>
#include <string_view>
#include <vector>

#include "convert/dl_kind.h"
#include "convert/name_template.h"
#include "text/code_page.h"
#include "text/line_store.h"

namespace kirrow {

// Where the number stands in a new name.
enum class NumberAt { Before = 100, After = 200 };
inline constexpr NumberAt kNumberBefore = NumberAt::Before;
inline constexpr NumberAt kNumberAfter = NumberAt::After;

// The naming choice (the dialog's RG1 index): the URL's own names, new names,
// or text added to them.
enum class Naming { Default = 0, New = 1, AddToDefault = 2, Template = 3 };
inline constexpr Naming kDefaultNames = Naming::Default;
inline constexpr Naming kNewNames = Naming::New;
inline constexpr Naming kAddToDefaultNames = Naming::AddToDefault;
// Names and folder levels from a naming template; StartNumber is its first *num*.
inline constexpr Naming kTemplateNames = Naming::Template;

struct TDLFileSet {
    std::string DLFolder;     // ends with the folder separator; may hold a free sub-folder
    std::string BaseName;     // base of new names; empty for the default names
    std::string StartNumber;  // trimmed; empty: no number
    NumberAt NumberPlace = kNumberAfter;
};

// "\" for a Windows path (a single-byte "\" in it, or a drive letter and ":"
// at its start), "/" otherwise.
bool IsWindowsPath(std::string_view path, CodePage cp);
// How a "+" of a URL decodes in the kind's folder and file names: aria2 on
// Linux keeps it; the Windows kinds make it a blank.
inline PlusRule NamePlusRule(DLKind kind) {
    return KindInfo(kind).windows_program ? PlusRule::Blank : PlusRule::Plus;
}

// The separator of a job's folders: always "/" for aria2.
char FolderSeparator(std::string_view folder, DLKind kind, CodePage cp);

// A folder level or file name that cannot leave its folder: "\", "/", ":"
// and bytes below 32 become "_" ("\" only where a character starts).
std::string SafePathPart(std::string_view part, CodePage cp);

// Line i of the result is the download folder of input line i. Throws
// ConvertError on an invalid escape in a URL when level_count > 0.
std::vector<std::string> MakeFolderList(const std::vector<std::string_view>& lines,
                                        std::string_view dl_folder, int level_count, bool DanOnly,
                                        char separator, CodePage cp, NameLimit limit = NameLimit::Bytes);

// base + counter + ext (kNumberAfter) or counter + base + ext; advances the
// counter keeping its width. Throws ConvertError when the counter is not a
// whole number, CounterRangeError when it has passed 2147483647.
std::string MakeSaveName(std::string_view base_name, std::string& counter, std::string_view ext,
                         NumberAt number_place, CodePage cp);
// The stem of the composed name followed by the stem of the default name.
std::string JoinNameStems(std::string_view default_name, std::string_view composed, CodePage cp);

// The uses of a name counter (MakeSaveName) counted ahead of naming: Use
// throws what the same uses of MakeSaveName would throw, in the same use.
class CounterUses {
public:
    explicit CounterUses(std::string start);
    void Use(std::size_t uses = 1);

private:
    std::string counter_;  // advanced as MakeSaveName advances it
    bool plain_ = false;   // from zero up: counted as a number instead
    int64_t value_ = 0;
};

// Job lines in their text form: CR LF after every line, the last one too.
struct JobText {
    std::string text;
    std::size_t lines = 0;
};

// The job for `lines` (nothing for empty input; ReGet: the header alone when
// no line qualified). Throws ConvertError (counter, escape), CounterRangeError
// before any text is returned, and Error for a naming template that cannot be used.
JobText MakeDownLoadList(const std::vector<std::string_view>& lines, DLKind kind, TDLFileSet files,
                         int level_count, Naming NameMode, bool DanOnly, CodePage cp,
                         std::string_view name_template = {});

// The same job written as it goes: the constructor runs every check that can
// fail (a template that cannot be used, an escape in a URL, a counter that is
// no whole number or would run past its largest value) and throws as
// MakeDownLoadList would,
// so Write never fails and never leaves half a job.
class DownLoadListWriter {
public:
    DownLoadListWriter(const DocLines& lines, DLKind kind, TDLFileSet files, int level_count, Naming NameMode,
                       bool DanOnly, CodePage cp, std::string_view name_template = {});
    // The URL lines that become entries.
    std::size_t Entries() const { return entries_; }
    // Hands every line of the job to `sink`; returns how many there were.
    std::size_t Write(const LineSink& sink);
    // After Write: the entries saved under the name of an earlier entry in
    // the same folder (names the job leaves to the URLs; numbered ones never
    // meet). The download manager then renames or overwrites them.
    std::size_t SameNames() const { return same_names_; }
    // The entries of the last Write whose folder levels or name were cut
    // down to what the file system takes.
    std::size_t Shortened() const { return shortened_; }

private:
    DocLines lines_;
    DLKind kind_;
    TDLFileSet files_;
    int level_count_;
    Naming name_mode_;
    bool dan_only_;
    CodePage cp_;
    std::size_t entries_ = 0;
    std::size_t same_names_ = 0;
    std::size_t shortened_ = 0;
    std::optional<TemplateNamer> namer_;
};

}  // namespace kirrow
