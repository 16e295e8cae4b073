// Documents of the main window: new, open, drop, save, close, clear all, end.
#include <QCoreApplication>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <future>

#include "window/fm_mein.h"
#include "rules/local_path.h"
#include "window/pane_document.h"
#include "rules/pane_text.h"
#include "convert/replace.h"
#include "rules/file_ops.h"
#include "text/document_reader.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow::app {

using platform::Answer;
using platform::MsgKind;

// ---- Pane text ----

bool TFmMein::HasLines(const QPlainTextEdit* pane) const { return !pane->document()->isEmpty(); }

std::string TFmMein::PaneBytes(const QPlainTextEdit* pane) const {
    return FromPaneText(pane->toPlainText(), DocCodePage);
}

std::string TFmMein::FieldText(const QLineEdit* field) const {
    return FieldBytes(field->text(), DocCodePage);
}

QString TFmMein::Display(std::string_view bytes) const { return ToPaneText(bytes, DocCodePage); }

void TFmMein::SetSourceText(const QString& text) {
    if (FillPane(
            Btext, Btext, [text](const QString&, JobControl&) { return text; }, true)) {
        Btext->document()->setModified(false);
        SetResultUnsaved(true);
    }
}

void TFmMein::AddSourceText(const QString& lines) {
    FillPane(
        Btext, Btext,
        [lines](QString text, JobControl&) {
            if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
            return text + lines;
        },
        false);
    Btext->document()->setModified(true);
}

void TFmMein::AddSourceLine(const QString& line) { AddSourceText(line + u'\n'); }

bool TFmMein::SourceModified() const { return Btext->document()->isModified(); }

bool TFmMein::SourceUnsaved() const { return SourceModified() || ResultUnsaved; }

void TFmMein::SetResultUnsaved(bool unsaved) {
    ResultUnsaved = unsaved;
    ShowTitle();
}

void TFmMein::ShowTitle() {
    QString name = LocalNameOf(HeaderText(0));
    setWindowTitle(name.isEmpty() ? kTitle : name + QStringLiteral("[*] - ") + kTitle);
    setWindowModified(!name.isEmpty() && Btext && SourceUnsaved());
}

// ---- Reading ----

namespace {

// One file as the core reads it; runs on the worker. A file left half-saved
// (the reader's open error) gives an empty document and sets `unfinished`,
// for the window to say so.
Document ReadDocumentFile(const QString& path, bool& unfinished) {
    DocumentSource source;
    source.path = QFile::encodeName(path).toStdString();
    if (source.path == "-") source.path = "./-";  // a file so named, not standard input
    source.regular_only = true;                   // a FIFO or device never blocks the window
    Document doc;
    try {
        doc = ReadDocument(source);
    } catch (const DocumentOpenError&) {
        unfinished = true;
        Document empty;
        empty.cp = CodePage::Utf8;  // as a new document
        return empty;
    } catch (const DocumentTooLarge&) {
        throw WordedError(
            QCoreApplication::translate("kirrow::app::TFmMein", "ﾌｧｲﾙ %1 は 4 GB を超えるため読み込めません")
                .arg(path)
                .toStdString());
    } catch (const IoError&) {
        throw WordedError(QCoreApplication::translate("kirrow::app::TFmMein", "ﾌｧｲﾙ %1 を読み込めません")
                              .arg(path)
                              .toStdString());
    }
    return doc;
}

}  // namespace

void TFmMein::OpenOneFile(const QString& path) { OpenDocuments({path}); }

