// Naming templates. Input: a flag byte (bit 0: "\" folders, bit 7: UTF-8),
// then the template and the start number on a line each, then the URL lines.
#include <unordered_set>

#include "convert/name_template.h"
#include "fuzz_support.h"
#include "text/errors.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace {

// Whether `part` holds a byte no folder level or name may hold.
bool HasUnsafeByte(std::string_view part, kirrow::CodePage cp) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(part[i]);
        if (c < 32 || c == '/' || c == ':' || (c == '\\' && kirrow::IsCharStart(part, i, cp))) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    CodePage cp = in.Cp();
    const char separator = in.Bit(0) ? '\\' : '/';
    std::string_view text = OneLine(in.TakeField());
    std::string start(Trim(OneLine(in.TakeField())));
    std::vector<std::string_view> lines = SplitLines(in.text);

    TemplateParse parse = ParseNameTemplate(text, cp);
    if (parse.error) {
        FUZZ_CHECK(parse.tpl.parts.empty());
        return 0;
    }
    FUZZ_CHECK(!parse.tpl.parts.empty());
    const bool uses_num = parse.tpl.uses_num;
    TemplateNamer namer(std::move(parse.tpl), start, "20000101", separator, cp);
    const std::string base = std::string("dl") + separator;
    std::unordered_set<std::string> given;
    std::string folder, name;
    for (std::string_view line : lines) {
        folder = base;
        try {
            namer.Name(Trim(line), folder, name);
        } catch (const ConvertError&) {
            FUZZ_CHECK(uses_num);  // only the counter can fail
            return 0;
        }
        // The levels stay below the download folder: none empty, "." or "..".
        FUZZ_CHECK(folder.starts_with(base));
        // Levels are cut where a separator starts a character.
        std::string_view levels = std::string_view(folder).substr(base.size());
        const std::string sep(1, separator);
        while (!levels.empty()) {
            std::size_t end = Find(levels, sep, cp);
            FUZZ_CHECK(end != npos && end > 0);
            std::string_view level = levels.substr(0, end);
            FUZZ_CHECK(level != "." && level != ".." && !HasUnsafeByte(level, cp));
            levels.remove_prefix(end + 1);
        }
        FUZZ_CHECK(name != "." && name != ".." && !HasUnsafeByte(name, cp));
        // No two names of one folder are the same, letters in either case.
        if (!name.empty()) FUZZ_CHECK(given.insert(ToLower(folder + name, cp)).second);
    }
    return 0;
}
