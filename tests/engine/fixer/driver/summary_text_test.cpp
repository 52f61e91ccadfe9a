/*
 * Pins, mostly word for word, the text that build_summary_text and references_comment_text
 * produce. The inputs are built by hand: a Map of what was applied, a DocumentProfile with the
 * values before the fix, a TargetProfile, and Maps with the results for references and headings;
 * no document is opened. Most summary tests pass the text through bullets(), which keeps just the
 * bullet lines, while a few compare the headline, the closing scope paragraph and the IEEE note as
 * well. A change of wording in either function therefore has to be matched here, and shared
 * passages are held in SCOPE and IEEE_NOTE.
 */
#include "engine/fixer/driver/summary_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mq::engine::fixer {
namespace {

// Compared exactly, so it ends without a space or newline: the expected strings add either a
// sentence beginning with a space or a blank line followed by the IEEE note.
const std::string SCOPE =
    "Scope: these changes apply to the body paragraphs only. Left as they were, unless a line above names them: "
    "headings, the title page, the reference list, tables and their cells, block quotations, lists, equations, "
    "code, tracked changes, paragraphs holding fields or links, footnotes and endnotes. No body text content was "
    "added, deleted, or rewritten.";
// Expected as the very last part of the text, one blank line after the scope paragraph, when the
// reference style is "IEEE" and entries were rewritten.
const std::string IEEE_NOTE =
    "Note: for IEEE, reference entries were best-effort reformatted to IEEE citation style (author initials, "
    "quoted title, vol./no./pp., year). This is a heuristic content change — please verify each entry, as it "
    "covers only common journal/book APA patterns and may not match every source type.";

// Stands for a run that touched no heading. Its zeros must count as nothing done, or the tests
// that expect an empty summary would fail.
const Map NO_HEADINGS{{"formatted", 0}, {"pseudo_formatted", 0}, {"hierarchy_inferred", 0}, {"comments", 0}};

// The bullet texts of a summary, without their "• ".
std::vector<std::string> bullets(const std::string& text) {
    // Splits at newlines by hand and drops the headline, the blank lines and the closing
    // paragraphs, since none of them starts with a bullet.
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may have no newline. Without this clamp, npos + 1 would wrap to 0 and the
        // loop would start over for ever; with it, pos ends at size + 1 and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // The bullet character takes several bytes in UTF-8, so the length to cut is taken from
        // the string itself and not counted as two characters.
        if (line.starts_with("• ")) out.push_back(line.substr(std::string("• ").size()));
        pos = end + 1;
    }
    return out;
}

// For tests that need no style spec and no reference result: both are passed as null. Leaving out
// prof means that no value from before the fix is known, and leaving out target means that no page
// setting is given.
std::vector<std::string> bullets_of(const Map& applied, const DocumentProfile* prof = nullptr,
                                    const TargetProfile& target = {}) {
    return bullets(build_summary_text(target, applied, nullptr, nullptr, prof, NO_HEADINGS));
}

// Sets the reference style alone and leaves target.page empty, so new values shown in a summary
// must come from the applied map.
TargetProfile with_reference_style(const char* style) {
    TargetProfile target;
    target.reference_style.emplace(style);
    return target;
}

// The left-hand side of the "before → after" bullets. The sizes are doubles, which is why 11.0 is
// expected as "11.0 pt" while an integer 12 in the applied map is expected as "12 pt".
DocumentProfile calibri_body() {
    DocumentProfile prof;
    prof.font_family.emplace("Calibri");
    prof.font_size_pt = 11.0;
    prof.line_spacing = 1.15;
    prof.body_alignment.emplace("left");
    return prof;
}

// Only the key is filled in; it is the name expected in the headline and in the section headings
// bullet.
specs::StyleSpec apa() {
    specs::StyleSpec spec;
    spec.key = "APA-Student";
    return spec;
}

