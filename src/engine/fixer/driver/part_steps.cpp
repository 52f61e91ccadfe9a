// Steps 17 to 20 of a fix: the abstract block, caption and table-cell
// spacing, three-line tables, display equations, the contents heading and
// the reference list.
//
// The wanted values come from the target, except the abstract body format,
// which the "abstract" fix action carries, and the abstract heading and
// keywords line, which a chosen style guide completes. The reference step
// writes its ten keys into the summary itself and keeps the fixer's result
// for the closing comments.
#include "core/text.h"
#include "engine/fixer/common/labels.h"
#include "engine/fixer/driver/fix_state.h"
#include "engine/fixer/driver/fix_summary.h"
#include "engine/fixer/parts/abstract.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer::detail {

namespace {

const mq::Value NONE;

// The paragraphs a writer will choose for itself, listed by `find`; none
// when the table has no finder (the writer's report is then taken as it is).
std::optional<Paras> listed(FixState& s, const std::function<Paras(const Doc&)>& find) {
    if (!find) return std::nullopt;
    return find(s.document());
}

std::optional<Paras> toc_heading_listed(FixState& s) {
    if (!s.callees.toc_heading_paragraph) return std::nullopt;
    Paras out;
    if (std::optional<docx::Paragraph> heading = s.callees.toc_heading_paragraph(s.document()))
        out.push_back(*heading);
    return out;
}

// The paragraphs a spacing writer is given, listed only when it runs.
using ParasFinder = std::function<std::optional<Paras>()>;

// The "pair" procedure: one writer for space before and after, each side
// asked for only when its dimension is wanted.
void spacing_pair(FixState& s, std::string_view before_dim, std::string_view after_dim, const OptNum& before_field,
                  const OptNum& after_field, const SpacingPairWriter& writer, std::string_view before_key,
                  std::string_view after_key, const ParasFinder& find = {}) {
    const OptNum before = s.wants(before_dim) ? before_field : std::nullopt;
    const OptNum after = s.wants(after_dim) ? after_field : std::nullopt;
    if (!before && !after) return;
    if (!writer) return;
    const std::optional<Paras> drawn_on = find ? find() : std::nullopt;
    if (!drawn_on) {
        if (!writer(s.document(), before, after)) return;
        if (before) s.applied[before_key] = *before;
        if (after) s.applied[after_key] = *after;
        return;
    }
    // Paragraphs known to the driver: each side is named only where Word
    // draws it otherwise.
    const DrawnBefore drawn_before(*drawn_on, DrawnProp::space_before);
    const DrawnBefore drawn_after(*drawn_on, DrawnProp::space_after);
    if (!writer(s.document(), before, after)) return;
    if (before) record_drawn(s, before_key, *before, drawn_before);
    if (after) record_drawn(s, after_key, *after, drawn_after);
}

// The wanted abstract body format: the value of the first "abstract"
// finding whose fix action carries a mapping.
const mq::Map* abstract_format_wanted(const std::vector<Finding>& findings) {
    for (const Finding& f : findings)
        if (f.dimension == "abstract" && f.fix && f.fix->value.is_map()) return f.fix->value.as_map();
    return nullptr;
}

// The abstract body paragraphs, in document order.
Paras abstract_paras(FixState& s) {
    Paras out;
    for (const docx::Paragraph& p : s.document().paragraphs())
        if (s.abstract_ps.count(p.element())) out.push_back(p);
    return out;
}

// One writer of one drawn property on paragraphs it chooses itself: `write`
// reports whether it wrote; `key` = `value` is recorded where Word then
// draws `prop` otherwise on the paragraphs `paras` lists.
template <class Write>
void drawn_step(FixState& s, const std::optional<Paras>& paras, DrawnProp prop, std::string_view key,
                const mq::Value& value, Write&& write) {
    if (!paras) {
        if (write()) s.applied[key] = value;
        return;
    }
    const DrawnBefore before(*paras, prop);
    if (write()) record_drawn(s, key, value, before);
}

template <class T>
std::optional<T> completed(const std::optional<T>& target_value, const std::optional<T>& spec_value, bool baseline) {
    if (target_value || !baseline) return target_value;
    return spec_value;
}

}  // namespace

namespace {

// The abstract heading's own comment, on the heading: what its writer set.
void comment_abstract_heading(FixState& s, const std::optional<std::string>& alignment, std::optional<bool> bold,
                              std::optional<bool> italic) {
    if (!s.callees.add_comment) return;
    const structure::AbstractSection loc = abstract_section(s.document());
    const Paras paras = s.document().paragraphs();
    if (!loc.heading || *loc.heading < 0 || static_cast<std::size_t>(*loc.heading) >= paras.size()) return;
    std::vector<std::string> parts;
    if (alignment && !alignment->empty()) parts.push_back(*alignment == "center" ? "centered" : *alignment);
    if (bold) parts.emplace_back(*bold ? "bold" : "not bold");
    if (italic) parts.emplace_back(*italic ? "italic" : "not italic");
    s.callees.add_comment(s.document(), paras[static_cast<std::size_t>(*loc.heading)],
                          "Abstract heading formatted per " + spec_label(s.spec) + ": " + text::join(parts, ", ") +
                              ".");
    ++s.extra_comments;
}

}  // namespace

