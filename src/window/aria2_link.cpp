/*
 * Sends a job's entries to aria2 on a worker thread and reports back on the GUI thread. Send fills
 * entries_, Start picks the endpoint and launches Run, and Run posts an Outcome to Finish, which
 * joins the thread and settles what is left. rest_from_ is the index of the first entry still to
 * send, written on the GUI thread only. busy_, set in Start and cleared in Finish, keeps entries_
 * unchanged while the worker reads it; stop_ and unfinished_ are atomic because both threads use
 * them. When nothing answers, Finish may start a private aria2c and call Start again.
 */
#include "window/aria2_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "aria2/config.h"
#include "aria2/transport.h"

namespace kirrow::app {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Bytes(std::uint64_t n) { return Q(aria2::BytesText(n)); }

QString ProgressLine(const aria2::Progress& p) {
    return Aria2Link::tr("aria2: %1/%2 ファイル、%3 / %4、%5/s")
        .arg(p.ended)
        .arg(p.all)
        .arg(Bytes(p.completed), Bytes(p.total), Bytes(p.speed));
}

// A token of 32 hexadecimal digits from the system's random source.
std::string RandomToken() {
    std::string token;
    // Each round adds one 32-bit number; the padding keeps leading zeros, so 0x2a becomes 0000002a
    // and four rounds give 32 digits.
    for (int i = 0; i < 4; ++i)
        token +=
            QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0').toStdString();
    return token;
}

// A port nothing listens on now, on 127.0.0.1.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    // The port stays 0 from the zeroed struct, so the kernel picks a free one, and getsockname
    // reads back which.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&at), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) == 0)
        port = ntohs(at.sin_port);
    ::close(fd);
    // Still 0 when bind or getsockname failed; StartOwn takes 0 as a failure.
    return port;
}

