#include "engine/fixer/parts/abstract_format.h"

#include <gtest/gtest.h>

#include <string>

#include "../writers/fixture.h"
#include "core/errors.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;

const std::string STYLES = test::named_style("Heading1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
                           "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:name w:val=\"Strong\"/>"
                           "<w:rPr><w:b/></w:rPr></w:style>";

// Heading, one body paragraph (runs and properties given), the keywords line.
std::string abstract(std::string_view body_runs, std::string_view body_ppr = {}) {
    return para(run("Abstract"), test::pstyle("Heading1")) + para(body_runs, body_ppr) +
           para(run("Keywords: cats, dogs", "<w:sz w:val=\"24\"/>")) + para(run("Introduction"), test::pstyle("Heading1"));
}

TEST(AbstractFormat, IeeeAndApaBodiesWithTheirTolerances) {
    struct Case {
        const char* label;
        std::string runs, ppr;
        Value size, bold, alignment, after;
        bool changed;
        std::string expected;  // the body paragraph afterwards
    };
    const Case cases[] = {
        {"IEEE: 9 pt bold justified, 10 pt before", run("Text", "<w:sz w:val=\"20\"/>"), "", 9.0, true, "Justify", 0.0,
         true,
         para(run("Text", "<w:b/><w:sz w:val=\"18\"/>"), "<w:spacing w:after=\"0\"/><w:jc w:val=\"both\"/>")},
        {"9.5 pt is within 0.5 of 9", run("Text", "<w:sz w:val=\"19\"/>"), "", 9.0, Value(), Value(), Value(), false,
         para(run("Text", "<w:sz w:val=\"19\"/>"))},
        {"APA: not bold removes direct bold only", run("A", "<w:b/>") + run("B", "<w:rStyle w:val=\"Strong\"/>"), "",
         Value(), false, "left", Value(), true,
         para(run("A", "<w:b w:val=\"0\"/>") + run("B", "<w:rStyle w:val=\"Strong\"/>"), "<w:jc w:val=\"left\"/>")},
        {"unknown alignment ignored, space after within 0.5", run("Text"), "<w:spacing w:after=\"208\"/>", Value(),
         Value(), "distributed", 10.0, false, para(run("Text"), "<w:spacing w:after=\"208\"/>")},
        {"line units that would hide the space after go", run("Text"), "<w:spacing w:after=\"200\" w:afterLines=\"50\"/>",
         Value(), Value(), Value(), 10.0, true, para(run("Text"), "<w:spacing w:after=\"200\"/>")},
    };
    for (const Case& c : cases) {
        Doc d(abstract(c.runs, c.ppr), STYLES);
        const std::string keywords = xml(d.para(2).element());
        EXPECT_EQ(apply_abstract_format(d.doc(), c.size, c.bold, c.alignment, c.after), c.changed) << c.label;
        EXPECT_EQ(xml(d.para(1).element()), c.expected) << c.label;
        EXPECT_EQ(xml(d.para(2).element()), keywords) << c.label << ": the keywords line keeps its format";
        EXPECT_EQ(d.para(0).text(), "Abstract") << c.label;
        EXPECT_FALSE(apply_abstract_format(d.doc(), c.size, c.bold, c.alignment, c.after)) << c.label << " (second fix)";
    }
}

TEST(AbstractFormat, NoAbstractAndASizeThatIsNoNumber) {
    Doc none(para(run("Introduction")) + para(run("Body.")));
    EXPECT_FALSE(apply_abstract_format(none.doc(), 9.0, true, "justify", 0.0));
    Doc d(abstract(run("Text", "<w:sz w:val=\"20\"/>")), STYLES);
    EXPECT_THROW(apply_abstract_format(d.doc(), "big"), mq::ValueError);
}

}  // namespace
}  // namespace mq::engine::fixer
