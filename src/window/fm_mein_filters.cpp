// The listing's filters beyond the extension boxes (a row shown from the
// options menu), the checks of the filters and the base before a listing,
// the page's own address as the base, and the live count of the URLs a
// listing would make (status panel 2).
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>

#include "window/fm_mein.h"
#include "window/link_filter_panel.h"
#include "rules/pane_text.h"
#include "convert/extract.h"
#include "convert/listing.h"
#include "convert/url.h"
#include "convert/url_pattern.h"
#include "language/core_text.h"
#include "text/line_store.h"

namespace kirrow::app {

using platform::Answer;
using platform::MsgKind;

namespace {

const QString kEmptyBaseQuestion =
    QStringLiteral("ベースアドレスが入力されていません。このまま処理してかまいませんか？");
const QString kCannotList = QStringLiteral("リスト不可");
const QString kSameHostWithoutHost =
    QStringLiteral("「同一ホストのみ」には、ホスト名のあるベースアドレスが必要です。");

QString CountText(std::size_t n) { return QStringLiteral("リスト予定 %1 件").arg(n); }

// Runs a function whenever the watched widget is resized.
class ResizeHook : public QObject {
public:
    ResizeHook(QObject* parent, std::function<void()> on_resize)
        : QObject(parent), on_resize_(std::move(on_resize)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) on_resize_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> on_resize_;
};

}  // namespace

void TFmMein::BuildListingFilters() {
    FilterBar1 = new QToolBar(QStringLiteral("リスト化フィルタ"), this);
    FilterBar1->setObjectName(QStringLiteral("FilterBar1"));
    FilterBar1->setMovable(false);
    FilterBar1->setFloatable(false);
    FilterPanel = new LinkFilterPanel(FilterBar1);
    FilterBar1->addWidget(FilterPanel);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, FilterBar1);
    FilterBar1->hide();

    // The item after "相対パス自動処理" shows and hides the row.
    mnFilters = FilterBar1->toggleViewAction();
    mnFilters->setObjectName(QStringLiteral("mnFilters"));
    mnFilters->setText(QStringLiteral("リスト化フィルタ"));
    mnFilters->setChecked(false);
    QList<QAction*> items = N7->actions();
    qsizetype at = items.indexOf(N14) + 1;
    N7->insertAction(at > 0 && at < items.size() ? items[at] : nullptr, mnFilters);
    // Showing or hiding the row changes the room below it, not the window.
    centralWidget()->installEventFilter(new ResizeHook(this, [this] { LayoutPanes(); }));

    ListCount = new LiveCount([this] { return CountWork(); }, StatusPanel2, this);
    auto changed = [this] { ListCount->Changed(Ctext->document()->characterCount()); };
    connect(Ctext, &QPlainTextEdit::textChanged, this, [this] { count_links_.reset(); });
    connect(Ctext, &QPlainTextEdit::textChanged, this, changed);
    // A document opened in another code page changes the bytes of the links.
    connect(Btext, &QPlainTextEdit::textChanged, this, [this, changed] {
        if (DocCodePage != count_cp_) changed();
    });
    for (QLineEdit* e : {Edit1, Edit4, Edit5}) connect(e, &QLineEdit::textChanged, this, changed);
    for (QCheckBox* b : {CB1, CB2, CB3, CB4, CB5}) connect(b, &QCheckBox::toggled, this, changed);
    for (QAction* a : {N14, mnFilters}) connect(a, &QAction::toggled, this, changed);
    connect(FilterPanel, &LinkFilterPanel::changed, this, changed);
}

ListFilters TFmMein::ListingFilters() const {
    ListFilters filters;
    filters.htm = CB1->isChecked();
    filters.gif = CB2->isChecked();
    filters.only = CB3->isChecked();
    filters.only_ext = FieldText(Edit4);
    filters.also = CB4->isChecked();
    filters.also_ext = FieldText(Edit5);
    filters.all = CB5->isChecked();
    filters.relative = N14->isChecked();
    if (!mnFilters->isChecked()) return filters;  // a hidden row filters nothing
    filters.exclude = FieldBytes(FilterPanel->ExcludeWords(), DocCodePage);
    filters.match = FieldBytes(FilterPanel->MatchPattern(), DocCodePage);
    filters.skip = FieldBytes(FilterPanel->SkipPattern(), DocCodePage);
    filters.same_host = FilterPanel->SameHost();
    return filters;
}

