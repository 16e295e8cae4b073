// Re-listing and renaming over arbitrary job text. Input: a flag byte (bits
// 0-1: kind, 2: aria2 instead, 3: aria2 by a template, 6: number first, 7: UTF-8), the base
// name (or the template) and the start number on a line each, then the job lines.
#include "convert/job_reader.h"
#include "convert/name_template.h"
#include "fuzz_support.h"
#include "text/errors.h"
#include "text/line_store.h"
#include "text/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    static constexpr DLKind kKinds[] = {DLKind::GetRight, DLKind::ReGet, DLKind::Iria, DLKind::Iria6};
    Input in(data, size);
    DLKind kind = in.Bit(2) ? DLKind::Aria2 : kKinds[in.flags & 3];
    CodePage cp = in.Cp();
    RenameFields fields;
    fields.base_name = std::string(in.TakeField());
    fields.start = std::string(in.TakeField());
    fields.number_first = in.Bit(6);
    std::vector<std::string_view> lines = SplitLines(in.text);

    // Re-listing: each URL is the end of a "URL" line, from its scheme on, or
    // the start of an aria2 URI line.
    std::vector<std::string_view> urls = ReListUrls(lines, cp);
    FUZZ_CHECK(urls.size() <= lines.size());
    for (auto url : urls) {
        std::string head = FoldAscii(url.substr(0, 6));
        FUZZ_CHECK(head.starts_with("http:") || head.starts_with("https:") || head.starts_with("ftp:"));
        bool inside = false;
        for (auto line : lines) {
            if (url.data() >= line.data() && url.data() + url.size() <= line.data() + line.size()) {
                inside = FoldAscii(Trim(line).substr(0, 3)) == "url" || url.data() == line.data();
            }
        }
        FUZZ_CHECK(inside);
    }

    // Renaming changes names only: as many lines (aria2: "  dir=" and
    // "  out=" lines added), the same URLs.
    const bool by_template = in.Bit(3);
    if (by_template) kind = DLKind::Aria2;
    RenameOutcome renamed;
    try {
        renamed = by_template ? RenameAria2ByTemplate(lines, fields.base_name, fields.start, cp)
                              : RenameJob(lines, kind, fields, cp);
    } catch (const IndexError&) {
        return 0;  // a "SaveAs=" line too near the end or the start
    } catch (const ConvertError&) {
        return 0;  // a start number that is not a whole number
    } catch (const CounterRangeError&) {
        return 0;  // a number past the largest value
    }
    if (!renamed.done) {
        FUZZ_CHECK(renamed.message && renamed.text.empty());
        FUZZ_CHECK(by_template ? static_cast<bool>(ParseNameTemplate(fields.base_name, cp).error)
                               : Trim(fields.start).empty());
        return 0;
    }
    std::vector<std::string_view> out = SplitLines(renamed.text);
    FUZZ_CHECK(renamed.text.empty() || renamed.text.ends_with("\r\n"));
    // (By template a "dir=" of "." and ".." levels only goes.)
    std::size_t dot_dirs = 0;
    if (by_template) {
        for (std::string_view line : lines) {
            std::string_view option = Trim(line);
            if (line.empty() || (line[0] != ' ' && line[0] != '\t') || !option.starts_with("dir=")) continue;
            std::string_view value = Trim(option.substr(4));
            dot_dirs += value.find('.') != std::string_view::npos &&
                        value.find_first_not_of("./") == std::string_view::npos;
        }
    }
    FUZZ_CHECK(kind == DLKind::Aria2 ? out.size() + dot_dirs >= lines.size() : out.size() == lines.size());
    FUZZ_CHECK(ReListUrls(out, cp) == urls);
    return 0;
}
