#include "convert/job_writer.h"

#include <initializer_list>
#include <optional>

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
void AppendFolderOf(std::string& out, std::string_view line, std::string_view dl_folder, int level_count,
                    bool dan_only, char separator, CodePage cp, std::vector<std::string_view>& pieces) {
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
        if (NeedsDecoding(pieces[k]))
            out += UrlDecode(pieces[k]);
        else
            out += pieces[k];
        MakeSafe(out, from, cp);
        out += separator;
    }
}

// SplitUrlFields fails on an invalid escape; only a "%" can be one.
void CheckEscapes(const std::vector<std::string_view>& lines, bool trimmed, CodePage cp) {
    for (std::string_view line : lines) {
        if (trimmed) line = Trim(line);
        if (line.find('%') != std::string_view::npos && HasUrlPath(line, cp)) SplitUrlFields(line);
    }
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

void AppendSaveName(std::string& out, std::string_view base_name, std::string& counter, std::string_view ext,
                    NumberAt number_place) {
    int32_t value = counter.empty() ? 0 : CounterValue(counter);
    if (number_place == kNumberBefore) {
        out += counter;
        out += base_name;
    } else {
        out += base_name;
        out += counter;
    }
    out += ext;
    if (!counter.empty()) counter = ZeroFill(int64_t{value} + 1, counter.size());
}

}  // namespace

std::string SafePathPart(std::string_view part, CodePage cp) {
    std::string out(part);
    MakeSafe(out, 0, cp);
    return out;
}

std::vector<std::string> MakeFolderList(const std::vector<std::string_view>& lines,
                                        std::string_view dl_folder, int level_count, bool DanOnly,
                                        char separator, CodePage cp) {
    if (level_count > 0) CheckEscapes(lines, false, cp);
    std::vector<std::string> folders(lines.size());
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AppendFolderOf(folders[i], lines[i], dl_folder, level_count, DanOnly, separator, cp, pieces);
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
    explicit JobBuilder(DLKind kind) : kind_(kind) {}

    // Room for the whole job, so the text is not copied while it grows: every
    // entry holds its URL once and its folder and name once (ReGet: twice).
    void Reserve(const std::vector<std::string_view>& lines, const TDLFileSet& files) {
        std::size_t bytes = 0;
        for (std::string_view line : lines) bytes += line.size();
        std::size_t copies = kind_ == DLKind::ReGet ? 2 : 1;
        std::size_t fixed = kind_ == DLKind::ReGet || kind_ == DLKind::Iria6 ? 160 : 48;
        std::size_t per_line =
            fixed + copies * (files.DLFolder.size() + files.BaseName.size() + files.StartNumber.size() + 8);
        job_.text.reserve(bytes * (1 + 2 * copies) + lines.size() * per_line + 64);
    }

    void Line(std::initializer_list<std::string_view> parts) {
        for (std::string_view part : parts) job_.text += part;
        job_.text += "\r\n";
        ++job_.lines;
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

    JobText Take() { return std::move(job_); }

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
    JobText job_;
};

TemplateNamer MakeTemplateNamer(std::string_view name_template, const TDLFileSet& files, char separator,
                                std::size_t entries, CodePage cp) {
    TemplateParse parse = ParseNameTemplate(name_template, cp);
    if (!parse.error.empty()) throw Error(parse.error);
    TemplateNamer namer(std::move(parse.tpl), files.StartNumber, TemplateDate(), separator, cp);
    namer.Reserve(entries);
    return namer;
}

}  // namespace

JobText MakeDownLoadList(const std::vector<std::string_view>& lines, DLKind kind, TDLFileSet files,
                         int level_count, Naming NameMode, bool DanOnly, CodePage cp,
                         std::string_view name_template) {
    if (lines.empty()) return {};
    const char separator = FolderSeparator(files.DLFolder, kind, cp);
    std::optional<TemplateNamer> namer;
    if (NameMode == kTemplateNames)
        namer = MakeTemplateNamer(name_template, files, separator, lines.size(), cp);
    const bool renaming = namer || !files.StartNumber.empty() || NameMode == kAddToDefaultNames;
    std::string& counter = files.StartNumber;
    // The folders come before the entries: a bad escape in any line's folder
    // fails the call before a counter can.
    const bool folder_always = FolderAlways(kind);
    if (level_count > 0) CheckEscapes(lines, folder_always, cp);
    JobBuilder job(kind);
    job.Reserve(lines, files);
    if (std::string_view header = KindInfo(kind).header; !header.empty()) job.Line({header});
    std::string folder, name;  // reused for every line
    std::vector<std::string_view> pieces;
    for (std::string_view line : lines) {
        std::string_view url = Trim(line);
        folder.clear();
        AppendFolderOf(folder, folder_always ? url : line, files.DLFolder, level_count, DanOnly, separator,
                       cp, pieces);
        if (folder_always && folder.empty()) folder = files.DLFolder;
        if (url.empty() || !IsDownloadUrl(url, cp)) continue;
        std::string_view default_name = UrlFileNameView(url, cp);
        std::string_view safe_name = default_name;
        if (namer) {
            namer->Name(url, folder, name);
            safe_name = name;
        } else if (renaming) {
            name.clear();
            std::string_view ext = FileExt(default_name, cp);
            AppendSaveName(name, files.BaseName, counter, ext, files.NumberPlace);
            if (NameMode == kAddToDefaultNames) {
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
        job.Entry(url, folder, safe_name, renaming);
    }
    return job.Take();
}

}  // namespace kirrow
