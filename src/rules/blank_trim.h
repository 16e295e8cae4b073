// Trimming as the program's rules mean it (the core's trim rule) for the
// window's Unicode text.
#pragma once

#include <QString>

#include "text/strings.h"

namespace kirrow::app {

inline QString TrimBlanks(const QString& text) {
    auto [start, end] = TrimRange(static_cast<std::size_t>(text.size()), [&](std::size_t i) {
        return IsBlankCode(text[static_cast<qsizetype>(i)].unicode());
    });
    return text.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(end - start));
}

}  // namespace kirrow::app
