/*
 * Runs apply_reference_format over small documents built in memory and compares the entry texts,
 * the paragraph XML and the returned result with what is expected. The caller passes paragraph
 * indices of the entries, with the heading standing at 0, and a target profile says what is wanted
 * while the flags say what may be changed. Tests that run the fix twice on one document expect the
 * second run to leave the XML as it was. The last test starts from a file on disk instead, because
 * it checks that indices found while reading still fit after the paragraphs are split and
 * formatted.
 */
#include "engine/fixer/parts/reference_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../writers/fixture.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/writers/readings.h"
#include "engine/locators/reference_tests.h"
#include "engine/questionnaire/spec_target.h"
#include "marker_checks.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;

// The only paragraph property given here is the outline level, so a keepNext, page break or
// alignment in an expected heading is direct formatting.
const std::string HEADING_STYLES =
    test::named_style("Heading1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");

// With these permissions granted, the target alone decides what is written: a target field left
// unset leaves that part of the paper as it was.
ReferenceFlags all_flags() {
    ReferenceFlags f;
    f.fix_hang = f.fix_number = f.fix_font = f.fix_size = f.fix_spacing = true;
    f.fix_new_page = f.fix_heading = f.fix_rewrite = f.fix_sb = f.fix_sa = true;
    return f;
}

std::string heading(std::string_view text, std::string_view extra_runs = {}) {
    return para(std::string(extra_runs) + run(text), test::pstyle("Heading1"));
}

// Serialises the parent of the first paragraph, so a comparison sees a change in any paragraph
// beside it and in its properties, not only in the text. The document needs at least one
// paragraph, and the first must stand directly in the body.
std::string body_xml(Doc& d) { return xml(d.doc().paragraphs().front().element().parent()); }

// One starting list is fixed for three style guides. Its first entry has a typed marker, a
// first-line indent and a space before counted in lines; its second has no marker and a space
// after.
TEST(ReferenceFormat, EachStyleGuidesListGetsItsIndentMarkersAndSpacingOnce) {
    struct Case {
        const char* spec;
        std::vector<std::string> expected;  // entry texts
        int markers;                        // entries whose marker changed
    };
    // Only the first entry starts with a marker, so a guide without numbers changes one entry by
    // stripping "1. ". IEEE changes both: "1." becomes "[1]" and the second entry gains "[2]".
    const Case cases[] = {
        {"APA-Student", {"Smith, J. (2020). Title. Pub.", "Lee, K. (2019). Other. Pub."}, 1},
        {"MLA", {"Smith, J. (2020). Title. Pub.", "Lee, K. (2019). Other. Pub."}, 1},
        {"IEEE-Conference", {"[1] Smith, J. (2020). Title. Pub.", "[2] Lee, K. (2019). Other. Pub."}, 2},
    };
    for (const Case& c : cases) {
        TargetProfile t = target_from_spec(c.spec);
        // Zero is a value the target asks for, not an absent one, so the spaces both entries start
        // with must be taken away.
        t.reference_space_before_pt = 0.0;
        t.reference_space_after_pt = 0.0;
        t.reference_font_family = "Times New Roman";
        t.reference_size_pt = 12.0;
        Doc d(heading("References") +
                  para(run("1. Smith, J. (2020). Title. Pub."), "<w:spacing w:beforeLines=\"50\"/><w:ind w:firstLine=\"720\"/>") +
                  para(run("Lee, K. (2019). Other. Pub."), "<w:spacing w:after=\"240\"/>"),
              HEADING_STYLES);
        // The texts are copied first because the fix edits the document in place.
        const std::vector<std::string> before = Doc::texts(d.paras());
        const ReferenceFormatResult r = apply_reference_format(d.doc(), t, {1, 2}, all_flags());

        const std::vector<std::string> after = Doc::texts(d.paras());
        EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()), c.expected) << c.spec;
        for (int i = 1; i <= 2; ++i) {
            EXPECT_TRUE(test::differs_only_by_marker(before[i], after[i])) << c.spec << ": " << after[i];
            const docx::Paragraph p = d.para(i);
            if (t.reference_hanging_indent_in) {
                // Indents are stored in twips, so the inches are rounded to whole twips before the
                // change to EMU, at 635 to the twip. Half an inch gives 720 twips and so 457200
                // EMU.
                const docx::Emu h = static_cast<docx::Emu>(std::nearbyint(*t.reference_hanging_indent_in * 1440)) * 635;
                EXPECT_EQ(p.format().left_indent(), h) << c.spec;
                // A hanging indent reads back as a negative first-line indent of the same size. On
                // the first entry it also has to replace the 720 twips of firstLine.
                EXPECT_EQ(p.format().first_line_indent(), -h) << c.spec;
            }
            // As Word shows it: an absent side shows 0 and gets nothing written.
            EXPECT_EQ(rendered_space(p, SpacingSide::Before), 0) << c.spec;
            EXPECT_EQ(rendered_space(p, SpacingSide::After), 0) << c.spec;
            // Word lets beforeLines win over a plain before value, so a leftover 50, half a line,
            // would still show even with before set to 0.
            EXPECT_FALSE(p.ppr().child(docx::w("spacing")).has_attr(docx::w("beforeLines"))) << c.spec;
        }
        EXPECT_EQ(r.hanging_applied, t.reference_hanging_indent_in.has_value()) << c.spec;
        // Which counter moves depends on the guide and the entry, so the sum is compared: one
        // stripped for APA and MLA, one normalised plus one added for IEEE.
        EXPECT_EQ(r.numbering_normalized + r.numbering_added + r.numbering_stripped, c.markers) << c.spec;
        EXPECT_EQ(r.entry_reformatted, 2) << c.spec;
        EXPECT_EQ(r.entry_spacing_applied, 2) << c.spec;

        const std::string fixed = body_xml(d);
        ReferenceFormatResult again = apply_reference_format(d.doc(), t, {1, 2}, all_flags());
        ReferenceFormatResult nothing;
        // hanging_applied is reported again on a list that already hangs, so it must not be read
        // as a sign that something was written. The other fields have to fall back to their
        // defaults.
        nothing.hanging_applied = r.hanging_applied;
        EXPECT_EQ(again, nothing) << c.spec << " (second fix)";
        EXPECT_EQ(body_xml(d), fixed) << c.spec << " (second fix)";
    }
}

