// What the dialogs share: what the window lends them (the desktop, the guard
// their commands run in, the open document), their plain notices centred on
// the screen, the white or grey look of an edit field that follows its
// enabled state, and the making of named controls (controls.h).
#pragma once

#include <QString>

#include <functional>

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
};

// The open document as a dialog reads it when it opens.
struct DocumentView {
    QString text;  // the source pane as the user sees it
    CodePage code_page = CodePage::Utf8;
    QString name;       // the document name in the header
    QString save_name;  // the name the save dialog proposes
};

void CentredNotice(platform::Platform& platform, QWidget* dialog, const QString& text);

// Enabled: the window colour; disabled: the button-face colour.
void SetEditEnabled(QLineEdit* edit, bool on);

}  // namespace kirrow::dialogs
