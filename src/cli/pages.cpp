#include "cli/pages.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "cli/fetch.h"
#include "cli/messages.h"
#include "text/cores.h"

namespace kirrow::cli {

namespace {

bool IsAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string_view CodePageWord(CodePage cp) { return cp == CodePage::Utf8 ? "utf-8" : "cp932"; }

std::string NameOf(const std::string& path) { return path == "-" ? "standard input" : path; }

}  // namespace

PagesRead ForEachPage(const Args& args, const std::function<void(Input&, const std::string&)>& page) {
    std::vector<std::string> files = args.Files();
    std::vector<std::optional<Input>> fetched = FetchPages(args, files);
    // Named files are read side by side ahead (standard input in its turn
    // below); what reading one threw is thrown when its turn comes.
    std::vector<std::size_t> ahead;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!fetched[i] && files[i] != "-") ahead.push_back(i);
    }
    std::vector<std::exception_ptr> failed(files.size());
    if (ahead.size() > 1) {
        RunEach(ahead.size(), [&](std::size_t n) {
            std::size_t i = ahead[n];
            try {
                fetched[i] = ReadInput(args, files[i]);
            } catch (...) {
                failed[i] = std::current_exception();
            }
        });
    }
    bool guessed = args.ValueOr(kEncoding, "auto") == "auto";
    // Each page is guessed on its own; the first that is not plain ASCII
    // decides for all. Pages are handed on as they are read: nothing is
    // written before the last one, so a refusal still leaves no output.
    PagesRead read;
    std::optional<std::size_t> decided;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (failed[i]) std::rethrow_exception(failed[i]);
        Input input = fetched[i] ? std::move(*fetched[i]) : ReadInput(args, files[i]);
        if (guessed && files.size() > 1 && !IsAscii(input.text)) {
            if (decided && read.cp != input.cp) {
                throw UsageError(Text(Msg::MixedCodePages, {NameOf(files[*decided]), CodePageWord(read.cp),
                                                            NameOf(files[i]), CodePageWord(input.cp)}));
            }
            if (!decided) decided = i;
            read.cp = input.cp;
        } else if (!decided) {
            read.cp = input.cp;
        }
        if (input.text.empty()) continue;
        ++read.pages;
        page(input, files[i]);
    }
    return read;
}

}  // namespace kirrow::cli
