/*
 * Converts between the pane's LF line breaks and the CR LF of the stored entries, and joins or
 * counts lines of pane text.
 */
#include "window/stock.h"

namespace kirrow::app {

void Stock::Add(const QString& pane_text) {
    QString text = pane_text;
    text.replace(u'\n', QStringLiteral("\r\n"));
    StockList.Add(text.toStdString());
}

QString Stock::Recalled() const {
    QString text = QString::fromStdString(StockList.GetText());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void Stock::Clear() { StockList.Clear(); }

QString Stock::AppendTo(QString pane_text, const QString& recalled) {
    // "a" and "b" give "a\nb\n"; an empty pane gets no leading break.
    if (!pane_text.isEmpty() && !pane_text.endsWith(u'\n')) pane_text += u'\n';
    return pane_text + recalled + u'\n';
}

// "a\nb" and "a\nb\n" both count as 2.
qsizetype Stock::LineCount(const QString& text) {
    if (text.isEmpty()) return 0;
    qsizetype breaks = text.count(u'\n');
    return text.endsWith(u'\n') ? breaks : breaks + 1;
}

}  // namespace kirrow::app