void TFmMein::OpenDocuments(const QStringList& paths, bool undoable) {
    // Everything is read and made ready first: a file that fails midway (a
    // read error, no memory) or a stop leaves the open document, its code
    // page and source files as they were.
    struct Opened {
        QStringList unfinished;
        CodePage cp;
        bool bom;
        PaneResult pane;
        std::shared_ptr<WorkAhead<Extracted>> ahead;
        std::optional<TLightStrings> undo;  // of the replaced text
    };
    // The document replaced, as it was: its text, names, code page and
    // source files.
    std::shared_ptr<const std::string> replaced_text = undoable ? PaneBytesShared(Btext) : nullptr;
    ReplacedDocument replaced{CurrentFileName, DocCodePage, DocBom, Disposal->SourceFiles()};
    QString replaced_save_name = Save1.file_name;
    int replaced_save_type = Save1.filter_index;
    bool replaced_unsaved = SourceUnsaved();
    bool several = paths.size() > 1;
    Opened kept{{}, DocCodePage, DocBom, {}, {}, {}};
    PaneStyle style = PaneStyleOf(Btext);
    // The extraction most likely next, begun beside the filling of the pane.
    extraction_ahead_.reset();
    PaneStyle result_style = PaneStyleOf(Ctext);
    bool take_src = cbIMG->isChecked();
    QThreadPool* pool = &ahead_pool_;
    Opened opened;
    {
        platform::BusyScope busy(platform_);
        opened = InBackground([=](JobControl& control) {
            Opened o = kept;
            if (replaced_text) o.undo.emplace().SetText(*replaced_text);
            // One file: the extraction starts from a guess of the pane's bytes
            // made from the file itself, checked once the pane's own are made.
            std::shared_ptr<const std::string> guessed;
            QString text;
            for (qsizetype i = 0; i < paths.size(); ++i) {
                control.ThrowIfCancelled();
                bool unfinished = false;
                Document doc = ReadDocumentFile(paths[i], unfinished);
                if (unfinished) o.unfinished << paths[i];
                if (i == 0) {
                    o.cp = doc.cp;
                    o.bom = doc.bom;
                }
                std::future<std::string> guess;
                if (!several && !doc.text.empty()) {
                    guess = std::async(std::launch::async, [raw = doc.text] { return CrlfText(raw); });
                }
                text += ToPaneLines(doc.text, doc.cp);
                if (guess.valid()) {
                    guessed = std::make_shared<const std::string>(guess.get());
                    o.ahead = WorkAhead<Extracted>::Start(
                        *pool, [guessed, cp = doc.cp, take_src, result_style](JobControl& ahead) {
                            return ExtractNow(*guessed, take_src, true, cp, result_style, ahead);
                        });
                }
                // Several files: each followed by one more line break, an
                // empty line after every file.
                if (several) text += u'\n';
                control.Progress(static_cast<std::size_t>(i + 1), static_cast<std::size_t>(paths.size()) * 5);
            }
            if (several && !text.isEmpty()) {
                // Several files: the pane's bytes made again beside it (a text
                // the code page cannot hold gives nothing ahead).
                o.ahead = WorkAhead<Extracted>::Start(
                    *pool, [text, cp = o.cp, take_src, result_style](JobControl& ahead) {
                        return ExtractNow(FromPaneText(text, cp), take_src, true, cp, result_style, ahead);
                    });
            }
            o.pane = MakePaneResult(text, o.cp, style, nullptr, control, 20);
            if (guessed) {
                // Worked on what the pane holds, or not used at all.
                if (o.pane.bytes && *o.pane.bytes == *guessed) {
                    o.pane.bytes = guessed;
                } else {
                    o.ahead.reset();
                }
            }
            return o;
        });
    }
    for (const QString& path : opened.unfinished) {
        Ask(MsgKind::Error,
            QStringLiteral("指定ファイル ") + LocalNameOf(path) +
                QStringLiteral(
                    "は保存の途中でした。処理により当該ファイルは失われたため、再度保存を実行してください。"),
            platform::kYes);
    }
    Disposal->SetSources(paths);
    DocCodePage = opened.cp;
    DocBom = opened.bom;
    SetPane(Btext, std::move(opened.pane));
    extraction_ahead_ = std::move(opened.ahead);
    const QTextDocument* doc = Btext->document();
    ahead_key_ = {doc, doc->revision(), DocCodePage, take_src, Ctext->document()->defaultFont()};
    // An edit makes it useless: its memory goes at once.
    ahead_edit_ = connect(doc, &QTextDocument::contentsChanged, this, [this, doc] {
        if (extraction_ahead_ && doc->revision() != ahead_key_.revision) extraction_ahead_.reset();
    });
    SetDocument(paths.front());
    if (opened.undo) {
        SaveUndo(std::move(*opened.undo));
        UndoCodePage = replaced.cp;
        UndoFileName = replaced_save_name;
        UndoFilterIndex = replaced_save_type;
        UndoResultUnsaved = replaced_unsaved;
        UndoDocument = std::move(replaced);
    }
}

void TFmMein::BtOpenClick() {
    if (!platform_.RunOpenDialog(this, Open1)) return;
    OpenDocuments(Open1.files);
}

