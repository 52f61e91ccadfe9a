// The wiring of a fix: which built function stands behind each entry of the
// callee table. An entry left empty is marked "writer not yet built".
#include "core/output_paths.h"
#include "engine/comments/comments.h"
#include "engine/fixer/driver/callees.h"
#include "engine/fixer/driver/summary_text.h"
#include "engine/fixer/parts/abstract.h"
#include "engine/fixer/parts/abstract_format.h"
#include "engine/fixer/parts/keywords.h"
#include "engine/fixer/parts/page_breaks.h"

#include "engine/fixer/parts/heading_format.h"
#include "engine/fixer/parts/heading_levels.h"
#include "engine/fixer/parts/mla_title.h"
#include "engine/fixer/parts/title_page_format.h"

#include "engine/fixer/parts/reference_format.h"
#include "engine/fixer/parts/title_page_layout.h"
#include "engine/fixer/writers/body_paragraph.h"
#include "engine/fixer/writers/caption_typography.h"
#include "engine/fixer/writers/equation_number.h"
#include "engine/fixer/writers/equation_paragraphs.h"
#include "engine/fixer/writers/page_number.h"
#include "engine/fixer/writers/table_gap.h"
#include "engine/fixer/writers/body_selection.h"
#include "engine/fixer/writers/captions.h"
#include "engine/fixer/writers/cell_toc_spacing.h"
#include "engine/fixer/writers/equation_format.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/fixer/writers/page_setup.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/run_font.h"
#include "engine/fixer/writers/running_head.h"
#include "engine/fixer/writers/tab_stops.h"
#include "engine/fixer/writers/three_line_tables.h"

