/*
 * Builds an HTML page by appending blocks of filler text, each followed by one link, until the
 * wanted size is reached. The sentences are converted to the code page once up front; tags and
 * links are plain ASCII and go in as they are. One generator, started afresh for each page, drives
 * every choice, so adding, dropping or reordering a draw changes the rest of the page.
 */
#include "sample_page.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kirrow::bench {

namespace {

// Sentences with characters whose second CP932 byte is "\" or another ASCII
// byte (表, ソ, 能), the cases a byte search can stumble on.
constexpr std::array<std::string_view, 8> kSentences = {
    "今日の写真を掲載しました。",
    "表示が遅いときは再読み込みしてください。",
    "ソフトウェアの更新情報",
    "能力開発のための資料一覧",
    "予定表と申込書はこちら",
    "東京都内の風景、桜の季節。",
    "画像をクリックすると拡大表示します",
    "【新着】春の展示会",
};
constexpr std::array<std::string_view, 6> kTextTags = {"<p>",    "</p>",  "<br>", "<div class=\"item\">",
                                                       "</div>", "<span>"};

// A small fixed generator, so every run sees the same bytes.
struct Lcg {
    uint64_t state = 0x2545F4914F6CDD1DULL;
    uint32_t Next(uint32_t n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short cycles, so the upper 31 are used.
        // `n` must not be 0.
        return static_cast<uint32_t>(state >> 33) % n;
    }
};

std::string Link(Lcg& rng, unsigned n) {
    std::string id = std::to_string(n);
    switch (rng.Next(10)) {
        case 0:
            return "img/p" + id + ".jpg";
        case 1:
            return "../thumbs/t" + id + ".jpeg";
        case 2:
            return "/static/img/" + id + ".jpg";
        case 3:
            return "https://cdn.example.net/pics/" + id + ".jpg";
        case 4:
            return "//cdn2.example.net/x/" + id + ".JPG";
        case 5:
            return "img/../img2/p" + id + ".jpg";
        case 6:
            return "img.php?f=" + id + ".jpg&amp;w=300";
        case 7:
            return "page" + id + ".html";
        case 8:
            return "doc/" + id + ".pdf";
        default:
            // Halving gives 10 and 11 the same img/p5.jpg.
            return "img/p" + std::to_string(n / 2) + ".jpg";  // a duplicate now and then
    }
}

}  // namespace

std::string SamplePage(std::size_t bytes, bool one_line, CodePage cp) {
    std::array<std::string, kSentences.size()> sentences;
    for (std::size_t i = 0; i < kSentences.size(); ++i) sentences[i] = FromUtf8(kSentences[i], cp);
    Lcg rng;
    std::string page = "<html><head><title>sample</title></head><body>";
    page += one_line ? ' ' : '\n';
    for (unsigned n = 1; page.size() < bytes; ++n) {
        // Aims for 50 to 89 bytes of text; whole sentences are appended, so it may run over but
        // never cuts a character.
        std::size_t text_end = page.size() + 50 + rng.Next(40);
        while (page.size() < text_end) {
            page += kTextTags[rng.Next(kTextTags.size())];
            page += sentences[rng.Next(sentences.size())];
        }
        std::string link = Link(rng, n);
        switch (rng.Next(3)) {
            case 0:
                page += "<a href=\"" + link + "\">";
                break;
            case 1:
                page += "<a class=\"t\" href='" + link + "' target=\"_blank\">";
                break;
            default:
                page += "<A HREF = " + link + ">";
                break;
        }
        page += sentences[rng.Next(sentences.size())];
        page += "</a>";
        // With `one_line` the draw is skipped, so the two shapes differ in content after the first
        // link, not just in line ends.
        page += one_line || rng.Next(3) == 0 ? ' ' : '\n';
    }
    page += "</body></html>\n";
    return page;
}

}  // namespace kirrow::bench
