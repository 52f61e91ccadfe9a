// The planner's frame and the blocks of the body text, the page and the
// abstract.
#include "engine/fixer/preview/planner.h"

#include <cmath>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/preview/gates.h"
#include "engine/fixer/preview/plan_context.h"
#include "engine/policy/compare.h"
#include "engine/profile/paper_size.h"

namespace mq::engine::fixer {

namespace plan {

namespace {

// Replaces the first "{name}" only and does not scan the inserted value again: "a {n} b" with name
// "n" and value "3" gives "a 3 b". A template without the placeholder comes back unchanged.
std::string fill(std::string_view tmpl, std::string_view name, std::string_view value) {
    std::string s(tmpl);
    const std::string key = "{" + std::string(name) + "}";
    if (const auto at = s.find(key); at != std::string::npos) s.replace(at, key.size(), value);
    return s;
}

// A page value that must be a number; a text that is not one is an error.
double page_real(const mq::Value& v, std::string_view key) {
    // A number is taken directly and a text such as "1.25" is parsed. The exception for anything
    // else is not caught in compute_changes, so one bad margin ends the whole computation.
    if (const auto n = v.as_number(true)) return *n;
    if (const std::string* s = v.as_text())
        if (const auto n = mq::parse_float(*s)) return *n;
    throw mq::ValueError("could not convert " + std::string(key) + " to float: " + v.repr());
}

}  // namespace

// The page writers work on the paper's sections; a paper without a section
// break or final section properties gets none of their changes. The reader
// counts body sections only when one covers a block (not when every
// paragraph sits in a content control), but its column vote has a sample
// for every section, so a known column count means a section is there.
bool has_sections(const PlanContext& c) { return c.prof.body_section_count > 0 || c.prof.columns.has_value(); }

// Most blocks leave the comparison to diff_line, which yields no line for an unset target or an
// equal value and a set-to line for an unmeasured one. Font family and alignment are compared here
// instead, because their lines show display words or ignore case.
void body_blocks(PlanContext& c) {
    if (c.gate({"margins"}) && has_sections(c)) {
        for (const auto& row : MARGIN_KEYS) {
            const mq::Value want = c.page(row.field);
            // Must come before page_real, which demands a number, while an unset margin simply
            // means that no change is wanted.
            if (want.is_none()) continue;
            std::string key(row.field);
            // Labels are looked up without the unit suffix, so the last three characters go:
            // "x_in" becomes "x". The page value itself is still read under the full field name.
            if (key.ends_with("_in")) key.resize(key.size() - 3);
            const auto cur = c.prof.margins.find(std::string(row.side));
            // A side missing from the map and a side present without a value both become none,
            // which diff_line turns into a set-to line.
            const mq::Value now = cur != c.prof.margins.end() && cur->second ? mq::Value(*cur->second) : mq::Value();
            c.add(diff_line(c.label(key), now, page_real(want, row.field), INCH_MARK, c.lang));
        }
    }
    if (c.gate({"font"})) {
        const mq::Value want = c.page("font_family");
        if (const std::string* fam = want.as_text(); fam && !fam->empty()) {
            const std::string cur = c.prof.font_family.value_or("");
            // Case does not count, so "arial" matches "Arial". An unmeasured font compares as an
            // empty text, differs from the non-empty target and is shown with the unknown word.
            if (text::lower(cur) != text::lower(*fam))
                c.lines.push_back(c.label("font_family") + ": " +
                                  (cur.empty() ? std::string(UNKNOWN.in(c.L)) : cur) + std::string(ARROW_SEP) +
                                  *fam);
        }
    }
    if (c.gate({"font_size"}))
        c.add(diff_line(c.label("font_size"), value_of(c.prof.font_size_pt), c.page("font_size_pt"), "pt", c.lang));
    if (c.gate({"line_spacing"}))
        c.add(diff_line(c.label("line_spacing"), value_of(c.prof.line_spacing), c.page("line_spacing"), "x",
                        c.lang));
    if (c.gate({"alignment"})) {
        const mq::Value want = c.page("body_alignment");
        // An absent alignment is unequal to any text, so an unmeasured paper is listed as going
        // from unknown to the target's word.
        if (const std::string* w = want.as_text(); w && !w->empty() && c.prof.body_alignment != *w)
            c.lines.push_back(c.label("body_alignment") + ": " + align_text(c.L, c.prof.body_alignment) +
                              std::string(ARROW_SEP) + align_text(c.L, *w));
    }
    if (c.gate({"first_line_indent"}))
        c.add(diff_line(c.label("first_line_indent"), value_of(c.prof.first_line_indent_in),
                        c.page("first_line_indent_in"), INCH_MARK, c.lang));
    if (c.gate({"space_before"}))
        c.add(diff_line(c.label("space_before"), value_of(c.prof.space_before_pt), c.page("space_before_pt"), "pt",
                        c.lang));
    if (c.gate({"space_after"}))
        c.add(diff_line(c.label("space_after"), value_of(c.prof.space_after_pt), c.page("space_after_pt"), "pt",
                        c.lang));
}

// Header distance, columns, paper size and page number need a section to write to, so each also
// asks for sections. The running head depends only on its gate and on a non-empty rh_text.
void page_blocks(PlanContext& c, const std::string& rh_text) {
    const std::string arrow(ARROW_SEP);
    const bool sections = has_sections(c);
    if (c.gate({"header_distance"}) && sections)
        c.add(diff_line(c.label("header_distance"), value_of(c.prof.header_distance_in),
                        c.page("header_distance_in"), INCH_MARK, c.lang));
    if (c.gate({"columns"}) && sections && c.target.columns) {
        // An unknown column count is read as one, so a target of one column adds no line for it.
        const std::int64_t cur = c.prof.columns.value_or(1);
        const std::int64_t want = *c.target.columns;
        if (cur != want)
            c.lines.push_back(c.label("columns") + ": " + std::to_string(cur) + arrow + std::to_string(want));
    }
    if (c.gate({"paper_size"}) && sections && c.target.paper_size && !c.target.paper_size->empty()) {
        const std::string& want = *c.target.paper_size;
        // An unmeasured size also counts as different. The line then describes the paper by its
        // width and height rather than by a size name.
        if (c.prof.paper_size != want) {
            std::string desc = describe_paper_size(c.prof.paper_width_in, c.prof.paper_height_in);
            // describe_paper_size reports failure as the English word "unknown", which is swapped
            // for the word in the preview's language.
            if (desc == "unknown") desc = UNKNOWN.in(c.L);
            c.lines.push_back(c.label("paper_size") + ": " + desc + arrow + want);
        }
    }
    // The paper's present running head is not compared here; the line only announces the text to
    // be written.
    const bool head_listed = c.gate({"running_head"}) && !rh_text.empty();
    if (head_listed) c.lines.push_back(fill(RH_PREVIEW.in(c.L), "t", rh_text));
    if (c.gate({"page_number"}) && sections && c.target.page_number_position && !c.target.page_number_position->empty()) {
        const std::string& want = *c.target.page_number_position;
        // Used when the wanted position has no row in the layout table; a row found replaces both
        // values.
        std::string_view kind = "header", align = "right";
        if (const PageNumberLayout* row = find_page_number_layout(want)) {
            kind = row->part;
            align = row->alignment;
        }
        // A key without an entry in PN_LABELS is shown as it is.
        auto pn = [&](std::string_view key) -> std::string {
            for (const PnLabel& p : PN_LABELS)
                if (p.key == key) return std::string(p.label.in(c.L));
            return std::string(key);
        };
        const std::string want_txt = pn(want);
        const std::string lab = c.label("page_number") + ": ";
        // The three cases exclude each other, so at most one line results: no number, then wrong
        // part or alignment, then typed instead of automatic. A typed number in the wrong place is
        // therefore listed only as a move; the typed line needs the place to be right already.
        if (!c.prof.page_number_present) {
            c.lines.push_back(lab + (c.zh() ? "无页码" : "unknown") + arrow + want_txt);
        } else if (c.prof.page_number_in != kind || c.prof.page_number_alignment != align) {
            const std::string cur_in = c.prof.page_number_in ? pn(*c.prof.page_number_in) : "None";
            c.lines.push_back(lab + cur_in + " (" + c.prof.page_number_alignment.value_or("None") + ")" + arrow +
                              want_txt);
        } else if (c.prof.page_number_is_static) {
            c.lines.push_back(lab + pn("typed") + arrow + pn("auto"));
        }
    }
}

// Unlike the body blocks, every line here needs both a wanted and a measured value, so an
// unmeasured abstract gives no set-to line.
void abstract_blocks(PlanContext& c) {
    const DocumentProfile& p = c.prof;
    const TargetProfile& t = c.target;
    const std::string arrow(ARROW_SEP);
    // The tolerance is 0.01 inches: with 0.5 wanted, 0.505 passes and 0.25 is listed.
    if (c.gate({"abstract_indent"}) && t.abstract_first_line_indent_in && p.abstract_first_line_indent_in &&
        std::fabs(*p.abstract_first_line_indent_in - *t.abstract_first_line_indent_in) > 0.01)
        c.lines.push_back(c.label("abstract_indent") + ": " + g(*p.abstract_first_line_indent_in) +
                          std::string(DOUBLE_PRIME) + arrow + g(*t.abstract_first_line_indent_in) +
                          std::string(DOUBLE_PRIME));
    if (c.gate({"abstract_new_page"}) && t.abstract_new_page && p.abstract_new_page &&
        *p.abstract_new_page != *t.abstract_new_page) {
        const bool want = *t.abstract_new_page;
        const char* change = c.zh() ? (want ? "接排 → 另起一页" : "另起一页 → 接排")
                                    : (want ? "same page → new page" : "new page → same page");
        c.lines.push_back(c.label("abstract_new_page") + (c.zh() ? "：" : ": ") + change);
    }
    struct Side {
        std::string_view dim;
        const std::optional<double>& want;
        const std::optional<double>& cur;
    };
    // Each side is gated by its own dimension, so the space before can be listed without the space
    // after. Differences up to 0.1 pt give no line.
    for (const Side& s : {Side{"abstract_space_before", t.abstract_space_before_pt, p.abstract_space_before_pt},
                          Side{"abstract_space_after", t.abstract_space_after_pt, p.abstract_space_after_pt}}) {
        if (!s.want || !c.gate({s.dim}) || !s.cur) continue;
        if (std::fabs(*s.cur - *s.want) > 0.1)
            c.lines.push_back(c.label(s.dim) + ": " + g(*s.cur) + " pt" + arrow + g(*s.want) + " pt");
    }
}

}  // namespace plan

// Builds one context over the inputs and the result list, then runs the blocks in a fixed
// sequence. That call sequence is the order of the preview's lines.
ChangeLines compute_changes(const DocumentProfile& prof, const TargetProfile& target, std::string_view lang,
                            const std::vector<Finding>* findings, const std::string& rh_text) {
    ChangeLines lines;
    // The context refers to lines rather than owning a list, so lines must be declared first and
    // is what the blocks fill. fix_dims starts absent, the state for an ungated preview.
    plan::PlanContext c{prof, target, lang, lang_of(lang), findings, std::nullopt, lines};
    // Comes before any gate exists, so soft-break splits are listed first and regardless of the
    // findings.
    if (prof.soft_break_splits != 0)
        lines.push_back(plan::fill(SPLIT_PREVIEW.in(c.L), "n", std::to_string(prof.soft_break_splits)));
    // A null pointer and an empty list differ. Null leaves fix_dims absent, while an empty list
    // creates an empty set, in which no dimension is named for fixing.
    if (findings) {
        c.fix_dims.emplace();
        // A finding without a fix action adds nothing, and several findings for one dimension
        // leave a single entry.
        for (const Finding& f : *findings)
            if (f.fix) c.fix_dims->insert(f.fix->dimension);
    }
    plan::body_blocks(c);
    plan::page_blocks(c, rh_text);
    plan::abstract_blocks(c);
    plan::abstract_part_blocks(c);
    plan::caption_table_blocks(c);
    plan::equation_blocks(c);
    plan::title_page_blocks(c);
    plan::reference_blocks(c);
    plan::heading_block(c);
    plan::rewrite_count_block(c);
    return lines;
}

}  // namespace mq::engine::fixer
