/*
 * Makes a callable that sends one request body per call through net::Fetch, returns its status and
 * body, and turns a failed fetch into Unreachable.
 */
#include "aria2/transport.h"

#include <utility>

#include "net/http.h"

namespace kirrow::aria2 {

Transport HttpTransport(std::string ca_file) {
    return [ca_file = std::move(ca_file)](const std::string& url, const std::string& body) {
        net::Request request;
        request.url = url;
        request.method = net::Method::Post;
        request.body = body;
        request.headers = {"Content-Type: application/json"};
        request.ca_file = ca_file;
        request.max_redirects = 0;
        try {
            net::Response answer = net::Fetch(request);
            return HttpReply{answer.status, std::move(answer.body)};
        } catch (const net::FetchError& e) {
            // The URL goes along, and an empty detail becomes "no answer", so the reason is not
            // left blank.
            throw Unreachable(url, e.detail().empty() ? "no answer" : e.detail());
        }
    };
}

}  // namespace kirrow::aria2
