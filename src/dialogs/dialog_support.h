// What the dialogs share: what the window lends them (the desktop, the guard
// their commands run in, the open document), their plain notices centred on
// the screen, the white or grey look of an edit field that follows its
// enabled state, and the making of named controls (controls.h).
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/controls.h"
#include "text/code_page.h"

class QLineEdit;
class QWidget;

namespace kirrow::platform {
class Platform;
}

namespace kirrow::dialogs {

// The window's side of a dialog: the desktop it shows boxes on, and the guard
// a command runs in (it shows an error the command does not handle).
struct DialogHost {
    platform::Platform& platform;
    std::function<void(const std::function<void()>&)> run;
    // Runs pure core work (no widgets) off the GUI thread and returns when it
    // is done, the window staying live; throws when it was stopped. Without
    // it the work runs in place.
    std::function<void(const std::function<void()>&)> work = {};
    void Work(const std::function<void()>& core) const {
        if (work) {
            work(core);
        } else {
            core();
        }
    }
};

// The open document as a dialog reads it when it opens.
struct DocumentView {
    // The source pane as document bytes; only the download-destination
    // dialog reads it.
    std::shared_ptr<const std::string> source;
    CodePage code_page = CodePage::Utf8;
    QString name;       // the document name in the header
    QString save_name;  // the name the save dialog proposes
};

void CentredNotice(platform::Platform& platform, QWidget* dialog, const QString& text);

// Enabled: the window colour; disabled: the button-face colour.
void SetEditEnabled(QLineEdit* edit, bool on);

}  // namespace kirrow::dialogs
