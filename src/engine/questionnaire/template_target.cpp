/*
 * Builds a target profile from a measured school template and the instructions in its Word
 * comments. The work passes through one TemplateBuild, which the steps fill in a fixed order:
 * first the measurements, then the comment values laid over them, then the decisions that need
 * both, and last the move into the profile. Each step writes an origin tag beside the value it
 * sets, so a later step replaces both. Notes for the student collect along the way wherever a
 * value is missing, unusual, refused or at odds with the chosen style. The order matters: later
 * steps read what earlier ones left.
 */
#include "engine/questionnaire/template_target.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "core/value.h"
#include "engine/comment_spec_en/comment_spec.h"
#include "engine/questionnaire/comment_merge.h"
#include "engine/questionnaire/value_limits.h"
#include "engine/specs/catalogue.h"
#include "engine/specs/lookup.h"

namespace mq::engine {

namespace {

using comment_spec::CommentSpecResult;
using mq::Map;
using mq::Value;

// Both tags are source tags in SOURCE_ORIGIN: the first marks values read from the template, the
// second values filled in from the reference style's rule.
constexpr std::string_view MEASURED = "school";
constexpr std::string_view FROM_SPEC = "spec";

// A measured reference hanging indent this far from the style's rule is
// reported; the template value is kept either way.
constexpr double REF_HANG_CONFLICT_TOL = 0.06;
// The same for the reference line spacing.
constexpr double REF_LINE_SPACING_TOL = 0.05;
// The gap between tables and text applied when a template with tables
// states none.
constexpr double DEFAULT_TABLE_GAP_PT = 12.0;
// The widest author-line spacing that still counts as no extra spacing.
constexpr double ZERO_EXTRA_SPACING_MAX_PT = 0.5;

// The comment keys that the reference style step weighs against the style's
// rule; the other reference keys of a comment are merged as they are.
constexpr std::array<std::string_view, 3> REFERENCE_STYLE_STEP_KEYS{
    "reference_style", "reference_hanging_indent_in", "reference_numbered"};

// The span points into a constant array with static storage, so it can be returned safely by
// value.
std::span<const std::string_view> page_keys() { return {PAGE_KEYS.data(), PAGE_KEYS.size()}; }

bool non_empty(const std::optional<std::string>& s) { return s && !s->empty(); }

// A null pointer and a none value both count as nothing said; a value of another kind is given as
// its text.
std::optional<std::string> text_of(const Value* v) {
    if (!v || v->is_none()) return std::nullopt;
    return v->str();
}

// Everything gathered while the target is assembled; becomes the profile.
struct TemplateBuild {
    // Held by reference, so the measured document must outlive the build; the build lives only
    // inside target_from_template_docx.
    const DocumentProfile& doc;
    CommentSpecResult comments;

    // The empty initializers let the struct be created from just the document and the comments,
    // with the rest starting empty.
    Map page{};
    Resolution resolution{};
    std::vector<std::string> notes{};
    std::optional<std::int64_t> columns{};
    std::optional<std::string> paper_size{};
    std::optional<std::string> page_number_position{};
    std::optional<std::string> table_lines{};
    std::optional<std::int64_t> heading_levels{};
    HeadingFormats heading_formats{};
    // These sections hold values under their profile field names, because store_fields later uses
    // each key to find its field.
    Map title_page{}, abstract{}, caption{}, table{}, toc{}, equation{};

    std::optional<std::string> reference_style{};
    std::optional<double> reference_hanging_indent_in{};
    std::optional<bool> reference_numbered{};
    Map reference{};

    // Every value a comment applied (a heading level counts once).
    std::size_t applied = 0;

