#include "engine/comment_spec_en/sections.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/comment_spec_en/attributes.h"
#include "engine/comment_spec_en/measures.h"
#include "engine/comment_spec_en/vocabulary.h"
#include "engine/profile/paper_size.h"

namespace mq::engine::comment_spec::detail {

namespace {

std::string with_unit(std::string_view head) { return std::string(head) + std::string(UNIT); }

const std::string MARGIN_SIDE_SRC = with_unit(R"re(\b(top|bottom|left|right)\s*(?:margin)?\s*(?:of\s*|:\s*)?([\d.]+)\s*)re");
const std::string MARGIN_ALL_SRC = with_unit(R"re(\b(?:all\s+)?margins?\s*(?:of|:|are)?\s*([\d.]+)\s*)re");
const std::string PAPER_DIM_SRC = with_unit(R"re(([\d.]+)\s*(?:x|×|by)\s*([\d.]+)\s*)re");
const std::string HANGING_SRC = with_unit(R"re(\bhanging\s+indent(?:ation)?\s*(?:of\s*)?([\d.]+)\s*)re");

}  // namespace

const LazyRegex MARGIN_SIDE_RE{MARGIN_SIDE_SRC.c_str(), PATTERN_FLAGS};
const LazyRegex MARGIN_ALL_RE{MARGIN_ALL_SRC.c_str(), PATTERN_FLAGS};
const LazyRegex PAPER_DIM_RE{PAPER_DIM_SRC.c_str(), PATTERN_FLAGS};
const LazyRegex HANGING_RE{HANGING_SRC.c_str(), PATTERN_FLAGS};
const LazyRegex NOT_NUMBERED_RE{R"re(\b(?:not|no)\s+number(?:ed|ing)?\b|\bunnumbered\b)re", PATTERN_FLAGS};

namespace {

const LazyRegex COL_TWO_RE{R"re(\b(?:two|2)[-\s]column|\bdouble[-\s]column|\btwo\s+columns?\b)re", PATTERN_FLAGS};
const LazyRegex COL_ONE_RE{R"re(\b(?:single|one|1)[-\s]column|\bone\s+column\b)re", PATTERN_FLAGS};
const LazyRegex PAPER_WORD_RE{R"re(\b(letter|a4|a5|legal)\b)re", PATTERN_FLAGS};
const LazyRegex IN_CELL_RE{R"re(\b(?:inside|within)\s+(?:the\s+)?(?:table\s+)?cells?\b)re", PATTERN_FLAGS};
const LazyRegex NO_EXTRA_SPACE_RE{R"re(\bno\s+(?:extra\s+)?spac)re", PATTERN_FLAGS};
const LazyRegex EQ_NO_NUMBER_RE{R"re(\b(?:do\s+not|don'?t|never)\s+number\b|\bwithout\s+(?:an?\s+)?numbers?\b)re",
                                PATTERN_FLAGS};
const LazyRegex EQ_NUM_WORD_RE{R"re(\bnumber(?:s|ed|ing)?\b)re", PATTERN_FLAGS};
const LazyRegex EQ_RIGHT_HINT_RE{
    R"re(\b(?:on|at|to)\s+the\s+right\b|\bright[-\s]?aligned\b|\bflush\s+right\b|\bright(?:[-\s]hand)?\s+margin\b)re",
    PATTERN_FLAGS};
const LazyRegex EQ_NO_SPACE_RE{
    R"re(\b(?:no|without|zero)\s+(?:extra\s+|additional\s+)?(?:space|spacing|blank\s+lines?|gap)\b)re",
    PATTERN_FLAGS};
const LazyRegex NUMBERED_RE{R"re(\bnumbered\b|\bnumbering\b|\[\d+\])re", PATTERN_FLAGS};
const LazyRegex NEW_PAGE_RE{R"re(\bnew\s+page\b|\bseparate\s+page\b|\bstart(?:s|ing)?\s+on\s+a\s+new\s+page\b)re",
                            PATTERN_FLAGS};
const LazyRegex ABOVE_RE{R"re(\b(?:above|on\s+top\s+of)\b)re", PATTERN_FLAGS};
const LazyRegex BELOW_RE{R"re(\b(?:below|under|beneath)\b)re", PATTERN_FLAGS};
const LazyRegex PAGE_NUM_RE{R"re(\bpage\s+numbers?\b)re", PATTERN_FLAGS};

// Paper words, lower-cased, to paper names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> PAPER_ALIASES{{
    {"letter", "Letter"},
    {"a4", "A4"},
    {"legal", "Legal"},
    {"a5", "A5"},
}};

