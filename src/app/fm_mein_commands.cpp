// Commands of the main window over the conversion core: tag extraction, URL
// listing with its filter boxes, replace and delete, the link page.
#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "app/fm_mein.h"
#include "app/local_path.h"
#include "app/pane_text.h"
#include "dialogs/link_option.h"
#include "convert/extract.h"
#include "convert/link_page.h"
#include "convert/listing.h"
#include "convert/replace.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow::app {

using platform::Answer;
using platform::MsgKind;

namespace {

// The progress bar moves at most this often: repainting per tag would make
// a big page take minutes.
constexpr qint64 kProgressIntervalMs = 50;

}  // namespace

// ---- Tag extraction ----

void TFmMein::btTagClick() { ExtractTags(); }

// Returns true only when links were found, which is how btMakListOllClick knows whether there is
// something to list. An empty source pane returns before the result pane is cleared, so earlier
// results stay. With no links the result pane gets the failure line, and the log records it too.
bool TFmMein::ExtractTags() {
    if (!HasLines(Btext)) return false;
    Ctext->clear();
    PB1->setValue(0);
    platform::BusyScope busy(platform_);

    std::string source = PaneBytes(Btext);
    QElapsedTimer timer;
    timer.start();
    bool first = true;
    // The first report goes through whatever the timer says, so the bar moves at once. Later ones
    // are dropped until 50 ms have passed since the last one shown.
    auto progress = [&](std::size_t done, std::size_t total) {
        if (!first && timer.elapsed() < kProgressIntervalMs) return;
        first = false;
        timer.restart();
        ShowProgress(done, total);
    };
    LineStore values = ExtractLinks(source, cbIMG->isChecked(), DocCodePage, progress);
    TakePageAddress(source);
    PB1->setValue(0);
    repaint();

    if (!values.empty()) {
        Ctext->setPlainText(Display(values.JoinCrLf()));
    } else {
        Ctext->setPlainText(Utf8(kNoLinksLinePrefix) + Utf8(kNoLinksMessage) + u'\n');
        WriteLog(QStringLiteral(" Error ") + Edit1->text() + Utf8(kNoLinksMessage));
        // The notice depends on the mnDlg1 check; the failure line and the log entry above are
        // written either way.
        if (mnDlg1->isChecked()) Notice(Utf8(kNoLinksMessage));
    }
    EnableResultPane(true);
    return !values.empty();
}

// ---- URL listing ----

void TFmMein::btListingClick() { MakeUrlList(); }

// With an empty source pane the extraction is skipped and whatever the result pane already holds
// is listed.
void TFmMein::btMakListOllClick() {
    if (HasLines(Btext)) {
        // Nothing extracted: the result pane holds the failure line, which
        // must not be listed.
        if (!ExtractTags()) return;
    }
    MakeUrlList();
}

// The checks come before SaveUndo, so a refused listing leaves the earlier undo state alone.
// SaveUndo must in turn run before ListUrls and SetOutputName, because it records the source pane,
// the save name and the filter that those two replace.
void TFmMein::MakeUrlList() {
    if (!HasLines(Ctext)) return;
    if (ExtensionMissing()) {
        Notice(Utf8(kMissingExtMessage));
        return;
    }
    if (!ListingMayStart()) return;
    SaveUndo();
    ListUrls();
    SetOutputName(QStringLiteral(".lst"), SaveType::List);
}

// Reads the links from the result pane and writes the URLs over the source pane. The undo state is
// the caller's job.
void TFmMein::ListUrls() {
    std::string links = PaneBytes(Ctext);
    // These are views into links, which has to stay alive and unchanged until the listing call
    // below is done.
    std::vector<std::string_view> lines = SplitLines(links);

    LineStore urls = kirrow::ListUrls(lines, FieldText(Edit1), ListingFilters(), DocCodePage);

    std::size_t n = urls.size();
    SetStatusText(QStringLiteral("Listing Count = %1").arg(n));
    SetSourceText(Display(urls.JoinCrLf()));
    if (n > 0) {
        WriteLog(QStringLiteral("        ") + Edit1->text() + u' ' + QString::number(n) +
                 QStringLiteral("個のデータをリスト化"));
    } else {
        AddSourceLine(Utf8(kNoUrlsMessage));
        WriteLog(QStringLiteral(" Error　") + Edit1->text() + Utf8(kNoUrlsMessage));
        if (mnDlg2->isChecked()) Notice(Utf8(kNoUrlsMessage));
    }
}

