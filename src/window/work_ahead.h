// Work begun before the user asks for it, on a pool thread: the command that
// wants it later waits for it (cancellably) instead of doing it again.
//
//   auto ahead = WorkAhead<Lines>::Start(pool, [bytes](JobControl& c) { return Extract(*bytes, c); });
//   ...
//   std::optional<Lines> r = ahead->Take(control);  // nothing: do it now
//
// Dropping the last handle cancels the work; it ends on its own and frees
// what it made there. The pool's owner waits for the pool before it goes.
#pragma once

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "rules/background_job.h"

namespace kirrow::app {

template <class R>
class WorkAhead {
public:
    static std::shared_ptr<WorkAhead> Start(QThreadPool& pool, std::function<R(JobControl&)> work) {
        auto state = std::make_shared<State>();
        pool.start([state, work = std::move(work)] {
            std::optional<R> result;
            try {
                if (!state->control.Cancelled()) result.emplace(work(state->control));
            } catch (...) {
                // A failure or a cancel leaves nothing: the command does the work itself.
            }
            std::lock_guard lock(state->mutex);
            state->result = std::move(result);
            state->done = true;
            state->ready.notify_all();
        });
        return std::shared_ptr<WorkAhead>(new WorkAhead(std::move(state)));
    }
    ~WorkAhead() { state_->control.Cancel(); }
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

    // Waits for the result, passing its progress on to `waiting`; nothing
    // when the work failed or was taken. Throws JobCancelled when `waiting`
    // is cancelled first (the work goes on, for a later Take).
    std::optional<R> Take(JobControl& waiting) {
        std::unique_lock lock(state_->mutex);
        while (!state_->done) {
            waiting.ThrowIfCancelled();
            waiting.Progress(state_->control.Percent());
            state_->ready.wait_for(lock, std::chrono::milliseconds(20));
        }
        return std::exchange(state_->result, std::nullopt);
    }

private:
    struct State {
        JobControl control;
        std::mutex mutex;
        std::condition_variable ready;
        bool done = false;
        std::optional<R> result;
    };
    explicit WorkAhead(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace kirrow::app
