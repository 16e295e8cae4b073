// What the dialogs share: their plain notices, centred on the screen, and the
// white or grey look of an edit field that follows its enabled state.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace kirrow::app {
class TFmMein;
}

namespace kirrow::dialogs {

void CentredNotice(app::TFmMein& owner, QWidget* dialog, const QString& text);

// Enabled: the window colour; disabled: the button-face colour.
void SetEditEnabled(QLineEdit* edit, bool on);

}  // namespace kirrow::dialogs
