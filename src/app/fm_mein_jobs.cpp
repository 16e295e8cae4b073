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

void TFmMein::CreateJobDialogs() {
    FmDown = new dialogs::TFmDown(*this);
    FmRenzoku = new dialogs::TFmRenzoku(*this);
}

void TFmMein::ConnectJobCommands() {
    for (QAction* a : {btGetRight, mnGetRight, btReGet, mnReGet, btIria, mniria, btAria2, mnAria2}) {
        OnTrigger(a, [this, a] { btGetRightClick(a); });
    }
    for (QAction* a : {GetRight1, ReGet1, Iria1}) OnTrigger(a, [this, a] { GetRight1Click(a); });
    OnTrigger(btReList, [this] { mnReListClick(); });
    OnTrigger(mnReList, [this] { mnReListClick(); });
    OnTrigger(btRenzoku, [this] { btRenzokuClick(); });
    OnTrigger(mnRenzoku, [this] { btRenzokuClick(); });
}

void TFmMein::btGetRightClick(QAction* sender) {
    if (!HasLines(Btext)) return;
    auto kind = static_cast<DLKind>(sender->data().toInt());  // the action's MenuTag
    if (kind == DLKind::Iria && zedu6zlist->isChecked()) kind = DLKind::Iria6;
    FmDown->DLKind = kind;
    FmDown->DLMode = dialogs::DownMode::Create;
    FmDown->ShowModal();
}

void TFmMein::GetRight1Click(QAction* sender) {
    if (!HasLines(Btext)) return;
    FmDown->DLKind = static_cast<DLKind>(sender->data().toInt());
    FmDown->DLMode = dialogs::DownMode::Modify;
    FmDown->ShowModal();
}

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

void TFmMein::btRenzokuClick() { FmRenzoku->ShowModal(); }

}  // namespace kirrow::app
