/*
 * Compiles a pattern with PCRE2 and tests URLs against it. Both the constructor and PatternProblem
 * go through Compile, which first rewrites a CP932 pattern with BytePattern so that PCRE2 can
 * match plain bytes. The compiled code belongs to the UrlPattern; a Matcher only borrows it and
 * adds match data, context and JIT stack of its own, so the pattern must outlive its matchers.
 */
#include "convert/url_pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdio>

namespace kirrow {

struct UrlPattern::Code {
    pcre2_code* code = nullptr;
    ~Code() { pcre2_code_free(code); }
};

struct UrlPattern::Matcher::State {
    // Borrowed from the UrlPattern, so the destructor leaves it alone.
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* stack = nullptr;
    ~State() {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
    }
};

namespace {

// Always two hex digits: PCRE2 reads at most two after \x, so a digit that follows in the pattern
// is not drawn into the escape.
void AppendHex(std::string& out, unsigned char b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", b);
    out += buf;
}

// The caller owns the returned code. On failure it is null and `problem` is set; on success
// `problem` stays untouched.
pcre2_code* Compile(std::string_view pattern, CodePage cp, std::string* problem) {
    std::string bytes = cp == CodePage::Cp932 ? BytePattern(pattern) : std::string(pattern);
    // With PCRE2_MATCH_INVALID_UTF a URL holding malformed UTF-8 is still searched instead of
    // ending in an error.
    uint32_t options = cp == CodePage::Utf8 ? PCRE2_UTF | PCRE2_MATCH_INVALID_UTF : 0;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(bytes.data()), bytes.size(), options,
                                     &error, &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        *problem = std::string(reinterpret_cast<const char*>(message));
        // The offset is into the rewritten pattern for CP932; it is named
        // only where it is the user's own.
        if (cp == CodePage::Utf8 || bytes == pattern) *problem += " at offset " + std::to_string(offset);
        return nullptr;
    }
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // without a JIT the interpreter runs
    return code;
}

}  // namespace

std::string BytePattern(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size());
    bool in_class = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(pattern[i]);
        if (IsLeadByte(b) && i + 1 < pattern.size()) {
            unsigned char trail = static_cast<unsigned char>(pattern[++i]);
            // The group makes a quantifier after the character repeat both bytes: 0x83 0x5C
            // followed by "+" becomes (?-i:\x83\x5C)+.
            if (!in_class) out += "(?-i:";
            AppendHex(out, b);
            AppendHex(out, trail);
            if (!in_class) out += ")";
            continue;
        }
        out += pattern[i];
        if (b == '\\' && i + 1 < pattern.size()) {
            // An escaped byte is never a mark. A double-byte character needs
            // no escape: its group follows.
            if (IsLeadByte(static_cast<unsigned char>(pattern[i + 1])) && i + 2 < pattern.size()) {
                // Drops the backslash just copied; the next round then rewrites the character from
                // its lead byte.
                out.pop_back();
                continue;
            }
            out += pattern[++i];
        } else if (!in_class && b == '[') {
            in_class = true;
            // "]" first in a class (after an optional "^") is a member.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') out += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') out += pattern[++i];
        } else if (in_class && b == '[' && i + 1 < pattern.size() && pattern[i + 1] == ':') {
            // The "[" is already copied. In "[[:digit:]]" this adds ":digit:]" and leaves i on its
            // "]", so only the last "]" closes the class.
            std::size_t end = pattern.find(":]", i + 2);
            if (end != std::string_view::npos) {
                out.append(pattern.substr(i + 1, end + 2 - (i + 1)));
                i = end + 1;
            }
        } else if (in_class && b == ']') {
            in_class = false;
        }
    }
    return out;
}

UrlPattern::UrlPattern(std::string_view pattern, CodePage cp) : code_(std::make_unique<Code>()) {
    std::string problem;
    code_->code = Compile(pattern, cp, &problem);
    if (!code_->code) throw PatternError(problem);
}

UrlPattern::~UrlPattern() = default;

UrlPattern::Matcher::Matcher(const UrlPattern& pattern) : state_(std::make_unique<State>()) {
    state_->code = pattern.code_->code;
    state_->data = pcre2_match_data_create_from_pattern(state_->code, nullptr);
    state_->context = pcre2_match_context_create(nullptr);
    // May be null: matching then goes on without an assigned stack, so this is not checked as an
    // allocation failure.
    state_->stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    if (!state_->data || !state_->context) throw std::bad_alloc();
    if (state_->stack) pcre2_jit_stack_assign(state_->context, nullptr, state_->stack);
}

UrlPattern::Matcher::~Matcher() = default;

bool UrlPattern::Matcher::Matches(std::string_view url) {
    int rc = pcre2_match(state_->code, reinterpret_cast<PCRE2_SPTR>(url.data()), url.size(), 0, 0,
                         state_->data, state_->context);
    // Errors (a limit reached) count as no match.
    return rc >= 0;
}

std::string PatternProblem(std::string_view pattern, CodePage cp) {
    std::string problem;
    pcre2_code* code = Compile(pattern, cp, &problem);
    // Freeing null does nothing, so a failed compile needs no branch.
    pcre2_code_free(code);
    return problem;
}

}  // namespace kirrow
