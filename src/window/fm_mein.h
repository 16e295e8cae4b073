// TFmMein: the main window and its workspace. The class is split by subsystem:
// fm_mein.cpp (layout, looks, reporting), fm_mein_setup.cpp (controls,
// actions, menus, tool bar), fm_mein_documents.cpp (new, open, drop, save,
// close), fm_mein_panes.cpp (pane tools and undo), fm_mein_commands.cpp
// (extraction, listing, replace, link page), and the settings, clipboard,
// disposal, stock, archive and job files. Its controls and state are the
// private base TFmMeinParts; tests reach them through TFmMeinTest.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <QEventLoop>
#include <QFont>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "window/aria2_link.h"
#include "window/address_open.h"
#include "window/auto_listing.h"
#include "rules/background_job.h"
#include "window/clipboard_watch.h"
#include "rules/control_file.h"
#include "window/live_count.h"
#include "window/lzh_archive.h"
#include "window/source_disposal.h"
#include "window/stock.h"
#include "window/work_ahead.h"
#include "kirrow_version.h"
#include "convert/dl_kind.h"
#include "platform/platform.h"
#include "text/code_page.h"
#include "text/line_list.h"

class QAction;
class QCheckBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSaveFile;
class QPushButton;
class QStandardItemModel;
class QToolBar;
class QToolButton;

namespace kirrow {
struct ListFilters;
}

namespace kirrow::platform {
class IniFile;
}

namespace kirrow::dialogs {
class TFmDown;
enum class DownMode;
class TFmRenzoku;
struct DocumentView;
}  // namespace kirrow::dialogs

namespace kirrow::app {

class DocumentBin;
class PaneDocument;
struct PaneStyle;

// A command stopped by "中止" (Esc) or by closing the window: nothing of it
// was applied.
struct WorkCancelled : std::exception {
    const char* what() const noexcept override { return "work cancelled"; }
};
// A command that came while another works (a drop, the clipboard watch).
struct WorkRefused : std::exception {
    const char* what() const noexcept override { return "work refused"; }
};

// A pane's new text made off the GUI thread: its document and its bytes in
// the document's code page (none when they cannot be written in it).
struct PaneResult {
    std::shared_ptr<PaneDocument> doc;
    std::shared_ptr<const std::string> bytes;
    bool unchanged = false;  // the same bytes as the pane held
};
class LinkFilterPanel;

// The three looks of the panes and the fields: state that commands test.
enum class Look { Locked, Active, Inactive };

// The window's controls under their form names and the workspace state. A
// private base of TFmMein: only the window and its test accessor see it.
struct TFmMeinParts {
    // ---- Controls ----
    QToolBar* ToolBar1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPlainTextEdit* Btext = nullptr;
    QPlainTextEdit* Ctext = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QCheckBox* CB1 = nullptr;
    QCheckBox* CB2 = nullptr;
    QCheckBox* CB3 = nullptr;
    QCheckBox* CB4 = nullptr;
    QCheckBox* CB5 = nullptr;
    QCheckBox* cbIMG = nullptr;
    QLabel* LbOnly = nullptr;  // "のみ有効"
    QLabel* LbAlso = nullptr;  // "も有効"
    QPushButton* SpB1 = nullptr;
    QPushButton* SpB2 = nullptr;
    QPushButton* SpB3 = nullptr;
    QPushButton* btFromClip = nullptr;
    QHeaderView* HC1 = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QProgressBar* PB1 = nullptr;

