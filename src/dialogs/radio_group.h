// A captioned group of radio buttons chosen by item number, as the dialogs'
// radio groups are used.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace kirrow::dialogs {

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const char* name, const QString& caption, const QStringList& items,
                Qt::Orientation orientation, QWidget* parent);

    int ItemIndex() const;
    // Chooses an item without the click signal.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;

signals:
    // The user chose an item.
    void Clicked(int index);

private:
    QButtonGroup* group_ = nullptr;
};

}  // namespace kirrow::dialogs
