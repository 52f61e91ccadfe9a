#include "core/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"

namespace mq {
namespace detail {

// One compiled form of a pattern, and whether it runs as machine code.
struct CompiledForm {
    pcre2_code* code = nullptr;
    bool jit = false;
};

// The three ways a pattern runs: searched, anchored at its start (`match`)
// and at both ends (`fullmatch`).
enum FormKind : std::size_t { SEARCH = 0, ANCHORED = 1, ANCHORED_BOTH = 2 };

struct RegexCode {
    // Compiled once and run by the interpreter, which anchors at match time.
    CompiledForm unanchored;
    std::string pattern;
    RegexFlag flags = RegexFlag::none;
    std::size_t groups = 0;
    std::vector<std::pair<std::string, std::size_t>> names;
    // The translated pattern and its options, for the machine-code forms.
    std::string translated;
    uint32_t options = 0;
    // Each way of running gets its own machine code once it has run often
    // enough to repay making it (making it costs as much as some hundreds
    // of interpreted matches; most patterns run a few times a document).
    // PCRE2's machine code cannot be anchored at match time, so the
    // anchored ways are compiled anchored.
    mutable std::atomic<uint32_t> runs[3] = {};
    mutable std::atomic<bool> made[3] = {};
    mutable CompiledForm machine[3];
    mutable std::once_flag machine_once[3];

