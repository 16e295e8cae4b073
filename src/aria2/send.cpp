/*
 * Hands the entries of an aria2 input file to a running aria2 in batches, then polls it until the
 * downloads have ended. EntriesOfInput makes the entries, Send adds them, leaving out on request
 * those HeldEntries finds already there, and Follow watches a list of GIDs. Send keeps report.next
 * at the first entry not yet dealt with, so a later call can start there. It turns a lost
 * connection into report.broken, while the other client errors pass through to the caller, as they
 * all do from Follow.
 */
#include "aria2/send.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "convert/job_reader.h"
#include "convert/url_encode.h"
#include "text/line_store.h"

namespace kirrow::aria2 {

namespace {

// A path with its runs of "/" made one and no "/" at the end.
std::string NormalPath(std::string_view path) {
    // "//a///b/" becomes "/a/b"; the size test below keeps a lone "/" from being emptied.
    std::string out;
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// aria2.addUri takes the list of URIs and then an object of options. A repeated option name keeps
// its last value, in line with Entry::Option.
Json AddUriParams(const Entry& entry) {
    Json options = Json::object();
    for (const auto& [name, value] : entry.options) options[name] = value;
    return Json::array({entry.uris, options});
}

// A download aria2 holds, as far as matching an entry goes.
struct Held {
    std::string gid;
    std::string dir;
    std::vector<std::string> paths;
    // Set once an entry has claimed this download, so two equal entries need two held downloads to
    // match both.
    bool used = false;
};

// Compares just what the entry states: without "dir" any folder matches, and without "out" the
// folder alone decides. With "out", one of the files must be the held folder plus that name, so
// "/d/" and "a.zip" look for "/d/a.zip".
bool Matches(const Entry& entry, const Held& held) {
    std::string_view dir = entry.Option("dir"), out = entry.Option("out");
    if (!dir.empty() && NormalPath(dir) != NormalPath(held.dir)) return false;
    if (out.empty()) return true;
    std::string path = NormalPath(held.dir + "/" + std::string(out));
    for (const std::string& p : held.paths) {
        if (NormalPath(p) == path) return true;
    }
    return false;
}

void SleepUnlessStopped(int ms, const std::atomic<bool>* stop) {
    using namespace std::chrono;
    // Sleeps in slices of at most 50 ms so that a stop is noticed soon; 120 ms become about 50, 50
    // and 20. The steady clock keeps a change of the system time from stretching the wait.
    auto until = steady_clock::now() + milliseconds(ms);
    while (steady_clock::now() < until) {
        if (stop && stop->load()) return;
        std::this_thread::sleep_for(
            std::min<steady_clock::duration>(milliseconds(50), until - steady_clock::now()));
    }
}

// aria2 sends its counts as decimal strings. A missing key or a value that is not a string gives
// 0, and reading ends at the first character that is no digit.
std::uint64_t Number(const Json& status, const char* key) {
    auto it = status.find(key);
    if (it == status.end() || !it->is_string()) return 0;
    const std::string& s = it->get_ref<const std::string&>();
    std::uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return n;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

std::string String(const Json& status, const char* key) {
    auto it = status.find(key);
    return it != status.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string BytesText(std::uint64_t bytes) {
    // Divides by 1024 until the value fits, stopping at TiB: 1023 gives "1023 B" and 1536 gives
    // "1.5 KiB".
    const char* units[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    double v = static_cast<double>(bytes);
    int u = 0;
    while (v >= 1024 && u < 4) v /= 1024, ++u;
    char text[32];
    std::snprintf(text, sizeof text, u == 0 ? "%.0f %s" : "%.1f %s", v, units[u]);
    return text;
}

// An absent option and an empty one look the same to the caller: both give an empty view.
std::string_view Entry::Option(std::string_view name) const {
    std::string_view value;
    for (const auto& [n, v] : options) {
        if (n == name) value = v;  // aria2 takes the last
    }
    return value;
}

std::vector<Entry> EntriesOfInput(std::string_view text, CodePage cp) {
    std::vector<std::string_view> lines = SplitLines(text);
    std::vector<Entry> entries;
    for (const Aria2InputEntry& in : ReadAria2Input(lines)) {
        Entry& e = entries.emplace_back();
        for (std::string_view uri : in.uris) e.uris.push_back(ClientUrl(uri, cp));
        for (const auto& [name, value] : in.options) e.options.emplace_back(name, value);
    }
    return entries;
}

// Pairs entries, from index first on, with downloads aria2 already has, and returns entry index
// and GID in entry order. The downloads are indexed by URI; an entry is looked up by its first URI
// and then checked with Matches.
std::vector<std::pair<std::size_t, std::string>> HeldEntries(Client& client,
                                                             const std::vector<Entry>& entries,
                                                             std::size_t first) {
    const Json keys = Json::array({"gid", "dir", "files"});
    // tellWaiting and tellStopped take an offset and a count; a count this large asks for the
    // whole list at once and still fits a 32-bit int.
    constexpr int kAll = 1 << 30;
    std::vector<CallOutcome> lists = client.MultiCall({{"aria2.tellActive", Json::array({keys})},
                                                       {"aria2.tellWaiting", Json::array({0, kAll, keys})},
                                                       {"aria2.tellStopped", Json::array({0, kAll, keys})}});
    std::vector<Held> held;
    std::multimap<std::string, std::size_t> by_uri;
    for (const CallOutcome& list : lists) {
        // A missing list would make held downloads look new, so one failed call fails the whole
        // lookup.
        if (!list.ok) throw RpcError(list.code, list.message);
        for (const Json& status : list.result) {
            Held h{String(status, "gid"), String(status, "dir"), {}};
            std::vector<std::string> uris;
            for (const Json& file : status.value("files", Json::array())) {
                h.paths.push_back(String(file, "path"));
                for (const Json& uri : file.value("uris", Json::array())) uris.push_back(String(uri, "uri"));
            }
            // A download may name the same URI several times; one index entry for each is enough.
            std::sort(uris.begin(), uris.end());
            uris.erase(std::unique(uris.begin(), uris.end()), uris.end());
            // held.size() is the index h gets from the push_back that follows, so the order of
            // these two lines matters.
            for (const std::string& uri : uris) by_uri.emplace(uri, held.size());
            held.push_back(std::move(h));
        }
    }
    std::vector<std::pair<std::size_t, std::string>> found;
    for (std::size_t i = first; i < entries.size(); ++i) {
        if (entries[i].uris.empty()) continue;
        // Equal keys keep their insertion order, so active downloads are tried first, then waiting
        // ones, then stopped ones.
        auto [begin, end] = by_uri.equal_range(entries[i].uris.front());
        for (auto it = begin; it != end; ++it) {
            Held& h = held[it->second];
            if (h.used || !Matches(entries[i], h)) continue;
            h.used = true;
            found.emplace_back(i, h.gid);
            break;
        }
    }
    return found;
}

SendReport Send(Client& client, const std::vector<Entry>& entries, const SendOptions& options,
                const std::function<void(const EntryResult&)>& on_result) {
    SendReport report;
    // A start beyond the end is cut back to it, and then nothing is sent.
    report.next = std::min(options.first, entries.size());
    std::map<std::size_t, std::string> held;
    try {
        if (options.skip_held) {
            for (auto& [index, gid] : HeldEntries(client, entries, report.next)) held.emplace(index, gid);
        }
    } catch (const Unreachable& e) {
        // Nothing has been added yet, so next still names the first entry and the caller can try
        // again from there.
        report.broken = e.detail;
        return report;
    }
    // A batch of 0 would keep the size test below from cutting the calls into batches.
    const std::size_t batch = std::max<std::size_t>(options.batch, 1);
    std::vector<EntryResult> pending;  // since the last request, held ones too
    std::vector<Call> calls;
    // Sends the collected calls, then reports the pending entries in their original order, held
    // ones included. False means the connection was lost: the pending entries go unreported and
    // report.next stays at the first of them.
    auto flush = [&]() -> bool {
        if (!calls.empty()) {
            std::vector<CallOutcome> outcomes;
            try {
                outcomes = client.MultiCall(calls);
            } catch (const Unreachable& e) {
                report.broken = e.detail;
                return false;
            }
            std::size_t k = 0;
            // The outcomes cover just the calls sent, so k moves on for entries that are not held.
            for (EntryResult& r : pending) {
                if (r.held) continue;
                CallOutcome& o = outcomes[k++];
                // An entry counts as added when aria2 answers with a GID string. Any other
                // successful answer is kept as JSON text in the message.
                r.added = o.ok && o.result.is_string();
                if (r.added)
                    r.gid = o.result.get<std::string>();
                else
                    r.message = o.ok ? o.result.dump() : o.message;
            }
        }
        for (EntryResult& r : pending) {
            if (on_result) on_result(r);
            report.results.push_back(std::move(r));
        }
        report.next = report.results.empty() ? report.next : report.results.back().index + 1;
        pending.clear();
        calls.clear();
        return true;
    };
    for (std::size_t i = report.next; i < entries.size(); ++i) {
        EntryResult r;
        r.index = i;
        if (auto it = held.find(i); it != held.end()) {
            r.added = r.held = true;
            r.gid = it->second;
        } else {
            calls.push_back({"aria2.addUri", AddUriParams(entries[i])});
        }
        pending.push_back(std::move(r));
        // Held entries do not fill a batch. With a batch of 2 and entries A, B (held), C and D,
        // the first flush comes at C with three pending, the second at D because it is the last.
        if (calls.size() == batch || i + 1 == entries.size()) {
            // The stop is checked just before a request goes out. Pending entries are then left
            // out of the results, and next still points at the first of them.
            if (options.stop && options.stop->load()) {
                report.stopped = true;
                return report;
            }
            if (!flush()) return report;
        }
    }
    return report;
}

// Asks for the status of the open downloads in rounds until none is left or a stop is seen. The
// list can grow on the way, because a finished download may name others that follow it.
FollowReport Follow(Client& client, const std::vector<std::string>& gids, const FollowOptions& options,
                    const std::function<void(const Progress&)>& on_progress) {
    struct Download {
        std::string gid;
        bool ended = false;
        std::uint64_t completed = 0, total = 0, speed = 0;
    };
    std::vector<Download> downloads;
    for (const std::string& gid : gids) downloads.push_back({gid});
    FollowReport report;
    const Json keys = Json::array({"gid", "status", "totalLength", "completedLength", "downloadSpeed",
                                   "errorCode", "errorMessage", "followedBy", "files"});
    constexpr std::size_t kPerRequest = 500;
    for (;;) {
        // The open downloads are picked before the round starts; those added during it are first
        // asked about in the next round.
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < downloads.size(); ++i) {
            if (!downloads[i].ended) open.push_back(i);
        }
        for (std::size_t at = 0; at < open.size(); at += kPerRequest) {
            std::vector<Call> calls;
            std::size_t end = std::min(open.size(), at + kPerRequest);
            for (std::size_t k = at; k < end; ++k)
                calls.push_back({"aria2.tellStatus", Json::array({downloads[open[k]].gid, keys})});
            std::vector<CallOutcome> answers = client.MultiCall(calls);
            for (std::size_t k = at; k < end; ++k) {
                // The vector may grow below: work on a copy of the index.
                const std::size_t d = open[k];
                const CallOutcome& a = answers[k - at];
                // The failed call is recorded as an error outcome and the download closed,
                // otherwise the loop would ask for it forever.
                if (!a.ok) {  // a GID aria2 no longer knows
                    downloads[d].ended = true;
                    report.outcomes.push_back(
                        {downloads[d].gid, "error", std::to_string(a.code), a.message, {}});
                    continue;
                }
                const Json& s = a.result;
                downloads[d].completed = Number(s, "completedLength");
                downloads[d].total = Number(s, "totalLength");
                downloads[d].speed = Number(s, "downloadSpeed");
                std::string status = String(s, "status");
                // Other states, such as waiting or paused, leave the download open, so a paused
                // one keeps the loop going.
                if (status != "complete" && status != "error" && status != "removed") continue;
                downloads[d].ended = true;
                // An ended download must not add to the current speed; its byte counts stay in the
                // totals.
                downloads[d].speed = 0;
                auto followed = s.find("followedBy");
                // A completed download with followers, such as a metalink file, gets no outcome of
                // its own. Its followers are put on the list in its place.
                if (status == "complete" && followed != s.end() && followed->is_array() &&
                    !followed->empty()) {
                    for (const Json& g : *followed) downloads.push_back({g.get<std::string>()});
                    continue;
                }
                Outcome o{downloads[d].gid, status, String(s, "errorCode"), String(s, "errorMessage"), {}};
                for (const Json& file : s.value("files", Json::array()))
                    for (const Json& uri : file.value("uris", Json::array()))
                        o.uris.push_back(String(uri, "uri"));
                report.outcomes.push_back(std::move(o));
            }
        }
        Progress p;
        // Counts the outcomes plus the downloads still open, so a parent replaced by its followers
        // drops out: one finished parent with two open followers gives all = 2 and ended = 0.
        p.all = report.outcomes.size();
        for (const Download& d : downloads) {
            p.completed += d.completed;
            p.total += d.total;
            p.speed += d.speed;
            if (!d.ended) ++p.all;
        }
        p.ended = report.outcomes.size();
        // A removed download counts as failed too, since anything but "complete" does.
        for (const Outcome& o : report.outcomes) p.failed += o.status != "complete";
        if (on_progress) on_progress(p);
        // Tested before the sleep, so finished work returns without a wait. An empty GID list gets
        // here without any request, reports zeros once and returns.
        if (p.ended == p.all) return report;
        SleepUnlessStopped(options.interval_ms, options.stop);
        if (options.stop && options.stop->load()) {
            report.stopped = true;
            // Stopping ends just the watching: no request is made to aria2, and the open downloads
            // are merely counted.
            report.unfinished = p.all - p.ended;
            return report;
        }
    }
}

}  // namespace kirrow::aria2
