// Naming templates for job entries: new folder levels and names built from the
// parts of each URL (*name* *ext* *num* *host* *dir* *date*), with names that
// would collide in one folder numbered x-2.jpg, x-3.jpg.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "text/code_page.h"

namespace kirrow {

inline constexpr std::string_view kEmptyTemplateMessage = "ファイル名のテンプレートを入力して下さい。";

struct NameTemplate {
    enum class Token { Text, Level, Name, Ext, Num, Host, Dir, Date };
    struct Part {
        Token token = Token::Text;
        std::string text;  // Text only
    };
    std::vector<Part> parts;
    bool uses_num = false;
};

struct TemplateParse {
    NameTemplate tpl;
    std::string error;  // the message (UTF-8) when the template cannot be used
};

// "/" (and a single-byte "\") separate folder levels; "*word*" is a token;
// an unknown word, a "*" left open or an empty template is an error.
TemplateParse ParseNameTemplate(std::string_view text, CodePage cp);

// The day as yyyymmdd: SOURCE_DATE_EPOCH (UTC) when it holds a number, the
// local date otherwise.
std::string TemplateDate();

class TemplateNamer {
public:
    // `start` is the first *num* (its width is kept); "1" when empty.
    TemplateNamer(NameTemplate tpl, std::string start, std::string date, char separator, CodePage cp);

    // For the trimmed `url`: appends the template's folder levels (each with
    // the separator) to `folder` and puts the new name into `name`. A name
    // given before in the same folder (ASCII letters in either case) gets
    // the smallest free "-2", "-3", ... before its extension. Throws
    // ConvertError when *num* is used and the start is not a whole number.
    void Name(std::string_view url, std::string& folder, std::string& name);

    void Reserve(std::size_t entries);

private:
    void Render(std::string_view url);
    void MakeUnique(const std::string& folder, std::string& name);

    NameTemplate tpl_;
    std::string counter_, date_;
    char separator_;
    CodePage cp_;
    // Scratch kept between calls.
    std::vector<std::string_view> pieces_;
    std::vector<std::string> levels_;
    std::string key_;
    // Lower-cased folder + name of every name given; and for a name that was
    // taken, the next number to try.
    std::unordered_set<std::string> given_;
    std::unordered_map<std::string, uint64_t> next_;
};

// What the template makes of the first URL of `lines`, below the download
// folder (levels joined with `separator`); the error message instead when
// the template cannot be used. Empty when no line is a URL.
struct TemplatePreview {
    bool ok = true;
    std::string text;
};
TemplatePreview PreviewTemplate(std::string_view tpl, std::string_view first_url, std::string_view start,
                                char separator, CodePage cp);

}  // namespace kirrow