    // Sets value and origin together, so that a section never gains a value without its tag. A
    // second call for the same key overwrites both.
    void put(Map& values, std::string_view key, Value value, std::string_view origin) {
        values.set(Value(key), std::move(value));
        resolution[std::string(key)] = std::string(origin);
    }
    void put_rounded(Map& values, std::string_view key, const std::optional<double>& measured, int places) {
        // An absent measurement writes neither key nor tag, which leaves the dimension unchecked.
        // Rounding happens before storage, so 11.96 with one place is kept as 12.0.
        if (measured) put(values, key, Value(round_to(*measured, places)), MEASURED);
    }
    void put_truth(Map& values, std::string_view key, const std::optional<bool>& measured) {
        // A measured false is stored too: it requires the opposite, which is different from being
        // absent.
        if (measured) put(values, key, Value(*measured), MEASURED);
    }
};

CommentSpecResult parse_template_comments(const DocumentProfile& doc) {
    try {
        return comment_spec::parse_comments(doc.template_comments);
    } catch (const std::exception&) {
        // The template is still used through its measured values.
        return {};
    }
}

// ---- Measured values ----------------------------------------------------------------

void measure_page(TemplateBuild& b) {
    const DocumentProfile& d = b.doc;
    Map& page = b.page;
    if (!d.margins.empty()) {
        // Each margin is looked up by its side and stored under the page key of the same row. A
        // side that is missing or has no value is skipped on its own, without affecting the
        // others.
        for (const auto& dim : specs::MARGIN_DIMS) {
            auto it = d.margins.find(std::string(dim.side));
            if (it != d.margins.end() && it->second)
                page.set(Value(dim.field), Value(round_to(*it->second, 3)));
        }
    }
    if (non_empty(d.font_family)) page.set(Value("font_family"), Value(*d.font_family));
    // Zero is treated as "not measured" for font size and line spacing, since neither can be a
    // real requirement. For indents, paragraph spacing and header distance below, zero is a
    // meaningful value and is kept.
    if (d.font_size_pt && *d.font_size_pt != 0.0)
        page.set(Value("font_size_pt"), Value(round_to(*d.font_size_pt, 1)));
    if (d.line_spacing && *d.line_spacing != 0.0)
        page.set(Value("line_spacing"), Value(round_to(*d.line_spacing, 2)));
    if (non_empty(d.body_alignment)) page.set(Value("body_alignment"), Value(*d.body_alignment));
    if (d.first_line_indent_in)
        page.set(Value("first_line_indent_in"), Value(round_to(*d.first_line_indent_in, 3)));
    if (d.space_before_pt) page.set(Value("space_before_pt"), Value(round_to(*d.space_before_pt, 1)));
    if (d.space_after_pt) page.set(Value("space_after_pt"), Value(round_to(*d.space_after_pt, 1)));
    if (d.header_distance_in)
        page.set(Value("header_distance_in"), Value(round_to(*d.header_distance_in, 3)));
    // The tags are written in one pass at the end. This is correct because the page map is empty
    // when this first step starts, so whatever it holds now was measured here.
    for (const auto& [key, value] : page) b.resolution[key.str()] = std::string(MEASURED);
}

void measure_layout(TemplateBuild& b) {
    const DocumentProfile& d = b.doc;
    if (d.columns) {
        b.columns = *d.columns;
        b.resolution["columns"] = std::string(MEASURED);
    }

    // A named size becomes a requirement. Without a name, usable dimensions only produce a note:
    // 6.9 by 9.8 is reported as "6.90 x 9.80 in" and the paper size stays absent. With no
    // dimensions either, nothing is said.
    if (non_empty(d.paper_size)) {
        b.paper_size = d.paper_size;
        b.resolution["paper_size"] = std::string(MEASURED);
    } else if (d.paper_width_in && d.paper_height_in && *d.paper_width_in != 0.0 &&
               *d.paper_height_in != 0.0) {
        b.notes.push_back(
            py_format("Paper size: the school template measures %.2f x %.2f in, which is not a "
                      "standard Letter/A4/Legal/A5 size. Left unchecked \u2014 confirm the "
                      "requirement with your school.",
                      *d.paper_width_in, *d.paper_height_in));
    }

    // All three facts are needed to name a position; if one is missing, the position stays absent
    // and no note is written.
    if (d.page_number_present && non_empty(d.page_number_in) && non_empty(d.page_number_alignment)) {
        const auto hit =
            std::find_if(PAGE_NUMBER_LAYOUT.begin(), PAGE_NUMBER_LAYOUT.end(), [&](const auto& row) {
                // The table is searched backwards, from part and alignment to position. "footer"
                // with "center" gives "bottom-center", while "header" with "center" has no row and
                // ends in the note below.
                return row.part == *d.page_number_in && row.alignment == *d.page_number_alignment;
            });
        if (hit != PAGE_NUMBER_LAYOUT.end()) {
            b.page_number_position = std::string(hit->position);
            b.resolution["page_number_position"] = std::string(MEASURED);
        } else {
            b.notes.push_back(
                py_format("Page number: the school template has a page number in the %s "
                          "(%s-aligned), which does not match a standard position. Left "
                          "unchecked \u2014 set it yourself if your school specifies one.",
                          *d.page_number_in, *d.page_number_alignment));
        }
    }

    // Only the samples are copied here. Their origin tag is written later, in
    // measure_heading_levels.
    for (const auto& [level, sample] : d.heading_formats) b.heading_formats[level] = sample.to_dict();
}

void measure_sections(TemplateBuild& b) {
    const DocumentProfile& d = b.doc;
    // Keeps the tri-state: an unknown alignment stays absent, "center" gives true, and another
    // alignment such as "left" gives false, which requires the text not to be centred.
    auto centered = [](const std::optional<std::string>& alignment) -> std::optional<bool> {
        if (!alignment) return std::nullopt;
        return *alignment == "center";
    };

    if (d.title_page_detected) {
        Map& tp = b.title_page;
        b.put_truth(tp, "title_page_title_centered", centered(d.tp_title_alignment));
        b.put_truth(tp, "title_page_title_bold", d.tp_title_bold);
        b.put_truth(tp, "title_page_author_centered", centered(d.tp_author_alignment));
        b.put_rounded(tp, "title_page_space_before_pt", d.tp_title_space_before_pt, 1);
        b.put_rounded(tp, "title_page_space_after_pt", d.tp_title_space_after_pt, 1);
        b.put_truth(tp, "title_page_new_page", d.tp_next_break_before);
        // Only the true case is stored. A largest spacing of 0.4 pt sets the requirement, while
        // 0.6 pt leaves it absent rather than false, so extra spacing is not demanded.
        if (d.tp_author_space_max_pt && *d.tp_author_space_max_pt <= ZERO_EXTRA_SPACING_MAX_PT)
            b.put(tp, "title_page_zero_extra_spacing", Value(true), MEASURED);
    }

    Map& ab = b.abstract;
    b.put_rounded(ab, "abstract_first_line_indent_in", d.abstract_first_line_indent_in, 3);
    b.put_truth(ab, "abstract_new_page", d.abstract_new_page);
    b.put_rounded(ab, "abstract_space_before_pt", d.abstract_space_before_pt, 1);
    b.put_rounded(ab, "abstract_space_after_pt", d.abstract_space_after_pt, 1);
    // The break before the text is judged only when the template has an abstract for the text to
    // follow.
    if (d.has_abstract) b.put_truth(ab, "text_new_page", d.text_break_before);
    if (d.abstract_heading_alignment)
        b.put(ab, "abstract_heading_alignment", Value(*d.abstract_heading_alignment), MEASURED);
    b.put_truth(ab, "abstract_heading_bold", d.abstract_heading_bold);
    b.put_truth(ab, "abstract_heading_italic", d.abstract_heading_italic);
    b.put_truth(ab, "keywords_label_italic", d.keywords_label_italic);
    b.put_rounded(ab, "keywords_indent_in", d.keywords_indent_in, 3);

    Map& cap = b.caption;
    b.put_rounded(cap, "caption_font_size_pt", d.caption_font_size_pt, 1);
    b.put_rounded(cap, "caption_line_spacing", d.caption_line_spacing, 2);
    // A caption spacing of zero is what Word gives by default, not a requirement.
    for (const auto& [key, measured] : {std::pair{"caption_space_before_pt", d.caption_space_before_pt},
                                        std::pair{"caption_space_after_pt", d.caption_space_after_pt}}) {
        // The test is on the rounded value, so 0.04 pt becomes 0.0 and is dropped, while 0.06 pt
        // becomes 0.1 and is kept.
        if (measured && round_to(*measured, 1) != 0.0)
            b.put(cap, key, Value(round_to(*measured, 1)), MEASURED);
    }

    b.put_rounded(b.table, "table_space_before_pt", d.table_space_before_pt, 1);
    b.put_rounded(b.table, "table_space_after_pt", d.table_space_after_pt, 1);

    // Without a detected table of contents, these four fields stay absent.
    if (d.toc_detected) {
        b.put_rounded(b.toc, "toc_heading_space_before_pt", d.toc_heading_space_before_pt, 1);
        b.put_rounded(b.toc, "toc_heading_space_after_pt", d.toc_heading_space_after_pt, 1);
        b.put_rounded(b.toc, "toc_entry_space_before_pt", d.toc_entry_space_before_pt, 1);
        b.put_rounded(b.toc, "toc_entry_space_after_pt", d.toc_entry_space_after_pt, 1);
    }

    // The narrowest measured gap between a table and the text next to it.
    std::optional<double> gap;
    // Both sides of each sample compete, and a missing side is ignored. Samples of 14 before with
    // nothing after, and 18 before with 10 after, give 10. The gap stays absent when no side was
    // measured.
    for (const auto& sample : d.table_gap_samples) {
        for (const auto& side : {sample.before_pt, sample.after_pt})
            if (side && (!gap || *side < *gap)) gap = *side;
    }
    if (gap) b.put(b.table, "table_gap_pt", Value(round_to(*gap, 1)), MEASURED);
}

// ---- References -----------------------------------------------------------------------

std::string numbered_word(bool numbered) { return numbered ? "numbered" : "not numbered"; }

// Settles the reference style first, since the other reference values are compared with its rule
// or taken from it. It must run before the comments are merged, while the reference section still
// holds only measurements; otherwise the notes would report a comment's value as measured.
void measure_references(TemplateBuild& b, const std::optional<std::string>& reference_style) {
    const DocumentProfile& d = b.doc;
    const Map& said = b.comments.reference;
    auto is_style_key = [](const std::optional<std::string>& s) {
        return s && std::find(specs::REFERENCE_STYLE_KEYS.begin(), specs::REFERENCE_STYLE_KEYS.end(), *s) !=
                        specs::REFERENCE_STYLE_KEYS.end();
    };

    std::optional<std::string> comment_style = text_of(said.find("reference_style"));
    if (comment_style) {
        // Text from a comment is cleaned before the comparison, so " apa " becomes "APA". The
        // style passed by the caller gets no such treatment and must match a key exactly.
        comment_style = text::upper(text::strip(*comment_style));
        if (comment_style->empty()) comment_style.reset();
    }

    bool explicit_style = false;
    // A passed style that is not a known key is ignored, and the comment's style is tried next. If
    // neither is known, the style stays absent.
    if (is_style_key(reference_style)) {
        b.reference_style = reference_style;
        explicit_style = true;
    } else if (is_style_key(comment_style)) {
        b.reference_style = comment_style;
        b.resolution["reference_style"] = std::string(COMMENT_ORIGIN);
    }
    // Points into the catalogue entry. It is null without a style, so every comparison below tests
    // it first, and the notes that name the style are written only when there is one.
    const specs::ReferenceRule* rule =
        b.reference_style ? &specs::get_spec(*b.reference_style).reference : nullptr;
    const std::string style_name = b.reference_style.value_or("");

    // Hanging indent: a comment, else the measurement, else the style's rule.
    const Value* said_hang = said.find("reference_hanging_indent_in");
    if (said_hang && said_hang->is_number()) {
        b.reference_hanging_indent_in = round_to(*said_hang->as_number(), 3);
        b.resolution["reference_hanging_indent_in"] = std::string(COMMENT_ORIGIN);
    } else if (d.reference_hanging_indent_in) {
        // The comparison uses the rounded value. Against a rule of 0.5 in, a measured 0.4 in
        // differs by 0.1 and is noted, while 0.45 in differs by 0.05 and passes silently.
        const double kept = round_to(*d.reference_hanging_indent_in, 3);
        b.reference_hanging_indent_in = kept;
        b.resolution["reference_hanging_indent_in"] = std::string(MEASURED);
        if (rule && rule->hanging_indent_in &&
            std::abs(kept - *rule->hanging_indent_in) > REF_HANG_CONFLICT_TOL)
            b.notes.push_back(
                py_format("Reference hanging indent: the school template measures %.2f in, while "
                          "%s requires %.2f in. The template value is used.",
                          kept, style_name, *rule->hanging_indent_in));
    } else if (rule) {
        b.reference_hanging_indent_in = rule->hanging_indent_in;
        b.resolution["reference_hanging_indent_in"] = std::string(FROM_SPEC);
    }

    // Blank entries are left out, because they would say nothing about numbering and would make an
    // empty list look like real references.
    std::vector<std::string> entries;
    for (const auto& e : d.reference_entries)
        if (!text::strip(e).empty()) entries.push_back(e);

    // Numbering: a comment, else an explicitly chosen style, else the entries,
    // else the style named in a comment.
    const Value* said_numbered = said.find("reference_numbered");
    if (said_numbered && !said_numbered->is_none()) {
        // A comment that says false still decides the matter, because the test above is only for
        // none.
        b.reference_numbered = said_numbered->truthy();
        b.resolution["reference_numbered"] = std::string(COMMENT_ORIGIN);
    } else if (rule && explicit_style) {
        // An explicitly chosen style outranks the entries here, unlike the hanging indent, where
        // the measurement outranks the style.
        b.reference_numbered = rule->numbered.value_or(false);
        b.resolution["reference_numbered"] = std::string(FROM_SPEC);
    } else if (!entries.empty()) {
        // Entries that give no clear answer count as not numbered. At this point a style can only
        // come from a comment, so a disagreement with it is noted and the entries win.
        const bool numbered = template_entries_numbered(entries).value_or(false);
        b.reference_numbered = numbered;
        b.resolution["reference_numbered"] = std::string(MEASURED);
        if (rule && rule->numbered.value_or(false) != numbered)
            b.notes.push_back(py_format(
                "Reference numbering: the school template's entries are %s, while %s is "
                "%s. The template value is used.",
                numbered_word(numbered), style_name, numbered_word(rule->numbered.value_or(false))));
    } else if (rule) {
        b.reference_numbered = rule->numbered;
        b.resolution["reference_numbered"] = std::string(FROM_SPEC);
    }

    Map& ref = b.reference;
    if (non_empty(d.reference_font_family))
        b.put(ref, "reference_font_family", Value(*d.reference_font_family), MEASURED);
    b.put_rounded(ref, "reference_size_pt", d.reference_size_pt, 1);
    b.put_rounded(ref, "reference_line_spacing", d.reference_line_spacing, 2);
    b.put_rounded(ref, "reference_space_before_pt", d.reference_space_before_pt, 1);
    b.put_rounded(ref, "reference_space_after_pt", d.reference_space_after_pt, 1);

    // Looks only at a spacing that was just measured. With a rule of 2.0, a measured 1.5 is noted,
    // while 1.96 lies within the tolerance.
    if (const Value* spacing = ref.find("reference_line_spacing");
        spacing && rule && rule->line_spacing &&
        std::abs(*spacing->as_number() - *rule->line_spacing) > REF_LINE_SPACING_TOL)
        b.notes.push_back(
            py_format("Reference line spacing: the school template measures %gx, while %s requires "
                      "%gx. The template value is used.",
                      *spacing->as_number(), style_name, *rule->line_spacing));

    b.put_truth(ref, "reference_new_page", d.reference_new_page);

    // A references heading in a heading style takes its look from the style:
    // no bold or centring requirement then.
    if (!entries.empty() && !d.reference_heading_is_style) {
        b.put(ref, "reference_heading_bold", Value(d.reference_heading_bold), MEASURED);
        b.put(ref, "reference_heading_centered", Value(d.reference_heading_centered), MEASURED);
    }

    // Only a style passed by the caller arrives here without a tag, since the comment branch wrote
    // its own.
    if (b.reference_style && !b.resolution.contains("reference_style"))
        b.resolution["reference_style"] = std::string(MEASURED);
}

// ---- Heading levels ------------------------------------------------------------------

void measure_heading_levels(TemplateBuild& b) {
    // The number of levels in use comes first. Without it, the deepest sampled level serves:
    // samples for levels 1 and 3 give 3, not 2.
    if (b.doc.heading_levels_used != 0) {
        b.heading_levels = b.doc.heading_levels_used;
    } else if (!b.heading_formats.empty()) {
        std::int64_t top = 0;
        for (const auto& [level, rule] : b.heading_formats) top = std::max(top, level);
        b.heading_levels = top;
    }
    if (!b.heading_formats.empty()) {
        b.resolution["heading_formats"] = std::string(MEASURED);
        if (b.heading_levels && *b.heading_levels != 0)
            b.resolution["heading_levels"] = std::string(MEASURED);
    }
}

// ---- Comment layer ----------------------------------------------------------------------

std::optional<std::int64_t> whole_number(const Value& v) {
    if (v.is_int()) return v.as_int();
    // Infinite and not-a-number values are refused before the conversion, as they have no integer
    // form. A fraction is cut off, so 2.9 becomes 2.
    if (const auto n = v.as_number(true); n && std::isfinite(*n)) return trunc_to_int(*n);
    return std::nullopt;
}

// Lays the comments' heading rules over the measured ones, attribute by attribute. An attribute
// that a comment doesn't mention keeps its measured value.
void apply_heading_comments(TemplateBuild& b) {
    const Map& said = b.comments.heading_formats;
    if (said.empty()) return;
    std::optional<std::int64_t> top;
    for (const auto& [key, value] : said) {
        const auto level = whole_number(key);
        const Map* stated = value.as_map();
        if (!level) continue;
        // Tracks the deepest level named, even one whose value is not a rule, because naming a
        // level is enough to extend the count below.
        top = std::max(top.value_or(*level), *level);
        if (!stated) continue;
        auto measured = b.heading_formats.find(*level);
        // Works on a copy of the measured rule, or on an empty one for a new level, so nothing
        // changes until an attribute has really been laid.
        HeadingLevelRule rule = measured != b.heading_formats.end() ? measured->second : HeadingLevelRule{};
        bool laid = false;
        for (const auto& [attr, v] : *stated) {
            if (v.is_none()) continue;
            rule.set(attr, v);
            laid = true;
        }
        // A rule made only of none values neither creates a level nor adds to the count of applied
        // values.
        if (laid) {
            b.heading_formats[*level] = std::move(rule);
            ++b.applied;
        }
    }
    b.resolution["heading_formats"] = std::string(COMMENT_ORIGIN);
    // Comments can only raise the number of levels. With 3 measured, a comment on level 2 leaves
    // 3, while one on level 4 makes it 4.
    if (top && (!b.heading_levels || *top > *b.heading_levels)) {
        b.heading_levels = *top;
        b.resolution["heading_levels"] = std::string(COMMENT_ORIGIN);
    }
}

// The values of a comment section that no page can hold are taken out and
// listed as not applied: a student often cannot edit the template, so its
// slip is shown, not refused.
Map applicable(const Map& said, const Map& context, std::vector<std::string>& notes) {
    Map out;
    // A refused value is simply missing from the returned map, so the later merge finds nothing to
    // lay and the measured value stays in force. Keys that are not text can't be looked up by name
    // and pass through unchecked.
    for (const auto& [key, value] : said) {
        const std::string* name = key.as_text();
        if (name) {
            if (auto problem = value_limit_problem(*name, value, context)) {
                notes.push_back("Template instruction not applied: " + value_error_text(*name, value, *problem) +
                                ". Set it by hand if your school means it.");
                continue;
            }
        }
        out.set(key, value);
    }
    return out;
}

// The instructions of the template's comments that set nothing are listed,
// so the student can apply them by hand.
void list_unparsed_comments(TemplateBuild& b) {
    for (const auto& c : b.comments.unparsed)
        b.notes.push_back("Template instruction not applied (not understood): \"" + c.text +
                          "\" \u2014 apply it by hand if it asks for a format.");
}

// Filters the comment values against the page limits, then lays the remaining ones over the
// measurements. It runs after all the measuring steps because the merge overwrites both value and
// tag.
void apply_comments(TemplateBuild& b) {
    // The page values the limits read (paper size, the other margin): the
    // template's measured page with the comments' values laid over it.
    Map context = b.page;
    for (const auto& [key, value] : b.comments.page) context.set(key, value);
    // A paper size named in a comment takes precedence over the measured one, as it will in the
    // finished profile.
    if (const Value* paper = b.comments.structural.find("paper_size"); paper && paper->truthy())
        context.set(Value("paper_size"), *paper);
    else if (b.paper_size)
        context.set(Value("paper_size"), Value(*b.paper_size));
    // The context is fixed before the filtering starts, so the result for one section doesn't
    // depend on the order in which the sections are checked.
    CommentSpecResult checked = b.comments;
    for (Map* section : {&checked.page, &checked.title_page, &checked.abstract, &checked.caption, &checked.table,
                         &checked.toc, &checked.reference, &checked.structural, &checked.equation})
        *section = applicable(*section, context, b.notes);
    for (auto& [level, rule] : checked.heading_formats)
        if (const Map* m = rule.as_map()) rule = applicable(*m, Map{}, b.notes);
    // The filtered values replace the originals here because decide_table_lines and
    // apply_equation_comments read the comments again later and must not see refused ones.
    b.comments = checked;
    list_unparsed_comments(b);
    const CommentSpecResult& cs = b.comments;
    // Each merged value is counted, so the final note can tell the student how many came from
    // comments.
    auto merge = [&](Map& dst, const Map& src, std::optional<std::span<const std::string_view>> allowed) {
        b.applied += detail::merge_comment_values(dst, &src, b.resolution, COMMENT_ORIGIN, allowed).size();
    };

    // Only the known page keys are let through. The page-number position also arrives in this
    // section but has a profile field of its own, so it is taken out separately below.
    merge(b.page, cs.page, page_keys());
    if (const Value* pos = cs.page.find("page_number_position"); pos && pos->truthy()) {
        b.page_number_position = pos->str();
        b.resolution["page_number_position"] = std::string(COMMENT_ORIGIN);
        ++b.applied;
    }

    merge(b.title_page, cs.title_page, std::nullopt);
    merge(b.abstract, cs.abstract, std::nullopt);
    merge(b.caption, cs.caption, std::nullopt);
    merge(b.table, cs.table, std::nullopt);
    merge(b.toc, cs.toc, std::nullopt);

    // Leaves out the three keys already settled in measure_references. If they were merged,
    // store_fields would later write the raw comment values over the settled ones, since the
    // reference section is stored last.
    Map reference_values;
    for (const auto& [key, value] : cs.reference) {
        const std::string* name = key.as_text();
        if (name && std::find(REFERENCE_STYLE_STEP_KEYS.begin(), REFERENCE_STYLE_STEP_KEYS.end(), *name) !=
                        REFERENCE_STYLE_STEP_KEYS.end())
            continue;
        reference_values.set(key, value);
    }
    merge(b.reference, reference_values, std::nullopt);

    apply_heading_comments(b);

    if (const Value* columns = cs.structural.find("columns"); columns && !columns->is_none()) {
        // A value that can't be read as a whole number leaves the measured columns and their tag
        // in place.
        if (const auto n = whole_number(*columns)) {
            b.columns = *n;
            b.resolution["columns"] = std::string(COMMENT_ORIGIN);
            ++b.applied;
        }
    }
    if (const Value* paper = cs.structural.find("paper_size"); paper && paper->truthy()) {
        b.paper_size = paper->str();
        b.resolution["paper_size"] = std::string(COMMENT_ORIGIN);
        ++b.applied;
    }
}

// The measurement is written first and the comment second, so the comment replaces both value and
// tag when the two are present.
void decide_table_lines(TemplateBuild& b) {
    if (template_requires_three_line(b.doc.table_line_states)) {
        b.table_lines = "three_line";
        b.resolution["table_lines"] = std::string(MEASURED);
    }
    if (const Value* said = b.comments.structural.find("table_lines"); said && said->truthy()) {
        b.table_lines = said->str();
        b.resolution["table_lines"] = std::string(COMMENT_ORIGIN);
    }
}

// Equation values come only from comments; no measuring step fills this section.
void apply_equation_comments(TemplateBuild& b) {
    const Map& said = b.comments.equation;
    if (said.empty()) return;
    // Accepts only the listed words, compared exactly. Another text, such as "justify" for the
    // alignment, sets neither value nor tag.
    auto take_if = [&](std::string_view key, std::initializer_list<std::string_view> allowed) {
        const auto value = text_of(said.find(key));
        if (value && std::find(allowed.begin(), allowed.end(), *value) != allowed.end())
            b.put(b.equation, key, Value(*value), COMMENT_ORIGIN);
    };
    take_if("equation_alignment", {"center", "left"});
    take_if("equation_number_position", {"right", "none"});
    if (const Value* font = said.find("equation_font_family"); font && font->truthy())
        b.put(b.equation, "equation_font_family", Value(font->str()), COMMENT_ORIGIN);
    // The kind of these values is not checked here; store_fields drops one that its number field
    // can't hold.
    for (auto key : EQUATION_KEYS)
        if (const Value* v = said.find(key); v && !v->is_none()) b.put(b.equation, key, *v, COMMENT_ORIGIN);
}

// Runs after the comments so that a gap stated there counts. A template without tables gets no
// default.
void apply_table_gap_default(TemplateBuild& b) {
    if (b.doc.table_line_states.empty()) return;
    const Value* gap = b.table.find("table_gap_pt");
    const auto points = gap ? gap->as_number() : std::nullopt;
    // Only a positive number counts as a stated gap. An absent or zero gap is replaced by the
    // default, with the default's own origin tag.
    if (points && *points > 0.0) return;
    b.put(b.table, "table_gap_pt", Value(DEFAULT_TABLE_GAP_PT), DEFAULT_ORIGIN);
    b.notes.push_back(
        "Table spacing: your template does not state how much space should separate tables from the text, so "
        "the general default is applied \u2014 at least 12 pt (about one blank line) above and below each "
        "table.");
}

// ---- The profile --------------------------------------------------------------------------

// Stores each entry of `values` in the field of its name. A value the field
// cannot hold is dropped together with its origin.
void store_fields(TargetProfile& p, const Map& values) {
    for (const auto& [key, value] : values) {
        const std::string name = key.str();
        // Removing the tag matters because an origin without a value would claim a requirement
        // that the profile doesn't hold.
        if (!set_field(p, name, value)) erase_resolution(p, name);
    }
}

// Moves the gathered values into the profile. The build's resolution, page, heading formats and
// notes are moved from, so it must not be used afterwards.
TargetProfile make_profile(TemplateBuild& b) {
    TargetProfile p;
    // The tags must be in place before the sections are stored, because store_fields removes
    // entries from the profile's own resolution.
    p.resolution = std::move(b.resolution);
    p.page = std::move(b.page);
    p.heading_levels = b.heading_levels;
    p.columns = b.columns;
    p.paper_size = b.paper_size;
    p.table_lines = b.table_lines;
    p.page_number_position = b.page_number_position;
    for (const Map* values : {&b.equation, &b.title_page, &b.abstract, &b.caption, &b.table, &b.toc})
        store_fields(p, *values);
    p.heading_formats = std::move(b.heading_formats);
    p.reference_style = b.reference_style;
    p.reference_hanging_indent_in = b.reference_hanging_indent_in;
    p.reference_numbered = b.reference_numbered;
    store_fields(p, b.reference);
    p.notes = std::move(b.notes);
    // Marks the profile as built from a template, so it carries no style key even when a reference
    // style was chosen.
    p.source = "template";
    p.spec_key.reset();
    return p;
}

}  // namespace

TargetProfile target_from_template_docx(const DocumentProfile& doc,
                                        const std::optional<std::string>& reference_style) {
    // The comments are parsed before any measuring, since measure_references already needs what
    // they say about references.
    TemplateBuild b{.doc = doc, .comments = parse_template_comments(doc)};
    measure_page(b);
    measure_layout(b);
    measure_sections(b);
    measure_references(b, reference_style);
    measure_heading_levels(b);
    apply_comments(b);
    decide_table_lines(b);
    apply_equation_comments(b);
    apply_table_gap_default(b);
    // This note comes after those of the individual steps, and is left out when no value was
    // counted.
    if (b.applied > 0)
        b.notes.push_back(
            py_format("%d formatting rule(s) came from the Word comments in your template. Where a "
                      "comment and the template's own formatting disagree, the comment wins.",
                      static_cast<std::int64_t>(b.applied)));
    return make_profile(b);
}

}  // namespace mq::engine
