// The functions a fix calls, as one table, so that the driver's step order
// and gates can be tested with recording stand-ins and so that wiring a
// writer is one line in default_callees().
//
// Each entry keeps the argument list its writer has; a writer's result
// record travels as an mq::Map with the writer's keys in the writer's order
// (a record whose "changed" is false, or an empty one, means no change).
// An empty entry is a writer that is not on this branch yet: its step runs
// in its place, calls nothing and records nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/value.h"
#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/fixer/common/types.h"
#include "engine/fixer/writers/body_selection.h"
#include "engine/fixer/writers/column_fit.h"
#include "engine/fixer/writers/tab_stops.h"
#include "engine/fixer/writers/paragraph_bounds.h"
#include "engine/fixer/writers/table_fit.h"
#include "engine/specs/records.h"
#include "engine/structure/abstract_section.h"

namespace mq::engine::fixer {

using Doc = docx::Document;
using Target = TargetProfile;
using Spec = specs::StyleSpec;
using OptNum = std::optional<double>;

// Writers that judge by truth (true, or a count above 0, means "changed").
using DocPageWriter = std::function<bool(Doc&, const mq::Map& page)>;
using ParasWriter = std::function<bool(const mq::Map& page, const Paras&)>;
using DocTargetWriter = std::function<bool(Doc&, const Target&)>;
using SpacingPairWriter = std::function<bool(Doc&, OptNum before_pt, OptNum after_pt)>;
using DocNumWriter = std::function<bool(Doc&, double)>;
using DocCounter = std::function<int(Doc&)>;

struct FixCallees {
    // ---- comments part, output paths, summary text
    std::function<bool(const std::string&, const std::string&)> same_file;
    std::function<void(Doc&)> strip_our_comments;
    // Returns the new comment's id.
    std::function<std::int64_t(Doc&, const docx::Paragraph&, const std::string&)> add_comment;
    // Takes out the comment of that id that add_comment wrote on the
    // paragraph; false when it is not there.
    std::function<bool(Doc&, const docx::Paragraph&, std::int64_t)> remove_comment;
    std::function<std::string(const Target&, const mq::Map& applied, const Spec*, const mq::Map* ref_info,
                              const DocumentProfile* prof, const mq::Map& head_info, const mq::Map* tp_info,
                              const mq::Map* scope)>
        build_summary_text;

    // ---- paragraph scope
    std::function<Paras(Doc&, const IndexSet& ref_set, bool include_reference, const ElementSet* heading_ps)>
        select_paragraphs;
    std::function<bool(const docx::Paragraph&)> is_block_quote;
    std::function<std::optional<docx::Paragraph>(const Doc&)> toc_heading_paragraph;
    // The paragraphs the caption, table-cell and equation writers choose for
    // themselves, listed before they write so that the driver names only
    // what Word then draws otherwise. An empty entry: the writer's own
    // report is taken as it stands.
    std::function<Paras(const Doc&)> caption_paragraphs;
    std::function<Paras(const Doc&)> table_spacing_paragraphs;
    std::function<Paras(const Doc&)> equation_paragraphs;
    std::function<HeadingLevelMap(const Doc&, const Target&, const ElementSet& exclude_ps)> assign_heading_levels;
    std::function<IndexSet(const Doc&)> abstract_body_indices;
    std::function<structure::AbstractSection(const Doc&)> abstract_section;

    // ---- page block
    DocPageWriter apply_margins;
    ParasWriter apply_font_and_size;
    ParasWriter apply_line_spacing;
    ParasWriter apply_alignment;
    ParasWriter apply_first_line_indent;
    ParasWriter apply_space_after;
    ParasWriter apply_space_before;
    DocPageWriter apply_header_distance;
    std::function<bool(const Paras&)> apply_block_quote_indent;

