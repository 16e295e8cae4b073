// The HTTP layer against the test server on 127.0.0.1.
#include "net/http.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <thread>

#include "test_server.h"

namespace kirrow::net {
namespace {

using test::TestServer;

// One server serves all tests of the suite. Its pointer is static because the suite's set-up runs
// before any fixture object exists, and requests can be built only after that, since their
// addresses come from the server.
class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::DropProxies();
        server_ = new TestServer();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static Request Get(const std::string& path) {
        Request r;
        r.url = server_->Url(path);
        return r;
    }
    // The fault Fetch throws, failing the test when it returns.
    static Fault FaultOf(const Request& r) {
        try {
            Response answer = Fetch(r);
            ADD_FAILURE() << r.url << " answered " << answer.status;
        } catch (const FetchError& e) {
            // A fault must name the address that was asked for, whatever went wrong on the way.
            EXPECT_EQ(e.url(), r.url);
            return e.fault();
        }
        // Reached only after a failure was recorded. No caller here expects Transfer, so its own
        // comparison fails as well.
        return Fault::Transfer;
    }
    static TestServer* server_;
};
TestServer* HttpTest::server_ = nullptr;

TEST_F(HttpTest, GetsAPageWithItsHeaders) {
    Response r = Fetch(Get("/page.html"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.reason, "OK");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.url, server_->Url("/page.html"));
    // Asked for in lower case here and as "Content-Type" in PostsABody: the lookup does not depend
    // on the case of the name.
    EXPECT_EQ(r.Find("content-type"), "text/html");
    EXPECT_NE(r.body.find("<a href=\"a.jpg\">"), std::string::npos);
}

TEST_F(HttpTest, SendsUserAgentRefererAndHeaders) {
    Request q = Get("/echo");
    q.user_agent = "kirrow-test/1";
    q.referer = "http://127.0.0.1/from.html";
    q.headers = {"X-One: 1", "Accept-Language: ja"};
    // The echo page describes the request as JSON, with header names in lower case, so the checks
    // look for exact pieces of that text.
    const std::string body = Fetch(q).body;
    EXPECT_NE(body.find(R"("user-agent": "kirrow-test/1")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("referer": "http://127.0.0.1/from.html")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("x-one": "1")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("accept-language": "ja")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("method": "GET")"), std::string::npos) << body;
}

TEST_F(HttpTest, PostsABody) {
    Request q = Get("/echo");
    q.method = Method::Post;
    q.body = R"({"jsonrpc":"2.0","id":"1"})";
    q.headers = {"Content-Type: application/json"};
    Response r = Fetch(q);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.Find("Content-Type"), "application/json");
    EXPECT_NE(r.body.find(R"("method": "POST")"), std::string::npos) << r.body;
    EXPECT_NE(r.body.find(R"("content-type": "application/json")"), std::string::npos) << r.body;
    // The posted JSON comes back as a string inside JSON, so its quotes carry backslashes; the raw
    // literal shows them as they arrive.
    EXPECT_NE(r.body.find(R"("body": "{\"jsonrpc\":\"2.0\",\"id\":\"1\"}")"), std::string::npos) << r.body;
}

TEST_F(HttpTest, ReturnsAnyStatusWithItsReason) {
    const struct {
        const char* path;
        long status;
        const char* reason;
    } cases[] = {{"/status/404", 404, "Not Found"},
                 {"/status/500", 500, "Internal Server Error"},
                 {"/status/204", 204, "No Content"},
                 {"/nowhere", 404, "Not Found"}};
    // An error status is an answer and not a fault: Fetch returns it, and only Ok() tells 204 from
    // 404 or 500.
    for (const auto& c : cases) {
        Response r = Fetch(Get(c.path));
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.reason, c.reason) << c.path;
        EXPECT_EQ(r.Ok(), c.status < 300) << c.path;
    }
}

TEST_F(HttpTest, FollowsRedirectsAndKeepsTheLastAddress) {
    Response r = Fetch(Get("/redirect/10"));  // ten hops: the most allowed
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.url, server_->Url("/page.html"));

    Request none = Get("/redirect/1");
    // With no redirects allowed the 302 itself is returned instead of TooManyRedirects, and its
    // Location stays relative, as it was sent.
    none.max_redirects = 0;
    Response first = Fetch(none);
    EXPECT_EQ(first.status, 302);
    EXPECT_EQ(first.Find("Location"), "/page.html");
}

TEST_F(HttpTest, RefusesBadRedirects) {
    // The detail depends on the fault: the limit as text, an address within the loop, or the
    // target whose scheme is refused. The fault's address remains the one first requested, not the
    // hop that failed.
    const struct {
        const char* path;
        Fault fault;
        std::string detail;
    } cases[] = {
        {"/redirect/11", Fault::TooManyRedirects, "10"},
        {"/loop/a", Fault::RedirectLoop, server_->Url("/loop/b")},
        {"/to-ftp", Fault::RedirectScheme, "ftp://127.0.0.1/x"},
        {"/to-data", Fault::RedirectScheme, "data:text/html,x"},
    };
    for (const auto& c : cases) {
        try {
            Fetch(Get(c.path));
            ADD_FAILURE() << c.path << " was followed";
        } catch (const FetchError& e) {
            EXPECT_EQ(e.fault(), c.fault) << c.path;
            EXPECT_EQ(e.url(), server_->Url(c.path)) << c.path;
            EXPECT_EQ(e.detail(), c.detail) << c.path;
        }
    }
}

TEST_F(HttpTest, RedirectedPostTurnsIntoGetOnlyFor301To303) {
    // The first three codes turn a POST into a GET; 307 and 308 require the method to be kept.
    const struct {
        int code;
        const char* method;
    } cases[] = {{301, "GET"}, {302, "GET"}, {303, "GET"}, {307, "POST"}, {308, "POST"}};
    for (const auto& c : cases) {
        Request q = Get("/post/" + std::to_string(c.code));
        q.method = Method::Post;
        q.body = "x=1";
        const std::string body = Fetch(q).body;
        EXPECT_NE(body.find(std::string(R"("method": ")") + c.method + "\""), std::string::npos)
            << c.code << ": " << body;
    }
}

TEST_F(HttpTest, DecodesCompressedBodies) {
    const std::string plain = Fetch(Get("/page.html")).body;
    for (const char* coding : {"gzip", "deflate", "br"}) {
        Response r = Fetch(Get(std::string("/coded/") + coding));
        // The header still names the coding although the body is already decoded, so a caller must
        // not decode it again.
        EXPECT_EQ(r.Find("Content-Encoding"), coding);
        EXPECT_EQ(r.body, plain) << coding;
    }
}

TEST_F(HttpTest, TimesOutOnAStalledServer) {
    for (const char* path : {"/silent", "/stall?after=10"}) {
        Request q = Get(path);
        // One second keeps the test short. Both a server that sends nothing and one that stalls
        // must end in the same fault.
        q.timeout = std::chrono::seconds(1);
        EXPECT_EQ(FaultOf(q), Fault::Timeout) << path;
    }
}

TEST_F(HttpTest, KeepsToTheSizeLimit) {
    // A chunked answer announces no length, so there the limit can only be applied as bytes
    // arrive. Exactly 100000 bytes pass and 100001 fail, either way.
    for (const char* chunked : {"", "&chunked=1"}) {
        Request at = Get(std::string("/big?n=100000") + chunked);
        at.max_size = 100000;
        EXPECT_EQ(Fetch(at).body.size(), 100000u) << chunked;

        Request over = Get(std::string("/big?n=100001") + chunked);
        over.max_size = 100000;
        EXPECT_EQ(FaultOf(over), Fault::TooLarge) << chunked;
    }
}

TEST_F(HttpTest, SendsTheCookiesOfACookiesFile) {
    // Without the cookie the page refuses, which shows that the 200 below is owed to the file.
    EXPECT_EQ(Fetch(Get("/cookie")).status, 403);

    const std::string file = testing::TempDir() + "kirrow-cookies-" + std::to_string(getpid()) + ".txt";
    // Tab-separated fields: host, subdomains, path, secure, expiry, name and value; expiry 0 marks
    // a session cookie. The stream is a temporary, so the file is closed and complete before Fetch
    // reads it.
    std::ofstream(file) << "# Netscape HTTP Cookie File\n"
                           "127.0.0.1\tFALSE\t/\tFALSE\t0\tsession\tkirrow\n";
    Request q = Get("/cookie");
    q.cookie_file = file;
    EXPECT_EQ(Fetch(q).status, 200);
    // libcurl names itself in the heading of a cookies file it writes, so finding that name would
    // show that the user's file was replaced.
    std::ifstream written(file);
    std::string all((std::istreambuf_iterator<char>(written)), {});
    EXPECT_EQ(all.find("libcurl"), std::string::npos) << "the cookies file was rewritten";
    std::filesystem::remove(file);

    // The file is gone now: the request must fail instead of going out without cookies.
    q.cookie_file = file;
    EXPECT_EQ(FaultOf(q), Fault::CookieFile);
}

TEST_F(HttpTest, RefusesOtherAddresses) {
    // Only full http and https addresses with a host are taken. One without a scheme is refused
    // too, not completed by a guess.
    for (const char* url :
         {"ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/page.html", "http://", ""}) {
        Request q;
        q.url = url;
        EXPECT_EQ(FaultOf(q), Fault::BadAddress) << url;
    }
}

TEST_F(HttpTest, NoConnectionToAClosedPort) {
    int port;
    {
        // The server lives only within this block; the number of its port outlives it and gives an
        // address where nobody listens.
        TestServer gone;
        port = gone.port();
    }
    Request q;
    q.url = "http://127.0.0.1:" + std::to_string(port) + "/";
    EXPECT_EQ(FaultOf(q), Fault::Connect);
}

TEST_F(HttpTest, ReportsProgressUpToTheWholeBody) {
    Request q = Get("/big?n=300000");
    Progress last;
    int calls = 0;
    // The callback writes to locals by reference, which holds because Fetch returns only when the
    // transfer is over. The last report must show the whole body, both as received and as total.
    q.on_progress = [&](const Progress& p) {
        last = p;
        ++calls;
    };
    Fetch(q);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(last.received, 300000u);
    EXPECT_EQ(last.total, 300000u);
}

TEST_F(HttpTest, AStopRequestCancels) {
    std::stop_source before;
    before.request_stop();
    Request q = Get("/page.html");
    // The stop was requested before the fetch begins, so even a page that would answer at once
    // must give Cancelled.
    q.stop = before.get_token();
    EXPECT_EQ(FaultOf(q), Fault::Cancelled);

    // From another thread while the server keeps silent; the timeout is far off.
    std::stop_source during;
    Request silent = Get("/silent");
    silent.stop = during.get_token();
    // The thread joins when the test ends, and `during` is declared before it, so the source
    // outlives the thread that uses it.
    std::jthread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        during.request_stop();
    });
    EXPECT_EQ(FaultOf(silent), Fault::Cancelled);

