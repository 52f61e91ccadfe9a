// The measuring steps of one read, in the order read_docx runs them, and the
// working values they hand down the sequence. Every value here lives for one
// read only.
//
// Each step writes only the profile fields its comment names. Guards: the
// reader wraps every step that is guarded as a whole (and resets that step's
// fields on failure); guards that cover only part of a step (noted "guarded
// inside") belong to the step itself.
//
// The steps live in one file per group: step_page_setup.cpp,
// step_references.cpp, step_title_page.cpp, step_doc_title.cpp,
// step_body.cpp, step_observations.cpp, step_headings.cpp,
// step_reference_format.cpp, step_headers_footers.cpp, step_abstract.cpp and
// step_captions_toc_notes.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/value.h"
#include "docx/document.h"
#include "docx/formats.h"
#include "docx/paragraph.h"
#include "docx/section.h"
#include "core/ordered_map.h"
#include "engine/formatting/effective.h"
#include "engine/docx_reader/paragraph_facts.h"
#include "engine/profile/profile.h"
#include "engine/structure/abstract_section.h"
#include "engine/docx_reader/style_cache.h"

namespace mq::engine::steps {

// The document's base values: its theme fonts and default font, the last
// fallback of every font reading. Text that writes no size inherits it from
// the style chain and the document defaults (StyleCache); alignment and
// indents resolve as Word renders them (formatting/effective.h).
struct BaseStyle {
    formatting::DocumentFonts fonts;
};

// The paragraph snapshot every later step indexes, taken once after both
// soft-break passes, with the reference list located in it.
struct ReferenceList {
    std::vector<docx::Paragraph> paras;
    ParagraphFacts facts;          // per-paragraph answers, sized to `paras`
    std::optional<int> ref_start;  // the reference heading
    std::vector<int> ref_indices;  // the entries, ascending
    // Paragraphs that are not body text: the reference heading and entries,
    // then the title-page title and author lines.
    std::set<int> skip;
    // The paragraphs that belong to an entry without being one (an
    // annotation under it, a line of it set apart), ascending; in `skip`.
    std::set<int> ref_continuations;

    const docx::Paragraph& at(std::size_t i) const { return paras.at(i); }
    const std::string& trimmed(std::size_t i) const { return facts.trimmed(paras.at(i), i); }
    std::optional<int> heading_level(std::size_t i) const { return facts.heading_level(paras.at(i), i); }
    // The level the heading measurements read: heading_level, with the
    // headings the page draws alike at one level (formatting::
    // drawn_alike_levels), as the fix assigns them. Worked out on first use.
    std::optional<int> drawn_level(std::size_t i) const;
    bool is_heading(std::size_t i) const { return facts.is_heading(paras.at(i), i); }
    std::optional<int> toc_entry_level(std::size_t i) const { return facts.toc_entry_level(paras.at(i), i); }
    bool is_toc_heading(std::size_t i) const { return facts.is_toc_heading(paras.at(i), i); }

    // The abstract block of `paras`, located on first use for the IEEE
    // observations and the abstract step; a failure is not kept and reaches
    // the caller.
    const structure::AbstractSection& abstract() const {
        if (!abstract_) abstract_ = structure::find_abstract_section(paras);
        return *abstract_;
    }