    // ---- MLA title, captions, page furniture, new pages
    std::function<mq::Map(Doc&, int index, bool clear_bold, bool clear_italic)> apply_mla_title_format;
    std::function<mq::Map(Doc&, bool label_bold, bool title_italic)> apply_caption_typography;
    // {"changed", "title_section_ended", "title_shares_body"}: the second
    // when a continuous section break now ends the title block, the third
    // when a section holding the title and the body kept its count. The
    // element is the front matter's last paragraph as read before the fix.
    std::function<mq::Map(Doc&, const Target&, const docx::Element& front_end)> apply_columns;
    DocTargetWriter apply_paper_size;
    // Right and decimal tab stops beyond a line width the page setup
    // narrowed (widths as they were before it), moved to the new edge: the
    // number moved, recorded as applied["tab_stops_moved"].
    std::function<int(Doc&, const LineWidths& before)> pull_in_tab_stops;
    // Body tables wider than a column the page setup narrowed, fitted to
    // it: each one commented, counted as applied["tables_fitted"], or as
    // applied["tables_not_fitted"] where their longest words need more
    // than the column.
    std::function<std::vector<FittedTable>(Doc&, const LineWidths& before)> fit_tables_to_columns;
    // Body paragraphs whose own negative indents would carry them past a
    // column the page setup set in columns, set inside it: the first one
    // commented, their number recorded as applied["paragraphs_pulled_in"].
    std::function<std::vector<docx::Paragraph>(Doc&, const LineWidths& before)> keep_paragraphs_in_columns;
    // Unequal columns scaled with a text width the page setup changed
    // (text widths as they were before it): the sections written, recorded
    // as applied["columns_scaled"].
    std::function<int(Doc&, const LineWidths& text_before)> scale_unequal_columns;
    // Pictures wider than a column the page setup narrowed, fitted to it
    // (or left, where drawn as VML): each one commented, the fitted ones
    // counted as applied["pictures_fitted"], the ones left as
    // applied["pictures_left"].
    std::function<std::vector<FittedPicture>(Doc&, const LineWidths& before)> fit_pictures_to_columns;
    std::function<mq::Map(Doc&, const Target&, const Spec&)> apply_running_head;
    std::function<mq::Map(Doc&, const std::string& position, bool head_numbered)> apply_page_number;
    // Room for a header the fix wrote into: the distance written, or none;
    // recorded as applied["header_room_in"].
    std::function<mq::Value(Doc&, const mq::Map& page)> give_headers_room;
    std::function<mq::Map(Doc&, bool new_page)> apply_title_page_new_page;
    std::function<mq::Map(Doc&)> apply_title_page_flow_break;
    std::function<mq::Map(Doc&, const Target&, const DocumentProfile* prof, const Spec&)> apply_title_page_layout;
    std::function<mq::Map(Doc&, bool new_page)> apply_text_new_page;

    // ---- abstract block
    std::function<bool(Doc&, const mq::Value& size_pt, const mq::Value& bold, const mq::Value& alignment,
                       const mq::Value& space_after_pt)>
        apply_abstract_format;
    DocNumWriter apply_abstract_indent;
    std::function<bool(Doc&, bool new_page)> apply_abstract_new_page;
    std::function<bool(Doc&, std::optional<std::string> alignment, std::optional<bool> bold,
                       std::optional<bool> italic)>
        apply_abstract_heading;
    std::function<bool(Doc&, std::optional<bool> label_italic, OptNum indent_in)> apply_keywords_format;
    SpacingPairWriter apply_abstract_spacing_pt;

    // ---- captions, table cells, tables, equations, contents heading
    DocNumWriter apply_caption_size;
    DocNumWriter apply_caption_spacing;
    SpacingPairWriter apply_caption_spacing_pt;
    SpacingPairWriter apply_table_spacing_pt;
    DocCounter apply_three_line_tables;
    std::function<int(Doc&, const std::string& want)> apply_equation_alignment;
    std::function<int(Doc&, double size_pt)> apply_equation_size;
    SpacingPairWriter apply_equation_spacing;
    std::function<int(Doc&, double sp)> apply_equation_line_spacing;
    DocCounter apply_equation_number_right;
    SpacingPairWriter apply_toc_heading_spacing_pt;

    // ---- references, headings, title page, table gap
    std::function<mq::Map(Doc&, const Target&, const std::vector<int>& ref_indices, const ReferenceFlags&)>
        apply_reference_format;
    std::function<mq::Map(Doc&, const Target&, const Spec&, const HeadingLevelMap&, const std::set<int>& only_levels)>
        apply_heading_format;
    std::function<mq::Map(Doc&, const Target&, const Spec&, const DocumentProfile*)> apply_title_page_format;
    std::function<mq::Map(Doc&, double gap_pt, OptNum min_pt)> apply_table_gap;
};

// The table a fix uses: every function built so far, the rest empty.
const FixCallees& default_callees();

}  // namespace mq::engine::fixer
