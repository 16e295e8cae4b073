/*
 * Builds a list of numbered file URLs from a base URL, a leading text, a number range, a trailing
 * text and an extension. ShowModal keeps the document, whose code page is used to convert the
 * texts, and runs the dialog; Button1Click has MakeSequentialUrls make the list and stores it in
 * result_ before accepting. Meanwhile Edit2Change keeps a sample name in Label8 in step with the
 * fields. Opening the dialog does not clear the fields, so a reused one comes back with its last
 * input.
 */
#include "dialogs/tfm_renzoku.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "language/core_text.h"
#include "rules/local_path.h"
#include "rules/pane_text.h"
#include "convert/doc_lines.h"
#include "convert/seq_names.h"
#include "dialogs/dialog_support.h"
#include "dialogs/radio_group.h"
#include "platform/clipboard.h"
#include "platform/platform.h"

namespace kirrow::dialogs {
namespace {

using app::Utf8;

}  // namespace

TFmRenzoku::TFmRenzoku(const DialogHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("FmRenzoku"));
    platform::SetDialogFrame(this);
    setWindowTitle(QStringLiteral("連続ファイル名の作成"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildUrlRows());
    layout->addWidget(BuildNameRows());
    layout->addWidget(BuildBottom());
    // Sized by its contents and not by the user: a window manager that
    // frames a resizable dialog with a maximise button leaves it out.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Connect();
    btACClick();
    // Called directly because clearing fields that are already empty sends no textChanged, which
    // would leave the sample label unset.
    Edit2Change();
}

QWidget* TFmRenzoku::BuildUrlRows() {
    auto* grid = MakeBox<QGridLayout>(this);
    QWidget* box = grid->parentWidget();
    Label1 = MakeLabel(box, "Label1", QStringLiteral("URL（最後の / まで入力）"));
    Edit1 = MakeEdit(box, "Edit1");
    Edit1->setMinimumWidth(320);
    Button2 = MakeButton(box, "Button2", QStringLiteral("ClipBored"));
    Label10 = MakeLabel(box, "Label10", QStringLiteral("\"*\" の置き換え値"));
    Edit6 = MakeEdit(box, "Edit6");
    Label11 = MakeLabel(box, "Label11", QStringLiteral("～"));
    Edit7 = MakeEdit(box, "Edit7");
    auto* range = new QHBoxLayout;
    range->addWidget(Label10);
    range->addWidget(Edit6);
    range->addWidget(Label11);
    range->addWidget(Edit7);
    range->addStretch();
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(Button2, 1, 1);
    grid->addLayout(range, 2, 0, 1, 2);
    return box;
}

QWidget* TFmRenzoku::BuildNameRows() {
    auto* grid = MakeBox<QGridLayout>(this);
    QWidget* box = grid->parentWidget();
    Label2 = MakeLabel(box, "Label2", QStringLiteral("作成するファイル名の設定"));
    // The heading is made a quarter larger in whichever unit the font uses: 12 pixels become 12 *
    // 5 / 4 = 15, and 10 points become 12.5. The pixel sum is in integers, so multiplying first
    // matters; 5 / 4 alone would be 1.
    QFont big = Label2->font();
    // The program's font is set in pixels; a font set in points has no pixel size.
    if (big.pixelSize() > 0)
        big.setPixelSize(big.pixelSize() * 5 / 4);
    else
        big.setPointSizeF(big.pointSizeF() * 1.25);
    Label2->setFont(big);
    Label2->setStyleSheet(QStringLiteral("color: blue;"));
    SpeedButton1 = MakeButton(box, "SpeedButton1", QStringLiteral("分解"));
    Label3 = MakeLabel(box, "Label3", QStringLiteral("先頭文字列"));
    Edit2 = MakeEdit(box, "Edit2");
    Label5 = MakeLabel(box, "Label5", QStringLiteral("初期値"));
    Label6 = MakeLabel(box, "Label6", QStringLiteral("終了値"));
    Edit3 = MakeEdit(box, "Edit3");
    Label7 = MakeLabel(box, "Label7", QStringLiteral("～"));
    Edit4 = MakeEdit(box, "Edit4");
    Label12 = MakeLabel(box, "Label12", QStringLiteral("末尾文字列"));
    Edit8 = MakeEdit(box, "Edit8");
    CB2 = MakeCheckBox(box, "CB2", QStringLiteral("番号の桁揃えをする"));
    CB2->setChecked(true);
    Label4 = MakeLabel(box, "Label4", QStringLiteral("拡張子（．は不要）"));
    Edit5 = MakeEdit(box, "Edit5");
    Label9 = MakeLabel(box, "Label9", QStringLiteral("作成例"));
    Label8 = MakeLabel(box, "Label8", QString());
    // A label does not fill its own background by default, so without this the white set in the
    // palette below would not show.
    Label8->setAutoFillBackground(true);
    QPalette white = Label8->palette();
    white.setColor(QPalette::Window, Qt::white);
    Label8->setPalette(white);

    grid->addWidget(Label2, 0, 0, 1, 3);
    grid->addWidget(SpeedButton1, 0, 3);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Label5, 1, 1);
    grid->addWidget(Label6, 1, 3);
    grid->addWidget(Label12, 1, 4);
    grid->addWidget(Edit2, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(Label7, 2, 2);
    grid->addWidget(Edit4, 2, 3);
    grid->addWidget(Edit8, 2, 4);
    grid->addWidget(CB2, 3, 1, 1, 3);
    grid->addWidget(Label4, 4, 0);
    grid->addWidget(Edit5, 4, 1);
    grid->addWidget(Label9, 5, 0);
    grid->addWidget(Label8, 5, 1, 1, 4);
    return box;
}

QWidget* TFmRenzoku::BuildBottom() {
    auto* row = MakeBox<QHBoxLayout>(this);
    QWidget* box = row->parentWidget();
    btCLS = MakeButton(box, "btCLS", QStringLiteral("入力値消去"));
    btAC = MakeButton(box, "btAC", QStringLiteral("全入力値消去"));
    // Button1Click compares the index with kNewDocument and the preset below uses kAddToText, so
    // the two items must keep the order of those constants.
    RG1 = new TRadioGroup("RG1", QStringLiteral("作成結果"),
                          {QStringLiteral("新規文書とする"), QStringLiteral("既存テキストに追加")},
                          Qt::Vertical, box);
    RG1->SetItemIndex(kAddToText);
    Button1 = MakeButton(box, "Button1", QStringLiteral("作成開始"));
    Button3 = MakeButton(box, "Button3", QStringLiteral("キャンセル"));
    auto* clear = new QVBoxLayout;
    clear->addWidget(btCLS);
    clear->addWidget(btAC);
    auto* run = new QVBoxLayout;
    run->addWidget(Button1);
    run->addWidget(Button3);
    row->addLayout(clear);
    row->addWidget(RG1);
    row->addStretch();
    row->addLayout(run);
    return box;
}

void TFmRenzoku::Connect() {
    // Runs the handler inside the host's guard, which shows an error the handler does not deal
    // with.
    auto run = [this](QPushButton* b, void (TFmRenzoku::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { host_.run([this, handler] { (this->*handler)(); }); });
    };
    run(Button1, &TFmRenzoku::Button1Click);
    run(Button2, &TFmRenzoku::Button2Click);
    run(SpeedButton1, &TFmRenzoku::SpeedButton1Click);
    run(btCLS, &TFmRenzoku::btCLSClick);
    run(btAC, &TFmRenzoku::btACClick);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    // Edit4 and CB2 give the number its zero-fill.
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, Edit8}) {
        // Edit1, Edit6 and Edit7 are left out because the sample shows the file name alone, not
        // the URL or the values put in for its \"*\".
        connect(e, &QLineEdit::textChanged, this, &TFmRenzoku::Edit2Change);
    }
    connect(CB2, &QCheckBox::toggled, this, &TFmRenzoku::Edit2Change);
}

