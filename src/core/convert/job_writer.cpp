#include "convert/job_writer.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>

#include "convert/ascii_case.h"
#include "convert/name_limit.h"
#include "convert/name_template.h"
#include "convert/url.h"
#include "convert/whole_number.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow {

bool IsWindowsPath(std::string_view path, CodePage cp) {
    bool drive = path.size() >= 2 && path[1] == ':' &&
                 ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive || Contains(path, "\\", cp);
}

char FolderSeparator(std::string_view folder, DLKind kind, CodePage cp) {
    if (KindInfo(kind).slash_only) return '/';
    return IsWindowsPath(folder, cp) ? '\\' : '/';
}

namespace {

// UrlFileName without a copy: the part after the last "/" of a text with
// two or more (a "/" is never the second byte of a character).
bool IsBadPathByte(std::string_view part, std::size_t i, CodePage cp) {
    unsigned char c = static_cast<unsigned char>(part[i]);
    // "/", ":" and control bytes are never the second byte of a character.
    return c < 32 || c == '/' || c == ':' || (c == '\\' && IsCharStart(part, i, cp));
}

bool IsSafe(std::string_view part, CodePage cp) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (IsBadPathByte(part, i, cp)) return false;
    }
    return true;
}

// Makes out[from..] safe as one path part.
void MakeSafe(std::string& out, std::size_t from, CodePage cp) {
    std::string_view part = std::string_view(out).substr(from);
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (IsBadPathByte(part, i, cp)) out[from + i] = '_';
    }
}

bool NeedsDecoding(std::string_view piece) {
    for (char c : piece) {
        if (c == '%' || c == '+') return true;
    }
    return false;
}

// Whether a piece decodes to "." or "..": only short ones can.
bool IsDotLevel(std::string_view piece) {
    if (piece.size() > 6) return false;
    if (!NeedsDecoding(piece)) return piece == "." || piece == "..";
    std::string decoded = UrlDecode(piece);
    return decoded == "." || decoded == "..";
}

// Appends the download folder of one line to `out`. The line's escapes have
// been checked (SplitUrlFields) before.
// `utf8_names`: the folder is turned from CP932 into UTF-8 afterwards (aria2).
// An escape that decodes to UTF-8 is how browsers and kirrow-cli list write a
// path: it goes in as the page's bytes, to come out as it was; other escapes
// (old pages escape their CP932 bytes) stay as decoded.
void AppendFolderOf(std::string& out, std::string_view line, std::string_view dl_folder, int level_count,
                    bool dan_only, char separator, CodePage cp, std::vector<std::string_view>& pieces,
                    PlusRule plus, bool utf8_names = false) {
    if (level_count <= 0) {
        out += dl_folder;
        return;
    }
    if (!HasUrlPath(line, cp)) return;
    SplitUrlPieces(line, pieces);
    // Scheme, host and file name are no levels; "." and ".." would climb.
    std::size_t n = 0;
    for (std::size_t i = 2; i + 1 < pieces.size(); ++i) {
        if (!IsDotLevel(pieces[i])) pieces[n++] = pieces[i];
    }
    out += dl_folder;
    if (n == 0) return;
    std::size_t j = n > static_cast<std::size_t>(level_count) ? n - level_count : 0;
    std::size_t end = dan_only ? j + 1 : n;
    for (std::size_t k = j; k < end; ++k) {
        std::size_t from = out.size();
        if (NeedsDecoding(pieces[k])) {
            std::string decoded = UrlDecode(pieces[k], plus);
            std::string bytes;
            if (utf8_names && IsValidUtf8(decoded) && FromUtf8(decoded, cp, bytes)) decoded.swap(bytes);
            out += decoded;
        } else
            out += pieces[k];
        MakeSafe(out, from, cp);
        EndWholeCharacter(out, from, cp);
        out += separator;
    }
}

// SplitUrlFields fails on an invalid escape; only a "%" can be one.
void CheckEscapes(const DocLines& lines, bool trimmed, CodePage cp) {
    lines.ForEach([&](std::string_view line) {
        if (trimmed) line = Trim(line);
        if (line.find('%') != std::string_view::npos && HasUrlPath(line, cp)) SplitUrlFields(line);
    });
}

