/*
 * Words the wanted and the measured state of the abstract heading and the keywords line, and
 * decides in the same pass whether the two differ. Each describer collects short phrases that
 * joined() turns into one text, and both sides share their wording so that they can be read
 * against each other. A property without a requirement adds no phrase to the measured side and
 * cannot deviate. The last function works the other way, reading a heading level back out of a
 * message.
 */
#include "engine/policy/describe.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "engine/policy/tolerances.h"

namespace mq::engine::policy {

namespace {

// White space must follow the digits: "Level 2 heading" matches, "Level 2: heading" does not.
const LazyRegex HEADING_LEVEL_RE{R"(^Level\s+(\d+)\s)"};

// An indent at most this far from zero reads as flush left.
constexpr double FLUSH_LEFT_IN = 0.01;

std::string joined(const std::vector<std::string>& bits) {
    return bits.empty() ? std::string(EMPTY_DESCRIPTION) : text::join(bits, ", ");
}

// The test has no lower bound, so a negative indent also reads as flush left; 0.5 gives "indented
// 0.5 in".
std::string indent_phrase(double indent) {
    return indent <= FLUSH_LEFT_IN ? std::string("flush left") : "indented " + format_g(indent) + " in";
}

// One yes/no property of the heading: named by `word`; an unset measurement
// deviates only when the requirement is "yes".
void judge_flag(std::vector<std::string>& bits, bool& deviates, std::string_view word, std::optional<bool> want,
                std::optional<bool> got) {
    if (!want) return;
    if (!got) {
        bits.push_back(std::string(word) + " not set");
        if (*want) deviates = true;
        return;
    }
    bits.push_back(*got ? std::string(word) : "not " + std::string(word));
    // The flag is only ever raised, so a match here keeps a deviation found for an earlier
    // property.
    if (*got != *want) deviates = true;
}

}  // namespace

std::string align_word(std::string_view value) {
    for (const AlignWord& row : ALIGN_WORD)
        if (row.value == value) return std::string(row.phrase);
    return std::string(value);
}

std::string describe_abstract_heading(std::optional<std::string_view> align, std::optional<bool> bold,
                                      std::optional<bool> italic) {
    std::vector<std::string> bits;
    if (align && !align->empty()) bits.push_back(align_word(*align));
    if (bold) bits.emplace_back(*bold ? "bold" : "not bold");
    if (italic) bits.emplace_back(*italic ? "italic" : "not italic");
    return joined(bits);
}

Description describe_abstract_heading_actual(const DocumentProfile& prof, const AbstractHeadingWant& want) {
    std::vector<std::string> bits;
    bool deviates = false;
    if (want.alignment && !want.alignment->empty()) {
        if (!prof.abstract_heading_alignment) {
            bits.emplace_back("alignment not set");
            // An unset alignment counts as left: it meets a wanted "left" and deviates from a
            // wanted "center".
            if (*want.alignment != "left") deviates = true;
        } else {
            bits.push_back(align_word(*prof.abstract_heading_alignment));
            if (*prof.abstract_heading_alignment != *want.alignment) deviates = true;
        }
    }
    judge_flag(bits, deviates, "bold", want.bold, prof.abstract_heading_bold);
    judge_flag(bits, deviates, "italic", want.italic, prof.abstract_heading_italic);
    return {joined(bits), deviates};
}

std::string abstract_not_located(const DocumentProfile& prof, std::string_view suffix) {
    // The label-only text is reached only once an abstract was detected, and the last text stands
    // for every remaining case. The suffix is appended as it is, so the caller supplies any
    // leading space or punctuation.
    std::string head = !prof.has_abstract ? "No Abstract section detected"
                       : prof.abstract_label_only
                           ? "An 'Abstract' label is there, but no abstract text follows it"
                           : "Abstract text is there, but no keywords line, page break or heading marks "
                             "where the abstract ends, so the "
                             "section cannot be located";
    return head + std::string(suffix);
}

std::string describe_keywords(std::optional<bool> italic, std::optional<double> indent) {
    std::vector<std::string> bits;
    if (italic) bits.emplace_back(*italic ? "label italic" : "label not italic");
    if (indent) bits.push_back(indent_phrase(*indent));
    return joined(bits);
}

Description describe_keywords_actual(const DocumentProfile& prof, const KeywordsWant& want) {
    std::vector<std::string> bits;
    bool deviates = false;
    if (want.label_italic) {
        if (!prof.keywords_label_italic) {
            bits.emplace_back("label italic not set");
            if (*want.label_italic) deviates = true;
        } else {
            bits.emplace_back(*prof.keywords_label_italic ? "label italic" : "label not italic");
            if (*prof.keywords_label_italic != *want.label_italic) deviates = true;
        }
    }
    if (want.indent_in) {
        if (!prof.keywords_indent_in) {
            // An indent that could not be read is reported but does not count as a deviation.
            bits.emplace_back("indent unreadable");
        } else {
            const double got = *prof.keywords_indent_in;
            const double wanted = *want.indent_in;
            bits.push_back(indent_phrase(got));
            // A wanted indent that reaches the minimum sets only a floor: any measured indent from
            // the minimum less the tolerance upwards is accepted, however large. A smaller wanted
            // indent is held to the tolerance on both sides.
            if (wanted >= KEYWORDS_INDENT_MIN_IN) {
                if (got < KEYWORDS_INDENT_MIN_IN - INDENT_TOL_WARN) deviates = true;
            } else if (std::fabs(got - wanted) > INDENT_TOL_WARN) {
                deviates = true;
            }
        }
    }
    return {joined(bits), deviates};
}

std::optional<int> finding_heading_level(std::optional<std::string_view> msg) {
    const std::string_view subject = msg.value_or("");
    const auto m = HEADING_LEVEL_RE->match(subject);
    if (!m) return std::nullopt;
    const std::optional<int64_t> level = parse_digits(m->str(1));
    // The range is checked before the cast so that a long digit run cannot wrap into a false
    // level: "Level 3 x" gives 3, while "Level 0 x" gives nothing.
    if (!level || *level <= 0 || *level > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*level);
}

}  // namespace mq::engine::policy
