/*
 * Builds the number of a heading, writes it and any capitals into the heading's runs, and words
 * the comment that reports the result. section_number_prefix turns a style and a position into a
 * prefix, and apply_heading_text_transform adds it unless already_has_prefix finds it there.
 * heading_comment_text names the same prefix or, under the text lock, sorts the rule's description
 * by what was applied. No state is kept between calls, so the writer and the comment agree only
 * when given the same prefix.
 */
#include "engine/fixer/parts/heading_text.h"

#include <array>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/fixer/common/labels.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/writers/exemptions.h"

namespace mq::engine::fixer {

namespace {

// The character `n - 1` places after `first`, as UTF-8.
std::string nth_letter(char32_t first, long long n) {
    // `n` counts from 1: 'A' is 65, so n = 3 gives 65 + 3 - 1 = 67, "C".
    return text::to_utf8(static_cast<char32_t>(static_cast<long long>(first) + n - 1));
}

// A phrase of a rule's description that only new characters could meet:
// "title case", "uppercase", "roman numeral", "numbered (roman)",
// "capital letter + period".
bool asks_for_characters(std::string_view phrase) {
    // These are plain substrings: "case" catches both "title case" and "uppercase", while the plus
    // sign in "letter +" spares a phrase that merely mentions a letter.
    for (std::string_view word : {"case", "numeral", "numbered", "letter +"})
        if (text::contains(phrase, word)) return true;
    return false;
}

}  // namespace

std::optional<std::string> section_number_prefix(std::string_view kind, long long n) {
    if (kind == "roman") return to_roman(n) + ". ";
    if (kind == "upper_letter") return nth_letter(U'A', n) + ". ";
    if (kind == "number") return std::to_string(n) + ". ";
    if (kind == "number_paren") return std::to_string(n) + ") ";
    if (kind == "lower_letter") return nth_letter(U'a', n) + ") ";
    if (kind == "lower_roman") return text::lower(to_roman(n)) + ") ";
    return std::nullopt;
}

bool already_has_prefix(std::string_view text, std::string_view prefix) {
    if (text.empty() || prefix.empty()) return false;
    // The prefix's closing space keeps "1. " from matching "1.2 Scope".
    return text::startswith(text::lower(text), text::lower(prefix));
}

bool apply_heading_text_transform(const docx::Paragraph& para, const specs::HeadingLevelFormat& f,
                                  const std::optional<std::string>& prefix) {
    std::vector<docx::Run> runs;
    for (const docx::Run& r : para.runs())
        if (!is_comment_run(r)) runs.push_back(r);
    if (runs.empty()) return false;
    bool changed = false;
    // Capitals come before the prefix so that a lower-case one such as "a) " keeps its case when
    // added. The prefix check ignores case, so "a) Methods" just turned into "A) METHODS" gets no
    // second prefix.
    if (f.uppercase) {
        for (docx::Run& r : runs) {
            if (text::upper(r.text()) == r.text()) continue;
            r.transform_text([](std::string_view t) { return text::upper(t); });
            changed = true;
        }
    }
    if (prefix && !prefix->empty() && !already_has_prefix(runs.front().text(), *prefix)) {
        runs.front().prefix_text(*prefix);
        changed = true;
    }
    return changed;
}

std::string heading_comment_text(const specs::StyleSpec* spec, int lvl, const specs::HeadingLevelFormat& f,
                                 const std::optional<std::string>& prefix, bool text_locked,
                                 std::optional<bool> ends_with_mark) {
    const std::string head = spec_label(spec) + " Level " + std::to_string(lvl) + " heading: ";
    if (text_locked) {
        std::vector<std::string> applied, left, mark_left;
        for (std::string& phrase : text::split(f.desc, ", ")) {
            // An unset `ends_with_mark` does not equal false, so only a mark known to be missing
            // moves the phrase. With false, the phrases of "bold, title case, ending with a
            // period" go to `applied`, `left` and `mark_left` in turn.
            if (ends_with_mark == false && text::contains(phrase, "ending with")) mark_left.push_back(std::move(phrase));
            else (asks_for_characters(phrase) ? left : applied).push_back(std::move(phrase));
        }
        std::string out = head + text::join(applied, ", ") + ". Applied.";
        if (!left.empty()) out += " Numbering/case left as-is on purpose: " + text::join(left, ", ") + ".";
        if (!mark_left.empty()) out += " End mark left as-is on purpose: " + text::join(mark_left, ", ") + ".";
        return out;
    }
    std::string out = head + f.desc + ". Applied.";
    if (prefix && !prefix->empty()) {
        if (f.uppercase) out += " Uppercased.";
        out += " Numbered '" + text::strip(*prefix) + "'.";
    }
    return out;
}

}  // namespace mq::engine::fixer
