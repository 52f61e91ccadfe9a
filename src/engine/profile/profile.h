// The document profile: everything the reader measured about one Word
// document, and the small records that travel with it.
//
// The reader only reads and never judges: every field states what the
// document shows, or that it could not be told. Conventions:
// - units are part of the field name: `_in` inches, `_pt` points,
//   `line_spacing` a multiple of single spacing; counts are plain integers;
// - std::nullopt means "could not be determined", never zero or false; an
//   optional bool is three-valued;
// - a bool, integer or text field is never absent: false, 0 and "" mean that
//   the thing was not found;
// - alignment values are "left", "center", "right", "justify", except the
//   fields read through the effective-alignment rule (`page_number_alignment`,
//   `mla_title_alignment`, PageNumberInfo::alignment), which say "both";
// - paragraph indices are 0-based positions in the body paragraph list after
//   soft-break splitting.
//
// A profile is made with all defaults, filled field by field by read_docx and
// then belongs to its caller. All names live in namespace mq::engine.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/value.h"
#include "core/ordered_map.h"
#include "engine/profile/sampler_records.h"

namespace mq::engine {

// The directly readable formatting of one heading level, taken from one
// representative heading paragraph. All fields are optional.
struct HeadingFormatSample {
    std::optional<std::string> alignment;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> indent;
    std::optional<double> indent_in;
    std::optional<std::string> font_family;
    std::optional<double> size_pt;
    // "number", "number_paren", "roman", "upper_letter", "lower_letter",
    // "lower_roman"; absent when unnumbered or unreadable.
    std::optional<std::string> number_prefix;
    std::optional<bool> uppercase;
    std::optional<bool> page_break_before;
    std::optional<double> space_before_pt;
    std::optional<double> space_after_pt;
    std::optional<double> line_spacing;
    // The heading's words are East Asian text with no Latin letter: a
    // guide's italic, which is for Latin type, is not judged on them (they
    // stay upright). Read with the sample, kept in no mapping.
    bool east_asian_only = false;

    // The plain per-level mapping a target keeps: all thirteen keys in
    // declaration order, an absent value as none.
    Map to_dict() const;

    friend bool operator==(const HeadingFormatSample&, const HeadingFormatSample&) = default;
};

template <detail::SelfOf<HeadingFormatSample> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("alignment", r.alignment);
    f("bold", r.bold);
    f("italic", r.italic);
    f("indent", r.indent);
    f("indent_in", r.indent_in);
    f("font_family", r.font_family);
    f("size_pt", r.size_pt);
    f("number_prefix", r.number_prefix);
    f("uppercase", r.uppercase);
    f("page_break_before", r.page_break_before);
    f("space_before_pt", r.space_before_pt);
    f("space_after_pt", r.space_after_pt);
    f("line_spacing", r.line_spacing);
}

// The page number found in the headers and footers.
struct PageNumberInfo {
    bool has_field = false;                // a page-number field
    bool has_static = false;               // a typed page number without a field
    std::optional<std::string> location;   // "header" or "footer"
    std::optional<std::string> alignment;  // effective alignment word ("both" for justified)
    std::string static_text;               // text of the paragraph with the typed number

    // True when either kind of page number was found.
    bool present() const noexcept { return has_field || has_static; }

    friend bool operator==(const PageNumberInfo&, const PageNumberInfo&) = default;
};

// One kept Word comment of the document.
struct TemplateComment {
    std::int64_t id = 0;        // the comment's w:id
    std::string author;         // trimmed w:author, "" when missing
    std::string text;           // paragraph texts, trimmed, joined by one space
    std::optional<int> anchor;  // body paragraph holding the start of the comment's range

    friend bool operator==(const TemplateComment&, const TemplateComment&) = default;
};

template <detail::SelfOf<TemplateComment> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("id", r.id);
    f("author", r.author);
    f("text", r.text);
    f("anchor", r.anchor);
}

// A body paragraph of 50 words or more; the fixer decides which are quotes.
struct BlockQuoteCandidate {
    int idx = 0;                           // body paragraph index
    int words = 0;                         // pieces of the text split at white space
    std::optional<double> left_indent_in;  // paragraph, else style, else base format
    bool has_quote = false;                // opens with a quotation mark and closes one later

    friend bool operator==(const BlockQuoteCandidate&, const BlockQuoteCandidate&) = default;
};

