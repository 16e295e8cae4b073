// aria2's JSON-RPC interface: one call, or several in one request through
// system.multicall, each carrying the secret token. The requests go through
// a transport (POST a body to the address, get the answer back), so the
// client is tested against a stub as well as against a real aria2.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kirrow::aria2 {

using Json = nlohmann::json;

struct HttpReply {
    long status = 0;
    std::string body;
};

// Posts a JSON body to the address and returns the answer whatever its
// status; throws Unreachable when no answer came.
using Transport = std::function<HttpReply(const std::string& url, const std::string& body)>;

// Where aria2 listens and the token it asks for (empty: none).
struct Endpoint {
    std::string url;
    std::string token;
};

// No answer at the address: nothing listens, the connection broke, a timeout.
class Unreachable : public std::runtime_error {
public:
    Unreachable(std::string url, std::string detail)
        : std::runtime_error(detail), url(std::move(url)), detail(std::move(detail)) {}
    std::string url;
    std::string detail;
};

// aria2 refused the token.
class Unauthorized : public std::runtime_error {
public:
    explicit Unauthorized(std::string url) : std::runtime_error("Unauthorized"), url(std::move(url)) {}
    std::string url;
};

// Something answered that is not aria2's JSON-RPC (a web server, a proxy).
class NotAria2 : public std::runtime_error {
public:
    NotAria2(std::string url, std::string detail)
        : std::runtime_error(detail), url(std::move(url)), detail(std::move(detail)) {}
    std::string url;
    std::string detail;
};

// aria2's error for a whole call (a GID it does not know, a bad parameter).
class RpcError : public std::runtime_error {
public:
    RpcError(int code, std::string message) : std::runtime_error(message), code(code) {}
    int code;
};

// One call of a multicall: its result, or aria2's error for it.
struct CallOutcome {
    bool ok = false;
    Json result;
    int code = 0;
    std::string message;
};

struct Call {
    std::string method;
    Json params = Json::array();  // without the token, which the client puts first
};

class Client {
public:
    Client(Endpoint endpoint, Transport transport);

    const std::string& url() const { return endpoint_.url; }

    // One call; throws RpcError for aria2's error, Unauthorized for a wrong
    // token, Unreachable and NotAria2.
    Json Invoke(const Call& call);
    // Several calls in one request, each with its own outcome; a wrong token
    // throws Unauthorized.
    std::vector<CallOutcome> MultiCall(const std::vector<Call>& calls);

private:
    Json Params(const Call& call) const;
    Json Post(const Json& request);

    Endpoint endpoint_;
    Transport transport_;
    unsigned long next_id_ = 1;
};

}  // namespace kirrow::aria2
