// The URL outputs (list, relist, seq, the URI lines of job --kind aria2, the
// hrefs of linkpage) percent-encoded for the programs that fetch them, or
// with --raw as the window writes them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "convert/url_encode.h"

namespace kirrow::cli {

inline constexpr Option kRaw{"raw",
                             "",
                             {"write the URLs' bytes as they are, not percent-encoded",
                              "URL をパーセントエンコードせずにそのままのバイトで書く"}};

// Writes URLs to `out`, each encoded unless --raw was given.
class UrlLines {
public:
    UrlLines(const Args& args, Output& out, CodePage cp) : out_(out), cp_(cp), raw_(args.Has(kRaw)) {}
    void Line(std::string_view url) {
        if (raw_ || !NeedsClientEncoding(url)) return out_.Line(url);
        encoded_.clear();
        AppendClientUrl(encoded_, url, cp_);
        out_.Line(encoded_);
    }
    // Runs of URLs that need no encoding go on as one batch. The heads of a
    // batch are mostly one stretch of one folder URL: each checked once.
    void Lines(std::span<const TwoPiece> urls) {
        if (raw_) return out_.Lines(urls);
        std::size_t clean = 0;
        std::string_view head;  // the last head checked, and whether it was clean
        bool head_clean = true;
        for (std::size_t i = 0; i < urls.size(); ++i) {
            const std::string_view h = urls[i].head;
            if (h.data() != head.data() || h.size() != head.size()) {
                head = h;
                head_clean = !NeedsClientEncoding(h);
            }
            if (head_clean && !NeedsClientEncoding(urls[i].tail)) continue;
            out_.Lines(urls.subspan(clean, i - clean));
            joined_.assign(urls[i].head);
            joined_.append(urls[i].tail);
            Line(joined_);
            clean = i + 1;
        }
        out_.Lines(urls.subspan(clean));
    }

private:
    Output& out_;
    CodePage cp_;
    bool raw_;
    std::string encoded_, joined_;  // reused for every line
};

}  // namespace kirrow::cli