    RegexCode() = default;
    RegexCode(const RegexCode&) = delete;
    RegexCode& operator=(const RegexCode&) = delete;
    ~RegexCode() {
        pcre2_code_free(unanchored.code);
        for (const CompiledForm& form : machine) pcre2_code_free(form.code);
    }
};

}  // namespace detail

namespace {

// Work limits of one match attempt. Real patterns on paragraph-sized texts
// stay far below them (a group repeated 30 000 times still matches);
// catastrophic backtracking hits the match limit within some tens of
// milliseconds and then counts as no match. The heap limit (KiB) caps the
// memory of deep backtracking.
constexpr uint32_t kMatchLimit = 2'000'000;
constexpr uint32_t kDepthLimit = 250'000;
constexpr uint32_t kHeapLimitKiB = 64 * 1024;

// Class bodies (without brackets) of the white-space set and of word
// characters (letters, numbers, "_").
constexpr std::string_view kSpaceSet =
    "\\x{09}-\\x{0d}\\x{1c}-\\x{20}\\x{85}\\x{a0}\\x{1680}\\x{2000}-\\x{200a}"
    "\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}";
constexpr std::string_view kWordSet = "\\p{L}\\p{N}_";

// Up to 10.42, PCRE2's own \w under UCP is exactly kWordSet, so its native
// \b (many times faster than the look-arounds) marks the same positions;
// later releases add marks and connectors to \w.
bool native_boundary_is_ours() {
    static const bool same = [] {
        char version[64] = {};
        if (pcre2_config(PCRE2_CONFIG_VERSION, version) < 0) return false;
        int major = 0, minor = 0;
        if (std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
        return major == 10 && minor <= 42;
    }();
    return same;
}

std::string word_boundary(bool at) {
    const std::string w = "[" + std::string(kWordSet) + "]";
    if (at && native_boundary_is_ours()) return "\\b";
    if (at) return "(?:(?<=" + w + ")(?!" + w + ")|(?<!" + w + ")(?=" + w + "))";
    // Not a boundary; an empty text has no position that is one or the other.
    return "(?:(?<=" + w + ")(?=" + w + ")|(?<!" + w + ")(?!" + w + ")(?!\\A\\z))";
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the UTF-8 sequence that starts with byte c (1 for stray bytes).
std::size_t seq_len(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

// Copies the escape at p[i] ("\" plus one character) to out; returns the
// position after it. \uXXXX and \UXXXXXXXX become \x{...}.
std::size_t copy_escape(std::string_view p, std::size_t i, std::string& out) {
    const char n = p[i + 1];
    if (n == 'u' || n == 'U') {
        const std::size_t len = n == 'u' ? 4 : 8;
        if (i + 2 + len <= p.size()) {
            bool ok = true;
            for (std::size_t k = 0; k < len; ++k) ok = ok && is_hex(p[i + 2 + k]);
            if (ok) {
                out += "\\x{";
                out += p.substr(i + 2, len);
                out += '}';
                return i + 2 + len;
            }
        }
    }
    const std::size_t len = std::min(seq_len(n), p.size() - (i + 1));
    out += '\\';
    out += p.substr(i + 1, len);
    return i + 1 + len;
}

// Translates the bracket expression at p[i] == '['; returns the position
// after it. \s and \w add their sets; \S and \W, which a bracket cannot hold
// as a list, turn the whole expression into an equivalent group.
std::size_t translate_class(std::string_view p, std::size_t i, std::string& out) {
    std::size_t j = i + 1;
    bool negated = false;
    if (j < p.size() && p[j] == '^') {
        negated = true;
        ++j;
    }
    std::string body;
    std::vector<std::string_view> complements;  // sets given as \S or \W
    bool first = true;
    while (j < p.size()) {
        const char c = p[j];
        if (c == ']' && !first) break;
        first = false;
        if (c == '\\' && j + 1 < p.size()) {
            switch (p[j + 1]) {
                case 's': body += kSpaceSet; j += 2; continue;
                case 'w': body += kWordSet; j += 2; continue;
                case 'S': complements.push_back(kSpaceSet); j += 2; continue;
                case 'W': complements.push_back(kWordSet); j += 2; continue;
                default: j = copy_escape(p, j, body); continue;
            }
        }
        if (c == '[') {
            body += "\\[";  // a literal here, never the start of [:name:]
        } else {
            body += c;
        }
        ++j;
    }
    if (j >= p.size()) {  // unterminated: leave it to the compiler to report
        out += p.substr(i);
        return p.size();
    }
    ++j;  // the closing ']'
    if (!body.empty() && body[0] == '^') body.insert(0, 1, '\\');
    if (complements.empty()) {
        out += negated ? "[^" : "[";
        out += body;
        out += ']';
        return j;
    }
    out += "(?:";
    if (!negated) {
        // In the listed set or outside one of the complemented sets.
        bool sep = false;
        if (!body.empty()) {
            out += "[" + body + "]";
            sep = true;
        }
        for (auto set : complements) {
            if (sep) out += '|';
            out += "[^" + std::string(set) + "]";
            sep = true;
        }
    } else {
        // Not in the listed set and inside every complemented set.
        if (!body.empty()) out += "(?![" + body + "])";
        for (std::size_t k = 0; k + 1 < complements.size(); ++k) out += "(?=[" + std::string(complements[k]) + "])";
        out += "[" + std::string(complements.back()) + "]";
    }
    out += ')';
    return j;
}

// The pattern in PCRE2 syntax (see regex.h for what changes).
std::string translate(std::string_view p) {
    std::string out;
    out.reserve(p.size() + 16);
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\\' && i + 1 < p.size()) {
            switch (p[i + 1]) {
                case 's': out += "[" + std::string(kSpaceSet) + "]"; i += 2; continue;
                case 'S': out += "[^" + std::string(kSpaceSet) + "]"; i += 2; continue;
                case 'w': out += "[" + std::string(kWordSet) + "]"; i += 2; continue;
                case 'W': out += "[^" + std::string(kWordSet) + "]"; i += 2; continue;
                case 'b': out += word_boundary(true); i += 2; continue;
                case 'B': out += word_boundary(false); i += 2; continue;
                case 'Z': out += "\\z"; i += 2; continue;
                default: i = copy_escape(p, i, out); continue;
            }
        }
        if (c == '[') {
            i = translate_class(p, i, out);
            continue;
        }
        if (c == '{' && i + 1 < p.size() && p[i + 1] == ',') {
            // "{,n}" is "{0,n}"
            std::size_t k = i + 2;
            while (k < p.size() && p[k] >= '0' && p[k] <= '9') ++k;
            if (k > i + 2 && k < p.size() && p[k] == '}') {
                out += "{0,";
                i += 2;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string pcre2_message(int code) {
    PCRE2_UCHAR buf[256];
    const int n = pcre2_get_error_message(code, buf, sizeof buf);
    return n < 0 ? "error " + std::to_string(code) : std::string(reinterpret_cast<const char*>(buf));
}

pcre2_match_context* match_context() {
    static pcre2_match_context* ctx = [] {
        pcre2_match_context* c = pcre2_match_context_create(nullptr);
        if (c == nullptr) throw std::bad_alloc();
        pcre2_set_match_limit(c, kMatchLimit);
        pcre2_set_depth_limit(c, kDepthLimit);
        pcre2_set_heap_limit(c, kHeapLimitKiB);
        return c;
    }();
    return ctx;
}

struct MatchDataDeleter {
    void operator()(pcre2_match_data* md) const { pcre2_match_data_free(md); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

MatchData new_match_data(const pcre2_code* code) {
    MatchData md(pcre2_match_data_create_from_pattern(code, nullptr));
    if (!md) throw std::bad_alloc();
    return md;
}

// The match data of a single match (Regex::run), kept per thread and made
// larger when a pattern has more groups: making and freeing one for every
// match cost as much as many of the matches themselves. Only the match
// between a run's pcre2_match and its reading of the offsets uses it.
pcre2_match_data* scratch_match_data(std::size_t groups) {
    thread_local MatchData md;
    thread_local std::size_t pairs = 0;
    if (!md || pairs < groups + 1) {
        pairs = std::max<std::size_t>(groups + 1, 16);
        md.reset(pcre2_match_data_create(static_cast<uint32_t>(pairs), nullptr));
        if (!md) {
            pairs = 0;
            throw std::bad_alloc();
        }
    }
    return md.get();
}

// PCRE2 checks the whole subject for valid UTF-8 on every first call, even
// for an anchored match that reads a few bytes of a long paragraph. ASCII
// is valid UTF-8 (and every offset in it a character boundary), so that
// check is skipped for it; any other subject is still checked by PCRE2.
uint32_t utf_check_option(std::string_view subject) { return text::is_ascii(subject) ? PCRE2_NO_UTF_CHECK : 0u; }

// One pcre2_match call. True on a match; false on no match or a work limit.
bool run_once(const detail::CompiledForm& form, pcre2_match_data* md, std::string_view subject, std::size_t pos,
              uint32_t options) {
    int r = pcre2_match(form.code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), pos, options, md,
                        match_context());
    // The JIT's own stack is small; the interpreter, with the usual limits,
    // takes over from a search that outgrows it.
    if (r == PCRE2_ERROR_JIT_STACKLIMIT && form.jit)
        r = pcre2_match(form.code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), pos,
                        options | PCRE2_NO_JIT, md, match_context());
    if (r >= 0) return true;
    switch (r) {
        case PCRE2_ERROR_NOMATCH:
        case PCRE2_ERROR_MATCHLIMIT:
        case PCRE2_ERROR_DEPTHLIMIT:
        case PCRE2_ERROR_HEAPLIMIT:
            return false;
        default:
            break;
    }
    if (r <= PCRE2_ERROR_UTF8_ERR1 && r >= PCRE2_ERROR_UTF8_ERR21)
        throw ValueError("regular expression subject is not valid UTF-8: " + pcre2_message(r));
    throw ValueError("regular expression match failed: " + pcre2_message(r));
}

// Compiles the translated pattern with `options` for the interpreter;
// nullptr and `err`, `err_offset` set when it does not compile.
pcre2_code* compile_code(const std::string& translated, uint32_t options, int& err, PCRE2_SIZE& err_offset) {
    pcre2_compile_context* cctx = pcre2_compile_context_create(nullptr);
    if (cctx == nullptr) throw std::bad_alloc();
    pcre2_set_newline(cctx, PCRE2_NEWLINE_LF);
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), options,
                                     &err, &err_offset, cctx);
    pcre2_compile_context_free(cctx);
    return code;
}

// Runs of one way before it gets machine code.
constexpr uint32_t kInterpretedRuns = 32;

// The machine code of way `kind`, or no code where the JIT does not take
// the pattern (the interpreter then runs it on).
detail::CompiledForm make_machine_form(const detail::RegexCode& rc, std::size_t kind) {
    detail::CompiledForm form;
    if (kind == detail::SEARCH) {
        form.code = pcre2_code_copy(rc.unanchored.code);
    } else {
        int err = 0;
        PCRE2_SIZE err_offset = 0;
        const uint32_t anchoring = PCRE2_ANCHORED | (kind == detail::ANCHORED_BOTH ? PCRE2_ENDANCHORED : 0u);
        form.code = compile_code(rc.translated, rc.options | anchoring, err, err_offset);
    }
    if (form.code && pcre2_jit_compile(form.code, PCRE2_JIT_COMPLETE) == 0) {
        form.jit = true;
    } else {
        pcre2_code_free(form.code);
        form.code = nullptr;
    }
    return form;
}

// The form a run with the match-time `options` takes: the interpreted one,
// anchored by `options`, until its way has run kInterpretedRuns times, then
// that way's machine code, whose anchoring `options` then loses. Either
// finds the same matches.
const detail::CompiledForm& form_for(const detail::RegexCode& rc, uint32_t& options) {
    const std::size_t kind = !(options & PCRE2_ANCHORED)      ? detail::SEARCH
                             : (options & PCRE2_ENDANCHORED) ? detail::ANCHORED_BOTH
                                                             : detail::ANCHORED;
    if (!rc.made[kind].load(std::memory_order_acquire)) {
        if (rc.runs[kind].fetch_add(1, std::memory_order_relaxed) < kInterpretedRuns) return rc.unanchored;
        std::call_once(rc.machine_once[kind], [&] {
            rc.machine[kind] = make_machine_form(rc, kind);
            rc.made[kind].store(true, std::memory_order_release);
        });
    }
    const detail::CompiledForm& machine = rc.machine[kind];
    if (!machine.code) return rc.unanchored;
    options &= ~(PCRE2_ANCHORED | PCRE2_ENDANCHORED);
    return machine;
}

std::vector<std::size_t> offsets_of(const detail::RegexCode& rc, pcre2_match_data* md) {
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
    std::vector<std::size_t> offsets(2 * (rc.groups + 1));
    for (std::size_t k = 0; k < offsets.size(); ++k)
        offsets[k] = ov[k] == PCRE2_UNSET ? Match::npos : static_cast<std::size_t>(ov[k]);
    return offsets;
}

}  // namespace

// ---- Match ------------------------------------------------------------------------

Match::Match(std::shared_ptr<const detail::RegexCode> code, std::string_view subject,
             std::vector<std::size_t> offsets)
    : code_(std::move(code)), subject_(subject), offsets_(std::move(offsets)) {}

std::size_t Match::checked(std::size_t n) const {
    if (n > group_count()) throw std::out_of_range("no such group: " + std::to_string(n));
    return n;
}

std::optional<std::size_t> Match::group_index(std::string_view name) const {
    for (const auto& [n, index] : code_->names)
        if (n == name) return index;
    return std::nullopt;
}

std::optional<std::string_view> Match::group(std::size_t n) const {
    checked(n);
    const std::size_t b = offsets_[2 * n];
    if (b == npos) return std::nullopt;
    return subject_.substr(b, offsets_[2 * n + 1] - b);
}

std::optional<std::string_view> Match::group(std::string_view name) const {
    const auto index = group_index(name);
    if (!index) throw std::out_of_range("no such group: " + std::string(name));
    return group(*index);
}

std::string Match::str(std::size_t n) const { return std::string(group(n).value_or(std::string_view{})); }
std::string Match::str(std::string_view name) const {
    return std::string(group(name).value_or(std::string_view{}));
}

bool Match::has(std::size_t n) const { return offsets_[2 * checked(n)] != npos; }
bool Match::has(std::string_view name) const {
    const auto index = group_index(name);
    if (!index) throw std::out_of_range("no such group: " + std::string(name));
    return has(*index);
}

std::size_t Match::start(std::size_t n) const { return offsets_[2 * checked(n)]; }
std::size_t Match::end(std::size_t n) const { return offsets_[2 * checked(n) + 1]; }

std::size_t Match::start_cp(std::size_t n) const {
    const std::size_t b = start(n);
    return b == npos ? npos : text::cp_index(subject_, b);
}
std::size_t Match::end_cp(std::size_t n) const {
    const std::size_t b = end(n);
    return b == npos ? npos : text::cp_index(subject_, b);
}

// ---- Regex ------------------------------------------------------------------------

Regex::Regex(std::string_view pattern, RegexFlag flags) {
    auto rc = std::make_shared<detail::RegexCode>();
    rc->pattern = std::string(pattern);
    rc->flags = flags;
    const std::string translated = translate(pattern);

    uint32_t options = PCRE2_UTF | PCRE2_UCP;
    if (has_flag(flags, RegexFlag::ignorecase)) options |= PCRE2_CASELESS;
    if (has_flag(flags, RegexFlag::multiline)) options |= PCRE2_MULTILINE;
    if (has_flag(flags, RegexFlag::dotall)) options |= PCRE2_DOTALL;

    int err = 0;
    PCRE2_SIZE err_offset = 0;
    rc->unanchored.code = compile_code(translated, options, err, err_offset);
    if (rc->unanchored.code == nullptr)
        throw ValueError("bad regular expression " + text::repr(pattern) + ": " + pcre2_message(err) +
                         " (translated pattern offset " + std::to_string(err_offset) + ")");
    rc->translated = translated;
    rc->options = options;

    uint32_t count = 0;
    pcre2_pattern_info(rc->unanchored.code, PCRE2_INFO_CAPTURECOUNT, &count);
    rc->groups = count;
    uint32_t name_count = 0, entry_size = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(rc->unanchored.code, PCRE2_INFO_NAMECOUNT, &name_count);
    pcre2_pattern_info(rc->unanchored.code, PCRE2_INFO_NAMEENTRYSIZE, &entry_size);
    pcre2_pattern_info(rc->unanchored.code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t k = 0; k < name_count; ++k) {
        PCRE2_SPTR entry = table + static_cast<std::size_t>(k) * entry_size;
        const std::size_t index = (static_cast<std::size_t>(entry[0]) << 8) | entry[1];
        rc->names.emplace_back(reinterpret_cast<const char*>(entry + 2), index);
    }
    code_ = std::move(rc);
}

std::optional<Match> Regex::run(std::string_view subject, std::size_t pos, unsigned options) const {
    if (pos > subject.size()) return std::nullopt;
    uint32_t match_options = options | utf_check_option(subject);
    const detail::CompiledForm& form = form_for(*code_, match_options);
    pcre2_match_data* md = scratch_match_data(code_->groups);
    if (!run_once(form, md, subject, pos, match_options)) return std::nullopt;
    return Match(code_, subject, offsets_of(*code_, md));
}

std::optional<Match> Regex::search(std::string_view subject, std::size_t pos) const { return run(subject, pos, 0); }

std::optional<Match> Regex::match(std::string_view subject, std::size_t pos) const {
    return run(subject, pos, PCRE2_ANCHORED);
}

std::optional<Match> Regex::fullmatch(std::string_view subject) const {
    return run(subject, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED);
}

std::vector<Match> Regex::finditer(std::string_view subject) const {
    std::vector<Match> out;
    MatchData md = new_match_data(code_->unanchored.code);
    std::size_t pos = 0;
    uint32_t options = utf_check_option(subject);
    const detail::CompiledForm& form = form_for(*code_, options);
    while (pos <= subject.size() && run_once(form, md.get(), subject, pos, options)) {
        out.push_back(Match(code_, subject, offsets_of(*code_, md.get())));
        const Match& m = out.back();
        pos = m.end();
        // After an empty match, the next one may not be empty at the same place.
        options = PCRE2_NO_UTF_CHECK | (m.start() == m.end() ? PCRE2_NOTEMPTY_ATSTART : 0u);
    }
    return out;
}

std::string Regex::sub(const std::function<std::string(const Match&)>& replacer, std::string_view subject,
                       std::size_t count) const {
    std::string out;
    MatchData md = new_match_data(code_->unanchored.code);
    std::size_t pos = 0;
    std::size_t copied = 0;  // subject bytes already handled
    std::size_t done = 0;
    uint32_t options = utf_check_option(subject);
    const detail::CompiledForm& form = form_for(*code_, options);
    while ((count == 0 || done < count) && pos <= subject.size() &&
           run_once(form, md.get(), subject, pos, options)) {
        const Match m(code_, subject, offsets_of(*code_, md.get()));
        out += subject.substr(copied, m.start() - copied);
        out += replacer(m);
        copied = m.end();
        pos = m.end();
        ++done;
        options = PCRE2_NO_UTF_CHECK | (m.start() == m.end() ? PCRE2_NOTEMPTY_ATSTART : 0u);
    }
    out += subject.substr(copied);
    return out;
}

std::pair<std::string, std::size_t> Regex::subn(std::string_view replacement, std::string_view subject,
                                                std::size_t count) const {
    std::size_t n = 0;
    std::string out = sub(
        [&](const Match&) {
            ++n;
            return std::string(replacement);
        },
        subject, count);
    return {std::move(out), n};
}

std::string Regex::sub(std::string_view replacement, std::string_view subject, std::size_t count) const {
    return subn(replacement, subject, count).first;
}

std::size_t Regex::group_count() const noexcept { return code_->groups; }
const std::string& Regex::pattern() const noexcept { return code_->pattern; }
RegexFlag Regex::flags() const noexcept { return code_->flags; }

std::string Regex::escape(std::string_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) {
            out += "\\x{0}";
            continue;
        }
        const bool plain = b >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           c == '_';
        if (!plain) out += '\\';
        out += c;
    }
    return out;
}

// ---- LazyRegex ----------------------------------------------------------------------

const Regex& LazyRegex::get() const {
    std::call_once(once_, [this] { regex_ = std::make_unique<Regex>(pattern_, flags_); });
    return *regex_;
}

}  // namespace mq
