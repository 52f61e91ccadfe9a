/*
 * Tests the style-guide checks for MLA titles, APA and MLA observations, IEEE observations and
 * text-style hints. Each test fills a DocumentProfile by hand, picks a guide through keyed_target
 * or a bare reference style, and passes both to run_areas with one check function. The result is
 * mostly compared as a whole vector, so the order of findings, their exact wording and the absence
 * of extra ones are all part of what is tested. Several tests then change or empty the profile to
 * show which field a finding depends on.
 */
#include <gtest/gtest.h>

#include "area_run.h"

namespace mq::engine::checker {
namespace {

// Builds the finding these checks give most often, with no FixAction set. Callers pass "doc" as
// the source where a hint rests on the document instead of a guide's rule.
Finding info(std::string dim, std::string message, std::string expected, std::string actual,
             std::string source = "spec") {
    return {std::move(dim),      Severity::info,    std::move(message),
            std::move(expected), std::move(actual), std::move(source)};
}

// check_ieee_observations reports on template text even when it finds none, so this pass closes
// the expected lists of profiles without boilerplate hits.
const Finding NO_BOILERPLATE{"template_boilerplate",
                             Severity::pass,
                             "Template guidance text still in the document",
                             "No template placeholder or guidance text",
                             "None found",
                             "spec"};
// Expected when an IEEE target meets a profile that holds no Index Terms record at all; a record
// in the wrong place has its own wording.
const Finding NO_INDEX_TERMS =
    info("ieee_index_terms", "Index Terms placement", "Index Terms as the last paragraph of the abstract",
         "No Index Terms paragraph was detected");

TEST(MlaTitleBlock, CertainTitleWarnsWithFixes) {
    DocumentProfile p{};
    p.mla_title_index = 4;
    p.mla_title_certain = true;
    // Centred is the right alignment, so it adds no finding; bold and italic each add one.
    p.mla_title_alignment = "center";
    p.mla_title_bold = true;
    p.mla_title_italic = true;
    // Because the title is certain, each finding is a warning and carries a FixAction that sets
    // its property to false. The key is given in lower case here and still selects MLA.
    EXPECT_EQ(
        run_areas(p, keyed_target("mla"), check_mla_title_block),
        (std::vector<Finding>{
            {"mla_title_bold", Severity::warn, "MLA paper title: bold", "The MLA title is not bold",
             "The title paragraph is bold", "spec", FixAction{.dimension = "mla_title_bold", .value = false}},
            {"mla_title_italic", Severity::warn, "MLA paper title: italic", "The MLA title is not italic",
             "The title paragraph is italic", "spec",
             FixAction{.dimension = "mla_title_italic", .value = false}},
        }));
    EXPECT_TRUE(run_areas(p, keyed_target("APA-Student"), check_mla_title_block).empty());
    // The index decides whether there is a title to judge: bold and italic are still set, yet
    // nothing is reported without it.
    p.mla_title_index.reset();
    EXPECT_TRUE(run_areas(p, keyed_target("MLA"), check_mla_title_block).empty());
}

TEST(MlaTitleBlock, GuessedTitleIsOnlyAHint) {
    // mla_title_certain is left at its default, which is what makes this title a guess.
    DocumentProfile p{};
    p.mla_title_index = 5;
    p.mla_title_alignment = "left";
    // Italic is known to be false while bold stays unset, and the message keeps the two apart:
    // "bold: None, italic: False".
    p.mla_title_italic = false;
    const Finding placement =
        info("mla_title_alignment", "MLA paper title: placement and alignment",
             "The title is centred and is neither bold nor italic; it sits after the upper-left "
             "name/instructor/course/date block",
             "Paragraph 5 looks like the title (alignment: left, bold: None, italic: False) - "
             "centre it yourself if that is the title",
             "doc");
    EXPECT_EQ(run_areas(p, keyed_target("MLA"), check_mla_title_block), (std::vector<Finding>{placement}));

    // A guessed title that is bold earns its own finding ahead of the placement hint, and the
    // hint's text changes to "bold: True".
    p.mla_title_bold = true;
    const std::vector<Finding> fs = run_areas(p, keyed_target("MLA"), check_mla_title_block);
    ASSERT_EQ(fs.size(), 2u);
    EXPECT_EQ(fs[0].severity, Severity::info);
    EXPECT_EQ(fs[0].dimension, "mla_title_bold");
    // The bold finding offers no automatic change here, unlike the one for a certain title, since
    // the paragraph may not be the title.
    EXPECT_FALSE(fs[0].fix.has_value());
    EXPECT_EQ(fs[1].actual,
              "Paragraph 5 looks like the title (alignment: left, bold: True, italic: False) - centre it "
              "yourself if "
              "that is the title");
}

TEST(ApaMlaObservations, ForEveryStyleTheNumberedHeadingsForApaAndMla) {
    DocumentProfile p{};
    p.body_title_repeat = true;
    // Five headings against a limit of four quoted ones: the message counts 5 but stops at '4.
    // Discussion'.
    for (const char* text : {"1. Intro", "2. Method", "3. Results", "4. Discussion", "5. End"})
        p.numbered_body_heads.push_back({1, text});
    p.author_note_index = 3;
    p.author_note_has_superscript = false;
    const std::vector<Finding> want{
        info("body_title_repeat", "Paper title repeated on the first page of the text",
             "Many styles repeat the title at the top of the first text page",
             "The paper title also appears in the body - keep it only if your style asks for it", "doc"),
        info("numbered_body_heads", "Numbered section headings",
             "APA and MLA do not number section headings (only IEEE does)",
             "5 numbered heading(s): '1. Intro', '2. Method', '3. Results', '4. Discussion'"),
        info("author_note_position", "Author Note placement",
             "The Author Note sits on the title page (APA professional papers)",
             "An Author Note was found at paragraph 3"),
        info("author_note_superscript", "Author Note numbering",
             "Author Note entries are marked with superscript numbers",
             "No superscript marker was found in the Author Note"),
    };
    for (const char* key : {"APA-Student", "MLA"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(run_areas(p, keyed_target(key), check_apa_mla_observations), want);
    }
    // Only APA and MLA keep their headings unnumbered: a paper under another
    // guide, or under no guide, is told nothing of its numbers.
    std::vector<Finding> unnumbered = want;
    // Removes the numbered-headings finding by its position, so the order of want must not change
    // without changing this offset.
    unnumbered.erase(unnumbered.begin() + 1);
    for (const char* key : {"IEEE-Conference", ""}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(run_areas(p, keyed_target(key), check_apa_mla_observations), unnumbered);
    }
    DocumentProfile no_index{};
    // The missing superscript is worth reporting only for an Author Note that was found, so
    // without an index nothing is expected.
    no_index.author_note_has_superscript = false;
    EXPECT_TRUE(run_areas(no_index, keyed_target("APA-Professional"), check_apa_mla_observations).empty());
    DocumentProfile unknown_sup{};
    // With the superscript state unknown, the position of the note is reported and its numbering
    // is not.
    unknown_sup.author_note_index = 2;
    EXPECT_EQ(run_areas(unknown_sup, keyed_target("APA-Professional"), check_apa_mla_observations).size(),
              1u);
}

TEST(IeeeObservations, EveryObservation) {
    DocumentProfile p{};
    // The caption text is derived from the label, so "Table 1" becomes "Table 1 caption". That
    // text has no full stop; the period finding goes by the flag.
    auto label = [](const char* kind, const char* text, const char* numeral, bool upper, bool period) {
        IeeeCaptionLabel l{};
        l.kind = kind;
        l.label = text;
        l.numeral = numeral;
        l.uppercase = upper;
        l.ends_with_period = period;
        l.text = std::string(text) + " caption";
        return l;
    };
    // "TABLE III" is the one table label in order, being both Roman and upper case; "Table II"
    // fails on case alone. The label finding quotes four labels and leaves out "Figure 6". Four
    // tables have the period flag, and that finding counts 4 but quotes three.
    p.ieee_caption_labels = {
        label("table", "Table 1", "arabic", false, true),  label("table", "Table II", "roman", false, true),
        label("figure", "Fig. IV", "roman", false, false), label("table", "TABLE III", "roman", true, true),
        label("table", "Table 5", "arabic", false, true),  label("figure", "Figure 6", "roman", false, false),
    };
    // Both orders are marked as wrong, yet the list below expects a finding for figures alone.
    p.ieee_caption_position = IeeeCaptionPosition{.figure_ref_order_ok = false, .table_ref_order_ok = false};
    p.ieee_first_footnote = IeeeFirstFootnote{.count = 2, .first_text = "Manuscript", .numbered = false};
    // This is an observation, not a complaint: the US spelling that IEEE uses is reported as found
    // too.
    p.ieee_acknowledgment =
        IeeeAcknowledgment{.para = 40, .spelling = "acknowledgment", .text = "Acknowledgment"};
    p.ieee_coi = IeeeCoi{.para = 41, .text = "Conflict of interest"};
    p.ieee_biography = IeeeBiography{.para = 50, .name_bold = false, .text = "Jane Doe"};
    p.ieee_index_terms = IeeeIndexTerms{
        .para = 3, .text = "Index Terms", .in_abstract_block = true, .is_last_in_abstract = false};
    // One citation and one equation number, both in paragraph 2, are counted together as "2
    // found".
    p.ieee_abstract_numbered_refs = {{2, "[1]"}, {2, "(3)"}};
    p.ieee_numbered_singular_heads = {{1, "V. Result"}};
    const std::vector<Finding> want{
        info("ieee_caption_label", "Table/figure caption labels",
             "Tables: 'TABLE I' (Roman numerals); figures: 'Fig. 1.'",
             "'Table 1' (IEEE table captions use Roman numerals, e.g. 'TABLE I'); 'Table II' (IEEE table "
             "captions use "
             "Roman numerals, e.g. 'TABLE I'); 'Fig. IV' (IEEE figure captions use 'Fig. N.'); 'Table 5' "
             "(IEEE table "
             "captions use Roman numerals, e.g. 'TABLE I')"),
        info("ieee_caption_period", "Table caption punctuation",
             "No full stop at the end of an IEEE table caption",
             "4 table caption(s) end with a period: 'Table 1 caption', 'Table II caption', 'TABLE III "
             "caption'"),
        info("ieee_figure_ref_order", "Order of first references to figures",
             "Figures are first mentioned in ascending number order",
             "First mentions are not in ascending order"),
        info("ieee_first_footnote", "First footnote", "The first footnote carries an unnumbered marker",
             "The first footnote marker is not numbered"),
        info("ieee_acknowledgment", "Acknowledgment heading", "IEEE uses 'Acknowledgment' (US spelling)",
             "Found 'acknowledgment'"),
        info("ieee_coi", "Conflict of interest statement",
             "A conflict-of-interest statement, placed near the end matter",
             "Found a conflict-of-interest statement (paragraph 41)"),
        info("ieee_biography", "Biography entry", "The author's name in a biography entry is bold",
             "The name after the biography heading is not bold"),
        info("ieee_index_terms", "Index Terms placement",
             "Index Terms form the last paragraph of the abstract",
             "The Index Terms paragraph is not the last one in the abstract"),
        info("ieee_abstract_numbered_refs", "Numbered citations or equations in the abstract",
             "The abstract carries no numbered citations or numbered equations", "2 found: '[1]', '(3)'"),
        info("ieee_singular_heads", "Plural section headings",
             "IEEE uses plural headings (e.g. 'Introduction', 'References')",
             "Numbered singular heading(s): 'V. Result'"),
        NO_BOILERPLATE,
    };
    EXPECT_EQ(run_areas(p, keyed_target("IEEE-Journal"), check_ieee_observations), want);

    // A record reached through the reference style that expects Index Terms
    // runs the block without the key.
    TargetProfile refs_only{};
    refs_only.reference_style = "IEEE";
    // An empty profile stays quiet on everything except two points: missing Index Terms are worth
    // a hint, and the template check always gives a result.
    EXPECT_EQ(run_areas(DocumentProfile{}, refs_only, check_ieee_observations),
              (std::vector<Finding>{NO_INDEX_TERMS, NO_BOILERPLATE}));
    // Other styles get only the text-style hints and the template check.
    EXPECT_EQ(run_areas(p, keyed_target("APA-Student"), check_ieee_observations),
              (std::vector<Finding>{NO_BOILERPLATE}));

    // The records exist here but hold little or nothing to object to, which shows what presence
    // alone triggers.
    DocumentProfile quiet{};
    quiet.ieee_first_footnote = IeeeFirstFootnote{};
    // Either value of numbered gives an information finding: true is worded "is numbered", false
    // "marker is not numbered".
    quiet.ieee_first_footnote->numbered = true;
    quiet.ieee_biography = IeeeBiography{};  // name boldness unknown
    quiet.ieee_index_terms = IeeeIndexTerms{};
    quiet.ieee_index_terms->is_last_in_abstract = true;
    // A default caption position makes no finding, so an order of references is reported only when
    // it is known to be wrong.
    quiet.ieee_caption_position = IeeeCaptionPosition{};
    EXPECT_EQ(run_areas(quiet, keyed_target("IEEE-Conference"), check_ieee_observations),
              (std::vector<Finding>{
                  info("ieee_first_footnote", "First footnote",
                       "The first footnote carries an unnumbered marker", "The first footnote is numbered"),
                  // Index Terms where they belong: checked, and said so.
                  {"ieee_index_terms", Severity::pass, "Index Terms placement",
                   "Index Terms form the last paragraph of the abstract",
                   "The Index Terms paragraph closes the abstract", "spec"},
                  NO_BOILERPLATE}));
}

TEST(TextStyleHints, RangesSuffixesStylesAndTemplateText) {
    DocumentProfile p{};
    // Range i sits in paragraph 10 + i. The message counts all 5 but quotes four, so '[4]-[4]' in
    // paragraph 14 does not appear.
    for (int i = 0; i < 5; ++i)
        p.citation_range_en_dash.push_back({10 + i, "[" + std::to_string(i) + "]-[4]"});
    p.suffix_name_comma = {{7, "Smith, Jr."}};
    p.equation_number_styles = {"plain", "letter_suffix"};
    // Seven hits against a limit of six quoted ones, hence "…and 1 more" at the end. The second
    // hit is placed in the header to show the two ways of naming a place: "body paragraph 0" but
    // "header 1".
    for (int i = 0; i < 7; ++i)
        p.boilerplate_hits.push_back({i == 1 ? "header" : "body", i, "Type title here"});
    const std::vector<Finding> want{
        info("citation_range_style", "Citation ranges in text",
             "IEEE no longer uses an en dash for a range of references: write [1], [2], [3], [4] instead of "
             "[1]-[4]",
             "5 range(s) with a dash: '[0]-[4]' (paragraph 10); '[1]-[4]' (paragraph 11); '[2]-[4]' "
             "(paragraph 12); "
             "'[3]-[4]' (paragraph 13)"),
        info("name_suffix_style", "Name suffixes (Jr., Sr., III)",
             "No comma before Jr., Sr., or III (e.g. 'Michael Smith Jr.')",
             "1 occurrence(s) with a comma: 'Smith, Jr.' (paragraph 7)"),
        info("equation_number_style", "Equation numbering style",
             "One consistent style for all equation numbers",
             "Mixed styles found: plain, letter_suffix (IEEE asks for consistency, not one form)"),
        {"template_boilerplate", Severity::fail, "Template guidance text still in the document",
         "No template placeholder or guidance text (IEEE: 'Failure to remove template text \u2026 may result "
         "in your "
         "paper not being published')",
         "7 place(s): body paragraph 0: 'Type title here'; header 1: 'Type title here'; body paragraph 2: "
         "'Type title "
         "here'; body paragraph 3: 'Type title here'; body paragraph 4: 'Type title here'; body paragraph 5: "
         "'Type "
         "title here'; \u2026and 1 more",
         "spec"},
    };
    // The target is MLA, so these hints and the template failure do not depend on an IEEE guide,
    // even where their wording mentions IEEE.
    EXPECT_EQ(run_areas(p, keyed_target("MLA"), check_ieee_observations), want);

    DocumentProfile one_style{};
    // A single equation style is consistent by itself, so the footer hit is the only finding left.
    one_style.equation_number_styles = {"plain"};
    one_style.boilerplate_hits = {{"footer", 0, "Footer text"}};
    const std::vector<Finding> fs = run_areas(one_style, keyed_target("MLA"), check_ieee_observations);
    ASSERT_EQ(fs.size(), 1u);
    EXPECT_EQ(fs[0].actual, "1 place(s): footer 0: 'Footer text'");
}

TEST(MlaTitleFormat, ProblemsAndFirstPageBlock) {
    const char* const block_expected = "Upper left: your name, instructor, course, date (double-spaced)";
    DocumentProfile p{};
    p.title_text = "A Title";
    p.title_alignment = "left";
    p.title_underline = true;
    // Two left-aligned lines are too few for the heading block; the profile further down has three
    // and gets no such finding.
    p.first_page_left_lines = 2;
    p.first_page_left_texts = {"Jane Doe", "Professor Smith"};
    // The title message joins just the problems that hold, with "and" between them. Bold and
    // italic are unset here and are not mentioned.
    const std::vector<Finding> want{
        info("title_format", "Title format", "Centered, not bold / italic / underlined (MLA)",
             "The title is not centered and underlined"),
        info("first_page_heading", "First-page heading block", block_expected,
             "Could not clearly detect the 4-line MLA heading block before the title (2 left-aligned line(s) "
             "detected: 'Jane Doe'; 'Professor Smith')"),
    };
    // The reference style decides, not the key.
    TargetProfile refs_only{};
    refs_only.reference_style = "MLA";
    EXPECT_EQ(run_areas(p, refs_only, check_mla_title_format), want);
    EXPECT_TRUE(run_areas(p, keyed_target("APA-Student"), check_mla_title_format).empty());

    DocumentProfile clean{};
    clean.title_text = "A Title";
    clean.title_alignment = "center";
    clean.first_page_left_lines = 3;
    // A title without problems is reported as a pass, with a slightly different expected text from
    // the one used for problems.
    EXPECT_EQ(
        run_areas(clean, keyed_target("MLA"), check_mla_title_format),
        (std::vector<Finding>{{"title_format", Severity::pass, "Title format",
                               "Centered, not bold/italic/underlined", "Centered, unformatted", "spec"}}));

    // The alignment is unset and still counts as "not centered". No left-aligned lines are
    // recorded either, so the heading-block message ends without the bracketed count and quotes.
    DocumentProfile all{};
    all.title_text = "T";
    all.title_bold = all.title_italic = true;
    const std::vector<Finding> fs = run_areas(all, keyed_target("MLA"), check_mla_title_format);
    ASSERT_EQ(fs.size(), 2u);
    EXPECT_EQ(fs[0].actual, "The title is not centered and bolded and italicized");
    EXPECT_EQ(fs[1].actual, "Could not clearly detect the 4-line MLA heading block before the title");

    // Without a title text nothing is reported, not even the missing heading block.
    EXPECT_TRUE(run_areas(DocumentProfile{}, keyed_target("MLA"), check_mla_title_format).empty());
}

}  // namespace
}  // namespace mq::engine::checker
