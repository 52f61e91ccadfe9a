#include "engine/formatting/structural_map.h"

#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using namespace test;

// One line of a test document: its text and the size of its bold type, 0 for
// a plain line.
struct Line {
    std::string text;
    int bold_pt = 0;
};

std::string body_of(const std::vector<Line>& lines) {
    std::string body;
    for (const Line& l : lines) {
        const std::string rpr =
            l.bold_pt ? "<w:b/><w:sz w:val=\"" + std::to_string(l.bold_pt * 2) + "\"/>" : std::string();
        body += para(run(l.text, rpr));
    }
    return body;
}

// (text, level) in the map's order.
std::vector<std::pair<std::string, int>> entries_of(const std::vector<docx::Paragraph>& paras, const LevelMap& map) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : map)
        for (const auto& p : paras)
            if (p.element() == e.element) out.emplace_back(p.text(), e.level);
    return out;
}

using Entries = std::vector<std::pair<std::string, int>>;

TEST(StructuralHeadingMap, PseudoHeadingsAndNumberedLines) {
    struct Case {
        const char* label;
        std::vector<Line> lines;
        Entries expected;
    };
    const Case cases[] = {
        {"numbered lines only",
         {{"1. Introduction"}, {"2. Method"}, {"2.1 Sample"}, {"2.2 Procedure"}, {"3. Results"}},
         {{"1. Introduction", 1}, {"2. Method", 1}, {"3. Results", 1}, {"2.1 Sample", 2}, {"2.2 Procedure", 2}}},
        {"numbered lines below two pseudo tiers",
         {{"Part One", 16}, {"Background", 14}, {"1. Introduction"}, {"1.1 Scope"}, {"2. Method"}},
         {{"Part One", 1}, {"Background", 2}, {"1. Introduction", 3}, {"2. Method", 3}, {"1.1 Scope", 4}}},
        {"matter title in the largest tier is dropped and levels close up",
         {{"References", 16}, {"Method", 14}, {"Results", 14}},
         {{"Method", 1}, {"Results", 1}}},
        {"matter titles in several forms",
         {{"Table of Contents", 14}, {"Keywords", 14}, {"参考文献", 14}, {"Method", 14}},
         {{"Method", 1}}},
        {"top numbers skip", {{"1. A"}, {"2. B"}, {"4. C"}}, {}},
        {"top numbers do not start at 1", {{"2. B"}, {"3. C"}}, {}},
        {"a single top-level line", {{"1. Introduction"}, {"1.1 Scope"}}, {}},
        {"restart at 1 passes", {{"1. A"}, {"2. B"}, {"1. C"}}, {{"1. A", 1}, {"2. B", 1}, {"1. C", 1}}},
        {"a bold numbered line does not count in the sequence",
         {{"1. Introduction", 14}, {"2. Method"}, {"3. Results"}},
         {{"1. Introduction", 1}}},
        {"deeper lines need a present top number",
         {{"1. A"}, {"2. B"}, {"3.1 Limits"}, {"1.1 Scope"}},
         {{"1. A", 1}, {"2. B", 1}, {"1.1 Scope", 2}}},
        {"six deep is capped at 5",
         {{"1. A"}, {"2. B"}, {"1.1.1.1.1.1 Deep"}},
         {{"1. A", 1}, {"2. B", 1}, {"1.1.1.1.1.1 Deep", 5}}},
        {"four pseudo tiers push numbered lines to 5",
         {{"T1", 20}, {"T2", 18}, {"T3", 16}, {"T4", 14}, {"1. A"}, {"2. B"}, {"2.1 C"}},
         {{"T1", 1}, {"T2", 2}, {"T3", 3}, {"T4", 4}, {"1. A", 5}, {"2. B", 5}, {"2.1 C", 5}}},
        {"seven pseudo tiers are not capped",
         {{"T1", 24}, {"T2", 22}, {"T3", 20}, {"T4", 18}, {"T5", 16}, {"T6", 14}, {"T7", 12}, {"1. A"}, {"2. B"}},
         {{"T1", 1}, {"T2", 2}, {"T3", 3}, {"T4", 4}, {"T5", 5}, {"T6", 6}, {"T7", 7}, {"1. A", 5}, {"2. B", 5}}},
        {"plain body text", {{"This is a sentence."}, {"Another one."}}, {}},
        {"the column line over a contents or a list of figures",
         {{"Section\tPage", 14}, {"Method", 14}, {"Figure\t\tPage", 14}, {"Results", 14}},
         {{"Method", 1}, {"Results", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each numbered line heads some text, as a section's does.
        std::vector<Line> lines;
        for (const Line& l : c.lines) {
            lines.push_back(l);
            if (std::isdigit(static_cast<unsigned char>(l.text[0]))) lines.push_back({"Text of the section."});
        }
        Doc d(body_of(lines), normal());
        const auto paras = d.paras();
        EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), c.expected);
    }
}

// Numbered lines of one depth with no text between them are the steps of a
// procedure; a deeper line right under its parent still heads a section.
TEST(StructuralHeadingMap, StepsOfAProcedureAreNoHeadings) {
    Doc steps(body_of({{"The steps are these:"}, {"1. Find a point"}, {"2. Draw the diagram"}, {"3. Compare them"},
                       {"Text after the steps."}}),
              normal());
    EXPECT_TRUE(structural_heading_map(steps.paras()).empty());
    Doc sections(body_of({{"1. Introduction"}, {"Text of the section."}, {"2. Method"}, {"2.1 Sample"},
                          {"Text of the section."}}),
                 normal());
    EXPECT_EQ(entries_of(sections.paras(), structural_heading_map(sections.paras())),
              (Entries{{"1. Introduction", 1}, {"2. Method", 1}, {"2.1 Sample", 2}}));
}

TEST(StructuralHeadingMap, ExclusionsAndEmptyInput) {
    Doc d(body_of({{"Paper Title", 18}, {"Method", 14}, {"1. Introduction"}, {"2. Method"}, {"3. Results"}}), normal());
    const auto paras = d.paras();
    const ElementSet exclude{paras[0].element(), paras[2].element()};
    // The excluded "1. Introduction" leaves 2, 3, which does not start at 1.
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras, std::nullopt, exclude)), (Entries{{"Method", 1}}));
    EXPECT_TRUE(structural_heading_map({}).empty());
}

