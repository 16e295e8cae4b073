// The stock: documents parked in memory while the program runs and recalled
// all at once. An entry is a source pane's whole text with CR LF line
// breaks, so documents of either code page are stocked together; a recall
// gives every entry back and keeps them; only Clear empties the stock.
#pragma once

#include <QString>

#include "text/line_list.h"

namespace kirrow::app {

class Stock {
public:
    // One more entry: the text of a pane.
    void Add(const QString& pane_text);
    // Every entry in the order stocked, each followed by a line break, as
    // pane text.
    QString Recalled() const;
    void Clear();
    bool IsEmpty() const { return StockList.Count() == 0; }
    const TLightStrings& Entries() const { return StockList; }

    // `pane_text` with `recalled` added as new lines after its last line.
    static QString AppendTo(QString pane_text, const QString& recalled);
    // The lines of a text: one more than its line breaks, less one when
    // nothing follows the last (an empty text has none).
    static qsizetype LineCount(const QString& text);

private:
    TLightStrings StockList;
};

}  // namespace kirrow::app