void TFmMein::DropDst1FileDrop(const QStringList& paths) {
    if (paths.isEmpty()) return;
    if (LocalFileExt(paths.front()).toUpper() == QLatin1String(".URL")) {
        TLightStrings shortcut;
        shortcut.LoadFromFile(QFile::encodeName(paths.front()).toStdString());
        std::string address = ShortcutAddress(shortcut);
        Edit1->setText(ToPaneText(address, DetectCodePage(address)));
        SetLook(Edit1, Look::Active);
        return;
    }
    // The dropped files replace the document: unsaved changes and results
    // are asked about first, as closing does.
    if (SourceUnsaved()) {
        MatchSaveType();
        if (!AskToSave()) return;
    }
    // A document replaced can be taken back with "元に戻す".
    OpenDocuments(paths, LookOf(Btext) == Look::Active);
}

void TFmMein::OpenAtStart(const QStringList& paths) {
    QStringList full;
    for (const QString& p : paths) full << QFileInfo(p).absoluteFilePath();
    SortCaseBlind(full);
    DropDst1FileDrop(full);
}

namespace {

// The local files a drag carries; none for text and web addresses.
QStringList LocalFiles(const QMimeData* mime) {
    QStringList paths;
    if (!mime || !mime->hasUrls()) return paths;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

// Copy, never move: the source keeps its files.
void AcceptAsCopy(QDropEvent* event) {
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

}  // namespace

bool TFmMein::TakeFileDrop(QEvent* event) {
    auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    QStringList paths = LocalFiles(drop->mimeData());
    if (paths.isEmpty()) return false;
    AcceptAsCopy(drop);
    if (type != QEvent::Drop) return true;
    SortCaseBlind(paths);
    // Opened once the drop has ended, so that a question about unsaved
    // changes does not hold the program the files came from.
    QMetaObject::invokeMethod(
        this, [this, paths] { Run([this, paths] { DropDst1FileDrop(paths); }); }, Qt::QueuedConnection);
    return true;
}

bool TFmMein::TakeAddressDrop(QDropEvent* drop) {
    const QString address = AddressOpen::DraggedAddress(drop->mimeData());
    if (address.isEmpty() || AddressOpen::TakesText(childAt(drop->position().toPoint()))) return false;
    AcceptAsCopy(drop);
    if (drop->type() != QEvent::Drop) return true;
    // Fetched once the drop has ended: the browser it came from is not held.
    QMetaObject::invokeMethod(
        this, [this, address] { Run([this, address] { OpenAddress(address); }); }, Qt::QueuedConnection);
    return true;
}

void TFmMein::dragEnterEvent(QDragEnterEvent* event) {
    if (!TakeFileDrop(event)) TakeAddressDrop(event);
}

void TFmMein::dragMoveEvent(QDragMoveEvent* event) {
    if (!TakeFileDrop(event)) TakeAddressDrop(event);
}

void TFmMein::dropEvent(QDropEvent* event) {
    if (!TakeFileDrop(event)) TakeAddressDrop(event);
}

// ---- New ----

void TFmMein::BtNewClick() {
    QString folder = Open1.initial_dir;
    if (folder.isEmpty()) folder = Save1.initial_dir;
    if (folder.isEmpty()) folder = QDir::currentPath();
    if (!QFileInfo(folder).isDir()) folder = program_folder_;
    QString name = JoinPath(folder.trimmed(), QStringLiteral("新規文書.txt"));
    Disposal->Forget();
    // The pane holds Unicode text; a new document is saved as UTF-8.
    DocCodePage = CodePage::Utf8;
    DocBom = false;
    SetDocument(name);
}

// ---- Saving ----

void TFmMein::MatchSaveType() {
    QString ext = LocalFileExt(Save1.file_name);
    QString lower;
    for (QChar c : ext) lower += (c >= u'A' && c <= u'Z') ? c.toLower() : c;
    SaveType type = SaveType::Any;
    if (lower == QLatin1String(".txt"))
        type = SaveType::Text;
    else if (lower == QLatin1String(".lst"))
        type = SaveType::List;
    else if (lower == QLatin1String(".grx"))
        type = SaveType::GetRight;
    else if (lower == QLatin1String(".wrg"))
        type = SaveType::ReGet;
    else if (lower == QLatin1String(".iri"))
        type = SaveType::Iria;
    else if (lower == QLatin1String(".htm") || lower == QLatin1String(".html"))
        type = SaveType::Html;
    Save1.filter_index = FilterIndex(type);
    Save1.default_ext = SaveTypeExtensions[Save1.filter_index];
}

void TFmMein::Save1TypeChange(platform::FileDialogState& state) {
    int i = state.filter_index;
    if (i < 1 || i > 7) return;
    state.default_ext = SaveTypeExtensions[i];
    state.file_name = LocalChangeExt(CurrentFileName, u'.' + SaveTypeExtensions[i]);
}

QString TFmMein::DocumentFolder() const {
    QString folder = LocalDirOf(CurrentFileName);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return Open1.initial_dir.isEmpty() ? QDir::homePath() : Open1.initial_dir;
}

bool TFmMein::RunSaveDialog() {
    Save1.initial_dir = DocumentFolder();
    return platform_.RunSaveDialog(this, Save1,
                                   [this](platform::FileDialogState& state) { Save1TypeChange(state); });
}

namespace {

[[noreturn]] void CannotWrite(QSaveFile& file) {
    file.cancelWriting();
    throw WordedError(QCoreApplication::translate("kirrow::app::TFmMein", "ﾌｧｲﾙ %1 を作成できません")
                          .arg(file.fileName())
                          .toStdString());
}

}  // namespace

void TFmMein::OpenForWriting(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly)) CannotWrite(file);
}

