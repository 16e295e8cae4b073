/*
 * Renders messages as plain text: operator<< streams DebugText, which joins the name from
 * MessageName and the quoted values. The name table is indexed by the enum's numeric value, so
 * both must change together.
 */
#include "text/message.h"

#include <ostream>

namespace kirrow {

namespace {

// In the order of MessageId.
constexpr std::string_view kNames[] = {
    "None",
    "IndexRange",
    "CounterRange",
    "NotWholeNumber",
    "BadEscape",
    "FileOpen",
    "FileRead",
    "FileCreate",
    "FileWrite",
    "DocumentRead",
    "DocumentNoMemory",
    "DocumentTooLarge",
    "NotRegularFile",
    "NoStartNumber",
    "BadLevelCount",
    "NoSubFolder",
    "NoFolder",
    "NoJob",
    "EmptyTemplate",
    "TemplateToken",
    "TemplateWord",
    "ManyAsterisks",
    "BadAsteriskValue",
    "AsteriskOrder",
    "MissingField",
    "NumberOrder",
    "BadMatch",
    "BadSkip",
    "SameHostWithoutBase",
    "NotInCodePage",
};
// Catches a missing or surplus name, not two swapped ones; an id added after NotInCodePage must
// take its place here.
static_assert(std::size(kNames) == static_cast<std::size_t>(MessageId::NotInCodePage) + 1);

}  // namespace

const std::string& Message::Value(std::size_t i) const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return i < values.size() ? values[i] : kNone;
}

// The index is unchecked: `id` must be a declared enumerator.
std::string_view MessageName(MessageId id) { return kNames[static_cast<std::size_t>(id)]; }

std::string DebugText(const Message& message) {
    std::string text(MessageName(message.id));
    for (const std::string& value : message.values) text += " '" + value + "'";
    return text;
}

std::ostream& operator<<(std::ostream& out, const Message& message) { return out << DebugText(message); }

}  // namespace kirrow
