// Option values that stand for the dialogs' one-line fields, and the job kind.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cli/messages.h"
#include "convert/dl_kind.h"

namespace kirrow::cli {

// The value of a one-line field: a line break in it is refused.
inline std::string FieldValue(const Args& args, const Option& option, std::string_view fallback = {}) {
    std::string value = args.ValueOr(option, fallback);
    if (value.find_first_of("\r\n") != std::string::npos)
        throw UsageError(Text(Msg::OneLine, {option.Flag()}));
    return value;
}

// The words of --kind, from the kind table.
inline constexpr auto kKindWords = [] {
    std::array<std::string_view, kDLKinds.size()> words{};
    for (std::size_t i = 0; i < kDLKinds.size(); ++i) words[i] = kDLKinds[i].word;
    return words;
}();

// The --kind option's row.
constexpr Option KindOptionRow(Words help) { return {"kind", "KIND", help, 0, kKindWords}; }

// The row of the kind the command's --kind names (Parse has checked the
// word); required.
inline const DLKindInfo& KindOf(const Args& args, const Option& kind) {
    auto word = args.Value(kind);
    const DLKindInfo* info = word ? KindByWord(*word) : nullptr;
    if (!info) throw UsageError(Text(Msg::Required, {kind.Flag(), kind.Placeholder()}));
    return *info;
}

}  // namespace kirrow::cli