template <detail::SelfOf<BlockQuoteCandidate> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("idx", r.idx);
    f("words", r.words);
    f("left_indent_in", r.left_indent_in);
    f("has_quote", r.has_quote);
}

// A part of the paper whose reading rests on one guess: the fix leaves the
// paragraph as it is, and the check says what it could not tell.
struct UnsureReading {
    std::string part;  // "heading", "heading level" (a heading whose level is untold), "title"
    int idx = 0;       // body paragraph index
    std::string text;  // the paragraph's trimmed text
    std::string why;   // what the reading rests on, in the check's words

    friend bool operator==(const UnsureReading&, const UnsureReading&) = default;
};

template <detail::SelfOf<UnsureReading> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("part", r.part);
    f("idx", r.idx);
    f("text", r.text);
    f("why", r.why);
}

// The measured formatting of one document: 147 fields, each with its default.
struct DocumentProfile {
    // Page setup.
    OrderedMap<std::string, std::optional<double>> margins;  // "top", "bottom", "left", "right"
    bool margins_inconsistent = false;
    std::optional<int> columns;
    int body_section_count = 0;
    // Sections that hold only the cover pages opening the paper, left out
    // of the page readings above (the cover keeps its own page).
    int cover_sections = 0;
    std::optional<std::string> paper_size;  // a PAPER_SIZES name
    std::optional<double> paper_width_in;   // 2 decimals
    std::optional<double> paper_height_in;  // 2 decimals
    // Body text.
    std::optional<std::string> font_family;
    OrderedMap<std::string, double> font_size_by_family;
    std::optional<double> font_size_pt;
    std::optional<double> line_spacing;
    std::optional<std::string> body_alignment;
    std::optional<double> first_line_indent_in;
    // The most common left indent of the body paragraphs (inches, 0.0 when
    // none is written): a block indent when the first line has none.
    std::optional<double> body_left_indent_in;
    std::optional<double> space_after_pt;
    std::optional<double> space_before_pt;
    // Tables and equations.
    int table_paragraph_count = 0;
    std::optional<double> table_space_before_pt;
    std::optional<double> table_space_after_pt;
    std::vector<TableGapSample> table_gap_samples;
    std::vector<TableLineState> table_line_states;
    std::vector<EquationSample> equation_samples;
    // Table of contents and notes.
    bool toc_detected = false;
    int toc_entry_count = 0;
    std::string toc_heading_text;
    std::optional<double> toc_heading_space_before_pt;
    std::optional<double> toc_heading_space_after_pt;
    std::optional<double> toc_entry_space_before_pt;
    std::optional<double> toc_entry_space_after_pt;
    int footnote_count = 0;
    int endnote_count = 0;
    int soft_break_splits = 0;
    // Headings and references.
    std::vector<std::string> heading_styles;
    int heading_levels_used = 0;
    // Headings that carry a footnote or endnote callout.
    int heading_note_callouts = 0;
    std::string reference_text;
    std::vector<std::string> reference_entries;
    std::vector<bool> reference_entries_numbered;
    std::vector<bool> reference_entries_italic;
    // Per entry: every run of visible text is bold.
    std::vector<bool> reference_entries_bold;
    // The label Word's list numbering draws before each entry, as its level
    // writes it ("%1.", "[%1]"); "" where none is drawn.
    std::vector<std::string> reference_entries_list_label;
    // The program whose bibliography field makes the list ("Zotero",
    // "EndNote", "Mendeley", "Word"); "" for a typed list.
    std::string reference_manager;
    // Citations by reference number in the text outside the list ("[2]",
    // "(1–5)", superscripts within the list's range), and the first one as
    // written: a numbered list the text cites keeps its numbers.
    int reference_number_citations = 0;
    std::string reference_number_citation_example;
    // Pictures under the reference heading where the list has no entry of
    // text (a list pasted as images).
    int reference_entry_pictures = 0;
    // Entries were found with no heading over them (a list found by its
    // bibliography style or a manager's field).
    bool reference_heading_missing = false;
    std::string reference_heading_text;  // trimmed; "" without a heading
    bool reference_heading_is_style = false;
    bool reference_heading_bold = false;
    bool reference_heading_centered = false;
    std::optional<double> reference_hanging_indent_in;
    std::optional<std::string> reference_font_family;
    std::optional<double> reference_size_pt;
    std::optional<double> reference_line_spacing;
    std::optional<double> reference_space_before_pt;
    std::optional<double> reference_space_after_pt;
    // Headers, footers and page numbers.
    std::string header_text;
    std::vector<std::string> section_header_texts;  // each section's main header text, "" when blank
    bool page_number_present = false;
    std::optional<bool> page_number_right_aligned;
    std::optional<std::string> page_number_in;         // "header" or "footer"
    std::optional<std::string> page_number_alignment;  // effective alignment word
    bool page_number_is_static = false;
    std::string page_number_static_text;
    bool page_number_missing_on_first_page = false;  // a different first page shows none
    std::optional<double> header_distance_in;
    std::optional<bool> reference_new_page;
    // No break is written before the reference heading, but the text and
    // empty paragraphs above carry it to the top of a new page for certain;
    // or, unsure, the estimate cannot tell whether they do.
    bool reference_page_by_flow = false;
    bool reference_page_unsure = false;
    // Abstract.
    bool has_abstract = false;
    // An "Abstract" label with no abstract text after it.
    bool abstract_label_only = false;
    // The abstract label runs in with its text ("Abstract—This paper ..."):
    // the heading's alignment is the abstract's own.
    bool abstract_run_in = false;
    bool has_author_note = false;
    std::optional<double> abstract_first_line_indent_in;
    std::optional<double> abstract_font_size_pt;
    std::optional<bool> abstract_bold;
    std::optional<std::string> abstract_alignment;
    std::optional<double> abstract_space_before_pt;
    std::optional<double> abstract_space_after_pt;
    std::optional<bool> abstract_new_page;
    // Style-guide observations.
    int caption_count = 0;
    std::optional<double> byline_size_pt;
    std::vector<double> byline_other_sizes_pt;  // other sizes its text draws in, the larger share first
    int byline_line_count = 0;
    std::vector<BoilerplateHit> boilerplate_hits;
    std::vector<TextStyleHit> citation_range_en_dash;
    std::vector<TextStyleHit> suffix_name_comma;
    std::vector<std::string> equation_number_styles;
    std::vector<IeeeCaptionLabel> ieee_caption_labels;
    std::optional<IeeeCaptionPosition> ieee_caption_position;  // nullopt: empty mapping
    std::vector<IeeeFigureRef> ieee_figure_ref_order;
    std::optional<IeeeFirstFootnote> ieee_first_footnote;
    std::optional<IeeeAcknowledgment> ieee_acknowledgment;
    std::optional<IeeeCoi> ieee_coi;
    std::optional<IeeeBiography> ieee_biography;
    std::optional<IeeeIndexTerms> ieee_index_terms;
    std::vector<IeeeAbstractRef> ieee_abstract_numbered_refs;
    std::vector<NumberedHeading> ieee_numbered_singular_heads;
    bool body_title_repeat = false;
    std::vector<NumberedHeading> numbered_body_heads;
    std::optional<int> author_note_index;
    std::optional<bool> author_note_has_superscript;
    std::vector<std::string> first_page_left_texts;
    std::optional<bool> caption_label_bold;
    std::optional<bool> caption_title_italic;
    int caption_typography_count = 0;
    std::optional<int> mla_title_index;
    std::optional<std::string> mla_title_alignment;  // effective alignment word
    std::optional<bool> mla_title_bold;
    std::optional<bool> mla_title_italic;
    bool mla_title_certain = false;
    // Captions.
    std::optional<double> caption_font_size_pt;
    std::optional<double> caption_line_spacing;
    std::optional<double> caption_space_before_pt;
    std::optional<double> caption_space_after_pt;
    std::vector<std::string> caption_table_positions;  // "top" / "bottom"
    // Captions whose label is set off by a comma ("Figure 1, Results"):
    // their trimmed texts, cut to 60 characters, in order.
    std::vector<std::string> caption_comma_labels;
    // Title and title page.
    std::string title_text;
    std::optional<std::string> title_alignment;
    bool title_bold = false;
    bool title_italic = false;
    bool title_underline = false;
    int first_page_left_lines = 0;
    std::vector<BlockQuoteCandidate> block_quote_candidates;
    // Lines of block quotations as the page sets them apart
    // (locators::block_quote_lines) and their most frequent line spacing.
    int block_quote_line_count = 0;
    std::optional<double> block_quote_line_spacing;
    bool title_page_detected = false;
    std::optional<std::string> tp_title_alignment;
    std::optional<bool> tp_title_bold;
    std::optional<std::string> tp_author_alignment;
    // No line under the title reads as an author line (a name, a byline,
    // an affiliation or another front-matter line): there is no author
    // block to judge.
    bool tp_no_author_lines = false;
    // The paper's title where it stands in the first page's header over
    // its byline, not in the body: its text, else none.
    std::optional<std::string> header_title_text;
    std::optional<double> tp_title_space_before_pt;
    // The estimated height of the empty paragraphs above the title at the
    // top of its page (points); absent when none stand there.
    std::optional<double> tp_title_lead_pt;
    std::optional<double> tp_title_space_after_pt;
    std::optional<bool> tp_next_break_before;
    std::optional<double> tp_author_space_max_pt;
    std::optional<int> tp_author_gap_paragraphs;
    std::optional<std::string> tp_author_block_text;
    // The smallest line spacing among the title and author lines (a multiple).
    std::optional<double> tp_line_spacing;
    // What opens the paper in place of a title page ("a cover in label/value
    // lines", "a declaration page", "a form"); absent without a cover.
    std::optional<std::string> title_page_cover;
    // Abstract heading and keywords.
    std::optional<bool> text_break_before;
    std::optional<std::string> abstract_heading_alignment;
    std::optional<bool> abstract_heading_bold;
    std::optional<bool> abstract_heading_italic;
    std::optional<bool> keywords_label_italic;
    std::optional<double> keywords_indent_in;
    // Heading formats (key 1 = top level, ascending).
    std::map<int, HeadingFormatSample> heading_formats;
    bool heading_formats_are_pseudo = false;
    // Read only when no heading was found by style, outline level or shape:
    // the lines that may be headings typed as plain paragraphs (short,
    // standing between running text, bold, centred or in title case); 0
    // otherwise, and for a paper whose text runs without sections.
    int typed_heading_lines = 0;
    // The first unnumbered section heading (References, Acknowledgment(s), an
    // appendix label) set in a heading style: no level of the paper's.
    std::optional<HeadingFormatSample> section_heading_format;
    // Document title.
    std::optional<int> doc_title_index;
    std::optional<double> doc_title_size_pt;
    // The document title as Word draws it: the size its runs, its style
    // chain or the document's defaults give, its alignment word ("center",
    // "left", ...) and whether its text is drawn bold; none where it could
    // not be read.
    std::optional<double> doc_title_drawn_size_pt;
    std::optional<std::string> doc_title_alignment;
    std::optional<bool> doc_title_bold;
    // The title and the headings read by one guess, in paragraph order.
    std::vector<UnsureReading> unsure_readings;
    // Word comments of the document.
    std::vector<TemplateComment> template_comments;