TEST(ReferenceFormat, MarkersAreLeftAloneWhenNumberingIsUnsetOrNotAuthorised) {
    // Two separate reasons to leave markers alone: the target says nothing though the change is
    // allowed, or the target wants no numbers but the change is not allowed. With both in place,
    // "1. " and "[2] " would be stripped.
    for (bool flag : {false, true}) {
        TargetProfile t;
        if (flag) t.reference_numbered = std::nullopt;
        else t.reference_numbered = false;
        ReferenceFlags f = all_flags();
        f.fix_number = flag;  // unset numbering with the flag, false numbering without it
        Doc d(heading("References") + para(run("1. Smith")) + para(run("[2] Lee")), HEADING_STYLES);
        // The heading is kept with its first entry whatever the target says.
        ReferenceFormatResult kept;
        kept.heading_kept_with_next = true;
        EXPECT_EQ(apply_reference_format(d.doc(), t, {1, 2}, f), kept);
        EXPECT_EQ(Doc::texts(d.paras()), (std::vector<std::string>{"References", "1. Smith", "[2] Lee"}));
    }
}

TEST(ReferenceFormat, HeadingPageBreakBoldAndAlignment) {
    const std::string page_break_run = "<w:r><w:br w:type=\"page\"/></w:r>";
    // The break shares its run with a drawing, so removing the whole run, as is done for a run
    // holding just a break, would lose the picture.
    const std::string break_with_picture = "<w:r><w:br w:type=\"page\"/><w:drawing/></w:r>";
    struct Case {
        const char* label;
        std::string heading_ppr;
        std::string heading_runs;
        // An empty value means the target has no opinion, which differs from false: centered set
        // to false writes an explicit left alignment, while an empty one writes no alignment at
        // all.
        std::optional<bool> new_page, bold, centered;
        bool fix_new_page, fix_heading;
        std::string expected;  // the heading paragraph afterwards
        // Counts bold and alignment work. A page break change shows in new_page_applied instead,
        // and the keepNext in the expected XML moves neither of them.
        int heading_formatted;
        bool new_page_applied;
    };
    const std::string h = run("References");
    // Switching a page break off takes two forms: a run holding just the break is removed, while
    // pageBreakBefore stays as an element with the value 0. In the last row the break run survives
    // although the flag allows the change, because the target leaves new_page empty.
    const Case cases[] = {
        {"break run removed without pageBreakBefore", "", page_break_run, false, std::nullopt, std::nullopt, true,
         false, "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/></w:pPr>" + h + "</w:p>", 0, true},
        {"a break beside a picture stays", "<w:pageBreakBefore/>", break_with_picture, false, std::nullopt, std::nullopt, true, false,
         "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/><w:pageBreakBefore w:val=\"0\"/></w:pPr>" + break_with_picture +
             h + "</w:p>",
         0, true},
        {"page break before switched off", "<w:pageBreakBefore/>", "", false, std::nullopt, std::nullopt, true, false,
         "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/><w:pageBreakBefore w:val=\"0\"/></w:pPr>" + h + "</w:p>", 0,
         true},
        {"page break wanted", "", "", true, std::nullopt, std::nullopt, true, false,
         "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/><w:pageBreakBefore/></w:pPr>" + h + "</w:p>", 0, true},
        {"not centred writes left, bold explicit", "", "", std::nullopt, true, false, false, true,
         "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/><w:jc w:val=\"left\"/></w:pPr>" +
             run("References", "<w:b/>") + "</w:p>",
         1, false},
        {"new page unset: only the format", "", page_break_run, std::nullopt, std::nullopt, true, true, true,
         "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/><w:jc w:val=\"center\"/></w:pPr>" + page_break_run + h +
             "</w:p>",
         1, false},
    };
    for (const Case& c : cases) {
        TargetProfile t;
        t.reference_new_page = c.new_page;
        t.reference_heading_bold = c.bold;
        t.reference_heading_centered = c.centered;
        ReferenceFlags f;
        f.fix_new_page = c.fix_new_page;
        f.fix_heading = c.fix_heading;
        Doc d(para(c.heading_runs + h, test::pstyle("Heading1") + c.heading_ppr) + para(run("Smith, J. (2020).")),
              HEADING_STYLES);
        // Only the entry's index is passed; the heading at paragraph 0 has to be found by the
        // function itself.
        const ReferenceFormatResult r = apply_reference_format(d.doc(), t, {1}, f);
        EXPECT_EQ(xml(d.para(0).element()), c.expected) << c.label;
        EXPECT_EQ(r.heading_formatted, c.heading_formatted) << c.label;
        EXPECT_EQ(r.new_page_applied, c.new_page_applied) << c.label;
        // Unlike hanging_applied, new_page_applied and the keep-with-next field go back to false
        // once there is nothing left to write.
        EXPECT_EQ(apply_reference_format(d.doc(), t, {1}, f), ReferenceFormatResult{}) << c.label << " (second fix)";

        // Without entries nothing is written, the heading neither.
        Doc e(para(c.heading_runs + h, test::pstyle("Heading1")) + para(run("Smith, J. (2020).")), HEADING_STYLES);
        const std::string untouched = body_xml(e);
        EXPECT_EQ(apply_reference_format(e.doc(), t, {}, f), ReferenceFormatResult{}) << c.label;
        EXPECT_EQ(body_xml(e), untouched) << c.label;
    }
}

