/*
 * Hands the entries of an aria2 job to a running aria2 and turns the outcome into messages and an
 * exit status. SendJob reads the entries from the job text, sends them in batches, prints a GID
 * and URL for each one accepted and, with --wait, passes the GIDs on to Wait, which follows the
 * downloads. Both stages share one interrupt flag, which Ctrl+C sets and which the aria2 calls get
 * as their stop signal. GID lines go to standard output; messages, progress and statistics go to
 * standard error.
 */
#include "cli/send.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "aria2/config.h"
#include "aria2/send.h"
#include "aria2/transport.h"
#include "cli/fetch.h"
#include "cli/messages.h"

namespace kirrow::cli {

namespace {

// Written by the signal handler and passed by address to Send and Follow. It is not set back
// between the two, so a Ctrl+C late in sending is still there when waiting begins.
std::atomic<bool> interrupted = false;

// Does no more than set the flag, because very little may be called from inside a signal handler.
extern "C" void OnInterrupt(int) { interrupted = true; }

// Ctrl+C sets the flag once; a second one ends the program as usual.
void CatchInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    // Puts the default action back as the handler runs, which is what lets the second Ctrl+C end
    // the program. Without SA_RESTART, a blocked system call may also return early with EINTR.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

void Say(std::string_view message) {
    std::string line = "kirrow-cli job: " + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
}

// Accepts 1 to 999999999 in plain digits; a sign, a blank, an empty value or zero is a UsageError.
// The fallback is returned unchecked.
std::size_t CountValue(const Args& args, const Option& option, std::size_t fallback) {
    auto value = args.Value(option);
    if (!value) return fallback;
    std::size_t n = 0;
    bool digits = !value->empty() && value->size() <= 9;
    for (char c : *value) {
        digits = digits && c >= '0' && c <= '9';
        // Runs for characters that are not digits too; `n` is then meaningless, but `digits` is
        // already false and the value is refused below.
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    if (!digits || n == 0) throw UsageError(Text(Msg::NotACount, {option.Flag()}));
    return n;
}

aria2::Endpoint EndpointOf(const Args& args) {
    try {
        return aria2::ResolveEndpoint(args.Value(kRpc), args.Value(kRpcSecretFile), std::getenv);
    } catch (const aria2::EmptyTokenFile& e) {
        throw UsageError(Text(Msg::TokenFileEmpty, {e.path}));
    } catch (const aria2::FileUnreadable& e) {
        // One exception type serves both files, so the path tells whether the user's token file or
        // the configuration could not be read.
        if (args.Has(kRpcSecretFile) && e.path == *args.Value(kRpcSecretFile))
            throw UsageError(Text(Msg::TokenFileUnreadable, {e.path, std::strerror(e.error)}));
        throw UsageError(Text(Msg::ConfUnreadable, {e.path, std::strerror(e.error)}));
    }
}

// Follows the GIDs to the end; the exit status.
int Wait(aria2::Client& client, const std::vector<std::string>& gids, int status) {
    const bool terminal = isatty(STDERR_FILENO);
    std::size_t shown = 0;
    auto progress = [&](const aria2::Progress& p) {
        if (!terminal) return;
        std::string line =
            Text(Msg::DownloadProgress,
                 {std::to_string(p.ended), std::to_string(p.all), aria2::BytesText(p.completed),
                  aria2::BytesText(p.total), aria2::BytesText(p.speed)});
        // Blanks cover what is left of a longer line before it: after 40 bytes, a line of 36 gets
        // 4 blanks.
        std::string padded = "\r" + line + std::string(shown > line.size() ? shown - line.size() : 0, ' ');
        shown = line.size();
        std::fputs(padded.c_str(), stderr);
    };
    auto clear = [&] {
        // `shown` stays 0 when standard error is no terminal, so nothing is written then.
        if (shown) std::fputs(("\r" + std::string(shown, ' ') + "\r").c_str(), stderr);
    };
    aria2::FollowReport report;
    try {
        report = aria2::Follow(client, gids, {500, &interrupted}, progress);
    } catch (const aria2::Unreachable& e) {
        clear();
        Say(Text(gids.size() == 1 ? Msg::WaitLostOne : Msg::WaitLost,
                 {client.url(), e.detail, std::to_string(gids.size())}));
        return kUnavailable;
    }
    clear();
    std::size_t complete = 0;
    for (const aria2::Outcome& o : report.outcomes) {
        if (o.status == "complete") {
            ++complete;
            continue;
        }
        // Without an error message, the status word stands in for it.
        std::string message = o.error_message.empty() ? o.status : o.error_message;
        Say(Text(Msg::DownloadFailed, {o.uris.empty() ? o.gid : o.uris.front(), o.error_code, message}));
    }
    std::size_t failed = report.outcomes.size() - complete;
    // Downloads still running at an interrupt count in the total but not as failed: 3 complete, 1
    // failed and 2 unfinished make 6.
    const std::size_t all = report.outcomes.size() + report.unfinished;
    Say(Text(all == 1 ? Msg::DownloadSummaryOne : Msg::DownloadSummary,
             {std::to_string(all), std::to_string(complete), std::to_string(failed)}));
    // An interrupt decides the exit status even if some downloads have failed.
    if (report.stopped) {
        Say(Text(report.unfinished == 1 ? Msg::WaitStoppedOne : Msg::WaitStopped,
                 {std::to_string(report.unfinished)}));
        return kInterrupted;
    }
    // With no failed download the status from sending stands, so an entry refused earlier still
    // shows in the exit status.
    return failed ? kNothing : status;
}

}  // namespace

void CheckSendOptions(const Args& args, bool aria2_kind) {
    if (!args.Has(kSend)) {
        for (const Option& o : {kWait, kRpc, kRpcSecretFile, kFrom, kBatch, kCacert}) {
            if (args.Has(o)) throw UsageError(Text(Msg::NeedsSend, {o.Flag()}));
        }
        return;
    }
    if (!aria2_kind) throw UsageError(Text(Msg::SendNeedsAria2));
    // Called for the check alone and the result dropped; SendJob reads both numbers again.
    CountValue(args, kFrom, 1);
    CountValue(args, kBatch, aria2::kDefaultBatch);
}

int SendJob(const Args& args, std::string_view job_text) {
    std::vector<aria2::Entry> entries = aria2::EntriesOfInput(job_text, CodePage::Utf8);
    const std::size_t from = CountValue(args, kFrom, 1);
    // Entries count from 1: with 5 of them, 5 sends the last and 6 is refused. A job without
    // entries ends here too, as `from` is at least 1.
    if (from > entries.size())
        throw UsageError(Text(Msg::FromPastEnd, {std::to_string(from), std::to_string(entries.size())}));
    std::string ca_file = args.ValueOr(kCacert, "");
    // Checked before the client is built, so that an unreadable file is reported by its name.
    if (!ca_file.empty() && access(ca_file.c_str(), R_OK) != 0) throw FileError(ca_file, errno);
    aria2::Client client(EndpointOf(args), aria2::HttpTransport(ca_file));
    aria2::SendOptions options;
    options.first = from - 1;
    // Depends on --from being given, not on its number, so "--from 1" also skips what aria2
    // already holds.
    options.skip_held = args.Has(kFrom);
    options.batch = CountValue(args, kBatch, aria2::kDefaultBatch);
    options.stop = &interrupted;
    CatchInterrupt();

    std::vector<std::string> gids;
    std::size_t refused = 0, held = 0;
    auto on_result = [&](const aria2::EntryResult& r) {
        // Both branches give a temporary string, which this reference keeps alive until the lambda
        // returns.
        const std::string& url =
            entries[r.index].uris.empty() ? std::string() : entries[r.index].uris.front();
        if (!r.added) {
            ++refused;
            Say(Text(Msg::EntryRefused, {url, r.message}));
            return;
        }
        // Held entries are counted apart, but their GIDs are printed and followed like the others.
        held += r.held;
        gids.push_back(r.gid);
        std::string line = r.gid + " " + url + "\n";
        std::fputs(line.c_str(), stdout);
    };
    aria2::SendReport report;
    try {
        report = aria2::Send(client, entries, options, [&](const aria2::EntryResult& r) {
            on_result(r);
            // Flushed after each result, so a program reading the pipe sees a GID at once and the
            // lines are not lost if a second Ctrl+C ends the program.
            std::fflush(stdout);
        });
    } catch (const aria2::Unauthorized& e) {
        Say(Text(Msg::Aria2Unauthorized, {e.url}));
        return kBadInput;
    } catch (const aria2::NotAria2& e) {
        Say(Text(Msg::NotAria2, {e.url, e.detail}));
        return kUnavailable;
    } catch (const aria2::RpcError& e) {
        Say(Text(Msg::Aria2Error, {client.url(), e.what()}));
        return kUnavailable;
    }
    std::fflush(stdout);
    // The list includes held entries: 10 GIDs with 3 held means 7 sent.
    Stat(args, Text(Msg::StatsSent, {std::to_string(gids.size() - held)}));
    if (options.skip_held) Stat(args, Text(Msg::StatsHeld, {std::to_string(held)}));
    if (!report.broken.empty()) {
        // No result and no progress past the first entry means aria2 was not reached at all;
        // otherwise the message names the entry to go on from.
        if (report.results.empty() && report.next == options.first) {
            Say(Text(Msg::NoAria2, {client.url(), report.broken}));
        } else {
            Say(Text(Msg::ConnectionBroke, {client.url(), report.broken, std::to_string(report.next + 1)}));
        }
        return kUnavailable;
    }
    if (report.stopped) {
        // `next` is an index from 0 and --from counts from 1, so a stop at index 40 is reported as
        // entry 41.
        Say(Text(Msg::SendStopped, {std::to_string(report.next + 1)}));
        return kInterrupted;
    }
    // One refused entry is enough for kNothing, even if the others were added.
    int status = refused ? kNothing : kOk;
    if (!args.Has(kWait) || gids.empty()) return status;
    return Wait(client, gids, status);
}

}  // namespace kirrow::cli
