// Option values that stand for the dialogs' one-line fields, and the job kind.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "convert/job_writer.h"

namespace kirrow::cli {

// The value of a one-line field: a line break in it is refused.
inline std::string FieldValue(const Args& args, std::string_view name, std::string_view fallback = {}) {
    std::string value = args.ValueOr(name, fallback);
    if (value.find_first_of("\r\n") != std::string::npos) {
        throw UsageError("--" + std::string(name) + " takes one line of text");
    }
    return value;
}

struct KindName {
    std::string_view name;
    DLKind kind;
};

// --kind, one of `kinds` (required).
inline DLKind KindOption(const Args& args, std::initializer_list<KindName> kinds) {
    auto value = args.Value("kind");
    std::string names;
    for (const auto& k : kinds) {
        if (value && *value == k.name) return k.kind;
        names += names.empty() ? "" : "|";
        names += k.name;
    }
    if (!value) throw UsageError("--kind " + names + " is required");
    throw UsageError("--kind takes " + names + ", not '" + *value + "'");
}

}  // namespace kirrow::cli
