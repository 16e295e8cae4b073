#include "platform/scripted_platform.h"

#include <QDialog>

#include <optional>

namespace kirrow::platform {
namespace {

// The answer a box gives to a button, when the script has none for it.
Answer LastButton(Buttons buttons) {
    // The order decides: a box with Yes, No and Cancel gives Cancel, one with Yes and No gives No.
    if (buttons & kCancel) return Answer::Cancel;
    if (buttons & kOk) return Answer::Ok;
    if (buttons & kNo) return Answer::No;
    return Answer::Yes;
}

// The next reply of a queue; none (and one more unscripted run) when empty.
template <typename T>
std::optional<T> Next(std::deque<T>& queue, int& unscripted) {
    if (queue.empty()) {
        ++unscripted;
        return std::nullopt;
    }
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

}  // namespace

Answer ScriptedPlatform::ShowMessage(QWidget*, const Message& message) {
    messages.push_back(message);
    if (answers.empty()) {
        // A box with only OK needs no script.
        if (message.buttons != kOk) ++unscripted;
        return LastButton(message.buttons);
    }
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

bool ScriptedPlatform::RunOpenDialog(QWidget*, FileDialogState& state) {
    open_runs.push_back(state);
    std::optional<DialogReply> reply = Next(open_replies, unscripted);
    // Accepting without files counts as a cancel here, and the state stays untouched.
    if (!reply || !reply->accept || reply->files.isEmpty()) return false;
    state.files = reply->files;
    state.file_name = reply->files.front();
    return true;
}

bool ScriptedPlatform::RunSaveDialog(QWidget*, FileDialogState& state, const TypeChangeFn& on_type_change) {
    save_runs.push_back(state);
    std::optional<DialogReply> reply = Next(save_replies, unscripted);
    if (!reply) return false;
    // Type changes are played before accept is looked at, so a cancelled dialog still leaves the
    // last index in the state.
    for (int index : reply->type_changes) {
        state.filter_index = index;
        if (on_type_change) on_type_change(state);
    }
    if (!reply->accept) return false;
    if (!reply->files.isEmpty()) state.file_name = reply->files.front();
    return true;
}

void ScriptedPlatform::SetBusy(bool on) {
    ++busy_calls;
    // Not held at zero: an unmatched off shows as -1.
    busy_depth += on ? 1 : -1;
}

void ScriptedPlatform::BringToFront(QWidget*) { ++raised; }

bool ScriptedPlatform::OpenWithDefault(const QString& path, const QString&) {
    opened_files << path;
    return can_open_files;
}

int ScriptedPlatform::RunModal(QDialog* dialog) {
    modal_runs << dialog->objectName();
    auto script = Next(modal_scripts, unscripted);
    if (!script) return QDialog::Rejected;
    // Set beforehand so that a result from an earlier run cannot be returned.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    (*script)(dialog);
    // A script that accepted or rejected has already hidden the dialog, so its result stands.
    if (dialog->isVisible()) dialog->reject();
    return dialog->result();
}

}  // namespace kirrow::platform
