/*
 * Keeps a profile as a list of raw lines, each tagged with its section and key, so that a save
 * writes untouched lines back with their own text. Reads go from IndexOf through RawValue to the
 * typed readers, which give the fallback when the key is absent. Writes go through Put and change
 * only memory until Save is called. The first matching line serves both reads and writes, so a
 * duplicate further down stays in the file but is not consulted.
 */
#include "rules/ini_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdint>

#include "rules/file_ops.h"
#include "rules/own_file.h"
#include "text/code_page.h"
#include "text/errors.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow::platform {
namespace {

// Lengths can be compared first because folding ASCII letters never changes the byte count.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

std::vector<std::string_view> SplitFileLines(std::string_view text) {
    std::vector<std::string_view> lines;
    ForEachLine(text, [&](std::string_view line, std::size_t) { lines.push_back(line); });
    return lines;
}

// Cuts a value to at most `limit` bytes without splitting a character.
std::string_view CutToLimit(std::string_view bytes, CodePage cp, std::size_t limit) {
    // Past this test bytes[end] exists: it is the first byte left out, and while it lies inside a
    // character the cut moves back. With a limit of 1023, one ASCII letter followed by 400 kana of
    // 3 bytes in UTF-8 is cut at 1021 (1 + 340 * 3).
    if (bytes.size() <= limit) return bytes;
    std::size_t end = limit;
    if (cp == CodePage::Utf8) {
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
    } else {
        while (end > 0 && !IsCharStart(bytes, end, cp)) --end;
    }
    return bytes.substr(0, end);
}

// Yields bytes that RawValue and ReadString turn back into the same text, as far as one line can
// hold it.
std::string EncodeValue(const QString& value) {
    std::string utf8 = value.toStdString();
    // A value is one line: whatever follows a line break cannot be stored.
    std::size_t cut = utf8.find_first_of(std::string_view("\r\n\0", 3));
    if (cut != std::string::npos) utf8.resize(cut);
    std::string bytes;
    // Shift-JIS only when the value reads back from it unchanged: not when the
    // bytes also read as UTF-8 (half-width katakana can), nor when the
    // conversion dropped a character (U+FEFF). Otherwise UTF-8.
    if (!FromUtf8(utf8, CodePage::Cp932, bytes) || DetectCodePage(bytes) != CodePage::Cp932 ||
        ToUtf8(bytes, CodePage::Cp932) != utf8) {
        bytes = utf8;
    }
    // front() and back() below need at least one byte.
    if (bytes.empty()) return bytes;
    // RawValue trims the value and strips one pair of quotes, so a value with blank edges or
    // quotes of its own gets an extra pair: "a" with its quotes is stored as ""a"" and reads back
    // as "a".
    bool blank_edge = IsBlankByte(bytes.front()) || IsBlankByte(bytes.back());
    bool quoted = bytes.size() >= 2 && IsQuote(bytes.front()) && bytes.front() == bytes.back();
    if (blank_edge || quoted) return '"' + bytes + '"';
    return bytes;
}

}  // namespace

