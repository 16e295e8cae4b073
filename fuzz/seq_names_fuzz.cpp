// Numbered URL lists from arbitrary fields. Input: a flag byte (bit 0: pad,
// bit 7: UTF-8), then url, from, to, prefix, first, last, suffix and ext on
// a line each.
#include "convert/seq_names.h"
#include "convert/whole_number.h"
#include "fuzz_support.h"
#include "text/errors.h"
#include "text/line_list.h"
#include "text/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kirrow;
    using namespace kirrow::fuzz;
    Input in(data, size);
    CodePage cp = in.Cp();
    SeqFields f;
    for (std::string* field : {&f.url, &f.from, &f.to, &f.prefix, &f.first, &f.last, &f.suffix, &f.ext}) {
        *field = std::string(in.TakeField());
    }
    f.pad = in.Bit(0);

    // Big ranges are only checked for the line-count error; the lists
    // themselves stay small enough to build here.
    bool star = Find(f.url, "*", cp) != npos;
    auto from = ParseWholeNumber(f.from), to = ParseWholeNumber(f.to);
    auto first = ParseWholeNumber(f.first), last = ParseWholeNumber(f.last);
    int64_t folders = star && from && to ? std::max<int64_t>(int64_t{*to} - *from + 1, 0) : 1;
    int64_t files = first && last ? std::max<int64_t>(int64_t{*last} - *first + 1, 0) : 0;
    bool too_many = folders > TLightStrings::kMaxCapacity ||
                    (folders <= 4096 && folders * files > TLightStrings::kMaxCapacity);
    if (!too_many && (folders > 4096 || folders * files > 4096)) return 0;

    SeqOutcome outcome;
    try {
        outcome = MakeSequentialUrls(f, cp);
    } catch (const IndexError&) {
        FUZZ_CHECK(too_many);
        return 0;
    } catch (const ConvertError&) {
        return 0;  // a number or a URL escape that is not valid
    }
    FUZZ_CHECK(!too_many || !outcome.done);
    if (!outcome.done) {
        FUZZ_CHECK(outcome.message && outcome.urls.empty());
        return 0;
    }
    FUZZ_CHECK(first && last);
    FUZZ_CHECK(static_cast<int64_t>(outcome.urls.size()) == folders * files);
    // In each folder the numbers run from first to last.
    std::string ext = Trim(f.ext).starts_with(".") ? f.ext : "." + f.ext;
    std::size_t width = f.pad ? Trim(f.last).size() : 0;
    for (std::size_t i = 0; i < outcome.urls.size(); ++i) {
        int64_t n = *first + static_cast<int64_t>(i % static_cast<std::size_t>(files));
        FUZZ_CHECK(outcome.urls[i].ends_with(f.prefix + ZeroFill(n, width) + f.suffix + ext));
    }
    return 0;
}