std::optional<SeqResult> TFmRenzoku::ShowModal(const DocumentView& document) {
    document_ = document;
    // Drops an earlier list, so that an accepted run returns its own.
    result_.reset();
    if (host_.platform.RunModal(this) != QDialog::Accepted) return std::nullopt;
    return std::move(result_);
}

// ---- Making the list ----

void TFmRenzoku::Button1Click() {
    SeqFields fields;
    fields.url = FieldText(Edit1);
    fields.from = FieldText(Edit6);
    fields.to = FieldText(Edit7);
    fields.prefix = FieldText(Edit2);
    fields.first = FieldText(Edit3);
    fields.last = FieldText(Edit4);
    fields.suffix = FieldText(Edit8);
    fields.ext = FieldText(Edit5);
    fields.pad = CB2->isChecked();
    // The numbers and ranges are handed over as typed, without a check here. A refusal comes back
    // as a message, and the dialog stays open for the user to correct the fields.
    SeqOutcome outcome = MakeSequentialUrls(fields, document_.code_page);
    if (!outcome.done) {
        Say(language::CoreText(outcome.message));
        return;
    }
    // The list comes as document bytes and is converted back to display text. The flag beside it
    // is true when RG1 asks for a new document, and the last value is a name derived from the
    // document's save name with .lst.
    result_ = SeqResult{Display(JoinLines(outcome.urls)), RG1->ItemIndex() == kNewDocument,
                        app::LocalChangeExt(document_.save_name, QStringLiteral(".lst"))};
    accept();
}

