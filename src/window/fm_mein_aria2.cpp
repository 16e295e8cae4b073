// The window's side of aria2: the link it owns (aria2_link.h), its status
// panel, "残りを送信" in the conversion menu and the option to start aria2.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "window/fm_mein.h"

namespace kirrow::app {

// The link takes the callbacks before the status panel exists. The status callback looks up
// StatusAria2 only when it is called, so the link must report no status until the panel below is
// made.
void TFmMein::BuildAria2() {
    Aria2Host host;
    host.ask = [this](const QString& text) {
        return Ask(platform::MsgKind::Confirmation, text, platform::kYes | platform::kNo) ==
               platform::Answer::Yes;
    };
    host.notice = [this](const QString& text) { Notice(text); };
    host.status = [this](const QString& text) { StatusAria2->setText(text); };
    // Goes through Run, as the clipboard watch's signals do, since the link may report outside a
    // command.
    host.log = [this](const QString& text) { Run([this, text] { WriteLog(text); }); };
    Aria2 = std::make_unique<Aria2Link>(std::move(host), nullptr);

    StatusAria2 = new QLabel(statusBar());
    StatusAria2->setObjectName(QStringLiteral("StatusAria2"));
    statusBar()->addPermanentWidget(StatusAria2);

    mnAria2Rest = new QAction(tr("残りを送信"), this);
    mnAria2Rest->setObjectName(QStringLiteral("mnAria2Rest"));
    mnAria2Rest->setEnabled(false);
    QList<QAction*> items = N2->actions();
    // If mnAria2 is last, the null passed below appends the item; if it is not in the menu,
    // indexOf gives -1 and the item goes first.
    qsizetype after = items.indexOf(mnAria2) + 1;
    N2->insertAction(after < items.size() ? items[after] : nullptr, mnAria2Rest);
    OnTrigger(mnAria2Rest, [this] { Aria2->SendRest(); });
    connect(Aria2.get(), &Aria2Link::restChanged, mnAria2Rest, &QAction::setEnabled);

    mnAria2Start = new QAction(tr("aria2が応答しなければ起動する"), this);
    mnAria2Start->setObjectName(QStringLiteral("mnAria2Start"));
    mnAria2Start->setCheckable(true);
    // Checked before toggled is connected, so this does not write start_own: the link's own
    // starting value has to agree with it.
    mnAria2Start->setChecked(true);
    N7->addSeparator();
    N7->addAction(mnAria2Start);
    connect(mnAria2Start, &QAction::toggled, this, [this](bool on) { Aria2->settings.start_own = on; });
}

void TFmMein::SendToAria2(const std::string& job) { Aria2->Send(job, DocCodePage); }

}  // namespace kirrow::app
