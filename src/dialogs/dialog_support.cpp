#include "dialogs/dialog_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (screen) m.pos = screen->availableGeometry().center();
    platform.ShowMessage(dialog, m);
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

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace kirrow::dialogs