// aria2c saves an entry without "dir=" in its own working folder: its
// entries take their levels from the trimmed URL and fall back to the
// download folder. The Windows kinds keep their layout.
bool FolderAlways(DLKind kind) { return !KindInfo(kind).windows_program; }

// Whether the text has the form of a whole number (blanks, a sign, digits)
// whatever its size.
bool IsNumberShaped(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlankByte(text[i]) && text[i] != '\0') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// The counter's value before it is used: a number past the 32-bit range
// (typed, or reached by counting) is too large, any other text no number.
int32_t CounterValue(const std::string& counter) {
    std::optional<int32_t> value = ParseWholeNumber(counter);
    if (value) return *value;
    if (IsNumberShaped(counter)) throw CounterRangeError();
    throw ConvertError(counter);
}

// Advances a name counter keeping its width; an empty one stays empty.
void AdvanceCounter(std::string& counter) {
    if (!counter.empty()) counter = ZeroFill(int64_t{CounterValue(counter)} + 1, counter.size());
}

// Throws what advancing `counter` `uses` times would throw: ConvertError for
// no number, CounterRangeError for a count past the largest value.
void CheckCounter(std::string counter, std::size_t uses) { CounterUses(std::move(counter)).Use(uses); }

// The file one entry saves to, for finding names met twice: aria2c names a
// file after the URL's path, decoded, without the query; the Windows
// programs' file names take ASCII letters in either case as the same.
std::string SavedFileKey(std::string_view folder, std::string_view name, DLKind kind, CodePage cp) {
    std::string key(folder);
    key += '\0';
    if (KindInfo(kind).windows_program) {
        key += name;
        for (std::size_t i = 0; i < key.size(); i += CharLength(key, i, cp)) key[i] = AsciiLower(key[i]);
        return key;
    }
    std::string_view path = name.substr(0, name.find_first_of("?#"));
    try {
        key += UrlDecode(path, PlusRule::Plus);
    } catch (const ConvertError&) {
        key += path;
    }
    if (path.empty()) key += "index.html";
    return key;
}

// A folder or name of an aria2 entry in UTF-8: aria2c on Linux writes the
// bytes it is given.
void ToUtf8Name(std::string& value, std::string& scratch, CodePage cp) {
    bool ascii =
        std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (cp != CodePage::Cp932 || ascii) return;
    scratch = ToUtf8(value, cp);
    value.swap(scratch);
}

void AppendSaveName(std::string& out, std::string_view base_name, std::string& counter, std::string_view ext,
                    NumberAt number_place) {
    if (number_place == kNumberBefore) {
        out += counter;
        out += base_name;
    } else {
        out += base_name;
        out += counter;
    }
    out += ext;
    AdvanceCounter(counter);
}

}  // namespace

CounterUses::CounterUses(std::string start) : counter_(std::move(start)) {
    if (counter_.empty()) return;
    std::optional<int32_t> value = ParseWholeNumber(counter_);
    if (value && *value >= 0) {
        plain_ = true;
        value_ = *value;
    }
}

void CounterUses::Use(std::size_t uses) {
    if (counter_.empty() || uses == 0) return;
    if (plain_) {
        // Plain digits from here on: the use past the largest value fails.
        constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
        if (value_ + static_cast<int64_t>(uses) - 1 > kLargest) throw CounterRangeError();
        value_ += static_cast<int64_t>(uses);
        return;
    }
    for (std::size_t i = 0; i < uses; ++i) AdvanceCounter(counter_);
}

std::string SafePathPart(std::string_view part, CodePage cp) {
    std::string out(part);
    MakeSafe(out, 0, cp);
    return out;
}

std::vector<std::string> MakeFolderList(const std::vector<std::string_view>& lines,
                                        std::string_view dl_folder, int level_count, bool DanOnly,
                                        char separator, CodePage cp, NameLimit limit) {
    if (level_count > 0) CheckEscapes(DocLines::OfList(lines), false, cp);
    std::vector<std::string> folders(lines.size());
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AppendFolderOf(folders[i], lines[i], dl_folder, level_count, DanOnly, separator, cp, pieces,
                       PlusRule::Blank);
        if (folders[i].size() >= dl_folder.size())
            FitLevels(folders[i], dl_folder.size(), separator, limit, cp);
    }
    return folders;
}