void fix_abstract_block(FixState& s) {
    const FixCallees& c = s.callees;
    const Target& t = s.target;

    if (s.wants("abstract") && c.apply_abstract_format) {
        const mq::Map* want = abstract_format_wanted(*s.findings);
        if (want && !want->empty()) {
            auto key = [&](std::string_view k) -> const mq::Value& {
                const mq::Value* v = want->find(k);
                return v ? *v : NONE;
            };
            // Each part of the format is named only when Word draws it
            // otherwise: a size the abstract already shows is no change.
            struct Part {
                std::string_view key;
                DrawnProp prop;
            };
            const Part parts[] = {{"size_pt", DrawnProp::size},
                                  {"bold", DrawnProp::bold},
                                  {"alignment", DrawnProp::alignment},
                                  {"space_after_pt", DrawnProp::space_after}};
            const Paras paras = abstract_paras(s);
            std::vector<DrawnBefore> before;
            for (const Part& part : parts) before.emplace_back(paras, part.prop);
            if (c.apply_abstract_format(s.document(), key("size_pt"), key("bold"), key("alignment"),
                                        key("space_after_pt"))) {
                mq::Map drawn;  // the wanted format without the parts drawn as before
                DrawnChange widest;
                for (const auto& [k, v] : *want) {
                    const std::string* name = k.as_text();
                    std::size_t i = 0;
                    while (name && i < std::size(parts) && parts[i].key != *name) ++i;
                    if (!name || i == std::size(parts)) {
                        drawn[k] = v;  // no part Word draws: kept as the check gave it
                        continue;
                    }
                    const DrawnChange change = before[i].compare();
                    if (!change) continue;
                    drawn[k] = v;
                    if (parts[i].prop == DrawnProp::size) s.changed_on["abstract_font_size_pt"] = change.record();
                    if (change.changed > widest.changed) widest = change;
                }
                if (widest) {
                    s.applied["abstract"] = std::move(drawn);
                    widest.before = mq::Value();
                    s.changed_on["abstract"] = widest.record();
                }
            }
        }
    }

    if (s.wants("abstract_indent") && t.abstract_first_line_indent_in && c.apply_abstract_indent) {
        const DrawnBefore before(abstract_paras(s), DrawnProp::first_line_indent);
        if (c.apply_abstract_indent(s.document(), *t.abstract_first_line_indent_in))
            record_drawn(s, "abstract_first_line_indent_in", *t.abstract_first_line_indent_in, before);
    }

    if (s.wants("abstract_new_page") && t.abstract_new_page && c.apply_abstract_new_page) {
        const bool wrote = c.apply_abstract_new_page(s.document(), *t.abstract_new_page);
        if (wrote || s.abstract_break_by_title_page) s.applied["abstract_new_page"] = *t.abstract_new_page;
    }

    if (s.wants("abstract_heading") && c.apply_abstract_heading) {
        const bool baseline = specs::spec_is_baseline(t);
        auto alignment = completed(t.abstract_heading_alignment, s.spec->abstract_heading_alignment, baseline);
        auto bold = completed(t.abstract_heading_bold, s.spec->abstract_heading_bold, baseline);
        auto italic = completed(t.abstract_heading_italic, s.spec->abstract_heading_italic, baseline);
        // A run-in abstract keeps its alignment (the writer leaves it), and
        // the summary does not say otherwise.
        if (structure::abstract_is_run_in(abstract_section(s.document()))) alignment.reset();
        if (c.apply_abstract_heading(s.document(), alignment, bold, italic)) {
            comment_abstract_heading(s, alignment, bold, italic);
            mq::Map rec;
            rec["alignment"] = value_of(alignment);
            rec["bold"] = value_of(bold);
            rec["italic"] = value_of(italic);
            s.applied["abstract_heading"] = std::move(rec);
        }
    }

    if (s.wants("keywords") && c.apply_keywords_format) {
        const bool baseline = specs::spec_is_baseline(t);
        auto label_italic = completed(t.keywords_label_italic, s.spec->keywords_label_italic, baseline);
        auto indent_in = completed(t.keywords_indent_in, s.spec->keywords_indent_in, baseline);
        if (c.apply_keywords_format(s.document(), label_italic, indent_in)) {
            mq::Map rec;
            rec["label_italic"] = value_of(label_italic);
            rec["indent_in"] = value_of(indent_in);
            s.applied["keywords"] = std::move(rec);
        }
    }

    spacing_pair(s, "abstract_space_before", "abstract_space_after", t.abstract_space_before_pt,
                 t.abstract_space_after_pt, c.apply_abstract_spacing_pt, "abstract_space_before_pt",
                 "abstract_space_after_pt", [&] { return std::optional<Paras>(abstract_paras(s)); });
}

