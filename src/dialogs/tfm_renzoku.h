// TFmRenzoku: the sequential file-name dialog. It makes a URL list of
// numbered file names (one "*" in the URL stands for numbered folders) and
// puts it into the source pane, as a new text or after the existing lines.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kirrow::app {
class TFmMein;
}

namespace kirrow::dialogs {

class TRadioGroup;

// RG1.
inline constexpr int kNewDocument = 0;
inline constexpr int kAddToText = 1;

class TFmRenzoku : public QDialog {
    Q_OBJECT

public:
    explicit TFmRenzoku(app::TFmMein& owner);

    int ShowModal();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
        *Label11, *Label12;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;
    QPushButton *Button1, *Button2, *Button3, *SpeedButton1, *btCLS, *btAC;
    QCheckBox* CB2;
    TRadioGroup* RG1;

    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();
    void Edit2Change();
    void btCLSClick();
    void btACClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildUrlRows();
    QWidget* BuildNameRows();
    QWidget* BuildBottom();
    void Connect();
    void NamingStep();
    void AddToSource(const QString& lines);
    void Say(const QString& text);

    app::TFmMein& owner_;
};

}  // namespace kirrow::dialogs
