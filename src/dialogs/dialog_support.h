// What the dialogs share: their plain notices, centred on the screen, the
// white or grey look of an edit field that follows its enabled state, and
// the making of named controls.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kirrow::app {
class TFmMein;
}

namespace kirrow::dialogs {

void CentredNotice(app::TFmMein& owner, QWidget* dialog, const QString& text);

// Enabled: the window colour; disabled: the button-face colour.
void SetEditEnabled(QLineEdit* edit, bool on);

// Controls under their form names. Buttons are no default buttons: Enter in
// a field presses none of them.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);
QLineEdit* MakeEdit(QWidget* parent, const char* name);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);

}  // namespace kirrow::dialogs
