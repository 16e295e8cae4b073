// A count the window keeps up to date as the user types: worked out off the
// GUI thread once the changes pause, one count at a time; a count the user
// has typed past is dropped, and the last state is always counted.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include "rules/background_job.h"

class QLabel;

namespace kirrow::app {

class LiveCount : public QObject {
    Q_OBJECT

public:
    // What a count shows: the text and the tooltip that explains it.
    struct Shown {
        QString text;
        QString tip;
    };
    // Work made on the GUI thread from the window's state, run on a worker.
    using Work = std::function<Shown()>;
    // Takes the state as it is now; an empty Work blanks the label.
    using Snapshot = std::function<Work()>;

    LiveCount(Snapshot snapshot, QLabel* label, QObject* parent = nullptr);

    // What the count depends on changed; `size` (characters) is how big the
    // input now is: bigger inputs wait longer after the last change.
    void Changed(qsizetype size = 0);
    // Whether a count is still to come.
    bool Pending() const;
    // Counts that ran to their end, shown or dropped.
    int Runs() const { return runs_; }

    // The pause after the last change before counting.
    static int DelayMs(qsizetype size);

private:
    void Start();
    void Finished();

    Snapshot snapshot_;
    QLabel* label_;
    QTimer timer_;
    BackgroundJob job_;
    quint64 generation_ = 0;
    bool again_ = false;  // the pause ended while a count ran
    int runs_ = 0;
};

}  // namespace kirrow::app
