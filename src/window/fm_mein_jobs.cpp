// Commands of the main window over the job files: the download-destination
// dialog (create and modify), re-listing, and the sequential file names.
#include <QAction>
#include <QPlainTextEdit>

#include "window/fm_mein.h"
#include "rules/pane_text.h"
#include "convert/doc_lines.h"
#include "convert/job_reader.h"
#include "dialogs/tfm_down.h"
#include "dialogs/tfm_renzoku.h"
#include "text/line_store.h"

namespace kirrow::app {

void TFmMein::CreateJobDialogs() {
    dialogs::DialogHost host{platform_, [this](const std::function<void()>& command) { Run(command); },
                             [this](const std::function<void()>& core) {
                                 InBackground([core](JobControl&) {
                                     core();
                                     return true;
                                 });
                             }};
    FmDown = new dialogs::TFmDown(host, this);
    FmRenzoku = new dialogs::TFmRenzoku(host, this);
}

dialogs::DocumentView TFmMein::DocumentForDialogs() const {
    return {nullptr, DocCodePage, HeaderText(0), Save1.file_name};
}

void TFmMein::RunJobDialog(dialogs::DownMode mode) {
    FmDown->DLMode = mode;
    dialogs::DocumentView document = DocumentForDialogs();
    document.source = PaneBytesShared(Btext);
    std::optional<dialogs::JobResult> result = FmDown->ShowModal(document);
    if (!result) return;
    if (result->send) return SendToAria2(result->text);
    const DLKindInfo& kind = KindInfo(FmDown->DLKind);
    JobCounts counts;  // counted on the worker; read once the work is done
    bool done = ReplaceSource([&counts, &kind, text = std::move(result->text)](
                                  const std::string&, CodePage cp) -> std::optional<std::string> {
        counts = CountJob(SplitLines(text), kind.kind, cp);
        return text;
    });
    if (!done) return;  // stopped: the workspace stays as it was
    SetOutputName(result->ext, result->save_type);
    QString caption = Utf8(kind.caption);
    if (mode == dialogs::DownMode::Create) {
        ReportMade(caption + QStringLiteral("ファイル作成"), counts.entries, counts.folders);
        if (result->same_names > 0) {
            report_ +=
                QStringLiteral(
                    "　同じフォルダで先のエントリと同じ名前: %1 件（名前テンプレートで番号が付きます）")
                    .arg(result->same_names);
            SetStatusText(report_);
        }
    } else {
        ReportMade(QStringLiteral("DLファイル名変更 (") + caption + u')', counts.entries);
    }
}

void TFmMein::ConnectJobCommands() {
    for (QAction* a : {btGetRight, btReGet, btIria, btAria2}) {
        OnTrigger(a, [this, a] { btGetRightClick(a); });
    }
    for (QAction* a : {GetRight1, ReGet1, Iria1, Aria21}) OnTrigger(a, [this, a] { GetRight1Click(a); });
    OnTrigger(btReList, [this] { mnReListClick(); });
    OnTrigger(btRenzoku, [this] { btRenzokuClick(); });
}

void TFmMein::btGetRightClick(QAction* sender) {
    if (!HasLines(Btext)) return;
    auto kind = static_cast<DLKind>(sender->data().toInt());  // the action's MenuTag
    if (kind == DLKind::Iria && zedu6zlist->isChecked()) kind = DLKind::Iria6;
    FmDown->DLKind = kind;
    RunJobDialog(dialogs::DownMode::Create);
}

void TFmMein::GetRight1Click(QAction* sender) {
    if (!HasLines(Btext)) return;
    FmDown->DLKind = static_cast<DLKind>(sender->data().toInt());
    RunJobDialog(dialogs::DownMode::Modify);
}

void TFmMein::mnReListClick() {
    std::size_t count = 0;  // set on the worker; read once the work is done
    bool listed =
        ReplaceSource([&count](const std::string& source, CodePage cp) -> std::optional<std::string> {
            std::vector<std::string_view> urls = ReListUrls(SplitLines(source), cp);
            if (urls.empty()) return std::nullopt;
            count = urls.size();
            return JoinLines(urls);
        });
    if (!listed) {
        Notice(tr("作成できませんでした"));
        return;
    }
    SetOutputName(QStringLiteral(".lst"), SaveType::List);
    ReportMade(QStringLiteral("再リストファイル化"), count);
}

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
    ReportMade(QStringLiteral("連続ファイル名作成"), static_cast<std::size_t>(result->lines.count(u'\n')));
}

}  // namespace kirrow::app
