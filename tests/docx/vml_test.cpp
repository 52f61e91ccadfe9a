/*
 * Parses VML style strings into names and values, reads lengths from them as points, and checks
 * that edits are written back in the original order.
 */
#include "docx/vml.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mq::docx::vml {
namespace {

TEST(VmlStyle, ReadsLengthsInTheirUnits) {
    // Stray spaces, a doubled semicolon and a trailing one must not disturb parsing. At 96 pixels
    // to the inch, 96px is 72 points.
    const Style s(" Position:absolute; margin-left:55.45pt;margin-top:1in;width:96px;height:0;left:1108;top:-2.54cm;; ");
    EXPECT_EQ(s.get("position"), "absolute") << "names are read whatever their case";
    EXPECT_EQ(s.get("z-index"), "");
    EXPECT_FALSE(s.has("z-index"));
    struct Case {
        const char* name;
        std::optional<double> pt;
    } const cases[] = {
        {"margin-left", 55.45}, {"margin-top", 72.0}, {"width", 72.0}, {"height", 0.0},
        {"left", std::nullopt},  // a group child's own coordinates
        {"top", -72.0},          {"z-index", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> pt = s.points(c.name);
        ASSERT_EQ(pt.has_value(), c.pt.has_value());
        if (pt) {
            EXPECT_NEAR(*pt, *c.pt, 1e-6);
        }
    }
}

TEST(VmlStyle, WritesBackInTheOrderWritten) {
    Style s("position:absolute;margin-left:55.45pt;mso-position-horizontal:center;width:200pt;width:242.2pt");
    EXPECT_EQ(s.get("width"), "242.2pt") << "a name written twice holds its last value";
    // Setting an existing name, whatever its case, keeps its place and its lower-case spelling; a
    // new name goes to the end.
    s.set("Margin-Left", "0");
    s.erase("mso-position-horizontal");
    s.set("mso-position-horizontal-relative", "text");
    EXPECT_EQ(s.text(), "position:absolute;margin-left:0;width:242.2pt;mso-position-horizontal-relative:text");
    EXPECT_EQ(points_text(120.456), "120.46pt");
    EXPECT_EQ(points_text(240.0), "240pt");
    // Rounded to two decimals this is zero, written without sign or unit.
    EXPECT_EQ(points_text(-0.001), "0");
}

}  // namespace
}  // namespace mq::docx::vml
