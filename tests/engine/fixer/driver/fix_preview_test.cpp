// The preview of a paper file follows the fix made in memory: a line the
// planner would list from the profile but no writer makes disappears, lines
// the fix makes stay, and nothing is written before the copy is saved.
#include "engine/fixer/driver/fix_preview.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/fs.h"
#include "core/text.h"
#include "docx/package.h"
#include "docx/zip.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/driver/change_table.h"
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

// A change the fix recorded that no planner block lists (a page number
// added to a first page whose own header had none, while the profile reads
// the number as placed) gets the change table's line, and only for findings
// that ask for it: the plan follows the findings, as each block does.
TEST(FixPreview, AnUnlistedChangeIsNamedOnlyForTheFindingThatAsksForIt) {
    const TargetProfile target = target_from_spec("APA-Student");
    DocumentProfile prof;
    prof.page_number_present = true;
    prof.page_number_in = "header";
    prof.page_number_alignment = "right";
    const FixSummary trial{
        {"applied", Map{{"page_number", Map{{"location", "header"}, {"alignment", "right"}, {"added", 1}}},
                        {"line_spacing", 2.0}}}};
    const Finding spacing{.dimension = "line_spacing", .severity = Severity::warn, .message = "",
                          .fix = FixAction{.dimension = "line_spacing"}};
    const Finding number{.dimension = "page_number", .severity = Severity::warn, .message = "",
                         .fix = FixAction{.dimension = "page_number"}};
    const ChangeLines asked = planned_changes("unused.docx", prof, {spacing, number}, target, "en", trial);
    EXPECT_TRUE(has_line(asked, "Page number → top-right of the header")) << text::join(asked, "\n");
    const ChangeLines not_asked = planned_changes("unused.docx", prof, {spacing}, target, "en", trial);
    EXPECT_FALSE(has_line(not_asked, "Page number")) << text::join(not_asked, "\n");
}

// What a fix writes along with the changes asked for, with no dimension
// of its own, is named where the trial wrote it, and only there.
TEST(FixPreview, ChangesThatFollowOthersAreNamedWhereTheFixWritesThem) {
    const TargetProfile target = target_from_spec("APA-Student");
    DocumentProfile prof;
    const Finding spacing{.dimension = "line_spacing", .severity = Severity::warn, .message = "",
                          .fix = FixAction{.dimension = "line_spacing"}};
    const FixSummary trial{{"applied", Map{{"line_spacing", 2.0},
                                           {"empty_paragraphs_removed", 3},
                                           {"tab_stops_moved", 2},
                                           {"tables_fitted", 1},
                                           {"header_room_in", 0.6}}}};
    const ChangeLines lines = planned_changes("unused.docx", prof, {spacing}, target, "en", trial);
    const std::string all = text::join(lines, "\n");
    for (const char* named : {"Empty paragraphs before page breaks and at the end → ", "Tab stops → ", "Tables → ",
                              "Header distance → "})
        EXPECT_TRUE(has_line(lines, named)) << named << "\n" << all;
    const FixSummary spacing_only{{"applied", Map{{"line_spacing", 2.0}}}};
    const std::string plain = text::join(planned_changes("unused.docx", prof, {spacing}, target, "en", spacing_only), "\n");
    for (const char* unnamed : {"Empty paragraphs", "Tab stops", "Tables", "Header distance"})
        EXPECT_EQ(plain.find(unnamed), std::string::npos) << plain;
    // A Chinese window names them in Chinese, as it names the others.
    const ChangeLines zh = planned_changes("unused.docx", prof, {spacing}, target, "zh", trial);
    const std::string all_zh = text::join(zh, "\n");
    for (const char* named : {"分页符前及文末的空段落：删除 3 个", "制表位：2 个", "表格：1 个", "页眉距边界：0.6″"})
        EXPECT_TRUE(has_line(zh, named)) << named << "\n" << all_zh;
    for (const char* english : {"Empty paragraphs", "Tab stops", "Tables", "Header distance"})
        EXPECT_EQ(all_zh.find(english), std::string::npos) << all_zh;
}