// The page map's value under key as a number when it is given (present and
// not zero), else fallback.
double given_number_or(const Map& page, std::string_view key, double fallback) {
    const Value* v = page.find(key);
    if (!v || !v->truthy()) return fallback;
    return v->as_number(true).value_or(fallback);
}

}  // namespace

bool parse_margins(std::string_view text, Map& page) {
    bool wrote = false;
    for (const Match& m : MARGIN_SIDE_RE->finditer(text)) {
        const double value = require_numeral(m.str(2));
        if (const auto inches = to_inches(value, m.group(3))) {
            page.set("margin_" + text::lower(m.str(1)) + "_in", *inches);
            wrote = true;
        }
    }
    if (wrote) return true;
    const auto m = MARGIN_ALL_RE->search(text);
    if (!m) return false;
    const auto inches = to_inches(require_numeral(m->str(1)), m->group(2));
    if (!inches) return false;
    for (const char* key : {"margin_top_in", "margin_bottom_in", "margin_left_in", "margin_right_in"}) {
        page.set(key, *inches);
    }
    return true;
}

bool parse_columns(std::string_view text, Map& structural) {
    if (COL_TWO_RE->search(text)) {
        structural.set("columns", 2);
        return true;
    }
    if (COL_ONE_RE->search(text)) {
        structural.set("columns", 1);
        return true;
    }
    return false;
}

bool parse_paper(std::string_view text, Map& structural) {
    if (const auto m = PAPER_WORD_RE->search(text)) {
        const std::string word = text::lower(m->str(1));
        for (const auto& [alias, name] : PAPER_ALIASES) {
            if (alias == word) {
                structural.set("paper_size", name);
                return true;
            }
        }
        return false;
    }
    const auto m = PAPER_DIM_RE->search(text);
    if (!m) return false;
    const double first = require_numeral(m->str(1));
    const double second = require_numeral(m->str(2));
    const auto width = to_inches(first, m->group(3));
    const auto height = to_inches(second, m->group(3));
    if (!width || !height || *width == 0.0 || *height == 0.0) return false;
    const auto name = identify_paper_size(width, height);
    if (!name) return false;
    structural.set("paper_size", *name);
    return true;
}

bool parse_table_rules(std::string_view text, Map& table, Map& structural, const Map& page) {
    bool wrote = false;
    if (THREE_LINE_RE->search(text)) {
        structural.set("table_lines", "three_line");
        wrote = true;
    }
    if (const auto m = GAP_PT_RE->search(text)) {
        table.set("table_gap_pt", round_to(require_numeral(m->str(1)), 1));
        wrote = true;
    } else if (const auto lines = GAP_LINES_RE->search(text)) {
        const auto count = num(lines->group(1));
        if (count && *count != 0) {
            const double size = given_number_or(page, "font_size_pt", 12.0);
            const double spacing = given_number_or(page, "line_spacing", 2.0);
            table.set("table_gap_pt", round_to(size * spacing * *count, 1));
            wrote = true;
        }
    }
    if (IN_CELL_RE->search(text) && (NO_INDENT_RE->search(text) || NO_EXTRA_SPACE_RE->search(text))) {
        table.set("table_space_before_pt", 0.0);
        table.set("table_space_after_pt", 0.0);
        wrote = true;
    }
    return wrote;
}