    // From the progress callback, on the fetching thread.
    std::stop_source inside;
    Request big = Get("/big?n=5000000&chunked=1");
    big.stop = inside.get_token();
    big.on_progress = [&](const Progress& p) {
        // request_stop runs registered stop callbacks on the calling thread, here in the middle of
        // Fetch, so cancelling must work from inside the transfer. It may be called again on later
        // reports without effect.
        if (p.received > 0) inside.request_stop();
    };
    EXPECT_EQ(FaultOf(big), Fault::Cancelled);
}

TEST_F(HttpTest, TakesTheProxyOfTheEnvironment) {
    // The test server acts as the proxy: the request names a host that does not exist.
    setenv("http_proxy", server_->Url("").c_str(), 1);
    // Either spelling could exempt hosts from the proxy and so change what is tested.
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    Request far;
    // Names under .invalid do not resolve, so a 200 can come only through the proxy.
    far.url = "http://kirrow.invalid/echo";
    Response r = Fetch(far);
    // The environment belongs to the whole process; it is cleared before the checks so that later
    // tests connect directly.
    unsetenv("http_proxy");
    EXPECT_EQ(r.status, 200);
    // A proxy is sent the whole address, while a server asked directly sees only the path. That
    // difference tells the two routes apart here and below.
    EXPECT_NE(r.body.find(R"("path": "http://kirrow.invalid/echo")"), std::string::npos) << r.body;

    setenv("http_proxy", server_->Url("").c_str(), 1);
    setenv("no_proxy", "127.0.0.1", 1);
    Response direct = Fetch(Get("/echo"));
    unsetenv("http_proxy");
    unsetenv("no_proxy");
    EXPECT_NE(direct.body.find(R"("path": "/echo")"), std::string::npos) << direct.body;
}

class HttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        test::DropProxies();
        dir_ = std::filesystem::path(testing::TempDir()) / ("kirrow-tls-" + std::to_string(getpid()));
        // The server is given paths to the certificate and key in this folder, so they must be
        // made before it starts. Tear-down goes the other way: server first, then folder.
        test::MakeTestAuthority(dir_);
        server_ = new TestServer({"--tls", (dir_ / "server.pem").string(), (dir_ / "server.key").string()});
    }
    static void TearDownTestSuite() {
        delete server_;
        std::filesystem::remove_all(dir_);
    }
    // Sets no authority file, so each test decides how the certificate is to be judged.
    static Request Get() {
        Request r;
        r.url = server_->Url("/page.html", "https");
        return r;
    }
    static std::filesystem::path dir_;
    static TestServer* server_;
};
std::filesystem::path HttpsTest::dir_;
TestServer* HttpsTest::server_ = nullptr;

