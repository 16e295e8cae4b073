#include "dialogs/dialog_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include "app/fm_mein.h"

namespace kirrow::dialogs {

void CentredNotice(app::TFmMein& owner, QWidget* dialog, const QString& text) {
    platform::Message m;
    m.text = text;
    m.caption = app::TFmMein::kProgramTitle;
    m.kind = platform::MsgKind::Notice;
    m.buttons = platform::kOk;
    m.centre_on_screen = true;
    QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (screen) m.pos = screen->availableGeometry().center();
    owner.Platform().ShowMessage(dialog, m);
}

void SetEditEnabled(QLineEdit* edit, bool on) {
    edit->setEnabled(on);
    QPalette p = edit->palette();
    QColor colour = QApplication::palette().color(on ? QPalette::Base : QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, colour);
    }
    edit->setPalette(p);
}

}  // namespace kirrow::dialogs