bool parse_equation_rules(std::string_view text, Map& equation) {
    bool wrote = false;
    if (NOT_NUMBERED_RE->search(text) || EQ_NO_NUMBER_RE->search(text)) {
        equation.set("equation_number_position", "none");
        wrote = true;
    } else if (EQ_NUM_WORD_RE->search(text) && EQ_RIGHT_HINT_RE->search(text)) {
        equation.set("equation_number_position", "right");
        wrote = true;
    }
    // A right alignment in an equation rule describes the number, not the
    // equation; justified equations mean nothing.
    if (const auto align = find_alignment(text); align && (*align == "center" || *align == "left")) {
        equation.set("equation_alignment", *align);
        wrote = true;
    }
    if (const auto size = find_size(scrub_space_phrases(text))) {
        equation.set("equation_size_pt", *size);
        wrote = true;
    }
    if (const auto font = find_font(text)) {
        equation.set("equation_font_family", *font);
        wrote = true;
    }
    if (const auto spacing = find_line_spacing(text)) {
        equation.set("equation_line_spacing", *spacing);
        wrote = true;
    }
    bool spacing_found = false;
    if (const auto before = find_space_pt(text, *SP_BEFORE_RE)) {
        equation.set("equation_space_before_pt", *before);
        spacing_found = true;
    }
    if (const auto after = find_space_pt(text, *SP_AFTER_RE)) {
        equation.set("equation_space_after_pt", *after);
        spacing_found = true;
    }
    if (!spacing_found && EQ_NO_SPACE_RE->search(text)) {
        equation.set("equation_space_before_pt", 0.0);
        equation.set("equation_space_after_pt", 0.0);
        spacing_found = true;
    }
    return wrote || spacing_found;
}

bool parse_reference(std::string_view text, Map& reference) {
    bool wrote = false;
    const char* style = APA_RE->search(text)    ? "apa"
                        : MLA_RE->search(text)  ? "mla"
                        : IEEE_RE->search(text) ? "ieee"
                                                : nullptr;
    if (style) {
        reference.set("reference_style", style);
        wrote = true;
    }
    if (const auto m = HANGING_RE->search(text)) {
        if (const auto inches = to_inches(require_numeral(m->str(1)), m->group(2))) {
            reference.set("reference_hanging_indent_in", *inches);
            wrote = true;
        }
    }
    if (NOT_NUMBERED_RE->search(text)) {
        reference.set("reference_numbered", false);
        wrote = true;
    } else if (NUMBERED_RE->search(text)) {
        reference.set("reference_numbered", true);
        wrote = true;
    }
    const CommentAttributes attrs = parse_attrs(text);
    if (attrs.font_family) {
        reference.set("reference_font_family", *attrs.font_family);
        wrote = true;
    }
    if (attrs.size_pt) {
        reference.set("reference_size_pt", *attrs.size_pt);
        wrote = true;
    }
    if (attrs.line_spacing) {
        reference.set("reference_line_spacing", *attrs.line_spacing);
        wrote = true;
    }
    if (NEW_PAGE_RE->search(text)) {
        reference.set("reference_new_page", true);
        wrote = true;
    }
    return wrote;
}

bool parse_caption(std::string_view text, Map& caption, CaptionOf which) {
    bool wrote = false;
    const CommentAttributes attrs = parse_attrs(text);
    const std::pair<const std::optional<double>*, const char*> values[] = {
        {&attrs.size_pt, "caption_font_size_pt"},
        {&attrs.line_spacing, "caption_line_spacing"},
        {&attrs.space_before_pt, "caption_space_before_pt"},
        {&attrs.space_after_pt, "caption_space_after_pt"},
    };
    for (const auto& [value, key] : values) {
        if (*value) {
            caption.set(key, **value);
            wrote = true;
        }
    }
    const char* position_key =
        which == CaptionOf::table ? "caption_position_table" : "caption_position_figure";
    if (ABOVE_RE->search(text)) {
        caption.set(position_key, "top");
        wrote = true;
    } else if (BELOW_RE->search(text)) {
        caption.set(position_key, "bottom");
        wrote = true;
    }
    return wrote;
}

bool parse_page_number(std::string_view text, Map& page) {
    if (!PAGE_NUM_RE->search(text)) return false;
    const std::string lowered = text::lower(text);
    const bool header = text::contains(lowered, "header");
    const bool footer = text::contains(lowered, "footer");
    const auto align = find_alignment(text);
    // The header takes a right-aligned number only (the only header layout
    // the rest of the system knows); a centred or left-aligned header number
    // falls to the footer rule, which holds when the text names the footer too.
    if (header && (!align || *align == "right")) {
        page.set("page_number_position", "top-right");
        return true;
    }
    if (footer && align) {
        page.set("page_number_position", *align == "right" ? "bottom-right" : "bottom-center");
        return true;
    }
    return false;
}

}  // namespace mq::engine::comment_spec::detail
