#include "rules/background_job.h"

#include <QThread>

#include <algorithm>

namespace kirrow::app {

void JobControl::Progress(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (percent_.exchange(percent, std::memory_order_relaxed) == percent || !owner_) return;
    if (posted_.exchange(true)) return;
    QMetaObject::invokeMethod(
        owner_, [owner = owner_] { owner->PostProgress(); }, Qt::QueuedConnection);
}

void JobControl::Progress(std::size_t done, std::size_t total) {
    Progress(total == 0 ? 100 : static_cast<int>(std::min(done, total) * 100 / total));
}

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() {
    if (!thread_) return;
    control_->cancelled_ = true;
    thread_->wait();
    delete thread_;
}

bool BackgroundJob::Launch(std::function<void(JobControl&)> work, std::function<void()> done,
                           std::function<void(std::exception_ptr)> failed, std::function<void()> cancelled) {
    if (thread_) return false;
    control_.reset(new JobControl(this));
    error_ = nullptr;
    done_ = std::move(done);
    failed_ = std::move(failed);
    cancelled_ = std::move(cancelled);
    JobControl* control = control_.get();
    thread_ = QThread::create([this, control, work = std::move(work)]() mutable {
        try {
            work(*control);
        } catch (const JobCancelled&) {
            control->cancelled_ = true;
        } catch (...) {
            error_ = std::current_exception();
        }
    });
    connect(thread_, &QThread::finished, this, &BackgroundJob::Deliver);
    thread_->start();
    return true;
}

void BackgroundJob::Cancel() {
    if (control_) control_->cancelled_ = true;
}

void BackgroundJob::PostProgress() {
    if (!control_) return;
    control_->posted_ = false;
    emit progress(control_->percent_.load(std::memory_order_relaxed));
}

void BackgroundJob::Deliver() {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    // The last progress still on its way shows before the outcome.
    if (control_->posted_.exchange(false)) emit progress(control_->percent_.load(std::memory_order_relaxed));
    // Cleared first, so that a callback may start the next job.
    bool cancelled = control_->Cancelled();
    control_.reset();
    auto done = std::move(done_);
    auto failed = std::move(failed_);
    auto on_cancel = std::move(cancelled_);
    std::exception_ptr error = std::exchange(error_, nullptr);
    if (cancelled) {
        if (on_cancel) on_cancel();
    } else if (error) {
        if (failed) failed(error);
    } else {
        // A failure while the window applies the result is reported the same way.
        try {
            done();
        } catch (...) {
            if (!failed) throw;
            failed(std::current_exception());
        }
    }
    emit finished();
}

}  // namespace kirrow::app
