// The blocks of the abstract's parts, the captions, tables and contents
// heading, and the display equations.
#include <cmath>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/preview/plan_context.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer::plan {

namespace {

// Labels of the lines for dimensions that the shared label table does not name.
inline constexpr LangText ABSTRACT_BODY{"Abstract body format", "摘要正文格式"};
inline constexpr LangText CAPTION_LABEL{"Caption label", "图表标题标签"};
inline constexpr LangText CAPTION_TITLE{"Caption title", "图表标题文字"};

std::string_view word(const PlanContext& c, std::string_view en, std::string_view zh) { return c.zh() ? zh : en; }

// "label: a, b" (Chinese "label：a，b"); nothing for no parts.
void parts_line(PlanContext& c, const std::string& label, const std::vector<std::string>& parts) {
    // A label with nothing after it would read as a change, so callers may pass an empty list and
    // get no line.
    if (parts.empty()) return;
    c.lines.push_back(label + (c.zh() ? "：" : ": ") + text::join(parts, c.zh() ? "，" : ", "));
}

std::string bold_word(const PlanContext& c, bool on) {
    return std::string(on ? word(c, "bold", "加粗") : word(c, "not bold", "取消加粗"));
}
std::string italic_word(const PlanContext& c, bool on) {
    return std::string(on ? word(c, "italic", "斜体") : word(c, "not italic", "取消斜体"));
}

// Chooses the value to plan for: the target's own setting wins, and the style guide's fills a gap
// only when the guide serves as the baseline. With no target value and a guide value of true, the
// result is true under a baseline and absent otherwise, and an absent value makes no part of a
// line.
template <class T>
std::optional<T> completed(const std::optional<T>& target_value, const std::optional<T>& spec_value, bool baseline) {
    if (target_value || !baseline) return target_value;
    return spec_value;
}

// One pair of "before, then after" lines of the form "label: 6 pt → 12 pt".
void spacing_pair(PlanContext& c, std::string_view before_dim, std::string_view after_dim,
                  const std::optional<double>& cur_before, const std::optional<double>& want_before,
                  const std::optional<double>& cur_after, const std::optional<double>& want_after, double tol) {
    const std::string arrow(ARROW_SEP);
    // Each side stands alone: it needs its own gate, a wanted value and a measured one, so an
    // unmeasured spacing is passed over rather than shown as unknown. With a tolerance of 0.1, 6
    // against 6.05 gives no line, while 6 against 12 gives one.
    auto side = [&](std::string_view dim, const std::optional<double>& cur, const std::optional<double>& want) {
        if (!c.gate({dim}) || !want || !cur) return;
        if (std::fabs(*cur - *want) > tol)
            c.lines.push_back(c.label(dim) + ": " + g(*cur) + " pt" + arrow + g(*want) + " pt");
    };
    side(before_dim, cur_before, want_before);
    side(after_dim, cur_after, want_after);
}

}  // namespace

