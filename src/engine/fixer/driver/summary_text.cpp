#include "engine/fixer/driver/summary_text.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "engine/fixer/common/labels.h"
#include "engine/specs/catalogue.h"

namespace mq::engine::fixer {
namespace {

constexpr std::string_view ARROW = "  →  ";
constexpr std::string_view SCOPE =
    "Scope: these changes apply to all body paragraphs. Headings, the reference list, and tables are handled "
    "separately (see their own comments). Footnotes and endnotes were left untouched. No body text content was "
    "added, deleted, or rewritten.";
constexpr std::string_view IEEE_NOTE =
    "Note: for IEEE, reference entries were best-effort reformatted to IEEE citation style (author initials, "
    "quoted title, vol./no./pp., year). This is a heuristic content change — please verify each entry, as it "
    "covers only common journal/book APA patterns and may not match every source type.";

struct PartSpacingRow {
    std::string_view key;  // also the profile field of the before value
    std::string_view label;
};
constexpr std::array<PartSpacingRow, 8> PART_SPACING_ROWS{{
    {"abstract_space_before_pt", "Abstract space before"},
    {"abstract_space_after_pt", "Abstract space after"},
    {"caption_space_before_pt", "Caption space before"},
    {"caption_space_after_pt", "Caption space after"},
    {"table_space_before_pt", "Table cell space before"},
    {"table_space_after_pt", "Table cell space after"},
    {"toc_heading_space_before_pt", "Contents heading space before"},
    {"toc_heading_space_after_pt", "Contents heading space after"},
}};

const Value NONE;

const Value& get(const Map& record, std::string_view key) {
    const Value* v = record.find(key);
    return v ? *v : NONE;
}
const Value& get(const Value& record, std::string_view key) {
    const Value* v = record.get(key);
    return v ? *v : NONE;
}
// Held with a value other than none.
bool given(const Map& record, std::string_view key) { return !get(record, key).is_none(); }
// Held with a value that counts as true.
bool set(const Map& record, std::string_view key) { return get(record, key).truthy(); }
bool set(const Value& record, std::string_view key) { return get(record, key).truthy(); }

std::string plain(const Value& v) { return v.str(); }
std::string two_decimals(const Value& v) { return format_fixed(to_real(v), 2); }
std::string general(const Value& v) { return format_g(to_real(v)); }

bool is_unknown(const Value& v) { return v.is_text() && *v.as_text() == "unknown"; }

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += sep;
        out += p;
    }
    return out;
}

// The margins after the fix: one value "on all four sides" when the
// target's four margins agree, else each side by name; a side the target
// leaves unset was not changed.
std::string margins_after(const TargetProfile& target, const Value& recorded) {
    std::array<const Value*, 4> sides{};
    bool any = false;
    for (std::size_t i = 0; i < specs::MARGIN_DIMS.size(); ++i) {
        const Value* v = target.page.find(specs::MARGIN_DIMS[i].field);
        sides[i] = v && !v->is_none() ? v : nullptr;
        any = any || sides[i];
    }
    if (!any) return recorded.is_none() ? std::string("set") : two_decimals(recorded) + "\" on all four sides";
    bool all_equal = true;
    for (const Value* v : sides) all_equal = all_equal && v && to_real(*v) == to_real(*sides[0]);
    if (all_equal) return two_decimals(*sides[0]) + "\" on all four sides";
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < sides.size(); ++i)
        parts.push_back(std::string(specs::MARGIN_DIMS[i].side) + " " +
                        (sides[i] ? two_decimals(*sides[i]) + "\"" : std::string("unchanged")));
    return join(parts, " / ");
}

std::string running_head_bullet(const Value& r) {
    const std::string text = r.is_map() ? plain(get(r, "running_head")) : plain(r);
    const std::string kind = r.is_map() && set(r, "kind") ? plain(get(r, "kind")) : "apa";
    std::string out = "Running head: the header now reads \"" + text + "\"";
    if (kind == "mla")
        return out +
               " + the page number, flush right (MLA style). Both come from information already in your document "
               "(your name line); no body text was touched.";
    return out +
           " (all capitals, flush left) + the page number flush right (APA 7 Professional). The short title is "
           "taken from your own paper title and cut at a word boundary to stay within the character limit; no "
           "body text was touched. An existing header of yours is never overwritten.";
}

std::string page_number_bullet(const Value& p) {
    const std::string location = p.get("location") ? plain(get(p, "location")) : "header";
    const std::string alignment = p.get("alignment") ? plain(get(p, "alignment")) : "right";
    std::vector<std::string> parts;
    if (set(p, "added")) parts.push_back("automatic PAGE field added to the " + location);
    if (set(p, "replaced")) parts.push_back("typed number replaced with an automatic PAGE field");
    if (set(p, "aligned_only")) parts.push_back("alignment corrected");
    if (set(p, "removed_elsewhere"))
        parts.push_back(plain(get(p, "removed_elsewhere")) +
                        " page number(s) removed from the other location so two numbers never appear on a page");
    return "Page number: " + (parts.empty() ? std::string("position set") : join(parts, ", ")) + " (" + alignment +
           "-aligned in the " + location + ")";
}

