// A download list handed to aria2: the entries of an aria2 input file sent
// with aria2.addUri in batches, an entry aria2 refuses reported while the
// others go on, the entries aria2 already holds found (tellActive,
// tellWaiting, tellStopped) so a second send adds none twice, and the
// downloads followed with tellStatus until each has ended.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "aria2/rpc.h"
#include "text/code_page.h"

namespace kirrow::aria2 {

// One download: its URIs (mirrors of one file) and its options (dir, out, …),
// in UTF-8.
struct Entry {
    std::vector<std::string> uris;
    std::vector<std::pair<std::string, std::string>> options;

    std::string_view Option(std::string_view name) const;
};

// The entries of an aria2 job as aria2c -i reads them, its URIs encoded as
// aria2c takes them (the non-ASCII text of a CP932 URL as browsers send it);
// the option lines are taken as they are, in UTF-8 as the job writer makes
// aria2's names.
std::vector<Entry> EntriesOfInput(std::string_view text, CodePage cp);

inline constexpr std::size_t kDefaultBatch = 100;

// What became of one entry.
struct EntryResult {
    std::size_t index = 0;  // into the entries
    bool added = false;     // aria2 took it (or held it already)
    bool held = false;      // aria2 held it before this send
    std::string gid;
    std::string message;  // aria2's words when it refused the entry
};

struct SendOptions {
    std::size_t first = 0;                    // the first entry to send
    bool skip_held = false;                   // ask aria2 what it holds first
    std::size_t batch = kDefaultBatch;        // entries per request
    const std::atomic<bool>* stop = nullptr;  // asked between batches
};

struct SendReport {
    std::vector<EntryResult> results;  // in the order of the entries
    // The first entry of which nothing is known when the send stopped early
    // (the connection broke or a stop was asked): entries.size() when all went.
    std::size_t next = 0;
    bool stopped = false;  // a stop was asked
    std::string broken;    // why the connection broke; empty when it did not
};

// Sends entries[first..]; `on_result` hears of each entry as its batch is
// answered. A wrong token throws Unauthorized, no aria2 at the address
// before anything went throws Unreachable; a connection that breaks later
// ends the send with the report's `next` and `broken`.
SendReport Send(Client& client, const std::vector<Entry>& entries, const SendOptions& options,
                const std::function<void(const EntryResult&)>& on_result = {});

// The GID of every entry aria2 holds (active, waiting or stopped) that is
// one of `entries` (the same URI, dir and out), by entry index; each held
// download answers for one entry only.
std::vector<std::pair<std::size_t, std::string>> HeldEntries(Client& client,
                                                             const std::vector<Entry>& entries,
                                                             std::size_t first);

// A byte count as people read it: "512 B", "1.5 KiB", "3.2 MiB".
std::string BytesText(std::uint64_t bytes);

// How far the followed downloads have come.
struct Progress {
    std::size_t ended = 0, all = 0;  // downloads
    std::size_t failed = 0;
    std::uint64_t completed = 0, total = 0;  // bytes
    std::uint64_t speed = 0;                 // bytes a second
};

// How one download ended.
struct Outcome {
    std::string gid;
    std::string status;  // "complete", "error" or "removed"
    std::string error_code, error_message;
    std::vector<std::string> uris;
};

struct FollowOptions {
    int interval_ms = 500;
    const std::atomic<bool>* stop = nullptr;  // stops following; the downloads go on
};

struct FollowReport {
    std::vector<Outcome> outcomes;  // in the order of the GIDs, as they ended
    std::size_t unfinished = 0;     // still running when a stop was asked
    bool stopped = false;
};

// Follows the downloads until each has ended or a stop is asked; a download
// that hands over to others (a metalink, a torrent) is followed through them.
// Throws Unreachable when aria2 goes away.
FollowReport Follow(Client& client, const std::vector<std::string>& gids, const FollowOptions& options,
                    const std::function<void(const Progress&)>& on_progress = {});

}  // namespace kirrow::aria2
