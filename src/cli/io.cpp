/*
 * Looks up parsed option values and reads one FILE into an Input. Value and Values go through
 * Known, so a command that asks for an option it never declared gets a logic_error instead of
 * seeing it as not given. ReadInput turns the path and --encoding into a DocumentSource, and turns
 * a failed read that carries an errno into a FileError.
 */
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/command.h"
#include "text/document_reader.h"
#include "text/errors.h"
#include "text/strings.h"

namespace kirrow::cli {

bool Args::Takes(const Option& option) const {
    return std::find(known_.begin(), known_.end(), option.name) != known_.end();
}

std::string_view Args::Known(const Option& option) const {
    if (!Takes(option))
        throw std::logic_error("kirrow-cli " + std::string(command) + " takes no " + option.Flag());
    return option.name;
}

std::optional<std::string> Args::Value(const Option& option) const {
    auto it = values_.find(Known(option));
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Args::Values(const Option& option) const {
    auto it = repeated_.find(Known(option));
    return it == repeated_.end() ? std::vector<std::string>{} : it->second;
}

std::string Args::ValueOr(const Option& option, std::string_view fallback) const {
    auto v = Value(option);
    return v ? *v : std::string(fallback);
}

// With no FILE the list holds "-", so it is never empty and ReadInput may take its front().
std::vector<std::string> Args::Files() const {
    return positional_.empty() ? std::vector<std::string>{"-"} : positional_;
}

// The base is built before the members, so it reads name_ before the move empties it.
FileError::FileError(std::string name_, int error_, bool output_)
    : IoError(MessageId::DocumentRead, {name_, std::strerror(error_)}),
      name(std::move(name_)),
      error(error_),
      output(output_) {}

Input ReadInput(const Args& args) { return ReadInput(args, args.Files().front()); }

Input ReadInput(const Args& args, const std::string& path) {
    std::string encoding = args.ValueOr(kEncoding, "auto");
    DocumentSource source;
    source.path = path;
    source.page = path == "-" && args.Has(kStdinHtml);
    if (encoding == "cp932")
        source.cp = CodePage::Cp932;
    else if (encoding == "utf-8")
        source.cp = CodePage::Utf8;  // Parse took no other value
    Document doc;
    try {
        doc = ReadDocument(source);
    } catch (const DocumentTooLarge&) {
        // Passed on with its own type, since the handler below could turn it into a FileError.
        throw;
    } catch (const DocumentError& e) {
        // Error 0 has no system text to show, so the exception keeps its own message.
        if (e.error == 0) throw;
        throw FileError(e.name, e.error);
    }
    Input input;
    input.text = doc.text;
    input.cp = doc.cp;
    input.mapped = doc.mapped;
    input.storage = std::move(doc.storage);
    return input;
}

}  // namespace kirrow::cli