// ---- Filling the fields ----

void TFmRenzoku::SpeedButton1Click() {
    SplitFields split = SplitFileUrl(FieldText(Edit1), document_.code_page);
    // A part that the split did not find leaves its field untouched, so text typed there survives.
    // A field that does change refreshes the sample through textChanged.
    if (split.ext) Edit5->setText(Display(*split.ext));
    if (split.prefix) Edit2->setText(Display(*split.prefix));
}

void TFmRenzoku::Button2Click() {
    platform::Clipboard& clipboard = host_.platform.SystemClipboard();
    // A clipboard without text and one holding an empty text both end up in the same notice,
    // before Edit1 is touched.
    QString clip = clipboard.HasText() ? clipboard.Text() : QString();
    if (clip.isEmpty()) {
        Say(tr("クリップボードに文字が入っていません"));
        return;
    }
    // insert() adds at the cursor, so the old URL has to be cleared first. Only the first line is
    // taken, and it is split at once as if 分解 had been pressed.
    Edit1->clear();
    Edit1->insert(platform::FirstLine(clip));
    SpeedButton1Click();
}

void TFmRenzoku::Edit2Change() {
    // The number as the list will write it.
    SeqFields fields;
    // UTF-8 in both directions here, unlike Button1Click, which uses the document's code page,
    // because the sample goes straight back to a label. With \"img\" in Edit2, a number text of
    // \"01\", \"_s\" in Edit8 and \"jpg\" in Edit5 it reads img01_s.jpg. The dot is added even
    // when Edit5 is empty.
    fields.first = Edit3->text().toStdString();
    fields.last = Edit4->text().toStdString();
    fields.pad = CB2->isChecked();
    Label8->setText(Edit2->text() + QString::fromStdString(SeqNumberText(fields)) + Edit8->text() + u'.' +
                    Edit5->text());
}

void TFmRenzoku::btCLSClick() {
    // Keeps the URL and its replacement range, so another set of names can be made for the same
    // address; btACClick clears those too.
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, Edit8}) e->clear();
}

void TFmRenzoku::btACClick() {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8}) e->clear();
}

// ---- Keys ----

// The fields and the buttons (none of them presses on Enter) pass Enter on
// to the dialog, which moves the focus instead of pressing a button.
void TFmRenzoku::keyPressEvent(QKeyEvent* event) {
    // Both the main Enter key and the keypad's are caught. Returning without the base call
    // matters, since QDialog would otherwise look for a default button to press; other keys, such
    // as Escape to cancel, still reach it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFmRenzoku::Say(const QString& text) { CentredNotice(host_.platform, this, text); }

std::string TFmRenzoku::FieldText(const QLineEdit* field) const {
    return app::FieldBytes(field->text(), document_.code_page);
}

// The reverse of FieldText: both use the code page of the document given to ShowModal, so text
// that goes out as bytes comes back through the same encoding.
QString TFmRenzoku::Display(std::string_view bytes) const {
    return app::ToPaneText(bytes, document_.code_page);
}

}  // namespace kirrow::dialogs
