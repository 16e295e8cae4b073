// The conversion log's text: control bytes and invalid UTF-8 as %XX.
#include <gtest/gtest.h>

#include <string>

#include "text/log_text.h"

namespace {

struct LogCase {
    const char* name;
    // A std::string because the nul row passes its length of 3; made from the bare literal, the
    // text would end after the a.
    std::string text;
    std::string logged;
};

class LogSafeTextTest : public testing::TestWithParam<LogCase> {};

TEST_P(LogSafeTextTest, Escapes) { EXPECT_EQ(kirrow::LogSafeText(GetParam().text), GetParam().logged); }

// Each escaped byte becomes its own %XX in upper case. In the pair 81 2F only the first byte is
// escaped, since 2F alone is plain ASCII. A percent sign of the input passes unchanged, so %ff in
// a log may be text or an escape.
const LogCase kLogCases[] = {
    {"plain", " Error http://h/a.html", " Error http://h/a.html"},
    {"japanese", " Error　画像リスト", " Error　画像リスト"},
    {"percent kept", "a%41b", "a%41b"},
    {"nul", std::string("a\0b", 3), "a%00b"},
    {"line breaks", "a\r\nb\n", "a%0D%0Ab%0A"},
    {"tab and delete", "a\t\x7F", "a%09%7F"},
    {"c1 control", "a\xC2\x85z", "a%C2%85z"},
    {"no-break space kept", "a\xC2\xA0z", "a\xC2\xA0z"},
    {"shift-jis pair", "x\x81\x2F", "x%81/"},
    {"lone continuation", "\x80", "%80"},
    {"cut sequence", "a\xE7\x94", "a%E7%94"},
    {"overlong slash", "\xC0\xAF", "%C0%AF"},
    {"surrogate", "\xED\xA0\x80", "%ED%A0%80"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "%F4%90%80%80"},
    {"four bytes kept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"lower-case input hex stays", "%ff", "%ff"},
};

INSTANTIATE_TEST_SUITE_P(Table, LogSafeTextTest, testing::ValuesIn(kLogCases),
                         [](const testing::TestParamInfo<LogCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // gtest takes only letters, digits and underscores in these
                                 // names. The cast is needed as isalnum is undefined for a
                                 // negative char.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
