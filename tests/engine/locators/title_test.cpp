/*
 * Builds small documents in memory from XML fragments and checks which paragraph doc_title_index
 * names as the title. The case table starts from a title that passes (centred, bold, larger than
 * the text, enough text after it) and varies it by a property or two per case. The later tests
 * hold that asking leaves the body unchanged and that asking again on the same document follows
 * edits made in between. Every test uses the one style sheet from title_styles, so a style id
 * named in a case has to be defined there. Indices count from 0 over all body paragraphs, blank
 * ones included.
 */
#include "engine/locators/title.h"

#include <gtest/gtest.h>

#include "docx/qname.h"
#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

// Direct paragraph alignment. Callers place it after a pStyle and before an outlineLvl, which is
// the order WordprocessingML gives the children of pPr.
const std::string CENTER = "<w:jc w:val=\"center\"/>";

// w:sz counts half-points, so 32 stands for 16 pt and 24 for 12 pt. Size and weight are written on
// the run itself and therefore override whatever the paragraph's style says.
std::string sized(const std::string& text, int half_points, bool bold = false) {
    return run(text, std::string(bold ? "<w:b/>" : "") + "<w:sz w:val=\"" + std::to_string(half_points) + "\"/>");
}
// A centred, bold 16 pt title.
std::string title16(const std::string& ppr_extra = {}) { return para_xml(sized("A Study of Things", 32, true), ppr_extra + CENTER); }
// Neither bold nor aligned, and 24 half-points against the title's 32, so these lines never
// compete with title16 for the largest size.
std::string body12(const std::string& text) { return para_xml(sized(text, 24)); }

