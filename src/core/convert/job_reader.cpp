#include "convert/job_reader.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "convert/ascii_case.h"
#include "convert/doc_lines.h"
#include "convert/job_create.h"
#include "convert/name_template.h"
#include "convert/url.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow {

namespace {

// Where the first "http:", "https:" or "ftp:" begins; npos when none.
std::size_t FirstScheme(std::string_view t, CodePage cp) {
    for (std::size_t i = 0; i < t.size(); i += CharLength(t, i, cp)) {
        char c = AsciiLower(t[i]);
        if (c == 'h' && (MatchesLower(t, i, "http:") || MatchesLower(t, i, "https:"))) return i;
        if (c == 'f' && MatchesLower(t, i, "ftp:")) return i;
    }
    return npos;
}

// An aria2 URI line: not blank, not a comment, not an option line (those
// begin with white space).
bool IsAria2UriLine(std::string_view line) {
    return !line.empty() && static_cast<unsigned char>(line[0]) > ' ' && line[0] != '#';
}

// The first of an aria2 URI line's tab-separated mirrors, right-trimmed;
// empty unless it begins with "http:", "https:" or "ftp:".
std::string_view Aria2Url(std::string_view line) {
    if (!IsAria2UriLine(line)) return {};
    std::string_view first = Trim(line.substr(0, line.find('\t')));
    bool schemed =
        MatchesLower(first, 0, "http:") || MatchesLower(first, 0, "https:") || MatchesLower(first, 0, "ftp:");
    return schemed ? first : std::string_view();
}

// Keeps the new lines of a renaming alive in a few blocks, each twice the
// last up to 1 MB, left uninitialised: a small job costs a small block.
class LineArena {
public:
    std::string_view Store(std::string_view s) {
        if (s.size() > capacity_ - used_) {
            std::size_t next = std::clamp<std::size_t>(2 * capacity_, 4096, std::size_t{1} << 20);
            capacity_ = std::max(next, s.size());
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(capacity_));
            used_ = 0;
        }
        char* at = blocks_.back().get() + used_;
        if (!s.empty()) std::memcpy(at, s.data(), s.size());
        used_ += s.size();
        return std::string_view(at, s.size());
    }

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0, capacity_ = 0;
};

}  // namespace

std::string_view ReListUrlOf(std::string_view line, CodePage cp) {
    std::string_view t = Trim(line);
    if (t.size() <= 4) return {};
    if (!MatchesLower(t, 0, "url")) return Aria2Url(line);
    std::size_t first = FirstScheme(t, cp);
    return first == npos ? std::string_view() : t.substr(first);
}

std::vector<std::string_view> ReListUrls(const std::vector<std::string_view>& lines, CodePage cp) {
    std::vector<std::string_view> urls;
    for (std::string_view line : lines) {
        if (std::string_view url = ReListUrlOf(line, cp); !url.empty()) urls.push_back(url);
    }
    return urls;
}

std::string TailExtension(std::string_view line) {
    std::string_view tail = line.size() > 6 ? line.substr(line.size() - 6) : line;
    std::size_t dot = tail.find('.');
    if (dot == std::string_view::npos) return ".";
    return "." + std::string(tail.substr(dot + 1));
}

JobPath SplitJobPath(std::string_view path, CodePage cp) {
    JobPath out;
    if (IsWindowsPath(path, cp)) {
        out.ext = std::string(FileExt(path, cp));
        out.folder = FileDirOf(path, cp);
        if (!out.folder.empty() &&
            !(out.folder.back() == '\\' && IsCharStart(out.folder, out.folder.size() - 1, cp))) {
            out.folder += '\\';
        }
    } else {
        std::size_t slash = path.rfind('/');
        std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
        out.folder = std::string(path.substr(0, name_start));
        out.ext = std::string(FileExt(path.substr(name_start), cp));
    }
    return out;
}

