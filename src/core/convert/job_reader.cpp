#include "convert/job_reader.h"

#include <algorithm>
#include <cstring>
#include <deque>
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

bool IsAria2UriLine(std::string_view line) {
    return !line.empty() && static_cast<unsigned char>(line[0]) > ' ' && line[0] != '#';
}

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

// The first of an aria2 URI line's tab-separated mirrors, right-trimmed;
// empty unless it begins with "http:", "https:" or "ftp:".
std::string_view Aria2Url(std::string_view line) {
    if (!IsAria2UriLine(line)) return {};
    std::string_view first = Trim(line.substr(0, line.find('\t')));
    bool schemed =
        MatchesLower(first, 0, "http:") || MatchesLower(first, 0, "https:") || MatchesLower(first, 0, "ftp:");
    return schemed ? first : std::string_view();
}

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

// One aria2 entry: its URI line and the option lines after it, lines
// [0, end) of what the walk hands over.
struct Aria2Entry {
    std::string_view uri;  // the first of its URIs
    std::size_t end = 0;
    std::size_t out = npos;  // the first "out=" line
    std::size_t dir = npos;  // the last "dir=" line (aria2 takes the last)
};

bool IsAria2OptionLine(std::string_view line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// What follows "out=" or "dir=" in an option line.
std::string_view OptionValue(std::string_view line) { return Trim(Trim(line).substr(4)); }

// Calls `entry(e, lines)` for every entry, its lines held only until it
// ends, and `other` for every line outside one. A blank or comment line ends
// an entry's options.
template <typename OnEntry, typename OnOther>
void WalkAria2(const DocLines& job, OnEntry&& entry, OnOther&& other) {
    std::vector<std::string_view> lines;
    Aria2Entry e;
    auto end_entry = [&] {
        if (lines.empty()) return;
        e.end = lines.size();
        entry(static_cast<const Aria2Entry&>(e), static_cast<const std::vector<std::string_view>&>(lines));
        lines.clear();
    };
    job.ForEach([&](std::string_view line) {
        if (!lines.empty() && IsAria2OptionLine(line)) {
            std::string_view option = Trim(line);
            if (option.starts_with("out=") && e.out == npos) e.out = lines.size();
            if (option.starts_with("dir=")) e.dir = lines.size();
            lines.push_back(line);
            return;
        }
        end_entry();
        if (!IsAria2UriLine(line)) {
            other(line);
            return;
        }
        e = {};
        e.uri = Trim(line.substr(0, line.find('\t')));
        lines.push_back(line);
    });
    end_entry();
}

// A line made of parts, handed to `sink`.
class LineMaker {
public:
    explicit LineMaker(const LineSink& sink) : sink_(sink) {}
    void operator()(std::initializer_list<std::string_view> parts) {
        line_.clear();
        for (std::string_view part : parts) line_ += part;
        sink_(line_);
    }

private:
    const LineSink& sink_;
    std::string line_;  // reused for every line
};

// The entries of an aria2 job.
std::size_t Aria2Entries(const DocLines& job) {
    std::size_t entries = 0;
    WalkAria2(
        job, [&](const Aria2Entry&, const std::vector<std::string_view>&) { ++entries; },
        [](std::string_view) {});
    return entries;
}

// The "out=" line of each entry is rewritten, or added after its last option line.
void RenameAria2(const DocLines& job, TDLFileSet& files, CodePage cp, const LineSink& sink) {
    // One new name an entry: a counter that cannot count that far fails first.
    CounterUses(files.StartNumber).Use(Aria2Entries(job));
    LineMaker line(sink);
    auto new_out = [&](std::string_view folder, std::string_view ext) {
        std::string name = MakeSaveName(files.BaseName, files.StartNumber, ext, files.NumberPlace, cp);
        line({"  out=", folder, SafePathPart(name, cp)});
    };
    auto entry = [&](const Aria2Entry& e, const std::vector<std::string_view>& lines) {
        for (std::size_t i = 0; i < e.end; ++i) {
            if (i != e.out) {
                sink(lines[i]);
                continue;
            }
            // A folder part in the name stays, as in a GetRight path.
            JobPath path = SplitJobPath(OptionValue(lines[i]), cp);
            new_out(path.folder, path.ext);
        }
        if (e.out == npos) new_out({}, FileExt(UrlFileNameView(e.uri, cp), cp));
    };
    WalkAria2(job, entry, sink);
}

// A line of a Windows job on its way out: as read, or rewritten.
struct HeldLine {
    std::string_view text;
    std::string rewritten;
    bool changed = false;
    std::string_view Text() const { return changed ? std::string_view(rewritten) : text; }
};

// The names of a Windows job renamed a line at a time: a ReGet "SaveAs="
// line rewrites the "_RealFileName=" line seven lines on, an Iria one reads
// the line two before it, so those lines are held. `new_name(ext)` gives the
// next name; `sink` (null: only the checks) gets every line.
template <typename NewName>
void RenameWindowsJob(const DocLines& job, DLKind kind, CodePage cp, NewName&& new_name,
                      const LineSink* sink) {
    constexpr std::size_t kAhead = 7, kBack = 2;
    std::deque<HeldLine> held;
    std::size_t first = 0, next = 0;  // line numbers of held[0] and of the next line to rename
    auto at = [&](std::size_t i) -> HeldLine& { return held[i - first]; };
    auto put = [&](std::size_t i, std::initializer_list<std::string_view> parts) {
        HeldLine& line = at(i);
        line.rewritten.clear();
        for (std::string_view part : parts) line.rewritten += part;
        line.changed = true;
    };
    auto rename = [&](std::size_t i, bool last_lines) {
        std::string_view t = Trim(at(i).Text());
        if (t.size() <= 6) return;
        if (kind == DLKind::GetRight) {
            if (!MatchesLower(t, 0, "file:")) return;
            JobPath path = SplitJobPath(Trim(t.substr(5)), cp);
            std::string name = new_name(path.ext);
            put(i, {"File: ", path.folder, name});
        } else if (kind == DLKind::ReGet) {
            if (!MatchesLower(t, 0, "savea")) return;
            if (last_lines) throw IndexError();  // no line seven on
            std::size_t real = i + kAhead;
            // In a job edited out of its layout the line there may be a URL:
            // overwriting it would lose it, so such an entry keeps its names.
            std::string_view real_line = at(real).Text();
            if (!MatchesLower(Trim(real_line), 0, "_realfilename=")) return;
            std::size_t eq = real_line.find('=');
            std::string_view value = eq == npos ? std::string_view() : real_line.substr(eq + 1);
            JobPath path = SplitJobPath(Trim(value), cp);
            std::string name = new_name(path.ext);
            put(i, {"SaveAs=", name});
            put(real, {"_RealFileName=", path.folder, name});
        } else if (kind == DLKind::Iria || kind == DLKind::Iria6) {
            if (!MatchesLower(t, 0, "savea")) return;
            if (i < kBack) throw IndexError();
            std::string name = new_name(TailExtension(at(i - kBack).Text()));
            put(i, {"SaveAs=", name});
        }
    };
    // Renames the lines that have theirs seven on (all at the end), hands
    // them on and lets go of those no longer read.
    auto advance = [&](bool at_end) {
        while (next < first + held.size() && (at_end || next + kAhead < first + held.size())) {
            rename(next, next + kAhead >= first + held.size());
            if (sink) (*sink)(at(next).Text());
            ++next;
            while (first + kBack < next) {
                held.pop_front();
                ++first;
            }
        }
    };
    job.ForEach([&](std::string_view line) {
        held.push_back({line, {}, false});
        advance(false);
    });
    advance(true);
}

}  // namespace

