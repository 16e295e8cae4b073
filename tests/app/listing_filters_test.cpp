// The listing's further filters in the window: the page's own address as
// the base, the filter row of the options menu, the checks before listing,
// the question for a base without "://", and the live count.
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

#include "window/link_filter_panel.h"
#include "fixture.h"

using kirrow::platform::Answer;
using kirrow::platform::MsgKind;
using kirrow::test::Window;

namespace {

// The tests put links into the result pane, by extraction, directly or by typing, then set a base,
// extension boxes and the filter row, and compare two results: the live count in status panel 2
// and the text that the listing command leaves in the source pane. Questions and notices go to the
// scripted platform, which answers from a queue and keeps them for checking. The count is worked
// out with a delay, so the tests read it through Count, which waits for it. The message texts here
// are compared word for word.
const QString kEmptyBase =
    QStringLiteral("ベースアドレスが入力されていません。このまま処理してかまいませんか？");
const QString kSchemeless =
    QStringLiteral("ベースアドレスが http:// などで始まっていません。このまま処理してかまいませんか？");
const QString kSameHost = QStringLiteral("「同一ホストのみ」には、ホスト名のあるベースアドレスが必要です。");
const QString kCannotList = QStringLiteral("リスト不可");
const QString kLinks =
    QStringLiteral("a.jpg\nb.png\nthumb/c.jpg\nhttp://other.example/d.jpg\nAD/e.jpg\nf.gif\n");

// The filter row's fields and the boxes' extension fields of one listing.
struct Filters {
    // Each field has a default, so a data row names only the filters it sets; designated
    // initializers must keep this order of declaration.
    QString exclude = {};
    QString match = {};
    QString skip = {};
    bool same_host = false;
    QString only = {};  // "のみ有効" checked with this text
    QString also = {};  // "も有効" checked with this text
};

// Finds the field by its object name inside the panel and gives null for an unknown one, so the
// name must be that of an existing line edit.
QLineEdit* Field(Window& t, const char* name) { return t.ui->FilterPanel->findChild<QLineEdit*>(name); }
QCheckBox* SameHost(Window& t) { return t.ui->FilterPanel->findChild<QCheckBox*>("CBSameHost"); }

// Fills the filter row (shown first) as a user would.
void SetFilters(Window& t, const QString& exclude, const QString& match, const QString& skip,
                bool same_host) {
    // The action toggles, so it is triggered only while unchecked; otherwise a row already shown
    // would be hidden, and hidden filters do not act.
    if (!t.ui->mnFilters->isChecked()) t.ui->mnFilters->trigger();
    Field(t, "EdExclude")->setText(exclude);
    Field(t, "EdMatch")->setText(match);
    Field(t, "EdSkip")->setText(skip);
    SameHost(t)->setChecked(same_host);
}

// Takes the place of an extraction: fills the links pane and enables it, without opening a page or
// touching the base address.
void SetLinks(Window& t, const QString& links) {
    t.ui->Ctext->setPlainText(links);
    t.ui.EnableResultPane(true);
}

// Looks through all messages, not just the last, so that a later message cannot hide the question.
bool AskedAbout(const Window& t, const QString& question) {
    for (const auto& m : t.platform.messages) {
        if (m.text == question) return true;
    }
    return false;
}

// Status panel 2 once the live count has caught up.
QString Count(Window& t) {
    // Waits up to ten seconds. On a timeout it returns a text that equals no expected count, so
    // the comparison in the test fails and shows why.
    if (!QTest::qWaitFor([&] { return !t.ui->ListCount->Pending(); }, 10000))
        return QStringLiteral("(pending)");
    return t.ui->StatusPanel2->text();
}
QString CountOf(int n) { return QStringLiteral("リスト予定 %1 件").arg(n); }

}  // namespace

// Lets a whole Filters value travel through addColumn and QFETCH. It has to stand outside the
// unnamed namespace and after the complete struct.
Q_DECLARE_METATYPE(Filters)