namespace {

// One aria2 entry: its URI line and the option lines after it, job[begin, end).
struct Aria2Entry {
    std::string_view uri;  // the first of its URIs
    std::size_t begin = 0, end = 0;
    std::size_t out = npos;  // the first "out=" line
    std::size_t dir = npos;  // the last "dir=" line (aria2 takes the last)
};

bool IsAria2OptionLine(std::string_view line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// What follows "out=" or "dir=" in an option line.
std::string_view OptionValue(std::string_view line) { return Trim(Trim(line).substr(4)); }

// Calls `entry` for every entry and `other` for every line outside one. A
// blank or comment line ends an entry's options.
template <typename OnEntry, typename OnOther>
void WalkAria2(const std::vector<std::string_view>& job, OnEntry&& entry, OnOther&& other) {
    for (std::size_t i = 0; i < job.size();) {
        if (!IsAria2UriLine(job[i])) {
            other(job[i++]);
            continue;
        }
        Aria2Entry e;
        e.uri = Trim(job[i].substr(0, job[i].find('\t')));
        e.begin = i;
        for (++i; i < job.size() && IsAria2OptionLine(job[i]); ++i) {
            std::string_view option = Trim(job[i]);
            if (option.starts_with("out=") && e.out == npos) e.out = i;
            if (option.starts_with("dir=")) e.dir = i;
        }
        e.end = i;
        entry(e);
    }
}

// The folder without its "." and ".." levels, which would climb out of it
// (aria2 takes "/" between levels); a leading and a trailing "/" stay.
std::string WithoutDotLevels(std::string_view folder) {
    std::string out;
    for (std::size_t start = 0; start <= folder.size();) {
        std::size_t slash = folder.find('/', start);
        std::size_t end = slash == npos ? folder.size() : slash;
        std::string_view level = folder.substr(start, end - start);
        if (level != "." && level != "..") {
            out += level;
            if (slash != npos) out += '/';
        }
        if (slash == npos) break;
        start = slash + 1;
    }
    return out;
}

void AppendLine(std::string& out, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) out += part;
    out += "\r\n";
}

// The "out=" line of each entry is rewritten, or added after its last option line.
std::string RenameAria2(const std::vector<std::string_view>& job, TDLFileSet& files, CodePage cp) {
    std::string out;
    auto new_out = [&](std::string_view folder, std::string_view ext) {
        std::string name =
            SafePathPart(MakeSaveName(files.BaseName, files.StartNumber, ext, files.NumberPlace, cp), cp);
        FitName(name, NameLimit::Bytes, cp, true);
        AppendLine(out, {"  out=", folder, name});
    };
    auto copy = [&](std::string_view line) { AppendLine(out, {line}); };
    auto entry = [&](const Aria2Entry& e) {
        for (std::size_t i = e.begin; i < e.end; ++i) {
            if (i != e.out) {
                copy(job[i]);
                continue;
            }
            // A folder part in the name stays, as in a GetRight path.
            JobPath path = SplitJobPath(OptionValue(job[i]), cp);
            new_out(path.folder, path.ext);
        }
        if (e.out == npos) new_out({}, FileExt(UrlFileNameView(e.uri, cp), cp));
    };
    WalkAria2(job, entry, copy);
    return out;
}

}  // namespace

std::string ChangeDLFileNames(std::vector<std::string_view> job, DLKind kind, TDLFileSet files, CodePage cp) {
    if (kind == DLKind::Aria2) return RenameAria2(job, files, cp);
    LineArena arena;
    std::string& counter = files.StartNumber;
    std::string scratch;
    auto new_name = [&](std::string_view ext) {
        std::string name =
            SafePathPart(MakeSaveName(files.BaseName, counter, ext, files.NumberPlace, cp), cp);
        FitName(name, NameLimitOf(kind), cp, true);
        return name;
    };
    auto put = [&](std::size_t i, std::initializer_list<std::string_view> parts) {
        scratch.clear();
        for (std::string_view part : parts) scratch += part;
        job[i] = arena.Store(scratch);
    };
    auto index = [&](std::size_t i, std::ptrdiff_t offset) {
        std::ptrdiff_t k = static_cast<std::ptrdiff_t>(i) + offset;
        if (k < 0 || k >= static_cast<std::ptrdiff_t>(job.size())) throw IndexError();
        return static_cast<std::size_t>(k);
    };
    for (std::size_t i = 0; i < job.size(); ++i) {
        std::string_view t = Trim(job[i]);
        if (t.size() <= 6) continue;
        if (kind == DLKind::GetRight) {
            if (!MatchesLower(t, 0, "file:")) continue;
            JobPath path = SplitJobPath(Trim(t.substr(5)), cp);
            put(i, {"File: ", path.folder, new_name(path.ext)});
        } else if (kind == DLKind::ReGet) {
            if (!MatchesLower(t, 0, "savea")) continue;
            std::size_t real = index(i, 7);
            // In a job edited out of its layout the line there may be a URL:
            // overwriting it would lose it, so such an entry keeps its names.
            if (!MatchesLower(Trim(job[real]), 0, "_realfilename=")) continue;
            std::size_t eq = job[real].find('=');
            std::string_view value = eq == npos ? std::string_view() : job[real].substr(eq + 1);
            JobPath path = SplitJobPath(Trim(value), cp);
            std::string name = new_name(path.ext);
            put(i, {"SaveAs=", name});
            put(real, {"_RealFileName=", path.folder, name});
        } else if (kind == DLKind::Iria || kind == DLKind::Iria6) {
            if (!MatchesLower(t, 0, "savea")) continue;
            std::string name = new_name(TailExtension(job[index(i, -2)]));
            put(i, {"SaveAs=", name});
        }
    }
    return JoinLines(job);
}