void WriteRenamedJob(const DocLines& job, DLKind kind, TDLFileSet files, CodePage cp, const LineSink& sink) {
    if (kind == DLKind::Aria2) return RenameAria2(job, files, cp, sink);
    // The checks first: a line too near an end, a counter that cannot count
    // that far, in the order the names are given.
    CounterUses uses(files.StartNumber);
    RenameWindowsJob(
        job, kind, cp,
        [&](std::string_view) {
            uses.Use();
            return std::string();
        },
        nullptr);
    std::string& counter = files.StartNumber;
    RenameWindowsJob(
        job, kind, cp,
        [&](std::string_view ext) {
            return SafePathPart(MakeSaveName(files.BaseName, counter, ext, files.NumberPlace, cp), cp);
        },
        &sink);
}

std::string ChangeDLFileNames(std::vector<std::string_view> job, DLKind kind, TDLFileSet files, CodePage cp) {
    std::string text;
    WriteRenamedJob(DocLines::OfList(job), kind, std::move(files), cp, CrLfSink(text));
    return text;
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

RenameOutcome WriteRenameJob(const DocLines& lines, DLKind kind, const RenameFields& fields, CodePage cp,
                             const LineSink& sink) {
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
    WriteRenamedJob(lines, kind, std::move(files), cp, sink);
    outcome.done = true;
    return outcome;
}

RenameOutcome RenameJob(std::vector<std::string_view> lines, DLKind kind, const RenameFields& fields,
                        CodePage cp) {
    std::string text;
    RenameOutcome outcome = WriteRenameJob(DocLines::OfList(lines), kind, fields, cp, CrLfSink(text));
    outcome.text = std::move(text);
    return outcome;
}

RenameOutcome WriteAria2ByTemplate(const DocLines& job, std::string_view name_template,
                                   std::string_view start, CodePage cp, const LineSink& sink) {
    RenameOutcome outcome;
    TemplateParse parse = ParseNameTemplate(name_template, cp);
    if (parse.error) {
        outcome.message = std::move(parse.error);
        return outcome;
    }
    // aria2 takes "/" on every system.
    TemplateNamer namer(std::move(parse.tpl), std::string(Trim(start)), TemplateDate(), '/', cp,
                        NamePlusRule(DLKind::Aria2));
    // Every entry is named: a *num* that cannot count that far fails first.
    std::size_t entries = Aria2Entries(job);
    namer.CheckCounter(entries);
    namer.Reserve(entries);
    LineMaker line(sink);
    std::string folder, name;
    auto entry = [&](const Aria2Entry& e, const std::vector<std::string_view>& lines) {
        std::string_view dir = e.dir == npos ? std::string_view() : OptionValue(lines[e.dir]);
        std::string sub = e.out == npos ? std::string() : SplitJobPath(OptionValue(lines[e.out]), cp).folder;
        // The folder the entry goes to now: dir= and a folder part of out=.
        // Without dir= it is aria2's own (-d), which only out= can go below:
        // a relative dir= would start from aria2's working folder.
        const bool has_dir = !dir.empty();
        folder = has_dir ? WithSeparator(std::string(dir), '/', cp) : std::string();
        folder += sub;
        const std::size_t below = folder.size();
        namer.Name(e.uri, folder, name);
        // No name to give (http://host/): the entry stays as it is.
        if (name.empty()) {
            for (std::size_t i = 0; i < e.end; ++i) sink(lines[i]);
            return;
        }
        // With levels below a dir= the whole folder goes into dir=.
        const bool new_dir = has_dir && folder.size() > below;
        std::string_view out_folder = new_dir ? std::string_view() : has_dir ? std::string_view(sub) : folder;
        for (std::size_t i = 0; i < e.end; ++i) {
            if (i == e.out)
                line({"  out=", out_folder, name});
            else if (i == e.dir && new_dir)
                line({"  dir=", folder});
            else
                sink(lines[i]);
        }
        if (e.out == npos) line({"  out=", out_folder, name});
    };
    WalkAria2(job, entry, sink);
    outcome.done = true;
    return outcome;
}

RenameOutcome RenameAria2ByTemplate(const std::vector<std::string_view>& job, std::string_view name_template,
                                    std::string_view start, CodePage cp) {
    std::string text;
    RenameOutcome outcome =
        WriteAria2ByTemplate(DocLines::OfList(job), name_template, start, cp, CrLfSink(text));
    outcome.text = std::move(text);
    return outcome;
}

std::vector<Aria2InputEntry> ReadAria2Input(const std::vector<std::string_view>& job) {
    std::vector<Aria2InputEntry> entries;
    auto entry = [&](const Aria2Entry&, const std::vector<std::string_view>& lines) {
        Aria2InputEntry& out = entries.emplace_back();
        std::string_view line = lines.front();
        for (std::size_t at = 0; at <= line.size();) {
            std::size_t tab = std::min(line.find('\t', at), line.size());
            std::string_view uri = Trim(line.substr(at, tab - at));
            if (!uri.empty()) out.uris.push_back(uri);
            at = tab + 1;
        }
        for (std::size_t i = 1; i < lines.size(); ++i) {
            std::string_view option = Trim(lines[i]);
            std::size_t eq = option.find('=');
            if (eq == std::string_view::npos || eq == 0) continue;
            out.options.emplace_back(Trim(option.substr(0, eq)), Trim(option.substr(eq + 1)));
        }
    };
    WalkAria2(DocLines::OfList(job), entry, [](std::string_view) {});
    return entries;
}

}  // namespace kirrow
