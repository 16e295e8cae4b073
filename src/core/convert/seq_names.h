// URL lists of numbered file names: one "*" in the URL stands for an outer
// number range (numbered folders), the file numbers run inside each folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/message.h"

#include "text/code_page.h"
#include "text/line_store.h"

namespace kirrow {

// The dialog's fields as typed.
struct SeqFields {
    std::string url;     // Edit1, may hold one "*"
    std::string from;    // Edit6
    std::string to;      // Edit7
    std::string prefix;  // Edit2
    std::string first;   // Edit3
    std::string last;    // Edit4
    std::string suffix;  // Edit8
    std::string ext;     // Edit5
    bool pad = true;     // CB2
};

struct SeqOutcome {
    bool done = false;
    std::vector<std::string> urls;  // when done
    Message message;                // the dialog's message otherwise
};

// The asterisk step, then the number step. A file number that is not a whole
// number throws ConvertError, an escape in the URL that is not valid as well;
// more lines than a line list holds throw IndexError.
SeqOutcome MakeSequentialUrls(const SeqFields& fields, CodePage cp);
// The same URLs handed to `sink` one by one, after every check that can fail
// has passed (a refusal or an error writes nothing); `urls` stays empty.
SeqOutcome WriteSequentialUrls(const SeqFields& fields, CodePage cp, const LineSink& sink);

// The first file number as the list writes it (zero-filled when `pad` is on);
// the text as typed when it is not a whole number.
std::string SeqNumberText(const SeqFields& fields);

// "分解": the extension (without its dot) and the prefix (the name without
// extension and trailing digits) of the URL's file name; a field without a
// value stays as it is.
struct SplitFields {
    std::optional<std::string> ext;     // Edit5
    std::optional<std::string> prefix;  // Edit2
};
SplitFields SplitFileUrl(std::string_view url, CodePage cp);

}  // namespace kirrow
