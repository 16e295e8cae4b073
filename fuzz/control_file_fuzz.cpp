// The control file over arbitrary bytes, and control files written from
// arbitrary values. Input: a flag byte (bits 0-1: the line end written,
// CR LF, LF or CR; bit 2: no line end after the last line), then the text,
// read once as a control file and once as five values to write.
#include <QString>

#include "rules/control_file.h"
#include "fuzz_support.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow::fuzz {
namespace {

// Each line decoded on its own; a byte-order mark starting a line is dropped.
QString Decoded(std::string_view line) { return QString::fromStdString(ToUtf8(line, DetectCodePage(line))); }

// Digits with an optional "-" in front, short enough for an int.
bool PlainNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool HasDigit(std::string_view text) { return text.find_first_of("0123456789") != std::string_view::npos; }

// Any bytes: the start never fails, and a line the file lacks keeps its default.
void CheckAnyBytes(std::string_view bytes) {
    app::ControlSettings s = app::ParseControlFile(bytes);
    // Lines as the control file cuts them: at CR LF, CR or LF, up to a NUL.
    std::vector<std::string_view> lines = SplitLines(bytes);
    std::size_t n = lines.size();
    FUZZ_CHECK(s.clip_watch == !(n >= 1 && Decoded(lines[0]) == QLatin1String("false")));
    FUZZ_CHECK(s.current == (n >= 2 ? Decoded(lines[1]) : QString()));
    if (n < 3) FUZZ_CHECK(!s.zedu6z);
    if (n < 4 || !HasDigit(lines[3])) FUZZ_CHECK(s.ope_mord == 0);
    FUZZ_CHECK(s.to_move == (n >= 5 ? Decoded(lines[4]) : QString()));
}

// Five values written one a line read back as written.
void CheckWritten(std::string_view text, uint8_t flags) {
    Input fields(nullptr, 0);
    fields.text = text;
    std::string values[5];
    for (std::string& v : values) {
        std::string_view field = fields.TakeField();
        for (char c : field) {
            if (c != '\r' && c != '\n' && c != '\0') v += c;
        }
    }
    static constexpr std::string_view kEnds[] = {"\r\n", "\n", "\r", "\r\n"};
    std::string_view end = kEnds[flags & 3];
    std::string file;
    for (int i = 0; i < 5; ++i) {
        file += values[i];
        if (i < 4 || !(flags & 4)) file += end;
    }
    app::ControlSettings s = app::ParseControlFile(file);
    FUZZ_CHECK(s.clip_watch == (Decoded(values[0]) != QLatin1String("false")));
    FUZZ_CHECK(s.current == Decoded(values[1]));
    FUZZ_CHECK(s.zedu6z == (!values[2].empty() && app::IsTrueText(Decoded(values[2]))));
    if (PlainNumber(values[3])) FUZZ_CHECK(s.ope_mord == std::stoi(values[3]));
    if (!HasDigit(values[3])) FUZZ_CHECK(s.ope_mord == 0);
    FUZZ_CHECK(s.to_move == Decoded(values[4]));
}

}  // namespace
}  // namespace kirrow::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    kirrow::fuzz::Input in(data, size);
    kirrow::fuzz::CheckAnyBytes(in.text);
    kirrow::fuzz::CheckWritten(in.text, in.flags);
    return 0;
}