// Plans the abstract body, its heading and the keywords line. The body takes its wanted values
// from the fix action, while the other two take them from the target, completed by the style
// guide. Those two also test fix_dims itself, because gate() answers true when it is absent and an
// ungated call would otherwise list them.
void abstract_part_blocks(PlanContext& c) {
    const DocumentProfile& p = c.prof;
    const TargetProfile& t = c.target;
    const std::string arrow(ARROW_SEP);
    // The abstract body: the values the check found off, carried by its fix action.
    if (c.gate({"abstract"})) {
        const FixAction* a = c.action("abstract");
        // An action that is missing or whose value is not a map leaves the pointer null, and the
        // body gets no line.
        if (const mq::Map* want = a ? a->value.as_map() : nullptr) {
            std::vector<std::string> parts;
            // Hands back an empty Value for a key the action does not carry, so each property
            // below can be tested in one step and only those present become parts.
            auto get = [&](std::string_view k) -> mq::Value {
                const mq::Value* v = want->find(k);
                return v ? *v : mq::Value();
            };
            // The measured size and arrow are put in front only when a size was recorded;
            // otherwise the part shows the wanted size alone, as in "12 pt" instead of "11 pt → 12
            // pt". Alignment and space after follow the same pattern.
            if (const auto size = get("size_pt").as_number())
                parts.push_back((p.abstract_font_size_pt ? g(*p.abstract_font_size_pt) + " pt" + arrow : "") +
                                g(*size) + " pt");
            if (const auto bold = get("bold").as_bool()) parts.push_back(bold_word(c, *bold));
            // Held in a named variable because as_text gives a pointer, and a temporary Value
            // would be gone before that pointer is used.
            const mq::Value alignment = get("alignment");
            if (const std::string* al = alignment.as_text(); al && !al->empty())
                parts.push_back((p.abstract_alignment ? align_text(c.L, p.abstract_alignment) + arrow : "") +
                                align_text(c.L, *al));
            if (const auto after = get("space_after_pt").as_number())
                parts.push_back(std::string(word(c, "space after ", "段后 ")) +
                                (p.abstract_space_after_pt ? g(*p.abstract_space_after_pt) + " pt" + arrow : "") +
                                g(*after) + " pt");
            parts_line(c, std::string(ABSTRACT_BODY.in(c.L)), parts);
        }
    }
    const bool baseline = specs::spec_is_baseline(t);
    const specs::StyleSpec& spec = specs::resolve_spec(t);
    // The abstract heading and the keywords line: only with a fix action,
    // which the check gives only when the paper deviates.
    if (c.fix_dims && c.gate({"abstract_heading"})) {
        // A run-in abstract keeps its alignment; the fix does not centre it.
        const auto align = p.abstract_run_in
                               ? std::nullopt
                               : completed(t.abstract_heading_alignment, spec.abstract_heading_alignment, baseline);
        const auto bold = completed(t.abstract_heading_bold, spec.abstract_heading_bold, baseline);
        const auto italic = completed(t.abstract_heading_italic, spec.abstract_heading_italic, baseline);
        // Two lists are built side by side: "all" takes each wanted property, "parts" only those
        // that differ from the paper's reading. If the action exists but no reading differs, the
        // line falls back to "all", so a heading wanted centered and bold is still described by
        // both words and the action does not vanish from the plan.
        std::vector<std::string> parts, all;
        if (align) {
            const std::string w = align_text(c.L, *align);
            all.push_back(w);
            if (p.abstract_heading_alignment != *align) parts.push_back(align_text(c.L, p.abstract_heading_alignment) + arrow + w);
        }
        if (bold) {
            all.push_back(bold_word(c, *bold));
            if (p.abstract_heading_bold != *bold) parts.push_back(all.back());
        }
        if (italic) {
            all.push_back(italic_word(c, *italic));
            if (p.abstract_heading_italic != *italic) parts.push_back(all.back());
        }
        parts_line(c, c.label("abstract_heading"), parts.empty() ? all : parts);
    }
    if (c.fix_dims && c.gate({"keywords"})) {
        const auto italic = completed(t.keywords_label_italic, spec.keywords_label_italic, baseline);
        const auto indent = completed(t.keywords_indent_in, spec.keywords_indent_in, baseline);
        std::vector<std::string> parts, all;
        if (italic) {
            all.push_back(std::string(*italic ? word(c, "label in italics", "标签斜体")
                                              : word(c, "label not italic", "标签取消斜体")));
            if (p.keywords_label_italic != *italic) parts.push_back(all.back());
        }
        // An indent that was never recorded counts as different and is shown without a before
        // value. A recorded one must be off by more than 0.01 inch to enter "parts": 0.5 against
        // 0.505 does not, 0 against 0.5 does.
        if (indent) {
            const std::string w = std::string(word(c, "indent ", "缩进 ")) +
                                  (p.keywords_indent_in ? g(*p.keywords_indent_in) + std::string(INCH_MARK) + arrow : "") +
                                  g(*indent) + std::string(INCH_MARK);
            all.push_back(w);
            if (!p.keywords_indent_in || std::fabs(*p.keywords_indent_in - *indent) > 0.01) parts.push_back(w);
        }
        // The same fallback as for the abstract heading: the full list is shown when no single
        // reading differs.
        parts_line(c, c.label("keywords"), parts.empty() ? all : parts);
    }
}

