// The ini reader and writer over arbitrary bytes. Input: a flag byte (bit 0:
// the boolean to write, bits 1-2: which quarter of the program's keys is
// checked, bit 6: save to a real file and read it back, bit 7: the value
// field is UTF-8, else Shift-JIS), then a section name, a key
// name, a string value and an integer on a line each; the rest is the file.
#include <unistd.h>

#include <QString>

#include <initializer_list>
#include <utility>

#include "fuzz_support.h"
#include "rules/ini_file.h"
#include "text/strings.h"

namespace kirrow::fuzz {
namespace {

using platform::IniFile;

// The keys the window reads and writes.
constexpr std::pair<const char*, const char*> kProgramKeys[] = {
    {"Dialog", "1"},          {"Dialog", "2"},     {"Form", "Width"},   {"Form", "Height"},
    {"Form", "Top"},          {"Form", "Left"},    {"Log", "OnOff"},    {"ClipBord", "Check"},
    {"Folder", "Current"},    {"Zedu6z", "Check"}, {"File", "OpeMord"}, {"Folder", "ToMove"},
    {"Folder", "AutoFolder"},
};

// Names as the program writes them: letters and digits only.
std::string PlainName(std::string_view field, const char* fallback) {
    std::string name;
    for (char c : field) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
    }
    return name.empty() ? fallback : name;
}

bool SameName(std::string_view a, std::string_view b) { return FoldAscii(a) == FoldAscii(b); }

// What a string value can hold: one line.
QString OneLineValue(const QString& value) {
    qsizetype cut = value.size();
    for (QChar stop : {QChar(u'\r'), QChar(u'\n'), QChar(u'\0')}) {
        qsizetype at = value.indexOf(stop);
        if (at >= 0 && at < cut) cut = at;
    }
    return value.left(cut);
}

// The value's bytes in the file: Shift-JIS when it can hold them, else UTF-8.
std::size_t StoredSize(const QString& value) {
    std::string utf8 = value.toStdString();
    std::string bytes;
    return FromUtf8(utf8, CodePage::Cp932, bytes) ? bytes.size() : utf8.size();
}

IniFile Reread(const IniFile& ini, bool through_file) {
    if (!through_file) return IniFile(ini.Path(), ini.Bytes());
    ini.Save();
    return IniFile(ini.Path());
}

QString TempPath() {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return QString::asprintf("%s/kirrow-fuzz-ini-%d.ini", folder, int(getpid()));
}

}  // namespace
}  // namespace kirrow::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    // Every rule is line by line and the longest value read is 1023 bytes:
    // 2 KB reach them all, and every key lookup scans the whole file.
    if (size > 2048) return 0;
    Input in(data, size);
    std::string section = PlainName(in.TakeField(), "S");
    std::string key = PlainName(in.TakeField(), "K");
    std::string_view value_bytes = in.TakeField();
    std::string_view number_text = in.TakeField();
    std::string_view file = in.text;
    bool through_file = in.Bit(6);

    IniFile ini(TempPath(), file);

    // Every line is kept: the bytes written are a fixed point of reading.
    std::string bytes = ini.Bytes();
    bool bom = HasUtf8Bom(file);
    FUZZ_CHECK(bytes.size() == (bom ? kUtf8Bom.size() : 0) || bytes.ends_with("\r\n"));
    FUZZ_CHECK(IniFile(ini.Path(), bytes).Bytes() == bytes);
    std::string_view body = bom ? file.substr(kUtf8Bom.size()) : file;
    if (body.find('\r') == npos && (body.empty() || body.ends_with('\n'))) {
        std::string crlf(bom ? kUtf8Bom : std::string_view());
        for (char c : body) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        FUZZ_CHECK(bytes == crlf);
    }

    // Reading: a value that does not parse (or is missing) gives the default.
    // Every lookup scans the whole file: each input checks a quarter of the
    // program's keys, the same rules hold for all.
    const std::size_t quarter = (in.flags >> 1) & 3;
    QString before[std::size(kProgramKeys)];
    for (std::size_t i = quarter; i < std::size(kProgramKeys); i += 4) {
        auto [s, k] = kProgramKeys[i];
        int a = ini.ReadInteger(s, k, 7), b = ini.ReadInteger(s, k, 8);
        if (a == b)
            FUZZ_CHECK(ini.ReadBool(s, k, false) == (a != 0));
        else
            FUZZ_CHECK(a == 7 && b == 8 && ini.ReadBool(s, k, true) && !ini.ReadBool(s, k, false));
        before[i] = ini.ReadString(s, k, "\x01missing");
        FUZZ_CHECK(!before[i].contains(QChar(u'\n')));
    }

    // Writing: what is written reads back, and nothing else changes.
    QString value = QString::fromStdString(ToUtf8(value_bytes, in.Bit(7) ? CodePage::Utf8 : CodePage::Cp932));
    int number = platform::ParseIniInteger(number_text).value_or(static_cast<int>(number_text.size()) - 3);
    std::string number_key = key + "N", bool_key = key + "B";
    ini.WriteString(section, key, value);
    ini.WriteInteger(section, number_key, number);
    ini.WriteBool(section, bool_key, in.Bit(0));
    IniFile back = Reread(ini, through_file);
    if (through_file) std::remove(ini.Path().toLocal8Bit().constData());

    QString expected = OneLineValue(value);
    QString read = back.ReadString(section, key, "\x01missing");
    if (StoredSize(expected) <= platform::kIniStringLimit) {
        FUZZ_CHECK(read == expected);
    } else {
        FUZZ_CHECK(expected.startsWith(read) && StoredSize(read) <= platform::kIniStringLimit);
    }
    FUZZ_CHECK(back.ReadInteger(section, number_key, number == 7 ? 8 : 7) == number);
    FUZZ_CHECK(back.ReadBool(section, bool_key, !in.Bit(0)) == in.Bit(0));
    for (std::size_t i = quarter; i < std::size(kProgramKeys); i += 4) {
        auto [s, k] = kProgramKeys[i];
        if (SameName(s, section) && (SameName(k, key) || SameName(k, number_key) || SameName(k, bool_key))) {
            continue;
        }
        FUZZ_CHECK(back.ReadString(s, k, "\x01missing") == before[i]);
    }
    return 0;
}
