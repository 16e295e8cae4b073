/*
 * Follows entries from aria2c input text, through sending in batches and recognising downloads
 * aria2 already holds, to polling until they end. The helpers build entries and JSON in the shape
 * aria2 answers with. Replies leave the stub in the order they were queued, so a test's queue
 * spells out the expected sequence of requests, and positions inside a reply must match the calls
 * it answers.
 */
#include "aria2/send.h"

#include <gtest/gtest.h>

#include "stub_aria2.h"

namespace kirrow::aria2 {
namespace {

using test::Fail;
using test::Ok;

// An empty `dir` or `out` adds no option at all, which is how a test says "not given".
Entry E(std::string uri, std::string dir = {}, std::string out = {}) {
    Entry e{{std::move(uri)}, {}};
    if (!dir.empty()) e.options.emplace_back("dir", std::move(dir));
    if (!out.empty()) e.options.emplace_back("out", std::move(out));
    return e;
}

std::vector<Entry> Seven() {
    std::vector<Entry> entries;
    for (int i = 1; i <= 7; ++i) entries.push_back(E("http://h/" + std::to_string(i) + ".jpg", "/dl", ""));
    return entries;
}

// Successful answers for `from` to `to`, both included: Gids(7, 7) is a list of one. The numbers
// follow the URLs of Seven(), so "gid4" belongs to index 3.
Json Gids(int from, int to) {
    Json list = Json::array();
    for (int i = from; i <= to; ++i) list.push_back(Ok("gid" + std::to_string(i)));
    return list;
}

TEST(Aria2Input, EntriesAsAria2cReadsThem) {
    // A line at the margin starts an entry, with tabs between its mirrors; lines indented by
    // blanks or a tab are its options. Comments and empty lines make no entry, and "\r" must not
    // end up in a value.
    std::string input =
        "# a comment\r\n"
        "http://h/a.jpg\thttp://mirror/a.jpg\r\n"
        "  dir=/dl/h\r\n"
        "  out=a.jpg\r\n"
        "\r\n"
        "http://h/\x83\x65 x.jpg\r\n"  // CP932 in the URL; the name in UTF-8, as the writer makes it
        "\tout=\xe3\x83\x86.jpg\r\n"
        "http://h/c.jpg\r\n";
    std::vector<Entry> entries = EntriesOfInput(input, CodePage::Cp932);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].uris, (std::vector<std::string>{"http://h/a.jpg", "http://mirror/a.jpg"}));
    EXPECT_EQ(entries[0].Option("dir"), "/dl/h");
    EXPECT_EQ(entries[0].Option("out"), "a.jpg");
    // The CP932 bytes 83 65 become the UTF-8 bytes E3 83 86 and are then percent-encoded, as is
    // the space. The code page applies to the URL only: `out` is UTF-8 already, and converting it
    // again would garble the name.
    EXPECT_EQ(entries[1].uris[0], "http://h/%E3%83%86%20x.jpg");
    EXPECT_EQ(entries[1].Option("out"), "\xe3\x83\x86.jpg");
    EXPECT_TRUE(entries[2].options.empty());
}

TEST(Aria2Send, BatchesWithOptionsAndRefusedEntries) {
    test::StubTransport stub;
    Json second = Gids(4, 6);
    // Position 1 of the second batch is index 4 overall, the entry expected below as not added.
    second[1] = Fail(1, "No URI to download.");
    stub.Answer(Gids(1, 3));
    stub.Answer(second);
    stub.Answer(Gids(7, 7));
    Client client({"http://127.0.0.1:6800/jsonrpc", "t"}, stub.Get());
    std::vector<EntryResult> heard;
    std::vector<Entry> entries = Seven();
    entries[0].options.emplace_back("out", "one.jpg");
    // The options read: start at index 0, do not ask what is held, three entries per batch.
    SendReport report =
        Send(client, entries, {0, false, 3}, [&](const EntryResult& r) { heard.push_back(r); });
    ASSERT_EQ(stub.requests.size(), 3u);
    EXPECT_EQ(stub.requests[0]["params"][0].size(), 3u);
    EXPECT_EQ(stub.requests[2]["params"][0].size(), 1u);
    // Parameters of aria2.addUri by position: the token at 0, the URIs at 1, the options object at
    // 2.
    const Json& first_call = stub.requests[0]["params"][0][0]["params"];
    EXPECT_EQ(first_call[1], Json::array({"http://h/1.jpg"}));
    EXPECT_EQ(first_call[2], (Json{{"dir", "/dl"}, {"out", "one.jpg"}}));
    ASSERT_EQ(heard.size(), 7u);
    EXPECT_EQ(report.results.size(), 7u);
    // The refused entry counts as answered, so `next` moves past it to 7 and a later send would
    // not repeat it.
    EXPECT_EQ(report.next, 7u);
    EXPECT_TRUE(report.broken.empty());
    EXPECT_EQ(heard[3].gid, "gid4");
    EXPECT_FALSE(heard[4].added);
    EXPECT_EQ(heard[4].message, "No URI to download.");
    EXPECT_EQ(heard[6].gid, "gid7");
}

