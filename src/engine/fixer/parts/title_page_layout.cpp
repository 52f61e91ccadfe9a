#include "engine/fixer/parts/title_page_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/comments/comments.h"
#include "engine/fixer/common/labels.h"
#include "engine/fixer/parts/title_page_format.h"
#include "engine/fixer/parts/title_page_hold.h"
#include "engine/fixer/writers/line_writes.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/readings.h"
#include "engine/formatting/line_spacing.h"
#include "engine/locators/page_flow.h"
#include "engine/policy/compare.h"
#include "engine/policy/tolerances.h"
#include "engine/policy/title_page.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::fixer {

namespace {

double round1(double v) { return round_to(v, 1); }

// The space Word shows on one side in points, as the check reads it (own,
// style chain, document defaults); 0 when it cannot be read, so that line
// units are replaced.
double shown_points(const docx::Paragraph& para, SpacingSide side) {
    const std::optional<Emu> v = rendered_space(para, side);
    return v ? docx::to_points(*v) : 0.0;
}

// The body line spacing the target asks for, a multiple; none when it names
// none.
std::optional<double> guide_line_spacing(const TargetProfile& target) {
    const mq::Value* v = target.page.find("line_spacing");
    if (!v) return std::nullopt;
    const std::optional<double> spacing = policy::to_real(*v);
    if (!spacing || *spacing <= 0.0) return std::nullopt;
    return spacing;
}

// The title's own space-before attributes, as written before the layout.
struct SpaceBefore {
    std::optional<std::string> before, lines, autospacing;
};

SpaceBefore read_space_before(const docx::Paragraph& para) {
    const docx::Element sp = para.element().child(docx::w("pPr")).child(docx::w("spacing"));
    return {sp.attr(docx::w("before")), sp.attr(docx::w("beforeLines")), sp.attr(docx::w("beforeAutospacing"))};
}

void put_space_before(const docx::Paragraph& para, const SpaceBefore& was) {
    docx::Element sp = para.element().child(docx::w("pPr")).child(docx::w("spacing"));
    if (!sp) return;
    const std::pair<const char*, const std::optional<std::string>*> attrs[] = {
        {"before", &was.before}, {"beforeLines", &was.lines}, {"beforeAutospacing", &was.autospacing}};
    for (const auto& [name, value] : attrs) {
        if (*value) sp.set_attr(docx::w(name), **value);
        else sp.remove_attr(docx::w(name));
    }
    // What the writes made only to hold the space goes with it.
    if (!sp.attributes().empty()) return;
    docx::Element ppr = sp.parent();
    sp.remove();
    if (ppr && !ppr.first_child() && ppr.attributes().empty()) ppr.remove();
}

bool inside(double v, const std::pair<double, double>& range) { return range.first <= v && v <= range.second; }

// An element's names, attributes (sorted) and text, for comparing what
// two writes leave regardless of the order attributes were set in.
std::string canonical(const docx::Element& e) {
    if (!e) return "";
    std::vector<std::pair<std::string, std::string>> attrs = e.attributes();
    std::sort(attrs.begin(), attrs.end());
    std::string out = "<" + std::string(e.local_name());
    for (const auto& [k, v] : attrs) out += " " + k + "=" + v;
    out += ">" + e.text().value_or("");
    for (const docx::Element& c : e.children()) out += canonical(c);
    return out + "</>";
}

// The paragraph formats of a title page that ends in a written break, from
// the top of its page to that break, as they were before the layout
// writes, and the page's estimated height then.
class PageSnapshot {
public:
    PageSnapshot(const docx::Document& doc, const std::vector<docx::Paragraph>& paras, bool ended_by_flow)
        : paras_(paras) {
        const std::optional<TitlePageSpan> span = title_page_span(doc, ended_by_flow);
        if (!span || span->end > paras.size()) return;
        top_ = span->top;
        end_ = span->end;
        before_ = used();
        for (std::size_t i = top_; i < end_; ++i) {
            const docx::Element ppr = paras[i].element().child(docx::w("pPr"));
            saved_.push_back(ppr ? ppr.deep_copy() : docx::Element());
        }
    }
    // The writes carried it past its page's foot: it is taller than it was
    // and no longer fits (whether it fitted before or the page setup made
    // it run over already).
    bool overflows_now() const {
        if (end_ == 0) return false;
        const double now = used();
        return now > locators::text_height_pt(paras_[end_ - 1]) && now > before_ + 0.5;
    }
    // Whether every paragraph of the page reads as it did (attributes in
    // any order).
    bool as_before() const {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            if (canonical(paras_[top_ + i].element().child(docx::w("pPr"))) != canonical(saved_[i])) return false;
        return true;
    }
    void restore() const {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            docx::Element p = paras_[top_ + i].element();
            if (docx::Element now = p.child(docx::w("pPr"))) now.remove();
            if (saved_[i]) p.insert(0, saved_[i]);
        }
    }

private:
    double used() const { return locators::estimated_run_pt(paras_, top_, end_); }
    const std::vector<docx::Paragraph>& paras_;
    std::size_t top_ = 0;
    std::size_t end_ = 0;
    double before_ = 0.0;
    std::vector<docx::Element> saved_;
};

}  // namespace

