// TLightStrings: the program's lightweight ordered list of byte strings.
// Every conversion moves text through it; GetText ends every line with CR LF.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kirrow {

class TLightStrings {
public:
    static constexpr int32_t kMaxCapacity = 0x7FFFFFF;
    static constexpr int32_t kGrowth = 32;

    TLightStrings() = default;

    int32_t Count() const { return count_; }
    int32_t Capacity() const { return static_cast<int32_t>(slots_.size()); }

    int32_t Add(std::string s);
    void AddStrings(const std::vector<std::string>& other);
    void Assign(const std::vector<std::string>& other);
    void Clear();
    void Delete(int32_t index);
    const std::string& Get(int32_t index) const;
    void Put(int32_t index, std::string s);
    int32_t IndexOf(std::string_view s) const;

    std::string GetText() const;
    // Splits at CR LF, CR or LF; stops at the first NUL. An empty text gives
    // one empty string.
    void SetText(std::string_view text);
    void SetCount(int32_t n);
    void SetCapacity(int32_t n);
    void SetCommaText(std::string_view text);
    std::string GetCommaText() const;

    // Text-file reading: lines end at CR (an LF right after it is skipped), a
    // lone LF stays in the line, Ctrl-Z ends the file.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;
    void SaveToStream(std::ostream& out) const;
    void LoadFromStream(std::istream& in);

    [[noreturn]] static void Error();

    // The strings held, for callers that read them all.
    std::vector<std::string> Strings() const;

private:
    void CheckIndex(int32_t index) const;

    std::vector<std::string> slots_;  // size() is the capacity
    int32_t count_ = 0;
};

}  // namespace kirrow