class ListingFiltersTest : public QObject {
    Q_OBJECT

private slots:
    // At the extraction the page's own address fills an empty base, and the
    // listing then asks nothing; a typed base wins.
    void PageAddressBecomesBase_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("list");
        const QByteArray base_page =
            "<html><head><base href=\"http://srv.example/docs/\"></head><body><a href=\"a.jpg\">a</a>\r\n";
        QTest::newRow("base href") << base_page << ""
                                   << "http://srv.example/docs/"
                                   << "http://srv.example/docs/a.jpg\n";
        // The base keeps the page's file name, yet the listing replaces index.html with a.jpg:
        // links are resolved against the folder of the address.
        QTest::newRow("saved from")
            << QByteArray(
                   "<!-- saved from url=(0031)http://srv.example/p/index.html -->\r\n<a href=\"a.jpg\">\r\n")
            << ""
            << "http://srv.example/p/index.html"
            << "http://srv.example/p/a.jpg\n";
        QTest::newRow("typed base wins") << base_page << "http://typed.example/"
                                         << "http://typed.example/"
                                         << "http://typed.example/a.jpg\n";
        // With no address in the page the base stays empty, the listing asks, and after Yes the
        // link is listed as it stands.
        QTest::newRow("no address") << QByteArray("<a href=\"a.jpg\">\r\n") << ""
                                    << ""
                                    << "a.jpg\n";
        // An address without "://" is not taken over, so this row ends like the one without any
        // address.
        QTest::newRow("address without ://")
            << QByteArray("<base href=\"srv.example/\"><a href=\"a.jpg\">\r\n") << ""
            << ""
            << "a.jpg\n";
        // 日本語 in the text, 表 in the address (0x5C its second byte).
        QTest::newRow("CP932 page")
            << QByteArray(
                   "<p>\x93\xfa\x96\x7b\x8c\xea</p><base href=\"http://srv.example/\x95\x5c/\">\r\n"
                   "<a href=\"a.jpg\">\r\n")
            << ""
            << "http://srv.example/表/"
            << "http://srv.example/表/a.jpg\n";
    }
    void PageAddressBecomesBase() {
        QFETCH(QByteArray, page);
        QFETCH(QString, typed);
        QFETCH(QString, base);
        QFETCH(QString, list);
        Window t;
        t.Open(t.File("page.html", page.toStdString()));
        // Set between opening and extracting, because it is the extraction that decides whether
        // the base is empty and may be filled.
        t.ui->Edit1->setText(typed);
        t.Trigger(t.ui->btTag);
        QCOMPARE(t.ui->Edit1->text(), base);
        // Queued for every row, but used only where the base stayed empty and the question comes.
        t.platform.answers = {Answer::Yes};
        t.Trigger(t.ui->btListing);
        QCOMPARE(t.Source(), list);
        // Ties the question to the base in both directions: asked when it is empty, not asked when
        // it was typed or found in the page.
        QCOMPARE(AskedAbout(t, kEmptyBase), base.isEmpty());
    }

    // Extracting and listing at once takes the address the same way.
    void ExtractAndListTakesPageAddress() {
        Window t;
        t.Open(t.File("page.html",
                      "<!-- saved from url=(0022)http://srv.example/g/ -->\r\n<a href=\"x.jpg\">\r\n"));
        t.Trigger(t.ui->btMakListOll);
        QCOMPARE(t.ui->Edit1->text(), QStringLiteral("http://srv.example/g/"));
        QCOMPARE(t.Source(), QStringLiteral("http://srv.example/g/x.jpg\n"));
        QVERIFY(t.platform.messages.empty());
    }

    // The row is hidden at start; the options item shows and hides it, and
    // the panes below keep their layout in the room that is left.
    void FilterRowFromOptionsMenu() {
        Window t;
        QVERIFY(t.ui->FilterBar1->isHidden());
        QVERIFY(!t.ui->mnFilters->isChecked());
        QVERIFY(t.ui->N7->actions().contains(t.ui->mnFilters));
        for (const char* name : {"EdExclude", "EdMatch", "EdSkip"})
            QCOMPARE(Field(t, name)->text(), QString());
        QVERIFY(!SameHost(t)->isChecked());
        // Measured while the row is hidden, as the reference both for the shrinking and for the
        // return to the old height.
        int pane_height = t.ui->Btext->height();
        // Gives the pane's lower edge in window coordinates, so that it can be compared with the
        // top of the status bar.
        auto pane_bottom = [&] {
            return t.ui->Btext->mapTo(t.w.get(), QPoint(0, t.ui->Btext->height())).y();
        };

        t.ui->mnFilters->trigger();
        QVERIFY(!t.ui->FilterBar1->isHidden());
        QVERIFY(t.ui->mnFilters->isChecked());
        // The layout is redone in the event loop after the trigger, so the height is polled, not
        // read once.
        QTRY_VERIFY(t.ui->Btext->height() < pane_height);
        QVERIFY(pane_bottom() <= t.w->statusBar()->y());
        QVERIFY(t.ui->FilterBar1->geometry().bottom() < t.ui->Panel1->mapTo(t.w.get(), QPoint(0, 0)).y());
        QCOMPARE(t.ui->Ctext->height(), t.ui->Btext->height());

        t.ui->mnFilters->trigger();
        QVERIFY(t.ui->FilterBar1->isHidden());
        QTRY_COMPARE(t.ui->Btext->height(), pane_height);
    }

    // What the user set stays set: the extension boxes and their fields, the
    // filter row (shown, its fields) come back at the next start, beside the
    // other settings; "全て消去" clears none of them.
    void FiltersAreKept() {
        Window t;
        SetFilters(t, "thumbword", "matchword", "skipword", true);
        for (QCheckBox* box : {t.ui->CB1, t.ui->CB4, t.ui->cbIMG}) t.Click(box);
        t.ui->Edit5->setText("webp,avif");
        t.New();
        // Answers the question of the clear command, so that the clearing really takes place
        // before the settings are written.
        t.platform.answers.push_back(kirrow::platform::Answer::Yes);
        t.Trigger(t.ui->tbAllclear);
        t.w.reset();  // writes the settings
        std::string ini = Window::Read(t.home.filePath("kirrow.ini"));
        for (const char* word :
             {"[Filters]", "[FilterBar]", "thumbword", "matchword", "skipword", "webp,avif"})
            QVERIFY2(ini.find(word) != std::string::npos, word);
        // The second window uses the same platform and home folder, so whatever it shows beyond
        // the defaults comes from the settings file.
        t.w = std::make_unique<kirrow::app::TFmMein>(t.platform);
        // The accessor belonged to the destroyed window and must be made anew before any control
        // is reached through it.
        t.ui = kirrow::test::Ui(t.w);
        t.w->show();
        QVERIFY(!t.ui->FilterBar1->isHidden());
        QVERIFY(t.ui->mnFilters->isChecked());
        QCOMPARE(Field(t, "EdExclude")->text(), QStringLiteral("thumbword"));
        QCOMPARE(Field(t, "EdMatch")->text(), QStringLiteral("matchword"));
        QCOMPARE(Field(t, "EdSkip")->text(), QStringLiteral("skipword"));
        QVERIFY(SameHost(t)->isChecked());
        QVERIFY(t.ui->CB1->isChecked() && t.ui->CB4->isChecked() && t.ui->cbIMG->isChecked());
        // The boxes not clicked must stay off; a restore that checked every box would pass the
        // line above.
        QVERIFY(!t.ui->CB2->isChecked() && !t.ui->CB3->isChecked() && !t.ui->CB5->isChecked());
        QCOMPARE(t.ui->Edit5->text(), QStringLiteral("webp,avif"));
        // Hidden and emptied: so it starts the next time.
        t.ui->mnFilters->trigger();
        // The row was just hidden, so SetFilters shows it again in order to fill it, and the
        // trigger that follows hides it for good before the window closes.
        SetFilters(t, "", "", "", false);
        t.ui->mnFilters->trigger();
        t.w.reset();
        t.w = std::make_unique<kirrow::app::TFmMein>(t.platform);
        t.ui = kirrow::test::Ui(t.w);
        QVERIFY(t.ui->FilterBar1->isHidden());
        QCOMPARE(Field(t, "EdExclude")->text(), QString());
    }

    // Each filter of the row, and several extensions in the boxes' fields,
    // reach the listing; the live count agrees with what is listed.
    void FiltersReachListing_data() {
        QTest::addColumn<Filters>("filters");
        QTest::addColumn<QStringList>("list");
        const QString p = QStringLiteral("http://srv.example/p/");
        const QString other = QStringLiteral("http://other.example/d.jpg");
        // Four of the six links remain, sorted without regard to letter case: a.jpg comes before
        // AD/e.jpg, and the other host before srv.example.
        QTest::newRow("none") << Filters{}
                              << QStringList{other, p + "a.jpg", p + "AD/e.jpg", p + "thumb/c.jpg"};
        QTest::newRow("exclusion words, letter case ignored")
            << Filters{.exclude = "thumb, ad"} << QStringList{other, p + "a.jpg"};
        // The pattern is tried on the full address, as /p/ comes from the base alone. AD/e.jpg
        // fails by its letter case, and b.png matches but is dropped by its extension.
        QTest::newRow("match") << Filters{.match = "/p/[a-c]"} << QStringList{p + "a.jpg"};
        QTest::newRow("match ignoring case")
            << Filters{.match = "(?i)/p/[a-c]"} << QStringList{p + "a.jpg", p + "AD/e.jpg"};
        // "other" occurs only in the host name, so the skip pattern too sees the whole address.
        QTest::newRow("skip") << Filters{.skip = "thumb|other"} << QStringList{p + "a.jpg", p + "AD/e.jpg"};
        QTest::newRow("same host") << Filters{.same_host = true}
                                   << QStringList{p + "a.jpg", p + "AD/e.jpg", p + "thumb/c.jpg"};
        // Extensions may be parted by a space, as here, or by a comma, as in the next row.
        QTest::newRow("several extensions also")
            << Filters{.also = "png gif"}
            << QStringList{other, p + "a.jpg", p + "AD/e.jpg", p + "b.png", p + "f.gif", p + "thumb/c.jpg"};
        QTest::newRow("several extensions only")
            << Filters{.only = "png,gif"} << QStringList{p + "b.png", p + "f.gif"};
        // The word drops thumb/c.jpg, the pattern AD/e.jpg, and the host check the link to
        // other.example; f.gif has no extension set for it. That leaves a.jpg and the added b.png.
        QTest::newRow("all together")
            << Filters{.exclude = "thumb", .skip = "(?i)/ad/", .same_host = true, .also = "png"}
            << QStringList{p + "a.jpg", p + "b.png"};
    }
    void FiltersReachListing() {
        QFETCH(Filters, filters);
        QFETCH(QStringList, list);
        Window t;
        t.New();
        t.ui->Edit1->setText("http://srv.example/p/");
        SetLinks(t, kLinks);
        SetFilters(t, filters.exclude, filters.match, filters.skip, filters.same_host);
        // The box is clicked only when there is text for it, because a checked box with an empty
        // field makes the listing impossible.
        if (!filters.only.isEmpty()) {
            t.Click(t.ui->CB3);
            t.ui->Edit4->setText(filters.only);
        }
        if (!filters.also.isEmpty()) {
            t.Click(t.ui->CB4);
            t.ui->Edit5->setText(filters.also);
        }
        // Read before the command runs, so the count is a forecast that the listing below has to
        // confirm.
        QCOMPARE(Count(t), CountOf(list.size()));
        t.Trigger(t.ui->btListing);
        QCOMPARE(t.Source(), list.join(u'\n') + u'\n');
        QCOMPARE(t.ui->StatusPanel0->text(), QStringLiteral("Listing Count = %1").arg(list.size()));
        QVERIFY(t.platform.messages.empty());
    }

    // Hidden, the row filters nothing: what is not shown does not act.
    void HiddenRowFiltersNothing() {
        Window t;
        t.New();
        t.ui->Edit1->setText("http://srv.example/p/");
        SetLinks(t, kLinks);
        // "(" is no valid pattern, so the count first reports that nothing can be listed. Once the
        // row is hidden, neither it, the word nor the host check acts, and all four default links
        // count again.
        SetFilters(t, "thumb", "(", "", true);
        QCOMPARE(Count(t), kCannotList);
        t.ui->mnFilters->trigger();
        QCOMPARE(Count(t), CountOf(4));
        t.Trigger(t.ui->btListing);
        QVERIFY(t.Source().contains("thumb/c.jpg"));
        QVERIFY(t.platform.messages.empty());
    }

    // A filter that cannot list is a notice before any work: no question,
    // no undo copy, no new name; the live count says why.
    void FilterThatCannotList_data() {
        QTest::addColumn<QString>("match");
        QTest::addColumn<QString>("skip");
        QTest::addColumn<bool>("same_host");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("notice");
        // The expected notice stops at the opening bracket, since the reason that follows it
        // differs with the pattern; that is why the test compares only the beginning.
        QTest::newRow("match pattern") << "("
                                       << "" << false << "http://srv.example/"
                                       << "一致パターン「(」は正規表現として使えません（";
        QTest::newRow("skip pattern") << ""
                                      << "[a-" << false << "http://srv.example/"
                                      << "除外パターン「[a-」は正規表現として使えません（";
        QTest::newRow("same host, no base") << ""
                                            << "" << true << "" << kSameHost;
        // Without "://" the address gives no host to compare with, so it is refused just like an
        // empty base.
        QTest::newRow("same host, base without ://") << ""
                                                     << "" << true << "srv.example/dir/" << kSameHost;
    }
    void FilterThatCannotList() {
        QFETCH(QString, match);
        QFETCH(QString, skip);
        QFETCH(bool, same_host);
        QFETCH(QString, base);
        QFETCH(QString, notice);
        Window t;
        t.New();
        // A known text in the source pane, so that any change made by the refused listing would
        // show.
        t.TypeSource("before\n");
        t.ui->Edit1->setText(base);
        SetLinks(t, "a.jpg\n");
        SetFilters(t, "", match, skip, same_host);
        QCOMPARE(Count(t), kCannotList);
        QVERIFY2(t.ui->StatusPanel2->toolTip().startsWith(notice), qPrintable(t.ui->StatusPanel2->toolTip()));
        t.Trigger(t.ui->btListing);
        // Exactly one message: in the last two rows the base would otherwise also raise a
        // question, so the filter check has to come first.
        QCOMPARE(t.platform.messages.size(), size_t(1));
        const auto& m = t.LastMessage();
        QVERIFY2(m.text.startsWith(notice), qPrintable(m.text));
        QCOMPARE(m.text, t.ui->StatusPanel2->toolTip());
        QCOMPARE(m.kind, MsgKind::Notice);
        QCOMPARE(m.pos, t.ui.NoticePosition());
        QCOMPARE(t.Source(), QStringLiteral("before\n"));
        QVERIFY(!t.ui->btUndo->isEnabled());
        // A listing that goes through changes the ending to .lst, so .txt shows that it stopped
        // before naming the document.
        QVERIFY(t.ui->CurrentFileName.endsWith("新規文書.txt"));
    }

    // A base without "://" is asked about as an empty one is; with "://" nothing is asked.
    void BaseWithoutSchemeAsks_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("listed");
        QTest::newRow("no scheme, yes") << "srv.example/dir/" << true << Answer::Yes << true;
        QTest::newRow("no scheme, no") << "srv.example/dir/" << true << Answer::No << false;
        // No is queued although no question is expected: if one were asked after all, the listing
        // would be refused and the row would fail.
        QTest::newRow("with scheme") << "ftp://srv.example/dir/" << false << Answer::No << true;
    }
    void BaseWithoutSchemeAsks() {
        QFETCH(QString, base);
        QFETCH(bool, asked);
        QFETCH(Answer, answer);
        QFETCH(bool, listed);
        Window t;
        t.New();
        t.TypeSource("before\n");
        t.ui->Edit1->setText(base);
        SetLinks(t, "x.jpg\n");
        t.platform.answers = {answer};
        t.Trigger(t.ui->btListing);
        QCOMPARE(t.platform.messages.size(), size_t(asked ? 1 : 0));
        if (asked) {
            const auto& m = t.LastMessage();
            QCOMPARE(m.text, kSchemeless);
            QCOMPARE(m.kind, MsgKind::Warning);
            QCOMPARE(m.buttons, kirrow::platform::kYes | kirrow::platform::kNo);
            QCOMPARE(m.pos, t.ui.DialogPosition());
        }
        // Changed source, enabled undo and the .lst name go together: after No none of the three
        // may happen, after a listing all must.
        QCOMPARE(t.Source() != "before\n", listed);
        QCOMPARE(t.ui->btUndo->isEnabled(), listed);
        QCOMPARE(t.ui->CurrentFileName.endsWith("新規文書.lst"), listed);
    }

    // The count follows the code page of a document opened under the links.
    void LiveCountFollowsCodePage() {
        Window t;
        SetLinks(t, QStringLiteral("😀.jpg\n"));
        // With no document opened yet the emoji is acceptable; only the Shift-JIS page opened next
        // makes the same link impossible to list.
        QCOMPARE(Count(t), CountOf(1));
        t.Open(t.File("sjis.html", "<p>\x93\xfa\x96\x7b\x8c\xea</p>\r\n"));  // 日本語
        QCOMPARE(t.ui->DocCodePage, kirrow::CodePage::Cp932);
        QCOMPARE(Count(t), kCannotList);
        QCOMPARE(t.ui->StatusPanel2->toolTip(),
                 QStringLiteral("Shift-JIS で表せない文字があるため処理できません。"));
    }

    // Panel 2 has room for the count however narrow the window; panel 0 and
    // the progress bar keep their widths where there is room.
    void StatusPanelsHoldTheCount_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("bar");
        // A bar of -1 means that the width of the progress bar is not checked, since a narrow
        // window has no room to keep it.
        QTest::newRow("narrowest") << 649 << -1;
        QTest::newRow("wide") << 1000 << 258;
    }
    void StatusPanelsHoldTheCount() {
        QFETCH(int, width);
        QFETCH(int, bar);
        Window t;
        t.w->resize(width, t.w->height());
        // Waits until the window system has applied the new size, allowing one pixel less than
        // asked.
        QTRY_COMPARE(t.w->frameGeometry().width() >= width - 1, true);
        QCOMPARE(t.ui->StatusPanel0->width(), 365);
        if (bar > 0) QCOMPARE(t.ui->PB1->width(), bar);
        QLabel* panel = t.ui->StatusPanel2;
        // Measures a five-digit count in the panel's own font, so the check holds whatever font is
        // in use.
        QVERIFY(panel->width() >= panel->fontMetrics().horizontalAdvance(CountOf(99999)));
        QVERIFY(panel->geometry().right() <= t.w->statusBar()->width());
    }

    // Status panel 2 follows every input of the listing as the user types.
    void LiveCountFollowsTyping() {
        Window t;
        t.New();
        QCOMPARE(Count(t), QString());
        // A disabled pane ignores key presses, so it has to be enabled before the typing below.
        t.ui.EnableResultPane(true);
        QTest::keyClicks(t.ui->Ctext, "a.jpg");
        QCOMPARE(Count(t), CountOf(1));
        QTest::keyClick(t.ui->Ctext, Qt::Key_Return);
        QTest::keyClicks(t.ui->Ctext, "thumb/b.jpg");
        QCOMPARE(Count(t), CountOf(2));
        t.Click(t.ui->CB3);
        // A checked box without an extension is an error, not an empty result: the panel refuses
        // here, while the typed "png" next gives a proper count of 0.
        QCOMPARE(Count(t), kCannotList);
        QCOMPARE(t.ui->StatusPanel2->toolTip(), QStringLiteral("指定拡張子が未入力です。"));
        QTest::keyClicks(t.ui->Edit4, "png");
        QCOMPARE(Count(t), CountOf(0));
        // The second click unchecks the box, so both .jpg links count again although "png" is
        // still in its field.
        t.Click(t.ui->CB3);
        QCOMPARE(Count(t), CountOf(2));
        // The row has to be shown before typing, as a hidden field neither takes keys nor filters;
        // the word then drops thumb/b.jpg and leaves one link.
        t.ui->mnFilters->trigger();
        QTest::keyClicks(Field(t, "EdExclude"), "thumb");
        QCOMPARE(Count(t), CountOf(1));
        t.Click(SameHost(t));
        QCOMPARE(Count(t), kCannotList);
        // The typed base supplies the host the check was missing. The relative a.jpg now belongs
        // to that host and counts again.
        QTest::keyClicks(t.ui->Edit1, "http://srv.example/");
        QCOMPARE(Count(t), CountOf(1));
        t.ui->N14->trigger();  // the relative-path option counts too
        QCOMPARE(Count(t), CountOf(1));
        QTest::mouseClick(t.ui->SpB2, Qt::LeftButton);
        QCOMPARE(Count(t), QString());
    }
};

// The generated main supplies the QApplication these widgets need, and the moc file must be
// included here since the test class is declared in no header.
QTEST_MAIN(ListingFiltersTest)
#include "listing_filters_test.moc"