std::string title_page_layout_bullet(const Value& l) {
    std::vector<std::string> parts;
    if (l.is_map()) {
        if (!get(l, "want_pt").is_none())
            parts.push_back("the title now sits " + general(get(l, "lines")) + " lines (" + general(get(l, "want_pt")) +
                            " pt) below the top margin");
        if (!get(l, "after_pt").is_none())
            parts.push_back("one blank line (" + general(get(l, "after_pt")) +
                            " pt) was kept between the title and the author names, as APA Style requires");
        if (set(l, "zeroed"))
            parts.push_back("the extra paragraph spacing between the remaining title page elements was cleared to 0 pt");
    }
    return "Title page layout: " + (parts.empty() ? std::string("position and spacing set") : join(parts, "; ")) +
           ". No empty paragraph was inserted or removed to move anything on the title page.";
}

// "<b> pt", or `unknown_text` when the profile gives no before value.
std::string points_before(const Value& b, std::string_view unknown_text) {
    return is_unknown(b) ? std::string(unknown_text) : plain(b) + " pt";
}

void body_bullets(std::vector<std::string>& out, const TargetProfile& target, const Map& applied,
                  const DocumentProfile* prof) {
    if (applied.contains("margins"))
        out.push_back("Page margins: " + margins_before(prof) + std::string(ARROW) +
                      margins_after(target, get(applied, "margins")));
    if (set(applied, "font_family"))
        out.push_back("Body font: " + plain(before(prof, "font_family")) + std::string(ARROW) +
                      plain(get(applied, "font_family")));
    if (given(applied, "font_size_pt")) {
        const Value b = before(prof, "font_size_pt");
        const std::string after = plain(get(applied, "font_size_pt")) + " pt";
        out.push_back(is_unknown(b) ? "Font size: set to " + after
                                    : "Font size: " + plain(b) + " pt" + std::string(ARROW) + after);
    }
    if (given(applied, "line_spacing")) {
        const std::string b = line_spacing_label(before(prof, "line_spacing"));
        const std::string a = line_spacing_label(get(applied, "line_spacing"));
        out.push_back(b.empty() ? "Line spacing: set to " + a : "Line spacing: " + b + std::string(ARROW) + a);
    }
    if (set(applied, "body_alignment"))
        out.push_back("Body alignment: " + align_label(before(prof, "body_alignment")) + std::string(ARROW) +
                      align_label(get(applied, "body_alignment")));
    if (given(applied, "first_line_indent_in")) {
        const Value b = before(prof, "first_line_indent_in");
        out.push_back("First-line indent: " + (is_unknown(b) ? std::string("none") : two_decimals(b) + "\"") +
                      std::string(ARROW) + two_decimals(get(applied, "first_line_indent_in")) + "\"");
    }
    if (given(applied, "space_before_pt"))
        out.push_back("Space before paragraph: " + points_before(before(prof, "space_before_pt"), "not specified") +
                      std::string(ARROW) + plain(get(applied, "space_before_pt")) + " pt");
    if (given(applied, "space_after_pt"))
        out.push_back("Space after paragraph: " + points_before(before(prof, "space_after_pt"), "not specified") +
                      std::string(ARROW) + plain(get(applied, "space_after_pt")) + " pt");
    for (const auto& row : PART_SPACING_ROWS)
        if (given(applied, row.key))
            out.push_back(std::string(row.label) + ": " + points_before(before(prof, row.key), "not specified") +
                          std::string(ARROW) + plain(get(applied, row.key)) + " pt");
}

}  // namespace

