/*
 * Carries out a web request through libcurl and returns the last answer, or throws FetchError with
 * a fault and its detail. Fetch sets up one easy handle and follows redirects in its own loop. On
 * each hop Perform drives the handle while OnBody, OnHeader and OnProgress fill a shared Transfer.
 * A callback can only break off, so it leaves a flag there, which FaultOf reads to tell causes
 * with the same libcurl code apart. An error status such as 404 comes back as an ordinary
 * Response.
 */
#include "net/http.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <set>

#include "net/curl_api.h"

namespace kirrow::net {

namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly. The size test has
// to come first, because std::equal reads as many characters of b as a has.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// Strips line ends only from the back, where header lines carry their "\r\n".
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The first match wins. An absent header and one with an empty value both give an empty view. The
// view points into `headers` and is valid only while that vector is unchanged.
std::string_view FindHeader(const std::vector<Header>& headers, std::string_view name) {
    for (const Header& h : headers)
        if (EqualNoCase(h.name, name)) return h.value;
    return {};
}

bool Readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// The deleters carry the function table because libcurl is not linked, so there is no cleanup
// function to name directly. unique_ptr does not call them on null.
struct EasyDeleter {
    const CurlApi* curl;
    void operator()(CURL* e) const { curl->easy_cleanup(e); }
};
struct MultiDeleter {
    const CurlApi* curl;
    void operator()(CURLM* m) const { curl->multi_cleanup(m); }
};
struct ListDeleter {
    const CurlApi* curl;
    void operator()(curl_slist* l) const { curl->slist_free_all(l); }
};

// What the callbacks fill during one hop.
struct Transfer {
    const Request* request = nullptr;
    std::string body;
    std::vector<Header> headers;
    std::string reason;
    // Tells the size limit apart from other causes of CURLE_WRITE_ERROR.
    bool too_large = false;
    // The stall watch: when the byte counts last moved.
    curl_off_t last_down = -1, last_up = -1;
    std::chrono::steady_clock::time_point last_move;
    // Tells a stall apart from a stop request, as both end in CURLE_ABORTED_BY_CALLBACK.
    bool stalled = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Counts bytes after libcurl has undone any content coding, so a small compressed answer that
    // unpacks past the limit is caught here. With max_size 10 and 8 bytes held, 2 more fit and 3
    // more end the transfer.
    if (t->body.size() + n > t->request->max_size) {
        t->too_large = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line = Trim(std::string_view(data, n));
    if (StartsNoCase(line, "HTTP/")) {
        // A new answer (after a 100 Continue, or through a proxy's CONNECT).
        t->headers.clear();
        t->reason.clear();
        // "HTTP/1.1 404 Not Found" leaves "404 Not Found", and what follows the next space is the
        // reason. "HTTP/2 200" has no second space, so the reason stays empty and Fetch fills it
        // in. Without any space, min() turns npos into the line's length, which substr accepts.
        std::string_view rest = line.substr(std::min(line.size(), line.find(' ')));
        rest = Trim(rest);
        const size_t space = rest.find(' ');
        if (space != std::string_view::npos) t->reason = std::string(Trim(rest.substr(space + 1)));
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        t->headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    // Returning anything but the full count would make libcurl fail the transfer.
    return n;
}

// A non-zero return makes libcurl abort the transfer. The timeout limits the time without movement
// in either direction, not the whole transfer; zero switches the watch off.
int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* t = static_cast<Transfer*>(user);
    if (t->request->stop.stop_requested()) return 1;
    const auto now = std::chrono::steady_clock::now();
    // Fetch sets both counts to -1 before a hop, so the first call, with counts of 0 or more,
    // always lands here and sets last_move before it is ever compared.
    if (dlnow != t->last_down || ulnow != t->last_up) {
        t->last_down = dlnow;
        t->last_up = ulnow;
        t->last_move = now;
    } else if (t->request->timeout.count() > 0 && now - t->last_move >= t->request->timeout) {
        t->stalled = true;
        return 1;
    }
    if (t->request->on_progress)
        t->request->on_progress(Progress{static_cast<std::uint64_t>(dlnow),
                                         static_cast<std::uint64_t>(std::max<curl_off_t>(0, dltotal))});
    return 0;
}

// Codes not listed, such as a failed receive, become Transfer. CookieFile never comes from here:
// Fetch tests that file itself.
Fault FaultOf(CURLcode code, const Transfer& t) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return Fault::BadAddress;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return Fault::Resolve;
        case CURLE_COULDNT_CONNECT:
            return Fault::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return Fault::Timeout;
        case CURLE_SSL_CACERT_BADFILE:
            return Fault::CaFile;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return Fault::Tls;
        case CURLE_FILESIZE_EXCEEDED:
            return Fault::TooLarge;
        case CURLE_WRITE_ERROR:
            return t.too_large ? Fault::TooLarge : Fault::Transfer;
        case CURLE_ABORTED_BY_CALLBACK:
            return t.stalled ? Fault::Timeout : Fault::Cancelled;
        default:
            return Fault::Transfer;
    }
}

