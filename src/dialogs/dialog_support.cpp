/*
 * Shows a notice centred on the dialog's screen and recolours edit fields to follow their enabled
 * state.
 */
#include "dialogs/dialog_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include "platform/platform.h"

namespace kirrow::dialogs {

void CentredNotice(platform::Platform& platform, QWidget* dialog, const QString& text) {
    platform::Message m;
    m.text = text;
    m.caption = platform::kNoticeCaption;
    m.kind = platform::MsgKind::Notice;
    m.buttons = platform::kOk;
    m.centre_on_screen = true;
    // Falls back to the primary screen; with no screen at all, the position keeps its default.
    QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (screen) m.pos = screen->availableGeometry().center();
    platform.ShowMessage(dialog, m);
}

void SetEditEnabled(QLineEdit* edit, bool on) {
    edit->setEnabled(on);
    QPalette p = edit->palette();
    // Taken from the application's palette, since the field's own Base may hold the colour of an
    // earlier call.
    QColor colour = QApplication::palette().color(on ? QPalette::Base : QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, colour);
    }
    edit->setPalette(p);
}

}  // namespace kirrow::dialogs