JobCounter::JobCounter(DLKind kind, CodePage cp) : kind_(kind), cp_(cp) {
    for (const JobLine& line : KindInfo(kind).entry) {
        if (line.field == JobField::Url) url_prefix_ = line.prefix;
        if (line.field == JobField::Folder || line.field == JobField::FolderAndName) {
            folder_prefix_ = line.prefix;
            folder_and_name_ = line.field == JobField::FolderAndName;
        }
    }
}

void JobCounter::Line(std::string_view line) {
    if (kind_ == DLKind::Aria2 ? IsAria2UriLine(line) : line.starts_with(url_prefix_)) {
        ++entries_;
    } else if (!folder_prefix_.empty() && line.starts_with(folder_prefix_)) {
        std::string_view value = line.substr(folder_prefix_.size());
        folders_.insert(folder_and_name_ ? SplitJobPath(value, cp_).folder : std::string(value));
    }
}

JobCounts JobCounter::Counts() const { return {entries_, folders_.size()}; }

JobCounts CountJob(const std::vector<std::string_view>& lines, DLKind kind, CodePage cp) {
    JobCounter counter(kind, cp);
    for (std::string_view line : lines) counter.Line(line);
    return counter.Counts();
}

RenameOutcome RenameJob(std::vector<std::string_view> lines, DLKind kind, const RenameFields& fields,
                        CodePage cp) {
    RenameOutcome outcome;
    // Without a number every entry would get the same name.
    if (Trim(fields.start).empty()) {
        outcome.message = MessageId::NoStartNumber;
        return outcome;
    }
    TDLFileSet files;
    files.BaseName = std::string(Trim(fields.base_name));
    files.StartNumber = std::string(Trim(fields.start));
    files.NumberPlace = fields.number_first ? kNumberBefore : kNumberAfter;
    outcome.text = ChangeDLFileNames(std::move(lines), kind, std::move(files), cp);
    outcome.done = true;
    return outcome;
}

RenameOutcome RenameAria2ByTemplate(const std::vector<std::string_view>& job, std::string_view name_template,
                                    std::string_view start, CodePage cp) {
    RenameOutcome outcome;
    TemplateParse parse = ParseNameTemplate(name_template, cp);
    if (parse.error) {
        outcome.message = std::move(parse.error);
        return outcome;
    }
    // aria2 takes "/" on every system.
    TemplateNamer namer(std::move(parse.tpl), std::string(Trim(start)), TemplateDate(), '/', cp);
    namer.Reserve(job.size());
    std::string& text = outcome.text;
    std::string folder, name;
    auto copy = [&](std::string_view line) { AppendLine(text, {line}); };
    auto entry = [&](const Aria2Entry& e) {
        // "." and ".." levels of the entry's own dir= and out= are dropped, so
        // that the new levels stay below them, as those of a job do.
        std::string dir = e.dir == npos ? std::string() : WithoutDotLevels(OptionValue(job[e.dir]));
        std::string sub = e.out == npos ? std::string()
                                        : WithoutDotLevels(SplitJobPath(OptionValue(job[e.out]), cp).folder);
        // The folder the entry goes to now: dir= and a folder part of out=.
        // Without dir= it is aria2's own (-d), which only out= can go below:
        // a relative dir= would start from aria2's working folder.
        const bool has_dir = !dir.empty();
        folder = has_dir ? WithSeparator(dir, '/', cp) : std::string();
        folder += sub;
        const std::size_t below = folder.size();
        namer.Name(e.uri, folder, name);
        // No name to give (http://host/): the entry stays as it is.
        if (name.empty()) {
            for (std::size_t i = e.begin; i < e.end; ++i) copy(job[i]);
            return;
        }
        // With levels below a dir= the whole folder goes into dir=.
        const bool new_dir = has_dir && folder.size() > below;
        std::string_view out_folder = new_dir ? std::string_view() : has_dir ? std::string_view(sub) : folder;
        for (std::size_t i = e.begin; i < e.end; ++i) {
            if (i == e.out)
                AppendLine(text, {"  out=", out_folder, name});
            else if (i == e.dir && new_dir)
                AppendLine(text, {"  dir=", folder});
            else if (i == e.dir && dir != OptionValue(job[i])) {
                // Its dot levels dropped; one of nothing else goes, leaving aria2's -d.
                if (has_dir) AppendLine(text, {"  dir=", dir});
            } else
                copy(job[i]);
        }
        if (e.out == npos) AppendLine(text, {"  out=", out_folder, name});
    };
    WalkAria2(job, entry, copy);
    outcome.done = true;
    return outcome;
}

}  // namespace kirrow
