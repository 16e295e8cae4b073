// TFmRenzoku: the sequential file-name dialog. It makes a URL list of
// numbered file names (one "*" in the URL stands for numbered folders) and
// puts it into the source pane, as a new text or after the existing lines.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "dialogs/dialog_support.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kirrow::dialogs {

class TRadioGroup;

// RG1.
inline constexpr int kNewDocument = 0;
inline constexpr int kAddToText = 1;

// What a made list hands back for the window to apply: the lines, whether
// they become the whole text, and the save name proposed for the document
// (which keeps its own name).
struct SeqResult {
    QString lines;  // pane text, "\n" after every line
    bool new_document = false;
    QString save_name;
};

class TFmRenzoku : public QDialog {
    Q_OBJECT

public:
    TFmRenzoku(const DialogHost& host, QWidget* parent);

    // The modal run on the document; the result when a list was made.
    std::optional<SeqResult> ShowModal(const DocumentView& document);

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
    void Say(const QString& text);
    std::string FieldText(const QLineEdit* field) const;
    QString Display(std::string_view bytes) const;

    DialogHost host_;
    DocumentView document_;
    std::optional<SeqResult> result_;
};

}  // namespace kirrow::dialogs
