// The FILEs of extract and list that are web addresses: every one fetched
// before any page is read, with the fetching options of the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"

namespace kirrow::cli {

inline constexpr Option kUserAgent{"user-agent",
                                   "TEXT",
                                   {"the User-Agent header sent (default kirrow-cli/VERSION)",
                                    "送る User-Agent ヘッダー (既定は kirrow-cli/VERSION)"}};
inline constexpr Option kReferer{"referer", "URL", {"the Referer header sent", "送る Referer ヘッダー"}};
inline constexpr Option kHeader{
    "header",
    "'NAME: VALUE'",
    {"one more request header (may be given again)", "追加するリクエストヘッダー (何度でも指定できる)"},
    0,
    {},
    true};
inline constexpr Option kCookies{"cookies",
                                 "FILE",
                                 {"send the cookies of this Netscape cookies.txt (read, never written)",
                                  "この Netscape cookies.txt のクッキーを送る (読むだけで書かない)"}};
inline constexpr Option kCacert{
    "cacert",
    "FILE",
    {"trust the certificate authority of this PEM file", "この PEM ファイルの認証局を信頼する"}};
inline constexpr Option kInsecure{"insecure",
                                  "",
                                  {"do not check the server's certificate (warns each time)",
                                   "サーバーの証明書を確かめない (毎回警告する)"}};
inline constexpr Option kTimeout{
    "timeout",
    "SECONDS",
    {"give up connecting, or on a stalled transfer, after this long (default 30)",
     "接続や止まった転送をこの秒数で諦める (既定は 30)"}};
inline constexpr Option kMaxSize{"max-size",
                                 "SIZE",
                                 {"refuse a page larger than this: bytes, or with K, M or G (default 256M)",
                                  "これより大きいページを断る: バイト数か K、M、G 付き (既定は 256M)"}};
inline constexpr Option kAnyType{
    "any-type",
    "",
    {"read a page whatever type the server calls it", "サーバーの示す種類にかかわらずページを読む"}};
inline constexpr Option kQuiet{
    "quiet", "", {"no progress line while a page downloads", "ページの取得中に進み具合を表示しない"}, 'q'};

// The options of the commands that fetch pages, in the order --help lists them.
inline constexpr Option kFetchOptions[] = {kUserAgent, kReferer, kHeader,  kCookies, kCacert,
                                           kInsecure,  kTimeout, kMaxSize, kAnyType, kQuiet};

// The pages behind the addresses among `files`, at their places (none for the
// other FILEs). A page that cannot be had throws PageUnavailable (exit 3); bad
// options, an unreadable cookies or authority file, a page of another type or
// an unknown code page throw UsageError.
std::vector<std::optional<Input>> FetchPages(const Args& args, const std::vector<std::string>& files);

}  // namespace kirrow::cli
