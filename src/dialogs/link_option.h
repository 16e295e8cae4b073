// TFmLinkOption: asks what each link of the link page shows.
#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kirrow::dialogs {

class TFmLinkOption : public QDialog {
    Q_OBJECT

public:
    // OK writes the chosen item's index to `link_text_mode`.
    TFmLinkOption(QWidget* parent, int& link_text_mode);

    // The selected item of RadioGroup1: 0 file name only, 1 whole URL.
    int ItemIndex() const;
    void SetItemIndex(int index);

    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* Item0 = nullptr;
    QRadioButton* Item1 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    void Button1Click();

    int& link_text_mode_;
};

}  // namespace kirrow::dialogs
