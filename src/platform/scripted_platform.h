// A platform that answers from a script and records what it was asked, so
// the tests can drive the window without a desktop.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/clipboard.h"
#include "platform/platform.h"

namespace kirrow::platform {

class ScriptedPlatform : public Platform {
public:
    struct DialogReply {
        bool accept = true;
        QStringList files;              // chosen names; empty keeps the proposed name (save)
        std::vector<int> type_changes;  // type indexes picked, in order, before confirming
    };

    Answer ShowMessage(QWidget* parent, const Message& message) override;
    bool RunOpenDialog(QWidget* parent, FileDialogState& state) override;
    bool RunSaveDialog(QWidget* parent, FileDialogState& state, const TypeChangeFn& on_type_change) override;
    void SetBusy(bool on) override;
    void BringToFront(QWidget* window) override;
    bool OpenWithDefault(const QString& path, const QString& work_dir) override;
    Clipboard& SystemClipboard() override { return clipboard; }
    // Shows the dialog without blocking and runs the next modal script on it;
    // a dialog the script leaves open is closed as by its close box.
    int RunModal(QDialog* dialog) override;

    // The script.
    ScriptedClipboard clipboard;
    // Each plays the user on one dialog shown modally (the job dialogs, the
    // folder picker, the link option dialog).
    std::deque<std::function<void(QDialog*)>> modal_scripts;
    std::deque<Answer> answers;
    std::deque<DialogReply> open_replies;
    std::deque<DialogReply> save_replies;
    // Whether the desktop has a program to open a file with.
    bool can_open_files = true;

    // What happened.
    std::vector<Message> messages;
    std::vector<FileDialogState> open_runs;  // each dialog's state as it was shown
    std::vector<FileDialogState> save_runs;
    int unscripted = 0;  // boxes or dialogs with no answer ready
    int busy_depth = 0;
    int busy_calls = 0;
    int raised = 0;
    QStringList opened_files;
    QStringList modal_runs;  // object names of the dialogs shown modally
};

}  // namespace kirrow::platform
