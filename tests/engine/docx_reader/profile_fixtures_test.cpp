// The whole profile of five papers built in code, field by field: every one
// of the fields is compared, the ones a paper does not touch with their
// defaults.
#include <gtest/gtest.h>

#include <string>

#include "docx/package.h"
#include "engine/profile/profile_json.h"
#include "engine/docx_reader/read_docx.h"
#include "paper_fixtures.h"
#include "support/docx_builder.h"

namespace mq::engine {
namespace {

DocumentProfile read_bytes(const std::string& name, const std::string& bytes) {
    const std::string path = testing::temp_path(name);
    docx::write_file_bytes(path, bytes);
    return read_docx(path);
}

// Compares every field, naming the field in the failure.
void expect_profile(const DocumentProfile& actual, const DocumentProfile& expected_profile) {
    // No list label is drawn where no entry is numbered by a list.
    DocumentProfile expected = expected_profile;
    if (expected.reference_entries_list_label.empty())
        expected.reference_entries_list_label.assign(expected.reference_entries_numbered.size(), "");
    const auto got = profile_to_json(actual);
    const auto want = profile_to_json(expected);
    ASSERT_EQ(got.size(), 159u);
    for (const auto& [field, value] : want.items()) EXPECT_EQ(got.at(field), value) << "field " << field;
}

DocumentProfile letter_one_inch() {
    DocumentProfile p;
    p.margins = {{"top", 1.0}, {"bottom", 1.0}, {"left", 1.0}, {"right", 1.0}};
    p.columns = 1;
    p.body_section_count = 1;
    p.paper_size = "Letter";
    p.paper_width_in = 8.5;
    p.paper_height_in = 11.0;
    return p;
}

// Every field that the observation steps write on a paper without any of
// the things they look for.
void no_observations(DocumentProfile& p) { p.ieee_caption_position = IeeeCaptionPosition{}; }

HeadingFormatSample heading(std::string alignment, std::optional<bool> bold, std::optional<std::string> font,
                            double before, double after, double line_spacing) {
    HeadingFormatSample s;
    s.alignment = std::move(alignment);
    s.bold = bold;
    s.indent = false;
    s.font_family = std::move(font);
    s.uppercase = false;
    s.space_before_pt = before;
    s.space_after_pt = after;
    s.line_spacing = line_spacing;
    s.page_break_before = false;  // read as every new-page question reads it: no break starts its page
    return s;
}

TEST(ProfileFixtures, ApaStudentPaper) {
    DocumentProfile e = letter_one_inch();
    e.section_header_texts = {""};  // one section, no header
    no_observations(e);
    // Body text: "Normal" names the font, the 12 pt comes from the document
    // defaults, double spacing from the default paragraph properties.
    e.font_family = "Times New Roman";
    e.font_size_by_family = {{"Times New Roman", 12.0}};
    e.font_size_pt = 12.0;
    e.line_spacing = 2.0;
    e.body_alignment = "left";
    e.first_line_indent_in = 0.5;
    e.body_left_indent_in = 0.0;
    e.space_after_pt = 0.0;
    e.space_before_pt = 0.0;
    e.heading_styles = {"Heading 1", "Heading 2"};
    e.heading_levels_used = 2;
    // References on a new page, bold and centred by direct formatting.
    e.reference_entries = {
        "Doe, J. (2020). Sleep and memory. Journal of Sleep Research, 12(3), 45\xE2\x80\x93"
        "67.",
        "Smith, A. (2019). Memory consolidation. Academic Press."};
    e.reference_text = e.reference_entries[0] + "\n" + e.reference_entries[1];
    e.reference_entries_numbered = {false, false};
    e.reference_entries_italic = {true, true};
    e.reference_entries_bold = {false, false};
    e.block_quote_line_count = 1;  // the quotation set in by its left indent
    e.block_quote_line_spacing = 2.0;
    e.reference_heading_text = "References";
    e.reference_heading_bold = true;
    e.reference_heading_centered = true;
    e.reference_hanging_indent_in = 0.5;
    e.reference_font_family = "Times New Roman";  // the entries inherit the style chain's font
    e.reference_size_pt = 12.0;                   // and the document defaults' size
    e.reference_line_spacing = 2.0;
    e.reference_space_before_pt = 0.0;
    e.reference_space_after_pt = 0.0;
    e.reference_new_page = true;
    // Page number field at the top right.
    e.page_number_present = true;
    e.page_number_right_aligned = true;
    e.page_number_in = "header";
    e.page_number_alignment = "right";
    e.header_distance_in = 0.5;
    // Abstract under a plain label, closed by the keywords line.
    e.has_abstract = true;
    e.abstract_first_line_indent_in = 0.0;
    e.abstract_font_size_pt = 12.0;
    e.abstract_bold = false;
    e.abstract_alignment = "left";  // nothing written: Word shows it left
    e.abstract_space_before_pt = 0.0;
    e.abstract_space_after_pt = 0.0;
    e.abstract_new_page = true;
    e.abstract_heading_alignment = "center";
    e.abstract_heading_bold = true;
    e.keywords_label_italic = true;
    e.keywords_indent_in = 0.5;
    e.text_break_before = true;
    // Style-guide observations: the title page's five lines, drawn at the
    // document defaults' 12 pt.
    e.byline_size_pt = 12.0;
    e.byline_line_count = 5;
    e.body_title_repeat = true;
    e.mla_title_index = 0;
    e.mla_title_alignment = "center";
    e.mla_title_bold = true;
    e.mla_title_certain = true;
    // The title page is left out of the body; the first centred paragraph
    // after it is the "Abstract" label.
    e.title_text = "Abstract";
    e.title_alignment = "center";
    e.title_bold = true;
    e.block_quote_candidates = {{14, 53, std::nullopt, false}, {15, 59, 0.5, false}};
    e.title_page_detected = true;
    e.tp_title_alignment = "center";
    e.tp_title_bold = true;
    e.tp_author_alignment = "center";
    e.tp_title_space_before_pt = 0.0;
    e.tp_title_space_after_pt = 0.0;
    e.tp_next_break_before = true;
    e.tp_author_space_max_pt = 0.0;
    e.tp_author_gap_paragraphs = 1;
    e.tp_author_block_text =
        "Jane A. Doe\nDepartment of Psychology, Example University\nPSY 101: Introduction to Psychology\n"
        "Dr. John Smith\nOctober 1, 2024";
    e.tp_line_spacing = 2.0;  // title and author lines double-spaced
    e.heading_formats = {{1, heading("center", true, "Times New Roman", 0.0, 0.0, 2.0)},
                         {2, heading("left", true, "Times New Roman", 0.0, 0.0, 2.0)}};
    for (auto& [level, sample] : e.heading_formats) sample.italic = false;  // no level sets italic: upright

    expect_profile(read_bytes("apa.docx", fixtures::apa_student_paper()), e);
}

TEST(ProfileFixtures, MlaPaper) {
    DocumentProfile e = letter_one_inch();
    no_observations(e);
    e.font_family = "Times New Roman";
    e.font_size_by_family = {{"Times New Roman", 12.0}};
    e.font_size_pt = 12.0;
    e.line_spacing = 2.0;
    e.body_alignment = "left";
    e.first_line_indent_in = 0.5;
    e.body_left_indent_in = 0.0;
    e.space_after_pt = 0.0;
    e.space_before_pt = 0.0;
    e.reference_entries = {
        "Carr, Nicholas. The Shallows. Norton, 2010.",
        "Mangen, Anne. \xE2\x80\x9CReading on Paper.\xE2\x80\x9D Reading Research, vol. 4, 2013, "
        "pp. 58-65."};
    e.reference_text = e.reference_entries[0] + "\n" + e.reference_entries[1];
    e.reference_entries_numbered = {false, false};
    e.reference_entries_italic = {true, true};
    e.reference_entries_bold = {false, false};
    e.reference_heading_text = "Works Cited";
    e.reference_heading_centered = true;
    e.reference_hanging_indent_in = 0.5;
    e.reference_font_family = "Times New Roman";  // the entries inherit the style chain's font
    // No run writes a size: the entries' style chain ("Normal") gives it.
    e.reference_size_pt = 12.0;
    e.reference_line_spacing = 2.0;
    e.reference_space_before_pt = 0.0;
    e.reference_space_after_pt = 0.0;
    e.reference_new_page = true;
    e.header_text = "Doe";
    e.section_header_texts = {"Doe"};
    e.page_number_present = true;
    e.page_number_right_aligned = true;
    e.page_number_in = "header";
    e.page_number_alignment = "right";
    e.header_distance_in = 0.5;
    e.first_page_left_texts = {"Jane Doe", "Professor Smith", "English 101", "1 October 2024"};
    e.mla_title_index = 4;
    e.mla_title_alignment = "center";
    e.mla_title_certain = true;
    e.title_text = "Reading Habits of College Students";
    e.title_alignment = "center";
    e.first_page_left_lines = 4;
    e.block_quote_candidates = {{5, 52, std::nullopt, false}};

    expect_profile(read_bytes("mla.docx", fixtures::mla_paper()), e);
}

TEST(ProfileFixtures, IeeeConferencePaper) {
    DocumentProfile e;
    // The body section (two columns) overrides the one-column title section;
    // its side margins are read from the XML at 4 decimals.
    e.margins = {{"top", 0.75}, {"bottom", 1.0}, {"left", 0.6299}, {"right", 0.6299}};
    e.columns = 2;
    e.body_section_count = 2;
    e.section_header_texts = {"", ""};
    e.paper_size = "Letter";
    e.paper_width_in = 8.5;
    e.paper_height_in = 11.0;
    e.font_family = "Times New Roman";
    e.font_size_by_family = {{"Times New Roman", 10.0}};
    e.font_size_pt = 10.0;
    e.line_spacing = 1.0;
    e.body_alignment = "justify";
    e.first_line_indent_in = 0.2;
    e.body_left_indent_in = 0.0;
    // The paragraph under the table carries its gap and is not counted.
    e.space_after_pt = 0.0;
    e.space_before_pt = 0.0;
    e.table_paragraph_count = 4;
    e.table_space_before_pt = 1.0;
    e.table_space_after_pt = 1.0;
    e.table_gap_samples = {{1, 12.0, false, 0.0, false, true, true}};
    e.table_line_states = {{1, 2, 2, true, true, true, false, true, false}};
    e.footnote_count = 1;
    // Acknowledgment in the template's Heading 5 is no fifth level.
    e.heading_styles = {"Heading 1"};
    e.heading_levels_used = 1;
    e.reference_entries = {
        "[1] A. Author, \xE2\x80\x9C"
        "Campus energy,\xE2\x80\x9D IEEE Sens. J., vol. 1, pp. "
        "1\xE2\x80\x93"
        "9, 2020.",
        "[2] B. Writer, Networks. New York, NY, USA: Wiley, 2019."};
    e.reference_text = e.reference_entries[0] + "\n" + e.reference_entries[1];
    // Typed "[1]" markers are not list numbering.
    e.reference_entries_numbered = {false, false};
    e.reference_entries_italic = {false, true};
    e.reference_entries_bold = {false, false};
    e.reference_number_citations = 2;  // the text cites "[1]" and "[2]"
    e.reference_number_citation_example = "[1]";
    e.reference_heading_text = "References";
    e.reference_heading_centered = true;  // drawn centred by its Heading 5 style
    e.reference_hanging_indent_in = 0.25;
    e.reference_font_family = "Times New Roman";  // the entries inherit the style chain's font
    e.reference_size_pt = 8.0;
    // The references style's exact 9 pt lines at 8 pt: just under single.
    e.reference_line_spacing = 0.98;
    e.reference_space_before_pt = 0.0;
    e.reference_space_after_pt = 2.5;
    e.header_distance_in = 0.5;
    e.reference_new_page = false;
    // A run-in abstract in the "Abstract" style with the Index Terms line.
    e.has_abstract = true;
    e.abstract_first_line_indent_in = 0.19;
    e.abstract_font_size_pt = 9.0;
    e.abstract_bold = true;
    e.abstract_alignment = "justify";
    e.abstract_space_before_pt = 0.0;
    e.abstract_space_after_pt = 10.0;
    e.abstract_new_page = false;
    e.abstract_heading_alignment = "justify";
    e.abstract_run_in = true;  // "Abstract—" runs into the abstract text
    e.abstract_heading_bold = true;
    e.text_break_before = false;
    e.caption_count = 2;
    e.byline_size_pt = 11.0;
    e.byline_line_count = 2;
    IeeeCaptionLabel figure{"figure", 7,    "Fig. 1. Layout of the campus network.", 1,           "arabic",
                            false,    true, "Fig. 1. Layout of the campus network.", std::nullopt};
    IeeeCaptionLabel table{"table", 10, "TABLE I", 1, "roman", true, false, "TABLE I", true};
    e.ieee_caption_labels = {figure, table};
    e.ieee_caption_position = IeeeCaptionPosition{true, true};
    e.ieee_figure_ref_order = {{6, 1, "Fig. 1"}};
    e.ieee_first_footnote = IeeeFirstFootnote{1, " Identify applicable funding agency here.", true};
    e.ieee_acknowledgment = IeeeAcknowledgment{12, "acknowledgment", "Acknowledgment"};
    e.ieee_index_terms =
        IeeeIndexTerms{4, "Index Terms\xE2\x80\x94sensor networks, campus, monitoring", true, true};
    e.numbered_body_heads = {{1, "I. Introduction"}, {1, "II. Method"}};
    e.mla_title_index = 0;
    e.mla_title_alignment = "center";
    e.mla_title_certain = true;
    e.caption_font_size_pt = 8.0;
    e.caption_line_spacing = 1.0;
    e.caption_space_before_pt = 4.0;
    e.caption_space_after_pt = 10.0;
    e.caption_table_positions = {"top"};
    e.title_page_detected = true;
    e.tp_title_alignment = "center";
    e.tp_title_bold = false;
    e.tp_author_alignment = "center";
    e.tp_title_space_before_pt = 0.0;
    e.tp_title_space_after_pt = 12.0;
    e.tp_next_break_before = false;
    e.tp_author_space_max_pt = 0.0;
    e.tp_author_gap_paragraphs = 0;
    e.tp_author_block_text = "Jane Doe\nDept. of Electrical Engineering, Example University";
    e.tp_line_spacing = 1.0;
    // No level sets bold or italic: drawn plain and upright.
    HeadingFormatSample h1 = heading("center", false, "Times New Roman", 8.0, 4.0, 1.0);
    h1.italic = false;
    h1.number_prefix = "roman";
    e.heading_formats = {{1, h1}};
    e.section_heading_format = h1;
    e.section_heading_format->number_prefix.reset();
    // The title is found through the title page only: a size, no index.
    e.doc_title_size_pt = 24.0;

    expect_profile(read_bytes("ieee.docx", fixtures::ieee_conference_paper()), e);
}

TEST(ProfileFixtures, TwoSectionsWithDifferentMargins) {
    DocumentProfile e;
    no_observations(e);
    // The sections disagree; the body section (three blocks) decides the
    // margins and the paper, the first section the page size.
    e.margins = {{"top", 1.0}, {"bottom", 1.0}, {"left", 1.25}, {"right", 1.25}};
    e.margins_inconsistent = true;
    e.columns = 1;
    e.body_section_count = 2;
    e.section_header_texts = {"", ""};
    e.paper_size = "Letter";
    e.paper_width_in = 8.27;
    e.paper_height_in = 11.69;
    e.header_distance_in = 0.492;
    // Nothing sets a size anywhere: the word processor's 10 pt.
    e.font_size_pt = 10.0;
    e.line_spacing = 1.0;
    e.body_alignment = "left";
    e.first_line_indent_in = 0.0;
    e.body_left_indent_in = 0.0;
    e.space_after_pt = 0.0;
    e.space_before_pt = 0.0;
    e.mla_title_index = 0;
    e.mla_title_alignment = "center";
    e.mla_title_certain = true;
    // Two centred lines and a section break that starts a new page: a
    // cover page, the centred title taken from it.
    e.title_page_detected = true;
    e.tp_title_alignment = "center";
    e.tp_title_bold = false;
    e.tp_author_alignment = "center";
    e.tp_title_space_before_pt = 0.0;
    e.tp_title_space_after_pt = 0.0;
    e.tp_next_break_before = true;
    e.tp_author_space_max_pt = 0.0;
    e.tp_author_gap_paragraphs = 0;
    e.tp_author_block_text = "Prepared for the committee";
    e.tp_line_spacing = 1.0;
    e.byline_size_pt = 10.0;  // no size written anywhere: Word's own
    e.byline_line_count = 1;

    expect_profile(read_bytes("two-sections.docx", fixtures::two_section_paper()), e);
}

TEST(ProfileFixtures, SoftLineBreaks) {
    DocumentProfile e = letter_one_inch();
    e.section_header_texts = {""};
    no_observations(e);
    // Three breaks, three more paragraphs; every index refers to the split
    // list: the comment sits on the fourth paragraph, the two references
    // typed in one paragraph are two entries.
    e.soft_break_splits = 3;
    e.template_comments = {{7, "Reviewer", "Cite a source here.", 3}};
    e.font_size_pt = 10.0;
    e.line_spacing = 1.0;
    e.body_alignment = "left";
    e.first_line_indent_in = 0.5;
    e.body_left_indent_in = 0.0;
    e.space_after_pt = 0.0;
    e.space_before_pt = 0.0;
    e.reference_entries = {"Lee, K. (2021). Teams at a distance. Work Press.",
                           "Park, S. (2022). Home offices. City Books."};
    e.reference_text = e.reference_entries[0] + "\n" + e.reference_entries[1];
    e.reference_entries_numbered = {false, false};
    e.reference_entries_italic = {false, false};
    e.reference_entries_bold = {false, false};
    e.reference_heading_text = "References";
    e.reference_heading_centered = true;
    e.reference_hanging_indent_in = 0.5;
    e.reference_size_pt = 10.0;  // no size written anywhere: Word's own
    e.reference_line_spacing = 1.0;
    e.reference_space_before_pt = 0.0;
    e.reference_space_after_pt = 0.0;
    e.reference_new_page = false;
    e.header_distance_in = 0.5;
    e.mla_title_index = 0;
    e.mla_title_alignment = "center";
    e.mla_title_certain = true;
    e.title_text = "Remote Work";
    e.title_alignment = "center";

    expect_profile(read_bytes("soft-breaks.docx", fixtures::soft_break_paper()), e);
}

}  // namespace
}  // namespace mq::engine
