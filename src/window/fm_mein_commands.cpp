// Commands of the main window over the conversion core: tag extraction, URL
// listing with its filter boxes, replace and delete, the link page.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSaveFile>
#include <QTextDocument>

#include <future>

#include "window/fm_mein.h"
#include "rules/local_path.h"
#include "window/pane_document.h"
#include "rules/pane_text.h"
#include "dialogs/link_option.h"
#include "convert/extract.h"
#include "convert/link_page.h"
#include "convert/listing.h"
#include "convert/replace.h"
#include "convert/url.h"
#include "text/line_store.h"
#include "text/strings.h"

namespace kirrow::app {

using platform::Answer;
using platform::MsgKind;

namespace {

// What the pane and the box say when nothing was found; the log keeps the Japanese.
const char* const kNoLinksText =
    QT_TRANSLATE_NOOP("kirrow::app::TFmMein", " リスト化に有効なファイル名が見つかりません");
const char* const kNoUrlsText =
    QT_TRANSLATE_NOOP("kirrow::app::TFmMein", "リスト化対象の拡張子がありませんでした");

}  // namespace

// ---- Tag extraction ----

void TFmMein::btTagClick() { ExtractTags(); }

// False means an empty source pane or no links. In the second case the failure line is still
// shown; `found` is read before the move empties the extraction.
bool TFmMein::ExtractTags() {
    std::optional<Extracted> e = Extract();
    if (!e) return false;
    bool found = e->found;
    ApplyExtraction(std::move(*e));
    return found;
}

// Makes the extraction without showing it; ApplyExtraction does that. The panes and boxes are read
// here first, because the lambda runs on the worker and must work on copies.
std::optional<TFmMein::Extracted> TFmMein::Extract() {
    if (!HasLines(Btext)) return std::nullopt;
    platform::BusyScope busy(platform_);
    std::shared_ptr<const std::string> source = PaneBytesShared(Btext);
    bool take_src = cbIMG->isChecked();
    bool want_address = Edit1->text().isEmpty();  // a typed base wins
    CodePage cp = DocCodePage;
    std::shared_ptr<WorkAhead<Extracted>> ahead = ExtractionAhead(take_src);
    PaneStyle style = PaneStyleOf(Ctext);
    Extracted e = InBackground([=](JobControl& control) -> Extracted {
        // Take may come back with nothing, and then the extraction is made from the start.
        if (ahead) {
            if (std::optional<Extracted> made = ahead->Take(control)) return std::move(*made);
        }
        return ExtractNow(*source, take_src, want_address, cp, style, control);
    });
    // A result begun ahead has been moved out by now and cannot serve a second time.
    extraction_ahead_.reset();
    // Work begun ahead looks for the page's address in any case, so it is dropped here when a base
    // was typed.
    if (!want_address) e.address.clear();
    return e;
}

// Runs on the worker and also on the pool that works ahead of the user, so it must touch no
// widget: what it needs comes in as arguments.
TFmMein::Extracted TFmMein::ExtractNow(const std::string& source, bool take_src, bool want_address,
                                       CodePage cp, const PaneStyle& style, JobControl& control) {
    // The extraction is the first half of the bar, filling the pane the second.
    auto report = control.Reporter();
    // The total is doubled to fill only half the bar: 50 of 100 is reported as 50 of 200, a
    // quarter. MakePaneResult goes on from 50.
    LineStore values = ExtractLinks(source, take_src, cp,
                                    [&](std::size_t done, std::size_t total) { report(done, total * 2); });
    Extracted e;
    e.found = !values.empty();
    if (want_address) e.address = PageAddress(source, take_src, cp);
    QString text =
        e.found ? ToPaneText(values.JoinCrLf(), cp) : Utf8(kNoLinksLinePrefix) + tr(kNoLinksText) + u'\n';
    e.pane = MakePaneResult(text, cp, style, nullptr, control, 50);
    return e;
}

// Gives the work begun when the file was opened, if it still fits. An edit changes the revision;
// another code page, image option or result font would also give a different result. On a mismatch
// the work is dropped for good.
std::shared_ptr<WorkAhead<TFmMein::Extracted>> TFmMein::ExtractionAhead(bool take_src) {
    const QTextDocument* doc = Btext->document();
    const AheadKey& k = ahead_key_;
    if (extraction_ahead_ && k.doc == doc && k.revision == doc->revision() && k.cp == DocCodePage &&
        k.take_src == take_src && k.font == Ctext->document()->defaultFont()) {
        return extraction_ahead_;
    }
    extraction_ahead_.reset();
    return nullptr;
}

// Shows an extraction, also a failed one: the pane then holds the failure line and is enabled all
// the same. Callers that go on to list must check `found` themselves.
void TFmMein::ApplyExtraction(Extracted e) {
    UsePageAddress(e.address);
    SetPane(Ctext, std::move(e.pane));
    if (!e.found) {
        WriteLog(QStringLiteral(" Error ") + Edit1->text() + QString::fromUtf8(kNoLinksText));
        if (mnDlg1->isChecked()) Notice(tr(kNoLinksText));
    }
    EnableResultPane(true);
}

// ---- URL listing ----

void TFmMein::btListingClick() { MakeUrlList(); }

void TFmMein::btMakListOllClick() {
    // With no source text there is nothing to extract, but links already in the result pane can
    // still be listed.
    if (!HasLines(Btext)) {
        MakeUrlList();
        return;
    }
    // Extracted and listed as one command: stopped while listing, it shows
    // neither.
    std::optional<Extracted> e = Extract();
    if (!e) return;
    // Nothing extracted: the result pane holds the failure line, which
    // must not be listed.
    if (!e->found) {
        ApplyExtraction(std::move(*e));
        return;
    }
    MakeUrlList(std::move(e));
}

// Lists the links of an extraction not shown yet, or those of the result pane when none is given.
// `shown` puts the extraction in its pane at most once, as it resets it, so each way out can call
// it freely.
void TFmMein::MakeUrlList(std::optional<Extracted> extracted) {
    auto shown = [&] {
        if (extracted) ApplyExtraction(std::move(*extracted));
        extracted.reset();
    };
    if (!extracted && !HasLines(Ctext)) return;
    if (ExtensionMissing()) {
        shown();
        Notice(MissingExtText());
        return;
    }
    // The page's own address comes before the questions about the base.
    if (extracted) UsePageAddress(extracted->address);
    std::string base = FieldText(Edit1);
    // With a filter problem, or a base that is empty or has no scheme, the extraction is shown
    // before ListingMayStart deals with it.
    if (!FilterProblem().isEmpty() || base.empty() || IsSchemelessBase(base, DocCodePage)) shown();
    if (!ListingMayStart()) return;
    // Links the extraction could not give as bytes are read from the pane,
    // which reports why.
    if (extracted && !extracted->pane.bytes) shown();
    // After `shown` the extraction is gone, so this falls back to the pane. The shared pointer
    // keeps the bytes alive while the worker reads them.
    std::shared_ptr<const std::string> links = extracted ? extracted->pane.bytes : PaneBytesShared(Ctext);
    Listed listed;
    try {
        listed = ListUrls(links);
    } catch (const WorkCancelled&) {
        // Has to be caught ahead of the general case: a stop shows no extraction and leaves the
        // undo copy alone.
        throw;
    } catch (...) {
        // A listing that fails (a bad base) leaves what it reached: the
        // extraction shown and the undo copy taken.
        shown();
        SaveUndo();
        throw;
    }
    shown();
    // The undo copy was taken from the old source text and is stored before ShowListing replaces
    // that text.
    SaveUndo(std::move(listed.undo));
    ShowListing(std::move(listed));
    SetOutputName(QStringLiteral(".lst"), SaveType::List);
}

// Makes the listing on the worker and changes no pane. The source pane's text is not listed: it
// serves for the undo copy and is handed to MakePaneResult as the current text.
TFmMein::Listed TFmMein::ListUrls(std::shared_ptr<const std::string> links) {
    ListFilters filters = ListingFilters();
    std::string base = FieldText(Edit1);
    CodePage cp = DocCodePage;
    std::shared_ptr<const std::string> current = PaneBytesShared(Btext);
    PaneStyle style = PaneStyleOf(Btext);
    platform::BusyScope busy(platform_);
    return InBackground([=](JobControl& control) {
        // The undo copy of the source, beside the listing.
        auto undo = std::async(std::launch::async, [current] {
            TLightStrings lines;
            lines.SetText(*current);
            return lines;
        });
        // Qualified because the plain name would find this member. If it throws, the future's
        // destructor waits for the undo copy, which holds its own pointer to the text.
        LineStore urls = kirrow::ListUrls(SplitLines(*links), base, filters, cp);
        // The listing itself is not given the control, so a stop asked for meanwhile takes effect
        // here.
        control.ThrowIfCancelled();
        Listed l;
        l.count = urls.size();
        l.undo = undo.get();
        control.Progress(30);
        // No URLs: the pane says so instead.
        QString text = urls.empty() ? tr(kNoUrlsText) + u'\n' : ToPaneText(urls.JoinCrLf(), cp);
        l.pane = MakePaneResult(text, cp, style, current, control, 30);
        return l;
    });
}

// A listing without URLs also replaces the source text, with the message line, and marks the
// document modified. With URLs, ResultUnsaved alone makes the title and the closing question treat
// it as unsaved.
void TFmMein::ShowListing(Listed listed) {
    std::size_t n = listed.count;
    SetStatusText(QStringLiteral("Listing Count = %1").arg(n));
    SetPane(Btext, std::move(listed.pane));
    SetResultUnsaved(true);
    if (n > 0) {
        WriteLog(QStringLiteral("        ") + Edit1->text() + u' ' + QString::number(n) +
                 QStringLiteral("個のデータをリスト化"));
    } else {
        Btext->document()->setModified(true);
        WriteLog(QStringLiteral(" Error　") + Edit1->text() + QString::fromUtf8(kNoUrlsText));
        if (mnDlg2->isChecked()) Notice(tr(kNoUrlsText));
    }
}

// Only names change here, nothing is written: page.htm becomes page.lst in the save dialog, its
// file type and the header alike.
void TFmMein::SetOutputName(const QString& ext, SaveType type) {
    QString name = LocalChangeExt(Save1.file_name, ext);
    CurrentFileName = name;
    Save1.file_name = name;
    Save1.filter_index = FilterIndex(type);
    SetHeaderText(0, name);
}

// CB3 and CB5 each stand alone and clear the other four boxes. Clearing a box does nothing
// further, as these handlers return when their box is off.
void TFmMein::CB3Click() {
    if (!CB3->isChecked()) return;
    for (QCheckBox* b : {CB1, CB2, CB4, CB5}) b->setChecked(false);
}

void TFmMein::CB5Click() {
    if (!CB5->isChecked()) return;
    for (QCheckBox* b : {CB1, CB2, CB3, CB4}) b->setChecked(false);
}

// The sender stays on beside CB1, CB2 and CB4; only CB3, CB5 and the text in Edit4 give way.
void TFmMein::CB4Click(QCheckBox* sender) {
    if (!sender->isChecked()) return;
    CB3->setChecked(false);
    Edit4->clear();
    CB5->setChecked(false);
}

// ---- Replace and delete ----

void TFmMein::btREPClick(QAction* sender) {
    if (!HasLines(Btext)) return;
    // Any sender other than these two means delete.
    ReplaceMode = (sender == btREP || sender == mnRep) ? ReplaceKind::Replace : ReplaceKind::Delete;
    ReplaceInSource();
}

void TFmMein::ReplaceInSource() {
    // An empty replacement is refused only when replacing; removing text is what the delete mode
    // is for.
    if (Edit2->text().isEmpty() || (ReplaceMode == ReplaceKind::Replace && Edit3->text().isEmpty())) {
        Notice(QStringLiteral("対象文字が未入力です"));
        return;
    }
    std::string search = FieldText(Edit2);
    std::string replacement = FieldText(Edit3);
    // Text left over in Edit3 must not be put in when deleting.
    if (ReplaceMode == ReplaceKind::Delete) replacement.clear();
    ReplaceSource(
        [search, replacement](const std::string& source, CodePage cp) -> std::optional<std::string> {
            return ReplaceInLines(source, search, replacement, cp);
        });
}

// Replaces the source text by what `make` gives. `make` runs on the worker, so it must not touch
// widgets; nullopt from it means no change, and false is returned. Undo copy and pane are set only
// after the worker has finished, so a stop or an error leaves both as they were.
bool TFmMein::ReplaceSource(std::function<std::optional<std::string>(const std::string&, CodePage)> make) {
    std::shared_ptr<const std::string> current = PaneBytesShared(Btext);
    CodePage cp = DocCodePage;
    PaneStyle style = PaneStyleOf(Btext);
    platform::BusyScope busy(platform_);
    // `make` may hold a whole new text: moved, not copied.
    std::optional<Listed> l =
        InBackground([=, make = std::move(make)](JobControl& control) -> std::optional<Listed> {
            std::optional<std::string> made = make(*current, cp);
            if (!made) return std::nullopt;
            control.ThrowIfCancelled();
            Listed r;
            r.undo.SetText(*current);
            control.Progress(30);
            r.pane = MakePaneResult(ToPaneText(*made, cp), cp, style, current, control, 30);
            return r;
        });
    if (!l) return false;
    SaveUndo(std::move(l->undo));
    SetPane(Btext, std::move(l->pane));
    SetResultUnsaved(true);
    return true;
}

// ---- Link page ----

void TFmMein::HTML1Click() {
    {
        dialogs::TFmLinkOption dialog(this, LinkTextMode);
        platform_.RunModal(&dialog);
    }
    // Any other value counts as 0, so a mode of 2 makes the page with 0.
    if (LinkTextMode != 0 && LinkTextMode != 1) LinkTextMode = 0;
    MakeLinkPage();
}

// Builds the page from the source pane and writes it to a file of its own; the pane, its code page
// and its unsaved state stay as they are.
void TFmMein::MakeLinkPage() {
    if (!HasLines(Btext)) return;
    std::shared_ptr<const std::string> source = PaneBytesShared(Btext);
    int mode = LinkTextMode;
    CodePage cp = DocCodePage;
    std::string page;
    {
        platform::BusyScope busy(platform_);
        page = InBackground([=](JobControl&) { return kirrow::MakeLinkPage(SplitLines(*source), mode, cp); });
    }
    // Copied before the type and name are changed below, so that a stopped write can bring back
    // the whole dialog state.
    platform::FileDialogState before = Save1;
    Save1.filter_index = FilterIndex(SaveType::Html);
    Save1.file_name = Utf8(kLinkPageName);
    if (!RunSaveDialog()) return;
    // Written on the worker, put in place here once the write was not
    // stopped: a stopped write leaves no page, and the save name as it was.
    QSaveFile file(Save1.file_name);
    // QSaveFile writes to a temporary file, so an existing page stays untouched until Commit, and
    // leaving early by an exception discards what was written.
    OpenForWriting(file);
    platform::BusyScope busy(platform_);
    try {
        // Captured by reference: `file` and `page` belong to this call, which must not end before
        // the worker does.
        InBackground([&](JobControl& control) {
            // Passing the control makes the write stoppable and also has it synced to disk before
            // the commit.
            WriteToDisk(file, page, &control);
            return true;
        });
    } catch (const WorkCancelled&) {
        Save1 = before;
        throw;
    }
    Commit(file);
}

}  // namespace kirrow::app
