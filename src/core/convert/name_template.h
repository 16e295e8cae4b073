// Naming templates for job entries: new folder levels and names built from the
// parts of each URL (*name* *ext* *num* *host* *dir* *date*), with names that
// would collide in one folder numbered x-2.jpg, x-3.jpg.
#pragma once

#include <string>
#include <string_view>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "convert/name_limit.h"
#include "text/code_page.h"
#include "text/message.h"

namespace kirrow {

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
    Message error;  // why the template cannot be used
};

// "/" (and a single-byte "\") separate folder levels; "*word*" is a token;
// an unknown word, a "*" left open or an empty template is an error.
TemplateParse ParseNameTemplate(std::string_view text, CodePage cp);

// The day as yyyymmdd: SOURCE_DATE_EPOCH (UTC) when it holds a number, the
// local date otherwise.
std::string TemplateDate();

// A set of byte strings kept in one buffer: a million names cost a million
// small records, not a million allocations.
class NameSet {
public:
    void Reserve(std::size_t count);
    // False when `key` is in the set already.
    bool Insert(std::string_view key);

private:
    struct Entry {
        uint64_t hash;
        std::size_t at, size;
    };
    std::size_t Slot(uint64_t hash, std::string_view key) const;
    void Grow();

    std::string bytes_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> slots_;  // entry number + 1; 0 is free
};

class TemplateNamer {
public:
    // `start` is the first *num* (its width is kept); "1" when empty. Each
    // level and name is cut down to what `limit` allows.
    TemplateNamer(NameTemplate tpl, std::string start, std::string date, char separator, CodePage cp,
                  NameLimit limit = NameLimit::Bytes);

    // For the trimmed `url`: appends the template's folder levels (each with
    // the separator) to `folder` and puts the new name into `name`. A name
    // given before in the same folder (ASCII letters in either case) gets
    // the smallest free "-2", "-3", ... before its extension, also one that
    // was cut down to the limit. Throws
    // ConvertError when *num* is used and the start is not a whole number.
    void Name(std::string_view url, std::string& folder, std::string& name);

    void Reserve(std::size_t entries);
    // The entries whose levels or name were cut down to the limit.
    std::size_t Shortened() const { return shortened_; }

private:
    void Render(std::string_view url);
    std::string& NewLevel();
    void MakeUnique(const std::string& folder, std::string& name);
    // key_ = folder + name with ASCII letters lower-cased.
    void MakeKey(std::string_view folder, std::string_view name);

    NameTemplate tpl_;
    std::string counter_, date_;
    char separator_;
    CodePage cp_;
    NameLimit limit_;
    std::size_t shortened_ = 0;
    // Scratch kept between calls.
    std::vector<std::string_view> pieces_;
    std::vector<std::string> levels_;  // the first used_ hold this URL's levels
    std::size_t used_ = 0;
    std::string key_;
    // Lower-cased folder + name of every name given; and for a name that was
    // taken, the next number to try.
    NameSet given_;
    std::unordered_map<std::string, uint64_t> next_;
};

// What the template makes of `first_url` (trimmed) below the download folder,
// levels joined with `separator`; the message instead when the template or
// the start number cannot be used. Empty for an empty URL.
struct TemplatePreview {
    bool ok = true;
    std::string text;  // when ok
    Message error;     // otherwise
};
TemplatePreview PreviewTemplate(std::string_view tpl, std::string_view first_url, std::string_view start,
                                char separator, CodePage cp);

}  // namespace kirrow