std::string MakeSaveName(std::string_view base_name, std::string& counter, std::string_view ext,
                         NumberAt number_place, CodePage /*cp*/) {
    std::string name;
    AppendSaveName(name, base_name, counter, ext, number_place);
    return name;
}

std::string JoinNameStems(std::string_view default_name, std::string_view composed, CodePage cp) {
    return StripExt(composed, cp) + StripExt(FileNameOf(default_name, cp), cp);
}

namespace {

class JobBuilder {
public:
    JobBuilder(DLKind kind, const LineSink& sink) : kind_(kind), sink_(sink) {}

    void Line(std::initializer_list<std::string_view> parts) {
        line_.clear();
        for (std::string_view part : parts) line_ += part;
        sink_(line_);
        ++lines_;
    }

    void Entry(std::string_view url, std::string_view folder, std::string_view name, bool renamed) {
        for (const JobLine& line : KindInfo(kind_).entry) {
            if (!Wanted(line.when, folder, name, renamed)) continue;
            switch (line.field) {
                case JobField::None:
                    Line({line.prefix});
                    break;
                case JobField::Url:
                    Line({line.prefix, url});
                    break;
                case JobField::Folder:
                    Line({line.prefix, folder});
                    break;
                case JobField::Name:
                    Line({line.prefix, name});
                    break;
                case JobField::FolderAndName:
                    Line({line.prefix, folder, name});
                    break;
                case JobField::SaveAs:
                    Line({line.prefix, renamed ? name : std::string_view()});
                    break;
            }
        }
    }

    std::size_t Lines() const { return lines_; }

private:
    static bool Wanted(JobLineWhen when, std::string_view folder, std::string_view name, bool renamed) {
        switch (when) {
            case JobLineWhen::Always:
                return true;
            case JobLineWhen::Renamed:
                return renamed;
            case JobLineWhen::FolderGiven:
                return !folder.empty();
            case JobLineWhen::NameGiven:
                return renamed && !name.empty();
        }
        return true;
    }

    DLKind kind_;
    const LineSink& sink_;
    std::string line_;  // reused for every line
    std::size_t lines_ = 0;
};

}  // namespace

JobText MakeDownLoadList(const std::vector<std::string_view>& lines, DLKind kind, TDLFileSet files,
                         int level_count, Naming NameMode, bool DanOnly, CodePage cp,
                         std::string_view name_template) {
    if (lines.empty()) return {};
    DownLoadListWriter writer(DocLines::OfList(lines), kind, std::move(files), level_count, NameMode, DanOnly,
                              cp, name_template);
    JobText job;
    job.lines = writer.Write(CrLfSink(job.text));
    return job;
}

namespace {

bool IsEntry(std::string_view line, CodePage cp) {
    std::string_view url = Trim(line);
    return !url.empty() && IsDownloadUrl(url, cp);
}

}  // namespace

DownLoadListWriter::DownLoadListWriter(const DocLines& lines, DLKind kind, TDLFileSet files, int level_count,
                                       Naming NameMode, bool DanOnly, CodePage cp,
                                       std::string_view name_template)
    : lines_(lines),
      kind_(kind),
      files_(std::move(files)),
      level_count_(level_count),
      name_mode_(NameMode),
      dan_only_(DanOnly),
      cp_(cp) {
    // A template that cannot be used fails first; the folders come before
    // the entries: a bad escape in any line's folder fails before a counter can.
    const char separator = FolderSeparator(files_.DLFolder, kind, cp);
    bool template_counts = false;
    if (NameMode == kTemplateNames) {
        TemplateParse parse = ParseNameTemplate(name_template, cp);
        if (parse.error) throw Error(parse.error);
        template_counts = parse.tpl.uses_num;
        namer_.emplace(std::move(parse.tpl), files_.StartNumber, TemplateDate(), separator, cp,
                       NamePlusRule(kind), NameLimitOf(kind), kind == DLKind::Aria2 && cp == CodePage::Cp932);
    }
    if (level_count > 0) CheckEscapes(lines, FolderAlways(kind), cp);
    lines.ForEach([&](std::string_view line) { entries_ += IsEntry(line, cp); });
    if (namer_) {
        namer_->Reserve(entries_);
        // *num* counts from "1" when no start is given.
        if (template_counts) CheckCounter(files_.StartNumber.empty() ? "1" : files_.StartNumber, entries_);
    } else if (!files_.StartNumber.empty() || NameMode == kAddToDefaultNames) {
        CheckCounter(files_.StartNumber, entries_);
    }
}