// Runs one hop through a multi handle, so that a stop request wakes the wait at once.
CURLcode Perform(const CurlApi& curl, CURL* easy, const std::stop_token& stop) {
    std::unique_ptr<CURLM, MultiDeleter> multi(curl.multi_init(), MultiDeleter{&curl});
    if (!multi) return CURLE_OUT_OF_MEMORY;
    curl.multi_add_handle(multi.get(), easy);
    // Declared after `multi`, so it is destroyed first, and its destructor waits for a callback
    // running on another thread; the wakeup cannot reach a freed handle. A wakeup sent just before
    // the poll is not lost: the next poll returns at once.
    std::stop_callback wake(stop, [&curl, m = multi.get()] { curl.multi_wakeup(m); });
    CURLcode result = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl.multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        // Nothing is running any more, so the outcome of the transfer waits in the message queue.
        // multi_perform itself reports only faults of the multi handle.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl.multi_info_read(multi.get(), &left))
                if (msg->msg == CURLMSG_DONE) result = msg->data.result;
            break;
        }
        if (stop.stop_requested()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Short waits keep the stall watch of OnProgress close to the timeout.
        curl.multi_poll(multi.get(), nullptr, 0, 250, nullptr);
    }
    // Every way out of the loop passes here, since Fetch uses the same easy handle again for the
    // next hop.
    curl.multi_remove_handle(multi.get(), easy);
    return result;
}

}  // namespace

// The base class is initialised first, so what() is built from url and detail before they are
// moved away.
FetchError::FetchError(Fault fault, std::string url, std::string detail)
    : std::runtime_error(url + (detail.empty() ? std::string() : ": " + detail)),
      fault_(fault),
      url_(std::move(url)),
      detail_(std::move(detail)) {}

std::string_view Response::Find(std::string_view name) const { return FindHeader(headers, name); }

bool IsWebAddress(std::string_view text) {
    return (StartsNoCase(text, "http://") && text.size() > 7) ||
           (StartsNoCase(text, "https://") && text.size() > 8);
}

// Stands in for the reason when the status line has none. A status not listed gives an empty view.
std::string_view StandardReason(long status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 206:
            return "Partial Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 304:
            return "Not Modified";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 406:
            return "Not Acceptable";
        case 407:
            return "Proxy Authentication Required";
        case 408:
            return "Request Timeout";
        case 410:
            return "Gone";
        case 413:
            return "Content Too Large";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return {};
    }
}

