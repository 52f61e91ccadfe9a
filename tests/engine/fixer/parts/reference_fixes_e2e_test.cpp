// Whole fixes of small papers whose reference lists are marked the ways real
// papers mark them: by Word's own list numbering, by typed markers with no
// space after them, or by a reference manager's bibliography field. Each
// entry ends up with exactly one marker of the target's kind (or none), the
// comment says what changed, and a second fix finds nothing to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../writers/fixture.h"
#include "core/fs.h"
#include "docx/document.h"
#include "docx/package.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/driver/fix_preview.h"
#include "engine/questionnaire/spec_target.h"
#include "reference_papers.h"
#include "support/docx_builder.h"
#include "support/render.h"
#include <nlohmann/json.hpp>

#include "core/json.h"

namespace mq::engine::fixer {
namespace {

using namespace test::refs;

std::vector<std::string> entry_texts(const std::string& path) {
    const docx::Document doc = docx::Document::open(path);
    std::vector<std::string> out;
    bool in_list = false;
    for (const docx::Paragraph& p : doc.paragraphs()) {
        if (p.text() == "References") {
            in_list = true;
            continue;
        }
        if (in_list && !p.text().empty()) out.push_back(p.text());
    }
    return out;
}

// The plan's lines about the reference list and the headings: what these
// papers are about (the rest of a paper's page setup is other tests' matter).
ChangeLines reference_and_heading_lines(const std::string& path, const TargetProfile& target) {
    ChangeLines out;
    for (const std::string& line : compute_changes(path, target))
        if (line.rfind("Reference", 0) == 0 || line.rfind("Level ", 0) == 0) out.push_back(line);
    return out;
}

std::string part_xml(const std::string& path, const std::string& name) {
    const docx::Document doc = docx::Document::open(path);
    const docx::Part* part = doc.package().part(name);
    return part ? part->bytes() : "";
}

struct Case {
    RefPaper paper;
    std::vector<std::string> want_entries;
    std::function<void(const std::string& copy)> check_xml;
};

std::vector<Case> cases() {
    return {
        {word_numbered_plain_ieee(),
         {IEEE_ENTRIES[0], IEEE_ENTRIES[1], IEEE_ENTRIES[2]},
         [](const std::string& copy) {
             const std::string numbering = part_xml(copy, "/word/numbering.xml");
             // The list's own w:num draws "[1]"; the shared definition keeps "1.".
             EXPECT_NE(numbering.find("<w:lvlOverride w:ilvl=\"0\"><w:lvl w:ilvl=\"0\">"), std::string::npos)
                 << numbering;
             EXPECT_NE(numbering.find("w:val=\"[%1]\""), std::string::npos) << numbering;
             EXPECT_NE(numbering.find("<w:lvlText w:val=\"%1.\"/>"), std::string::npos) << numbering;
             EXPECT_NE(part_xml(copy, "/word/comments.xml").find("Word's list numbering of 3 entries now draws [n]"),
                       std::string::npos);
         }},
        {word_numbered_bracket_ieee(), {IEEE_ENTRIES[0], IEEE_ENTRIES[1], IEEE_ENTRIES[2]}, {}},
        {word_numbered_apa(),
         {APA_ENTRIES[0], APA_ENTRIES[1], APA_ENTRIES[2]},
         [](const std::string& copy) {
             const std::string doc = part_xml(copy, "/word/document.xml");
             EXPECT_NE(doc.find("<w:numPr><w:numId w:val=\"0\"/></w:numPr>"), std::string::npos);
             EXPECT_NE(doc.find("w:hanging=\"720\""), std::string::npos);
             EXPECT_NE(part_xml(copy, "/word/comments.xml").find("Word's list numbering removed from 3 entries"),
                       std::string::npos);
         }},
        {unspaced_markers_ieee(),
         {"[1] " + IEEE_ENTRIES[0], "[2] " + IEEE_ENTRIES[1], "[3]\t" + IEEE_ENTRIES[2]},
         {}},
        {unspaced_markers_apa(), {APA_ENTRIES[0], APA_ENTRIES[1], "2020. Annual report of the board. Board Press."}, {}},
        // Shift+Enter inside an entry keeps it one entry with one marker (its
        // line break stays); a line that starts with a marker is an entry of
        // its own.
        {RefPaper{"Shift+Enter lines in an IEEE list", target_from_spec("IEEE-Conference"),
                  test::para(test::run("A. Author, \u201CA study of things,\u201D J. Stuff, vol. 3, no. 2,") + "<w:r><w:br/></w:r>" +
                       test::run("pp. 1\u201310, 2020.")) +
                      test::para(test::run(IEEE_ENTRIES[1]) + "<w:r><w:br/></w:r>" + test::run("[3] " + IEEE_ENTRIES[2]))},
         {"[1] A. Author, \u201CA study of things,\u201D J. Stuff, vol. 3, no. 2,\npp. 1\u201310, 2020.",
          "[2] " + IEEE_ENTRIES[1], "[3] " + IEEE_ENTRIES[2]},
         {}},
        {zotero_list_ieee(),
         {APA_ENTRIES[0], APA_ENTRIES[1], APA_ENTRIES[2]},
         [](const std::string& copy) {
             EXPECT_NE(part_xml(copy, "/word/comments.xml").find("This reference list is made by Zotero"),
                       std::string::npos);
         }},
    };
}

TEST(ReferenceFixes, EveryEntryGetsOneMarkerOfTheTargetsKindAndASecondFixWritesNothing) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.paper.name);
        const std::string in = testing::temp_path("paper.docx");
        c.paper.write(in);
        const std::string first = dirname(in) + "/first.docx";
        fix_docx(in, first, c.paper.target);
        EXPECT_EQ(entry_texts(first), c.want_entries);
        if (c.check_xml) c.check_xml(first);