// Checks the parts in sequence: headline, bullets, a blank line, then the scope paragraph. Line
// spacing shows both forms of wording, 1.15 as "1.15x" and 2.0 as "double".
TEST(SummaryText, WholeTextOfABodyFix) {
    const DocumentProfile prof = calibri_body();
    const TargetProfile target = with_reference_style("APA");
    const specs::StyleSpec spec = apa();
    const Map applied{{"paragraphs_split", 2}, {"font_family", "Times New Roman"}, {"font_size_pt", 12},
                      {"line_spacing", 2.0}, {"body_alignment", "justify"}};
    // The zero counts must leave no trace, so the reference bullet names the hanging indent alone.
    // That bullet is also what brings in the extra closing sentence about the reference list.
    const Map ref{{"hanging_applied", true}, {"numbering_added", 0}, {"rewritten", 0}};
    EXPECT_EQ(build_summary_text(target, applied, &spec, &ref, &prof, NO_HEADINGS),
              "Margent Quire (APA-Student) — Format adjustments applied to this document:\n"
              "• Paragraph structure: 2 glued paragraph(s) split into separate paragraphs (Shift+Enter line breaks "
              "became real paragraph ends; no character of your text was changed)\n"
              "• Body font: Calibri  →  Times New Roman\n"
              "• Font size: 11.0 pt  →  12 pt\n"
              "• Line spacing: 1.15x  →  double\n"
              "• Body alignment: Left  →  Justified\n"
              "• Reference list (APA): hanging indent applied\n\n" +
                  SCOPE + " The changes to the reference list are explained in their own comments as well.");
}

// Applied changes, reference results and heading results can each call for a summary. The text is
// empty only if all three report nothing.
TEST(SummaryText, EmptyOnlyWhenNothingWasRecorded) {
    TargetProfile target;
    EXPECT_EQ(build_summary_text(target, Map{}, nullptr, nullptr, nullptr, NO_HEADINGS), "");
    // A result map that is present but holds only false and zero must read the same as a null
    // pointer.
    const Map nothing_done{{"hanging_applied", false}, {"numbering_added", 0}, {"entry_reformatted", 0}};
    EXPECT_EQ(build_summary_text(target, Map{}, nullptr, &nothing_done, nullptr, NO_HEADINGS), "");
    // Headings alone, or reference entries reformatted alone, are changes worth a summary.
    const Map five{{"formatted", 5}, {"hierarchy_inferred", true}, {"comments", 5}};
    // With neither a spec nor a chosen source, the headline and the heading bullet both fall back
    // to "Custom". The inferred flag is true here, yet no warning bullet is expected, because no
    // pseudo_formatted count is given.
    EXPECT_EQ(build_summary_text(target, Map{}, nullptr, nullptr, nullptr, five),
              "Margent Quire (Custom) — Format adjustments applied to this document:\n"
              "• Section headings formatted per Custom (bold / alignment / numbering as applicable): 5 heading(s)\n\n" +
                  SCOPE + " The changes to headings are explained in their own comments as well.");
    // No reference style is set, so the bullet says "None". Keys left out of the map count as not
    // done.
    const Map only_entries{{"entry_reformatted", 4}};
    EXPECT_EQ(bullets(build_summary_text(target, Map{}, nullptr, &only_entries, nullptr, NO_HEADINGS)),
              std::vector<std::string>{"Reference list (None): entry font/size/spacing on 4 entries"});
}

