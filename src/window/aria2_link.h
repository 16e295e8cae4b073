// The window's link to aria2: the entries of an aria2 job sent over JSON-RPC
// on a worker thread (the window stays live), the downloads followed with
// their progress in the status bar, the failed ones in the log. When nothing
// answers, it offers to start aria2c as its own child on a free port of
// 127.0.0.1 with a random token in a configuration file of mode 0600; that
// child ends with the window (asked first while downloads run). A send that
// broke off keeps the rest for "残りを送信", which adds no entry twice.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "aria2/rpc.h"
#include "aria2/send.h"
#include "text/code_page.h"

class QProcess;
class QTemporaryDir;

namespace kirrow::app {

// Where the user's aria2 is; the token is never a setting (only a file's name).
struct Aria2Settings {
    QString address;        // empty: the port of the user's aria2.conf, else 6800
    QString token_file;     // empty: the rpc-secret of the user's aria2.conf
    bool start_own = true;  // offer to start aria2c when nothing answers
};

// What the link asks of the window.
struct Aria2Host {
    std::function<bool(const QString&)> ask;  // a yes/no question
    std::function<void(const QString&)> notice;
    std::function<void(const QString&)> status;  // the status bar's line
    std::function<void(const QString&)> log;     // a line of the conversion log
};

class Aria2Link : public QObject {
    Q_OBJECT

public:
    Aria2Link(Aria2Host host, QObject* parent);
    ~Aria2Link() override;

    Aria2Settings settings;

    // Sends the entries of the aria2 job `job` (in code page `cp`).
    void Send(const std::string& job, CodePage cp);
    // Sends the entries a broken send left, asking aria2 first which it holds.
    void SendRest();
    bool HasRest() const { return rest_from_ < entries_.size(); }
    bool Busy() const { return busy_; }

    // Its own aria2c: running, and the downloads not ended there.
    bool OwnRunning() const;
    std::size_t Unfinished() const { return unfinished_; }
    // The question before the window ends: true when it may end.
    bool MayEnd();

    // The own child's address and pid, for the tests.
    QString OwnAddress() const { return own_url_; }
    qint64 OwnPid() const;
    QString OwnConfPath() const;

signals:
    void restChanged(bool has_rest);
    void ended();  // a send and its follow are over

private:
    struct Outcome;
    void Start(std::size_t first, bool skip_held);
    void Run(aria2::Endpoint endpoint, std::size_t first, bool skip_held, bool own);
    void Finish(std::shared_ptr<Outcome> outcome);
    bool StartOwn();
    void StopOwn();
    aria2::Endpoint UserEndpoint() const;
    void Join();

    Aria2Host host_;
    std::vector<aria2::Entry> entries_;
    std::size_t rest_from_ = 0;
    bool busy_ = false;
    std::atomic<std::size_t> unfinished_ = 0;
    std::atomic<bool> stop_ = false;
    std::thread worker_;
    QProcess* own_ = nullptr;
    std::unique_ptr<QTemporaryDir> own_dir_;
    QString own_url_;
    std::string own_token_;
};

}  // namespace kirrow::app