// The callout is a run of its own with its own character style and no heading words in it, so the
// bold goes on the text run beside it and the callout's XML stays the same.
TEST(ReferenceFormat, ANoteCalloutInTheHeadingKeepsItsOwnLook) {
    const std::string callout =
        "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteReference w:id=\"1\"/></w:r>";
    TargetProfile t;
    t.reference_heading_bold = true;
    ReferenceFlags f;
    f.fix_heading = true;
    Doc d(para(run("References") + callout, test::pstyle("Heading1")) + para(run("Smith, J. (2020).")),
          HEADING_STYLES);
    EXPECT_EQ(apply_reference_format(d.doc(), t, {1}, f).heading_written, "bold");
    EXPECT_EQ(xml(d.para(0).element()),
              "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/></w:pPr>" + run("References", "<w:b/>") + callout + "</w:p>");
}

// A template's heading placeholder holds its words in a content control:
// the bold the summary claims reaches them.
TEST(ReferenceFormat, AHeadingInAContentControlIsMadeBold) {
    // The heading's run sits inside sdtContent and is not a direct child of the paragraph. Code
    // that visits just the direct runs would report "bold" without writing it, which is why both
    // the report and the XML are compared.
    const auto in_control = [](const std::string& runs) {
        return "<w:sdt><w:sdtPr><w:showingPlcHdr/></w:sdtPr><w:sdtContent>" + runs + "</w:sdtContent></w:sdt>";
    };
    TargetProfile t;
    t.reference_heading_bold = true;
    ReferenceFlags f;
    f.fix_heading = true;
    Doc d(para(in_control(run("References")), test::pstyle("Heading1")) + para(run("Smith, J. (2020).")),
          HEADING_STYLES);
    EXPECT_EQ(apply_reference_format(d.doc(), t, {1}, f).heading_written, "bold");
    EXPECT_EQ(xml(d.para(0).element()), "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/></w:pPr>" +
                                            in_control(run("References", "<w:b/>")) + "</w:p>");
}