// The same spec is passed in every case, but its key may appear only for "spec" and "spec+school".
// For the other sources the headline must name the questionnaire or the template, even though a
// spec is at hand.
TEST(SummaryText, HeadedByTheSourceTheUserChose) {
    TargetProfile target = with_reference_style("APA");
    const specs::StyleSpec spec = apa();  // what the reference style resolves to
    const struct {
        const char* source;
        const char* head;
    } cases[] = {{"spec", "APA-Student"}, {"spec+school", "APA-Student + school template"}, {"user", "questionnaire"},
                 {"ai_import", "AI questionnaire"}, {"school", "school template"},
                 {"user+school", "questionnaire + school template"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        target.source = c.source;
        // One applied change is needed, because an empty map would give an empty text with no
        // headline to compare.
        EXPECT_TRUE(build_summary_text(target, Map{{"font_size_pt", 12}}, &spec, nullptr, nullptr, NO_HEADINGS)
                        .starts_with(std::string("Margent Quire (") + c.head + ") — "));
    }
}

// The wording for a missing earlier value depends on the property: "set to" for size and line
// spacing, "unknown" for alignment, "none" for the indent, "not specified" for paragraph spacing.
// The expected order is neither that of the map literal nor alphabetical: line spacing comes
// before alignment although it is listed after it.
TEST(SummaryText, BeforeValuesThatAreUnknown) {
    EXPECT_EQ(bullets_of(Map{{"font_size_pt", 12}, {"body_alignment", "justify"}, {"line_spacing", 2.0},
                             {"first_line_indent_in", 0.5}, {"space_before_pt", 0}, {"space_after_pt", 6.0},
                             {"abstract_space_before_pt", 12.0}, {"toc_heading_space_after_pt", 0}}),
              (std::vector<std::string>{"Font size: set to 12 pt", "Line spacing: set to double",
                                        "Body alignment: unknown  →  Justified", "First-line indent: none  →  0.50\"",
                                        "Space before paragraph: not specified  →  0 pt",
                                        "Space after paragraph: not specified  →  6.0 pt",
                                        "Abstract space before: not specified  →  12.0 pt",
                                        "Contents heading space after: not specified  →  0 pt"}));
    // A measured zero is a known value and must not read as missing: 0.0 gives "0.00\"" for the
    // indent and "0.0 pt" for spacing, not "none" or "not specified". A test for non-zero instead
    // of for presence would break this.
    DocumentProfile prof;
    prof.space_before_pt = 0.0;
    prof.first_line_indent_in = 0.0;
    prof.caption_space_after_pt = 3.0;
    EXPECT_EQ(bullets_of(Map{{"first_line_indent_in", 0.5}, {"space_before_pt", 12}, {"caption_space_after_pt", 6}},
                         &prof),
              (std::vector<std::string>{"First-line indent: 0.00\"  →  0.50\"",
                                        "Space before paragraph: 0.0 pt  →  12 pt",
                                        "Caption space after: 3.0 pt  →  6 pt"}));
}

// The new margins can come from two places. Sides set in target.page take precedence; with none
// set there, the number in the applied map is shown for all four sides.
TEST(SummaryText, MarginsBulletNamesEachNewSideWhenTheyDiffer) {
    DocumentProfile prof;
    prof.margins["top"] = 1.0;
    prof.margins["bottom"] = 1.0;
    prof.margins["left"] = 1.25;
    prof.margins["right"] = 1.25;
    const std::string measured = "top 1.00\" / bottom 1.00\" / left 1.25\" / right 1.25\"";
    // The target has no margins here, so the 1 in the applied map is what becomes "1.00\" on all
    // four sides".
    EXPECT_EQ(bullets_of(Map{{"margins", 1}}, &prof),
              std::vector<std::string>{"Page margins: " + measured + "  →  1.00\" on all four sides"});

    // Four equal sides in the target fold into the short phrase, giving the same bullet as above.
    TargetProfile same;
    for (const char* k : {"margin_top_in", "margin_bottom_in", "margin_left_in", "margin_right_in"}) same.page[k] = 1.0;
    EXPECT_EQ(bullets_of(Map{{"margins", 1.0}}, &prof, same),
              std::vector<std::string>{"Page margins: " + measured + "  →  1.00\" on all four sides"});

    // One side that differs is enough to list all four. The left value of 1.50 can only come from
    // the target, as the applied map holds just 1.0.
    TargetProfile differ;
    differ.page["margin_top_in"] = 1.0;
    differ.page["margin_bottom_in"] = 1.0;
    differ.page["margin_left_in"] = 1.5;
    differ.page["margin_right_in"] = 1.0;
    EXPECT_EQ(bullets_of(Map{{"margins", 1.0}}, &prof, differ),
              std::vector<std::string>{"Page margins: " + measured +
                                       "  →  top 1.00\" / bottom 1.00\" / left 1.50\" / right 1.00\""});

    // Side margins changed while the target sets no top margin: the bullet
    // still appears, unset sides read as unchanged.
    TargetProfile sides;
    sides.page["margin_left_in"] = 1.5;
    sides.page["margin_right_in"] = 1.5;
    // The empty Value shows that the presence of the "margins" key calls for the bullet, not its
    // content. With no profile, each earlier side reads "n/a".
    EXPECT_EQ(bullets_of(Map{{"margins", Value()}}, nullptr, sides),
              std::vector<std::string>{"Page margins: top n/a / bottom n/a / left n/a / right n/a  →  top unchanged / "
                                       "bottom unchanged / left 1.50\" / right 1.50\""});
}

// These results are nested maps, and the cases go through missing, null and zero entries, since
// each leads to a different wording.
TEST(SummaryText, PageFurnitureBullets) {
    // Location and alignment are left out, so the defaults show: in the header, right-aligned.
    EXPECT_EQ(bullets_of(Map{{"page_number", Map{{"added", 1}}}}),
              std::vector<std::string>{
                  "Page number: automatic PAGE field added to the header (right-aligned in the header)"});
    // Both counts are zero, but the bullet stays and reports the position alone.
    EXPECT_EQ(bullets_of(Map{{"page_number", Map{{"added", 0}, {"replaced", 0}}}}),
              std::vector<std::string>{"Page number: position set (right-aligned in the header)"});
    EXPECT_EQ(bullets_of(Map{{"page_number", Map{{"location", "footer"}, {"alignment", "center"}, {"replaced", 1},
                                                 {"removed_elsewhere", 2}}}}),
              std::vector<std::string>{"Page number: typed number replaced with an automatic PAGE field, 2 page "
                                       "number(s) removed from the other location so two numbers never appear on a "
                                       "page (center-aligned in the footer)"});
    // A page number result that is not a map yields no bullet. This differs from title_page_layout
    // below, where a bare true still gives a general one.
    EXPECT_TRUE(bullets_of(Map{{"page_number", 3}}).empty());

    // Closes every title page layout bullet, whichever clauses come before it, including the
    // general one.
    const std::string tail = ". No empty paragraph was inserted or removed to move anything on the title page.";
    // The distance is given in lines and points, here 3 lines and 72 pt. The null after_pt must
    // drop the clause about the blank line, and the remaining clauses are joined with semicolons.
    EXPECT_EQ(bullets_of(Map{{"title_page_layout", Map{{"changed", true}, {"want_pt", 72.0}, {"lines", 3},
                                                       {"after_pt", Value()}, {"zeroed", true}}}}),
              std::vector<std::string>{"Title page layout: the title now sits 3 lines (72 pt) below the top margin; "
                                       "the extra paragraph spacing between the remaining title page elements was "
                                       "cleared to 0 pt" +
                                       tail});
    // The reverse case: a null want_pt drops the position clause, and after_pt alone gives the 24
    // pt blank line.
    EXPECT_EQ(bullets_of(Map{{"title_page_layout", Map{{"changed", true}, {"want_pt", Value()}, {"after_pt", 24.0}}}}),
              std::vector<std::string>{"Title page layout: one blank line (24 pt) was kept between the title and the "
                                       "author names, as APA Style requires" +
                                       tail});
    // Keys that are absent act like null ones. Line spacing is worded "2x" here, not "double" as
    // in the body bullet.
    EXPECT_EQ(bullets_of(Map{{"title_page_layout", Map{{"changed", true}, {"zeroed", true}, {"line_spacing", 2.0}}}}),
              std::vector<std::string>{"Title page layout: the extra paragraph spacing between the remaining title "
                                       "page elements was cleared to 0 pt; the title page lines were set to 2x line "
                                       "spacing" +
                                       tail});
    EXPECT_EQ(bullets_of(Map{{"title_page_layout", true}}),
              std::vector<std::string>{"Title page layout: position and spacing set" + tail});

    const std::string apa_tail =
        " (all capitals, flush left) + the page number flush right (APA 7 Professional). The short title is taken "
        "from your own paper title and cut at a word boundary to stay within the character limit; no body text was "
        "touched. An existing header of yours is never overwritten.";
    // An empty kind and a missing kind must both read as "apa"; just "mla" switches to the other
    // sentence, checked below.
    for (const Map& r : {Map{{"running_head", "SHORT TITLE"}, {"kind", "apa"}},
                         Map{{"running_head", "SHORT TITLE"}, {"kind", ""}}, Map{{"running_head", "SHORT TITLE"}}})
        EXPECT_EQ(bullets_of(Map{{"running_head", r}}),
                  std::vector<std::string>{"Running head: the header now reads \"SHORT TITLE\"" + apa_tail});
    EXPECT_EQ(bullets_of(Map{{"running_head", Map{{"running_head", "Smith"}, {"kind", "mla"}}}}),
              std::vector<std::string>{"Running head: the header now reads \"Smith\" + the page number, flush right "
                                       "(MLA style). Both come from information already in your document (your name "
                                       "line); no body text was touched."});

    // Two separate keys give two bullets, title page first, each with its own account of the new
    // page.
    EXPECT_EQ(bullets_of(Map{{"title_page_new_page", Map{{"changed", true}, {"new_page", true}}},
                             {"text_new_page", Map{{"changed", true}, {"new_page", true}}}}),
              (std::vector<std::string>{"Title page: a page break was set after the title page block, so the title "
                                        "page now occupies its own page (no paragraph or character was added or "
                                        "removed).",
                                        "Body text: the first paragraph after the abstract now starts on a new page."}));
}

// Reference work shows up in up to three places: a bullet for the list, a separate bullet for
// rewritten entries, and the closing paragraphs.
TEST(SummaryText, ReferenceBulletsAndTheIeeeNote) {
    const TargetProfile ieee = with_reference_style("IEEE");
    // With hanging_applied false the list bullet starts directly at the numbering; the 5 rewritten
    // entries go into their own bullet and not into the list bullet.
    const Map ref{{"hanging_applied", false}, {"numbering_added", 12}, {"rewritten", 5}};
    const std::string text = build_summary_text(ieee, Map{}, nullptr, &ref, nullptr, NO_HEADINGS);
    EXPECT_EQ(bullets(text),
              (std::vector<std::string>{"Reference list (IEEE): 12 entries numbered [1]..",
                                        "Reference entries best-effort rewritten to IEEE citation format: 5 (PLEASE "
                                        "VERIFY each entry — heuristic, covers common journal/book APA patterns "
                                        "only)"}));
    // Fixes the order at the end: scope, the sentence about the reference list on the same line,
    // then the IEEE note as its own paragraph.
    EXPECT_TRUE(text.ends_with("\n\n" + SCOPE + " The changes to the reference list are explained in their own "
                               "comments as well.\n\n" + IEEE_NOTE));

    // Every list clause at once, to hold their order and the "; " between them. There is no
    // rewritten count, so no second bullet is expected.
    const Map all{{"hanging_applied", true}, {"numbering_added", 2}, {"numbering_normalized", 3},
                  {"entry_reformatted", 4}, {"entry_spacing_applied", 5}};
    EXPECT_EQ(bullets(build_summary_text(ieee, Map{}, nullptr, &all, nullptr, NO_HEADINGS)),
              std::vector<std::string>{"Reference list (IEEE): hanging indent applied; 2 entries numbered [1]..; 3 "
                                       "list markers changed to [n]; entry font/size/spacing on 4 entries; space "
                                       "before/after on 5 entries"});

    // A rewrite alone is reported as well, with the note.
    const Map rewrite_only{{"rewritten", 3}};
    const std::string other =
        build_summary_text(ieee, Map{{"font_size_pt", 12}}, nullptr, &rewrite_only, nullptr, NO_HEADINGS);
    EXPECT_EQ(bullets(other),
              (std::vector<std::string>{"Font size: set to 12 pt",
                                        "Reference entries best-effort rewritten to IEEE citation format: 3 (PLEASE "
                                        "VERIFY each entry — heuristic, covers common journal/book APA patterns "
                                        "only)"}));
    // The note follows the scope directly. The sentence about the list's own comments is absent,
    // because a rewrite alone produces no list bullet.
    EXPECT_TRUE(other.ends_with(SCOPE + "\n\n" + IEEE_NOTE));

    // The style name is matched by case: the same 5 rewritten entries under "ieee" bring no note,
    // so the text ends with the sentence about the reference list.
    const TargetProfile lower = with_reference_style("ieee");
    EXPECT_TRUE(build_summary_text(lower, Map{}, nullptr, &ref, nullptr, NO_HEADINGS).ends_with("as well."));
}

// The warning stands only where every heading formatted had no heading
// style, and gives the numbering advice of the guide in use.
TEST(SummaryText, InferredHeadingHierarchyAddsAWarning) {
    const specs::StyleSpec spec = apa();
    // What triggers the warning is pseudo_formatted equalling formatted, 4 of 4. The
    // hierarchy_inferred flag is false here and the warning is still expected.
    const Map head{{"formatted", 4}, {"pseudo_formatted", 4}, {"hierarchy_inferred", false}};
    const auto lines = bullets(build_summary_text(TargetProfile{}, Map{}, &spec, nullptr, nullptr, head));
    // ASSERT and not EXPECT, because the lines below index into the vector and would read past its
    // end if the warning were missing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "Section headings formatted per APA-Student (bold / alignment / numbering as applicable): 4 heading(s)");
    EXPECT_TRUE(lines[1].starts_with("Headings were detected as bold paragraphs WITHOUT heading styles"));
    EXPECT_TRUE(lines[1].ends_with("PLEASE VERIFY the section levels."));
    EXPECT_EQ(lines[1].find("I./A./1)"), std::string::npos) << "APA numbers no heading";

    // Only 1 of the 4 headings had no style, so the section headings bullet stands alone.
    const Map some_styled{{"formatted", 4}, {"pseudo_formatted", 1}, {"hierarchy_inferred", false}};
    EXPECT_EQ(bullets(build_summary_text(TargetProfile{}, Map{}, &spec, nullptr, nullptr, some_styled)).size(), 1u);

    // The same heading counts under an IEEE key: the warning must now include the I./A./1)
    // numbering advice that the APA one leaves out.
    specs::StyleSpec ieee;
    ieee.key = "IEEE-Conference";
    const auto ieee_lines = bullets(build_summary_text(TargetProfile{}, Map{}, &ieee, nullptr, nullptr, head));
    ASSERT_EQ(ieee_lines.size(), 2u);
    EXPECT_NE(ieee_lines[1].find("For correct I./A./1) sub-section numbering"), std::string::npos);
}

// Covers the comment on the reference list itself. It uses the same clauses as the summary for
// hanging indent and numbering, but selects what to report separately and returns an empty string
// when none of it applies.
TEST(ReferencesComment, NamesOnlyWhatWasDone) {
    const TargetProfile apa_refs = with_reference_style("APA");
    const TargetProfile ieee = with_reference_style("IEEE");
    EXPECT_EQ(references_comment_text(apa_refs, Map{{"hanging_applied", true}}),
              "References formatted per APA: hanging indent applied");
    EXPECT_EQ(references_comment_text(ieee, Map{{"hanging_applied", true}, {"numbering_added", 12},
                                                {"numbering_normalized", 3}}),
              "References formatted per IEEE: hanging indent applied; 12 entries numbered [1]..; 3 list markers "
              "changed to [n]");
    // A false flag leaves no clause and no stray separator in front of the next one.
    EXPECT_EQ(references_comment_text(ieee, Map{{"hanging_applied", false}, {"numbering_normalized", 3}}),
              "References formatted per IEEE: 3 list markers changed to [n]");
    EXPECT_EQ(references_comment_text(ieee, Map{{"numbering_stripped", 4}}),
              "References formatted per IEEE: 4 typed reference number(s) removed");
    // Reformatted entries alone give no comment here, although the summary does report them in its
    // list bullet.
    EXPECT_EQ(references_comment_text(ieee, Map{{"entry_reformatted", 3}}), "");
    // Two clauses about numbers that are easy to confuse: numbers typed into the text of 2
    // entries, and Word's automatic numbering on 5 entries.
    EXPECT_EQ(references_comment_text(apa_refs, Map{{"numbering_stripped", 2}, {"list_numbering_removed", 5}}),
              "References formatted per APA: 2 typed reference number(s) removed; Word's list numbering removed from 5 "
              "entries, their hanging indent written on each entry");
    // Numbers the text cites are kept, down to a single entry cited by number.
    EXPECT_EQ(references_comment_text(apa_refs, Map{{"numbers_kept", 1}, {"number_citations", 2}}),
              "References formatted per APA: the numbers of 1 entries kept: the text cites them by number (2 "
              "citation(s)); change those citations to APA's author citations first, then remove the numbers");
    // A reference manager's list: what to set in the program, nothing claimed as done to the entries.
    const std::string managed = references_comment_text(ieee, Map{{"reference_manager", "Zotero"}});
    // rfind with position 0 can match only at the start, so this is a prefix check. The text is
    // streamed into the failure message because only fragments of it are compared.
    EXPECT_EQ(managed.rfind("This reference list is made by Zotero", 0), 0u) << managed;
    EXPECT_NE(managed.find("Set the citation style in Zotero to IEEE"), std::string::npos) << managed;
    // No heading_written is given, so the comment must not mention a heading at all; the next case
    // supplies one and expects its wording to be taken over unchanged.
    EXPECT_EQ(managed.find("heading"), std::string::npos) << managed;
    // Its heading is the author's: what the fix wrote on it is said.
    const std::string centred =
        references_comment_text(ieee, Map{{"reference_manager", "Word"}, {"heading_written", "centered, bold"}});
    EXPECT_NE(centred.find("Its heading was formatted: centered, bold."), std::string::npos) << centred;
}

}  // namespace
}  // namespace mq::engine::fixer