void caption_table_blocks(PlanContext& c) {
    const DocumentProfile& p = c.prof;
    const TargetProfile& t = c.target;
    const std::string arrow(ARROW_SEP);
    // Only the target's own caption size counts here; the style guide does not fill a gap. Both
    // sizes must be known and differ by more than 0.01, and the unit is written once at the end,
    // as in "10 → 12 pt".
    if (c.gate({"caption_size"}) && t.caption_font_size_pt && p.caption_font_size_pt &&
        std::fabs(*p.caption_font_size_pt - *t.caption_font_size_pt) > 0.01)
        c.lines.push_back(c.label("caption_size") + ": " + g(*p.caption_font_size_pt) + arrow +
                          g(*t.caption_font_size_pt) + " pt");
    if (c.gate({"caption_spacing"}) && t.caption_line_spacing && p.caption_line_spacing &&
        std::fabs(*p.caption_line_spacing - *t.caption_line_spacing) > 0.01)
        c.lines.push_back(c.label("caption_spacing") + ": " + g(*p.caption_line_spacing) + arrow +
                          g(*t.caption_line_spacing) + " x");
    spacing_pair(c, "caption_space_before", "caption_space_after", p.caption_space_before_pt,
                 t.caption_space_before_pt, p.caption_space_after_pt, t.caption_space_after_pt, 0.1);
    // Caption typography: only on the check's word, which names the captions off.
    if (c.fix_dims) {
        // No value is read from the target: the presence of the dimension is the whole condition,
        // so the line names the result, bold here and italic below. This is why the block must
        // stay inside the fix_dims test, since an ungated call passes gate() and would list both
        // lines for any paper.
        if (c.gate({"caption_label_bold"}))
            c.lines.push_back(std::string(CAPTION_LABEL.in(c.L)) + (c.zh() ? "：" : ": ") + bold_word(c, true));
        if (c.gate({"caption_title_italic"}))
            c.lines.push_back(std::string(CAPTION_TITLE.in(c.L)) + (c.zh() ? "：" : ": ") + italic_word(c, true));
    }
    spacing_pair(c, "table_space_before", "table_space_after", p.table_space_before_pt, t.table_space_before_pt,
                 p.table_space_after_pt, t.table_space_after_pt, 0.1);

    if (c.gate({"table_gap"})) {
        const bool baseline = specs::spec_is_baseline(t);
        std::optional<double> want = t.table_gap_pt;
        // The target's gap comes first and the guide's only under a baseline. If neither gives
        // one, the whole block is silent, even where a floor is set.
        if (!want && baseline) want = specs::resolve_spec(t).table_gap_pt;
        // The writer also leaves a gap alone that reaches the floor, and a
        // side whose neighbour starts a new page.
        std::optional<double> floor = t.table_gap_min_pt;
        if (!floor && baseline) floor = specs::resolve_spec(t).table_gap_min_pt;
        if (want) {
            std::optional<double> smallest;
            // Keeps the smallest gap that needs widening. With 12 wanted and a floor of 6, a gap
            // of 8 is left alone because it reaches the floor, and gaps of 4 and 2 both count, so
            // the line starts from 2. Without a floor the 8 would count too. The 1e-06 keeps a gap
            // that misses the limit only by rounding from being listed.
            auto side = [&](const std::optional<double>& gap, bool blank, bool same_page) {
                if (blank || !gap || !same_page) return;
                if (!(*gap + 1e-06 < *want)) return;
                if (floor && !(*gap + 1e-06 < *floor)) return;
                if (!smallest || *gap < *smallest) smallest = *gap;
            };
            // Both sides of each table feed the same minimum, so the paper gets at most one gap
            // line, however many tables are too tight.
            for (const TableGapSample& s : p.table_gap_samples) {
                side(s.before_pt, s.before_blank, s.before_same_page);
                side(s.after_pt, s.after_blank, s.after_same_page);
            }
            if (smallest)
                c.lines.push_back(c.label("table_gap") + ": " + g(*smallest) + " pt" + arrow + g(*want) + " pt");
        }
    }
    if (c.gate({"table_lines"}) && t.table_lines == "three_line") {
        // Only tables that are not three-line count as bad, while the total covers all the
        // recorded states: two bad tables out of five fill the text with 2 and 5. With no bad
        // table there is no line.
        std::size_t bad = 0;
        for (const TableLineState& s : p.table_line_states)
            if (!s.three_line) ++bad;
        if (bad) {
            std::string cur(TL_PREVIEW_CUR.in(c.L));
            // The numbers 5 and 7 are the lengths of the two placeholders. The text must contain
            // both in each language, because replace() throws std::out_of_range when find() comes
            // back with npos.
            cur.replace(cur.find("{bad}"), 5, std::to_string(bad));
            cur.replace(cur.find("{total}"), 7, std::to_string(p.table_line_states.size()));
            c.lines.push_back(c.label("table_lines") + ": " + cur + arrow + std::string(TL_PREVIEW_EXP.in(c.L)));
        }
    }
    spacing_pair(c, "toc_heading_space_before", "toc_heading_space_after", p.toc_heading_space_before_pt,
                 t.toc_heading_space_before_pt, p.toc_heading_space_after_pt, t.toc_heading_space_after_pt, 0.1);

    if (c.gate({"font_size_by_font"})) {
        specs::FontSizeTable allow;
        try {
            allow = specs::resolve_spec(t).font_allowlist_sizes;
        } catch (const std::exception&) {
            // A spec that cannot be resolved leaves the table of sizes empty and the block goes
            // on, so this dimension does not end the plan with an exception.
            allow.clear();
        }
        std::vector<std::pair<std::string, std::optional<double>>> fams;
        for (const auto& [fam, size] : p.font_size_by_family) fams.emplace_back(fam, size);
        // A paper with no sizes recorded by family is judged by its one body font and size,
        // provided that the font has a name.
        if (fams.empty() && p.font_family && !p.font_family->empty()) fams.emplace_back(*p.font_family, p.font_size_pt);
        for (const auto& [fam, cur] : fams) {
            const std::optional<double> want = specs::size_for_font(fam, allow);
            // A size of 0 is treated like a missing one on either side, so neither can produce a
            // line that changes from or to 0 pt.
            if (!want || *want == 0 || !cur || *cur == 0) continue;
            if (std::fabs(*cur - *want) > 0.01)
                c.lines.push_back(c.label("font_size_by_font") + ": " + fam + " " + g(*cur) + arrow + g(*want) + " pt");
        }
    }
}