Map to_map(const TitlePageLayoutResult& r) {
    auto opt = [](const std::optional<double>& v) { return v ? Value(*v) : Value(); };
    Map m;
    m["changed"] = r.changed;
    m["want_pt"] = opt(r.want_pt);
    m["lines"] = opt(r.lines);
    m["after_pt"] = opt(r.after_pt);
    m["zeroed"] = r.zeroed;
    m["line_spacing"] = opt(r.line_spacing);
    return m;
}

TitlePageLayoutResult apply_title_page_layout(docx::Document& doc, const TargetProfile& target,
                                              const DocumentProfile* prof, const specs::StyleSpec& spec) {
    TitlePageLayoutResult result;
    const std::optional<structure::TitlePageLocation> tp = structure::detect_title_page(doc);
    if (!tp) return result;
    const DocumentProfile none;
    const policy::TitlePageSpacingPlan plan = policy::title_page_spacing_plan(target, spec, prof ? *prof : none);
    const double unit = plan.unit_pt.value_or(0.0);
    if (!plan.before && !plan.after && !plan.author_zero) return result;

    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const docx::Paragraph& title = paras.at(static_cast<std::size_t>(tp->title));
    bool changed = false;
    const std::optional<structure::TitlePageBlock> block = structure::read_title_page_block(paras, *tp);
    // A title page on its own page only by the height of its lines is kept
    // there by a break the fix writes under it (page_breaks.h): it is held
    // to that page as one ended by the author's break is.
    const bool ended_by_flow = prof && prof->tp_next_break_before.value_or(false) &&
                               target.title_page_new_page.value_or(spec.title_page_new_page.value_or(false));
    const PageSnapshot page(doc, paras, ended_by_flow);

    // Empty paragraphs above the title count towards its place: the space
    // before is what they leave to reach the wanted distance. A title they
    // alone push below the range stays where its author set it, since no
    // paragraph is removed. Rounded as the check reads it.
    const double lead = round1(locators::empty_lead_pt(paras, static_cast<std::size_t>(tp->title)).value_or(0.0));
    const SpaceBefore title_before = read_space_before(title);
    // Where a block the list does not hold (a title in a content control)
    // stands above the first line, that line is not the title's place: the
    // title is left where its author set it.
    if (plan.before && !locators::line_of_a_block_above(paras, static_cast<std::size_t>(tp->title)) &&
        !inside(shown_points(title, SpacingSide::Before) + lead, *plan.before) && lead <= plan.before->second) {
        const double low = plan.before_lines ? plan.before_lines->first : 0.0;
        result.lines = low;
        result.want_pt = round1(low * unit);
        changed = write_one_spacing(title, "space_before", round1(std::max(0.0, *result.want_pt - lead))) || changed;
    }

    // The blank line goes after the whole title: under the line that is the
    // title, or under its subtitle or last line where it goes on; where the
    // title cannot be told (a name standing first), after none.
    const std::optional<int> title_line = block ? block->title : std::optional<int>(tp->title);
    const int title_last = block ? title_last_line(*block).value_or(tp->title) : tp->title;
    const bool gap_paragraph = prof && prof->tp_author_gap_paragraphs && *prof->tp_author_gap_paragraphs >= 1;
    const bool blank_line_after = plan.after && !gap_paragraph && title_line == tp->title;
    if (blank_line_after) {
        const docx::Paragraph& last = paras.at(static_cast<std::size_t>(title_last));
        if (!inside(shown_points(last, SpacingSide::After), *plan.after)) {
            result.after_pt = round1(plan.after_lines.value_or(0.0) * unit);
            changed = write_one_spacing(last, "space_after", *result.after_pt) || changed;
        }
        // The title's own lines stand together.
        for (int i = tp->title; i < title_last; ++i) {
            const docx::Paragraph& line = paras.at(static_cast<std::size_t>(i));
            if (i > tp->title) changed = write_one_spacing(line, "space_before", 0.0) || changed;
            changed = write_one_spacing(line, "space_after", 0.0) || changed;
        }
        if (title_last > tp->title)
            changed = write_one_spacing(paras.at(static_cast<std::size_t>(title_last)), "space_before", 0.0) || changed;
    }

    // The spacing between the lines goes only together with the guide's
    // line spacing, so that the lines stand as far apart as it asks: a
    // title page spaced by paragraph spacing at single line spacing would
    // otherwise collapse into a cramped block.
    const std::optional<double> line_spacing = guide_line_spacing(target);
    if (plan.author_zero && line_spacing) {
        // The space under the last name or affiliation line places an author
        // note below it (in the page's lower half): it is no extra spacing.
        const bool note_below = structure::front_matter_below_own_lines(block);
        // Every line of the title page's block: once the title page ends
        // in a written break, the next read takes them all for its lines.
        std::vector<int> own_lines = tp->authors;
        if (block)
            for (int i : block->lines)
                if (i != tp->title) own_lines.push_back(i);
        // A note's closing lines under the block (a dedication at the page's
        // foot) stand on the title page down to the author's break: they are
        // its lines too.
        if (block && block->last >= 0 &&
            locators::block_page_ends_at_written_break(paras, static_cast<std::size_t>(block->last)))
            for (std::size_t j = static_cast<std::size_t>(block->last) + 1;
                 j < paras.size() && !locators::starts_new_page(paras, j, false); ++j)
                if (!text::strip(paras[j].text()).empty()) own_lines.push_back(static_cast<int>(j));
        std::sort(own_lines.begin(), own_lines.end());
        own_lines.erase(std::unique(own_lines.begin(), own_lines.end()), own_lines.end());
        // The abstract's lines keep the abstract step's spacing.
        const std::vector<int> abstract = abstract_paragraphs(paras);
        std::erase_if(own_lines, [&](int i) { return std::find(abstract.begin(), abstract.end(), i) != abstract.end(); });
        for (int i : own_lines) {
            if (i < 0 || static_cast<std::size_t>(i) >= paras.size()) continue;
            if (blank_line_after && i <= title_last) continue;  // the title's own lines, set above
            const docx::Paragraph& line = paras[static_cast<std::size_t>(i)];
            changed = write_one_spacing(line, "space_before", 0.0) || changed;
            if (!(note_below && i == block->own.back()))
                changed = write_one_spacing(line, "space_after", 0.0) || changed;
        }
        result.zeroed = true;
        // Every line of the block takes the one line spacing: the title, its
        // author lines and the author note under them alike.
        std::vector<int> lines = tp->authors;
        lines.insert(lines.begin(), tp->title);
        if (block) lines.insert(lines.end(), block->lines.begin(), block->lines.end());
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        std::erase_if(lines, [&](int i) { return std::find(abstract.begin(), abstract.end(), i) != abstract.end(); });
        for (int i : lines) {
            if (i < 0 || static_cast<std::size_t>(i) >= paras.size()) continue;
            const docx::Paragraph& line = paras[static_cast<std::size_t>(i)];
            const std::optional<double> shown = formatting::line_spacing_of_para(line);
            if (shown && *shown >= *line_spacing - policy::SPACING_TOL_WARN) continue;
            write_auto_line(line, static_cast<std::int64_t>(std::lround(*line_spacing * 240.0)));
            result.line_spacing = *line_spacing;
            changed = true;
        }
    }

    if (!changed) return result;
    // A title page on a page of its own before a written break keeps its
    // spacing where the guide's would push its last lines over that page
    // (the break would then leave them alone on the next).
    const std::string source = plan.baseline ? "per " + spec_label(&spec) : "per the requirement you set";
    // The space the fix puts above the title gives way first: the block's
    // own lines keep their page before the title is set lower.
    bool gave_way = false;
    if (result.want_pt && page.overflows_now()) {
        put_space_before(title, title_before);
        // Still over: everything the layout wrote goes back below.
        if (!page.overflows_now()) {
            gave_way = true;
            result.want_pt.reset();
            result.lines.reset();
        }
    }
    if (page.overflows_now()) {
        page.restore();
        comments::add_comment(doc, title,
                              "Title page layout " + source +
                                  " not applied: the title page fills its page down to the page break after it, "
                                  "and with the guide's spacing its last lines would run onto a page of their own; "
                                  "its spacing is left as it is.");
        return TitlePageLayoutResult{};
    }
    result.changed = true;
    std::vector<std::string> parts;
    if (result.want_pt)
        parts.push_back("title " + format_g(*result.lines) + " lines (" + format_g(*result.want_pt) +
                        " pt) below the top margin" +
                        (lead > 0.0 ? ", counting the empty paragraphs above it" : ""));
    if (result.after_pt) parts.push_back("one blank line (" + format_g(*result.after_pt) + " pt) kept after the title");
    if (result.zeroed) parts.push_back("extra paragraph spacing between the remaining title page elements set to 0");
    if (result.line_spacing) parts.push_back("title page lines set to " + format_g(*result.line_spacing) + "x line spacing");
    if (gave_way)
        parts.push_back("the space above the title that the guide asks for was left out: with it the title page's "
                        "last lines would run onto the next page");
    if (gave_way && page.as_before()) {
        comments::add_comment(doc, title,
                              "Title page layout " + source +
                                  " not applied: the title page fills its page, and setting the title lower would "
                                  "carry its last lines onto the next page; its spacing is left as it is.");
        return TitlePageLayoutResult{};
    }
    comments::add_comment(doc, title, "Title page layout " + source + ": " + text::join(parts, "; ") + ".");
    return result;
}

}  // namespace mq::engine::fixer
