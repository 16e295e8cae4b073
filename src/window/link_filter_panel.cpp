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

LinkFilterPanel::LinkFilterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FilterPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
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
    exclude_ = field("LbExclude", tr("除外語"), "EdExclude",
                     tr("この語を含むURLはリストにしません（カンマか空白で区切って複数）"));
    match_ = field("LbMatch", tr("一致"), "EdMatch",
                   tr("この正規表現に合うURLだけをリストにします（(?i) で大文字小文字を無視）"));
    skip_ = field("LbSkip", tr("除外パターン"), "EdSkip",
                  tr("この正規表現に合うURLはリストにしません（(?i) で大文字小文字を無視）"));
    same_host_ = MakeCheckBox(this, "CBSameHost", tr("同一ホストのみ"));
    same_host_->setToolTip(tr("ベースアドレスと同じホストのURLだけをリストにします"));
    row->addWidget(same_host_);
    connect(same_host_, &QCheckBox::toggled, this, &LinkFilterPanel::changed);
}

QString LinkFilterPanel::ExcludeWords() const { return exclude_->text(); }
QString LinkFilterPanel::MatchPattern() const { return match_->text(); }
QString LinkFilterPanel::SkipPattern() const { return skip_->text(); }
bool LinkFilterPanel::SameHost() const { return same_host_->isChecked(); }

void LinkFilterPanel::SetFilters(const QString& exclude, const QString& match, const QString& skip,
                                 bool same_host) {
    exclude_->setText(exclude);
    match_->setText(match);
    skip_->setText(skip);
    same_host_->setChecked(same_host);
}

}  // namespace kirrow::app
