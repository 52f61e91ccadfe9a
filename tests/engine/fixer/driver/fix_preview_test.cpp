// The preview of a paper file follows the fix made in memory: a line the
// planner would list from the profile but no writer makes disappears, lines
// the fix makes stay, and nothing is written before the copy is saved.
#include "engine/fixer/driver/fix_preview.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/preview/vocabulary.h"
#include "engine/questionnaire/spec_target.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

namespace stdfs = std::filesystem;

// Six body paragraphs in Comic Sans at 10 pt, double spaced, no section:
// wrong for APA on font and size. With `fielded` each paragraph ends in a
// page field, which keeps it out of the body writers' selection.
std::string write_paper(const std::string& name, bool fielded) {
    const std::string rpr =
        "<w:rPr><w:rFonts w:ascii=\"Comic Sans MS\" w:hAnsi=\"Comic Sans MS\"/><w:sz w:val=\"20\"/></w:rPr>";
    const std::string page_field =
        "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    std::string body;
    for (int i = 0; i < 6; ++i)
        body += "<w:p><w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/></w:pPr><w:r>" +
                rpr + "<w:t>Body paragraph of the paper with enough words to be read as body text.</w:t></w:r>" +
                (fielded ? page_field : std::string()) + "</w:p>";
    const std::string path = mq::testing::temp_path(name);
    mq::testing::DocxBuilder().body(body).write(path);
    return path;
}

bool has_line(const ChangeLines& lines, std::string_view start) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return true;
    return false;
}

TEST(FixPreview, ListsOnlyWhatTheFixChanges) {
    const TargetProfile target = target_from_spec("APA");
    struct Case {
        bool fielded;
        bool changes;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.fielded ? "fielded" : "plain");
        const std::string path = write_paper("paper.docx", c.fielded);
        const FixPlan plan = plan_fix(path, target, "en");
        // The profile alone asks for the body font and size either way.
        const ChangeLines judged = compute_changes(plan.run.profile, target, "en", &plan.run.findings);
        ASSERT_TRUE(has_line(judged, "Body font:")) << text::join(judged, "\n");
        EXPECT_EQ(has_line(plan.lines, "Body font:"), c.changes) << text::join(plan.lines, "\n");
        EXPECT_EQ(has_line(plan.lines, "Font size:"), c.changes) << text::join(plan.lines, "\n");
        EXPECT_EQ(changed_dimensions(plan.fix.summary()).count("font"), c.changes ? 1u : 0u);
        EXPECT_EQ(compute_changes(path, target, "en"), plan.lines);
        const std::vector<std::string> shown = preview_fix(path, target, "en");
        EXPECT_EQ(shown.front() == NO_CHANGE.in("en"), !c.changes) << text::join(shown, "\n");
        EXPECT_EQ(preview_fix(path, target, "zh").front() == NO_CHANGE.in("zh"), !c.changes);
        // Nothing was written beside the paper.
        EXPECT_EQ(std::distance(stdfs::directory_iterator(stdfs::path(path).parent_path()), stdfs::directory_iterator{}), 1);
    }
}

// The running head ends in a PAGE field: where it fills every header the
// page-number writer has nothing left to add and no page-number line is
// listed; a first-page header holding text keeps out the running head, so
// the page number is added there and listed.
TEST(FixPreview, PageNumberListedOnlyWhereTheRunningHeadLeavesOne) {
    const TargetProfile target = target_from_spec("APA-Professional");
    for (const bool first_page_text : {false, true}) {
        SCOPED_TRACE(first_page_text ? "first-page header with text" : "blank header");
        mq::testing::DocxBuilder b;
        const std::string blank = b.header("<w:p/>");
        const std::string worded = b.header("<w:p><w:r><w:t>Draft</w:t></w:r></w:p>");
        std::string sect = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + blank + "\"/>";
        if (first_page_text) sect += "<w:headerReference w:type=\"first\" r:id=\"" + worded + "\"/><w:titlePg/>";
        sect += "<w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr>";
        const std::string centred = "<w:pPr><w:jc w:val=\"center\"/></w:pPr>";
        std::string body = "<w:p>" + centred + "<w:r><w:t>Coastal Communities</w:t></w:r></w:p><w:p>" + centred +
                           "<w:r><w:t>Lena Hart</w:t></w:r></w:p>";
        for (int i = 0; i < 4; ++i)
            body += "<w:p><w:r><w:t>Body paragraph of the paper with enough words to be read as body text.</w:t>"
                    "</w:r></w:p>";
        const std::string path = mq::testing::temp_path("paper.docx");
        b.body(body + sect).write(path);
        const ChangeLines lines = compute_changes(path, target, "en");
        EXPECT_TRUE(has_line(lines, "Running head written into the header: \"COASTAL COMMUNITIES\""))
            << text::join(lines, "\n");
        EXPECT_EQ(has_line(lines, "Page number:"), first_page_text) << text::join(lines, "\n");
    }
}

TEST(FixPreview, LinesTheSummaryCannotTellAboutStay) {
    const std::vector<Finding> findings{
        Finding{.dimension = "font", .severity = Severity::warn, .message = "", .fix = FixAction{.dimension = "font"}},
        Finding{.dimension = "line_spacing", .severity = Severity::warn, .message = "", .fix = FixAction{.dimension = "line_spacing"}},
        Finding{.dimension = "reference", .severity = Severity::warn, .message = "", .fix = FixAction{.dimension = "reference_font"}},
        Finding{.dimension = "heading", .severity = Severity::warn, .message = "", .fix = FixAction{.dimension = "heading"}}};
    const FixSummary summary{{"headings_formatted", 0},
                             {"applied", Map{{"line_spacing", 2.0}, {"paragraphs_split", 1}}}};
    EXPECT_EQ(changed_dimensions(summary), std::set<std::string>{"line_spacing"});
    std::vector<std::string> kept;
    for (const Finding& f : findings_the_fix_acts_on(findings, summary))
        if (f.fix) kept.push_back(f.fix->dimension);
    // The reference entries' font is counted only with the other entry
    // changes, so the summary cannot tell about it.
    EXPECT_EQ(kept, (std::vector<std::string>{"line_spacing", "reference_font"}));
    EXPECT_FALSE(trial_tells("reference_font"));
    EXPECT_TRUE(trial_tells("space_after"));
}

TEST(FixPreview, TheFixInMemoryIsSavedOnlyWhenAsked) {
    const TargetProfile target = target_from_spec("APA");
    const std::string path = write_paper("paper.docx", false);
    const stdfs::path dir = stdfs::path(path).parent_path();
    const FixPlan plan = plan_fix(path, target, "en");
    ASSERT_FALSE(plan.lines.empty());
    EXPECT_THROW(plan.fix.save(path), ValueError);
    EXPECT_THROW(plan.fix.save(""), ValueError);
    EXPECT_THROW(plan.fix.save((dir / "missing" / "copy.docx").string()), OSError);
    EXPECT_EQ(std::distance(stdfs::directory_iterator(dir), stdfs::directory_iterator{}), 1);
    plan.fix.save((dir / "copy.docx").string());
    // The copy is the fix that was planned: checked again, nothing is left.
    EXPECT_TRUE(compute_changes((dir / "copy.docx").string(), target, "en").empty());
}

}  // namespace
}  // namespace mq::engine::fixer
