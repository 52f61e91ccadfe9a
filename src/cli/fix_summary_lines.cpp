#include "cli/fix_summary_lines.h"

#include <string_view>

#include "core/numbers.h"

namespace mq::cli {
namespace {

constexpr std::string_view INCH = "″";

const Value NONE;
const Map EMPTY;

const Value& get(const Map& m, std::string_view key) {
    const Value* v = m.find(key);
    return v ? *v : NONE;
}
const Value& get(const Value& m, std::string_view key) {
    const Value* v = m.get(key);
    return v ? *v : NONE;
}
const Map& map_at(const Map& m, std::string_view key) {
    const Map* inner = get(m, key).as_map();
    return inner ? *inner : EMPTY;
}
// Present with a value other than null.
bool is_set(const Value& v) { return !v.is_none(); }
// Set and not false, zero or empty.
bool non_empty(const Value& v) { return v.truthy(); }

std::string plain(const Value& v) { return v.str(); }
// "%g" of a number; a value that is none is shown as it is.
std::string g(const Value& v) {
    if (std::optional<double> d = v.as_number(/*accept_bool=*/true)) return format_g(*d);
    return v.str();
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += sep;
        out += p;
    }
    return out;
}

std::string replace_all(std::string s, std::string_view what, std::string_view with) {
    for (std::size_t pos = 0; (pos = s.find(what, pos)) != std::string::npos; pos += with.size())
        s.replace(pos, what.size(), with);
    return s;
}

void body_block(std::vector<std::string>& lines, const Map& page, const Map& applied) {
    if (page.empty()) return;
    std::vector<std::string> sides;
    for (const auto& [key, value] : page) {
        const std::string* name = key.as_text();
        if (!name || !name->starts_with("margin_") || !is_set(value)) continue;
        sides.push_back(replace_all(replace_all(*name, "margin_", ""), "_in", "") + " " + plain(value) +
                        std::string(INCH));
    }
    if (is_set(get(applied, "margins")) && !sides.empty()) lines.push_back("Margins → " + join(sides, ", "));
    if (non_empty(get(applied, "font_family"))) {
        std::string line = "Body font → " + plain(get(applied, "font_family"));
        if (non_empty(get(applied, "font_size_pt"))) line += " " + plain(get(applied, "font_size_pt")) + "pt";
        lines.push_back(line);
    }
    if (is_set(get(applied, "line_spacing"))) lines.push_back("Line spacing → " + plain(get(applied, "line_spacing")) + "x");
    if (non_empty(get(applied, "body_alignment")))
        lines.push_back("Body alignment → " + plain(get(applied, "body_alignment")));
    if (is_set(get(applied, "first_line_indent_in")))
        lines.push_back("Body first-line indent → " + plain(get(applied, "first_line_indent_in")) + std::string(INCH));
    if (is_set(get(applied, "space_after_pt")))
        lines.push_back("Space after paragraph → " + plain(get(applied, "space_after_pt")) + "pt");
}

void page_number_line(std::vector<std::string>& lines, const Value& pn) {
    if (!pn.is_map()) return;
    if (!non_empty(get(pn, "added")) && !non_empty(get(pn, "replaced")) && !non_empty(get(pn, "aligned_only"))) return;
    const std::string location = non_empty(get(pn, "location")) ? plain(get(pn, "location")) : "header";
    const std::string alignment = non_empty(get(pn, "alignment")) ? plain(get(pn, "alignment")) : "right";
    const std::string place = location == "header" && alignment == "right" ? std::string("top-right of the header")
                                                                            : location + ", " + alignment + "-aligned";
    lines.push_back("Page number → " + place);
}

// A page-break record: the break set, or (its "new_page" false) removed.
bool break_removed(const Value& record) { return record.is_map() && !non_empty(get(record, "new_page")); }

void title_page_spacing_line(std::vector<std::string>& lines, const Value& layout) {
    if (!layout.is_map() || !non_empty(get(layout, "changed"))) return;
    std::vector<std::string> parts;
    if (is_set(get(layout, "lines"))) {
        const Value& want = get(layout, "want_pt");
        parts.push_back("title moved to sit " + g(get(layout, "lines")) + " line(s) below the top margin (" +
                        (non_empty(want) ? g(want) : std::string("0")) + " pt)");
    }
    if (non_empty(get(layout, "zeroed"))) parts.push_back("extra paragraph spacing on the title page cleared to 0 pt");
    lines.push_back("Title page spacing → " +
                    (parts.empty() ? std::string("spacing around the title adjusted") : join(parts, "; ")));
}

void keywords_line(std::vector<std::string>& lines, const Value& keywords) {
    if (!keywords.is_map()) return;
    std::vector<std::string> parts;
    if (non_empty(get(keywords, "label_italic"))) parts.push_back("label set in italics");
    if (is_set(get(keywords, "indent_in"))) parts.push_back(g(get(keywords, "indent_in")) + std::string(INCH) + " indent");
    lines.push_back("Keywords line → " + (parts.empty() ? std::string("formatted") : join(parts, ", ")));
}

// The references line appears only when the reference step changed
// something; its hanging-indent clause only when the target gives one.
void references_lines(std::vector<std::string>& lines, const Map& summary) {
    if (!non_empty(get(summary, "reference_style"))) return;
    bool changed = false;
    for (std::string_view key :
         {"reference_hanging_applied", "reference_numbering_added", "reference_numbering_normalized",
          "reference_numbering_stripped", "reference_entries_reformatted", "reference_heading_formatted",
          "reference_new_page_applied"})
        changed = changed || non_empty(get(summary, key));
    if (!changed) return;
    const std::string kind = non_empty(get(summary, "reference_numbered")) ? "Numbered [n]" : "Author-Year";
    const Value& hanging = get(summary, "reference_hanging_indent_in");
    lines.push_back("References → " + plain(get(summary, "reference_style")) + " (" +
                    (is_set(hanging) ? "hanging indent " + plain(hanging) + std::string(INCH) + ", " : std::string()) +
                    kind + ")");
    const Value& added = get(summary, "reference_numbering_added");
    if (non_empty(added))
        lines.push_back("Reference numbering → added [n] prefix to " + plain(added) +
                        " unnumbered entries (prefix only, text unchanged)");
}

void equation_lines(std::vector<std::string>& lines, const Map& applied) {
    std::vector<std::string> spacing;
    if (is_set(get(applied, "equation_space_before_pt")))
        spacing.push_back("before " + g(get(applied, "equation_space_before_pt")) + " pt");
    if (is_set(get(applied, "equation_space_after_pt")))
        spacing.push_back("after " + g(get(applied, "equation_space_after_pt")) + " pt");
    if (!spacing.empty()) lines.push_back("Equation spacing → " + join(spacing, ", "));
    if (non_empty(get(applied, "equation_alignment")))
        lines.push_back("Equation alignment → " + plain(get(applied, "equation_alignment")));
    if (get(applied, "equation_number_position") == Value("right"))
        lines.push_back("Equation numbering → number pushed to the right margin");
    if (is_set(get(applied, "equation_size_pt")))
        lines.push_back("Equation font size → " + g(get(applied, "equation_size_pt")) + " pt");
    if (is_set(get(applied, "equation_line_spacing")))
        lines.push_back("Equation line spacing → " + g(get(applied, "equation_line_spacing")) + "x");
}

}  // namespace

