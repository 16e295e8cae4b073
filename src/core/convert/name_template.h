// Naming templates for job entries: new folder levels and names built from the
// parts of each URL (*name* *ext* *num* *host* *dir* *date*), with names that
// would collide in one folder numbered x-2.jpg, x-3.jpg.
#pragma once

#include <string>
#include <string_view>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "convert/name_limit.h"
#include "text/code_page.h"
#include "text/strings.h"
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
// small records, not a million allocations. Each string is kept as its head
// (up to its last "/" or "\\"), stored once for all strings that share it,
// and the rest: the folders of a job's names are shared by many.
class NameSet {
public:
    void Reserve(std::size_t count);
    // False when `key` is in the set already.
    bool Insert(std::string_view key);

private:
    // Strings in one buffer, each after its size, found by an open-addressing
    // table whose slots hold a piece of the string's hash beside where it is.
    class Table {
    public:
        // `hash_of` gives the hash of a string kept (when the table grows).
        explicit Table(std::function<uint64_t(std::string_view)> hash_of) : hash_of_(std::move(hash_of)) {}
        void Reserve(std::size_t count);
        // Asks for the slot `hash` starts at ahead of Insert.
        void Prefetch(uint64_t hash) const;
        // Where `key` (whose hash is `hash`) is kept, added when new, and
        // whether it was new.
        std::pair<uint64_t, bool> Insert(std::string_view key, uint64_t hash);
        std::string_view At(uint64_t at) const;

    private:
        void Rehash(std::size_t slots);

        std::function<uint64_t(std::string_view)> hash_of_;

        // Each string after its size, in blocks that never move: the set
        // grows without copying what it holds (and so without holding it
        // twice at that moment). A place is the block's index, then the
        // offset in it.
        static constexpr int kBlockBits = 20;
        static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
        std::vector<std::unique_ptr<char[]>> blocks_;
        std::size_t used_ = 0;         // of the last block
        std::string size_;             // scratch
        std::vector<uint64_t> slots_;  // (where + 1) << kTagBits | tag; 0 is free
        std::size_t count_ = 0;
    };

    // A key's hash from its head's and its rest's, so that the slot of a key
    // can be asked for before its head is looked up.
    static uint64_t KeyHash(uint64_t head_hash, std::string_view rest);
    uint64_t StoredKeyHash(std::string_view stored) const;

    Table heads_{[](std::string_view head) { return std::hash<std::string_view>{}(head); }};
    Table keys_{[this](std::string_view stored) { return StoredKeyHash(stored); }};
    std::string head_, key_;  // the last head and the key being looked up
    uint64_t head_at_ = 0, head_hash_ = 0;
    bool has_head_ = false;
};

class TemplateNamer {
public:
    // `start` is the first *num* (its width is kept); "1" when empty.
    // `plus` is what a "+" of the URL's pieces becomes. Each level and name
    // is cut down to what `limit` allows. `utf8_names`: the folders and names
    // are turned from `cp` into UTF-8 afterwards (aria2 from a CP932 list).
    TemplateNamer(NameTemplate tpl, std::string start, std::string date, char separator, CodePage cp,
                  PlusRule plus = PlusRule::Blank, NameLimit limit = NameLimit::Bytes,
                  bool utf8_names = false);

    // For the trimmed `url`: appends the template's folder levels (each with
    // the separator) to `folder` and puts the new name into `name`. A name
    // given before in the same folder (ASCII letters in either case) gets
    // the smallest free "-2", "-3", ... before its extension, also one that
    // was cut down to the limit. Throws
    // ConvertError when *num* is used and the start is not a whole number.
    void Name(std::string_view url, std::string& folder, std::string& name);

    void Reserve(std::size_t entries);
    // Throws what the next `uses` names would throw for *num* (ConvertError
    // for a number that is no whole number), naming nothing.
    void CheckCounter(std::size_t uses) const;
    // The entries whose levels or name were cut down to the limit.
    std::size_t Shortened() const { return shortened_; }

private:
    void Render(std::string_view url);
    std::string Decoded(std::string_view piece) const;
    std::string& NewLevel();
    void MakeUnique(const std::string& folder, std::string& name);
    // key_ = folder + name with ASCII letters lower-cased.
    void MakeKey(std::string_view folder, std::string_view name);

    NameTemplate tpl_;
    std::string counter_, date_;
    char separator_;
    CodePage cp_;
    PlusRule plus_;
    NameLimit limit_;
    bool utf8_names_;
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
// `utf8_names` as for TemplateNamer: the names will be written in UTF-8.
TemplatePreview PreviewTemplate(std::string_view tpl, std::string_view first_url, std::string_view start,
                                char separator, CodePage cp, PlusRule plus = PlusRule::Blank,
                                bool utf8_names = false);

}  // namespace kirrow