// Errors carry the address first asked for, even when a later hop failed. The checks that need no
// network come before libcurl is loaded.
Response Fetch(const Request& request) {
    if (!IsWebAddress(request.url)) throw FetchError(Fault::BadAddress, request.url, "");
    // libcurl takes a missing cookie file without an error, so it has to be tested here to be
    // reported.
    if (!request.cookie_file.empty() && !Readable(request.cookie_file))
        throw FetchError(Fault::CookieFile, request.url, request.cookie_file);
    if (!request.ca_file.empty() && !Readable(request.ca_file))
        throw FetchError(Fault::CaFile, request.url, request.ca_file);
    if (request.stop.stop_requested()) throw FetchError(Fault::Cancelled, request.url, "");
    std::string why;
    const CurlApi* api = Curl(why);
    if (!api) throw FetchError(Fault::Library, request.url, why);
    const CurlApi& curl = *api;

    std::unique_ptr<CURL, EasyDeleter> handle(curl.easy_init(), EasyDeleter{&curl});
    if (!handle) throw FetchError(Fault::Transfer, request.url, "out of memory");
    CURL* e = handle.get();
    Transfer t;
    t.request = &request;
    char error[CURL_ERROR_SIZE] = {};

    std::unique_ptr<curl_slist, ListDeleter> headers(nullptr, ListDeleter{&curl});
    for (const std::string& h : request.headers) {
        curl_slist* grown = curl.slist_append(headers.get(), h.c_str());
        if (!grown) throw FetchError(Fault::Transfer, request.url, "out of memory");
        // The returned head already covers the old list, so ownership is released before reset();
        // otherwise reset() would free the nodes still in use. If the append fails, the old list
        // is still owned and gets freed.
        headers.release();
        headers.reset(grown);
    }

    const long timeout = static_cast<long>(request.timeout.count());
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, error);
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);   // followed here, to see each hop
    curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // every coding libcurl decodes
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT, timeout);
    // Lets libcurl refuse early when the server announces a larger size; OnBody covers answers
    // that announce none.
    curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_size));
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl.easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl.easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl.easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    if (headers) curl.easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    if (!request.user_agent.empty()) curl.easy_setopt(e, CURLOPT_USERAGENT, request.user_agent.c_str());
    if (!request.referer.empty()) curl.easy_setopt(e, CURLOPT_REFERER, request.referer.c_str());
    if (!request.cookie_file.empty()) curl.easy_setopt(e, CURLOPT_COOKIEFILE, request.cookie_file.c_str());
    if (!request.ca_file.empty()) curl.easy_setopt(e, CURLOPT_CAINFO, request.ca_file.c_str());
    if (request.insecure) {
        curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 0L);
        curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 0L);
    }

    std::string url = request.url;
    Method method = request.method;
    // The addresses asked so far, used only to choose between the two errors at the redirect
    // limit.
    std::set<std::string> visited;
    for (int hop = 0;; ++hop) {
        visited.insert(url);
        curl.easy_setopt(e, CURLOPT_URL, url.c_str());
        if (method == Method::Post) {
            // The explicit size lets the body hold zero bytes. libcurl does not copy the data, so
            // request.body must stay unchanged until the transfer ends.
            curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl.easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
        } else {
            // Set on each hop because the handle keeps its options: after a redirected POST this
            // turns it back to GET.
            curl.easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        t.body.clear();
        t.headers.clear();
        t.reason.clear();
        t.last_down = t.last_up = -1;
        t.stalled = false;
        error[0] = '\0';

        const CURLcode code = Perform(curl, e, request.stop);
        if (code != CURLE_OK) {
            // A stop request outranks whatever code the transfer ended with.
            const Fault fault = request.stop.stop_requested() ? Fault::Cancelled : FaultOf(code, t);
            // The buffer holds the more exact message; it was emptied before the hop, so an old
            // text cannot show up here.
            std::string detail = error[0] ? error : curl.easy_strerror(code);
            // The texts for these two faults expect a bare number, the limit that was exceeded.
            if (fault == Fault::Timeout) detail = std::to_string(timeout);
            if (fault == Fault::TooLarge) detail = std::to_string(request.max_size);
            if (fault == Fault::Cancelled) detail.clear();
            throw FetchError(fault, request.url, detail);
        }

        long status = 0;
        curl.easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        const bool redirect =
            status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        // With max_redirects 0, or when the answer names no target, the redirect itself is
        // returned as the Response.
        if (redirect && request.max_redirects > 0) {
            char* next = nullptr;
            curl.easy_getinfo(e, CURLINFO_REDIRECT_URL, &next);
            std::string target = next ? next : "";
            // libcurl's value is already a full address. The raw header is not resolved, so a
            // relative one fails the test below.
            if (target.empty()) target = std::string(FindHeader(t.headers, "Location"));
            if (!target.empty()) {
                if (!IsWebAddress(target)) throw FetchError(Fault::RedirectScheme, request.url, target);
                // With a limit of 2, hops 0 and 1 may redirect and a redirect from hop 2 throws. A
                // repeated address is followed until then, since a site may send the client back
                // to the same page and then answer it.
                if (hop + 1 > request.max_redirects) {
                    if (visited.count(target)) throw FetchError(Fault::RedirectLoop, request.url, target);
                    throw FetchError(Fault::TooManyRedirects, request.url,
                                     std::to_string(request.max_redirects));
                }
                // 303 always turns into GET, 301 and 302 only for a POST. 307 and 308 keep the
                // method, so a POST sends its body again.
                if (status == 303 || ((status == 301 || status == 302) && method == Method::Post))
                    method = Method::Get;
                url = std::move(target);
                continue;
            }
        }

        Response r;
        r.status = status;
        r.reason = t.reason.empty() ? std::string(StandardReason(status)) : t.reason;
        char* effective = nullptr;
        curl.easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &effective);
        // Copied into the Response, because the string belongs to the handle freed on return.
        r.url = effective ? effective : url;
        r.headers = std::move(t.headers);
        r.body = std::move(t.body);
        return r;
    }
}

}  // namespace kirrow::net
