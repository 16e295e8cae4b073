// Runs one piece of core work off the GUI thread and hands its outcome back
// on the GUI thread, so the window stays painted and answers the window
// manager while a big page is worked on.
//
//   job.Start<Lines>([text](JobControl& c) { return Extract(text, c); },
//                    [this](Lines r) { Apply(std::move(r)); },      // done
//                    [this](std::exception_ptr e) { Report(e); },   // failed
//                    [this] { RestoreWorkspace(); });               // cancelled
//
// The work must not touch widgets; it polls JobControl::Cancelled() and may
// end early by returning anything or throwing JobCancelled. A job that was
// cancelled never delivers its result: the window applies nothing, so its
// workspace stays as it was before the command.
#pragma once

#include <QObject>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QThread;

namespace kirrow::app {

// Thrown by JobControl::ThrowIfCancelled; the runner counts it as a cancel.
struct JobCancelled : std::exception {
    const char* what() const noexcept override { return "job cancelled"; }
};

// What the worker sees of its job. Safe to call from any thread.
class JobControl {
public:
    // A control for work run without a BackgroundJob (see WorkAhead): its
    // progress is only kept, Cancel() stops it.
    JobControl() = default;
    void Cancel() { cancelled_ = true; }
    int Percent() const { return std::max(0, percent_.load(std::memory_order_relaxed)); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void ThrowIfCancelled() const {
        if (Cancelled()) throw JobCancelled();
    }
    // Progress 0..100. Cheap enough to call per line: only a change of the
    // value posts to the GUI thread, and never more than one at a time.
    void Progress(int percent);
    // The same as a fraction done/total, as the core's progress callbacks give it.
    void Progress(std::size_t done, std::size_t total);
    // A progress callback for a core function (done, total) that also ends
    // the work with JobCancelled once a cancel is asked: a core loop that
    // reports progress becomes cancellable as it is. Only for callbacks the
    // core calls on the thread that runs the job.
    std::function<void(std::size_t, std::size_t)> Reporter() {
        return [this](std::size_t done, std::size_t total) {
            ThrowIfCancelled();
            Progress(done, total);
        };
    }

private:
    friend class BackgroundJob;
    explicit JobControl(class BackgroundJob* owner) : owner_(owner) {}
    BackgroundJob* owner_ = nullptr;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> percent_{-1};
    std::atomic<bool> posted_{false};
};

class BackgroundJob : public QObject {
    Q_OBJECT

public:
    explicit BackgroundJob(QObject* parent = nullptr);
    // Cancels a running job and waits for its worker; no callback runs after.
    ~BackgroundJob() override;

    bool Running() const { return thread_ != nullptr; }

    // Starts work(JobControl&) -> R on a worker thread. Exactly one of done,
    // failed and cancelled then runs on this object's (the GUI) thread,
    // followed by the signal finished(). Returns false, starting nothing,
    // while another job runs.
    template <class Work, class Done>
    bool Start(Work work, Done done, std::function<void(std::exception_ptr)> failed,
               std::function<void()> cancelled = {}) {
        using R = decltype(work(std::declval<JobControl&>()));
        auto result = std::make_shared<std::optional<Wrapped<R>>>();
        return Launch(
            [work = std::move(work), result](JobControl& control) mutable {
                if constexpr (std::is_void_v<R>) {
                    work(control);
                    result->emplace();
                } else {
                    result->emplace(Wrapped<R>{work(control)});
                }
            },
            [done = std::move(done), result]() mutable {
                if constexpr (std::is_void_v<R>) {
                    done();
                } else {
                    done(std::move((*result)->value));
                }
            },
            std::move(failed), std::move(cancelled));
    }

public slots:
    // Asks the running job to stop; its cancelled callback follows once the
    // worker has returned. Does nothing when no job runs.
    void Cancel();

signals:
    void progress(int percent);
    void finished();

private:
    template <class R>
    struct Wrapped {
        R value;
    };

    bool Launch(std::function<void(JobControl&)> work, std::function<void()> done,
                std::function<void(std::exception_ptr)> failed, std::function<void()> cancelled);
    void Deliver();
    void PostProgress();
    friend class JobControl;

    QThread* thread_ = nullptr;
    std::unique_ptr<JobControl> control_;
    std::exception_ptr error_;
    std::function<void()> done_;
    std::function<void(std::exception_ptr)> failed_;
    std::function<void()> cancelled_;
};

template <>
struct BackgroundJob::Wrapped<void> {};

}  // namespace kirrow::app
