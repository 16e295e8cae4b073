// Commands of the main window over the job files: the download-destination
// dialog (create and modify), re-listing, and the sequential file names.
#include <QAction>
#include <QPlainTextEdit>

#include "app/fm_mein.h"
#include "convert/doc_lines.h"
#include "convert/job_reader.h"
#include "dialogs/tfm_down.h"
#include "dialogs/tfm_renzoku.h"
#include "text/line_store.h"

namespace kirrow::app {

// The dialogs get a callback that passes their commands through Run, the same wrapper the window's
// own commands use.
void TFmMein::CreateJobDialogs() {
    dialogs::DialogHost host{platform_, [this](const std::function<void()>& command) { Run(command); }};
    FmDown = new dialogs::TFmDown(host, this);
    FmRenzoku = new dialogs::TFmRenzoku(host, this);
}

dialogs::DocumentView TFmMein::DocumentForDialogs() const {
    return {Btext->toPlainText(), DocCodePage, HeaderText(0), Save1.file_name};
}

// The caller must set FmDown->DLKind first; the mode is set here. A cancelled dialog gives no
// result and leaves the pane, the names and the undo state untouched. Otherwise SaveUndo comes
// first, since the next two calls overwrite what it records.
void TFmMein::RunJobDialog(dialogs::DownMode mode) {
    FmDown->DLMode = mode;
    std::optional<dialogs::JobResult> result = FmDown->ShowModal(DocumentForDialogs());
    if (!result) return;
    SaveUndo();
    SetSourceText(Display(result->text));
    SetOutputName(result->ext, result->save_type);
}

void TFmMein::ConnectJobCommands() {
    // The action is captured by value: the loop variable is gone by the time a trigger arrives.
    for (QAction* a : {btGetRight, btReGet, btIria, btAria2}) {
        OnTrigger(a, [this, a] { btGetRightClick(a); });
    }
    for (QAction* a : {GetRight1, ReGet1, Iria1}) OnTrigger(a, [this, a] { GetRight1Click(a); });
    OnTrigger(btReList, [this] { mnReListClick(); });
    OnTrigger(btRenzoku, [this] { btRenzokuClick(); });
}

void TFmMein::btGetRightClick(QAction* sender) {
    if (!HasLines(Btext)) return;
    auto kind = static_cast<DLKind>(sender->data().toInt());  // the action's MenuTag
    // Iria is turned into Iria6 when zedu6zlist is checked; the other kinds pass through
    // unchanged.
    if (kind == DLKind::Iria && zedu6zlist->isChecked()) kind = DLKind::Iria6;
    FmDown->DLKind = kind;
    RunJobDialog(dialogs::DownMode::Create);
}

// Here the kind is taken straight from the action's data, without the switch to Iria6 that
// btGetRightClick makes.
void TFmMein::GetRight1Click(QAction* sender) {
    if (!HasLines(Btext)) return;
    FmDown->DLKind = static_cast<DLKind>(sender->data().toInt());
    RunJobDialog(dialogs::DownMode::Modify);
}

// An empty result ends with a notice before SaveUndo, so both the pane and the earlier undo state
// survive. The local source string has to outlive the views split from it.
void TFmMein::mnReListClick() {
    std::string source = PaneBytes(Btext);
    std::vector<std::string_view> urls = ReListUrls(SplitLines(source), DocCodePage);
    if (urls.empty()) {
        Notice(QString::fromUtf8(kNoRelistMessage.data(), static_cast<qsizetype>(kNoRelistMessage.size())));
        return;
    }
    SaveUndo();
    SetSourceText(Display(JoinLines(urls)));
    SetOutputName(QStringLiteral(".lst"), SaveType::List);
}

// There is no check for an empty pane, so this can also start a document from nothing.
void TFmMein::btRenzokuClick() {
    std::optional<dialogs::SeqResult> result = FmRenzoku->ShowModal(DocumentForDialogs());
    if (!result) return;
    if (result->new_document) {
        SetSourceText(result->lines);
    } else {
        AddSourceText(result->lines);
    }
    // The document keeps its name: only the proposed save name changes.
    Save1.file_name = result->save_name;
    Save1.filter_index = FilterIndex(SaveType::List);
    SetHeaderText(0, result->save_name);
}

}  // namespace kirrow::app
