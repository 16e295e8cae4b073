// One HTTP(S) request on libcurl (loaded on the first one): GET a page or POST a body, with redirects,
// timeouts, a size limit, TLS verification, the proxy of the environment and
// decoded bodies. Blocking; safe to call from several threads at once.
//
//     net::Request r;
//     r.url = "http://127.0.0.1:6800/jsonrpc";
//     r.method = net::Method::Post;
//     r.body = R"({"jsonrpc":"2.0","id":"1","method":"aria2.getVersion"})";
//     r.headers = {"Content-Type: application/json"};
//     net::Response answer = net::Fetch(r);  // any status; throws FetchError when none came
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kirrow::net {

enum class Method { Get, Post };

// How far a transfer has come: bytes as they travel (before decoding) and the
// size the server announced, 0 when it gave none.
struct Progress {
    std::uint64_t received = 0;
    std::uint64_t total = 0;
};

inline constexpr std::uint64_t kDefaultMaxSize = 256ull << 20;
inline constexpr std::chrono::seconds kDefaultTimeout{30};
inline constexpr int kDefaultMaxRedirects = 10;

struct Request {
    std::string url;  // http:// or https:// only
    Method method = Method::Get;
    std::string body;                          // sent with Post
    std::vector<std::string> headers;          // "Name: value" each
    std::string user_agent;                    // none sent when empty
    std::string referer;                       // none sent when empty
    std::string cookie_file;                   // a Netscape cookies.txt, read and never written
    std::string ca_file;                       // another authority to trust instead of the system's
    bool insecure = false;                     // no check of the server's certificate at all
    int max_redirects = kDefaultMaxRedirects;  // 0: a 3xx answer is returned as it is
    // For connecting, and for a transfer that stalls (no byte for that long); 0 for none.
    std::chrono::seconds timeout = kDefaultTimeout;
    std::uint64_t max_size = kDefaultMaxSize;          // of the decoded body
    std::function<void(const Progress&)> on_progress;  // called on the fetching thread
    std::stop_token stop;                              // a stop request cancels the transfer
};

struct Header {
    std::string name;
    std::string value;
};

struct Response {
    long status = 0;
    std::string reason;           // "Not Found"; a standard one when the server gave none
    std::string url;              // the address after redirects
    std::vector<Header> headers;  // of the last answer, in order
    std::string body;             // gzip, deflate and br already decoded

    // The first header of that name (any case), empty when there is none.
    std::string_view Find(std::string_view name) const;
    bool Ok() const { return status >= 200 && status < 300; }
};

// Why no answer came. The front ends word each one (net/fault_text.h); the
// detail of FetchError is given after each.
enum class Fault {
    BadAddress,        // not an http(s) address, or malformed; libcurl's words or none
    Resolve,           // the host name is unknown; libcurl's words
    Connect,           // no connection to the host; libcurl's words
    Timeout,           // connecting took too long or the transfer stalled; the seconds
    Tls,               // the certificate was refused, or the TLS handshake failed; libcurl's words
    CaFile,            // the authority file cannot be read; its path
    CookieFile,        // the cookies file cannot be read; its path
    TooLarge,          // the body passes max_size; the limit in bytes
    TooManyRedirects,  // more than max_redirects; that number
    RedirectLoop,      // redirects that came back round past max_redirects; the address met again
    RedirectScheme,    // a redirect to another scheme than http(s); its target
    Cancelled,         // the stop token asked for it; none
    Transfer,          // anything else (a reset connection, a bad answer, a broken body); libcurl's words
    Library,           // libcurl cannot be loaded (net/curl_api.h); the loader's words
    // Only from the page rules (net/page.h):
    Status,    // a status other than 2xx; "404 Not Found"
    NotAPage,  // a type that is not a page; the type
    Charset,   // a charset label no converter knows; the label
};

class FetchError : public std::runtime_error {
public:
    FetchError(Fault fault, std::string url, std::string detail);
    Fault fault() const { return fault_; }
    // The address asked for (before any redirect).
    const std::string& url() const { return url_; }
    // What the fault names (see Fault); may be empty.
    const std::string& detail() const { return detail_; }

private:
    Fault fault_;
    std::string url_;
    std::string detail_;
};

// Sends the request and follows redirects (301, 302 and 303 turn a POST into
// a GET, 307 and 308 keep it). Returns the last answer whatever its status.
Response Fetch(const Request& request);

// The standard phrase of a status code ("Not Found"), empty for an unknown one.
std::string_view StandardReason(long status);

// Whether the address is one Fetch takes (http:// or https://, any case).
bool IsWebAddress(std::string_view text);

}  // namespace kirrow::net
