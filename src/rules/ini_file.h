// A profile file of the usual form: "[section]" lines open sections, and
// "key=value" lines below them hold the values. The whole file is read at
// once and written at once; lines the program does not know are kept.
//
// Reading rules: section and key names match without regard to ASCII case;
// blanks around names and values are dropped, and one pair of matching
// quotes around a value is removed; lines starting with ";" are comments.
// Values are Shift-JIS text (a value that is valid UTF-8 with non-ASCII
// bytes is read as UTF-8, and a text Shift-JIS cannot hold is written as
// UTF-8, so that nothing is lost).
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kirrow::platform {

// The longest string value read, in bytes.
inline constexpr std::size_t kIniStringLimit = 1023;

// "1234", "-5" or, longer than two characters, "0x1F"/"0X1F"; nothing else.
std::optional<int> ParseIniInteger(std::string_view text);

class IniFile {
public:
    // A missing or unreadable file, or one that is no regular file, gives an
    // empty profile; so does a file larger than kOwnFileLimit, which Save()
    // then leaves as it is.
    explicit IniFile(QString path);
    // A profile read from `bytes` as if the file at `path` held them.
    IniFile(QString path, std::string_view bytes);

    const QString& Path() const { return path_; }
    // Whether the file was too large to be read.
    bool TooLarge() const { return too_large_; }

    bool Has(std::string_view section, std::string_view key) const { return IndexOf(section, key) != npos_; }
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    QString ReadString(std::string_view section, std::string_view key, const QString& fallback) const;

    void WriteBool(std::string_view section, std::string_view key, bool value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteString(std::string_view section, std::string_view key, const QString& value);

    // Writes the whole profile to a temporary file beside Path() and renames
    // it into place; throws WordedError ("<path> に書き込めません") and leaves the
    // old file whole when that fails, MayWriteOwnFile refuses the path or the
    // file was too large to be read.
    void Save() const;

    // The file's bytes as Save() writes them (CR LF after every line, and the
    // byte-order mark when the file began with one).
    std::string Bytes() const;

private:
    struct Line {
        std::string text;     // the line as read or written
        std::string section;  // the section it belongs to ("" before any)
        std::string key;      // empty for section, comment and other lines
    };

    void Parse(std::string_view text);

    // Index of the line holding the key; npos when there is none.
    std::size_t IndexOf(std::string_view section, std::string_view key) const;
    std::optional<std::string> RawValue(std::string_view section, std::string_view key) const;
    void Put(std::string_view section, std::string_view key, const std::string& value);

    static constexpr std::size_t npos_ = static_cast<std::size_t>(-1);
    QString path_;
    std::vector<Line> lines_;
    bool bom_ = false;  // the file began with a UTF-8 byte-order mark
    bool too_large_ = false;
};

}  // namespace kirrow::platform
