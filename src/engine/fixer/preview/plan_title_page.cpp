// The blocks of the title page, the body start, block quotations and the
// MLA title.
#include <cmath>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/preview/plan_context.h"
#include "engine/policy/title_page.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer::plan {

namespace {

inline constexpr LangText MLA_TITLE{"MLA paper title", "MLA 论文标题"};

const char* pick(const PlanContext& c, const char* en, const char* zh) { return c.zh() ? zh : en; }

}  // namespace

// Each block below stands alone: its gate must be open and the profile must hold the reading it
// compares, or no line appears. Blocks append to c.lines in source order, so moving one moves its
// line in the preview. The title page's own differences are first collected in parts and joined
// into a single line.
void title_page_blocks(PlanContext& c) {
    const DocumentProfile& p = c.prof;
    const TargetProfile& t = c.target;
    const std::string arrow(ARROW_SEP);

    // Resolved ahead of the gates because the page-break and layout blocks further down read it
    // even when the first gate is closed.
    const specs::StyleSpec& spec = specs::resolve_spec(t);
    if (c.gate({"title_page"}) && p.title_page_detected) {
        // The values the title-page fix writes: the target's, completed from
        // the style guide's title-page rule when that guide is the baseline.
        std::optional<bool> title_centered = t.title_page_title_centered;
        std::optional<bool> title_bold = t.title_page_title_bold;
        std::optional<bool> author_centered = t.title_page_author_centered;
        std::optional<double> title_size = t.title_page_title_size_pt;
        // The guide fills only values the target leaves unset. The tests ask whether the optional
        // holds something, not whether it is true, so a target that says title_bold = false keeps
        // false even when the guide says bold.
        if (spec.title_page && specs::spec_is_baseline(t)) {
            if (!title_centered) title_centered = spec.title_page->title_centered;
            if (!title_bold) title_bold = spec.title_page->title_bold;
            if (!author_centered) author_centered = spec.title_page->author_centered;
            if (!title_size) title_size = spec.title_page->title_size_pt;
        }
        std::vector<std::string> parts;
        if (title_centered) {
            const std::string want = *title_centered ? "center" : "left";
            // An alignment the profile could not measure gives no part, since there is nothing to
            // compare it with.
            if (p.tp_title_alignment && *p.tp_title_alignment != want)
                parts.push_back(align_text(c.L, p.tp_title_alignment) + arrow + align_text(c.L, want));
        }
        if (title_bold && p.tp_title_bold && *title_bold != *p.tp_title_bold)
            parts.emplace_back(*title_bold ? pick(c, "bold", "加粗") : pick(c, "not bold", "取消加粗"));
        if (author_centered && p.tp_author_alignment) {
            const std::string want = *author_centered ? "center" : "left";
            if (*p.tp_author_alignment != want)
                parts.push_back(std::string(pick(c, "author lines ", "作者行 ")) +
                                align_text(c.L, p.tp_author_alignment) + arrow + align_text(c.L, want));
        }
        struct Row {
            // References into the target and the profile, both of which outlive the loop, so no
            // optional is copied.
            const std::optional<double>& want;
            const std::optional<double>& cur;
            const char* en;
            const char* zh;
        };
        // These two rows compare with the target alone; spacing is not completed from the guide as
        // the four values above are. Differences up to 0.1 pt are ignored: with 12 pt wanted, a
        // measured 12.05 pt gives nothing, while 24 pt gives "title space before 24 pt → 12 pt".
        for (const Row& r : {Row{t.title_page_space_before_pt, p.tp_title_space_before_pt, "title space before", "标题段前"},
                             Row{t.title_page_space_after_pt, p.tp_title_space_after_pt, "title space after", "标题段后"}})
            if (r.want && r.cur && std::fabs(*r.want - *r.cur) > 0.1)
                parts.push_back(std::string(pick(c, r.en, r.zh)) + " " + g(*r.cur) + " pt" + arrow + g(*r.want) + " pt");
        // The title's size and font, which the title-page fix also writes;
        // the size is judged like the check judges it.
        if (title_size && p.doc_title_size_pt && std::fabs(*p.doc_title_size_pt - *title_size) > 0.5)
            parts.push_back(std::string(pick(c, "title size ", "标题字号 ")) + g(*p.doc_title_size_pt) + " pt" + arrow +
                            g(*title_size) + " pt");
        // The font is not compared with the paper here, so it is named only when another part has
        // already opened the line. For that reason this step must stay after the other parts.
        if (t.title_page_title_font && !t.title_page_title_font->empty() && !parts.empty())
            parts.push_back(std::string(pick(c, "title font ", "标题字体 ")) + *t.title_page_title_font);
        if (!parts.empty())
            c.lines.push_back(c.label("title_page") + (c.zh() ? "：" : ": ") + text::join(parts, c.zh() ? "，" : ", "));
    }

    if (c.gate({"title_page_new_page"}) && p.tp_next_break_before) {
        // The target's word comes first, then the guide's, then false. When neither speaks, a
        // title page followed by a page break is listed as "own page → same page".
        const bool want = t.title_page_new_page ? *t.title_page_new_page : spec.title_page_new_page.value_or(false);
        if (*p.tp_next_break_before != want)
            c.lines.push_back(c.label("title_page_new_page") + ": " +
                              (want ? pick(c, "same page → own page", "与下节接排 → 独立成页")
                                    : pick(c, "own page → same page", "独立成页 → 与下节接排")));
    }

    if (c.gate({"title_page_layout"})) {
        // The plan carries accepted ranges in points (before, after) beside amounts in lines. The
        // ranges decide whether a line is needed, and the line amounts times the unit give the
        // figure printed.
        const policy::TitlePageSpacingPlan plan = policy::title_page_spacing_plan(t, spec, p);
        // An absent unit becomes 0, so the products below stay defined and print as 0.0 pt.
        const double unit = plan.unit_pt && *plan.unit_pt != 0 ? *plan.unit_pt : 0.0;
        std::vector<std::string> parts;
        if (plan.before) {
            // The title's position is judged as its own space before plus the lead above it, each
            // counting as 0 when unmeasured.
            const double lead = p.tp_title_lead_pt.value_or(0.0);
            const double cur = p.tp_title_space_before_pt.value_or(0.0) + lead;
            // A lead that alone exceeds the upper bound gives no line, because reducing the
            // title's own spacing could not bring the sum into range. For a range of 36 to 48 pt,
            // a lead of 24 with no space before is listed, while a lead of 60 is not.
            if (!(plan.before->first <= cur && cur <= plan.before->second) && lead <= plan.before->second &&
                plan.before_lines) {
                // The lower end of the line range is the amount announced: 3 lines at a unit of 24
                // pt print as "3 lines (72.0 pt)".
                const double lines = plan.before_lines->first;
                parts.push_back(py_format(pick(c, "title %g lines (%.1f pt) below the top margin", "标题下移 %g 行（%.1f pt）"),
                                          lines, round_to(lines * unit, 1)));
            }
        }
        // One or more gap paragraphs before the author already separate the title, so its space
        // after is then not judged.
        if (plan.after && !(p.tp_author_gap_paragraphs && *p.tp_author_gap_paragraphs >= 1)) {
            const double cur = p.tp_title_space_after_pt.value_or(0.0);
            if (!(plan.after->first <= cur && cur <= plan.after->second))
                parts.push_back(py_format(pick(c, "one blank line (%.1f pt) kept after the title", "标题后保留一个空行（%.1f pt）"),
                                          round_to(plan.after_lines.value_or(0.0) * unit, 1)));
        }
        // The largest author spacing decides for the whole group; up to 0.5 pt counts as zero.
        if (plan.author_zero && p.tp_author_space_max_pt && *p.tp_author_space_max_pt > 0.5)
            parts.emplace_back(pick(c, "extra paragraph spacing between the remaining elements cleared", "其余题名页元素额外段距清 0"));
        if (!parts.empty())
            c.lines.push_back(c.label("title_page_layout") + (c.zh() ? "：" : ": ") + text::join(parts, c.zh() ? "；" : "; "));
    }

    if (c.gate({"text_new_page"}) && p.text_break_before) {
        // Same precedence as for the title page's break: target, guide, then false.
        const bool want = t.text_new_page ? *t.text_new_page : spec.text_new_page.value_or(false);
        if (*p.text_break_before != want)
            c.lines.push_back(c.label("text_new_page") + ": " +
                              (want ? pick(c, "continues after abstract → new page", "摘要后接排 → 另起一页")
                                    : pick(c, "new page → continues after abstract", "另起一页 → 摘要后接排")));
    }

    if (c.gate({"block_quote"})) {
        int n = 0;
        // A candidate counts only with has_quote set. A missing left indent counts as wrong, and a
        // known one is accepted within 0.15 of 0.5 inches: 0.4 passes, 0.3 is counted.
        for (const BlockQuoteCandidate& q : p.block_quote_candidates)
            if (q.has_quote && (!q.left_indent_in || std::fabs(*q.left_indent_in - 0.5) > 0.15)) ++n;
        if (n > 0)
            c.lines.push_back(c.label("block_quote") + (c.zh() ? "：" : ": ") +
                              (c.zh() ? py_format("%d 处缩进 0.5″", n) : py_format("indent 0.5\" (%d paragraph(s))", n)));
    }

    // The MLA title loses bold and italics: only on the check's word, which
    // names it only when the title is certain.
    if (c.fix_dims && p.mla_title_index && p.mla_title_certain) {
        // compute_changes fills fix_dims only when it is given findings, so an ungated preview
        // never reaches this block. Bold and italics have separate gates, and either can be listed
        // without the other.
        std::vector<std::string> parts;
        if (c.gate({"mla_title_bold"})) parts.emplace_back(pick(c, "not bold", "取消加粗"));
        if (c.gate({"mla_title_italic"})) parts.emplace_back(pick(c, "not italic", "取消斜体"));
        if (!parts.empty())
            c.lines.push_back(std::string(MLA_TITLE.in(c.L)) + (c.zh() ? "：" : ": ") + text::join(parts, c.zh() ? "，" : ", "));
    }
}

}  // namespace mq::engine::fixer::plan