void fix_captions_and_cells(FixState& s) {
    const FixCallees& c = s.callees;
    const Target& t = s.target;
    if (s.wants("caption_size") && t.caption_font_size_pt && c.apply_caption_size)
        drawn_step(s, listed(s, c.caption_paragraphs), DrawnProp::size, "caption_font_size_pt",
                   *t.caption_font_size_pt,
                   [&] { return c.apply_caption_size(s.document(), *t.caption_font_size_pt); });
    if (s.wants("caption_spacing") && t.caption_line_spacing && c.apply_caption_spacing)
        drawn_step(s, listed(s, c.caption_paragraphs), DrawnProp::line_spacing, "caption_line_spacing",
                   *t.caption_line_spacing,
                   [&] { return c.apply_caption_spacing(s.document(), *t.caption_line_spacing); });
    spacing_pair(s, "caption_space_before", "caption_space_after", t.caption_space_before_pt,
                 t.caption_space_after_pt, c.apply_caption_spacing_pt, "caption_space_before_pt",
                 "caption_space_after_pt", [&] { return listed(s, c.caption_paragraphs); });
    spacing_pair(s, "table_space_before", "table_space_after", t.table_space_before_pt, t.table_space_after_pt,
                 c.apply_table_spacing_pt, "table_space_before_pt", "table_space_after_pt",
                 [&] { return listed(s, c.table_spacing_paragraphs); });
}

void fix_tables_equations_contents(FixState& s) {
    const FixCallees& c = s.callees;
    const Target& t = s.target;
    if (s.wants("table_lines") && t.table_lines == "three_line" && c.apply_three_line_tables &&
        c.apply_three_line_tables(s.document()) != 0)
        s.applied["table_lines"] = "three_line";
    if (s.wants("equation_alignment") && (t.equation_alignment == "center" || t.equation_alignment == "left") &&
        c.apply_equation_alignment && c.apply_equation_alignment(s.document(), *t.equation_alignment) != 0)
        s.applied["equation_alignment"] = *t.equation_alignment;
    if (s.wants("equation_size") && t.equation_size_pt && c.apply_equation_size &&
        c.apply_equation_size(s.document(), *t.equation_size_pt) != 0)
        s.applied["equation_size_pt"] = *t.equation_size_pt;
    spacing_pair(s, "equation_space_before", "equation_space_after", t.equation_space_before_pt,
                 t.equation_space_after_pt, c.apply_equation_spacing, "equation_space_before_pt",
                 "equation_space_after_pt", [&] { return listed(s, c.equation_paragraphs); });
    if (s.wants("equation_line_spacing") && t.equation_line_spacing && c.apply_equation_line_spacing)
        drawn_step(s, listed(s, c.equation_paragraphs), DrawnProp::line_spacing, "equation_line_spacing",
                   *t.equation_line_spacing,
                   [&] { return c.apply_equation_line_spacing(s.document(), *t.equation_line_spacing) != 0; });
    if (s.wants("equation_number_position") && t.equation_number_position == "right" &&
        c.apply_equation_number_right && c.apply_equation_number_right(s.document()) != 0)
        s.applied["equation_number_position"] = "right";
    spacing_pair(s, "toc_heading_space_before", "toc_heading_space_after", t.toc_heading_space_before_pt,
                 t.toc_heading_space_after_pt, c.apply_toc_heading_spacing_pt, "toc_heading_space_before_pt",
                 "toc_heading_space_after_pt", [&] { return toc_heading_listed(s); });
}

void fix_references(FixState& s) {
    const Target& t = s.target;
    bool any_dim = false;
    for (std::string_view d : REFERENCE_DIMENSIONS) any_dim = any_dim || s.wants(d);
    if (!(t.reference_style && !t.reference_style->empty()) && !any_dim) return;

    ReferenceFlags flags;
    flags.fix_hang = s.wants("reference_hanging_indent");
    flags.fix_number = s.wants("reference_numbered");
    flags.fix_font = s.wants("reference_font");
    flags.fix_size = s.wants("reference_size");
    flags.fix_spacing = s.wants("reference_spacing");
    flags.fix_new_page = s.wants("reference_new_page");
    flags.fix_heading = s.wants("reference_heading");
    flags.fix_rewrite = s.ref_reported;
    flags.fix_sb = s.wants("reference_space_before");
    flags.fix_sa = s.wants("reference_space_after");

    // Until the reference fixer is wired its result is the record of no change.
    mq::Map info;
    if (s.callees.apply_reference_format) {
        info = s.callees.apply_reference_format(s.document(), t, s.ref_indices, flags);
    } else {
        info = mq::Map{{"hanging_applied", false},   {"numbering_added", 0},   {"numbering_normalized", 0},
                       {"numbering_stripped", 0},    {"rewritten", 0},         {"entry_reformatted", 0},
                       {"entry_spacing_applied", 0}, {"heading_formatted", 0}, {"new_page_applied", false}};
    }
    record_reference_step(s.summary, t, info, s.ref_indices.size());
    s.ref_info = std::move(info);
}

}  // namespace mq::engine::fixer::detail