TEST_F(HttpsTest, TrustsTheGivenAuthority) {
    Request q = Get();
    q.ca_file = (dir_ / "ca.pem").string();
    EXPECT_EQ(Fetch(q).status, 200);
}

TEST_F(HttpsTest, RefusesAnUnknownAuthority) {
    try {
        Fetch(Get());
        FAIL() << "the test authority was trusted";
    } catch (const FetchError& e) {
        EXPECT_EQ(e.fault(), Fault::Tls) << e.what();
    }
}

TEST_F(HttpsTest, InsecureSkipsTheCheck) {
    Request q = Get();
    // The same request as in RefusesAnUnknownAuthority but for this flag, which alone turns the
    // Tls fault into an answer.
    q.insecure = true;
    EXPECT_EQ(Fetch(q).status, 200);
}

TEST_F(HttpsTest, AMissingAuthorityFileIsItsOwnFault) {
    Request q = Get();
    q.ca_file = (dir_ / "none.pem").string();
    try {
        Fetch(q);
        FAIL();
    } catch (const FetchError& e) {
        // A missing file is told apart from a certificate that fails the check, and the detail
        // gives its path, so the user can see which setting to correct.
        EXPECT_EQ(e.fault(), Fault::CaFile);
        EXPECT_EQ(e.detail(), q.ca_file);
    }
}

}  // namespace
}  // namespace kirrow::net
