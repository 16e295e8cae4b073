/*
 * Fetches a web page and turns its body into text in a code page the rest of the program can read.
 * FetchPage does the transfer and refuses bad statuses and types. ReadPage then takes the
 * resulting Page by value and settles the charset: a byte-order mark first, then the Content-Type
 * label, then a <meta> tag. A label for CP932 or UTF-8 leaves the bytes as they are, and any other
 * goes through ICU into UTF-8. The helpers work on string views into the page, so the page must
 * outlive what they return.
 */
#include "net/page.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <memory>

namespace kirrow::net {

namespace {

// Changes ASCII letters only, whatever the locale, and keeps the length. Offsets found in a
// lower-case copy therefore hold in the original, which CharsetInContent and MetaCharset rely on.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A label as it stands between quotes and blanks (quotes left open too).
std::string CleanLabel(std::string_view s) {
    auto edge = [](char c) { return IsBlank(c) || c == '"' || c == '\''; };
    while (!s.empty() && edge(s.front())) s.remove_prefix(1);
    while (!s.empty() && edge(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// `name` must be given in lower case, since only the header's side is lowered. The colon has to
// follow at once: for "accept", "Accept-Encoding: gzip" has "-" at index 6 and does not count.
bool HasHeader(const std::vector<std::string>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [&](const std::string& h) {
        return h.size() > name.size() && h[name.size()] == ':' && LowerCopy(h.substr(0, name.size())) == name;
    });
}

// The value after "charset" (and blanks, "=" and blanks) in a meta content
// value, as the HTML rules read it; empty for none.
std::string CharsetInContent(std::string_view content) {
    const std::string lower = LowerCopy(content);
    // A "charset" without "=" is passed over and the search goes on. In "text/html;
    // charset=euc-jp" the word is at 11, "=" at 18, and the value runs from 19 to the end.
    for (std::size_t at = lower.find("charset"); at != std::string::npos;
         at = lower.find("charset", at + 1)) {
        std::size_t i = at + 7;
        while (i < content.size() && IsBlank(content[i])) ++i;
        if (i >= content.size() || content[i] != '=') continue;
        ++i;
        while (i < content.size() && IsBlank(content[i])) ++i;
        if (i < content.size() && (content[i] == '"' || content[i] == '\'')) {
            const std::size_t end = content.find(content[i], i + 1);
            // A quote that is never closed gives no charset at all, rather than the rest of the
            // value.
            if (end == std::string_view::npos) return {};
            return CleanLabel(content.substr(i + 1, end - i - 1));
        }
        std::size_t end = i;
        while (end < content.size() && !IsBlank(content[end]) && content[end] != ';') ++end;
        return CleanLabel(content.substr(i, end - i));
    }
    return {};
}

struct Attribute {
    std::string name;  // lower case
    std::string_view value;
};

// The attributes of the tag whose name ends at `at`, up to its ">".
std::vector<Attribute> Attributes(std::string_view text, std::size_t& at) {
    // `at` is read and moved on: after a complete tag it rests on the ">", so the caller can go on
    // searching from there. The values are views into `text`, while the names are lowered copies.
    std::vector<Attribute> out;
    while (at < text.size()) {
        while (at < text.size() && (IsBlank(text[at]) || text[at] == '/')) ++at;
        if (at >= text.size() || text[at] == '>') break;
        std::size_t begin = at;
        while (at < text.size() && !IsBlank(text[at]) && text[at] != '=' && text[at] != '>' &&
               text[at] != '/')
            ++at;
        Attribute a{LowerCopy(text.substr(begin, at - begin)), {}};
        while (at < text.size() && IsBlank(text[at])) ++at;
        if (at < text.size() && text[at] == '=') {
            ++at;
            while (at < text.size() && IsBlank(text[at])) ++at;
            if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
                const std::size_t end = text.find(text[at], at + 1);
                // With no closing quote the tag has no certain end. This attribute is dropped, the
                // ones before it are kept, and `at` stays on the open quote.
                if (end == std::string_view::npos) break;
                a.value = text.substr(at + 1, end - at - 1);
                at = end + 1;
            } else {
                // An unquoted value ends at a blank or ">", not at "/", so content=text/html keeps
                // its slash.
                begin = at;
                while (at < text.size() && !IsBlank(text[at]) && text[at] != '>') ++at;
                a.value = text.substr(begin, at - begin);
            }
        }
        out.push_back(std::move(a));
    }
    return out;
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

}  // namespace

std::string CharsetOfType(std::string_view content_type) {
    // Starts at the first ";", so the media type itself is never taken for a parameter. Each round
    // cuts off what was read; when no ";" is left, find gives npos, and substr(0, npos) still
    // yields the last parameter.
    std::size_t semi = content_type.find(';');
    while (semi != std::string_view::npos) {
        content_type.remove_prefix(semi + 1);
        semi = content_type.find(';');
        std::string_view param = TrimBlanks(content_type.substr(0, semi));
        const std::size_t eq = param.find('=');
        if (eq != std::string_view::npos && LowerCopy(TrimBlanks(param.substr(0, eq))) == "charset")
            return CleanLabel(param.substr(eq + 1));
    }
    return {};
}

std::string MetaCharset(std::string_view page) {
    const std::string_view head = page.substr(0, kMetaReach);
    const std::string lower = LowerCopy(head);
    // `at` is shared with Attributes, which moves it past the tag just read, so the next search
    // does not meet the same tag again.
    for (std::size_t at = lower.find("<meta"); at != std::string::npos; at = lower.find("<meta", at)) {
        at += 5;
        if (at < head.size() && !IsBlank(head[at]) && head[at] != '/') continue;  // <metadata> and the like
        std::string charset, equiv, content;
        for (const Attribute& a : Attributes(head, at)) {
            // The first charset that is not empty wins, while a repeated http-equiv or content
            // overrides the earlier one. The attributes are collected before judging, because
            // content may stand before http-equiv.
            if (a.name == "charset" && charset.empty()) charset = CleanLabel(a.value);
            if (a.name == "http-equiv") equiv = LowerCopy(TrimBlanks(a.value));
            if (a.name == "content") content = std::string(a.value);
        }
        if (!charset.empty()) return charset;
        if (equiv == "content-type") {
            std::string named = CharsetInContent(content);
            if (!named.empty()) return named;
        }
    }
    return {};
}

std::optional<CodePage> OwnCodePage(std::string_view label) {
    static constexpr std::array<std::string_view, 12> kCp932 = {
        "shift_jis",   "shift-jis",    "sjis",  "x-sjis", "ms_kanji",   "csshiftjis",
        "windows-31j", "cswindows31j", "cp932", "ms932",  "x-ms-cp932", "windows-932"};
    static constexpr std::array<std::string_view, 6> kUtf8 = {
        "utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"};
    // The whole label must match an entry, and the tables are in lower case, so new entries must
    // be too. "Shift_JIS" becomes "shift_jis" and is found; "euc-jp" is in neither table and is
    // left to ICU.
    const std::string l = LowerCopy(TrimBlanks(label));
    if (std::find(kCp932.begin(), kCp932.end(), l) != kCp932.end()) return CodePage::Cp932;
    if (std::find(kUtf8.begin(), kUtf8.end(), l) != kUtf8.end()) return CodePage::Utf8;
    return std::nullopt;
}

std::optional<std::string> ConvertToUtf8(std::string_view bytes, std::string_view label) {
    const std::string name = CleanLabel(label);
    if (name.empty()) return std::nullopt;  // ICU would open its default converter
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> from(ucnv_open(name.c_str(), &status));
    // The label is checked before the empty body below, so an unknown charset fails even for a
    // page without a byte.
    if (U_FAILURE(status) || !from) return std::nullopt;
    if (bytes.empty()) return std::string();

    // One UTF-16 unit per byte plus some room is the first guess. If it falls short, ICU returns
    // the length it needs and the second pass uses exactly that, with one more for the terminator.
    std::u16string wide(bytes.size() + 16, u'\0');
    int32_t n = ucnv_toUChars(from.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // ICU functions return at once when they are handed a failed status, so it must be cleared
        // before the second try.
        status = U_ZERO_ERROR;
        wide.resize(static_cast<std::size_t>(n) + 1);
        ucnv_resetToUnicode(from.get());
        n = ucnv_toUChars(from.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                          static_cast<int32_t>(bytes.size()), &status);
    }
    if (U_FAILURE(status)) return std::nullopt;

    // A UTF-16 unit takes at most 3 bytes in UTF-8, and a surrogate pair takes 4 for its two
    // units, so this buffer cannot be too small. The extra byte is for the terminator, and the
    // resize below cuts the text to its real length.
    std::string out(static_cast<std::size_t>(n) * 3 + 1, '\0');
    int32_t length = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, wide.data(), n, 0xFFFD, nullptr,
                       &status);
    if (U_FAILURE(status)) return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string PageFolder(std::string_view address) {
    address = address.substr(0, address.find_first_of("?#"));
    const std::size_t scheme = address.find("://");
    const std::size_t path =
        scheme == std::string_view::npos ? std::string_view::npos : address.find('/', scheme + 3);
    if (path == std::string_view::npos) return std::string(address) + "/";  // a bare host
    return std::string(address.substr(0, address.rfind('/') + 1));
}

Page FetchPage(const Request& request, bool any_type) {
    // A copy, because the method and the headers change while the caller's request stays as it
    // was.
    Request get = request;
    get.method = Method::Get;
    if (!HasHeader(get.headers, "accept"))
        get.headers.push_back("Accept: text/html,application/xhtml+xml,text/plain;q=0.9,*/*;q=0.8");
    Response answer = Fetch(get);
    if (!answer.Ok()) {
        std::string words = std::to_string(answer.status);
        if (!answer.reason.empty()) words += " " + answer.reason;
        throw FetchError(Fault::Status, answer.url, words);
    }
    // The body is moved out last, after the address and the type have been read from the answer.
    Page page{answer.url, std::string(answer.Find("Content-Type")), std::move(answer.body)};
    // Parameters are cut off before comparing: "Text/HTML; charset=utf-8" is judged as
    // "text/html". A missing type passes as a page.
    const std::string type = LowerCopy(TrimBlanks(page.content_type.substr(0, page.content_type.find(';'))));
    if (!any_type && !type.empty() && type != "text/html" && type != "application/xhtml+xml" &&
        type != "text/plain")
        throw FetchError(Fault::NotAPage, page.url, type);
    return page;
}

PageText ReadPage(Page page) {
    PageText out;
    if (HasUtf8Bom(page.body)) {
        // The byte-order mark decides over any label, as in a browser.
        out.cp = CodePage::Utf8;
        // The bytes are kept as they came, and `label` and `from` stay at their defaults, since no
        // label decided.
        out.text = std::move(page.body);
        return out;
    }
    out.label = CharsetOfType(page.content_type);
    out.from = LabelFrom::Header;
    if (out.label.empty()) {
        out.label = MetaCharset(page.body);
        out.from = LabelFrom::Meta;
        // A page that names UTF-16 in its own ASCII bytes is not UTF-16.
        if (LowerCopy(out.label).starts_with("utf-16")) out.label = "utf-8";
    }
    if (out.label.empty()) {
        // `cp` stays empty here, which tells the caller to guess the code page from the text.
        out.from = LabelFrom::None;
        out.text = std::move(page.body);
        return out;
    }
    // The assignment is also the test: `cp` is set for CP932 and UTF-8, and is empty again for a
    // label that needs converting.
    if ((out.cp = OwnCodePage(out.label))) {
        out.text = std::move(page.body);
        return out;
    }
    std::optional<std::string> utf8 = ConvertToUtf8(page.body, out.label);
    if (!utf8) throw FetchError(Fault::Charset, page.url, out.label);
    out.text = std::move(*utf8);
    out.cp = CodePage::Utf8;
    out.converted = true;
    return out;
}

}  // namespace kirrow::net