    // Each paragraph's trimmed, lower-cased text, worked out on first use
    // for the front-matter scan, the boilerplate cues and the IEEE cues; a
    // failure is not kept and reaches the caller.
    const std::vector<std::string>& lowered_texts() const;

private:
    mutable std::optional<structure::AbstractSection> abstract_;
    mutable std::optional<std::vector<std::optional<int>>> drawn_levels_;
    mutable std::optional<std::vector<std::string>> lowered_;
};

// The tallies of the body sampling, kept until the final font decisions.
struct BodySamples {
    Tally<std::string> font_counter;
    Tally<double> size_counter;
    Tally<double> plain_size_counter;  // sizes of runs not in a symbol font
    OrderedMap<std::string, Tally<double>> family_size_counter;
    Tally<std::string> table_font_counter;
    Tally<double> table_size_counter;
    std::vector<double> spacing_samples;      // line-spacing multiples of body paragraphs
    std::vector<std::string> heading_styles;  // with repeats, in order
    std::set<int> heading_levels;
};

// Page setup and base style: `margins`, `margins_inconsistent`, `columns`,
// `paper_size`, `paper_width_in`, `paper_height_in`, `body_section_count`.
// Unguarded; the page-size reading of a section, the body-section choice and
// the base-style reading are guarded inside.
BaseStyle measure_page_setup(docx::Document& doc, const std::vector<docx::Section>& sections,
                             DocumentProfile& prof);

// Reference list: the reference-area soft-break split, the paragraph
// snapshot, `reference_entries`, `reference_entries_numbered`,
// `reference_entries_italic`, `reference_text`, `reference_heading_text`, `reference_heading_is_style`,
// `reference_heading_bold`, `reference_heading_centered`; starts `skip`.
// Unguarded; the style-name narrowing and the numbering test are guarded inside.
ReferenceList measure_reference_list(docx::Document& doc, DocumentProfile& prof, StyleCache& styles);

// Title page and front matter: adds the title-page lines (and those of a title
// area set apart above the columns) to `refs.skip` and
// returns the indices of the body paragraphs sampled by the next steps; `title_text`,
// `title_alignment`, `title_bold`, `title_italic`, `title_underline`,
// `first_page_left_lines`, `title_page_detected` and the `tp_` fields.
// Unguarded; the title-page probe is guarded inside.
std::vector<int> measure_title_page(docx::Document& doc, DocumentProfile& prof, ReferenceList& refs,
                                    StyleCache& styles);

// Document title and block quotes: `doc_title_index`, `doc_title_size_pt`,
// `block_quote_candidates`, `block_quote_line_count`,
// `block_quote_line_spacing` (guarded inside). Unguarded; the two locator calls are guarded inside.
void measure_doc_title_and_block_quotes(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs,
                                        const std::vector<int>& body_paras);

// Body and table paragraph sampling: `table_gap_samples` (guarded inside),
// `body_alignment`, `first_line_indent_in`, `space_after_pt`,
// `space_before_pt`, `table_paragraph_count`, `table_space_before_pt`,
// `table_space_after_pt`; returns the font, size, spacing and heading samples.
BodySamples sample_body(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs,
                        const std::vector<int>& body_paras, const BaseStyle& base, StyleCache& styles);

// Style-guide observations, each guarded as a whole by the reader.
void observe_table_lines(docx::Document& doc, DocumentProfile& prof);  // `table_line_states`
void observe_equations(docx::Document& doc, DocumentProfile& prof);    // `equation_samples`
void observe_byline(docx::Document& doc, DocumentProfile& prof);  // `byline_size_pt`, `byline_line_count`
// `boilerplate_hits`
void observe_boilerplate(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs);
// `citation_range_en_dash`, `suffix_name_comma`, `equation_number_styles`
void observe_text_style_notes(docx::Document& doc, DocumentProfile& prof);
// The ten `ieee_` fields, over the snapshot and its abstract block.
void observe_ieee(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs);
// `body_title_repeat`, `numbered_body_heads`, `author_note_index`,
// `author_note_has_superscript`, `first_page_left_texts`
void observe_mla_apa(docx::Document& doc, DocumentProfile& prof);
// `mla_title_index`, `mla_title_alignment`, `mla_title_bold`, `mla_title_italic`, `mla_title_certain`
void observe_mla_title(docx::Document& doc, DocumentProfile& prof);
// `caption_label_bold`, `caption_title_italic`, `caption_typography_count`
void observe_caption_typography(docx::Document& doc, DocumentProfile& prof);

// Body fonts from the samples: `font_family`, `font_size_by_family` (the
// body font and any other setting a fifth of the body's runs),
// `font_size_pt`, `line_spacing`, `heading_styles`. Unguarded.
void decide_body_fonts(DocumentProfile& prof, const BodySamples& samples);

// Headings: `heading_levels_used`, `heading_formats`,
// `heading_formats_are_pseudo`, `typed_heading_lines`. Unguarded.
void measure_heading_formats(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs,
                             const BodySamples& samples, const BaseStyle& base, StyleCache& styles);

// Reference formatting: `reference_hanging_indent_in`,
// `reference_font_family`, `reference_size_pt`, `reference_line_spacing`,
// `reference_space_before_pt`, `reference_space_after_pt`. Unguarded.
void measure_reference_format(DocumentProfile& prof, const ReferenceList& refs, const BaseStyle& base,
                              StyleCache& styles);

// Headers, footers and page numbers: `header_text`, `page_number_present`,
// `page_number_right_aligned`, `page_number_in`, `page_number_alignment`,
// `page_number_is_static`, `page_number_static_text`; then
// `header_distance_in`, guarded inside. Guarded as a whole by the reader.
void measure_headers_footers(docx::Document& doc, const std::vector<docx::Section>& sections,
                             DocumentProfile& prof);

// `reference_new_page`: absent without a reference heading; the page-break
// test is guarded inside. Only a break the document writes counts (the
// heading opens its page); estimated flow and Word's layout trace do not.
// `reference_page_by_flow`: no break is written, but the flow of the text
// and the empty paragraphs above sets the heading on the next page for
// certain (locators::flow_place); `reference_page_unsure`: the estimate
// cannot tell whether it does.
void measure_reference_new_page(DocumentProfile& prof, const ReferenceList& refs);

// `has_abstract`, `has_author_note`. Guarded by the reader.
void scan_front_matter(DocumentProfile& prof, const ReferenceList& refs);

// Abstract and keywords: `abstract_first_line_indent_in`,
// `abstract_space_before_pt`, `abstract_space_after_pt`,
// `abstract_font_size_pt`, `abstract_bold`, `abstract_alignment`,
// `abstract_new_page`, `abstract_heading_alignment`, `abstract_heading_bold`,
// `abstract_heading_italic`, `keywords_label_italic`, `keywords_indent_in`,
// `text_break_before`. Guarded by the reader.
void measure_abstract(DocumentProfile& prof, const ReferenceList& refs, StyleCache& styles);

// Captions: `caption_count`, `caption_font_size_pt`, `caption_line_spacing`,
// `caption_space_before_pt`, `caption_space_after_pt`,
// `caption_table_positions`, `caption_comma_labels`. Guarded by the reader.
void measure_captions(docx::Document& doc, DocumentProfile& prof);

// Table of contents: `toc_detected`, `toc_entry_count`, `toc_heading_text`,
// `toc_heading_space_before_pt`, `toc_heading_space_after_pt`,
// `toc_entry_space_before_pt`, `toc_entry_space_after_pt`. Guarded by the reader.
void measure_toc(docx::Document& doc, DocumentProfile& prof);

// Notes: `footnote_count`, `endnote_count`. Guarded by the reader.
void measure_notes(docx::Document& doc, DocumentProfile& prof);

}  // namespace mq::engine::steps