// Every change that follows the others (the picture steps among them) is
// named in Chinese in a Chinese preview, never by its English line.
TEST(FixPreview, AChineseWindowNamesEveryFollowingChangeInChinese) {
    const TargetProfile target = target_from_spec("APA-Student");
    DocumentProfile prof;
    const Finding spacing{.dimension = "line_spacing", .severity = Severity::warn, .message = "",
                          .fix = FixAction{.dimension = "line_spacing"}};
    const FixSummary spacing_only{{"applied", Map{{"line_spacing", 2.0}}}};
    const std::size_t base = planned_changes("unused.docx", prof, {spacing}, target, "zh", spacing_only).size();
    for (const ChangeRow& row : change_rows()) {
        if (!row.dims.empty() || row.key == "paragraphs_split" || row.key == "left_undone") continue;
        SCOPED_TRACE(std::string(row.key));
        const FixSummary trial{{"applied", Map{{"line_spacing", 2.0}, {std::string(row.key), 2}}}};
        std::vector<std::string> english;
        row.lines(view_of_summary(trial), english);
        ASSERT_FALSE(english.empty());
        const ChangeLines zh = planned_changes("unused.docx", prof, {spacing}, target, "zh", trial);
        EXPECT_GT(zh.size(), base) << "named at all";
        for (const std::string& line : english)
            EXPECT_EQ(std::find(zh.begin(), zh.end(), line), zh.end()) << text::join(zh, "\n");
    }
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

// Every member of a saved copy, with the comment dates (the time of the run)
// blanked.
std::map<std::string, std::string> copy_members(const std::string& path) {
    std::map<std::string, std::string> out;
    for (docx::zip::Member& m : docx::zip::read_archive(mq::read_file_bytes(path))) {
        std::string& data = m.data;
        for (std::size_t at = data.find(" w:date=\""); at != std::string::npos; at = data.find(" w:date=\"", at + 1)) {
            const std::size_t end = data.find('"', at + 9);
            if (end != std::string::npos) data.erase(at + 9, end - (at + 9));
        }
        out[m.name] = std::move(data);
    }
    return out;
}

TEST(FixPreview, TheSavedCopyIsTheFixOfThePaperAsOpened) {
    // plan_fix opens the paper once and hands the check's package to the
    // fix; the copy must be what the fix gives when it opens the file itself,
    // for a paper whose soft breaks are split and for one holding a comment
    // of an earlier fix, which the fix removes before splitting.
    const TargetProfile target = target_from_spec("APA");
    const std::string rpr = "<w:rPr><w:rFonts w:ascii=\"Comic Sans MS\" w:hAnsi=\"Comic Sans MS\"/></w:rPr>";
    std::string body = "<w:p><w:r>" + rpr + "<w:t>A Study of Things</w:t><w:br/><w:t>Ann Author</w:t></w:r></w:p>";
    for (int i = 0; i < 4; ++i)
        body += "<w:p><w:r>" + rpr + "<w:t>Body paragraph with enough words to be read as body text.</w:t><w:br/>" +
                "<w:t>Its second line after a soft break.</w:t></w:r></w:p>";
    const std::string paper = mq::testing::temp_path("soft.docx");
    mq::testing::DocxBuilder().body(body).write(paper);
    const stdfs::path dir = stdfs::path(paper).parent_path();
    // The same paper with a comment of an earlier fix across the first
    // paragraph's soft break.
    const std::string commented = (dir / "commented.docx").string();
    const std::string anchored = "<w:p><w:commentRangeStart w:id=\"0\"/><w:r>" + rpr +
                                 "<w:t>A Study of Things</w:t><w:br/><w:t>Ann Author</w:t></w:r>" +
                                 "<w:commentRangeEnd w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r></w:p>";
    mq::testing::DocxBuilder()
        .body(anchored + body.substr(body.find("</w:p>") + 6))
        .comments("<w:comment w:id=\"0\" w:author=\"Margent Quire\" w:date=\"2024-01-01T00:00:00Z\">"
                  "<w:p><w:r><w:t>From an earlier fix.</w:t></w:r></w:p></w:comment>")
        .write(commented);

    for (const std::string& in : {paper, commented})
        for (const TargetProfile& guide : {target, target_from_spec("APA-Professional")}) {
            SCOPED_TRACE(in);
            const std::string planned = (dir / "planned.docx").string(), direct = (dir / "direct.docx").string();
            const FixPlan plan = plan_fix(in, guide, "en");
            ASSERT_FALSE(plan.lines.empty());
            plan.fix.save(planned);
            const FixSummary summary = fix_docx(in, direct, guide);
            EXPECT_EQ(plan.fix.summary(), summary);
            EXPECT_EQ(copy_members(planned), copy_members(direct));
            EXPECT_EQ(plan.run.profile.soft_break_splits, read_docx(in).soft_break_splits);
            // The lines name the running head read from the paper itself.
            EXPECT_EQ(plan.lines, planned_changes(in, plan.run.profile, plan.run.findings, guide, "en", summary));
        }
    EXPECT_GT(read_docx(paper).soft_break_splits, 0);
}

}  // namespace
}  // namespace mq::engine::fixer
