/*
 * Each change restarts a single-shot timer; when it runs out, a snapshot of the state becomes a
 * background job whose result goes to the label. A generation number tells whether that result is
 * still current, and a flag remembers a start that came while a job was running.
 */
#include "window/live_count.h"

#include <QLabel>

#include <algorithm>

namespace kirrow::app {

namespace {

constexpr int kMinDelayMs = 150;
constexpr int kMaxDelayMs = 1000;
// One more millisecond of pause per this many characters of input.
constexpr qsizetype kCharsPerMs = 20000;

}  // namespace

LiveCount::LiveCount(Snapshot snapshot, QLabel* label, QObject* parent)
    : QObject(parent), snapshot_(std::move(snapshot)), label_(label), job_(this) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &LiveCount::Start);
    connect(&job_, &BackgroundJob::finished, this, &LiveCount::Finished);
}

// 2,000,000 characters give 150 + 100 = 250 ms; from 17,000,000 on the pause stays at 1000 ms.
int LiveCount::DelayMs(qsizetype size) {
    return static_cast<int>(
        std::clamp<qsizetype>(kMinDelayMs + size / kCharsPerMs, kMinDelayMs, kMaxDelayMs));
}

void LiveCount::Changed(qsizetype size) {
    // Raised at once, not when the timer ends, so a count already running is stale from this
    // moment.
    ++generation_;
    timer_.start(DelayMs(size));
}

bool LiveCount::Pending() const { return timer_.isActive() || job_.Running() || again_; }

void LiveCount::Start() {
    if (job_.Running()) {
        again_ = true;
        return;
    }
    Work work = snapshot_();
    if (!work) {
        label_->clear();
        label_->setToolTip(QString());
        return;
    }
    quint64 generation = generation_;
    auto show = [this, generation](const Shown& shown) {
        ++runs_;
        if (generation != generation_) return;  // typed past
        label_->setText(shown.text);
        label_->setToolTip(shown.tip);
    };
    // A failed count shows an empty text and tip; it too adds to `runs_` and is dropped when
    // stale.
    job_.Start([work = std::move(work)](JobControl&) { return work(); }, show,
               [show](std::exception_ptr) { show({}); });
}

void LiveCount::Finished() {
    if (!again_) return;
    // Cleared before the call, since Start may set it again.
    again_ = false;
    Start();
}

}  // namespace kirrow::app