namespace mq::engine::fixer {

namespace {

// Fills the table one entry at a time and hands it back by value. Each entry is a lambda that
// captures nothing and fits the writer's own signature to the one the table declares, so the table
// holds no state between fixes. An entry nobody assigns stays an empty std::function, and calling
// that throws std::bad_function_call. Callers therefore test an entry first, as
// captions_set_in_text.cpp does with add_comment.
FixCallees make_default_callees() {
    FixCallees c;
    c.same_file = [](const std::string& a, const std::string& b) { return mq::same_file(a, b); };
    // The finder works on a paragraph list, not on the document, so the list is read afresh at
    // each call and the section matches the paragraphs as they stand then.
    c.abstract_section = [](const Doc& doc) { return structure::find_abstract_section(doc.paragraphs()); };
    c.strip_our_comments = [](Doc& doc) { comments::strip_our_comments(doc); };
    // The id handed back is the one remove_comment takes, so a caller that may want to withdraw
    // its comment has to keep it.
    c.add_comment = [](Doc& doc, const docx::Paragraph& para, const std::string& text) {
        return comments::add_comment(doc, para, text);
    };
    // The table's order is paragraph, then id, while the function behind it takes the id first.
    // The two swap places here; the types differ, so a mix-up does not compile.
    c.remove_comment = [](Doc& doc, const docx::Paragraph& para, std::int64_t id) {
        return comments::remove_our_comment(doc, id, para);
    };
    // The references must name real records. What comes as a pointer (guide, reference result,
    // profile, title page result, scope) may be null and is passed on as it is.
    c.build_summary_text = [](const Target& target, const mq::Map& applied, const Spec* spec,
                              const mq::Map* ref_info, const DocumentProfile* prof, const mq::Map& head_info,
                              const mq::Map* tp_info, const mq::Map* scope) {
        return build_summary_text(target, applied, spec, ref_info, prof, head_info, tp_info, scope);
    };

    c.select_paragraphs = [](Doc& doc, const IndexSet& ref_set, bool include_reference,
                             const ElementSet* heading_ps) {
        return select_paragraphs(doc, ref_set, include_reference, heading_ps);
    };
    c.is_block_quote = [](const docx::Paragraph& p) { return is_block_quote(p); };
    c.toc_heading_paragraph = [](const Doc& doc) { return toc_heading_paragraph(doc); };
    c.caption_paragraphs = [](const Doc& doc) { return caption_paragraphs(doc); };
    c.table_spacing_paragraphs = [](const Doc& doc) { return table_spacing_paragraphs(doc); };
    // The finder yields pairs of paragraph and equation element. Only the paragraph is kept, in
    // the finder's order, because the driver compares paragraphs before and after the writers run
    // and has no use for the element.
    c.equation_paragraphs = [](const Doc& doc) {
        Paras out;
        for (auto& [para, element] : eq_display_paras(doc)) out.push_back(para);
        return out;
    };
    c.abstract_body_indices = [](const Doc& doc) { return abstract_body_indices(doc); };

    c.assign_heading_levels = [](const Doc& doc, const Target& target, const ElementSet& exclude_ps) {
        return assign_heading_levels(doc, target, exclude_ps);
    };

    // Margins and header distance belong to sections in Word, so these two entries take the
    // document. The paragraph writers below get a list instead and reach no further than what the
    // caller selected.
    c.apply_margins = [](Doc& doc, const mq::Map& page) { return apply_margins(doc, page); };
    c.apply_header_distance = [](Doc& doc, const mq::Map& page) { return apply_header_distance(doc, page); };
    c.apply_font_and_size = [](const mq::Map& page, const Paras& paras) { return apply_font_and_size(page, paras); };
    c.apply_line_spacing = [](const mq::Map& page, const Paras& paras) { return apply_line_spacing(page, paras); };
    c.apply_alignment = [](const mq::Map& page, const Paras& paras) { return apply_alignment(page, paras); };
    c.apply_first_line_indent = [](const mq::Map& page, const Paras& paras) {
        return apply_first_line_indent(page, paras);
    };
    c.apply_space_after = [](const mq::Map& page, const Paras& paras) { return apply_space_after(page, paras); };
    c.apply_space_before = [](const mq::Map& page, const Paras& paras) { return apply_space_before(page, paras); };
    // No page map goes in here, unlike with its neighbours: the call carries no measure from the
    // target, only the quotations to indent.
    c.apply_block_quote_indent = [](const Paras& paras) { return apply_block_quote_indent(paras); };

    c.apply_caption_typography = [](Doc& doc, bool label_bold, bool title_italic) {
        return apply_caption_typography(doc, label_bold, title_italic);
    };

    // Turns the result struct into the map the driver reads. "changed" is there on every call,
    // true or false, so a reader has to test its value and not its presence.
    c.apply_mla_title_format = [](Doc& doc, int index, bool clear_bold, bool clear_italic) {
        mq::Map m;
        const MlaTitleFormatResult r = apply_mla_title_format(doc, index, clear_bold, clear_italic);
        m["changed"] = r.changed;
        // Written only when true, so a missing key means that no underline was kept.
        if (r.underline_kept) m["underline_kept"] = true;
        return m;
    };
    // front_end has to be read before the fix starts. It is an element and not a handle, because
    // elements hold across walks of the paragraph list.
    c.apply_columns = [](Doc& doc, const Target& target, const docx::Element& front_end) {
        const ColumnsResult r = apply_columns(doc, target, front_end);
        // All three keys are written even when false. A record of three false values is not an
        // empty map, so "no change" has to be read from "changed".
        return mq::Map{{"changed", r.changed},
                       {"title_section_ended", r.title_section_ended},
                       {"title_shares_body", r.title_shares_body}};
    };
    c.apply_paper_size = [](Doc& doc, const Target& target) { return apply_paper_size(doc, target); };
    // This entry and the column fitters below compare the present line widths with `before`, so
    // the caller has to measure before the margins, paper size or columns change. Measured
    // afterwards, the two would agree and nothing would look narrowed.
    c.pull_in_tab_stops = [](Doc& doc, const LineWidths& before) { return pull_in_tab_stops(doc, before); };
    c.fit_tables_to_columns = [](Doc& doc, const LineWidths& before) { return fit_tables_to_columns(doc, before); };
    c.keep_paragraphs_in_columns = [](Doc& doc, const LineWidths& before) {
        return keep_paragraphs_in_columns(doc, before);
    };
    c.scale_unequal_columns = [](Doc& doc, const LineWidths& before) { return scale_unequal_columns(doc, before); };
    c.fit_pictures_to_columns = [](Doc& doc, const LineWidths& before) {
        return fit_pictures_to_columns(doc, before);
    };

    c.apply_running_head = [](Doc& doc, const Target& target, const Spec& spec) {
        mq::Map r;
        // An empty optional leaves the map empty, which the table's convention reads as no change.
        // When there is a result, both the header text and its kind are recorded.
        if (std::optional<RunningHeadResult> head = apply_running_head(doc, target, spec)) {
            r["running_head"] = head->running_head;
            r["kind"] = head->kind;
            // Left out at zero, so the change report adds its sentence about landscape sections
            // only when such headers were really written.
            if (head->own_headers > 0) r["own_headers"] = head->own_headers;
        }
        return r;
    };

    c.apply_caption_size = [](Doc& doc, double size_pt) { return apply_caption_size(doc, size_pt); };
    c.apply_caption_spacing = [](Doc& doc, double spacing) { return apply_caption_spacing(doc, spacing); };
    // The two sides are separate optionals: a guide may give a space before and none after. An
    // empty side is something other than 0 pt and must not be turned into 0 on the way.
    c.apply_caption_spacing_pt = [](Doc& doc, OptNum before, OptNum after) {
        return apply_caption_spacing_pt(doc, before, after);
    };
    c.apply_three_line_tables = [](Doc& doc) { return apply_three_line_tables(doc); };
    c.apply_equation_alignment = [](Doc& doc, const std::string& want) { return apply_equation_alignment(doc, want); };
    c.apply_equation_spacing = [](Doc& doc, OptNum before, OptNum after) {
        // The writer takes its sides in another form, which side_value makes from the optionals.
        // It returns a number, and the comparison turns that into the yes or no this entry
        // declares: 3 becomes true, 0 becomes false.
        return apply_equation_spacing(doc, side_value(before), side_value(after)) != 0;
    };
    c.apply_equation_line_spacing = [](Doc& doc, double sp) { return apply_equation_line_spacing(doc, sp); };
    c.apply_page_number = [](Doc& doc, const std::string& position, bool head_numbered) {
        return apply_page_number(doc, position, head_numbered);
    };
    c.give_headers_room = [](Doc& doc, const mq::Map& page) {
        const std::optional<double> inches = give_headers_room(doc, page);
        // A none value means no distance was written. The test is on the optional and not on the
        // number, so a distance of 0 would still travel as a number.
        return inches ? mq::Value(*inches) : mq::Value();
    };
    c.apply_title_page_new_page = [](Doc& doc, bool new_page) { return apply_title_page_new_page(doc, new_page); };
    c.apply_title_page_flow_break = [](Doc& doc) { return apply_title_page_flow_break(doc); };
    c.apply_text_new_page = [](Doc& doc, bool new_page) { return apply_text_new_page(doc, new_page); };
    c.apply_abstract_format = [](Doc& doc, const mq::Value& size_pt, const mq::Value& bold,
                                 const mq::Value& alignment, const mq::Value& space_after_pt) {
        return apply_abstract_format(doc, size_pt, bold, alignment, space_after_pt);
    };
    c.apply_abstract_indent = [](Doc& doc, double indent_in) { return apply_abstract_indent(doc, indent_in); };
    c.apply_abstract_new_page = [](Doc& doc, bool new_page) { return apply_abstract_new_page(doc, new_page); };
    // Each optional has a state beyond its values: bold can be true, false or not given. Passing
    // false where nothing was given would turn "no wish" into "not bold".
    c.apply_abstract_heading = [](Doc& doc, std::optional<std::string> alignment, std::optional<bool> bold,
                                  std::optional<bool> italic) {
        return apply_abstract_heading(doc, alignment, bold, italic);
    };
    c.apply_keywords_format = [](Doc& doc, std::optional<bool> label_italic, OptNum indent_in) {
        return apply_keywords_format(doc, label_italic, indent_in);
    };
    c.apply_abstract_spacing_pt = [](Doc& doc, OptNum before, OptNum after) {
        return apply_abstract_spacing_pt(doc, before, after);
    };
    c.apply_equation_size = [](Doc& doc, double size_pt) { return apply_equation_size(doc, size_pt); };
    c.apply_equation_number_right = [](Doc& doc) { return apply_equation_number_right(doc); };
    c.apply_caption_size = [](Doc& doc, double size_pt) { return apply_caption_size(doc, size_pt); };
    c.apply_caption_spacing = [](Doc& doc, double spacing) { return apply_caption_spacing(doc, spacing); };
    c.apply_caption_spacing_pt = [](Doc& doc, OptNum before, OptNum after) {
        return apply_caption_spacing_pt(doc, before, after);
    };
    c.apply_three_line_tables = [](Doc& doc) { return apply_three_line_tables(doc); };
    c.apply_equation_alignment = [](Doc& doc, const std::string& want) { return apply_equation_alignment(doc, want); };
    c.apply_equation_spacing = [](Doc& doc, OptNum before, OptNum after) {
        return apply_equation_spacing(doc, side_value(before), side_value(after)) != 0;
    };
    c.apply_equation_line_spacing = [](Doc& doc, double sp) { return apply_equation_line_spacing(doc, sp); };
    c.apply_table_spacing_pt = [](Doc& doc, OptNum before, OptNum after) {
        return apply_table_spacing_pt(doc, before, after);
    };
    c.apply_toc_heading_spacing_pt = [](Doc& doc, OptNum before, OptNum after) {
        return apply_toc_heading_spacing_pt(doc, before, after);
    };
    c.apply_table_gap = [](Doc& doc, double gap_pt, OptNum min_pt) {
        // Asks whether a minimum was given, not whether it is above zero: 0 pt goes on as the
        // number 0, and only an empty optional becomes none.
        return apply_table_gap(doc, gap_pt, min_pt ? Value(*min_pt) : Value());
    };

    c.apply_heading_format = [](Doc& doc, const Target& target, const Spec& spec, const HeadingLevelMap& level_map,
                                const std::set<int>& only_levels) {
        // The writer takes pointers where the table has references, so through this entry neither
        // the guide, the level map nor the set of levels is ever null. An empty set of levels
        // arrives as an empty set, not as "no set given".
        const HeadingFormatResult r = apply_heading_format(doc, target, &spec, &level_map, &only_levels);
        mq::Map m;
        // This record has no "changed" key. A caller judges by the counts, so an untouched
        // document still gives a map with four entries.
        m["formatted"] = r.formatted;
        m["comments"] = r.comments;
        m["pseudo_formatted"] = r.pseudo_formatted;
        m["hierarchy_inferred"] = r.hierarchy_inferred;
        return m;
    };
    c.apply_title_page_format = [](Doc& doc, const Target& target, const Spec& spec, const DocumentProfile* prof) {
        // The guide is always there through this entry, while the profile pointer may be null and
        // is passed on unchecked.
        const TitlePageFormatResult r = apply_title_page_format(doc, target, &spec, prof);
        mq::Map m;
        m["title_formatted"] = r.title_formatted;
        m["comments"] = r.comments;
        return m;
    };

    c.apply_reference_format = [](Doc& doc, const Target& target, const std::vector<int>& ref_indices,
                                  const ReferenceFlags& flags) {
        // Here the result knows how to turn itself into a map, so the record's keys are decided
        // beside the writer and not in this table.
        return to_map(apply_reference_format(doc, target, ref_indices, flags));
    };
    c.apply_title_page_layout = [](Doc& doc, const Target& target, const DocumentProfile* prof, const Spec& spec) {
        return to_map(apply_title_page_layout(doc, target, prof, spec));
    };
    return c;
}

}  // namespace

const FixCallees& default_callees() {
    static const FixCallees callees = make_default_callees();
    return callees;
}

}  // namespace mq::engine::fixer