std::vector<std::string> summary_lines(const Map& summary) {
    const Map& page = map_at(summary, "page");
    const Map& applied = map_at(summary, "applied");
    std::vector<std::string> lines;
    body_block(lines, page, applied);
    page_number_line(lines, get(applied, "page_number"));
    if (is_set(get(applied, "header_room_in")))
        lines.push_back("Header distance → " + plain(get(applied, "header_room_in")) + std::string(INCH) +
                        " (room for the header written)");
    if (non_empty(get(applied, "running_head")))
        lines.push_back("Running head → short title placed in the header next to the page number");
    if (const Value& tp = get(applied, "title_page_new_page"); non_empty(tp))
        lines.push_back(break_removed(tp) ? "Title page → page break after it removed"
                                          : "Title page → now on its own page");
    title_page_spacing_line(lines, get(applied, "title_page_layout"));
    if (const Value& text = get(applied, "text_new_page"); non_empty(text))
        lines.push_back(break_removed(text) ? "Body text → page break after the abstract removed"
                                            : "Body text → the first paragraph after the abstract starts on a new page");
    if (non_empty(get(applied, "abstract_new_page"))) lines.push_back("Abstract → starts on a new page");
    keywords_line(lines, get(applied, "keywords"));
    references_lines(lines, summary);
    if (get(applied, "table_lines") == Value("three_line"))
        lines.push_back("Table rules → three-line (top / header / bottom, no vertical or inner rules)");
    equation_lines(lines, applied);
    if (const Map& left = map_at(applied, "left_undone"); !left.empty())
        for (const auto& [dim, reason] : left) lines.push_back("Left as it is → " + plain(dim) + ": " + plain(reason));
    if (!applied.empty()) lines.push_back("Headings excluded from body-text formatting (hierarchy preserved)");
    return lines;
}

}  // namespace mq::cli
