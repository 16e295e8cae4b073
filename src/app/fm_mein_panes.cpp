// Pane tools of the main window: copying between the panes, clearing,
// sorting by the header, the context menus and the one-level undo.
#include <QAction>
#include <QCollator>
#include <QPlainTextEdit>

#include <algorithm>

#include "app/fm_mein.h"
#include "app/pane_text.h"

namespace kirrow::app {

void TFmMein::SaveUndo() {
    btUndo->setEnabled(true);
    mnUndo->setEnabled(true);
    UndoList.Clear();
    UndoList.SetText(PaneBytes(Btext));
    UndoCodePage = DocCodePage;
    UndoFileName = Save1.file_name;
    UndoFilterIndex = Save1.filter_index;
}

void TFmMein::btUndoClick() {
    Btext->clear();
    Btext->setPlainText(ToPaneText(UndoList.GetText(), UndoCodePage));
    Btext->document()->setModified(false);
    btUndo->setEnabled(false);
    mnUndo->setEnabled(false);
    Save1.file_name = UndoFileName;
    Save1.filter_index = UndoFilterIndex;
    SetHeaderText(0, UndoFileName);
}

void TFmMein::SpB1Click() {
    if (!HasLines(Ctext)) return;
    SetLook(Btext, Look::Active);
    Btext->setPlainText(Ctext->toPlainText());
    Btext->document()->setModified(true);
}

void TFmMein::SpB3Click() {
    if (!HasLines(Btext)) return;
    Ctext->setPlainText(Btext->toPlainText());
    EnableResultPane(true);
}

void TFmMein::SPB2Click() {
    if (!HasLines(Ctext)) return;
    Ctext->clear();
    EnableResultPane(false);
}

void TFmMein::HC1SectionClick(int section) {
    QPlainTextEdit* pane = section == 0 ? Btext : section == 2 ? Ctext : nullptr;
    if (!pane || !HasLines(pane)) return;
    QStringList lines = SplitPaneLines(pane->toPlainText());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(lines.begin(), lines.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QString sorted = JoinPaneLines(lines);
    if (pane == Btext) {
        SetSourceText(sorted);
    } else {
        Ctext->setPlainText(sorted);
    }
}

void TFmMein::Undo1Click() {
    Btext->undo();
    Undo1->setEnabled(false);
}

void TFmMein::Cut1Click() {
    Btext->cut();
    Undo1->setEnabled(true);
}

void TFmMein::Copy1Click() { Btext->copy(); }

void TFmMein::Paste1Click() {
    Btext->paste();
    Undo1->setEnabled(true);
}

void TFmMein::Undo2Click() {
    Ctext->undo();
    Undo2->setEnabled(false);
}

void TFmMein::Cut2Click() {
    Ctext->cut();
    Undo2->setEnabled(true);
}

void TFmMein::Copy2Click() { Ctext->copy(); }

void TFmMein::Paste2Click() {
    Ctext->paste();
    Undo2->setEnabled(true);
}

}  // namespace kirrow::app