// Lists what display equations will be set to, without a before value. The alignment comes from
// the fix action, the sizes and spacings from the target, and the number position is a fixed text
// that needs no value.
void equation_blocks(PlanContext& c) {
    // The check names only deviating equations, so each line says what the
    // fix sets them to.
    if (!c.fix_dims) return;
    // Both tests are needed: the gate can list a dimension for which no finding carries an action,
    // and a line then would promise a change that nothing asked for.
    auto set_to = [&](std::string_view dim, const std::string& value) {
        if (!c.gate({dim}) || !c.action(dim)) return;
        c.lines.push_back(c.label(dim) + (c.zh() ? "：将设为 " : ": set to ") + value);
    };
    const TargetProfile& t = c.target;
    if (const FixAction* a = c.action("equation_alignment"))
        if (const std::string* w = a->value.as_text()) set_to("equation_alignment", align_text(c.L, *w));
    if (t.equation_size_pt) set_to("equation_size", g(*t.equation_size_pt) + " pt");
    if (t.equation_space_before_pt) set_to("equation_space_before", g(*t.equation_space_before_pt) + " pt");
    if (t.equation_space_after_pt) set_to("equation_space_after", g(*t.equation_space_after_pt) + " pt");
    if (t.equation_line_spacing) set_to("equation_line_spacing", g(*t.equation_line_spacing) + " x");
    set_to("equation_number_position",
           std::string(word(c, "number flush with the right margin", "编号右对齐到页边")));
}

}  // namespace mq::engine::fixer::plan