// Three conditions must hold together: the style is spelled exactly "IEEE", the target asks for
// the rewrite and the flag grants it. Each later row breaks one of them, and its entry still gets
// "[1] " because numbering is allowed in all rows.
TEST(ReferenceFormat, RewriteOnlyForExactlyIeeeWithTheSwitchAndTheGrant) {
    const std::string apa = "Smith, J. (2020). Title. Pub.";
    struct Case {
        const char* style;
        bool rewrite, grant;
        const char* expected;
    };
    const Case cases[] = {
        {"IEEE", true, true, "[1] J. Smith, Title. Pub, 2020."},
        {"ieee", true, true, "[1] Smith, J. (2020). Title. Pub."},
        {"IEEE", false, true, "[1] Smith, J. (2020). Title. Pub."},
        {"IEEE", true, false, "[1] Smith, J. (2020). Title. Pub."},
    };
    for (const Case& c : cases) {
        TargetProfile t;
        t.reference_style = c.style;
        t.reference_rewrite = c.rewrite;
        t.reference_numbered = true;
        ReferenceFlags f;
        f.fix_number = true;
        f.fix_rewrite = c.grant;
        Doc d(heading("References") + para(run("1. " + apa)), HEADING_STYLES);
        const ReferenceFormatResult r = apply_reference_format(d.doc(), t, {1}, f);
        EXPECT_EQ(d.para(1).text(), c.expected) << c.style << c.rewrite << c.grant;
        EXPECT_EQ(r.rewritten, c.rewrite && c.grant && std::string(c.style) == "IEEE" ? 1 : 0);
        // For the first row this also shows that an entry already in the rewritten form is
        // recognised and not rearranged again.
        const std::string fixed = body_xml(d);
        EXPECT_EQ(apply_reference_format(d.doc(), t, {1}, f), ReferenceFormatResult{});
        EXPECT_EQ(body_xml(d), fixed);
    }
    // The document has one paragraph, so 0 is its only valid index. An index past the end throws
    // instead of being skipped, so indices must come from the same document in its present state.
    Doc bad(para(run(apa)));
    EXPECT_THROW(apply_reference_format(bad.doc(), TargetProfile{}, {4}, all_flags()), std::out_of_range);
}

// An entry glued to the next by a soft break becomes two entries; the long
// quotation after the list keeps the index the check gave it.
TEST(ReferenceFormat, SoftBreakSplitEntriesKeepTheBlockQuoteIndexAfterTheList) {
    // Sixty words and a closing one inside curly quotes, long enough for the reader to list the
    // paragraph as a block quote candidate.
    std::string quote = "\u201c";
    for (int i = 0; i < 60; ++i) quote += "word ";
    quote += "end.\u201d";
    const std::string body = heading("References") +
                             para("<w:r><w:t>1. Smith, J. (2020). Title. Pub.</w:t><w:br/>"
                                  "<w:t>2. Lee, K. (2019). Other. Pub.</w:t></w:r>") +
                             heading("Appendix") + para(run(quote));
    const std::string path = testing::temp_path("quote.docx");
    testing::DocxBuilder().body(body).styles(HEADING_STYLES).write(path);

    const DocumentProfile prof = read_docx(path);
    ASSERT_EQ(prof.block_quote_candidates.size(), 1u);
    // The index has to count paragraphs as they stand after splitting. In the written file the
    // quotation is paragraph 3; once the glued entry becomes two it is paragraph 4.
    const int quote_idx = prof.block_quote_candidates.front().idx;

    docx::Document doc = open_docx_package(path);
    // Splitting comes before the entries are located. Otherwise the glued paragraph would count as
    // a single entry, and the indices after it would be one too low.
    split_body_soft_breaks(doc);
    const std::vector<int> refs = locators::reference_paragraph_indices(doc);
    ASSERT_EQ(refs, (std::vector<int>{1, 2}));
    TargetProfile t = target_from_spec("IEEE-Conference");
    apply_reference_format(doc, t, refs, all_flags());

    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    EXPECT_EQ(paras.at(1).text(), "[1] Smith, J. (2020). Title. Pub.");
    EXPECT_EQ(paras.at(2).text(), "[2] Lee, K. (2019). Other. Pub.");
    // This holds only while formatting neither adds nor removes a paragraph; one more or one fewer
    // before the quotation would make the index point elsewhere.
    EXPECT_EQ(paras.at(static_cast<std::size_t>(quote_idx)).text(), quote);
}

}  // namespace
}  // namespace mq::engine::fixer