        // The fixed copy comes to rest: its check asks for nothing more.
        EXPECT_EQ(reference_and_heading_lines(first, c.paper.target), ChangeLines{});
        const std::string second = dirname(in) + "/second.docx";
        const Map summary = fix_docx(first, second, c.paper.target);
        EXPECT_EQ(entry_texts(second), c.want_entries);
        for (const char* key : {"reference_numbering_added", "reference_numbering_normalized",
                                "reference_numbering_stripped", "reference_list_labels_bracketed",
                                "reference_list_numbering_removed"})
            EXPECT_EQ(*summary.find(key), Value(0)) << key;
    }
}

// As LibreOffice draws them: no entry shows two markers, no word is lost or
// added beyond the markers, and the section heading stays centred.
TEST(ReferenceFixes, TheCopiesDrawOneMarkerPerEntry) {
    namespace render = testing::render;
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    std::vector<render::Pair> pairs;
    std::vector<std::string> names;
    for (const Case& c : cases()) {
        const std::string in = testing::temp_path("paper.docx");
        c.paper.write(in);
        const std::string out = dirname(in) + "/fixed.docx";
        const Map summary = fix_docx(in, out, c.paper.target);
        render::Allowances allowed = render::Allowances::from_summary(to_ordered_json(Value(summary)));
        // Word's list labels made "[n]" or switched off are marker changes too.
        for (const char* key : {"reference_list_labels_bracketed", "reference_list_numbering_removed"})
            if (summary.find(key)->as_int().value_or(0) > 0) allowed.reference_markers = true;
        pairs.push_back({in, out, allowed});
        names.push_back(c.paper.name);
    }
    const std::vector<render::Differences> diffs = render::render_and_compare(pairs, testing::temp_path("render"));
    for (std::size_t i = 0; i < diffs.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(diffs[i].count(render::Kind::doubled_markers), 0u) << diffs[i].describe();
        // A marker glued to its word ("(1)Adams,") comes apart from it, which
        // the comparison reads as a word replaced; elsewhere no word changes.
        if (names[i].find("without a space") == std::string::npos) {
            EXPECT_EQ(diffs[i].count(render::Kind::words_lost), 0u) << diffs[i].describe();
            EXPECT_EQ(diffs[i].count(render::Kind::words_added), 0u) << diffs[i].describe();
        }
        EXPECT_EQ(diffs[i].count(render::Kind::labels_vanished), 0u) << diffs[i].describe();
    }
}


// An empty paragraph in a heading style (a thesis template's carrier of a
// section break) is no heading: the fix writes nothing into it, and the
// chapter after it keeps its place.
TEST(SectionHeadings, AnEmptyHeadingParagraphIsLeftExactlyAsItIs) {
    using test::named_style, test::para, test::pstyle, test::run;
    const std::string styles = test::normal() +
                               named_style("H1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    const std::string text = "This is a sentence of body text in the paper, long enough to read as one.";
    const std::string empty = "<w:p><w:pPr><w:pStyle w:val=\"H1\"/><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
                              "</w:sectPr></w:pPr></w:p>";
    const std::string body =
        para(run(text)) + empty + para(run("Introduction"), pstyle("H1")) + para(run(text));
    const std::string in = testing::temp_path("paper.docx");
    testing::DocxBuilder().body(body).styles(styles).write(in);
    const std::string out = dirname(in) + "/fixed.docx";
    fix_docx(in, out, target_from_spec("APA-Student"));

    const docx::Document doc = docx::Document::open(out);
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    // Its section may take the page setup; the paragraph itself gains no
    // spacing, numbering, outline level, alignment or text.
    std::vector<std::string> children;
    for (const docx::Element& c : paras[1].element().children()) children.push_back(test::xml(c).substr(0, 10));
    ASSERT_EQ(children.size(), 1u);
    std::vector<std::string> props;
    for (const docx::Element& c : paras[1].ppr().children()) props.push_back(test::xml(c).substr(0, 10));
    EXPECT_EQ(props, (std::vector<std::string>{"<w:pStyle ", "<w:sectPr>"}));
    EXPECT_EQ(paras[1].text(), "");
}


}  // namespace
}  // namespace mq::engine::fixer
