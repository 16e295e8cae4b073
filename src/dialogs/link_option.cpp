/*
 * Lets the user pick one of two link text modes; Button1Click copies the choice into the caller's
 * int through the reference taken by the constructor, so that int must outlive the dialog.
 */
#include "dialogs/link_option.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/platform.h"

namespace kirrow::dialogs {

TFmLinkOption::TFmLinkOption(QWidget* parent, int& link_text_mode)
    : QDialog(parent), link_text_mode_(link_text_mode) {
    setObjectName(QStringLiteral("FmLinkOption"));
    platform::SetDialogFrame(this);
    setWindowTitle(tr("表示文字設定"));
    setFixedSize(237, 151);

    RadioGroup1 = new QGroupBox(tr("リンク部分に表示する文字"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(24, 16, 185, 81);
    Item0 = new QRadioButton(tr("ファイル名のみ"), RadioGroup1);
    Item0->setObjectName(QStringLiteral("RadioGroup1Item0"));
    Item0->setGeometry(12, 24, 165, 20);
    Item1 = new QRadioButton(tr("URL全体"), RadioGroup1);
    Item1->setObjectName(QStringLiteral("RadioGroup1Item1"));
    Item1->setGeometry(12, 50, 165, 20);
    // The incoming mode is not read here, so a caller that wants it shown has to call
    // SetItemIndex.
    Item0->setChecked(true);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(80, 112, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

int TFmLinkOption::ItemIndex() const { return Item1->isChecked() ? 1 : 0; }

// An index other than 1 falls back to Item0: after SetItemIndex(5), ItemIndex() returns 0.
void TFmLinkOption::SetItemIndex(int index) { (index == 1 ? Item1 : Item0)->setChecked(true); }

void TFmLinkOption::Button1Click() {
    // Written on OK alone; closing the dialog another way leaves the caller's value as it was.
    link_text_mode_ = ItemIndex();
    accept();
}

}  // namespace kirrow::dialogs