    // Tool bar.
    QAction *BtOpen, *btClose, *BtNew, *BtSave, *btTag, *btListing, *btMakListOll, *btUndo, *btREP, *btCUT,
        *btGetRight, *btReGet, *btIria, *btRenzoku, *btReList, *btStokIn, *btStokOut, *btStokclr, *tbAllclear,
        *btEND;
    // Main menu. An item that always changes with its tool button is that
    // button's action (mnOpen is BtOpen; likewise mnClose, mnNew, mnSave,
    // mnEnd, mnUndo, mnDel, mnTag, mnGetRight, mnReGet, mniria, mnAria2,
    // mnRenzoku, mnReList). mnRep and mnListing are actions of their own:
    // closing a document disables btREP and btListing only.
    // Numbered names: N2 変換 (conversion), Edit6 編集, N7 オプション,
    // N12 source-file disposal (N13 未処理, Delete1, GoTo1, N23 its move folder),
    // N15 automatic listing (N17 off, N9 list only, N18 list then stock, N21 its
    // folder), N25 dialog boxes, N10 clipboard input, N14 relative paths.
    QMenu *File1, *Edit6, *N2, *DownLoad1, *N7, *N12, *N15, *mnLogfile, *N25;
    // The help menu: the manual (F1) and the program's version and licence.
    QMenu* Help1 = nullptr;
    QAction *mnManual = nullptr, *mnAbout = nullptr;
    QAction *mnOpen, *mnClose, *mnNew, *mnSave, *mnArch, *mnEnd, *mnUndo, *mnRep, *mnDel, *mnTag, *mnListing,
        *mnGetRight, *mnReGet, *mniria, *GetRight1, *ReGet1, *Iria1, *Aria21, *mnRenzoku, *mnReList, *HTML1,
        *clipwhath, *N10, *GoTo1, *Delete1, *N13, *N23, *N14, *N9, *N18, *N17, *N21, *mnLogOn, *mnLogOpen,
        *mnLogDEL, *mnDlg1, *mnDlg2, *zedu6zlist;
    // The aria2 job commands (fm_mein_jobs.cpp).
    QAction *btAria2, *mnAria2;
    // Context menus of the panes.
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Undo1, *Cut1, *Copy1, *Paste1, *Undo2, *Cut2, *Copy2, *Paste2;

    // ---- Workspace state ----
    TLightStrings UrlList;
    TLightStrings UndoList;
    QString CurrentFileName;
    QString LogFileName;
    QString UndoFileName;
    int UndoFilterIndex = 0;
    // A drop replaced the open document: its undo brings back that
    // document's name, code page and source files too.
    struct ReplacedDocument {
        QString name;
        CodePage cp = CodePage::Utf8;
        bool bom = false;
        QString sources;
    };
    std::optional<ReplacedDocument> UndoDocument;
    // The source pane holds a command's result (a listing, a job file, a
    // replacement, ...) not saved since: closing asks about it as about a
    // modified document. A save, the LZH save and the stock count as saved;
    // an opened file is no result.
    bool ResultUnsaved = false;
    bool UndoResultUnsaved = false;  // as it was when the undo copy was taken
    CodePage UndoCodePage = CodePage::Utf8;
    int LinkTextMode = 0;
    QString Current;  // the document folder the dialogs start in
    platform::FileDialogState Open1;
    platform::FileDialogState Save1;
    static inline const std::array<QString, 8> SaveTypeExtensions = {QString(),
                                                                     QStringLiteral("txt"),
                                                                     QStringLiteral("lst"),
                                                                     QStringLiteral("grx"),
                                                                     QStringLiteral("wrg"),
                                                                     QStringLiteral("iri"),
                                                                     QStringLiteral("htm"),
                                                                     QString()};
    // The open document's code page and whether it had a byte-order mark.
    CodePage DocCodePage = CodePage::Utf8;
    bool DocBom = false;

    // Job files, re-listing, sequential names (fm_mein_jobs.cpp).
    dialogs::TFmDown* FmDown = nullptr;
    dialogs::TFmRenzoku* FmRenzoku = nullptr;

    // "中止": enabled and shown in the status bar while a command works; Esc.
    QAction* btStop = nullptr;
    // The listing's further filters (fm_mein_filters.cpp): a row under the
    // tool bar that mnFilters (in N7) shows and hides, and the live count
    // of the URLs a listing would make, in status panel 2.
    QToolBar* FilterBar1 = nullptr;
    LinkFilterPanel* FilterPanel = nullptr;
    QAction* mnFilters = nullptr;
    QLabel* StatusPanel2 = nullptr;
    LiveCount* ListCount = nullptr;

