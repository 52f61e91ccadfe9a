/*
 * Runs a table of VML drawings through fit_vml_picture and checks both what it reports and what it
 * leaves in the XML. Each row gets a document of its own, and its w:pict and group are looked up
 * before the call, so the checks afterwards read the live elements that the call may have
 * rewritten. A row that expects no fit must find the style untouched. Otherwise the flags and the
 * style are compared, and a second call shows whether anything was left to do.
 */
#include "engine/fixer/writers/vml_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "docx/qname.h"
#include "docx/vml.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// At 12700 EMU to the point, 252 x 12700 = 3200400; the table has widths on either side of 252 pt.
constexpr std::int64_t COLUMN_EMU = 3200400;  // 252 pt

// A w:pict drawing a group of a photo and, where `caption`, its caption
// box; `style` is the group's.
std::string pict(const std::string& style, const std::string& wrap, bool caption = false) {
    // The shapes inside use the group's coordsize units, not points: at a width of 240pt, 4800
    // units make 20 to the point, and the 3400 units of height come to 170pt. The caption box
    // starts at 3100, below the photo's 3000, and ends at 3400, the group's lower edge.
    return "<w:r><w:pict><v:group style=\"" + style + "\" coordsize=\"4800,3400\"><v:shape "
           "style=\"position:absolute;left:0;top:0;width:4800;height:3000\"><v:imagedata r:id=\"rId9\"/></v:shape>" +
           (caption ? "<v:shape style=\"position:absolute;left:1200;top:3100;width:2400;height:300\"><v:textbox>"
                      "<w:txbxContent><w:p><w:r><w:t>Fig. 1</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape>"
                    : "") +
           wrap + "</v:group></w:pict></w:r>";
}

// With no type attribute, this wrap is read as "none" by the check below; its anchorx must turn
// from page to text once the drawing is placed in the column.
const std::string NO_WRAP = "<w10:wrap xmlns:w10=\"urn:schemas-microsoft-com:office:word\" anchorx=\"page\"/>";
const std::string SQUARE = "<w10:wrap xmlns:w10=\"urn:schemas-microsoft-com:office:word\" type=\"square\"/>";

// Halving brings 504pt by 300pt into the column as 252pt by 150pt. A picture 200pt wide at offset
// 100pt would end at 300pt, so its offset drops to 252 - 200 = 52pt and its size stays.
TEST(FitVmlPicture, PlacesScalesOrLeavesAsADrawingIs) {
    const std::string ON_PAGE = "position:absolute;margin-left:55.45pt;margin-top:65pt;z-index:2;"
                                "mso-position-horizontal-relative:page;";
    struct Case {
        const char* label;
        std::string pict;
        bool in_columns;
        bool fitted;  // anything reported
        // All three may be false while `fitted` is true: a captioned group 504pt wide is reported
        // but keeps its size.
        bool scaled, placed, brought_in;
        std::string style;  // the group's style after
        std::string wrap;   // its w10:wrap type after
    } const cases[] = {
        {"placed against the page in columns", pict(ON_PAGE + "width:240pt;height:170pt", NO_WRAP, true), true, true,
         false, true, false,
         "position:absolute;margin-left:0;margin-top:65pt;z-index:2;mso-position-horizontal-relative:text;"
         "width:240pt;height:170pt",
         "topAndBottom"},
        {"the text wraps round it already", pict(ON_PAGE + "width:240pt;height:170pt", SQUARE), true, true, false,
         true, false,
         "position:absolute;margin-left:0;margin-top:65pt;z-index:2;mso-position-horizontal-relative:text;"
         "width:240pt;height:170pt",
         "square"},
        {"behind the text", pict("position:absolute;margin-left:55pt;z-index:-3;mso-position-horizontal-relative:page;"
                                 "width:240pt;height:170pt", NO_WRAP), true, false, false, false, false, "", "none"},
        {"in one column", pict(ON_PAGE + "width:240pt;height:170pt", NO_WRAP), false, false, false, false, false, "",
         "none"},
        {"in the line, wider than the column", pict("width:504pt;height:300pt", ""), false, true, true, false, false,
         "width:252pt;height:150pt", ""},
        {"holding its caption, wider than the column", pict("width:504pt;height:300pt", "", true), false, true, false,
         false, false, "width:504pt;height:300pt", ""},
        {"holding its caption, wider than the column, placed against the page in columns",
         pict(ON_PAGE + "width:262pt;height:170pt", NO_WRAP, true), true, true, false, true, false,
         "position:absolute;margin-left:0;margin-top:65pt;z-index:2;mso-position-horizontal-relative:text;"
         "width:262pt;height:170pt",
         "topAndBottom"},
        {"at an offset in its column past the column's edge",
         pict("position:absolute;margin-left:100pt;width:200pt;height:100pt", SQUARE), true, true, false, false, true,
         "position:absolute;margin-left:52pt;width:200pt;height:100pt", "square"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(c.pict));
        const docx::Element p = d.para(0).element().descendants(docx::w("pict")).at(0);
        const docx::Element group = docx::vml::drawn_shape(p);
        const std::string style_before = group.attr({"", "style"}).value_or("");
        const std::optional<VmlFit> fit = fit_vml_picture(p, COLUMN_EMU, c.in_columns);
        ASSERT_EQ(fit.has_value(), c.fitted);
        const docx::Element wrap = docx::vml::wrap_of(group);
        // Rows drawn in the line have no w10:wrap to read.
        if (!c.wrap.empty()) {
            EXPECT_EQ(wrap.attr({"", "type"}).value_or("none"), c.wrap);
        }
        if (!fit) {
            EXPECT_EQ(group.attr({"", "style"}), style_before) << "left as its author drew it";
            continue;
        }
        EXPECT_EQ(fit->scaled, c.scaled);
        EXPECT_EQ(fit->placed_in_column, c.placed);
        EXPECT_EQ(fit->brought_in, c.brought_in);
        EXPECT_EQ(group.attr({"", "style"}), c.style);
        if (c.placed && wrap.has_attr({"", "anchorx"})) {
            EXPECT_EQ(wrap.attr({"", "anchorx"}), "text");
        }
        // The group's parts keep their own coordinates, so they follow it.
        EXPECT_EQ(group.children().at(0).attr({"", "style"}), "position:absolute;left:0;top:0;width:4800;height:3000");
        // Fitted, it fits: a second pass writes nothing.
        EXPECT_EQ(fit_vml_picture(p, COLUMN_EMU, c.in_columns).has_value(),
                  !c.scaled && !c.placed && !c.brought_in);
    }
}

}  // namespace
}  // namespace mq::engine::fixer
