/*
 * Pulls the URLs out of a job's lines and rewrites the lines that hold target names. RenameJob
 * turns away a blank start number, then hands trimmed fields to ChangeDLFileNames, which walks the
 * job once and advances one counter, so the numbers follow the order of the entries. Replaced
 * lines are views into a LineArena local to that call, mixed with untouched views of the caller's
 * text, so the job must be joined into one string before the arena goes.
 */
#include "convert/job_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "convert/ascii_case.h"
#include "convert/doc_lines.h"
#include "convert/job_create.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow {

namespace {

// Where the first "http:", "https:" or "ftp:" begins; npos when none.
std::size_t FirstScheme(std::string_view t, CodePage cp) {
    // Steps by whole characters, so the second byte of a double-byte character is not taken for
    // the first letter of a scheme.
    for (std::size_t i = 0; i < t.size(); i += CharLength(t, i, cp)) {
        char c = AsciiLower(t[i]);
        if (c == 'h' && (MatchesLower(t, i, "http:") || MatchesLower(t, i, "https:"))) return i;
        if (c == 'f' && MatchesLower(t, i, "ftp:")) return i;
    }
    return npos;
}

// Keeps the new lines of a renaming alive in a few blocks, each twice the
// last up to 1 MB, left uninitialised: a small job costs a small block.
class LineArena {
public:
    // The view stays valid as long as the arena: a full block is kept, not resized, and growth of
    // `blocks_` moves only the pointers.
    std::string_view Store(std::string_view s) {
        if (s.size() > capacity_ - used_) {
            // Sizes run 4096, 8192 and so on; a string longer than the next size gets a block of
            // exactly its own length.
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

std::vector<std::string_view> ReListUrls(const std::vector<std::string_view>& lines, CodePage cp) {
    std::vector<std::string_view> urls;
    for (std::string_view line : lines) {
        std::string_view t = Trim(line);
        if (t.size() <= 4 || !MatchesLower(t, 0, "url")) continue;
        std::size_t first = FirstScheme(t, cp);
        if (first != npos) urls.push_back(t.substr(first));
    }
    return urls;
}

std::string TailExtension(std::string_view line) {
    // Plain bytes, no code page: "a.tar.gz" leaves "tar.gz" and gives ".gz", while "/a.b.c" gives
    // ".b.c".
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
        // In a double-byte code page the last byte may equal "\\" yet be the second half of a
        // character; a separator is still due then.
        if (!out.folder.empty() &&
            !(out.folder.back() == '\\' && IsCharStart(out.folder, out.folder.size() - 1, cp))) {
            out.folder += '\\';
        }
    } else {
        std::size_t slash = path.rfind('/');
        std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
        out.folder = std::string(path.substr(0, name_start));
        // Only the name is searched, so a dot in a folder, as in "/a.b/file", is not taken for an
        // extension.
        out.ext = std::string(FileExt(path.substr(name_start), cp));
    }
    return out;
}

std::string ChangeDLFileNames(std::vector<std::string_view> job, DLKind kind, TDLFileSet files, CodePage cp) {
    LineArena arena;
    std::string& counter = files.StartNumber;
    std::string scratch;
    // MakeSaveName moves `counter` on, "007" to "008", so this must run exactly once per entry.
    auto new_name = [&](std::string_view ext) {
        return SafePathPart(MakeSaveName(files.BaseName, counter, ext, files.NumberPlace, cp), cp);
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
            // Made once and written to both lines: a second call would give them different
            // numbers.
            std::string name = new_name(path.ext);
            put(i, {"SaveAs=", name});
            put(real, {"_RealFileName=", path.folder, name});
        } else if (kind == DLKind::Iria || kind == DLKind::Iria6) {
            if (!MatchesLower(t, 0, "savea")) continue;
            // The extension comes from the line two above; a missing one throws before the counter
            // moves.
            std::string name = new_name(TailExtension(job[index(i, -2)]));
            put(i, {"SaveAs=", name});
        }
    }
    return JoinLines(job);
}

RenameOutcome RenameJob(std::vector<std::string_view> lines, DLKind kind, const RenameFields& fields,
                        CodePage cp) {
    RenameOutcome outcome;
    // Without a number every entry would get the same name.
    if (Trim(fields.start).empty()) {
        outcome.message = std::string(kNoStartNumberMessage);
        return outcome;
    }
    TDLFileSet files;
    files.BaseName = std::string(Trim(fields.base_name));
    files.StartNumber = std::string(Trim(fields.start));
    files.NumberPlace = fields.number_first ? kNumberBefore : kNumberAfter;
    outcome.text = ChangeDLFileNames(std::move(lines), kind, std::move(files), cp);
    // Reached only when no exception left the renaming, so `done` means the text is complete.
    outcome.done = true;
    return outcome;
}

}  // namespace kirrow