    // ---- Subsystems with state of their own, which the window wires ----
    Stock TheStock;                            // fm_mein_stock.cpp
    std::unique_ptr<SourceDisposal> Disposal;  // fm_mein_disposal.cpp
    std::unique_ptr<AutoListing> AutoList;     // fm_mein_disposal.cpp, fm_mein_clipboard.cpp
    std::unique_ptr<LzhArchive> Archive;       // fm_mein_archive.cpp
    ClipboardWatch* ClipWatch = nullptr;       // fm_mein_clipboard.cpp
    AddressOpen FromAddress;                   // fm_mein_address.cpp
    QAction* mnOpenAddress = nullptr;          // "アドレスから開く" (Ctrl+L) in the file menu
    std::unique_ptr<Aria2Link> Aria2;          // fm_mein_aria2.cpp
    QAction* mnAria2Rest = nullptr;            // "残りを送信"
    QAction* mnAria2Start = nullptr;           // the option to start aria2 when none answers
    QLabel* StatusAria2 = nullptr;             // the sent downloads' progress
};

class TFmMein : public QMainWindow, private TFmMeinParts {
    Q_OBJECT

public:
    explicit TFmMein(platform::Platform& platform, QWidget* parent = nullptr);
    ~TFmMein() override;

    static inline const QString kTitle = QStringLiteral("Kirrow " KIRROW_VERSION);
    // The caption of plain notices.
    static inline const QString kProgramTitle = platform::kNoticeCaption;
    static inline const QString kIniName = QStringLiteral("kirrow.ini");
    static inline const QString kControlName = QStringLiteral("kirrow.ctr");
    // Status panel 0 once a command was stopped.
    static inline const QString kStopped = QStringLiteral("中止しました");

    // Opens the files named on the command line, as a drop of them would.
    void OpenAtStart(const QStringList& paths);
    // Runs one command: an exception it does not handle is shown in the
    // error box and the state it reached stays.
    void Run(const std::function<void()>& command);

signals:
    // A command started work off the GUI thread / its work ended (applied,
    // failed or stopped).
    void workStarted();
    void workFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The window manager's close request asks as the end command does.
    void closeEvent(QCloseEvent* event) override;

private:
    // The tests' one way to the controls and the handlers.
    friend struct TFmMeinTest;

    // ---- Shared routines ----
    void SetDocument(const QString& name);
    void CloseDocument();
    void EnableDocumentCommands(bool on);
    void DisableEditCommands();
    void EnableResultPane(bool on);
    platform::Answer AskSave();
    void WriteLog(const QString& message);
    void SaveUndo();
    void SaveUndo(TLightStrings lines);
    void SetOutputName(const QString& ext, SaveType type);
    void LayoutPanes();
    QPoint DialogPosition() const;
    QPoint NoticePosition() const;
    void Notice(const QString& text);
    platform::Answer Ask(platform::MsgKind kind, const QString& text, platform::Buttons buttons);
    void ShowError(const QString& text);

    Look LookOf(const QWidget* control) const;
    void SetLook(QWidget* control, Look look);

    void OpenOneFile(const QString& path);  // open, drop or automatic listing of a single file
    // One file as it is, or several as one text, each followed by an empty
    // line. With `undoable` the document it replaces can be taken back.
    void OpenDocuments(const QStringList& paths, bool undoable = false);
    void MatchSaveType();
    // Writes Btext to Save1's file name; false when the user declined.
    bool SaveDocument();
    void Save1TypeChange(platform::FileDialogState& state);
    // The ask-save step of close, clear all and end: false stops the command.
    bool AskToSave();
    // Writes the bytes to a temporary file beside `path` and renames it over
    // `path`; throws IoError on failure, leaving `path` as it was.
    void WriteWholeFile(const QString& path, std::string_view bytes);
    // Its steps, for a write on a worker: open and commit (the rename) on the
    // GUI thread, the writing between them on the worker, where `control`
    // shows the progress and stops it. A file never committed leaves nothing.
    static void OpenForWriting(QSaveFile& file);
    static void WriteToDisk(QSaveFile& file, std::string_view bytes, JobControl* control);
    static void Commit(QSaveFile& file);
    // Every save dialog starts in the document's own folder, else in the
    // folder documents were last opened from (Current).
    QString DocumentFolder() const;
    bool RunSaveDialog();

