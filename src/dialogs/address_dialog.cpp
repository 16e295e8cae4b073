#include "dialogs/address_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/dialog_support.h"
#include "platform/platform.h"

namespace kirrow::dialogs {

namespace {

QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high, const QString& suffix) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(low, high);
    spin->setSuffix(suffix);
    return spin;
}

}  // namespace

TFmAddress::TFmAddress(const DialogHost& host, QWidget* parent, const QString& address,
                       const FetchSettings& settings)
    : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("FmAddress"));
    platform::SetDialogFrame(this);
    setWindowTitle(tr("アドレスから開く"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(this, "LbAddress", tr("ページのアドレス (http:// または https://)")));
    EdAddress = MakeEdit(this, "EdAddress");
    EdAddress->setMinimumWidth(420);
    EdAddress->setText(address);
    EdAddress->selectAll();
    layout->addWidget(EdAddress);

    auto* form = new QFormLayout;
    EdAgent = MakeEdit(this, "EdAgent");
    EdAgent->setPlaceholderText(tr("(既定)"));
    EdAgent->setText(settings.user_agent);
    SpTimeout = MakeSpin(this, "SpTimeout", 1, 3600, tr(" 秒"));
    SpTimeout->setValue(settings.timeout);
    SpSize = MakeSpin(this, "SpSize", 1, 4096, QStringLiteral(" MB"));
    SpSize->setValue(settings.max_size);
    EdCookies = MakeEdit(this, "EdCookies");
    EdCookies->setPlaceholderText(tr("cookies.txt (なし)"));
    EdCookies->setText(settings.cookies_file);
    form->addRow(QStringLiteral("User-Agent"), EdAgent);
    form->addRow(tr("待ち時間"), SpTimeout);
    form->addRow(tr("大きさの上限"), SpSize);
    form->addRow(tr("クッキーのファイル"), EdCookies);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtOk = MakeButton(this, "BtOk", tr("開く"));
    BtOk->setDefault(true);
    BtCancel = MakeButton(this, "BtCancel", tr("ｷｬﾝｾﾙ"));
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in a field opens the page.
    for (QLineEdit* field : {EdAddress, EdAgent, EdCookies})
        connect(field, &QLineEdit::returnPressed, this, &QDialog::accept);
}

std::optional<AddressChoice> TFmAddress::Run() {
    if (host_.platform.RunModal(this) != QDialog::Accepted) return std::nullopt;
    AddressChoice choice;
    choice.address = EdAddress->text().trimmed();
    choice.settings.user_agent = EdAgent->text().trimmed();
    choice.settings.timeout = SpTimeout->value();
    choice.settings.max_size = SpSize->value();
    choice.settings.cookies_file = EdCookies->text().trimmed();
    if (choice.address.isEmpty()) return std::nullopt;
    return choice;
}

}  // namespace kirrow::dialogs
