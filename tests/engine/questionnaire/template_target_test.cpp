/*
 * Builds document profiles by hand, turns each into a target with target_from_template_docx, and
 * checks the values, the origin recorded for each and the notes for the user. No document is read
 * from disk: the Word comments are put into the same profile as the measurements, so both layers
 * pass through one call. An unset optional in the result means that the template makes no
 * requirement, which is different from a value of zero or false. Origins tell the layers apart:
 * "school" for measurements, "school-comment" for comments, "school-default" for a fallback and
 * "spec" for a reference style's rule. The later tests cover references, where a chosen style, a
 * comment, the entries and the style's rule can all supply the same value.
 */
#include "engine/questionnaire/template_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace mq::engine {
namespace {

using mq::Value;
using std::nullopt;

// Begins right after the count, so a test puts the expected number in front or matches only the
// end of the note.
const std::string COMMENT_NOTE_TAIL =
    " formatting rule(s) came from the Word comments in your template. Where a comment and the template's "
    "own formatting disagree, the comment wins.";
// Compared as a whole, character for character, so a change to the note's wording has to be made
// here too.
const std::string TABLE_GAP_NOTE =
    "Table spacing: your template does not state how much space should separate tables from the text, so the "
    "general default is applied \u2014 at least 12 pt (about one blank line) above and below each table.";

// Ids are taken from the current size plus one, so they start at 1 and go on rising if a test
// calls this again for the same profile. The cast is needed because brace initialization does not
// allow the narrowing from size_t.
void add_comments(DocumentProfile& d, std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        d.template_comments.push_back(
            {static_cast<std::int64_t>(d.template_comments.size() + 1), "School", text, 0});
}

// A key without an origin gives nullopt, which equals no tag, so one comparison checks both that
// the origin exists and what it is.
std::optional<std::string> origin(const TargetProfile& p, std::string_view key) {
    const std::string* tag = find_resolution(p, key);
    return tag ? std::optional<std::string>(*tag) : nullopt;
}

Value page_value(const TargetProfile& p, std::string_view key) {
    const Value* v = p.page.find(key);
    return v ? *v : Value();
}

// Looks for the exact text anywhere in the list, for tests in which other notes may be present as
// well.
bool has_note(const TargetProfile& p, const std::string& note) {
    return std::find(p.notes.begin(), p.notes.end(), note) != p.notes.end();
}

// An argument of nullopt means the property could not be determined, which is not the same as
// false.
HeadingFormatSample heading(std::optional<std::string> alignment, std::optional<bool> bold,
                            std::optional<bool> italic, std::optional<double> size_pt) {
    HeadingFormatSample h;
    h.alignment = std::move(alignment);
    h.bold = bold;
    h.italic = italic;
    h.size_pt = size_pt;
    return h;
}

// Either side may be nullopt when there was nothing to measure above or below the table.
TableGapSample gap(int index, std::optional<double> before_pt, std::optional<double> after_pt) {
    TableGapSample g;
    g.index = index;
    g.before_pt = before_pt;
    g.after_pt = after_pt;
    return g;
}

// A template as the reader measures a typical school document.
DocumentProfile measured_template() {
    // Several numbers are deliberately a little off a round value, so that the expectations show
    // where and how the target rounds. Tests that need a variation change their own copy.
    DocumentProfile d;
    d.margins["top"] = 1.0;
    d.margins["bottom"] = 1.0;
    d.margins["left"] = 1.25;
    d.margins["right"] = 1.0625;  // rounds half to even: 1.062
    d.font_family = "Calibri";
    d.font_size_pt = 11.44;
    d.line_spacing = 1.155;
    d.body_alignment = "justify";
    d.first_line_indent_in = 0.0;
    d.space_before_pt = 0.0;
    d.space_after_pt = 6.04;
    d.header_distance_in = 0.4921;
    d.columns = 1;
    d.paper_size = "A4";
    d.page_number_present = true;
    d.page_number_in = "footer";
    d.page_number_alignment = "center";
    d.heading_levels_used = 2;
    d.heading_formats[1] = heading("center", true, nullopt, 16.0);
    d.heading_formats[2] = heading(nullopt, true, true, nullopt);
    // This flag opens the way for the tp_ values below; without it they are not taken into the
    // target.
    d.title_page_detected = true;
    d.tp_title_alignment = "center";
    d.tp_title_bold = true;
    d.tp_author_alignment = "left";
    d.tp_title_space_before_pt = 72.04;
    d.tp_next_break_before = true;
    d.tp_author_space_max_pt = 0.5;
    // Likewise, text_break_before counts only when an abstract was found.
    d.has_abstract = true;
    d.text_break_before = false;
    d.abstract_first_line_indent_in = 0.0;
    d.abstract_heading_alignment = "center";
    d.abstract_heading_bold = true;
    d.keywords_label_italic = true;
    d.keywords_indent_in = 0.5;
    d.caption_font_size_pt = 10.0;
    d.caption_line_spacing = 1.0;
    d.caption_space_before_pt = 0.04;  // 0.0 after rounding: not taken
    d.caption_space_after_pt = 6.0;
    // A zero here is kept as a requirement, unlike the caption spacing above, which is dropped
    // once it rounds to zero.
    d.table_space_before_pt = 0.0;
    d.table_line_states = {{.index = 1, .three_line = true}, {.index = 2}, {.index = 3, .three_line = true}};
    // Three gaps are measured: 18.0, 9.96 and 14.0. The smallest, 9.96, becomes 10.0 in the
    // target, and the unmeasured side of table 2 is skipped.
    d.table_gap_samples = {gap(1, 18.0, 9.96), gap(2, nullopt, 14.0)};
    d.toc_detected = true;
    d.toc_entry_space_after_pt = 3.0;
    return d;
}

TEST(TemplateTarget, MeasuredValuesCarryTheSchoolOrigin) {
    const TargetProfile p = target_from_template_docx(measured_template());
    EXPECT_EQ(p.source, "template");
    EXPECT_FALSE(p.spec_key.has_value());

    // Shows the rounding by kind of value: inches to three decimals (0.4921 to 0.492), points to
    // one (11.44 to 11.4) and line spacing to two (1.155 to 1.16).
    const mq::Map expected_page{
        {Value("margin_top_in"), Value(1.0)},        {Value("margin_bottom_in"), Value(1.0)},
        {Value("margin_left_in"), Value(1.25)},      {Value("margin_right_in"), Value(1.062)},
        {Value("font_family"), Value("Calibri")},    {Value("font_size_pt"), Value(11.4)},
        {Value("line_spacing"), Value(1.16)},        {Value("body_alignment"), Value("justify")},
        {Value("first_line_indent_in"), Value(0.0)}, {Value("space_before_pt"), Value(0.0)},
        {Value("space_after_pt"), Value(6.0)},       {Value("header_distance_in"), Value(0.492)},
    };
    EXPECT_EQ(p.page, expected_page);
    std::vector<std::string> page_order;
    for (const auto& [key, value] : p.page) page_order.push_back(key.str());
    // Checks the order as well as the content: iterating the page map must follow PAGE_KEYS, with
    // every one of its keys present.
    EXPECT_EQ(page_order, std::vector<std::string>(PAGE_KEYS.begin(), PAGE_KEYS.end()));

    EXPECT_EQ(p.columns, 1);
    EXPECT_EQ(p.paper_size, "A4");
    EXPECT_EQ(p.page_number_position, "bottom-center");
    EXPECT_EQ(p.heading_levels, 2);
    ASSERT_EQ(p.heading_formats.size(), 2u);
    // Heading formats are stored in the dictionary form of the sample, so the expected value is
    // produced by the same conversion from a fresh profile.
    EXPECT_EQ(p.heading_formats.at(1), measured_template().heading_formats.at(1).to_dict());

    EXPECT_EQ(p.title_page_title_centered, true);
    EXPECT_EQ(p.title_page_title_bold, true);
    // The flag is derived from the alignment: "left" gives false, while an undetermined
    // measurement, such as the space after the title, stays unset.
    EXPECT_EQ(p.title_page_author_centered, false);
    EXPECT_EQ(p.title_page_space_before_pt, 72.0);
    EXPECT_FALSE(p.title_page_space_after_pt.has_value());
    EXPECT_EQ(p.title_page_new_page, true);
    EXPECT_EQ(p.title_page_zero_extra_spacing, true);  // 0.5 pt still counts as none

    EXPECT_EQ(p.text_new_page, false);
    EXPECT_EQ(p.abstract_first_line_indent_in, 0.0);
    EXPECT_EQ(p.abstract_heading_alignment, "center");
    EXPECT_EQ(p.keywords_indent_in, 0.5);
    // The abstract body's size, bold and alignment are never measured from a template.
    EXPECT_FALSE(p.abstract_font_size_pt.has_value());

    EXPECT_EQ(p.caption_font_size_pt, 10.0);
    EXPECT_FALSE(p.caption_space_before_pt.has_value());
    EXPECT_EQ(p.caption_space_after_pt, 6.0);
    EXPECT_EQ(p.table_space_before_pt, 0.0);
    EXPECT_EQ(p.table_gap_pt, 10.0);  // the narrowest gap measured
    // Two of the three tables are marked three-line, which is enough for the whole document to be
    // ruled that way.
    EXPECT_EQ(p.table_lines, "three_line");
    EXPECT_EQ(p.toc_entry_space_after_pt, 3.0);

    // Without comments every origin is the measurement, and no comment note.
    for (const auto& [key, tag] : p.resolution) EXPECT_EQ(tag, "school") << key;
    // The loop above would also pass on an empty resolution, so these keys are named to prove that
    // their origins were recorded at all.
    for (auto key : {"margin_left_in", "columns", "paper_size", "page_number_position", "heading_levels",
                     "heading_formats", "title_page_zero_extra_spacing", "text_new_page", "table_gap_pt",
                     "table_lines", "toc_entry_space_after_pt"})
        EXPECT_EQ(origin(p, key), "school") << key;
    EXPECT_TRUE(p.notes.empty());
}

TEST(TemplateTarget, MeasuredValuesThatAreNoRequirement) {
    DocumentProfile d;
    // The optional holds a value, but the string is empty, so it must be treated like a font that
    // was not measured.
    d.font_family.emplace("");
    // A size or line spacing of zero cannot be a real setting and is dropped, while a first-line
    // indent of zero is meaningful and kept.
    d.font_size_pt = 0.0;
    d.line_spacing = 0.0;
    d.first_line_indent_in = 0.0;  // zero indent is a requirement
    // The map has an entry for this side but no measurement in it; the margin must be left out,
    // not reported as zero.
    d.margins["top"] = std::nullopt;
    d.margins["left"] = 1.0;
    d.tp_title_bold = true;      // no title page detected: not taken
    d.text_break_before = true;  // no abstract found: not taken
    d.abstract_new_page = true;  // taken whether or not an abstract was found
    d.tp_author_space_max_pt = 0.6;
    d.caption_space_before_pt = 0.0;
    d.toc_heading_space_before_pt = 6.0;                              // no contents detected
    d.heading_formats[3] = heading(nullopt, true, nullopt, nullopt);  // levels only from the samples
    const TargetProfile p = target_from_template_docx(d);
    // Of all the page values set above, just these two survive.
    const mq::Map expected_page{{Value("margin_left_in"), Value(1.0)},
                                {Value("first_line_indent_in"), Value(0.0)}};
    EXPECT_EQ(p.page, expected_page);
    EXPECT_FALSE(p.title_page_title_bold.has_value());
    // Unset rather than false: with no title page detected there is nothing to judge.
    EXPECT_FALSE(p.title_page_zero_extra_spacing.has_value());
    EXPECT_FALSE(p.text_new_page.has_value());
    EXPECT_EQ(p.abstract_new_page, true);
    EXPECT_FALSE(p.caption_space_before_pt.has_value());
    EXPECT_FALSE(p.toc_heading_space_before_pt.has_value());
    // One sample at level 3 gives 3, so the count is the highest level seen, not the number of
    // samples.
    EXPECT_EQ(p.heading_levels, 3);
    // No tables: no ruling, no gap and no default.
    EXPECT_FALSE(p.table_lines.has_value());
    EXPECT_FALSE(p.table_gap_pt.has_value());
    EXPECT_TRUE(p.notes.empty());
}

// A measurement that fits no known choice is not forced into the nearest one. The value stays
// unset and a note tells the user what was found.
TEST(TemplateTarget, NonStandardPaperAndPageNumberAreLeftUncheckedWithANote) {
    DocumentProfile d;
    d.paper_width_in = 8.0;
    d.paper_height_in = 10.0;
    d.page_number_present = true;
    d.page_number_in.emplace("header");
    d.page_number_alignment.emplace("center");
    const TargetProfile p = target_from_template_docx(d);
    EXPECT_FALSE(p.paper_size.has_value());
    EXPECT_FALSE(p.page_number_position.has_value());
    // The order matters in this comparison: the paper note comes before the page number note.
    EXPECT_EQ(p.notes,
              (std::vector<std::string>{
                  "Paper size: the school template measures 8.00 x 10.00 in, which is not a standard "
                  "Letter/A4/Legal/A5 size. Left unchecked \u2014 confirm the requirement with your school.",
                  "Page number: the school template has a page number in the header (center-aligned), "
                  "which does not match a standard position. Left unchecked \u2014 set it yourself if "
                  "your school specifies one.",
              }));
    // Values left unchecked must not record an origin either, or they would look as if the
    // template had decided them.
    EXPECT_TRUE(p.resolution.empty());

    // Each case gives the expected position and the number of notes, which separates "found but
    // not standard" (one note) from "not found" (none).
    struct Case {
        const char* where;
        const char* alignment;
        bool present;
        std::optional<std::string> position;
        std::size_t notes;
    };
    const Case cases[] = {
        {"header", "right", true, "top-right", 0},    {"footer", "center", true, "bottom-center", 0},
        {"footer", "right", true, "bottom-right", 0}, {"footer", "left", true, nullopt, 1},
        {"header", "right", false, nullopt, 0},  // no page number found: nothing to place
    };
    for (const auto& c : cases) {
        // Adds the place and alignment to any failure message, since all cases share the same
        // assertions.
        SCOPED_TRACE(std::string(c.where) + " " + c.alignment);
        DocumentProfile n;
        n.page_number_present = c.present;
        n.page_number_in = c.where;
        n.page_number_alignment = c.alignment;
        const TargetProfile t = target_from_template_docx(n);
        EXPECT_EQ(t.page_number_position, c.position);
        EXPECT_EQ(t.notes.size(), c.notes);
    }
}

TEST(TemplateTarget, TableRulingAndDefaultGap) {
    // Makes one table per flag, numbered from 1, with no gap samples. This leaves the gap to the
    // default unless a test adds a sample.
    auto tables = [](std::initializer_list<bool> three_line) {
        DocumentProfile d;
        int i = 0;
        for (bool t : three_line) d.table_line_states.push_back({.index = ++i, .three_line = t});
        return d;
    };
    // Two three-line tables of three set the ruling; one of four does not. A minority leaves it
    // unset instead of naming another ruling.
    EXPECT_EQ(target_from_template_docx(tables({true, true, false})).table_lines, "three_line");
    EXPECT_FALSE(target_from_template_docx(tables({true, false, false, false})).table_lines.has_value());

    // Tables whose gaps could not be measured get the general default.
    const TargetProfile p = target_from_template_docx(tables({false}));
    EXPECT_EQ(p.table_gap_pt, 12.0);
    // The fallback has its own tag, so a reader of the target can tell 12 pt that was assumed from
    // 12 pt that was measured.
    EXPECT_EQ(origin(p, "table_gap_pt"), "school-default");
    EXPECT_EQ(p.notes, std::vector<std::string>{TABLE_GAP_NOTE});

    // A measured gap of zero is no requirement either.
    DocumentProfile zero = tables({false});
    // The only sample has 0.0 before and nothing measured after, so no positive gap remains and
    // the default applies.
    zero.table_gap_samples = {gap(1, 0.0, nullopt)};
    EXPECT_EQ(origin(target_from_template_docx(zero), "table_gap_pt"), "school-default");

    // A comment ruling replaces the measured one.
    DocumentProfile said = tables({false, false});
    add_comments(said, {"Use three-line tables"});
    const TargetProfile c = target_from_template_docx(said);
    EXPECT_EQ(c.table_lines, "three_line");
    EXPECT_EQ(origin(c, "table_lines"), "school-comment");
}

// A comment replaces just the key it speaks about: the size goes from 11.4 to 12, while the
// measured font family keeps its value and origin.
TEST(TemplateTarget, CommentValuesWinOverMeasuredOnes) {
    DocumentProfile d = measured_template();
    d.font_size_pt = 11.4;
    add_comments(d, {"Body text: 12 pt"});
    const TargetProfile p = target_from_template_docx(d);
    EXPECT_EQ(page_value(p, "font_size_pt"), Value(12.0));
    EXPECT_EQ(origin(p, "font_size_pt"), "school-comment");
    EXPECT_EQ(page_value(p, "font_family"), Value("Calibri"));
    EXPECT_EQ(origin(p, "font_family"), "school");
    EXPECT_EQ(p.notes, std::vector<std::string>{"1" + COMMENT_NOTE_TAIL});
}

// Gives one comment or more to each group of settings on top of a full set of measurements, so
// that every expected change has a measured value or an empty place beneath it.
TEST(TemplateTarget, CommentLayerOverEverySection) {
    DocumentProfile d = measured_template();
    add_comments(d, {
                        "Margins: 1 inch",
                        "Page numbers: footer, flush right",
                        "Paper size: Letter",
                        "Layout: 2 columns",
                        "Tables: three-line tables, 6 pt space after each table",
                        "Figure captions: 10 pt, single-spaced, 12 pt after, below the figure",
                        "Heading 1: Arial 14 pt, bold",
                        "Heading 4: italic",
                        "Equations: centered, numbered on the right",
                    });
    const TargetProfile p = target_from_template_docx(d);
    // The single phrase "1 inch" applies to all sides. The top margin already measured 1.0, so
    // only its origin shows that the comment took over; the left one also changes, from 1.25.
    for (auto key : {"margin_top_in", "margin_left_in", "margin_right_in"}) {
        EXPECT_EQ(page_value(p, key), Value(1.0)) << key;
        EXPECT_EQ(origin(p, key), "school-comment") << key;
    }
    EXPECT_EQ(p.page_number_position, "bottom-right");
    EXPECT_EQ(p.paper_size, "Letter");
    EXPECT_EQ(p.columns, 2);
    // The comment's 6 pt wins even though it is smaller than the measured 10 pt, so the
    // narrowest-gap rule does not apply across layers.
    EXPECT_EQ(p.table_gap_pt, 6.0);
    EXPECT_EQ(p.caption_space_after_pt, 12.0);
    EXPECT_EQ(p.caption_position_figure, "bottom");
    for (auto key :
         {"page_number_position", "paper_size", "columns", "table_gap_pt", "caption_space_after_pt",
          "heading_formats", "heading_levels", "equation_alignment", "equation_number_position"})
        EXPECT_EQ(origin(p, key), "school-comment") << key;

    // Level 1 keeps what was measured and the comment did not say; level 4
    // is new and raises the level count above the measured 2.
    const HeadingLevelRule& h1 = p.heading_formats.at(1);
    // Within a level the two layers are merged property by property. The alignment is left from
    // measurement, while the size goes from the measured 16 to the comment's 14.
    EXPECT_EQ(*h1.find("alignment"), Value("center"));
    EXPECT_EQ(*h1.find("font_family"), Value("Arial"));
    EXPECT_EQ(*h1.find("size_pt"), Value(14.0));
    EXPECT_EQ(*p.heading_formats.at(4).find("italic"), Value(true));
    EXPECT_EQ(p.heading_levels, 4);

    EXPECT_EQ(p.equation_alignment, "center");
    EXPECT_EQ(p.equation_number_position, "right");
    // The measured values the comments left alone keep their origin.
    EXPECT_EQ(origin(p, "font_family"), "school");
    EXPECT_EQ(origin(p, "title_page_title_bold"), "school");
    // The gap is known here, so the note about the general default must not appear.
    EXPECT_FALSE(has_note(p, TABLE_GAP_NOTE));
}

// Comments are taken all together or not at all. The malformed "1.2.3" also discards the valid "12
// pt" beside it, the measured 11.0 stays, and the error does not leave target_from_template_docx.
TEST(TemplateTarget, ACommentParserErrorDropsOnlyTheComments) {
    DocumentProfile d;
    d.font_size_pt = 11.0;
    add_comments(d, {"Body text: 12 pt", "Margins: 1.2.3 in"});
    const TargetProfile p = target_from_template_docx(d);
    EXPECT_EQ(page_value(p, "font_size_pt"), Value(11.0));
    EXPECT_EQ(origin(p, "font_size_pt"), "school");
    // No comment rule was applied, so the note that counts them is missing as well.
    EXPECT_TRUE(p.notes.empty());
}

// ---- References ------------------------------------------------------------------------

DocumentProfile with_entries(std::vector<std::string> entries) {
    // Sets nothing but the entry texts, so the numbering has to be worked out from how those texts
    // begin.
    DocumentProfile d;
    d.reference_entries = std::move(entries);
    return d;
}

// This list and the next differ in the leading marker, which is what decides whether a template's
// references count as numbered.
const std::vector<std::string> NUMBERED = {"[1] A. Author, \"One,\" 2020.", "[2] B. Author, \"Two,\" 2021."};
const std::vector<std::string> AUTHOR_YEAR = {"Author, A. (2020). One.", "Author, B. (2021). Two."};

TEST(TemplateReferences, TheTemplateAloneDecides) {
    DocumentProfile d = with_entries(NUMBERED);
    // Rounds to 0.25 at three decimals.
    d.reference_hanging_indent_in = 0.2504;
    const TargetProfile p = target_from_template_docx(d);
    EXPECT_FALSE(p.reference_style.has_value());
    EXPECT_EQ(p.reference_hanging_indent_in, 0.25);
    EXPECT_EQ(origin(p, "reference_hanging_indent_in"), "school");
    EXPECT_EQ(p.reference_numbered, true);
    EXPECT_EQ(origin(p, "reference_numbered"), "school");
    // With no style chosen or named, no style rule may fill a gap, so the "spec" origin must not
    // occur.
    for (const auto& [key, tag] : p.resolution) EXPECT_NE(tag, "spec") << key;
    EXPECT_TRUE(p.notes.empty());
}

// An explicit choice is the strongest: "APA" replaces the comment's IEEE, and its rule also
// overrides the numbering seen in the entries. A style that is merely named in a comment does not
// do that, as the next test shows.
TEST(TemplateReferences, ChosenStyleWinsOverTheCommentAndTheEntries) {
    DocumentProfile d = with_entries(NUMBERED);
    add_comments(d, {"References: IEEE style"});
    const TargetProfile p = target_from_template_docx(d, "APA");
    EXPECT_EQ(p.reference_style, "APA");
    EXPECT_EQ(origin(p, "reference_style"), "school");
    // The APA rule decides the numbering although the entries are numbered.
    EXPECT_EQ(p.reference_numbered, false);
    EXPECT_EQ(origin(p, "reference_numbered"), "spec");
    // No indent was measured, so the 0.5 in comes from the APA rule.
    EXPECT_EQ(p.reference_hanging_indent_in, 0.5);
    EXPECT_EQ(origin(p, "reference_hanging_indent_in"), "spec");
    EXPECT_TRUE(p.notes.empty());  // the style step's comment keys are no applied rules

    // Only the three built-in reference styles count as a choice.
    const TargetProfile custom = target_from_template_docx(with_entries(NUMBERED), "custom");
    // An unknown name behaves as if no style had been passed, and the numbering is again read from
    // the entries.
    EXPECT_FALSE(custom.reference_style.has_value());
    EXPECT_EQ(origin(custom, "reference_numbered"), "school");
}

// The name in the comment is matched without regard to case and stored as "IEEE". The entries
// still decide the numbering, and the disagreement is reported in a note.
TEST(TemplateReferences, StyleNamedInACommentKeepsTheMeasuredNumberingWithANote) {
    DocumentProfile d = with_entries(AUTHOR_YEAR);
    add_comments(d, {"References: ieee"});
    const TargetProfile p = target_from_template_docx(d);
    EXPECT_EQ(p.reference_style, "IEEE");
    EXPECT_EQ(origin(p, "reference_style"), "school-comment");
    EXPECT_EQ(p.reference_numbered, false);
    EXPECT_EQ(origin(p, "reference_numbered"), "school");
    // Searched for instead of compared with the full list, because applied comment rules can add a
    // note of their own.
    EXPECT_TRUE(has_note(p,
                         "Reference numbering: the school template's entries are not numbered, while IEEE is "
                         "numbered. The template value is used."));
    // Nothing measured for the indent: the IEEE rule's.
    EXPECT_EQ(p.reference_hanging_indent_in, 0.25);
    EXPECT_EQ(origin(p, "reference_hanging_indent_in"), "spec");

    // Without entries the style's rule gives the numbering.
    DocumentProfile bare;
    add_comments(bare, {"References: ieee"});
    const TargetProfile b = target_from_template_docx(bare);
    // The same comment with no entries: nothing contradicts the style, so its rule applies and is
    // tagged "spec".
    EXPECT_EQ(b.reference_numbered, true);
    EXPECT_EQ(origin(b, "reference_numbered"), "spec");
}

// Numbering and indent stated in a comment beat the chosen style's rule as well as the
// measurement, unlike the style name itself, which loses to an explicit choice.
TEST(TemplateReferences, CommentNumberingAndIndentWin) {
    DocumentProfile d = with_entries(NUMBERED);
    d.reference_hanging_indent_in = 0.5;
    add_comments(d, {"References: hanging indent of 1.27 cm, not numbered"});
    const TargetProfile p = target_from_template_docx(d, "IEEE");
    EXPECT_EQ(p.reference_numbered, false);
    EXPECT_EQ(origin(p, "reference_numbered"), "school-comment");
    // 1.27 cm divided by 2.54 is 0.5 in, the same as the measured indent, so the conversion is
    // checked here and the origin below shows which layer supplied it.
    EXPECT_EQ(p.reference_hanging_indent_in, 0.5);
    EXPECT_EQ(origin(p, "reference_hanging_indent_in"), "school-comment");
}

// A measured indent is kept even when the style demands another, and a note names both values.
TEST(TemplateReferences, MeasuredIndentAgainstTheStyleRule) {
    DocumentProfile d;
    d.reference_hanging_indent_in = 0.5;
    const TargetProfile ieee = target_from_template_docx(d, "IEEE");
    EXPECT_EQ(ieee.reference_hanging_indent_in, 0.5);
    EXPECT_EQ(origin(ieee, "reference_hanging_indent_in"), "school");
    EXPECT_EQ(ieee.notes,
              std::vector<std::string>{"Reference hanging indent: the school template measures 0.50 "
                                       "in, while IEEE requires 0.25 in. The template value is used."});
    // No entries and an explicit style: the rule numbers.
    EXPECT_EQ(ieee.reference_numbered, true);
    EXPECT_EQ(origin(ieee, "reference_numbered"), "spec");

    // The difference is 0.05 in, inside the tolerance, so no note is written. The 0.25 in
    // difference against IEEE above is well outside it.
    d.reference_hanging_indent_in = 0.45;  // within 0.06 of APA's 0.5
    EXPECT_TRUE(target_from_template_docx(d, "APA").notes.empty());
}

// Decides the numbering from the share of entries that begin with a marker, so that one stray
// number in a list does not make it numbered.
TEST(TemplateReferences, NumberedEntryCount) {
    const std::string plain = "Author, A. (2020). Title.";
    struct Case {
        std::vector<std::string> entries;
        bool numbered;
    };
    // The accepted markers are a number in brackets, in parentheses or followed by a period, each
    // with white space after it. In the last case the blanks are ignored, which leaves one marked
    // entry of two, and that is enough.
    const Case cases[] = {
        {{"[1] A", "[2] B", plain, plain, plain}, true},  // 2 of 5: at least max(1, 2)
        {{"[1] A", plain, plain, plain, plain}, false},
        {{"1. Author, A. Title."}, true},
        {{"1.Author, A. Title."}, false},    // no white space after the marker
        {{"  ", "(3) C", plain, ""}, true},  // blank entries do not count
    };
    for (const auto& c : cases) {
        // The first entry labels the case in failure messages, so every case needs at least one
        // entry.
        SCOPED_TRACE(c.entries.front());
        const TargetProfile p = target_from_template_docx(with_entries(c.entries));
        EXPECT_EQ(p.reference_numbered, c.numbered);
    }
    // With only blank entries there is nothing to judge, so the answer is unset and not "not
    // numbered".
    EXPECT_FALSE(target_from_template_docx(with_entries({" ", ""})).reference_numbered.has_value());
}

// Covers the look of the entries and of their heading. A measured zero space after is kept, while
// the space before was never set and stays unset.
TEST(TemplateReferences, EntryTypographyAndHeading) {
    DocumentProfile d = with_entries(AUTHOR_YEAR);
    d.reference_font_family = "Times New Roman";
    d.reference_size_pt = 11.96;
    d.reference_line_spacing = 1.0;
    d.reference_space_after_pt = 0.0;
    d.reference_new_page = false;
    d.reference_heading_bold = true;
    const TargetProfile p = target_from_template_docx(d, "APA");
    EXPECT_EQ(p.reference_font_family, "Times New Roman");
    EXPECT_EQ(p.reference_size_pt, 12.0);
    EXPECT_EQ(p.reference_line_spacing, 1.0);
    EXPECT_FALSE(p.reference_space_before_pt.has_value());
    EXPECT_EQ(p.reference_space_after_pt, 0.0);
    EXPECT_EQ(p.reference_new_page, false);
    EXPECT_EQ(p.reference_heading_bold, true);
    EXPECT_EQ(p.reference_heading_centered, false);  // not determined reads as not centred
    // Goes through the shared key list, so a key added there must also be set in this profile or
    // be left out like the space before.
    for (auto key : REFERENCE_KEYS)
        if (key != "reference_space_before_pt") {
            EXPECT_EQ(origin(p, key), "school") << key;
        }
    EXPECT_EQ(p.notes,
              std::vector<std::string>{"Reference line spacing: the school template measures 1x, while "
                                       "APA requires 2x. The template value is used."});

    // A references heading in a heading style sets no bold or centring.
    d.reference_heading_is_style = true;
    const TargetProfile styled = target_from_template_docx(d);
    EXPECT_FALSE(styled.reference_heading_bold.has_value());
    EXPECT_FALSE(styled.reference_heading_centered.has_value());
    // Dropping the value must drop its origin too; a tag without a value would claim a decision
    // the template did not make.
    EXPECT_FALSE(origin(styled, "reference_heading_bold").has_value());
    // Nor does a template without entries.
    DocumentProfile empty;
    empty.reference_heading_bold = true;
    // The measured bold is ignored because nothing shows that the document has a reference list.
    EXPECT_FALSE(target_from_template_docx(empty).reference_heading_bold.has_value());
}

// The comment changes the measured 12 pt to 10 pt and supplies a font that was not measured, so it
// both replaces values and fills gaps.
TEST(TemplateReferences, OtherCommentReferenceValuesAreMergedAndCounted) {
    DocumentProfile d = with_entries(AUTHOR_YEAR);
    d.reference_size_pt = 12.0;
    add_comments(d, {"References: APA style, Times New Roman 10 pt, on a new page"});
    const TargetProfile p = target_from_template_docx(d);
    EXPECT_EQ(p.reference_style, "APA");
    EXPECT_EQ(p.reference_size_pt, 10.0);
    EXPECT_EQ(origin(p, "reference_size_pt"), "school-comment");
    EXPECT_EQ(p.reference_font_family, "Times New Roman");
    EXPECT_EQ(origin(p, "reference_font_family"), "school-comment");
    ASSERT_FALSE(p.notes.empty());
    // The note about comments comes last, after any notes on style differences. Only its ending is
    // compared, which leaves the number of rules open.
    EXPECT_TRUE(p.notes.back().ends_with(COMMENT_NOTE_TAIL)) << p.notes.back();
}

}  // namespace
}  // namespace mq::engine
