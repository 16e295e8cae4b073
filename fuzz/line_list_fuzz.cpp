// TLightStrings text, comma text, stream and file reading over arbitrary bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "fuzz_support.h"
#include "text/line_list.h"
#include "text/line_store.h"

namespace kirrow::fuzz {
namespace {

// Every CR is followed by LF, every LF follows a CR, and the text ends with one.
bool OnlyCrLfEnds(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return text.empty() || text.ends_with("\r\n");
}

// An in-memory file, made once and rewritten in place for every input;
// reached by its /proc/self/fd path, it reads and writes as a file without a
// file system.
struct MemoryFile {
    int fd = ::memfd_create("kirrow-fuzz-line-list", 0);
    std::string path = "/proc/self/fd/" + std::to_string(fd);

    void Rewrite(std::string_view bytes) const {
        FUZZ_CHECK(fd >= 0 && ::ftruncate(fd, 0) == 0);
        FUZZ_CHECK(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    }
};

void CheckFileReading(std::string_view bytes) {
    static const MemoryFile file;
    const std::string& path = file.path;
    file.Rewrite(bytes);
    TLightStrings list;
    list.LoadFromFile(path);
    // Lines end at CR (an LF right after it is skipped); Ctrl-Z ends the file.
    std::string_view text = bytes.substr(0, bytes.find('\x1A'));
    std::string want;
    for (std::size_t i = 0; i < text.size(); ++i) {
        want += text[i];
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (want.ends_with('\r')) want.pop_back();
    std::string joined;
    for (int32_t i = 0; i < list.Count(); ++i) {
        FUZZ_CHECK(list.Get(i).find_first_of("\r\x1A") == std::string::npos);
        if (i > 0) joined += '\r';
        joined += list.Get(i);
    }
    FUZZ_CHECK(joined == want);
    FUZZ_CHECK(list.Count() == 0 || !text.empty());
    // Saving and loading again gives the same lines.
    list.SaveToFile(path);
    TLightStrings again;
    again.LoadFromFile(path);
    FUZZ_CHECK(again.Strings() == list.Strings());
}

}  // namespace
}  // namespace kirrow::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    // Every rule is line by line, and the list grows by 32 slots at a time (a
    // copy of every line each time): 512 bytes show the growth and the capacity
    // guesses (a slot per 28 bytes) many times over, and keep a run quick.
    if (size > 512) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    TLightStrings list;
    list.SetText(text);
    std::vector<std::string> lines = list.Strings();
    FUZZ_CHECK(list.Count() >= 1 && list.Capacity() == list.Count());
    std::vector<std::string> split;
    for (auto line : SplitLines(text)) split.emplace_back(line);
    if (split.empty()) split.emplace_back();
    FUZZ_CHECK(lines == split);

    std::string joined = list.GetText();
    FUZZ_CHECK(OnlyCrLfEnds(joined));
    FUZZ_CHECK(joined.find('\0') == std::string::npos);
    TLightStrings again;
    again.SetText(joined);
    FUZZ_CHECK(again.Strings() == lines);

    std::istringstream stream{std::string(text)};
    TLightStrings streamed;
    streamed.LoadFromStream(stream);
    FUZZ_CHECK(text.empty() ? streamed.Count() == 0 : streamed.Strings() == lines);

    // Comma text: items hold no CR, NUL or quote; unquoted ones no comma.
    TLightStrings items;
    items.SetCommaText(text);
    for (int32_t i = 0; i < items.Count(); ++i) {
        FUZZ_CHECK(items.Get(i).find_first_of(std::string_view("\r\"\0", 3)) == std::string::npos);
    }
    FUZZ_CHECK(items.Count() == 0 || !text.empty());
    if (items.Count() > 0 && !items.Get(items.Count() - 1).empty()) {
        TLightStrings back;
        back.SetCommaText(items.GetCommaText());
        FUZZ_CHECK(back.Strings() == items.Strings());
    }

    CheckFileReading(text);
    return 0;
}