TEST(Aria2Send, ABrokenConnectionNamesTheFirstEntryNotAnswered) {
    test::StubTransport stub;
    stub.Answer(Gids(1, 3));
    // The second request fails. Send must return what it has, with the reason in `broken`, instead
    // of letting the exception take the first three results with it.
    stub.Break();
    Client client({"http://127.0.0.1:6800/jsonrpc", "t"}, stub.Get());
    SendReport report = Send(client, Seven(), {0, false, 3});
    EXPECT_EQ(report.results.size(), 3u);
    EXPECT_EQ(report.next, 3u);
    EXPECT_EQ(report.broken, "Connection refused");
}

TEST(Aria2Send, AStopEndsBetweenBatches) {
    test::StubTransport stub;
    stub.Answer(Gids(1, 3));
    std::atomic<bool> stop = false;
    Client client({"http://127.0.0.1:6800/jsonrpc", "t"}, stub.Get());
    // The flag goes up while the first batch's results are being reported. That batch still counts
    // in full, since aria2 has already added its entries; only the next request is held back.
    SendReport report = Send(client, Seven(), {0, false, 3, &stop}, [&](const EntryResult&) { stop = true; });
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.next, 3u);
    EXPECT_EQ(stub.requests.size(), 1u);
}

// One download as the tell methods list it, with a single file. `path` stays empty unless the test
// needs a file name to compare with `out`.
Json Download(std::string gid, std::string dir, std::vector<std::string> uris, std::string path = {}) {
    Json u = Json::array();
    for (auto& uri : uris) u.push_back({{"uri", uri}, {"status", "used"}});
    return {{"gid", gid}, {"dir", dir}, {"files", Json::array({{{"path", path}, {"uris", u}}})}};
}

// Which held download answers for which entry.
TEST(Aria2Send, HeldEntriesMatchUriDirAndOut) {
    std::vector<Entry> entries = {
        E("http://h/1.jpg", "/dl"),             // 0: held under /dl/
        E("http://h/2.jpg", "/dl", "two.jpg"),  // 1: held with its name
        E("http://h/3.jpg", "/dl", "x.jpg"),    // 2: held under another name: not this one
        E("http://h/4.jpg", "/other"),          // 3: held in another folder: not this one
        E("http://h/5.jpg"),                    // 4: no dir: any folder
        E("http://h/6.jpg", "/dl"),             // 5 and 6: the same entry twice, held once
        E("http://h/6.jpg", "/dl"),
        E("http://h/7.jpg", "/dl"),  // 7: not held at all
    };
    // "/dl/" here and "/dl//two.jpg" below check that extra slashes do not hide a match.
    Json active = Json::array({Download("a1", "/dl/", {"http://h/1.jpg"})});
    Json waiting = Json::array({Download("w2", "/dl", {"http://h/2.jpg"}, "/dl//two.jpg"),
                                Download("w3", "/dl", {"http://h/3.jpg"}, "/dl/3.jpg")});
    Json stopped =
        Json::array({Download("s4", "/dl", {"http://h/4.jpg"}), Download("s5", "/x", {"http://h/5.jpg"}),
                     Download("s6", "/dl", {"http://h/6.jpg"})});
    test::StubTransport stub;
    // The three lists arrive in one reply, in the order active, waiting, stopped; the method names
    // checked at the end hold the calls to that order.
    stub.Answer(Json::array({Ok(active), Ok(waiting), Ok(stopped)}));
    Client client({"http://127.0.0.1:6800/jsonrpc", "t"}, stub.Get());
    auto held = HeldEntries(client, entries, 0);
    using Held = std::vector<std::pair<std::size_t, std::string>>;
    // A held download answers for one entry only: s6 is used up by entry 5, so entry 6, its
    // duplicate, is absent and would still be sent.
    EXPECT_EQ(held, (Held{{0, "a1"}, {1, "w2"}, {4, "s5"}, {5, "s6"}}));
    const Json& calls = stub.requests[0]["params"][0];
    EXPECT_EQ(calls[0]["methodName"], "aria2.tellActive");
    EXPECT_EQ(calls[1]["methodName"], "aria2.tellWaiting");
    EXPECT_EQ(calls[2]["methodName"], "aria2.tellStopped");
}

