#include "convert/job_writer.h"

#include <algorithm>

#include "convert/url.h"
#include "convert/whole_number.h"
#include "text/strings.h"

namespace kirrow {

bool IsWindowsPath(std::string_view path, CodePage cp) {
    bool drive = path.size() >= 2 && path[1] == ':' &&
                 ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive || Contains(path, "\\", cp);
}

char FolderSeparator(std::string_view folder, DLKind kind, CodePage cp) {
    if (kind == DLKind::Aria2) return '/';
    return IsWindowsPath(folder, cp) ? '\\' : '/';
}

std::string SafePathPart(std::string_view part, CodePage cp) {
    std::string out(part);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        // "/", ":" and control bytes are never the second byte of a character.
        bool bad = c < 32 || c == '/' || c == ':' || (c == '\\' && IsCharStart(out, i, cp));
        if (bad) out[i] = '_';
    }
    return out;
}

namespace {

std::string FolderOf(std::string_view line, std::string_view dl_folder, int level_count,
                     bool dan_only, char separator, CodePage cp) {
    if (level_count <= 0) return std::string(dl_folder);
    if (!HasUrlPath(line, cp)) return {};
    std::vector<std::string> pieces = SplitUrlFields(line);
    // Scheme, host and file name are no levels; "." and ".." would climb.
    std::vector<std::string_view> levels;
    for (std::size_t i = 2; i + 1 < pieces.size(); ++i) {
        if (pieces[i] != "." && pieces[i] != "..") levels.push_back(pieces[i]);
    }
    std::string folder(dl_folder);
    if (levels.empty()) return folder;
    std::size_t n = levels.size();
    std::size_t j = n > static_cast<std::size_t>(level_count) ? n - level_count : 0;
    std::size_t end = dan_only ? j + 1 : n;
    for (std::size_t k = j; k < end; ++k) {
        folder += SafePathPart(levels[k], cp);
        folder += separator;
    }
    return folder;
}

}  // namespace

std::vector<std::string> MakeFolderList(const std::vector<std::string_view>& lines,
                                        std::string_view dl_folder, int level_count, bool DanOnly,
                                        char separator, CodePage cp) {
    std::vector<std::string> folders;
    folders.reserve(lines.size());
    for (std::string_view line : lines) {
        folders.push_back(FolderOf(line, dl_folder, level_count, DanOnly, separator, cp));
    }
    return folders;
}

std::string MakeSaveName(std::string_view base_name, std::string& counter, std::string_view ext,
                         int number_place, CodePage cp) {
    std::string name;
    if (number_place == kNumberBefore) {
        name = counter + std::string(base_name);
    } else {
        name = std::string(base_name) + counter;
    }
    name += ext;
    if (!counter.empty()) {
        int64_t next = int64_t{StrToInt(counter)} + 1;
        counter = ZeroFill(next, counter.size());
    }
    return name;
}

std::string JoinNameStems(std::string_view default_name, std::string_view composed, CodePage cp) {
    return StripExt(composed, cp) + StripExt(FileNameOf(default_name, cp), cp);
}

namespace {

class EntryWriter {
public:
    EntryWriter(DLKind kind, std::vector<std::string>& out) : kind_(kind), out_(out) {}

    void Write(std::string_view url, std::string_view folder, std::string_view name, bool renamed) {
        switch (kind_) {
            case DLKind::GetRight:
                Add("URL: ", url);
                Add("File: ", folder, name);
                out_.emplace_back();
                break;
            case DLKind::ReGet:
                out_.emplace_back(";");
                out_.emplace_back("Info=");
                Add("StoreIn=", folder);
                Add("SaveAs=", renamed ? name : std::string_view());
                out_.emplace_back("Advanced=0");
                out_.emplace_back("Login=0");
                out_.emplace_back("Password=");
                out_.emplace_back("UserName=");
                out_.emplace_back("_RemoteFileSize=-1");
                out_.emplace_back("_State=0");
                Add("_RealFileName=", folder, name);
                Add("URL=", url);
                break;
            case DLKind::Iria:
                Add("URL=", url);
                Add("Folder=", folder);
                if (renamed) Add("SaveAs=", name);
                out_.emplace_back("Date=");
                out_.emplace_back("ID=0");
                out_.emplace_back();
                break;
            case DLKind::Iria6:
                Add("URL=", url);
                Add("Folder=", folder);
                Add("SaveAs=", renamed ? name : std::string_view());
                out_.emplace_back("CRC=");
                out_.emplace_back("Priority=0");
                out_.emplace_back("TimerStartUse=0");
                out_.emplace_back("TimerEndUse=0");
                out_.emplace_back("TimerStartTime=0:00:00");
                out_.emplace_back("TimerEndTime=0:00:00");
                out_.emplace_back("IsOK=0");
                out_.emplace_back("CookieStr=");
                out_.emplace_back("ID=0");
                out_.emplace_back();
                break;
            case DLKind::Aria2:
                out_.emplace_back(url);
                if (!folder.empty()) Add("  dir=", folder);
                if (renamed && !name.empty()) Add("  out=", name);
                break;
        }
    }

private:
    void Add(std::string_view key, std::string_view a, std::string_view b = {}) {
        std::string line;
        line.reserve(key.size() + a.size() + b.size());
        line += key;
        line += a;
        line += b;
        out_.push_back(std::move(line));
    }

    DLKind kind_;
    std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> MakeDownLoadList(const std::vector<std::string_view>& lines, DLKind kind,
                                          TDLFileSet files, int level_count, int NameMode,
                                          bool DanOnly, CodePage cp) {
    std::vector<std::string> out;
    if (lines.empty()) return out;
    const bool renaming = !files.StartNumber.empty() || NameMode == kAddToDefaultNames;
    const char separator = FolderSeparator(files.DLFolder, kind, cp);
    std::vector<std::string> folders;
    if (level_count > 0) {
        folders = MakeFolderList(lines, files.DLFolder, level_count, DanOnly, separator, cp);
    }
    std::string& counter = files.StartNumber;
    if (kind == DLKind::ReGet) out.emplace_back(kReGetHeader);
    EntryWriter writer(kind, out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view url = Trim(lines[i]);
        if (url.empty() || !IsDownloadUrl(url, cp)) continue;
        std::string default_name = UrlFileName(url, cp);
        std::string name;
        if (renaming) {
            std::string_view ext = FileExt(default_name, cp);
            std::string composed = MakeSaveName(files.BaseName, counter, ext, files.NumberPlace, cp);
            name = NameMode == kAddToDefaultNames
                       ? JoinNameStems(default_name, composed, cp) + std::string(ext)
                       : std::move(composed);
        } else {
            name = std::move(default_name);
        }
        name = SafePathPart(name, cp);
        std::string_view folder = level_count > 0 ? std::string_view(folders[i]) : files.DLFolder;
        writer.Write(url, folder, name, renaming);
    }
    return out;
}

}  // namespace kirrow
