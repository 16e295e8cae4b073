// Trimming as the program's rules mean it: blanks and control characters
// (code 32 or less) at both ends, nothing else.
#pragma once

#include <QString>

namespace kirrow::app {

inline QString TrimBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= 32) ++start;
    while (end > start && text[end - 1].unicode() <= 32) --end;
    return text.mid(start, end - start);
}

}  // namespace kirrow::app