// Each style supplies only part of what a title needs, and the cases add the rest directly. Title
// centres and is bold but has no size; Big is bold at 18 pt but has no alignment; FromBase has no
// formatting of its own and is centred only through its base. Giving one of them more would let a
// case pass for the wrong reason.
std::string title_styles() {
    return normal_style() + pstyle("Title", "Title", "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/></w:rPr>") +
           pstyle("Heading1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
           pstyle("CenteredBase", "Centered base", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>") +
           pstyle("FromBase", "From base", "<w:basedOn w:val=\"CenteredBase\"/>") +
           pstyle("Centered", "Centered", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>") +
           pstyle("Big", "Big", "<w:rPr><w:b/><w:sz w:val=\"36\"/></w:rPr>");
}

// Outside the title style, the title must be larger than all later text: a later 32 against its 32
// already rules it out, as does 33. In the title style size no longer decides, so 24 passes both
// beside 24 and below a later 32. Bold need only cover part of the text, but bold on a blank run
// does not count.
TEST(DocTitle, GatesInOrder) {
    struct Case {
        const char* name;
        std::string body;
        // An index into all body paragraphs: two blank ones before the title make it 2. Empty
        // means that the document has no title.
        std::optional<int> expected;
    };
    // Two paragraphs with text are the fewest that let a title stand; the cases with one, or with
    // one and two blanks, expect none.
    const std::string two_body = body12("First body paragraph.") + body12("Second body paragraph.");
    const Case cases[] = {
        {"empty document", "", std::nullopt},
        {"only blank paragraphs", para("") + para("   ") + para("\u00a0"), std::nullopt},
        {"one paragraph after the title", title16() + body12("Only one."), std::nullopt},
        {"two body paragraphs after", title16() + two_body, 0},
        {"blank paragraphs before", para("") + para(" ") + title16() + two_body, 2},
        {"blank paragraphs do not count as text after", title16() + body12("One.") + para("") + para(""), std::nullopt},
        {"heading 1 style", para_xml(sized("A Study", 32, true), "<w:pStyle w:val=\"Heading1\"/>" + CENTER) + two_body,
         std::nullopt},
        {"outline level on a plain paragraph", para_xml(sized("A Study", 32, true), CENTER + "<w:outlineLvl w:val=\"0\"/>") + two_body,
         std::nullopt},
        {"title style, bold and centred through it",
         para_xml(sized("A Study", 40), "<w:pStyle w:val=\"Title\"/>") + body12("Body.") +
             para_xml(sized("Method", 28, true)) + body12("More body."),
         0},
        {"later heading of the same size", title16() + body12("Body.") + para_xml(sized("Method", 32, true)), std::nullopt},
        // A fix sets the title's size to the body's: in the title style it
        // is still the title, and a second fix leaves it alone.
        {"title style as large as the text",
         para_xml(sized("A Study", 24), "<w:pStyle w:val=\"Title\"/>") + two_body, 0},
        {"title style, the headings larger",
         para_xml(sized("A Study", 24), "<w:pStyle w:val=\"Title\"/>") + body12("Body.") +
             para_xml(sized("Method", 32, true)) + body12("More body."),
         0},
        {"later paragraph larger", title16() + body12("Body.") + para_xml(sized("Method", 33)), std::nullopt},
        {"partly bold title", para_xml(sized("A Study ", 32, true) + sized("of Things", 32), CENTER) + two_body, 0},
        {"no bold anywhere", para_xml(sized("A Study", 32), CENTER) + two_body, std::nullopt},
        {"bold only on a blank run", para_xml(sized(" ", 32, true) + sized("A Study", 32), CENTER) + two_body, std::nullopt},
        {"centred through the base style",
         para_xml(sized("A Study", 32, true), "<w:pStyle w:val=\"FromBase\"/>") + two_body, 0},
        {"centred through its own style", para_xml(sized("A Study", 32, true), "<w:pStyle w:val=\"Centered\"/>") + two_body, 0},
        {"size from the style chain", para_xml(run("A Study"), "<w:pStyle w:val=\"Big\"/>" + CENTER) + two_body, 0},
        {"no size anywhere", para_xml(run("A Study", "<w:b/>"), CENTER) + two_body, std::nullopt},
        {"later paragraphs without a size", title16() + para("Body one.") + para("Body two."), 0},
        {"justified", para_xml(sized("A Study", 32, true), "<w:jc w:val=\"both\"/>") + two_body, std::nullopt},
        {"left", para_xml(sized("A Study", 32, true), "<w:jc w:val=\"left\"/>") + two_body, std::nullopt},
        {"no alignment", para_xml(sized("A Study", 32, true)) + two_body, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, so no remembered answer can pass from one case to the
        // next.
        auto doc = open(DocxBuilder().styles(title_styles()).body(c.body));
        EXPECT_EQ(doc_title_index(doc), c.expected);
    }
}

TEST(DocTitle, ReadingLeavesTheDocumentAlone) {
    auto doc = open(DocxBuilder().styles(title_styles()).body(title16() + body12("a") + body12("b")));
    std::string before = docx::serialize_element(doc.body());
    EXPECT_EQ(doc_title_index(doc), 0);
    EXPECT_EQ(docx::serialize_element(doc.body()), before);
}

// The answer is kept while the document stands as it was: an edit of the
// body or of the style sheet that unmakes the title is seen at once.
TEST(DocTitle, AnEditOfTheBodyOrTheStyleSheetIsSeen) {
    const struct {
        const char* name;
        std::string title;
        // A plain function pointer, so the lambdas below cannot capture anything; an edit reaches
        // its target through the document alone.
        void (*edit)(docx::Document&);
    } cases[] = {
        {"the title's size set to the text's", title16(),
         [](docx::Document& doc) { doc.paragraphs().at(0).runs().at(0).font().set_size_text("24"); }},
        {"the title's style made smaller", para_xml(run("A Study"), "<w:pStyle w:val=\"Big\"/>" + CENTER),
         [](docx::Document& doc) {
             // The title's run has no size of its own and takes 36 from this style. At 20
             // half-points it falls to 10 pt, below the 12 pt text, though the body's XML has not
             // changed.
             doc.styles().by_id("Big")->rpr().child(docx::w("sz")).set_attr(docx::w("val"), "20");
         }},
        {"the title's text removed", title16(),
         [](docx::Document& doc) { doc.paragraphs().at(0).runs().at(0).set_text(""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(DocxBuilder().styles(title_styles()).body(c.title + body12("One.") + body12("Two.")));
        // The first call must find the title, or there would be no earlier answer for the edit to
        // outdate. A failed ASSERT leaves the whole test, so the remaining cases are not run.
        ASSERT_EQ(doc_title_index(doc), 0);
        c.edit(doc);
        // Only index 0 is ruled out; which answer replaces it is left open.
        EXPECT_NE(doc_title_index(doc), std::optional<int>(0));
    }
}

// Asked again after an edit, the answer follows it: of the body (a line
// under the title emptied) and of the style sheet (the title's style made a
// heading's).
TEST(DocTitle, FollowsEditsOfTheBodyAndTheStyles) {
    auto doc = open(DocxBuilder().styles(title_styles()).body(title16() + body12("a") + body12("b")));
    EXPECT_EQ(doc_title_index(doc), 0);
    // Paragraph 2 is the second body line. Emptied, it counts as blank, and the single line left
    // is too little text after a title. The change is made on the XML element, not through a run,
    // so edits at that level must be noticed too.
    doc.paragraphs()[2].element().child(docx::w("r")).child(docx::w("t")).set_text("");
    EXPECT_EQ(doc_title_index(doc), std::nullopt);

    auto styled = open(DocxBuilder()
                           .styles(title_styles())
                           .body(para_xml(sized("A Study", 32, true), "<w:pStyle w:val=\"Big\"/>" + CENTER) +
                                 body12("a") + body12("b")));
    EXPECT_EQ(doc_title_index(styled), 0);
    // Big starts without paragraph properties, so they are added here. Outline level 0 is the
    // topmost heading level, and a paragraph that has one through its style is a heading, not a
    // title.
    for (docx::Element style : styled.styles_root().children(docx::w("style")))
        if (style.attr(docx::w("styleId")) == "Big")
            style.append_new(docx::w("pPr")).append_new(docx::w("outlineLvl")).set_attr(docx::w("val"), "0");
    EXPECT_EQ(doc_title_index(styled), std::nullopt);
}

}  // namespace
}  // namespace mq::engine::locators
