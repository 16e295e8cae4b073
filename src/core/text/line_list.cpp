/*
 * Keeps an ordered list of byte strings in a vector whose size is the capacity, with count_
 * marking how many slots are in use. Slots from count_ on are kept empty, so raising the count
 * exposes blank strings and not old ones. Text, comma text, files and streams are all parsed by
 * clearing the list and feeding pieces through Add, while the savers write what GetText joins.
 * Range failures throw IndexError, and file failures throw IoError.
 */
#include "text/line_list.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>

#include "text/errors.h"

namespace kirrow {

void TLightStrings::Error() { throw IndexError(); }

void TLightStrings::CheckIndex(int32_t index) const {
    if (index < 0 || index >= count_) Error();
}

int32_t TLightStrings::Add(std::string s) {
    // Grows by a fixed 32 slots; once that step would pass kMaxCapacity, SetCapacity throws and
    // the list is unchanged.
    if (count_ == Capacity()) SetCapacity(Capacity() + kGrowth);
    slots_[count_] = std::move(s);
    return count_++;
}

void TLightStrings::AddStrings(const std::vector<std::string>& other) {
    // Summed in 64 bits, so the limit is checked before the total is narrowed to int32_t.
    int64_t wanted = static_cast<int64_t>(count_) + static_cast<int64_t>(other.size());
    if (wanted > kMaxCapacity) Error();
    // Sets the capacity exactly, which can also shrink it: 2 strings added to 3 in 32 slots leave
    // 5 slots.
    SetCapacity(static_cast<int32_t>(wanted));
    for (const auto& s : other) Add(s);
}

void TLightStrings::Assign(const std::vector<std::string>& other) {
    Clear();
    AddStrings(other);
}

void TLightStrings::Clear() {
    if (Capacity() > 0) {
        // Swapping with an empty vector frees the slots, which clear() would keep as capacity.
        std::vector<std::string>().swap(slots_);
        count_ = 0;
    }
}

void TLightStrings::Delete(int32_t index) {
    CheckIndex(index);
    for (int32_t i = index; i + 1 < count_; ++i) slots_[i] = std::move(slots_[i + 1]);
    // The last slot was moved from, or is the deleted one; clearing it keeps the spare slots
    // empty.
    slots_[--count_].clear();
}

const std::string& TLightStrings::Get(int32_t index) const {
    CheckIndex(index);
    return slots_[index];
}

void TLightStrings::Put(int32_t index, std::string s) {
    CheckIndex(index);
    slots_[index] = std::move(s);
}

int32_t TLightStrings::IndexOf(std::string_view s) const {
    for (int32_t i = 0; i < count_; ++i) {
        if (slots_[i] == s) return i;
    }
    return -1;
}

std::string TLightStrings::GetText() const {
    std::size_t length = 0;
    for (int32_t i = 0; i < count_; ++i) length += slots_[i].size() + 2;
    std::string text;
    text.reserve(length);
    for (int32_t i = 0; i < count_; ++i) {
        text += slots_[i];
        text += "\r\n";
    }
    return text;
}

// The text must not view a string held in this list, because Clear frees those before the text is
// read.
void TLightStrings::SetText(std::string_view text) {
    Clear();
    // Guesses 28 bytes a line to spare regrowth; Add extends a low guess, and the final
    // SetCapacity trims a high one.
    SetCapacity(static_cast<int32_t>(std::min<std::size_t>(text.size() / 28, kMaxCapacity)));
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Testing at the end lets an empty text still add one string. "a\r\n\nb\r\n" gives "a", "" and
    // "b", with no empty string after the last line end.
    do {
        std::size_t start = i;
        while (i < n && text[i] != '\r' && text[i] != '\n' && text[i] != '\0') ++i;
        Add(std::string(text.substr(start, i - start)));
        // CR is tried before LF, so CR LF counts as one line end but LF CR as two.
        if (i < n && text[i] == '\r') ++i;
        if (i < n && text[i] == '\n') ++i;
    } while (i < n && text[i] != '\0');
    SetCapacity(count_);
}

void TLightStrings::SetCount(int32_t n) {
    if (n < 0 || n > kMaxCapacity) Error();
    if (n > Capacity()) SetCapacity(n);
    // Blanks the dropped strings, so a later, larger count does not bring them back.
    for (int32_t i = n; i < count_; ++i) slots_[i].clear();
    count_ = n;
}

void TLightStrings::SetCapacity(int32_t n) {
    // Refusing n below count_ means strings are never cut off here; it also rejects negative
    // values.
    if (n > kMaxCapacity || n < count_) Error();
    if (n == Capacity()) return;
    slots_.resize(static_cast<std::size_t>(n));
    slots_.shrink_to_fit();
}

void TLightStrings::SetCommaText(std::string_view text) {
    Clear();
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        bool quoted = text[i] == '"';
        if (quoted) ++i;
        std::size_t start = i;
        // Inside quotes a comma is plain text: a,"b, c",d gives "a", "b, c" and "d".
        while (i < n && text[i] != '\r' && text[i] != '\0' && text[i] != '"' && (quoted || text[i] != ',')) {
            ++i;
        }
        Add(std::string(text.substr(start, i - start)));
        // Steps over the closing quote and the comma after it, or over the comma alone. A trailing
        // comma adds no empty string: "a," gives just "a".
        i += quoted ? 2 : 1;
    }
}

