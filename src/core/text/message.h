// What the core has to tell the user: an id and the values it names (a file
// name, a number, a line), never a sentence. The words belong to the front
// ends, each in its user's language.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kirrow {

enum class MessageId : std::uint8_t {
    None,
    IndexRange,           // a line list index, count or capacity out of range
    CounterRange,         // a running number of new names past its largest value
    NotWholeNumber,       // {0} the text
    BadEscape,            // {0} the two characters after a "%" that are no hex digits
    FileOpen,             // {0} path
    FileRead,             // {0} path
    FileCreate,           // {0} path
    FileWrite,            // {0} path
    DocumentRead,         // {0} name, {1} the system's error text
    DocumentNoMemory,     // {0} name
    DocumentTooLarge,     // {0} name, {1} the limit in bytes
    NotRegularFile,       // {0} name
    NoStartNumber,        // job and rename: no start number for new names
    BadLevelCount,        // job: the folder levels are no count
    NoSubFolder,          // job: the sub-folder is empty
    NoFolder,             // job: no download folder
    NoJob,                // job: no line is a URL to download
    EmptyTemplate,        // a name template that is empty
    TemplateToken,        // {0} a word of the template that is no token
    TemplateWord,         // a word of the template that is no token, not to be quoted
    ManyAsterisks,        // seq: more than one "*"
    BadAsteriskValue,     // seq: the values of "*" are no whole numbers
    AsteriskOrder,        // seq: the values of "*" in the wrong order
    MissingField,         // seq: a field is empty
    NumberOrder,          // seq: first above last
    BadMatch,             // {0} pattern, {1} why it does not compile
    BadSkip,              // {0} pattern, {1} why it does not compile
    SameHostWithoutBase,  // the same-host filter without a base host
    NotInCodePage,        // a text with characters CP932 cannot hold
};

struct Message {
    MessageId id = MessageId::None;
    std::vector<std::string> values;

    Message() = default;
    Message(MessageId id_, std::vector<std::string> values_ = {}) : id(id_), values(std::move(values_)) {}

    explicit operator bool() const { return id != MessageId::None; }
    // The value at `i`; an empty one past the end.
    const std::string& Value(std::size_t i) const;
    bool operator==(const Message&) const = default;
};

// The id's name ("NotWholeNumber"), for logs and test output.
std::string_view MessageName(MessageId id);

// The name and the values ("NotWholeNumber 'x'"): what() of a core error, not
// a text for the user.
std::string DebugText(const Message& message);
std::ostream& operator<<(std::ostream& out, const Message& message);

}  // namespace kirrow
