/*
 * Checks how check_font_allowlist judges a document's body fonts, and the size used with each,
 * against the APA list. Each case pairs a document setup and a target setup with the full list of
 * findings expected from them. The small builders body(), apa() and allow_pass() keep the cases
 * short, and the shared text constants must match the checker's wording to the letter. The first
 * test covers targets that reach the APA list, the second covers the inputs that must produce no
 * finding at all.
 */
#include <gtest/gtest.h>

#include "engine/checker/area_harness.h"

namespace mq::engine::checker {
namespace {

using harness::F;
using enum Severity;

// The expected text of every font_allowlist finding in this file, whatever its severity. The
// literals join into one string, so the spaces at their ends matter.
const std::string ALLOWLIST =
    "One of: Times New Roman 12pt, Calibri 11pt, Arial 11pt, Georgia 11pt, Lucida Sans Unicode 10pt, "
    "Computer "
    "Modern 10pt";
// Follows the names of the fonts outside the list, hence the leading space.
const std::string OUTSIDE_NOTE = " (APA permits a range of readable fonts; verify your school's requirement)";
const std::string PAIRS_NOTE =
    " (APA pairs each allowed font with a size, e.g. Times New Roman 12 pt / Calibri, Arial or Georgia 11 "
    "pt; "
    "switching font is an option too)";

// A body in `font`, with the most frequent size of each family.
auto body(std::string font, std::vector<std::pair<std::string, double>> sizes) {
    // Captures by copy, because the lambda runs after body() has returned and its parameters are
    // gone.
    return [=](DocumentProfile& p) {
        p.font_family = font;
        for (const auto& [name, size] : sizes) p.font_size_by_family[name] = size;
    };
}

// Without an argument no resolution entry is written for the size, which is a different input from
// an entry that says "spec"; the cases expect the same verdict for both. The lambda keeps just the
// pointer, so pass a string literal.
auto apa(const char* size_origin = nullptr) {
    return [=](TargetProfile& t) {
        t.spec_key = "APA-Student";
        if (size_origin) t.resolution["font_size_pt"] = size_origin;
    };
}

Finding allow_pass(std::string actual) {
    return F(pass, "font_allowlist", "Body font (APA allowlist)", ALLOWLIST, std::move(actual), "spec");
}

TEST(FontAllowlistCheck, FontsAndPairedSizes) {
    harness::expect_cases(
        &check_font_allowlist,
        {
            {"allowed font at its size",
             body("Times New Roman", {{"Times New Roman", 12.0}}),
             apa(),
             {allow_pass("Times New Roman 12 pt")}},
            {"allowed font off its size",
             body("Calibri", {{"Calibri", 12.0}}),
             apa(),
             {F(info, "font_size_by_font", "Body text size for this font", "Calibri 11 pt",
                "Calibri 12 pt" + PAIRS_NOTE, "spec")}},
            {"the same with a style-guide origin",
             body("Calibri", {{"Calibri", 12.0}}),
             apa("spec"),
             {F(info, "font_size_by_font", "Body text size for this font", "Calibri 11 pt",
                "Calibri 12 pt" + PAIRS_NOTE, "spec")}},
            {"an explicit body size is judged elsewhere",
             body("Calibri", {{"Calibri", 12.0}}),
             apa("questionnaire"),
             {allow_pass("Calibri 12 pt")}},
            {"two fonts off their sizes",
             body("Calibri", {{"Calibri", 12.0}, {"Arial", 10.5}}),
             apa(),
             {F(info, "font_size_by_font", "Body text size for these fonts", "Calibri 11 pt, Arial 11 pt",
                "Calibri 12 pt, Arial 10.5 pt" + PAIRS_NOTE, "spec")}},
            {"an outside font and an allowed one off its size",
             body("Verdana", {{"Verdana", 12.0}, {"Georgia", 12.0}}),
             apa(),
             {F(info, "font_allowlist", "Body font (APA allowlist)", ALLOWLIST, "Verdana" + OUTSIDE_NOTE,
                "spec"),
              F(info, "font_size_by_font", "Body text size for this font", "Georgia 11 pt",
                "Georgia 12 pt" + PAIRS_NOTE, "spec")}},
            {"an outside font alone",
             body("Verdana", {{"Verdana", 11.0}, {"Comic Sans MS", 11.0}}),
             apa(),
             {F(info, "font_allowlist", "Body font (APA allowlist)", ALLOWLIST,
                "Verdana, Comic Sans MS" + OUTSIDE_NOTE, "spec")}},
            {"letter case does not matter",
             body("times new roman", {{"times new roman", 12.0}}),
             apa(),
             {allow_pass("times new roman 12 pt")}},
            {"spaces do",
             body("TimesNewRoman", {{"TimesNewRoman", 12.0}}),
             apa(),
             {F(info, "font_allowlist", "Body font (APA allowlist)", ALLOWLIST,
                "TimesNewRoman" + OUTSIDE_NOTE, "spec")}},
            {"within 0.01 pt",
             body("Calibri", {{"Calibri", 11.01}}),
             apa(),
             {allow_pass("Calibri 11.01 pt")}},
            {"just past 0.01 pt",
             body("Calibri", {{"Calibri", 11.02}}),
             apa(),
             {F(info, "font_size_by_font", "Body text size for this font", "Calibri 11 pt",
                "Calibri 11.02 pt" + PAIRS_NOTE, "spec")}},
            {"a size of 0 is not judged",
             body("Calibri", {{"Calibri", 0.0}}),
             apa(),
             {allow_pass("Calibri 0 pt")}},
            {"the dominant size stands in for the per-font map",
             [](DocumentProfile& p) {
                 // Leaves font_size_by_family empty, so the pair Times New Roman 12 pt has to come
                 // from these two fields.
                 p.font_family = "Times New Roman";
                 p.font_size_pt = 12.0;
             },
             apa(),
             {allow_pass("Times New Roman 12 pt")}},
            {"no size anywhere",
             body("Verdana", {}),
             apa(),
             {allow_pass("font size is inherited from styles (no explicit run size)")}},
            {"APA reached through the reference style",
             body("Arial", {{"Arial", 11.0}}),
             [](TargetProfile& t) { t.reference_style = "APA"; },
             {allow_pass("Arial 11 pt")}},
        });
}

// An empty expected list means silence, not a pass. It holds for a style without a list, for no
// style, and for a body font that is empty or was never set, even when sizes are known.
TEST(FontAllowlistCheck, OnlyStyleGuidesWithAList) {
    harness::expect_cases(
        &check_font_allowlist,
        {
            {"MLA has no list",
             body("Verdana", {{"Verdana", 12.0}}),
             [](TargetProfile& t) { t.spec_key = "MLA"; },
             {}},
            {"no style at all", body("Verdana", {{"Verdana", 12.0}}), {}, {}},
            {"no body font", body("", {{"Verdana", 12.0}}), apa(), {}},
            {"body font unknown", [](DocumentProfile& p) { p.font_size_pt = 12.0; }, apa(), {}},
        });
}

}  // namespace
}  // namespace mq::engine::checker
