/*
 * Downloads the web addresses among a command's FILE arguments and returns them as Input
 * documents. FetchPages builds one Request from the options, so a malformed value is refused
 * before the first download, then fetches the addresses in turn. Fetch copies that request, adds
 * the address and a progress display, and turns the page into text with a code page. A FetchError
 * goes to Refuse, which chooses between bad usage and an unavailable page.
 */
#include "cli/fetch.h"

#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "cli/messages.h"
#include "kirrow_version.h"
#include "net/fault_text.h"
#include "net/http.h"
#include "net/page.h"
#include "text/document_reader.h"

namespace kirrow::cli {

namespace {

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string OneLineValue(const Args& args, const Option& option, std::string_view fallback = "") {
    std::string value = args.ValueOr(option, fallback);
    // The user agent and referer are sent as HTTP header lines, where a line break would end one
    // header and begin another.
    if (HasLineBreak(value)) throw UsageError(Text(Msg::OneLine, {option.Flag()}));
    return value;
}

// "30": whole seconds, 1 or more.
std::chrono::seconds Seconds(const std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // The digit tests come first so that std::stol gets one to six digits and cannot throw: "30s"
    // and an empty text are refused before it runs, "000" after.
    if (digits == 0 || digits != text.size() || digits > 6 || std::stol(text) == 0)
        throw UsageError(Text(Msg::BadSeconds, {kTimeout.Flag(), text}));
    return std::chrono::seconds(std::stol(text));
}

// "1048576", "512K", "10M", "1G": bytes, K, M and G in steps of 1024; at most
// the size of the largest document.
std::uint64_t Size(const std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    std::string_view unit = std::string_view(text).substr(digits);
    int shift = unit.empty()                 ? 0
                : unit == "K" || unit == "k" ? 10
                : unit == "M" || unit == "m" ? 20
                : unit == "G" || unit == "g" ? 30
                                             : -1;
    // Twelve digits fit 64 bits, so the std::stoull below cannot overflow. An unknown unit such as
    // "MB" has shift -1 and is refused here.
    if (digits == 0 || digits > 12 || shift < 0)
        throw UsageError(Text(Msg::BadSize, {kMaxSize.Flag(), text}));
    // Compared before the shift: 12 digits of G would not fit 64 bits.
    const std::uint64_t count = std::stoull(text.substr(0, digits));
    if (count == 0 || count > (kDocumentLimit >> shift))
        throw UsageError(Text(Msg::BadSize, {kMaxSize.Flag(), text}));
    // "10M" gives count 10 and shift 20, so 10485760.
    return count << shift;
}

net::Request RequestOf(const Args& args) {
    net::Request r;
    r.user_agent = OneLineValue(args, kUserAgent, "kirrow-cli/" KIRROW_VERSION);
    r.referer = OneLineValue(args, kReferer);
    for (const std::string& header : args.Values(kHeader)) {
        const std::size_t colon = header.find(':');
        if (HasLineBreak(header)) throw UsageError(Text(Msg::OneLine, {kHeader.Flag()}));
        // "X-A: b" passes; ": b" has no name, "X-A" no colon, and "X A: b" a space within the
        // name. Without any space, find gives npos, which is not below the colon's position.
        if (colon == 0 || colon == std::string::npos || header.find(' ') < colon)
            throw UsageError(Text(Msg::BadHeader, {kHeader.Flag(), header}));
        r.headers.push_back(header);
    }
    r.cookie_file = args.ValueOr(kCookies, "");
    r.ca_file = args.ValueOr(kCacert, "");
    r.insecure = args.Has(kInsecure);
    // Set only when given, so the defaults of Request stand otherwise.
    if (args.Has(kTimeout)) r.timeout = Seconds(*args.Value(kTimeout));
    if (args.Has(kMaxSize)) r.max_size = Size(*args.Value(kMaxSize));
    return r;
}

std::string Bytes(std::uint64_t n) {
    char text[32];
    if (n < 1024) {
        std::snprintf(text, sizeof text, "%" PRIu64 " B", n);
    } else {
        const char* units[] = {"KiB", "MiB", "GiB"};
        double v = static_cast<double>(n) / 1024;
        // 1536 bytes read "1.5 KiB". The loop stops at the last unit, so 2 TiB reads "2048.0 GiB".
        int u = 0;
        while (v >= 1024 && u < 2) v /= 1024, ++u;
        std::snprintf(text, sizeof text, "%.1f %s", v, units[u]);
    }
    return text;
}

// The line on standard error while a page downloads, as curl and wget keep
// one: bytes so far (of all, when the server said), and the rate. Only on a
// terminal, a few times a second; cleared once the page is in.
class ProgressLine {
public:
    ProgressLine(const Args& args, const std::string& url)
        : shown_(!args.Has(kQuiet) && isatty(2)),
          head_("kirrow-cli " + std::string(args.command) + ": " + url + "  "),
          start_(std::chrono::steady_clock::now()) {}
    // Runs when Fetch throws as well, so the line is erased before the error message is printed.
    ~ProgressLine() {
        if (drawn_) std::fputs("\r\033[K", stderr);
    }
    void operator()(const net::Progress& p) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        // The first call draws at once; later ones wait until 200 ms have passed since the last
        // drawing.
        if (drawn_ && now - last_ < std::chrono::milliseconds(200)) return;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        std::string line = head_ + Bytes(p.received);
        if (p.total > 0) line += " / " + Bytes(p.total);
        // The average since construction, connecting included: 3 MiB after 2 s reads "1.5 MiB/s".
        // Left out at first, when the tiny divisor would make it jump.
        if (seconds > 0.2) line += "  " + Bytes(static_cast<std::uint64_t>(p.received / seconds)) + "/s";
        // \r only moves the cursor back; the closing erase removes what a longer earlier line left
        // behind.
        std::fputs(("\r" + line + "\033[K").c_str(), stderr);
        std::fflush(stderr);
        drawn_ = true;
    }

private:
    bool shown_;
    bool drawn_ = false;
    std::string head_;
    std::chrono::steady_clock::time_point start_, last_;
};

// The fault in the shared words, and how to fix it where the command line can.
[[noreturn]] void Refuse(const net::FetchError& e) {
    const std::string words = net::FaultText(e, JapaneseMessages() ? Language::Japanese : Language::English);
    // UsageError exits with 2 and PageUnavailable with 3. A hint does not decide which: a timeout
    // stays 3 although it names an option.
    switch (e.fault()) {
        case net::Fault::Charset:
            throw UsageError(words + ": " + Text(Msg::FixEncoding, {kEncoding.Flag()}));
        case net::Fault::NotAPage:
            throw UsageError(words + ": " + Text(Msg::FixAnyType, {kAnyType.Flag()}));
        case net::Fault::CaFile:
        case net::Fault::CookieFile:
        case net::Fault::BadAddress:
            throw UsageError(words);
        case net::Fault::Tls:
            throw PageUnavailable(words + ": " + Text(Msg::FixCacert, {kCacert.Flag()}));
        case net::Fault::Timeout:
            throw PageUnavailable(words + ": " + Text(Msg::FixTimeout, {kTimeout.Flag()}));
        case net::Fault::TooLarge:
            throw PageUnavailable(words + ": " + Text(Msg::FixMaxSize, {kMaxSize.Flag()}));
        default:
            throw PageUnavailable(words);
    }
}

Input Fetch(const Args& args, const net::Request& base, const std::string& url) {
    net::Request request = base;
    request.url = url;
    ProgressLine progress(args, url);
    // Refers to the one ProgressLine: a copy would keep its own drawn_, and the destructor here
    // would not know that a line needs erasing.
    request.on_progress = [&](const net::Progress& p) { progress(p); };
    const std::string encoding = args.ValueOr(kEncoding, "auto");
    try {
        net::Page page = net::FetchPage(request, args.Has(kAnyType));
        Input input;
        // Taken before page is moved from below.
        input.address = page.url;
        Document doc;
        if (encoding == "auto") {
            net::PageText text = net::ReadPage(std::move(page));
            doc = PageDocument(std::move(text.text), text.cp);
        } else {
            // Option parsing refuses words outside the choices, so what is neither "auto" nor
            // "utf-8" is "cp932".
            doc = PageDocument(std::move(page.body), encoding == "utf-8" ? CodePage::Utf8 : CodePage::Cp932);
        }
        // text points into bytes that storage keeps alive, so both must be handed over together.
        input.text = doc.text;
        input.cp = doc.cp;
        input.storage = std::move(doc.storage);
        return input;
    } catch (const net::FetchError& e) {
        Refuse(e);
    }
}

}  // namespace

std::vector<std::optional<Input>> FetchPages(const Args& args, const std::vector<std::string>& files) {
    std::vector<std::optional<Input>> pages(files.size());
    bool any = false;
    for (const std::string& f : files) any = any || net::IsWebAddress(f);
    // Without a web address the network options are not read, so their values are not checked
    // either.
    if (!any) return pages;
    const net::Request request = RequestOf(args);
    if (request.insecure) Warn(args, Text(Msg::InsecureWarning, {kInsecure.Flag()}));
    for (std::size_t i = 0; i < files.size(); ++i)
        if (net::IsWebAddress(files[i])) pages[i] = Fetch(args, request, files[i]);
    // Each page sits at the index of its argument; arguments that are not web addresses leave an
    // empty slot for the caller.
    return pages;
}

}  // namespace kirrow::cli