    friend bool operator==(const DocumentProfile&, const DocumentProfile&) = default;
};

// Calls f(name, field) for all 147 fields of the profile, in declaration order.
template <detail::SelfOf<DocumentProfile> Self, class F>
void visit_fields(Self& p, F&& f) {
    f("margins", p.margins);
    f("margins_inconsistent", p.margins_inconsistent);
    f("columns", p.columns);
    f("body_section_count", p.body_section_count);
    f("cover_sections", p.cover_sections);
    f("paper_size", p.paper_size);
    f("paper_width_in", p.paper_width_in);
    f("paper_height_in", p.paper_height_in);
    f("font_family", p.font_family);
    f("font_size_by_family", p.font_size_by_family);
    f("font_size_pt", p.font_size_pt);
    f("line_spacing", p.line_spacing);
    f("body_alignment", p.body_alignment);
    f("first_line_indent_in", p.first_line_indent_in);
    f("body_left_indent_in", p.body_left_indent_in);
    f("space_after_pt", p.space_after_pt);
    f("space_before_pt", p.space_before_pt);
    f("table_paragraph_count", p.table_paragraph_count);
    f("table_space_before_pt", p.table_space_before_pt);
    f("table_space_after_pt", p.table_space_after_pt);
    f("table_gap_samples", p.table_gap_samples);
    f("table_line_states", p.table_line_states);
    f("equation_samples", p.equation_samples);
    f("toc_detected", p.toc_detected);
    f("toc_entry_count", p.toc_entry_count);
    f("toc_heading_text", p.toc_heading_text);
    f("toc_heading_space_before_pt", p.toc_heading_space_before_pt);
    f("toc_heading_space_after_pt", p.toc_heading_space_after_pt);
    f("toc_entry_space_before_pt", p.toc_entry_space_before_pt);
    f("toc_entry_space_after_pt", p.toc_entry_space_after_pt);
    f("footnote_count", p.footnote_count);
    f("endnote_count", p.endnote_count);
    f("soft_break_splits", p.soft_break_splits);
    f("heading_styles", p.heading_styles);
    f("heading_levels_used", p.heading_levels_used);
    f("heading_note_callouts", p.heading_note_callouts);
    f("reference_text", p.reference_text);
    f("reference_entries", p.reference_entries);
    f("reference_entries_numbered", p.reference_entries_numbered);
    f("reference_entries_italic", p.reference_entries_italic);
    f("reference_entries_bold", p.reference_entries_bold);
    f("reference_entries_list_label", p.reference_entries_list_label);
    f("reference_manager", p.reference_manager);
    f("reference_number_citations", p.reference_number_citations);
    f("reference_number_citation_example", p.reference_number_citation_example);
    f("reference_entry_pictures", p.reference_entry_pictures);
    f("reference_heading_missing", p.reference_heading_missing);
    f("reference_heading_text", p.reference_heading_text);
    f("reference_heading_is_style", p.reference_heading_is_style);
    f("reference_heading_bold", p.reference_heading_bold);
    f("reference_heading_centered", p.reference_heading_centered);
    f("reference_hanging_indent_in", p.reference_hanging_indent_in);
    f("reference_font_family", p.reference_font_family);
    f("reference_size_pt", p.reference_size_pt);
    f("reference_line_spacing", p.reference_line_spacing);
    f("reference_space_before_pt", p.reference_space_before_pt);
    f("reference_space_after_pt", p.reference_space_after_pt);
    f("header_text", p.header_text);
    f("section_header_texts", p.section_header_texts);
    f("page_number_present", p.page_number_present);
    f("page_number_right_aligned", p.page_number_right_aligned);
    f("page_number_in", p.page_number_in);
    f("page_number_alignment", p.page_number_alignment);
    f("page_number_is_static", p.page_number_is_static);
    f("page_number_static_text", p.page_number_static_text);
    f("page_number_missing_on_first_page", p.page_number_missing_on_first_page);
    f("header_distance_in", p.header_distance_in);
    f("reference_new_page", p.reference_new_page);
    f("reference_page_by_flow", p.reference_page_by_flow);
    f("reference_page_unsure", p.reference_page_unsure);
    f("has_abstract", p.has_abstract);
    f("abstract_label_only", p.abstract_label_only);
    f("abstract_run_in", p.abstract_run_in);
    f("has_author_note", p.has_author_note);
    f("abstract_first_line_indent_in", p.abstract_first_line_indent_in);
    f("abstract_font_size_pt", p.abstract_font_size_pt);
    f("abstract_bold", p.abstract_bold);
    f("abstract_alignment", p.abstract_alignment);
    f("abstract_space_before_pt", p.abstract_space_before_pt);
    f("abstract_space_after_pt", p.abstract_space_after_pt);
    f("abstract_new_page", p.abstract_new_page);
    f("caption_count", p.caption_count);
    f("byline_size_pt", p.byline_size_pt);
    f("byline_other_sizes_pt", p.byline_other_sizes_pt);
    f("byline_line_count", p.byline_line_count);
    f("boilerplate_hits", p.boilerplate_hits);
    f("citation_range_en_dash", p.citation_range_en_dash);
    f("suffix_name_comma", p.suffix_name_comma);
    f("equation_number_styles", p.equation_number_styles);
    f("ieee_caption_labels", p.ieee_caption_labels);
    f("ieee_caption_position", p.ieee_caption_position);
    f("ieee_figure_ref_order", p.ieee_figure_ref_order);
    f("ieee_first_footnote", p.ieee_first_footnote);
    f("ieee_acknowledgment", p.ieee_acknowledgment);
    f("ieee_coi", p.ieee_coi);
    f("ieee_biography", p.ieee_biography);
    f("ieee_index_terms", p.ieee_index_terms);
    f("ieee_abstract_numbered_refs", p.ieee_abstract_numbered_refs);
    f("ieee_numbered_singular_heads", p.ieee_numbered_singular_heads);
    f("body_title_repeat", p.body_title_repeat);
    f("numbered_body_heads", p.numbered_body_heads);
    f("author_note_index", p.author_note_index);
    f("author_note_has_superscript", p.author_note_has_superscript);
    f("first_page_left_texts", p.first_page_left_texts);
    f("caption_label_bold", p.caption_label_bold);
    f("caption_title_italic", p.caption_title_italic);
    f("caption_typography_count", p.caption_typography_count);
    f("mla_title_index", p.mla_title_index);
    f("mla_title_alignment", p.mla_title_alignment);
    f("mla_title_bold", p.mla_title_bold);
    f("mla_title_italic", p.mla_title_italic);
    f("mla_title_certain", p.mla_title_certain);
    f("caption_font_size_pt", p.caption_font_size_pt);
    f("caption_line_spacing", p.caption_line_spacing);
    f("caption_space_before_pt", p.caption_space_before_pt);
    f("caption_space_after_pt", p.caption_space_after_pt);
    f("caption_table_positions", p.caption_table_positions);
    f("caption_comma_labels", p.caption_comma_labels);
    f("title_text", p.title_text);
    f("title_alignment", p.title_alignment);
    f("title_bold", p.title_bold);
    f("title_italic", p.title_italic);
    f("title_underline", p.title_underline);
    f("first_page_left_lines", p.first_page_left_lines);
    f("block_quote_candidates", p.block_quote_candidates);
    f("block_quote_line_count", p.block_quote_line_count);
    f("block_quote_line_spacing", p.block_quote_line_spacing);
    f("title_page_detected", p.title_page_detected);
    f("tp_title_alignment", p.tp_title_alignment);
    f("tp_title_bold", p.tp_title_bold);
    f("tp_author_alignment", p.tp_author_alignment);
    f("tp_no_author_lines", p.tp_no_author_lines);
    f("header_title_text", p.header_title_text);
    f("tp_title_space_before_pt", p.tp_title_space_before_pt);
    f("tp_title_lead_pt", p.tp_title_lead_pt);
    f("tp_title_space_after_pt", p.tp_title_space_after_pt);
    f("tp_next_break_before", p.tp_next_break_before);
    f("tp_author_space_max_pt", p.tp_author_space_max_pt);
    f("tp_author_gap_paragraphs", p.tp_author_gap_paragraphs);
    f("tp_author_block_text", p.tp_author_block_text);
    f("tp_line_spacing", p.tp_line_spacing);
    f("title_page_cover", p.title_page_cover);
    f("text_break_before", p.text_break_before);
    f("abstract_heading_alignment", p.abstract_heading_alignment);
    f("abstract_heading_bold", p.abstract_heading_bold);
    f("abstract_heading_italic", p.abstract_heading_italic);
    f("keywords_label_italic", p.keywords_label_italic);
    f("keywords_indent_in", p.keywords_indent_in);
    f("heading_formats", p.heading_formats);
    f("heading_formats_are_pseudo", p.heading_formats_are_pseudo);
    f("typed_heading_lines", p.typed_heading_lines);
    f("section_heading_format", p.section_heading_format);
    f("doc_title_index", p.doc_title_index);
    f("doc_title_size_pt", p.doc_title_size_pt);
    f("doc_title_drawn_size_pt", p.doc_title_drawn_size_pt);
    f("doc_title_alignment", p.doc_title_alignment);
    f("doc_title_bold", p.doc_title_bold);
    f("unsure_readings", p.unsure_readings);
    f("template_comments", p.template_comments);
}

// The one error the reader raises to its callers. It carries only its message;
// the error that caused it is kept as cause().
class DocxReadError : public Error {
public:
    explicit DocxReadError(const std::string& message, std::exception_ptr cause = nullptr)
        : Error(message), cause_(std::move(cause)) {}
    const char* kind() const noexcept override { return "DocxReadError"; }
    // The error this one was raised from, or null.
    const std::exception_ptr& cause() const noexcept { return cause_; }

private:
    std::exception_ptr cause_;
};

// "Cannot read the Word document: <cause> (make sure it is a .docx file, not
// corrupted, and not encrypted)": the package could not be opened.
std::string cannot_read_message(std::string_view cause);

// "Cannot parse the Word document content: <cause> (the document may be
// protected or structurally corrupted)": the package opened, measuring failed.
std::string cannot_parse_message(std::string_view cause);

}  // namespace mq::engine
