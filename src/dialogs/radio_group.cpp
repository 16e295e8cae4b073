/*
 * Builds a row or column of radio buttons and maps each to its position in `items` through a
 * QButtonGroup, which then answers for the chosen index and reports clicks.
 */
#include "dialogs/radio_group.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

namespace kirrow::dialogs {

TRadioGroup::TRadioGroup(const char* name, const QString& caption, const QStringList& items,
                         Qt::Orientation orientation, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    setObjectName(QLatin1String(name));
    auto* layout = new QBoxLayout(
        orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // The second item of a group named "RG1" becomes "RG1_1".
        b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        group_->addButton(b, i);
        layout->addWidget(b);
    }
    if (orientation == Qt::Horizontal) layout->addStretch();
    SetItemIndex(0);
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

// Is -1 when nothing is checked, as with an empty item list.
int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    // An index without a button leaves the choice as it was.
    if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
}

// The cast holds because only the constructor adds buttons, all of them QRadioButtons; an unknown
// index gives null.
QRadioButton* TRadioGroup::Item(int index) const { return static_cast<QRadioButton*>(group_->button(index)); }

}  // namespace kirrow::dialogs
