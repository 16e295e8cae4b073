// Pane tools of the main window: copying between the panes, clearing,
// sorting by the header, the context menus and the one-level undo.
#include <QAction>
#include <QPlainTextEdit>

#include <algorithm>

#include "window/fm_mein.h"
#include "window/pane_document.h"
#include "rules/pane_text.h"

namespace kirrow::app {

void TFmMein::SaveUndo() {
    TLightStrings lines;
    lines.SetText(PaneBytes(Btext));
    SaveUndo(std::move(lines));
}

void TFmMein::SaveUndo(TLightStrings lines) {
    btUndo->setEnabled(true);
    UndoDocument.reset();
    UndoList = std::move(lines);
    UndoCodePage = DocCodePage;
    UndoFileName = Save1.file_name;
    UndoFilterIndex = Save1.filter_index;
    UndoResultUnsaved = SourceUnsaved();
}

void TFmMein::btUndoClick() {
    // Read in place: no command that changes the undo copy runs meanwhile.
    const TLightStrings* kept = &UndoList;
    CodePage undo_cp = UndoCodePage;
    CodePage cp = DocCodePage;
    PaneStyle style = PaneStyleOf(Btext);
    PaneResult r;
    {
        platform::BusyScope busy(platform_);
        r = InBackground([=](JobControl& control) {
            return MakePaneResult(ToPaneText(kept->GetText(), undo_cp), cp, style, nullptr, control, 0);
        });
    }
    SetPane(Btext, std::move(r));
    Btext->document()->setModified(false);
    // Edits or a result the undone command replaced stay unsaved.
    ResultUnsaved = UndoResultUnsaved;
    btUndo->setEnabled(false);
    Save1.file_name = UndoFileName;
    Save1.filter_index = UndoFilterIndex;
    if (UndoDocument) {
        // The document a drop replaced comes back as it was.
        CurrentFileName = UndoDocument->name;
        DocCodePage = UndoDocument->cp;
        DocBom = UndoDocument->bom;
        Disposal->SetSourceFiles(UndoDocument->sources);
        UndoDocument.reset();
    }
    SetHeaderText(0, UndoFileName);
    ClearCommandReport();
}

void TFmMein::SpB1Click() {
    if (!HasLines(Ctext)) return;
    FillPane(
        Btext, Ctext, [](QString text, JobControl&) { return text; }, false);
    SetLook(Btext, Look::Active);
    Btext->document()->setModified(true);
}

void TFmMein::SpB3Click() {
    if (!HasLines(Btext)) return;
    FillPane(
        Ctext, Btext, [](QString text, JobControl&) { return text; }, false);
    EnableResultPane(true);
}

void TFmMein::SPB2Click() {
    if (!HasLines(Ctext)) return;
    Ctext->clear();
    EnableResultPane(false);
}

void TFmMein::HC1SectionClick(int section) {
    QPlainTextEdit* pane = section == 0 ? Btext : section == 2 ? Ctext : nullptr;
    if (!pane || !HasLines(pane) || Working()) return;
    // The source keeps a sorted text that is the same as before unmodified.
    bool changed = FillPane(
        pane, pane,
        [](const QString& text, JobControl& control) {
            QStringList lines = SplitPaneLines(text);
            // The sort is the first half of the bar, filling the pane the second.
            auto report = control.Reporter();
            SortCaseBlind(lines, [&](std::size_t done, std::size_t total) { report(done, total * 2); });
            return JoinPaneLines(lines);
        },
        pane == Btext);
    if (pane == Btext && changed) {
        Btext->document()->setModified(false);
        SetResultUnsaved(true);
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