    // Pane text: what the user sees, and as document bytes.
    bool HasLines(const QPlainTextEdit* pane) const;
    std::string PaneBytes(const QPlainTextEdit* pane) const;
    std::string FieldText(const QLineEdit* field) const;
    QString Display(std::string_view bytes) const;
    // Replaces the whole text of Btext from a command, on the worker: a
    // different text clears the modified flag.
    void SetSourceText(const QString& text);
    void AddSourceLine(const QString& line);
    // Adds lines (each ending in "\n") after the text, on the worker; sets
    // the modified flag.
    void AddSourceText(const QString& lines);
    bool SourceModified() const;
    // Unsaved work in the source pane: edits, or a result not saved since.
    bool SourceUnsaved() const;
    // A command replaced the source text with its result (true), or the
    // text was saved, stocked or opened (false).
    void SetResultUnsaved(bool unsaved);
    // The title: the document's name, "[*]" while it is unsaved, and the
    // program's name and version.
    void ShowTitle();

    // ---- Handlers ----
    void BtOpenClick();
    void BtNewClick();
    void BtSaveClick();
    void btCloseClick();
    void tbAllclearClick();
    void mnEndClick();
    void DropDst1FileDrop(const QStringList& sorted_paths);
    // A drag or drop of local files on any control: taken for the window
    // (true), so that no field or pane types their addresses.
    bool TakeFileDrop(QEvent* event);

    void btTagClick();
    // False when nothing was extracted (or the source pane is empty).
    bool ExtractTags();
    // An extraction made but not yet shown.
    struct Extracted {
        bool found = false;
        PaneResult pane;
        std::string address;  // the page's own address, for an empty Edit1
    };
    std::optional<Extracted> Extract();  // nothing when the source pane is empty
    // The extraction itself, on a worker: `source` in code page `cp`, the
    // result pane's text made ready for a pane of `style`.
    static Extracted ExtractNow(const std::string& source, bool take_src, bool want_address, CodePage cp,
                                const PaneStyle& style, JobControl& control);
    // The extraction begun when the document opened, while the source, the
    // code page, the src box and the result pane's font are as they were
    // then; else nothing, and it is dropped.
    std::shared_ptr<WorkAhead<Extracted>> ExtractionAhead(bool take_src);
    void ApplyExtraction(Extracted e);
    void btListingClick();
    void btMakListOllClick();
    // Lists the result pane, or `extracted` (shown along with the list).
    void MakeUrlList(std::optional<Extracted> extracted = std::nullopt);
    // A new source text made off the GUI thread, with the undo copy of the old one.
    struct Listed {
        std::size_t count = 0;
        PaneResult pane;
        TLightStrings undo;
    };
    Listed ListUrls(std::shared_ptr<const std::string> links);
    void ShowListing(Listed listed);
    // Replaces the source text by make(bytes, code page), off the GUI thread,
    // with undo; false, changing nothing, when make gives nothing.
    bool ReplaceSource(std::function<std::optional<std::string>(const std::string&, CodePage)> make);
    void CB3Click();
    void CB4Click(QCheckBox* sender);
    void CB5Click();
    void btREPClick(QAction* sender);
    void ReplaceInSource();
    void HTML1Click();
    void MakeLinkPage();

    void SpB1Click();
    void SpB3Click();
    void SPB2Click();
    void HC1SectionClick(int section);
    void btUndoClick();
    // Undo1Click ... Paste2Click: the context menu of `pane`, whose undo
    // item is `undo`.
    void PaneUndo(QPlainTextEdit* pane, QAction* undo);
    void PaneCut(QPlainTextEdit* pane, QAction* undo);
    void PaneCopy(QPlainTextEdit* pane);
    void PanePaste(QPlainTextEdit* pane, QAction* undo);

    void mnLogOpenClick();
    // fm_mein_help.cpp.
    void BuildHelpMenu();
    void mnManualClick();
    void mnAboutClick();
    void mnLogDELClick();
    void zedu6zlistClick();