QString TFmMein::MissingExtText() { return tr("指定拡張子が未入力です。"); }

bool TFmMein::ExtensionMissing() const {
    return (CB3->isChecked() && Edit4->text().isEmpty()) || (CB4->isChecked() && Edit5->text().isEmpty());
}

QString TFmMein::FilterProblem() const {
    if (!mnFilters->isChecked()) return {};
    struct PatternField {
        QString name;
        QString text;
    };
    for (const PatternField& p : {PatternField{QStringLiteral("一致パターン"), FilterPanel->MatchPattern()},
                                  PatternField{QStringLiteral("除外パターン"), FilterPanel->SkipPattern()}}) {
        if (p.text.isEmpty()) continue;
        std::string why = PatternProblem(FieldBytes(p.text, DocCodePage), DocCodePage);
        if (!why.empty()) {
            return QStringLiteral("%1「%2」は正規表現として使えません（%3）。")
                .arg(p.name, p.text, Utf8(why));
        }
    }
    if (FilterPanel->SameHost() && UrlHost(FieldText(Edit1), DocCodePage).empty())
        return kSameHostWithoutHost;
    return {};
}

bool TFmMein::ListingMayStart() {
    if (QString problem = FilterProblem(); !problem.isEmpty()) {
        Notice(problem);
        return false;
    }
    std::string base = FieldText(Edit1);
    QString question;
    if (base.empty()) {
        question = kEmptyBaseQuestion;
    } else if (IsSchemelessBase(base, DocCodePage)) {
        question = tr("ベースアドレスが http:// などで始まっていません。このまま処理してかまいませんか？");
    }
    return question.isEmpty() ||
           Ask(MsgKind::Warning, question, platform::kYes | platform::kNo) == Answer::Yes;
}

void TFmMein::TakePageAddress(std::string_view source) {
    if (!Edit1->text().isEmpty()) return;  // a typed base wins
    UsePageAddress(PageAddress(source, cbIMG->isChecked(), DocCodePage));
}

void TFmMein::UsePageAddress(const std::string& address) {
    if (address.empty() || !Edit1->text().isEmpty()) return;
    Edit1->setText(Display(address));
    Edit1->setCursorPosition(0);  // the host first, in a narrow field
}

LiveCount::Work TFmMein::CountWork() {
    if (!HasLines(Ctext)) return {};
    auto refused = [](const QString& why) -> LiveCount::Work {
        return [why] { return LiveCount::Shown{kCannotList, why}; };
    };
    if (ExtensionMissing()) return refused(MissingExtText());
    ListFilters filters;
    std::string base;
    try {
        if (QString problem = FilterProblem(); !problem.isEmpty()) return refused(problem);
        filters = ListingFilters();
        base = FieldText(Edit1);
    } catch (const Error& e) {
        return refused(language::CoreText(e.message()));
    }
    // The pane's kept bytes when it was filled by a command and not edited
    // since; else only the copy of the pane is made here, and only once after
    // each change of the pane: typing in the fields of a big page copies
    // nothing. Its bytes, the lines and the count are made on the worker.
    std::shared_ptr<const std::string> kept = KeptBytes(Ctext);
    if (!kept && !count_links_) count_links_ = std::make_shared<const QString>(Ctext->toPlainText());
    CodePage cp = count_cp_ = DocCodePage;
    return [kept, links = count_links_, base, filters, cp] {
        try {
            std::string converted;
            if (!kept) converted = FromPaneText(*links, cp);
            std::string_view bytes = kept ? std::string_view(*kept) : std::string_view(converted);
            return LiveCount::Shown{CountText(UrlListing(base, filters, cp).Count(SplitLines(bytes))), {}};
        } catch (const Error& e) {
            return LiveCount::Shown{kCannotList, language::CoreText(e.message())};
        }
    };
}

}  // namespace kirrow::app