TEST(StructuralHeadingMap, SizeFloorIsPassedOn) {
    Doc d(body_of({{"Method", 12}, {"Results", 14}}), normal());
    const auto paras = d.paras();
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), (Entries{{"Method", 2}, {"Results", 1}}));
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras, 13.0)), (Entries{{"Results", 1}}));
}

// The maps keep what they read of each paragraph for the next map over the
// same paragraphs: an edit of a paragraph's text or type between two maps,
// or a map over a part of the list, reads the paragraphs as they now are.
TEST(StructuralHeadingMap, ReadsTheParagraphsAsTheyAreAfterAnEdit) {
    Doc d(body_of({{"Method", 14}, {"Results", 14}, {"Discussion", 12}, {"Text of the section, set plain."}}), normal());
    auto paras = d.paras();
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)),
              (Entries{{"Method", 1}, {"Results", 1}, {"Discussion", 2}}));
    // A part of the list, then the whole again: the same readings.
    const std::vector<docx::Paragraph> first_two(paras.begin(), paras.begin() + 2);
    EXPECT_EQ(entries_of(first_two, structural_heading_map(first_two)), (Entries{{"Method", 1}, {"Results", 1}}));

    paras[1].runs()[0].set_bold(false);  // a formatting edit
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), (Entries{{"Method", 1}, {"Discussion", 2}}));
    paras[0].runs()[0].set_text("Method ends in a sentence.");  // a text edit
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), (Entries{{"Discussion", 1}}));
    paras[3].runs()[0].set_text("Closing");
    paras[3].runs()[0].set_bold(true);
    paras[3].runs()[0].font().set_size_text("28");
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), (Entries{{"Discussion", 2}, {"Closing", 1}}));

    // The title kept out, said again over the text, is kept out with it
    // until its text changes.
    Doc t(body_of({{"Paper Title", 14}, {"Opening text."}, {"Paper Title", 14}, {"Results", 14}}), normal());
    auto lines = t.paras();
    const ElementSet title{lines[0].element()};
    EXPECT_EQ(entries_of(lines, structural_heading_map(lines, std::nullopt, title)), (Entries{{"Results", 1}}));
    lines[2].runs()[0].set_text("Method");
    EXPECT_EQ(entries_of(lines, structural_heading_map(lines, std::nullopt, title)),
              (Entries{{"Method", 1}, {"Results", 1}}));
}

// The look reading keeps what it reads of a line whatever the list (its
// look, its heading's shape) for the document as it is: a line edited
// between two maps is read again.
TEST(StructuralHeadingMap, LinesSetApartByColourAreReadAgainAfterAnEdit) {
    const std::string blue = "<w:color w:val=\"2E74B5\"/>";
    const std::string text =
        "The running text under the line, long enough to be a paragraph of its own and set plain.";
    Doc d(para(run("Scope", blue)) + para(run(text)) + para(run("Sources", blue)) + para(run(text)) +
              para(run("Limits", blue)) + para(run(text)),
          normal());
    auto paras = d.paras();
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), (Entries{{"Scope", 1}, {"Sources", 1}, {"Limits", 1}}));
    paras[2].runs()[0].set_text("www.example.org");  // a link heads nothing
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), (Entries{{"Scope", 1}, {"Limits", 1}}));
    paras[4].runs()[0].set_text("(3)");  // nor does a number alone; one line left is no look of the paper's
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), Entries{});
}

// The sizes a line is drawn at are kept for the next map: a line set back
// to the running text's size between two maps heads nothing, and set large
// again heads its section again.
TEST(StructuralHeadingMap, LinesSetApartBySizeAreReadAgainAfterAnEdit) {
    const std::string large = "<w:sz w:val=\"32\"/>";
    const std::string body_size = "<w:sz w:val=\"24\"/>";
    const std::string text = para(run(
        "The running text under the line, long enough to be a paragraph of its own, set plain at the size "
        "the whole of the paper's text is drawn at",
        body_size));
    Doc d(para(run("Scope", large)) + text + para(run("Sources", large)) + text + para(run("Limits", large)) + text,
          normal());
    auto paras = d.paras();
    const Entries all{{"Scope", 1}, {"Sources", 1}, {"Limits", 1}};
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), all);
    paras[2].runs()[0].font().set_size_text("24");
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), (Entries{{"Scope", 1}, {"Limits", 1}}));
    paras[2].runs()[0].font().set_size_text("32");
    EXPECT_EQ(entries_of(paras, structural_heading_map(paras)), all);
}

}  // namespace
}  // namespace mq::engine::formatting