void TFmMein::WriteToDisk(QSaveFile& file, std::string_view bytes, JobControl* control) {
    // In pieces, so that a worker shows its progress and can be stopped.
    constexpr std::size_t kPiece = std::size_t{4} << 20;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        std::string_view piece = bytes.substr(at, kPiece);
        if (file.write(piece.data(), static_cast<qint64>(piece.size())) !=
            static_cast<qint64>(piece.size())) {
            CannotWrite(file);
        }
        if (control) {
            control->ThrowIfCancelled();
            control->Progress(at + piece.size(), bytes.size());
        }
    }
    // What the rename then finds on the disk already.
    if (control && !platform::SyncToDisk(file)) CannotWrite(file);
}

void TFmMein::Commit(QSaveFile& file) {
    if (!file.commit()) CannotWrite(file);
}

void TFmMein::WriteWholeFile(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    OpenForWriting(file);
    WriteToDisk(file, bytes, nullptr);
    Commit(file);
}

bool TFmMein::SaveDocument() {
    QString text = Btext->toPlainText();
    CodePage cp = DocCodePage;
    if (!Encodable(text, cp)) {
        // Pasted characters Shift-JIS cannot hold: offer UTF-8 rather than
        // writing replacement bytes.
        Answer a =
            Ask(MsgKind::Confirmation,
                QStringLiteral("この文書には Shift-JIS で保存できない文字があります。UTF-8 で保存しますか？"),
                platform::kYes | platform::kNo);
        if (a != Answer::Yes) return false;
        cp = CodePage::Utf8;
    }
    std::string bytes = FromPaneText(text, cp);
    if (DocBom && cp == CodePage::Utf8) bytes.insert(0, kUtf8Bom);
    WriteWholeFile(Save1.file_name, bytes);
    DocCodePage = cp;
    Btext->document()->setModified(false);
    SetResultUnsaved(false);
    return true;
}

void TFmMein::BtSaveClick() {
    MatchSaveType();
    if (RunSaveDialog()) SaveDocument();
}

bool TFmMein::AskToSave() {
    if (!SourceUnsaved()) return true;
    switch (AskSave()) {
        case Answer::Yes:
            return RunSaveDialog() && SaveDocument();
        case Answer::No:
            return true;
        default:
            return false;
    }
}

// ---- Close, clear all, end ----

void TFmMein::btCloseClick() {
    MatchSaveType();
    if (!AskToSave()) return;
    Btext->clear();
    Btext->document()->setModified(false);
    CloseDocument();
}

void TFmMein::tbAllclearClick() {
    if (Ask(MsgKind::Warning, QStringLiteral("クリップボードデータとリストデータを全消去します。"),
            platform::kYes | platform::kNo) != Answer::Yes) {
        return;
    }
    MatchSaveType();
    if (!AskToSave()) return;
    Btext->clear();
    Btext->document()->setModified(false);
    CloseDocument();
    TheStock.Clear();
    ShowStock();
    if (HasLines(Ctext)) {
        Ctext->clear();
        EnableResultPane(false);
        tbAllclear->setEnabled(false);
    }
}

void TFmMein::mnEndClick() {
    if (!AskToSave()) return;
    ending_ = true;
    close();
}

void TFmMein::closeEvent(QCloseEvent* event) {
    if (!MayCloseWhileWorking() || !Aria2->MayEnd()) {
        event->ignore();
        return;
    }
    bool go = ending_;
    ending_ = false;
    if (!go) Run([this, &go] { go = AskToSave(); });
    if (go) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace kirrow::app