std::string build_summary_text(const TargetProfile& target, const Map& applied, const specs::StyleSpec* spec,
                               const Map* ref_info, const DocumentProfile* prof, const Map& head_info) {
    const bool ref_gate =
        ref_info && !ref_info->empty() && (set(*ref_info, "hanging_applied") || set(*ref_info, "numbering_added"));
    if (applied.empty() && !ref_gate) return "";
    const std::string label = spec_label(spec);
    const std::string style = plain(target.reference_style ? Value(*target.reference_style) : Value());

    std::vector<std::string> bullets;
    if (set(applied, "paragraphs_split"))
        bullets.push_back("Paragraph structure: " + plain(get(applied, "paragraphs_split")) +
                          " glued paragraph(s) split into separate paragraphs (Shift+Enter line breaks became real "
                          "paragraph ends; no character of your text was changed)");
    if (set(applied, "running_head")) bullets.push_back(running_head_bullet(get(applied, "running_head")));
    if (set(applied, "page_number") && get(applied, "page_number").is_map())
        bullets.push_back(page_number_bullet(get(applied, "page_number")));
    if (set(applied, "title_page_new_page"))
        bullets.push_back(set(get(applied, "title_page_new_page"), "new_page")
                              ? "Title page: a page break was set after the title page block, so the title page now "
                                "occupies its own page (no paragraph or character was added or removed)."
                              : "Title page: the page break after the title page block was removed, so the next "
                                "section may continue on the title page (no paragraph or character was added or "
                                "removed).");
    if (set(applied, "title_page_layout")) bullets.push_back(title_page_layout_bullet(get(applied, "title_page_layout")));
    if (set(applied, "text_new_page"))
        bullets.push_back(set(get(applied, "text_new_page"), "new_page")
                              ? "Body text: the first paragraph after the abstract now starts on a new page."
                              : "Body text: the page break after the abstract was removed, so the body may continue "
                                "on the abstract page.");
    body_bullets(bullets, target, applied, prof);

    if (ref_gate) {
        std::vector<std::string> parts;
        if (set(*ref_info, "hanging_applied")) parts.push_back("hanging indent applied");
        if (set(*ref_info, "numbering_added"))
            parts.push_back(plain(get(*ref_info, "numbering_added")) + " entries numbered [1]..");
        if (set(*ref_info, "numbering_normalized"))
            parts.push_back(plain(get(*ref_info, "numbering_normalized")) + " list markers changed to [n]");
        if (set(*ref_info, "entry_reformatted"))
            parts.push_back("entry font/size/spacing on " + plain(get(*ref_info, "entry_reformatted")) + " entries");
        if (set(*ref_info, "entry_spacing_applied"))
            parts.push_back("space before/after on " + plain(get(*ref_info, "entry_spacing_applied")) + " entries");
        bullets.push_back("Reference list (" + style + "): " + join(parts, "; "));
        if (set(*ref_info, "rewritten"))
            bullets.push_back("Reference entries best-effort rewritten to IEEE citation format: " +
                              plain(get(*ref_info, "rewritten")) +
                              " (PLEASE VERIFY each entry — heuristic, covers common journal/book APA patterns only)");
    }
    if (!head_info.empty() && set(head_info, "formatted")) {
        bullets.push_back("Section headings formatted per " + label + " (bold / alignment / numbering as applicable): " +
                          plain(get(head_info, "formatted")) + " heading(s)");
        if (!set(head_info, "hierarchy_inferred"))
            bullets.push_back(
                "Headings were detected as bold paragraphs WITHOUT heading styles, so section hierarchy was inferred "
                "best-effort (uniform-size bold titles were all treated as top-level). For correct I./A./1) "
                "sub-section numbering, apply Heading 1/2/3 styles or supply a template — PLEASE VERIFY the section "
                "levels.");
    }
    if (bullets.empty()) return "";

    std::string text = "Margent Quire (" + label + ") — Format adjustments applied to this document:\n";
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        if (i) text += "\n";
        text += "• " + bullets[i];
    }
    text += "\n\n";
    text += SCOPE;
    if (target.reference_style == "IEEE" && ref_info && !ref_info->empty() && set(*ref_info, "rewritten")) {
        text += "\n\n";
        text += IEEE_NOTE;
    }
    return text;
}

std::string references_comment_text(const TargetProfile& target, const Map& ref_info) {
    std::vector<std::string> parts;
    if (set(ref_info, "hanging_applied")) parts.push_back("hanging indent applied");
    if (set(ref_info, "numbering_added"))
        parts.push_back(plain(get(ref_info, "numbering_added")) + " entries numbered [1]..");
    if (set(ref_info, "numbering_normalized"))
        parts.push_back(plain(get(ref_info, "numbering_normalized")) + " list markers changed to [n]");
    if (set(ref_info, "numbering_stripped"))
        parts.push_back(plain(get(ref_info, "numbering_stripped")) + " typed list numbers removed");
    if (set(ref_info, "list_labels_bracketed"))
        parts.push_back("Word's list numbering of " + plain(get(ref_info, "list_labels_bracketed")) +
                        " entries now draws [n] (a level override of this list; its shared definition is unchanged)");
    if (set(ref_info, "list_numbering_removed"))
        parts.push_back("Word's list numbering removed from " + plain(get(ref_info, "list_numbering_removed")) +
                        " entries, their hanging indent written on each entry");
    const Value* manager = ref_info.find("reference_manager");
    if (manager && manager->truthy()) {
        const std::string name = plain(*manager);
        return "This reference list is made by " + name +
               ": typed markers and formatting written into it would vanish when " + name +
               " refreshes it, so its entries were not edited. Set the citation style in " + name + " to " +
               (target.reference_style ? *target.reference_style : std::string("the required style")) +
               " (numbering, hanging indent, font and spacing) and refresh the bibliography.";
    }
    if (parts.empty()) return "";
    const std::string style = target.reference_style ? *target.reference_style : "None";
    return "References formatted per " + style + ": " + join(parts, "; ");
}

}  // namespace mq::engine::fixer