    // ---- Settings, clipboard, automatic listing, disposal, stock, archive ----
    // fm_mein_settings.cpp: the ini file and the control file.
    QString IniPath() const;
    QString ControlFilePath() const;
    void FormCreate();
    void FormDestroy();
    // Applies lines 1 and 3 to 5 and returns line 2; nothing when the file
    // cannot be read.
    std::optional<QString> ReadControlFile();
    void ReadIniFile();
    // What the user set stays set across runs: the filter boxes and their
    // fields, the filter row (shown or not, its fields), the download
    // dialog's fields. Stored beside the other settings.
    void ReadKeptFields(const platform::IniFile& ini);
    void WriteKeptFields(platform::IniFile& ini);
    static bool IsTrueText(const QString& text);
    void ConnectOptionCommands();
    // fm_mein_clipboard.cpp: the watch's copies, "From Clip", the automatic listing.
    void BuildClipboardWatch();
    void ClipAddressCopied(const QString& line);
    void ClipLineCopied(const QString& line);
    void N10Click();
    void btFromClipClick();
    void RunAutoListing();
    // fm_mein_disposal.cpp: the disposal and the automatic listing's items,
    // with the folder picker BD1 they borrow.
    void BuildOptionFolders();
    bool RunFolderPicker(const QString& caption, QString& folder);
    // fm_mein_stock.cpp.
    void StockIn();
    void btStokOutClick();
    void btStokclrClick();
    void ShowStock();
    // fm_mein_archive.cpp.
    void mnArchClick();
    // fm_mein_address.cpp: pages opened from their address.
    void BuildAddressOpen();
    void mnOpenAddressClick();
    // Fetches the page on a worker and opens it as a document; a failure
    // is shown in the error box.
    void OpenAddress(const QString& address);
    // A link (text/uri-list with an http(s) address) dragged over the window
    // outside the panes and fields: taken, and opened once dropped.
    bool TakeAddressDrop(QDropEvent* drop);

    // Job files, re-listing, sequential names (fm_mein_jobs.cpp).
    void CreateJobDialogs();
    // What the dialogs are lent of the open document.
    dialogs::DocumentView DocumentForDialogs() const;
    // Opens the download-destination dialog in the mode and applies its result.
    void RunJobDialog(dialogs::DownMode mode);
    void ConnectJobCommands();
    void btGetRightClick(QAction* sender);
    void GetRight1Click(QAction* sender);
    void mnReListClick();
    void btRenzokuClick();

    // ---- Work off the GUI thread (fm_mein_work.cpp) ----
    // Runs work(JobControl&) on a worker while the window stays live, with
    // the commands that touch the panes or the document disabled, and
    // returns its result. Throws WorkCancelled when stopped, the work's own
    // exception when it failed, WorkRefused while other work runs.
    template <class Work>
    auto InBackground(Work work) -> decltype(work(std::declval<JobControl&>()));
    bool Working() const;
    void BuildStopCommand();
    void BeginWork();
    void EndWork();
    void StopWork();
    // The close request while a command works: asks to stop it; true when
    // nothing works and the window may close.
    bool MayCloseWhileWorking();
    // aria2 (fm_mein_aria2.cpp): the link, its panel, menu item and option;
    // an aria2 job's text sent.
    void BuildAria2();
    void SendToAria2(const std::string& job);
    PaneStyle PaneStyleOf(const QPlainTextEdit* pane) const;
    // The pane's bytes as PaneBytes gives them, kept from when a command
    // filled the pane as long as it was not edited since.
    std::shared_ptr<const std::string> PaneBytesShared(const QPlainTextEdit* pane);
    // The kept bytes alone: none once the pane was edited.
    std::shared_ptr<const std::string> KeptBytes(const QPlainTextEdit* pane) const;
    // Makes `text` (in code page `cp`) ready for a pane, on the worker:
    // progress runs from `from` to 100 percent while it fills.
    static PaneResult MakePaneResult(const QString& text, CodePage cp, const PaneStyle& style,
                                     std::shared_ptr<const std::string> current, JobControl& control,
                                     int from);
    void SetPane(QPlainTextEdit* pane, PaneResult result);
    // A pane's text for the worker: made there from the kept bytes while the
    // pane is unedited, else taken now.
    struct PaneSource {
        std::shared_ptr<const std::string> bytes;
        QString text;
        CodePage cp = CodePage::Utf8;
        QString Text() const;
    };
    PaneSource PaneSourceOf(const QPlainTextEdit* pane);
    // Sets `pane` to make(the text of `from`), made and built on the worker,
    // as setPlainText would (the pane's undo starts empty). With `keep_same`
    // a text equal to the one `from` holds leaves `pane` as it is: false.
    using PaneMaker = std::function<QString(QString text, JobControl& control)>;
    bool FillPane(QPlainTextEdit* pane, const QPlainTextEdit* from, PaneMaker make, bool keep_same);
    // ---- The listing's further filters and its live count (fm_mein_filters.cpp) ----
    void BuildListingFilters();
    // The boxes, the fields and the filter row as the listing takes them
    // (the row only while it is shown).
    ListFilters ListingFilters() const;
    // A checked "のみ有効" or "も有効" box with an empty field.
    bool ExtensionMissing() const;
    static QString MissingExtText();
    // Why the shown filter row cannot list (a pattern that does not compile, the
    // same host without a base host); empty when it can.
    QString FilterProblem() const;
    // The checks of the filters and the base before a listing: a notice for
    // the filters, the question for an empty base or one without "://".
    // False stops the listing.
    bool ListingMayStart();
    // At the extraction: the page's own address (PageAddress of the
    // document's bytes) into an empty Edit1. UsePageAddress for an address
    // found off the GUI thread.
    void TakePageAddress(std::string_view source);
    void UsePageAddress(const std::string& address);
    // The live count's work, made from the window's state now.
    LiveCount::Work CountWork();

