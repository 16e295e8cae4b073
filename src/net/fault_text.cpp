/*
 * Builds the one-line text of a failed fetch: the address, a colon, then the words for the fault
 * in the asked language with the error's detail put in.
 */
#include "net/fault_text.h"

#include <string_view>

namespace kirrow::net {

namespace {

struct Words {
    Fault fault;
    std::string_view english;
    std::string_view japanese;  // {} stands for the detail
};

// One row a fault; "{}" is where the detail goes.
constexpr Words kWords[] = {
    {Fault::BadAddress, "not an http:// or https:// address", "http:// か https:// のアドレスではありません"},
    {Fault::Resolve, "unknown host ({})", "ホストが見つかりません ({})"},
    {Fault::Connect, "no connection ({})", "接続できません ({})"},
    {Fault::Timeout, "no answer for {} s", "{} 秒のあいだ応答がありません"},
    {Fault::Tls, "secure connection refused ({})", "安全な接続ができません ({})"},
    {Fault::CaFile, "cannot read the certificate authority file {}", "認証局のファイル {} を読めません"},
    {Fault::CookieFile, "cannot read the cookies file {}", "クッキーのファイル {} を読めません"},
    {Fault::TooLarge, "larger than the size limit of {} bytes", "大きさの上限 {} バイトを超えています"},
    {Fault::TooManyRedirects, "more than {} redirects", "リダイレクトが {} 回を超えました"},
    {Fault::RedirectLoop, "redirect loop (back to {})", "リダイレクトがループしています ({} に戻ります)"},
    {Fault::RedirectScheme, "redirected to {}, not an http(s) address",
     "http(s) ではないアドレス {} にリダイレクトされました"},
    {Fault::Cancelled, "stopped", "中止しました"},
    {Fault::Transfer, "transfer failed ({})", "受信できませんでした ({})"},
    {Fault::Library, "libcurl cannot be loaded ({})", "libcurl を読み込めません ({})"},
    {Fault::Status, "{}", "{}"},
    {Fault::NotAPage, "not a page but {}", "ページではありません ({})"},
    {Fault::Charset, "unknown code page \"{}\"", "文字コード \"{}\" を読めません"},
};

}  // namespace

std::string FaultText(const FetchError& error, Language language) {
    // A fault without a row keeps this pattern, so its bare detail is shown.
    std::string_view pattern = "{}";
    for (const Words& w : kWords)
        if (w.fault == error.fault()) pattern = language == Language::Japanese ? w.japanese : w.english;
    std::string text = error.url() + ": ";
    const std::size_t at = pattern.find("{}");
    // Patterns such as those of BadAddress and Cancelled have no place for a detail, so it is
    // dropped.
    if (at == std::string_view::npos) return text.append(pattern);
    // The pattern is cut around the two characters of "{}": with detail "5", "more than {}
    // redirects" becomes "more than 5 redirects". Only the pattern is searched, so a "{}" inside
    // the address or the detail stays as it is.
    return text.append(pattern.substr(0, at)).append(error.detail()).append(pattern.substr(at + 2));
}

}  // namespace kirrow::net