TEST(Aria2Send, ASecondSendAddsOnlyWhatIsNotHeld) {
    test::StubTransport stub;
    Json waiting =
        Json::array({Download("w4", "/dl", {"http://h/4.jpg"}), Download("w5", "/dl", {"http://h/5.jpg"})});
    // The first reply answers the question of what is held, the second the adding. Only two gids
    // are queued there, as 4 and 5 are found waiting.
    stub.Answer(Json::array({Ok(Json::array()), Ok(waiting), Ok(Json::array())}));
    stub.Answer(Gids(6, 7));
    Client client({"http://127.0.0.1:6800/jsonrpc", "t"}, stub.Get());
    SendReport report = Send(client, Seven(), {3, true, 100});
    ASSERT_EQ(stub.requests.size(), 2u);
    const Json& calls = stub.requests[1]["params"][0];
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["params"][1][0], "http://h/6.jpg");
    // Four results, for indices 3 to 6: entries before the start are not reported, and held ones
    // are, with the gid aria2 already gave them.
    ASSERT_EQ(report.results.size(), 4u);
    EXPECT_TRUE(report.results[0].held);
    EXPECT_EQ(report.results[0].gid, "w4");
    EXPECT_EQ(report.results[1].gid, "w5");
    EXPECT_EQ(report.results[2].gid, "gid6");
    EXPECT_FALSE(report.results[2].held);
}

// Lengths and speed are strings, as aria2 sends its numbers. `extra` is merged last, so it can add
// keys or replace the ones set here.
Json Status(std::string gid, std::string status, std::string done, std::string total,
            Json extra = Json::object()) {
    Json s = {{"gid", gid},
              {"status", status},
              {"completedLength", done},
              {"totalLength", total},
              {"downloadSpeed", status == "active" ? "100" : "0"}};
    s.update(extra);
    return s;
}

TEST(Aria2Follow, UntilEveryDownloadHasEnded) {
    test::StubTransport stub;
    Json failed = {{"errorCode", "3"},
                   {"errorMessage", "Resource not found"},
                   {"files", Json::array({{{"uris", Json::array({{{"uri", "http://h/404.jpg"}}})}}})}};
    // First poll: g1 runs, g2 failed, g3 is complete but continues as g4, and g9 is unknown to
    // aria2.
    stub.Answer(
        Json::array({Ok(Status("g1", "active", "10", "40")), Ok(Status("g2", "error", "0", "0", failed)),
                     Ok(Status("g3", "complete", "5", "5", {{"followedBy", Json::array({"g4"})}})),
                     Fail(1, "GID g9 is not found")}));
    // Only g1 and g4 are answered here: downloads that have ended are not asked about again, and
    // g4 has taken the place of g3.
    stub.Answer(
        Json::array({Ok(Status("g1", "complete", "40", "40")), Ok(Status("g4", "active", "1", "2"))}));
    stub.Answer(Json::array({Ok(Status("g4", "complete", "2", "2"))}));
    Client client({"http://127.0.0.1:6800/jsonrpc", "t"}, stub.Get());
    std::vector<Progress> seen;
    FollowReport report =
        Follow(client, {"g1", "g2", "g3", "g9"}, {1, nullptr}, [&](const Progress& p) { seen.push_back(p); });
    ASSERT_EQ(seen.size(), 3u);
    // g2 and g9 have ended, both as failures. g3 does not count as ended because g4 carries on for
    // it, yet its 5 bytes stay in the sum: 10 + 5 = 15. At the last poll that makes 40 + 5 + 2 =
    // 47.
    EXPECT_EQ(seen[0].ended, 2u);
    EXPECT_EQ(seen[0].all, 4u);  // g3 handed over to g4
    EXPECT_EQ(seen[0].failed, 2u);
    EXPECT_EQ(seen[0].completed, 15u);
    EXPECT_EQ(seen[0].speed, 100u);
    EXPECT_EQ(seen[2].ended, 4u);
    EXPECT_EQ(seen[2].completed, 47u);
    // Outcomes come in the order the downloads ended, not the order of the gids passed in: g2 and
    // g9 from the first poll, g4 last.
    ASSERT_EQ(report.outcomes.size(), 4u);
    EXPECT_EQ(report.outcomes[0].gid, "g2");
    EXPECT_EQ(report.outcomes[0].error_message, "Resource not found");
    EXPECT_EQ(report.outcomes[0].uris, std::vector<std::string>{"http://h/404.jpg"});
    EXPECT_EQ(report.outcomes[1].gid, "g9");
    // aria2 gives no status for an unknown gid, only a failed call; it is recorded as an error so
    // that following can finish.
    EXPECT_EQ(report.outcomes[1].status, "error");
    EXPECT_EQ(report.outcomes[3].gid, "g4");
    EXPECT_FALSE(report.stopped);
}

TEST(Aria2Follow, AStopLeavesTheDownloadsRunning) {
    test::StubTransport stub;
    stub.Answer(Json::array({Ok(Status("g1", "active", "1", "9")), Ok(Status("g2", "waiting", "0", "0"))}));
    // Set before Follow begins, yet one poll is still made, and both downloads in it count as
    // unfinished. The single request also shows that stopping sends aria2 nothing to pause or
    // remove them.
    std::atomic<bool> stop = true;
    Client client({"http://127.0.0.1:6800/jsonrpc", "t"}, stub.Get());
    FollowReport report = Follow(client, {"g1", "g2"}, {1000, &stop});
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.unfinished, 2u);
    EXPECT_EQ(stub.requests.size(), 1u);
}

}  // namespace
}  // namespace kirrow::aria2
