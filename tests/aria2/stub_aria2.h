// A transport that answers from a queue and keeps every request it was
// given, parsed.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "aria2/rpc.h"

namespace kirrow::aria2::test {

struct StubTransport {
    std::deque<HttpReply> replies;  // an empty body with status 0: the connection breaks
    std::vector<Json> requests;

    Transport Get() {
        return [this](const std::string& url, const std::string& body) {
            requests.push_back(Json::parse(body));
            if (replies.empty()) throw std::logic_error("no reply queued");
            HttpReply r = replies.front();
            replies.pop_front();
            if (r.status == 0) throw Unreachable(url, "Connection refused");
            return r;
        };
    }
    // A multicall answer: each element a result (wrapped) or an error.
    void Answer(Json result, long status = 200) {
        replies.push_back(
            {status, Json{{"id", "1"}, {"jsonrpc", "2.0"}, {"result", std::move(result)}}.dump()});
    }
    void Break() { replies.push_back({0, ""}); }
};

inline Json Ok(Json value) { return Json::array({std::move(value)}); }
inline Json Fail(int code, std::string message) { return {{"code", code}, {"message", std::move(message)}}; }

}  // namespace kirrow::aria2::test
