#include "convert/url_encode.h"

#include <gtest/gtest.h>

#include <string>

namespace kirrow {
namespace {

struct EncodeCase {
    const char* name;
    const char* url;
    CodePage cp;
    const char* want;
};

class ClientUrlTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ClientUrlTest, EncodesWhatClientsRefuse) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(ClientUrl(c.url, c.cp), c.want);
    EXPECT_EQ(NeedsClientEncoding(c.url), std::string(c.url) != c.want);
    // Encoding twice changes nothing more.
    EXPECT_EQ(ClientUrl(ClientUrl(c.url, c.cp), c.cp), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientUrlTest,
    ::testing::Values(EncodeCase{"Plain", "http://h/a.jpg", CodePage::Utf8, "http://h/a.jpg"},
                      EncodeCase{"Blank", "http://h/a b.jpg", CodePage::Utf8, "http://h/a%20b.jpg"},
                      // Each byte of the set, and the bytes around it that stay.
                      EncodeCase{"EachOfTheSet", "http://h/\"<>^`{|}.jpg", CodePage::Utf8,
                                 "http://h/%22%3C%3E%5E%60%7B%7C%7D.jpg"},
                      EncodeCase{"ControlBytes", "http://h/\x01\x1F\x7F", CodePage::Utf8,
                                 "http://h/%01%1F%7F"},
                      EncodeCase{"OtherBytesStay", "http://h/[x]\\y~!$&'()*+,;=:@", CodePage::Utf8,
                                 "http://h/[x]\\y~!$&'()*+,;=:@"},
                      // An existing escape and a lone "%" stay; no fragment is dropped.
                      EncodeCase{"EscapesAndFragmentStay", "http://h/a%20b%zz%.jpg#top x", CodePage::Utf8,
                                 "http://h/a%20b%zz%.jpg#top%20x"},
                      // UTF-8 bytes as they are, in path and query alike.
                      EncodeCase{"Utf8", "http://h/\xE5\x86\x99.jpg?q=\xE5\x86\x99", CodePage::Utf8,
                                 "http://h/%E5%86%99.jpg?q=%E5%86%99"},
                      // CP932: the path as UTF-8, the query in the page's bytes, the fragment as UTF-8.
                      EncodeCase{"Cp932PathQueryFragment", "http://h/\x8E\xCA.jpg?q=\x8E\xCA#\x8E\xCA",
                                 CodePage::Cp932, "http://h/%E5%86%99.jpg?q=%8E%CA#%E5%86%99"},
                      // A CP932 second byte that is "|" or "\" within the query stays one byte each.
                      EncodeCase{"Cp932SecondBytesInQuery", "http://h/x?q=\x83\x7C\x95\x5C", CodePage::Cp932,
                                 "http://h/x?q=%83%7C%95\\"},
                      EncodeCase{"Cp932SecondByteInPath", "http://h/\x95\x5C.jpg", CodePage::Cp932,
                                 "http://h/%E8%A1%A8.jpg"},
                      EncodeCase{"Empty", "", CodePage::Utf8, ""}),
    [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

// The check reads eight bytes at a time: every byte at every place of
// URLs of every length up to three words, among bytes that stay.
TEST(NeedsClientEncoding, EveryByteAtEveryPlace) {
    for (std::size_t size = 1; size <= 24; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            for (int c = 0; c < 256; ++c) {
                std::string url(size, '~');
                url[at] = static_cast<char>(c);
                EXPECT_EQ(NeedsClientEncoding(url), IsUrlEscapedByte(static_cast<unsigned char>(c)))
                    << size << " " << at << " " << c;
            }
        }
    }
}

}  // namespace
}  // namespace kirrow
