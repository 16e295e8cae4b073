// The job writer for every kind. Input: a flag byte (bits 0-2: kind, 3-4:
// naming, 5: level only, 6: number first, 7: UTF-8), then the folder, the
// base name, the start number and the level count (its length mod 4) on a
// line each, then the URL lines.
#include <algorithm>

#include "convert/job_reader.h"
#include "convert/job_writer.h"
#include "convert/name_limit.h"
#include "convert/url.h"
#include "fuzz_support.h"
#include "text/errors.h"
#include "text/line_store.h"
#include "text/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    static constexpr DLKind kKinds[] = {DLKind::GetRight, DLKind::ReGet, DLKind::Iria, DLKind::Iria6,
                                        DLKind::Aria2};
    Input in(data, size);
    DLKind kind = kKinds[(in.flags & 7) % 5];
    auto naming = static_cast<Naming>(((in.flags >> 3) & 3) % 3);
    bool level_only = in.Bit(5);
    CodePage cp = in.Cp();
    TDLFileSet files;
    files.DLFolder = std::string(OneLine(in.TakeField()));
    files.BaseName = std::string(OneLine(in.TakeField()));
    files.StartNumber = std::string(Trim(OneLine(in.TakeField())));
    files.NumberPlace = in.Bit(6) ? kNumberBefore : kNumberAfter;
    int levels = static_cast<int>(in.TakeField().size() % 4);
    std::vector<std::string_view> lines = SplitLines(in.text);

    JobText job;
    try {
        job = MakeDownLoadList(lines, kind, files, levels, naming, level_only, cp);
    } catch (const ConvertError&) {
        return 0;  // a start number or an escape that is not valid
    } catch (const CounterRangeError&) {
        return 0;  // a number past the largest value
    }

    // One job line per CR LF, nothing else breaks a line.
    std::vector<std::string_view> out = SplitLines(job.text);
    FUZZ_CHECK(job.text.empty() || job.text.ends_with("\r\n"));
    FUZZ_CHECK(out.size() == job.lines);
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < job.text.size(); ++i) {
        if (job.text[i] == '\r' || job.text[i] == '\n') ++breaks;
    }
    FUZZ_CHECK(breaks == 2 * job.lines);

    // Every download URL gets one entry; re-listing gives the URLs back when
    // each begins with its scheme (and, for aria2, holds no tab: that parts
    // mirrors).
    std::vector<std::string_view> urls;
    bool all_schemed = true;
    for (auto line : lines) {
        std::string_view url = Trim(line);
        if (url.empty() || !IsDownloadUrl(url, cp)) continue;
        urls.push_back(url);
        std::string head = FoldAscii(url.substr(0, 6));
        all_schemed = all_schemed &&
                      (head.starts_with("http:") || head.starts_with("https:") || head.starts_with("ftp:")) &&
                      (kind != DLKind::Aria2 || url.find('\t') == std::string_view::npos);
    }
    std::size_t entries = 0;
    for (auto line : out) {
        std::string_view key = kind == DLKind::GetRight ? "URL: " : "URL=";
        if (kind == DLKind::Aria2 ? !line.starts_with("  ") : line.starts_with(key)) ++entries;
    }
    FUZZ_CHECK(entries == urls.size());
    if (kind == DLKind::ReGet && !lines.empty()) FUZZ_CHECK(!out.empty() && out[0] == kReGetHeader);
    if (all_schemed) FUZZ_CHECK(ReListUrls(out, cp) == urls);

    // aria2: below the download folder no level and no name passes the 255
    // bytes a file system takes.
    if (kind == DLKind::Aria2) {
        auto fits = [](std::string_view path) {
            for (std::size_t start = 0; start <= path.size();) {
                std::size_t slash = std::min(path.find('/', start), path.size());
                if (slash - start > kLongestName) return false;
                start = slash + 1;
            }
            return true;
        };
        for (std::string_view line : out) {
            if (line.starts_with("  out=")) FUZZ_CHECK(fits(line.substr(6)));
            if (line.starts_with("  dir=") && line.substr(6).starts_with(files.DLFolder))
                FUZZ_CHECK(fits(line.substr(6 + files.DLFolder.size())));
        }
    }
    return 0;
}