std::size_t DownLoadListWriter::Write(const LineSink& sink) {
    const CodePage cp = cp_;
    std::optional<TemplateNamer>& namer = namer_;
    const bool renaming = namer || !files_.StartNumber.empty() || name_mode_ == kAddToDefaultNames;
    const char separator = FolderSeparator(files_.DLFolder, kind_, cp);
    std::string counter = files_.StartNumber;
    JobBuilder job(kind_, sink);
    if (std::string_view header = KindInfo(kind_).header; !header.empty()) job.Line({header});
    std::string folder, name, scratch;  // reused for every line
    std::vector<std::string_view> pieces;
    const bool folder_always = FolderAlways(kind_);
    const bool utf8_names = kind_ == DLKind::Aria2 && cp == CodePage::Cp932;
    NameSet saved;  // the files of the entries named after their URLs
    if (!renaming) saved.Reserve(entries_);
    same_names_ = 0;
    // Levels and names are cut down to what the file system takes, in the
    // bytes they are written in; the download folder as given stays.
    const NameLimit limit = NameLimitOf(kind_);
    const CodePage name_cp = utf8_names ? CodePage::Utf8 : cp;
    std::string dl_folder = files_.DLFolder;
    if (utf8_names) ToUtf8Name(dl_folder, scratch, cp);
    shortened_ = 0;
    lines_.ForEach([&](std::string_view line) {
        if (!IsEntry(line, cp)) return;
        std::string_view url = Trim(line);
        folder.clear();
        AppendFolderOf(folder, folder_always ? url : line, files_.DLFolder, level_count_, dan_only_,
                       separator, cp, pieces, NamePlusRule(kind_), utf8_names);
        if (folder_always && folder.empty()) folder = files_.DLFolder;
        std::string_view default_name = UrlFileNameView(url, cp);
        std::string_view safe_name = default_name;
        bool cut = false;
        if (namer) {
            const std::size_t before = namer->Shortened();
            namer->Name(url, folder, name);
            cut = namer->Shortened() > before;
            safe_name = name;
        } else if (renaming) {
            name.clear();
            std::string_view ext = FileExt(default_name, cp);
            AppendSaveName(name, files_.BaseName, counter, ext, files_.NumberPlace);
            if (name_mode_ == kAddToDefaultNames) {
                name = JoinNameStems(default_name, name, cp);
                name += ext;
            }
            MakeSafe(name, 0, cp);
            safe_name = name;
        } else if (!IsSafe(default_name, cp)) {
            name = default_name;
            MakeSafe(name, 0, cp);
            safe_name = name;
        }
        if (utf8_names) {
            ToUtf8Name(folder, scratch, cp);
            if (renaming) {
                ToUtf8Name(name, scratch, cp);
                safe_name = name;
            }
        }
        if (folder.starts_with(dl_folder) && FitLevels(folder, dl_folder.size(), separator, limit, name_cp))
            cut = true;
        // A name too long for the file system gets a name line of its own
        // (out=, SaveAs=) also where the entry keeps its default name.
        bool named = renaming;
        // (A CP932 byte is three bytes at most in UTF-8.)
        if (safe_name.size() * 3 > kLongestName) {
            std::string saved_name(safe_name);
            if (!renaming && !KindInfo(kind_).windows_program) {
                // aria2 saves under the URL's name decoded, without its query.
                saved_name = SavedFileKey({}, safe_name, kind_, cp).substr(1);
                MakeSafe(saved_name, 0, cp);
                if (utf8_names) ToUtf8Name(saved_name, scratch, cp);
            }
            if (FitName(saved_name, limit, name_cp, true)) {
                name = std::move(saved_name);
                safe_name = name;
                named = cut = true;
            }
        }
        // Counted on the names as saved, also those cut alike.
        if (!renaming) same_names_ += !saved.Insert(SavedFileKey(folder, safe_name, kind_, name_cp));
        shortened_ += cut;
        job.Entry(url, folder, safe_name, named);
    });
    return job.Lines();
}

}  // namespace kirrow