// Changes the document's name and the proposed save name together, along with the filter and the
// first header section. Call SaveUndo first if the old save name must be restorable.
void TFmMein::SetOutputName(const QString& ext, SaveType type) {
    QString name = LocalChangeExt(Save1.file_name, ext);
    CurrentFileName = name;
    Save1.file_name = name;
    Save1.filter_index = FilterIndex(type);
    SetHeaderText(0, name);
}

// Checking CB3 clears the four others. A handler that finds its own box unchecked returns at once,
// so clearing a box here cannot bounce back and clear CB3.
void TFmMein::CB3Click() {
    if (!CB3->isChecked()) return;
    for (QCheckBox* b : {CB1, CB2, CB4, CB5}) b->setChecked(false);
}

void TFmMein::CB5Click() {
    if (!CB5->isChecked()) return;
    for (QCheckBox* b : {CB1, CB2, CB3, CB4}) b->setChecked(false);
}

// Clears CB3, CB5 and the text of Edit4, but leaves CB1, CB2 and CB4 as they are, so those three
// can be on together.
void TFmMein::CB4Click(QCheckBox* sender) {
    if (!sender->isChecked()) return;
    CB3->setChecked(false);
    Edit4->clear();
    CB5->setChecked(false);
}

// ---- Replace and delete ----

void TFmMein::btREPClick(QAction* sender) {
    if (!HasLines(Btext)) return;
    // Any sender other than btREP and mnRep means delete.
    ReplaceMode = (sender == btREP || sender == mnRep) ? ReplaceKind::Replace : ReplaceKind::Delete;
    ReplaceInSource();
}

void TFmMein::ReplaceInSource() {
    // The search text is required in both modes. An empty replacement is refused in replace mode,
    // since removing text is the delete mode's job. Returning here keeps the previous undo state.
    if (Edit2->text().isEmpty() || (ReplaceMode == ReplaceKind::Replace && Edit3->text().isEmpty())) {
        Notice(QStringLiteral("対象文字が未入力です"));
        return;
    }
    SaveUndo();
    std::string source = PaneBytes(Btext);
    std::string search = FieldText(Edit2);
    std::string replacement = FieldText(Edit3);
    // Edit3 may still hold text from an earlier replace; cleared, it makes each match vanish
    // instead.
    if (ReplaceMode == ReplaceKind::Delete) replacement.clear();
    SetSourceText(Display(ReplaceInLines(source, search, replacement, DocCodePage)));
}

// ---- Link page ----

void TFmMein::HTML1Click() {
    {
        dialogs::TFmLinkOption dialog(this, LinkTextMode);
        platform_.RunModal(&dialog);
    }
    // Any mode other than 0 or 1 falls back to 0 before the page is built.
    if (LinkTextMode != 0 && LinkTextMode != 1) LinkTextMode = 0;
    MakeLinkPage();
}

// The page is built from the source pane and written straight to the chosen file; the pane itself
// is not changed and no undo state is taken.
void TFmMein::MakeLinkPage() {
    if (!HasLines(Btext)) return;
    std::string source = PaneBytes(Btext);
    std::string page = kirrow::MakeLinkPage(SplitLines(source), LinkTextMode, DocCodePage);
    // Filter and name are set before the save dialog runs, so that it can propose them. The name
    // is read back from Save1 afterwards because the user may have picked another.
    Save1.filter_index = FilterIndex(SaveType::Html);
    Save1.file_name = Utf8(kLinkPageName);
    if (!RunSaveDialog()) return;
    WriteWholeFile(Save1.file_name, page);
}

}  // namespace kirrow::app
