/*
 * Builds JSON-RPC requests for aria2, sends them through the given transport and sorts the answers
 * into results and exceptions. Invoke and MultiCall both take the next request id, prepare their
 * parameters with Params and go through Post, which checks the shape of the answer before either
 * reads its "result". In a multicall the token travels with the inner calls, not with
 * system.multicall itself.
 */
#include "aria2/rpc.h"

#include <utility>

namespace kirrow::aria2 {

namespace {

constexpr int kUnauthorizedCode = 1;

// aria2 uses code 1 for other errors as well, so the message has to match too.
bool IsUnauthorized(const Json& error) {
    return error.is_object() && error.value("code", 0) == kUnauthorizedCode &&
           error.value("message", std::string()) == "Unauthorized";
}

}  // namespace

Client::Client(Endpoint endpoint, Transport transport)
    : endpoint_(std::move(endpoint)), transport_(std::move(transport)) {}

// aria2 expects the token as the first positional parameter, so it must go in before the call's
// own.
Json Client::Params(const Call& call) const {
    Json params = Json::array();
    if (!endpoint_.token.empty()) params.push_back("token:" + endpoint_.token);
    for (const Json& p : call.params) params.push_back(p);
    return params;
}

// Sends one request object and returns its answer object; aria2 answers an
// error with status 400 and a JSON body, so any status with one is read.
Json Client::Post(const Json& request) {
    // The replace handler turns invalid UTF-8 into replacement characters; the default one would
    // throw.
    std::string body = request.dump(-1, ' ', false, Json::error_handler_t::replace);
    HttpReply reply = transport_(endpoint_.url, body);
    // With exceptions off, a body that is not JSON comes back as a discarded value, which the test
    // below reports as NotAria2.
    Json answer = Json::parse(reply.body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object() ||
        (!answer.contains("result") && !answer.contains("error"))) {
        std::string detail = "HTTP " + std::to_string(reply.status);
        throw NotAria2(endpoint_.url, detail);
    }
    if (answer.contains("error")) {
        const Json& error = answer["error"];
        if (IsUnauthorized(error)) throw Unauthorized(endpoint_.url);
        throw RpcError(error.value("code", 0), error.value("message", std::string()));
    }
    return answer;
}

Json Client::Invoke(const Call& call) {
    Json request = {{"jsonrpc", "2.0"},
                    {"id", std::to_string(next_id_++)},
                    {"method", call.method},
                    {"params", Params(call)}};
    return Post(request)["result"];
}

std::vector<CallOutcome> Client::MultiCall(const std::vector<Call>& calls) {
    Json list = Json::array();
    for (const Call& call : calls) list.push_back({{"methodName", call.method}, {"params", Params(call)}});
    // system.multicall takes one parameter, the list of calls, hence the array around the list.
    Json request = {{"jsonrpc", "2.0"},
                    {"id", std::to_string(next_id_++)},
                    {"method", "system.multicall"},
                    {"params", Json::array({list})}};
    Json result = Post(request)["result"];
    // Outcomes are matched to calls by position alone, so a list of another length cannot be used.
    if (!result.is_array() || result.size() != calls.size())
        throw NotAria2(endpoint_.url, "system.multicall answered " +
                                          std::to_string(result.is_array() ? result.size() : 0) + " of " +
                                          std::to_string(calls.size()) + " calls");
    std::vector<CallOutcome> outcomes;
    outcomes.reserve(calls.size());
    for (Json& one : result) {
        CallOutcome& o = outcomes.emplace_back();
        if (IsUnauthorized(one)) throw Unauthorized(endpoint_.url);
        // A success arrives wrapped in an array of one element, an error as an object with code
        // and message. Any other shape becomes a failure with code 0 and its JSON text as the
        // message.
        if (one.is_array() && one.size() == 1) {
            o.ok = true;
            o.result = std::move(one[0]);
        } else {
            o.code = one.is_object() ? one.value("code", 0) : 0;
            o.message = one.is_object() ? one.value("message", std::string()) : one.dump();
        }
    }
    return outcomes;
}

}  // namespace kirrow::aria2
