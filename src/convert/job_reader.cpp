#include "convert/job_reader.h"

#include <algorithm>

#include "convert/doc_lines.h"
#include "convert/job_create.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow {

namespace {

bool StartsWithLower(std::string_view text, std::string_view lower_prefix) {
    if (text.size() < lower_prefix.size()) return false;
    for (std::size_t i = 0; i < lower_prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != lower_prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> ReListUrls(const std::vector<std::string_view>& lines, CodePage cp) {
    std::vector<std::string> urls;
    for (std::string_view line : lines) {
        std::string_view t = Trim(line);
        if (t.size() <= 4 || !StartsWithLower(t, "url")) continue;
        std::string lower = ToLower(t, cp);
        std::size_t first = npos;
        for (std::string_view scheme : {"http:", "https:", "ftp:"}) {
            first = std::min(first, Find(lower, scheme, cp));
        }
        if (first != npos) urls.emplace_back(t.substr(first));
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
        if (!out.folder.empty() && !(out.folder.back() == '\\' &&
                                     IsCharStart(out.folder, out.folder.size() - 1, cp))) {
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

void ChangeDLFileNames(std::vector<std::string>& lines, DLKind kind, TDLFileSet files, CodePage cp) {
    std::string& counter = files.StartNumber;
    auto new_name = [&](std::string_view ext) {
        return SafePathPart(MakeSaveName(files.BaseName, counter, ext, files.NumberPlace, cp), cp);
    };
    auto line_at = [&](std::size_t i, std::ptrdiff_t offset) -> std::string& {
        std::ptrdiff_t k = static_cast<std::ptrdiff_t>(i) + offset;
        if (k < 0 || k >= static_cast<std::ptrdiff_t>(lines.size())) throw IndexError();
        return lines[static_cast<std::size_t>(k)];
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view t = Trim(lines[i]);
        if (t.size() <= 6) continue;
        if (kind == DLKind::GetRight) {
            if (!StartsWithLower(t, "file:")) continue;
            std::string_view path = Trim(t.substr(t.find(':') + 1));
            JobPath parts = SplitJobPath(path, cp);
            lines[i] = "File: " + parts.folder + new_name(parts.ext);
        } else if (kind == DLKind::ReGet) {
            if (!StartsWithLower(t, "savea")) continue;
            std::string& real = line_at(i, 7);
            std::size_t eq = real.find('=');
            std::string_view path =
                eq == std::string::npos ? std::string_view() : Trim(std::string_view(real).substr(eq + 1));
            JobPath parts = SplitJobPath(path, cp);
            std::string name = new_name(parts.ext);
            real = "_RealFileName=" + parts.folder + name;
            lines[i] = "SaveAs=" + name;
        } else if (kind == DLKind::Iria || kind == DLKind::Iria6) {
            if (!StartsWithLower(t, "savea")) continue;
            std::string name = new_name(TailExtension(line_at(i, -2)));
            lines[i] = "SaveAs=" + name;
        }
    }
}

RenameOutcome RenameJob(const std::vector<std::string_view>& lines, DLKind kind,
                        const RenameFields& fields, CodePage cp) {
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
    std::vector<std::string> job(lines.begin(), lines.end());
    ChangeDLFileNames(job, kind, std::move(files), cp);
    outcome.done = true;
    outcome.text = JoinLines(job);
    return outcome;
}

}  // namespace kirrow