// Waits until aria2 answers, for a child that has just started.
bool AwaitAnswer(aria2::Client& client, const std::atomic<bool>& stop) {
    // At most 100 tries with 100 ms between them, about ten seconds of pauses; only Unreachable is
    // retried, other errors go on to Run's handlers.
    for (int i = 0; i < 100 && !stop; ++i) {
        try {
            client.Invoke({"aria2.getVersion", aria2::Json::array()});
            return true;
        } catch (const aria2::Unreachable&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    return false;
}

}  // namespace

// What a worker found, handed to the GUI thread.
struct Aria2Link::Outcome {
    QString url;
    bool own = false;
    // The index this send began at; send.next still equal to it tells Finish that nothing got
    // through.
    std::size_t first = 0;
    aria2::SendReport send;
    aria2::FollowReport follow;
    QString error;  // a refused token, something else than aria2
    QString lost;   // why aria2 stopped answering while followed
};

Aria2Link::Aria2Link(Aria2Host host, QObject* parent) : QObject(parent), host_(std::move(host)) {}

// stop_ comes first so that the worker can leave its loops, then Join waits, since the worker uses
// this object's fields. The child goes last because the worker may still be talking to it.
Aria2Link::~Aria2Link() {
    stop_ = true;
    Join();
    StopOwn();
}

void Aria2Link::Join() {
    if (worker_.joinable()) worker_.join();
}

// own_ can outlive its process: after aria2c has ended by itself this is false, and Start turns to
// the user's endpoint.
bool Aria2Link::OwnRunning() const { return own_ && own_->state() != QProcess::NotRunning; }

qint64 Aria2Link::OwnPid() const { return OwnRunning() ? own_->processId() : 0; }

QString Aria2Link::OwnConfPath() const {
    return own_dir_ ? own_dir_->filePath(QStringLiteral("aria2.conf")) : QString();
}

// A blank setting is passed as nullopt, not as an empty string, so that ResolveEndpoint can fall
// back. Its exceptions for the token file are caught in Start.
aria2::Endpoint Aria2Link::UserEndpoint() const {
    std::optional<std::string> url, token_file;
    if (!settings.address.trimmed().isEmpty()) url = settings.address.trimmed().toStdString();
    if (!settings.token_file.trimmed().isEmpty()) token_file = settings.token_file.trimmed().toStdString();
    return aria2::ResolveEndpoint(url, token_file, std::getenv);
}

void Aria2Link::Send(const std::string& job, CodePage cp) {
    if (busy_) {
        host_.notice(tr("aria2 への送信を続けています。終わってから送ってください。"));
        return;
    }
    entries_ = aria2::EntriesOfInput(job, cp);
    // The end index means that nothing is left; Finish moves it back when a send breaks off.
    rest_from_ = entries_.size();
    emit restChanged(false);
    Start(0, false);
}

void Aria2Link::SendRest() {
    if (busy_ || !HasRest()) return;
    Start(rest_from_, true);
}

// The own child, while it runs, goes before the user's settings. A token file that cannot be used
// ends the call before busy_ is set, so no Finish follows.
void Aria2Link::Start(std::size_t first, bool skip_held) {
    aria2::Endpoint endpoint;
    bool own = OwnRunning();
    if (own) {
        endpoint = {own_url_.toStdString(), own_token_};
    } else {
        try {
            endpoint = UserEndpoint();
        } catch (const aria2::EmptyTokenFile& e) {
            host_.notice(tr("トークンファイル %1 が空です。").arg(Q(e.path)));
            return;
        } catch (const aria2::FileUnreadable& e) {
            host_.notice(
                tr("%1 を読めません: %2").arg(Q(e.path), QString::fromLocal8Bit(std::strerror(e.error))));
            return;
        }
    }
    busy_ = true;
    stop_ = false;
    // Assigning to a std::thread that is still joinable would end the program.
    Join();
    host_.status(tr("aria2 に送っています…"));
    worker_ = std::thread([this, endpoint, first, skip_held, own] { Run(endpoint, first, skip_held, own); });
}

// The worker's body. It calls host_ and emits signals only through post, and it turns the failures
// it catches into text, so that Finish is posted after them too.
void Aria2Link::Run(aria2::Endpoint endpoint, std::size_t first, bool skip_held, bool own) {
    auto out = std::make_shared<Outcome>();
    out->url = Q(endpoint.url);
    out->own = own;
    out->first = first;
    auto post = [this](auto&& f) {
        // Queued calls run on the GUI thread in the order posted, so Finish comes after the last
        // progress line.
        QMetaObject::invokeMethod(this, std::forward<decltype(f)>(f), Qt::QueuedConnection);
    };
    try {
        aria2::Client client(endpoint, aria2::HttpTransport());
        // A child just started may not listen yet. The result is not needed: the send below finds
        // out for itself.
        if (own) AwaitAnswer(client, stop_);
        out->send = aria2::Send(client, entries_, {first, skip_held, aria2::kDefaultBatch, &stop_});
        std::vector<std::string> gids;
        for (const aria2::EntryResult& r : out->send.results) {
            if (r.added) gids.push_back(r.gid);
        }
        // Told before following begins, because the follow can last as long as the downloads.
        if (out->send.broken.empty() && !out->send.stopped) {
            // Every entry is with aria2 now: nothing is left for "残りを送信".
            post([this] {
                rest_from_ = entries_.size();
                emit restChanged(false);
            });
        }
        if (out->send.broken.empty() && !out->send.stopped && !gids.empty()) {
            // Set before the first progress report, so that MayEnd counts these downloads at once.
            unfinished_ = gids.size();
            try {
                out->follow = aria2::Follow(client, gids, {500, &stop_}, [&](const aria2::Progress& p) {
                    unfinished_ = p.all - p.ended;
                    QString line = ProgressLine(p);
                    // The text is copied into the call, since p may be gone when the GUI thread
                    // gets to it.
                    post([this, line] { host_.status(line); });
                });
            } catch (const aria2::Unreachable& e) {
                // Not an error of the send: the entries were already handed over, so Finish still
                // reports on them.
                out->lost = Q(e.detail);
            }
            unfinished_ = 0;
        }
    } catch (const aria2::Unauthorized& e) {
        out->error = tr("%1 の aria2 がトークンを拒みました (Unauthorized)。aria2.conf の rpc-secret か、"
                        "設定のトークンファイルを確かめてください。")
                         .arg(Q(e.url));
    } catch (const aria2::NotAria2& e) {
        out->error = tr("%1 の応答は aria2 のものではありません (%2)。").arg(Q(e.url), Q(e.detail));
    } catch (const aria2::RpcError& e) {
        out->error = tr("%1 の aria2: %2").arg(out->url, QString::fromUtf8(e.what()));
    }
    // The shared pointer keeps the outcome alive after this thread has ended.
    post([this, out] { Finish(out); });
}

void Aria2Link::Finish(std::shared_ptr<Outcome> out) {
    Join();
    busy_ = false;
    // rest_from_ stays as it is here: a rest refused for its token can be sent again once the
    // token is right.
    if (!out->error.isEmpty()) {
        host_.status(tr("aria2 に送れませんでした"));
        host_.notice(out->error);
        emit ended();
        return;
    }
    const aria2::SendReport& send = out->send;
    // Nothing answered at all: offer an aria2 of the window's own.
    if (!send.broken.empty() && send.results.empty() && send.next == out->first) {
        host_.status(tr("aria2 が応答しません"));
        QString text = tr("%1 で aria2 が応答しません。").arg(out->url);
        // A silent child of our own is not answered with a second one. StartOwn runs only after a
        // yes, and ended() is then left to the new run's Finish.
        if (!out->own && settings.start_own) {
            if (host_.ask(text + tr("aria2 を起動して送りますか？")) && StartOwn())
                return Start(out->first, out->first > 0);
        } else {
            host_.notice(text + tr("`aria2c --enable-rpc` で起動してください。"));
        }
        // Everything from the starting index is kept; HasRest() is still false for a job without
        // entries.
        rest_from_ = out->first;
        emit restChanged(HasRest());
        emit ended();
        return;
    }
    std::size_t refused = 0;
    for (const aria2::EntryResult& r : send.results) {
        if (r.added) continue;
        ++refused;
        // r.index counts from the start of entries_, not from the entry this send began at.
        const auto& uris = entries_[r.index].uris;
        // file text: a line of the conversion log
        host_.log(QStringLiteral("aria2 が受け付けませんでした: %1: %2")
                      .arg(uris.empty() ? QString() : Q(uris.front()), Q(r.message)));
    }
    if (!send.broken.empty()) {
        // With send.next at 3 the rest starts at index 3, and the notice says 4 because it counts
        // from 1.
        rest_from_ = send.next;
        emit restChanged(true);
        host_.status(tr("aria2 との接続が切れました"));
        host_.notice(tr("%1 の aria2 との接続が切れました (%2)。aria2 が応答するようになったら"
                        "「残りを送信」で %3 件目から送れます。aria2 が既に持っているものは二度送りません。")
                         .arg(out->url, Q(send.broken))
                         .arg(send.next + 1));
        emit ended();
        return;
    }
    rest_from_ = entries_.size();
    emit restChanged(false);
    std::size_t complete = 0, failed = 0;
    for (const aria2::Outcome& o : out->follow.outcomes) {
        if (o.status == "complete") {
            ++complete;
            continue;
        }
        // Every status but "complete" counts as failed; the log falls back to the status when
        // there is no message, and to the gid when there is no address.
        ++failed;
        // file text: a line of the conversion log
        host_.log(QStringLiteral("aria2 失敗: %1: エラー %2: %3")
                      .arg(Q(o.uris.empty() ? o.gid : o.uris.front()), Q(o.error_code),
                           Q(o.error_message.empty() ? o.status : o.error_message)));
    }
    QString line = tr("aria2: 完了 %1 件、失敗 %2 件").arg(complete).arg(failed);
    if (refused) line += tr("、受付拒否 %1 件").arg(refused);
    if (!out->lost.isEmpty()) line = tr("aria2 が応答しなくなりました (%1)").arg(out->lost);
    // stop_ is set only by the destructor, so after a stop there is no line to show.
    if (!out->follow.stopped) host_.status(line);
    emit ended();
}

bool Aria2Link::StartOwn() {
    // Clears an earlier child too, even one that ended by itself and left its QProcess behind.
    StopOwn();
    own_dir_ = std::make_unique<QTemporaryDir>();  // made with mode 0700
    int port = FreePort();
    std::string token = RandomToken();
    QString conf = OwnConfPath();
    bool written = false;
    if (own_dir_->isValid() && port) {
        // O_EXCL refuses a file that already exists, and mode 0600 lets only the user read the
        // token.
        int fd = ::open(conf.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            std::string text = "rpc-secret=" + token + "\n";
            written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            // close stands first in the test so that the descriptor is released even after a
            // failed write.
            written = ::close(fd) == 0 && written;
        }
    }
    if (!written) {
        host_.notice(tr("aria2 の設定ファイルを作れません。"));
        return false;
    }
    own_ = new QProcess(this);
    own_->setProgram(QStringLiteral("aria2c"));
    // The token is in the file, never on the command line; aria2c also ends
    // by itself should the window go away without stopping it.
    own_->setArguments({QStringLiteral("--enable-rpc"), QStringLiteral("--rpc-listen-all=false"),
                        QStringLiteral("--rpc-listen-port=%1").arg(port),
                        QStringLiteral("--conf-path=") + conf, QStringLiteral("--daemon=false"),
                        QStringLiteral("--quiet=true"),
                        QStringLiteral("--stop-with-process=%1").arg(QCoreApplication::applicationPid())});
    own_->setStandardOutputFile(QProcess::nullDevice());
    own_->setStandardErrorFile(QProcess::nullDevice());
    own_->start();
    // This waits for the process only; whether it answers requests is found out by AwaitAnswer on
    // the worker.
    if (!own_->waitForStarted(5000)) {
        host_.notice(tr("aria2c を起動できません (%1)。aria2 を入れてください。").arg(own_->errorString()));
        delete own_;
        own_ = nullptr;
        return false;
    }
    own_url_ = QStringLiteral("http://127.0.0.1:%1/jsonrpc").arg(port);
    own_token_ = token;
    host_.status(tr("aria2 を起動しました (%1)").arg(own_url_));
    return true;
}

void Aria2Link::StopOwn() {
    // terminate asks aria2c to end and gives it five seconds; kill follows only if it is still
    // there.
    if (OwnRunning()) {
        own_->terminate();
        if (!own_->waitForFinished(5000)) {
            own_->kill();
            own_->waitForFinished(2000);
        }
    }
    delete own_;
    own_ = nullptr;
    // Deletes the folder with the token file, once the child that was given it has been stopped.
    own_dir_.reset();
    own_token_.clear();
    own_url_.clear();
}

bool Aria2Link::MayEnd() {
    // Downloads in the user's own aria2 go on without the window, so they need no question.
    if (!OwnRunning() || unfinished_ == 0) return true;
    return host_.ask(tr("aria2 のダウンロードが %1 件終わっていません。終了すると aria2 も止まります。"
                        "終了しますか？")
                         .arg(unfinished_.load()));
}

}  // namespace kirrow::app