std::optional<int> ParseIniInteger(std::string_view text) {
    // A bare "0x" goes to the decimal branch and fails there at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::string_view digits = text.substr(2);
        // Eight hex digits fill the 32 bits of value; a ninth would push the top ones out.
        if (digits.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        // The bit pattern is taken as signed, so 0xFFFFFFFF gives -1.
        return static_cast<int>(static_cast<std::int32_t>(value));
    }
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Also catches a sign with no digits after it.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound is one past INT32_MAX so that -2147483648 gets through before its sign is
        // applied; without the minus, 2147483648 is turned down after the loop. Testing at each
        // digit keeps the 64-bit value from overflowing on long input.
        if (value > std::int64_t(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int>(value);
}

IniFile::IniFile(QString path) : path_(std::move(path)) {
    OwnFileBytes read = ReadRegularFile(path_);
    // Remembered because the profile is empty in this case too, and Save could not otherwise tell
    // that there is content it must not replace.
    too_large_ = read.too_large;
    if (read.data)
        Parse(std::string_view(read.data->constData(), static_cast<std::size_t>(read.data->size())));
}

IniFile::IniFile(QString path, std::string_view bytes) : path_(std::move(path)) { Parse(bytes); }

void IniFile::Parse(std::string_view text) {
    // A file saved by an editor may begin with a byte-order mark.
    // It is written back, so that what follows it stays as it was.
    bom_ = HasUtf8Bom(text);
    if (bom_) text.remove_prefix(kUtf8Bom.size());
    std::string section;
    for (std::string_view raw : SplitFileLines(text)) {
        // The section is the one opened by the lines above; a header line replaces it with its own
        // name below.
        Line line{std::string(raw), section, {}};
        std::string_view t = Trim(raw);
        if (!t.empty() && t.front() == '[') {
            std::size_t close = t.find(']');
            // The name starts at index 1, so its length is close - 1: "[ab]" has close 3 and gives
            // "ab". Without a "]" the rest of the line is the name.
            section = std::string(Trim(t.substr(1, close == npos ? npos : close - 1)));
            line.section = section;
        } else if (!t.empty() && t.front() != ';') {
            std::size_t eq = t.find('=');
            // Only the first "=" divides: "a=b=c" has the key "a" and the value "b=c". With
            // nothing before the "=" the key stays empty, and IndexOf passes over the line.
            if (eq != npos) line.key = std::string(Trim(t.substr(0, eq)));
        }
        lines_.push_back(std::move(line));
    }
}

std::size_t IniFile::IndexOf(std::string_view section, std::string_view key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // The test for an empty key keeps headers and comments from matching when an empty key is
        // asked for.
        if (!line.key.empty() && SameName(line.section, section) && SameName(line.key, key)) {
            return i;
        }
    }
    return npos;
}

std::optional<std::string> IniFile::RawValue(std::string_view section, std::string_view key) const {
    std::size_t i = IndexOf(section, key);
    if (i == npos) return std::nullopt;
    std::string_view t = Trim(lines_[i].text);
    std::string_view value = Trim(t.substr(t.find('=') + 1));
    // The size test keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// Any number but 0 is true; a value that is no number, such as "yes", gives the fallback.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
    std::optional<std::string> raw = RawValue(section, key);
    if (!raw) return fallback;
    return ParseIniInteger(*raw).value_or(fallback);
}

QString IniFile::ReadString(std::string_view section, std::string_view key, const QString& fallback) const {
    std::optional<std::string> raw = RawValue(section, key);
    if (!raw) return fallback;
    // Detected on the whole value, before the cut, so that the length limit has no say in the
    // choice of code page.
    CodePage cp = DetectCodePage(*raw);
    std::string utf8 = ToUtf8(CutToLimit(*raw, cp, kIniStringLimit), cp);
    // A value may begin with U+FEFF: it is kept, not taken for a byte-order mark.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decode.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void IniFile::Put(std::string_view section, std::string_view key, const std::string& value) {
    std::string text = std::string(key) + '=' + value;
    // The whole line is replaced, so blanks around the "=" and the old spelling of the key give
    // way to the caller's; the line keeps its place.
    if (std::size_t i = IndexOf(section, key); i != npos) {
        lines_[i].text = std::move(text);
        return;
    }
    // After the section's last value, or after its header when it has none.
    std::size_t at = npos;
    // The scan runs to the end, so a section that occurs twice takes the new key in its last
    // block. Comments and blank lines after the last value do not move the place and end up below
    // the new line.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (!SameName(line.section, section)) continue;
        bool header = line.key.empty() && !Trim(line.text).empty() && Trim(line.text)[0] == '[';
        if (!line.key.empty() || header) at = i + 1;
    }
    Line line{std::move(text), std::string(section), std::string(key)};
    if (at == npos) {
        // The header goes in first, so that the next Parse puts the key into this section.
        lines_.push_back({'[' + std::string(section) + ']', std::string(section), {}});
        lines_.push_back(std::move(line));
    } else {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    }
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    Put(section, key, value ? "1" : "0");
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    Put(section, key, std::to_string(value));
}

void IniFile::WriteString(std::string_view section, std::string_view key, const QString& value) {
    Put(section, key, EncodeValue(value));
}

std::string IniFile::Bytes() const {
    std::string out(bom_ ? kUtf8Bom : std::string_view());
    for (const Line& line : lines_) {
        out += line.text;
        out += "\r\n";
    }
    return out;
}

void IniFile::Save() const {
    std::string bytes = Bytes();
    QSaveFile file(path_);
    // The order matters: a refused path never gets as far as open, and a short write never reaches
    // CommitSaveFile, which does the renaming.
    bool ok =
        !too_large_ && MayWriteOwnFile(path_) && file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
        CommitSaveFile(file);
    if (!ok) {
        file.cancelWriting();
        throw WordedError(QCoreApplication::translate("kirrow::rules::IniFile", "%1 に書き込めません")
                              .arg(path_)
                              .toStdString());
    }
}

}  // namespace kirrow::platform