    // ---- Building (fm_mein_setup.cpp) ----
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildWorkspace();
    void BuildStatusBar();
    void ConnectCommands();
    QAction* MakeAction(const char* name, const QString& text, const char* icon = nullptr);
    void OnTrigger(QAction* action, std::function<void()> handler);
    void SetHeaderText(int section, const QString& text);
    QString HeaderText(int section) const;
    void SetStatusText(const QString& text);
    // What a command made and how many, in status panel 0 ("連続ファイル名作成:
    // 12 件"); closing the document blanks it.
    void ReportMade(const QString& command, std::size_t count, std::size_t folders = 0);
    // Blanks status panel 0 when it reports a command (a listing's count,
    // ReportMade's text): the document closed, or the command undone.
    void ClearCommandReport();
    void SetIriaIcon();
    enum class ReplaceKind { Replace, Delete };

    platform::Platform& platform_;
    QString program_folder_;
    QStandardItemModel* header_model_ = nullptr;
    QWidget* work_area_ = nullptr;
    ReplaceKind ReplaceMode = ReplaceKind::Replace;
    bool in_layout_ = false;

    BackgroundJob* job_ = nullptr;
    QToolButton* stop_button_ = nullptr;
    QPlainTextEdit* stand_in_ = nullptr;  // measures the panes' new documents while empty
    std::unique_ptr<DocumentBin> bin_;
    std::vector<std::pair<QObject*, bool>> paused_;
    bool close_when_stopped_ = false;
    struct BytesKept {
        const void* doc = nullptr;
        int revision = -1;
        CodePage cp = CodePage::Utf8;
        std::shared_ptr<const std::string> bytes;
    };
    BytesKept source_bytes_, result_bytes_;
    // Runs work begun ahead; waited for (after the handle below has
    // cancelled what runs) when the window goes.
    QThreadPool ahead_pool_;
    std::shared_ptr<WorkAhead<Extracted>> extraction_ahead_;
    struct AheadKey {
        const void* doc = nullptr;
        int revision = -1;
        CodePage cp = CodePage::Utf8;
        bool take_src = false;
        QFont font;
    } ahead_key_;
    QMetaObject::Connection ahead_edit_;  // drops it once the source is edited
    QString report_;                      // the last ShowReport text
    bool ending_ = false;                 // the end command has asked already
    // The result pane's text as the live count last took it; none once the
    // pane changed.
    std::shared_ptr<const QString> count_links_;
    CodePage count_cp_ = CodePage::Utf8;  // the code page the live count last used
};

template <class Work>
auto TFmMein::InBackground(Work work) -> decltype(work(std::declval<JobControl&>())) {
    using R = decltype(work(std::declval<JobControl&>()));
    if (Working()) throw WorkRefused();
    std::optional<R> result;
    std::exception_ptr error;
    bool cancelled = false;
    QEventLoop loop;
    QObject::connect(job_, &BackgroundJob::finished, &loop, &QEventLoop::quit);
    job_->Start(
        std::move(work), [&](R r) { result.emplace(std::move(r)); }, [&](std::exception_ptr e) { error = e; },
        [&] { cancelled = true; });
    // Its outcome comes back through the loop below, never before.
    BeginWork();
    // The window's own events go on while the work runs; the disabled
    // commands keep them from touching what the work will replace.
    loop.exec();
    EndWork();
    if (error) std::rethrow_exception(error);
    if (cancelled || !result) throw WorkCancelled();
    return std::move(*result);
}

}  // namespace kirrow::app
