/*
 * Checks that paragraphs reaching outside their column are pulled back to its edges once a section
 * has been set in narrower columns. The order of calls matters: line widths are measured first,
 * the section is changed, and the old widths are handed to the function so it can tell which
 * sections became narrower. The returned list holds the paragraphs that were altered.
 */
#include "engine/fixer/writers/paragraph_bounds.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/qname.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;
using docx::w;

// The text is 12240 - 2 × 1440 = 9360 twips wide. Two columns with a gap of 720 leave (9360 - 720)
// / 2 = 4320 for each.
const std::string SECT = "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                         "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

// Needs a w:sectPr directly in the body. It appends a new w:cols without looking for an existing
// one, so call it once per document.
void set_columns(docx::Document& doc, int n) {
    docx::Element cols = doc.body().child(w("sectPr")).append_new(w("cols"));
    cols.set_attr(w("num"), std::to_string(n));
    cols.set_attr(w("space"), "720");
}

TEST(KeepParagraphsInColumns, OwnNegativeIndentsAreSetToTheColumnsEdges) {
    struct Case {
        const char* label;
        std::string ind;    // the paragraph's own w:ind
        std::string after;  // empty: as it was
    };
    // A hanging line starts at left minus hanging: 200 - 720 = -520 is outside, so hanging is cut
    // to 200 and the line starts at 0. In the last case the line starts at 567 - 568 = -1 and the
    // right side reaches 100 out, both small enough to be left as they are.
    const Case cases[] = {
        {"negative right", "<w:ind w:right=\"-811\"/>", "<w:pPr><w:ind w:right=\"0\"/></w:pPr>"},
        {"negative start and end", "<w:ind w:start=\"-360\" w:end=\"-360\"/>",
         "<w:pPr><w:ind w:start=\"0\" w:end=\"0\"/></w:pPr>"},
        {"hanging past the edge", "<w:ind w:left=\"200\" w:hanging=\"720\"/>",
         "<w:pPr><w:ind w:left=\"200\" w:hanging=\"200\"/></w:pPr>"},
        {"negative left with a first line", "<w:ind w:left=\"-720\" w:firstLine=\"360\"/>",
         "<w:pPr><w:ind w:left=\"0\" w:firstLine=\"360\"/></w:pPr>"},
        {"a list's hanging indent inside its left one", "<w:ind w:left=\"720\" w:hanging=\"360\"/>", ""},
        {"indents inside the column", "<w:ind w:left=\"360\" w:right=\"360\" w:firstLine=\"720\"/>", ""},
        {"a twip past the edge stays in the gap", "<w:ind w:left=\"567\" w:right=\"-100\" w:hanging=\"568\"/>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(run("Text"), c.ind) + SECT);
        const std::string was = d.ppr();
        // Must be taken before set_columns, or the section would not count as narrowed and no
        // indent would be touched.
        const LineWidths before = line_widths(d.doc());
        set_columns(d.doc(), 2);
        const std::vector<docx::Paragraph> pulled = keep_paragraphs_in_columns(d.doc(), before);
        EXPECT_EQ(d.ppr(), c.after.empty() ? was : c.after);
        EXPECT_EQ(pulled.size(), c.after.empty() ? 0u : 1u);
        // Measured again now, the widths equal the current ones, so a second pass has to find
        // nothing.
        EXPECT_TRUE(keep_paragraphs_in_columns(d.doc(), line_widths(d.doc())).empty());
    }
}

// One column leaves the margin for a hanging line; a section whose lines
// the fix did not narrow keeps what its author set.
TEST(KeepParagraphsInColumns, OnlyNarrowedSectionsInColumns) {
    const std::string p = para(run("Text"), "<w:ind w:right=\"-811\"/>");
    {
        Doc d(p + SECT);
        const LineWidths before = line_widths(d.doc());
        // The line shrinks from 9360 to 8800 twips, but there is still one column, so the negative
        // indent stays.
        d.doc().body().child(w("sectPr")).child(w("pgMar")).set_attr(w("left"), "2000");
        EXPECT_TRUE(keep_paragraphs_in_columns(d.doc(), before).empty());
    }
    {
        Doc d(p + SECT);
        // Here there are two columns, but the widths are measured after they were set, so nothing
        // counts as narrowed.
        set_columns(d.doc(), 2);
        EXPECT_TRUE(keep_paragraphs_in_columns(d.doc(), line_widths(d.doc())).empty());
    }
}

}  // namespace
}  // namespace mq::engine::fixer
