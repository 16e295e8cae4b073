/*
 * Turns a core Message into the text shown in the window or written to the log. Both public
 * functions look up the message's Japanese source in kWords by id and pass it to Filled, which
 * puts the message's values into the %1 and %2 places. They differ in one step: CoreText sends the
 * source through Qt's translation first, CoreSourceText does not. An id with no row in the table
 * falls back to DebugText.
 */
#include "language/core_text.h"

#include <QCoreApplication>

namespace kirrow::language {

namespace {

struct Words {
    MessageId id;
    // UTF-8 Japanese, which is also the key Qt looks the translation up by. Rewording it here
    // without the same change in the translation makes the lookup miss, and the Japanese is shown.
    const char* text;
};

// The Japanese the window says for each message; %1, %2 are its values.
constexpr Words kWords[] = {
    {MessageId::IndexRange, QT_TRANSLATE_NOOP("CoreText", "インデックスがリストの範囲を超えています")},
    {MessageId::CounterRange, QT_TRANSLATE_NOOP("CoreText", "付加する数字が大きすぎます")},
    {MessageId::NotWholeNumber, QT_TRANSLATE_NOOP("CoreText", "'%1' は整数ではありません")},
    {MessageId::BadEscape, QT_TRANSLATE_NOOP("CoreText", "'$%1' は整数ではありません")},
    {MessageId::FileOpen, QT_TRANSLATE_NOOP("CoreText", "ファイルを開けません: %1")},
    {MessageId::FileRead, QT_TRANSLATE_NOOP("CoreText", "ファイルを読めません: %1")},
    {MessageId::FileCreate, QT_TRANSLATE_NOOP("CoreText", "ファイルを作成できません: %1")},
    {MessageId::FileWrite, QT_TRANSLATE_NOOP("CoreText", "ファイルに書き込めません: %1")},
    {MessageId::DocumentRead, QT_TRANSLATE_NOOP("CoreText", "%1: %2")},
    {MessageId::DocumentNoMemory, QT_TRANSLATE_NOOP("CoreText", "%1 を読み込むためのメモリが足りません")},
    {MessageId::DocumentTooLarge, QT_TRANSLATE_NOOP("CoreText", "%1 は %2 バイトを超えるため読み込めません")},
    {MessageId::NotRegularFile, QT_TRANSLATE_NOOP("CoreText", "%1 は通常のファイルではありません")},
    {MessageId::NoStartNumber, QT_TRANSLATE_NOOP("CoreText", "付加する数字の初期値が未入力です。")},
    {MessageId::BadLevelCount, QT_TRANSLATE_NOOP("CoreText", "振り分けフォルダ段数が不正値です。")},
    {MessageId::NoSubFolder, QT_TRANSLATE_NOOP("CoreText", "任意のフォルダ名を入力して下さい。")},
    {MessageId::NoFolder, QT_TRANSLATE_NOOP("CoreText", "ダウンロードフォルダが選択されていません")},
    {MessageId::NoJob,
     QT_TRANSLATE_NOOP("CoreText", "このテキストからは、DownLoadファイルは作成できません。")},
    {MessageId::EmptyTemplate, QT_TRANSLATE_NOOP("CoreText", "ファイル名のテンプレートを入力して下さい。")},
    {MessageId::TemplateToken,
     QT_TRANSLATE_NOOP(
         "CoreText",
         "テンプレートの %1 は使えません。使える語は *name* *ext* *num* *host* *dir* *date* です。")},
    {MessageId::TemplateWord,
     QT_TRANSLATE_NOOP(
         "CoreText",
         "テンプレートに使えない語があります。使える語は *name* *ext* *num* *host* *dir* *date* です。")},
    {MessageId::ManyAsterisks, QT_TRANSLATE_NOOP("CoreText", "アスタリスクが複数あります。")},
    {MessageId::BadAsteriskValue,
     QT_TRANSLATE_NOOP("CoreText", "アスタリスクの置き換え値に入力ミスがあります")},
    {MessageId::AsteriskOrder, QT_TRANSLATE_NOOP("CoreText", "開始値は終了値より小さい値を入力して下さい。")},
    {MessageId::MissingField, QT_TRANSLATE_NOOP("CoreText", "入力されていない項目があります")},
    {MessageId::NumberOrder, QT_TRANSLATE_NOOP("CoreText", "開始値は終了値より小さい値を入力して下さい")},
    {MessageId::BadMatch,
     QT_TRANSLATE_NOOP("CoreText", "一致パターン「%1」は正規表現として使えません（%2）。")},
    {MessageId::BadSkip,
     QT_TRANSLATE_NOOP("CoreText", "除外パターン「%1」は正規表現として使えません（%2）。")},
    {MessageId::SameHostWithoutBase,
     QT_TRANSLATE_NOOP("CoreText", "「同一ホストのみ」には、ホスト名のあるベースアドレスが必要です。")},
    {MessageId::NotInCodePage,
     QT_TRANSLATE_NOOP("CoreText", "Shift-JIS で表せない文字があるため処理できません。")},
};

// In one pass, so a value holding "%2" stays as it is.
QString Filled(const QString& text, const Message& message) {
    QString a = QString::fromStdString(message.Value(0)), b = QString::fromStdString(message.Value(1));
    switch (message.values.size()) {
        // Returned without arg(), which would print a warning on a text that has no place marker.
        case 0:
            return text;
        case 1:
            return text.arg(a);
        // Two values go in together: "a.txt" and "100" fill DocumentTooLarge as "a.txt は 100
        // バイトを超えるため読み込めません". Values after the second are not used.
        default:
            return text.arg(a, b);
    }
}

// Returns null for an id without a row, so both callers must test the result before using it.
const char* SourceOf(MessageId id) {
    for (const Words& w : kWords) {
        if (w.id == id) return w.text;
    }
    return nullptr;
}

}  // namespace

QString CoreText(const Message& message) {
    const char* source = SourceOf(message.id);
    if (!source) return QString::fromStdString(DebugText(message));
    // The context has to be the "CoreText" of the table rows. With no translator installed,
    // translate() returns the source itself, so Japanese needs no translation of its own.
    return Filled(QCoreApplication::translate("CoreText", source), message);
}

QString CoreSourceText(const Message& message) {
    const char* source = SourceOf(message.id);
    if (!source) return QString::fromStdString(DebugText(message));
    return Filled(QString::fromUtf8(source), message);
}

}  // namespace kirrow::language
