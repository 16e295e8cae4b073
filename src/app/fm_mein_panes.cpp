// Pane tools of the main window: copying between the panes, clearing,
// sorting by the header, the context menus and the one-level undo.
#include <QAction>
#include <QPlainTextEdit>

#include <algorithm>

#include "app/fm_mein.h"
#include "app/pane_text.h"

namespace kirrow::app {

void TFmMein::SaveUndo() {
    btUndo->setEnabled(true);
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
    SortCaseBlind(lines);
    QString sorted = JoinPaneLines(lines);
    if (pane == Btext) {
        SetSourceText(sorted);
    } else {
        Ctext->setPlainText(sorted);
    }
}

// The context menus: each item works on its own pane; the menu's undo item
// is offered after a cut or a paste and taken away once used.
void TFmMein::PaneUndo(QPlainTextEdit* pane, QAction* undo) {
    pane->undo();
    undo->setEnabled(false);
}

void TFmMein::PaneCut(QPlainTextEdit* pane, QAction* undo) {
    pane->cut();
    undo->setEnabled(true);
}

void TFmMein::PaneCopy(QPlainTextEdit* pane) { pane->copy(); }

void TFmMein::PanePaste(QPlainTextEdit* pane, QAction* undo) {
    pane->paste();
    undo->setEnabled(true);
}

}  // namespace kirrow::app
