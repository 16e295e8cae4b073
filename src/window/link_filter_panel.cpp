/*
 * Builds a single row of three labelled text fields and a check box, and gives their values back
 * exactly as entered. An edit to a field or a toggle of the box comes out as the one signal
 * `changed`, which carries no value, so a listener reads the state back through the getters. The
 * patterns are neither compiled nor checked here.
 */
#include "window/link_filter_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/controls.h"

namespace kirrow::app {

using dialogs::MakeCheckBox;
using dialogs::MakeEdit;
using dialogs::MakeLabel;

namespace {

const QString kWordsHint = QStringLiteral("この語を含むURLはリストにしません（カンマか空白で区切って複数）");
const QString kMatchHint =
    QStringLiteral("この正規表現に合うURLだけをリストにします（(?i) で大文字小文字を無視）");
const QString kSkipHint =
    QStringLiteral("この正規表現に合うURLはリストにしません（(?i) で大文字小文字を無視）");
const QString kHostHint = QStringLiteral("ベースアドレスと同じホストのURLだけをリストにします");

}  // namespace

LinkFilterPanel::LinkFilterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FilterPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    // Makes one label and edit pair and returns the edit. The stretch of 1 lets the three edits
    // share the spare width equally while the labels keep theirs. The text sent by `textChanged`
    // is dropped when it is passed on as `changed`.
    auto field = [&](const char* label_name, const QString& label, const char* name, const QString& hint) {
        QLabel* l = MakeLabel(this, label_name, label);
        QLineEdit* e = MakeEdit(this, name);
        l->setBuddy(e);
        e->setToolTip(hint);
        e->setClearButtonEnabled(true);
        row->addWidget(l);
        row->addWidget(e, 1);
        connect(e, &QLineEdit::textChanged, this, &LinkFilterPanel::changed);
        return e;
    };
    exclude_ = field("LbExclude", QStringLiteral("除外語"), "EdExclude", kWordsHint);
    match_ = field("LbMatch", QStringLiteral("一致"), "EdMatch", kMatchHint);
    skip_ = field("LbSkip", QStringLiteral("除外パターン"), "EdSkip", kSkipHint);
    same_host_ = MakeCheckBox(this, "CBSameHost", QStringLiteral("同一ホストのみ"));
    same_host_->setToolTip(kHostHint);
    row->addWidget(same_host_);
    connect(same_host_, &QCheckBox::toggled, this, &LinkFilterPanel::changed);
}

QString LinkFilterPanel::ExcludeWords() const { return exclude_->text(); }
QString LinkFilterPanel::MatchPattern() const { return match_->text(); }
QString LinkFilterPanel::SkipPattern() const { return skip_->text(); }
bool LinkFilterPanel::SameHost() const { return same_host_->isChecked(); }

// Each control whose value really differs emits `changed` by itself, so one call can signal up to
// four times, the earlier ones while later controls still hold their old values. Setting equal
// values emits nothing.
void LinkFilterPanel::SetFilters(const QString& exclude, const QString& match, const QString& skip,
                                 bool same_host) {
    exclude_->setText(exclude);
    match_->setText(match);
    skip_->setText(skip);
    same_host_->setChecked(same_host);
}

}  // namespace kirrow::app