std::string TLightStrings::GetCommaText() const {
    std::string out;
    out.reserve(4096);
    for (int32_t i = 0; i < count_; ++i) {
        const std::string& s = slots_[i];
        if (i > 0) out += ',';
        // Only a blank or a comma brings quotes; other strings go out as they are.
        if (s.find_first_of(" ,") != std::string::npos) {
            out += '"';
            out += s;
            out += '"';
        } else {
            out += s;
        }
    }
    return out;
}

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void TLightStrings::LoadFromFile(const std::string& path) {
    // Cleared before the file is opened, so a failed load leaves the list empty.
    Clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw IoError(MessageId::FileOpen, {path});
    std::setvbuf(file.get(), nullptr, _IOFBF, 8192);
    std::string data;
    char buffer[8192];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) data.append(buffer, got);
    // fread returns 0 both at the end and on an error; ferror tells them apart.
    if (std::ferror(file.get())) throw IoError(MessageId::FileRead, {path});
    std::size_t eof = data.find('\x1A');
    std::string_view text(data.data(), eof == std::string::npos ? data.size() : eof);
    SetCapacity(static_cast<int32_t>(std::min<std::size_t>(data.size() / 28, kMaxCapacity)));
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t cr = text.find('\r', i);
        // The last line may lack a CR; i then lands past the end and the loop stops. An empty file
        // gives no strings, unlike SetText.
        if (cr == std::string_view::npos) cr = text.size();
        Add(std::string(text.substr(i, cr - i)));
        i = cr + 1;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    SetCapacity(count_);
}

void TLightStrings::SaveToFile(const std::string& path) const {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw IoError(MessageId::FileCreate, {path});
    std::string text = GetText();
    bool ok = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // The call stands before "&& ok" so that it runs even after a failed write.
    ok = std::fflush(file.get()) == 0 && ok;
    // Released first, so the deleter does not close the file a second time; fclose is called here
    // because its result can report a failed write.
    std::FILE* f = file.release();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) throw IoError(MessageId::FileWrite, {path});
}

void TLightStrings::SaveToStream(std::ostream& out) const {
    std::string text = GetText();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void TLightStrings::LoadFromStream(std::istream& in) {
    Clear();
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // SetText would turn an empty stream into one empty string; skipping it leaves the list empty.
    if (!rest.empty()) SetText(rest);
}

std::vector<std::string> TLightStrings::Strings() const {
    // Copies only the slots in use, not the spare capacity.
    return std::vector<std::string>(slots_.begin(), slots_.begin() + count_);
}

}  // namespace kirrow
