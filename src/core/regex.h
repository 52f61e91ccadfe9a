// Regular expressions: a thin wrapper over PCRE2 (8-bit, UTF and UCP always
// on) that behaves like Python's `re` module for the patterns we use.
//
// Patterns are written in Python's syntax and translated once when they
// are compiled:
// - `\uXXXX` / `\UXXXXXXXX` become `\x{...}`;
// - `\s` / `\S` mean the text white-space set (text::isspace), also inside
//   brackets (`[\s\u00a0]`, `[^\S\n]`);
// - `\Z` is the end of the text;
// - `(?P<name>...)`, `(?i)`, `(?i:...)` and lookahead are PCRE2 syntax already.
// `\w` / `\W` / `\b` / `\B` are spelled out as letters, numbers and "_"
// (so a combining mark is no word character, whatever the PCRE2 version);
// `\d` is any Nd digit. `{,n}` means `{0,n}`.
// `$` also matches before a final "\n"; `.` excludes only "\n"; with
// multiline, `^` matches after "\n" only.
//
// Every match runs under a match limit and a depth limit; a search that hits
// one counts as "no match", so no text can make a check hang.
//
// Offsets are byte offsets into the subject unless a name says "_cp" (code
// points). A Match refers to the subject text: keep it alive while using
// the Match.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mq {

enum class RegexFlag : unsigned {
    none = 0,
    ignorecase = 1u << 0,  // Unicode simple case folding
    multiline = 1u << 1,   // ^ and $ at line starts and ends
    dotall = 1u << 2,      // . matches "\n" too
};

constexpr RegexFlag operator|(RegexFlag a, RegexFlag b) noexcept {
    return static_cast<RegexFlag>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has_flag(RegexFlag set, RegexFlag f) noexcept {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(f)) != 0;
}

namespace detail {
struct RegexCode;
}

// One successful match. Group 0 is the whole match; a group that took no
// part in the match is absent, which is not the same as an empty group.
class Match {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The text of group n, or absent when the group did not take part.
    // Throws std::out_of_range for a group number the pattern does not have.
    std::optional<std::string_view> group(std::size_t n = 0) const;
    // The same by group name; throws std::out_of_range for an unknown name.
    std::optional<std::string_view> group(std::string_view name) const;
    // The text of group n / name, "" when absent.
    std::string str(std::size_t n = 0) const;
    std::string str(std::string_view name) const;
    // True when group n / name took part in the match.
    bool has(std::size_t n) const;
    bool has(std::string_view name) const;

    // Byte offsets of group n in the subject; npos when absent.
    std::size_t start(std::size_t n = 0) const;
    std::size_t end(std::size_t n = 0) const;
    // The same in code points.
    std::size_t start_cp(std::size_t n = 0) const;
    std::size_t end_cp(std::size_t n = 0) const;

    // Number of capturing groups in the pattern (group 0 not counted).
    std::size_t group_count() const noexcept { return offsets_.size() / 2 - 1; }
    // The number of a named group; absent when the pattern has no such name.
    std::optional<std::size_t> group_index(std::string_view name) const;
    std::string_view subject() const noexcept { return subject_; }

private:
    friend class Regex;
    Match(std::shared_ptr<const detail::RegexCode> code, std::string_view subject,
          std::vector<std::size_t> offsets);
    std::size_t checked(std::size_t n) const;

    std::shared_ptr<const detail::RegexCode> code_;
    std::string_view subject_;
    std::vector<std::size_t> offsets_;  // start, end per group; npos when unset
};

// A compiled pattern. Cheap to copy (the compiled code is shared) and safe to
// use from several threads at once.
class Regex {
public:
    // Compiles pattern; throws ValueError naming the pattern and the offset
    // when it does not compile.
    explicit Regex(std::string_view pattern, RegexFlag flags = RegexFlag::none);

    // The first match at or after byte offset pos ("occurs in").
    std::optional<Match> search(std::string_view subject, std::size_t pos = 0) const;
    // A match that starts exactly at byte offset pos ("matches").
    std::optional<Match> match(std::string_view subject, std::size_t pos = 0) const;
    // A match that covers the whole subject.
    std::optional<Match> fullmatch(std::string_view subject) const;

    // All non-overlapping matches, left to right; an empty match is never
    // repeated at the same place (as Python's finditer).
    std::vector<Match> finditer(std::string_view subject) const;

    // The subject with the first count matches (all when count == 0)
    // replaced by the literal text replacement ("\1" and "&" are not special).
    std::string sub(std::string_view replacement, std::string_view subject, std::size_t count = 0) const;
    // The same, the replacement of each match computed by replacer.
    std::string sub(const std::function<std::string(const Match&)>& replacer, std::string_view subject,
                    std::size_t count = 0) const;
    // sub that also returns the number of replacements made.
    std::pair<std::string, std::size_t> subn(std::string_view replacement, std::string_view subject,
                                             std::size_t count = 0) const;

    // Number of capturing groups.
    std::size_t group_count() const noexcept;
    // The pattern as written (before translation).
    const std::string& pattern() const noexcept;
    RegexFlag flags() const noexcept;

    // pattern text that matches s literally.
    static std::string escape(std::string_view s);

private:
    std::optional<Match> run(std::string_view subject, std::size_t pos, unsigned options) const;
    std::shared_ptr<const detail::RegexCode> code_;
};

// A pattern compiled on first use, for module-level constants:
//   const LazyRegex kTocStyleId{R"((?i)^toc\s*(\d)$)"};
//   if (auto m = kTocStyleId->match(id)) ...
// Thread-safe; the pattern text must outlive the object (a string literal).
class LazyRegex {
public:
    constexpr LazyRegex(const char* pattern, RegexFlag flags = RegexFlag::none) noexcept
        : pattern_(pattern), flags_(flags) {}
    LazyRegex(const LazyRegex&) = delete;
    LazyRegex& operator=(const LazyRegex&) = delete;

    // Compiles the pattern the first time (throws ValueError if it does not compile).
    const Regex& get() const;
    const Regex& operator*() const { return get(); }
    const Regex* operator->() const { return &get(); }

private:
    const char* pattern_;
    RegexFlag flags_;
    mutable std::once_flag once_;
    mutable std::unique_ptr<Regex> regex_;
};

}  // namespace mq
