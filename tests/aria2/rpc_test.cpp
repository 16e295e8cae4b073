/*
 * Checks what the RPC client sends and how it reads the answer, without a network. A stub
 * transport is loaded with replies before the call and keeps the requests for inspection
 * afterwards. Successful calls are checked for the token's place and for one outcome per call; the
 * table at the end maps bad answers to exception types.
 */
#include "aria2/rpc.h"

#include <gtest/gtest.h>

#include "stub_aria2.h"

namespace kirrow::aria2 {
namespace {

using test::Fail;
using test::Ok;

TEST(Aria2Rpc, MultiCallPutsTheTokenFirstInEveryCall) {
    test::StubTransport stub;
    // One call succeeds and one fails inside the same reply. The failure must stay in its own slot
    // as `ok == false` with aria2's message, not throw and lose the gid of the first.
    stub.Answer(Json::array({Ok("2089b05ecca3d829"), Fail(1, "No URI to download.")}));
    Client client({"http://127.0.0.1:6800/jsonrpc", "s3cret"}, stub.Get());
    auto outcomes = client.MultiCall({{"aria2.addUri", Json::array({Json::array({"http://h/a.jpg"})})},
                                      {"aria2.addUri", Json::array({Json::array({"http://[bad/"})})}});
    ASSERT_EQ(stub.requests.size(), 1u);
    const Json& request = stub.requests[0];
    EXPECT_EQ(request["method"], "system.multicall");
    // system.multicall takes a single argument, the list of calls. The token goes into the params
    // of the inner calls, so the list itself stands at index 0.
    const Json& calls = request["params"][0];
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["methodName"], "aria2.addUri");
    EXPECT_EQ(calls[0]["params"][0], "token:s3cret");
    EXPECT_EQ(calls[0]["params"][1][0], "http://h/a.jpg");
    EXPECT_EQ(calls[1]["params"][0], "token:s3cret");
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].result, "2089b05ecca3d829");
    EXPECT_FALSE(outcomes[1].ok);
    EXPECT_EQ(outcomes[1].message, "No URI to download.");
}

TEST(Aria2Rpc, NoTokenSendsNone) {
    test::StubTransport stub;
    stub.Answer(Json{{"version", "1.36.0"}});
    Client client({"http://127.0.0.1:6800/jsonrpc", ""}, stub.Get());
    EXPECT_EQ(client.Invoke({"aria2.getVersion", Json::array()})["version"], "1.36.0");
    // An empty token must add no element at all; a bare "token:" would be sent as a first
    // parameter.
    EXPECT_TRUE(stub.requests[0]["params"].empty());
}

// Each kind of answer that is not a result, and what it becomes.
TEST(Aria2Rpc, AnswersThatAreNoResult) {
    // Both errors carry code 1, so only the message can tell a wrong token from an ordinary
    // refusal.
    const Json unauthorized = {{"id", "1"}, {"jsonrpc", "2.0"}, {"error", Fail(1, "Unauthorized")}};
    const Json unknown_gid = {{"id", "1"}, {"jsonrpc", "2.0"}, {"error", Fail(1, "GID 1 is not found")}};
    struct Case {
        const char* name;
        HttpReply reply;
        bool multicall;
        std::string thrown;
    };
    // A wrong token shows up in two shapes: as an HTTP 400 with an error object for a single call,
    // and as HTTP 200 with the error inside the result list for a multicall. Status 0 stands for
    // no HTTP answer. An empty result list for one call is NotAria2, since answers are matched to
    // calls by position.
    const Case cases[] = {
        {"wrong token, one call", {400, unauthorized.dump()}, false, "Unauthorized"},
        {"wrong token, multicall",
         {200, R"({"id":"1","result":[{"code":1,"message":"Unauthorized"}]})"},
         true,
         "Unauthorized"},
        {"aria2's error", {400, unknown_gid.dump()}, false, "RpcError"},
        {"a web page", {200, "<html>hello</html>"}, false, "NotAria2"},
        {"a 404 without JSON", {404, ""}, true, "NotAria2"},
        {"fewer answers than calls", {200, R"({"id":"1","result":[]})"}, true, "NotAria2"},
        {"no answer", {0, ""}, true, "Unreachable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StubTransport stub;
        // Queued as a raw status and body, because some rows are not JSON at all.
        stub.replies.push_back(c.reply);
        Client client({"http://127.0.0.1:1/jsonrpc", "t"}, stub.Get());
        // Stays "nothing" when no exception comes, so a call that wrongly succeeds fails the
        // comparison below.
        std::string thrown = "nothing";
        try {
            if (c.multicall)
                client.MultiCall({{"aria2.getVersion", Json::array()}});
            else
                client.Invoke({"aria2.tellStatus", Json::array({"1"})});
        } catch (const Unauthorized& e) {
            thrown = "Unauthorized";
            // The exception carries the endpoint's address, so a message can say which server
            // refused the token.
            EXPECT_EQ(e.url, "http://127.0.0.1:1/jsonrpc");
        } catch (const RpcError&) {
            thrown = "RpcError";
        } catch (const NotAria2&) {
            thrown = "NotAria2";
        } catch (const Unreachable&) {
            thrown = "Unreachable";
        }
        EXPECT_EQ(thrown, c.thrown);
    }
}

}  // namespace
}  // namespace kirrow::aria2
