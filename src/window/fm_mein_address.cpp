// Pages opened from their address: "アドレスから開く" (Ctrl+L) and a link
// dropped on the window. The fetch and its rules are AddressOpen's; here the
// window asks for the address and opens the page as a document.
#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "convert/extract.h"
#include "dialogs/address_dialog.h"
#include "rules/local_path.h"
#include "rules/pane_text.h"
#include "window/fm_mein.h"
#include "window/pane_document.h"

namespace kirrow::app {

void TFmMein::BuildAddressOpen() {
    mnOpenAddress = MakeAction("mnOpenAddress", tr("アドレスから開く"));
    mnOpenAddress->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    mnOpenAddress->setShortcutContext(Qt::WindowShortcut);
    File1->insertAction(mnClose, mnOpenAddress);
    OnTrigger(mnOpenAddress, [this] { mnOpenAddressClick(); });
}

void TFmMein::mnOpenAddressClick() {
    dialogs::DialogHost host{platform_, [this](const std::function<void()>& command) { Run(command); }};
    std::optional<dialogs::AddressChoice> choice;
    {
        dialogs::TFmAddress dialog(host, this, FromAddress.last_address, FromAddress.settings);
        choice = dialog.Run();
    }
    if (!choice) return;
    FromAddress.settings = choice->settings;
    FromAddress.last_address = choice->address;
    OpenAddress(choice->address);
}

void TFmMein::OpenAddress(const QString& address) {
    const std::string url = address.toStdString();
    if (!net::IsWebAddress(url)) {
        ShowError(AddressOpen::FailureText(net::FetchError(net::Fault::BadAddress, url, "")));
        return;
    }
    // The page replaces the document: unsaved changes and results are asked
    // about first, as a drop of files does.
    if (SourceUnsaved()) {
        MatchSaveType();
        if (!AskToSave()) return;
    }
    struct Opened {
        AddressOpen::Fetched page;
        std::string own_address;
        PaneResult pane;
    };
    const dialogs::FetchSettings settings = FromAddress.settings;
    const PaneStyle style = PaneStyleOf(Btext);
    const bool take_src = cbIMG->isChecked();
    Opened opened;
    try {
        opened = InBackground([=](JobControl& control) {
            Opened o;
            o.page = AddressOpen::Fetch(address, settings, control);
            const Document& doc = o.page.doc;
            o.own_address = PageAddress(doc.text, take_src, doc.cp);
            o.pane = MakePaneResult(ToPaneLines(doc.text, doc.cp), doc.cp, style, nullptr, control, 50);
            return o;
        });
    } catch (const net::FetchError& e) {
        ShowError(AddressOpen::FailureText(e));
        return;
    }
    // Opened, not a command's result: no source files behind it, and it
    // counts as saved until edited.
    extraction_ahead_.reset();
    Disposal->Forget();
    DocCodePage = opened.page.doc.cp;
    DocBom = opened.page.doc.bom;
    SetPane(Btext, std::move(opened.pane));
    SetDocument(JoinPath(Current, AddressOpen::DocumentName(QString::fromStdString(opened.page.address))));
    Edit1->setText(AddressOpen::BaseField(QString::fromStdString(opened.page.address),
                                          ToPaneText(opened.own_address, DocCodePage)));
}

}  // namespace kirrow::app
