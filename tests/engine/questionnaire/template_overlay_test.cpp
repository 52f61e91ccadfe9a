// A school template laid over the other format sources: the template target
// as build_target reads it, its place in the overlay order and the
// conflicts it records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/value.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/questionnaire/build_target.h"
#include "engine/questionnaire/template_target.h"
#include "support/docx_builder.h"

namespace mq::engine {
namespace {

using mq::Value;
using std::nullopt;

// find_resolution hands back a pointer that is null when no origin was recorded for the key.
// Copying it into an optional lets a test compare with a tag directly, and a missing origin fails
// the comparison instead of being dereferenced.
std::optional<std::string> origin(const TargetProfile& p, std::string_view key) {
    const std::string* tag = find_resolution(p, key);
    return tag ? std::optional<std::string>(*tag) : nullopt;
}

// A key absent from the page map comes back as a default Value, so a missing entry shows up as a
// failed comparison rather than a null dereference.
Value page_value(const TargetProfile& p, std::string_view key) {
    const Value* v = p.page.find(key);
    return v ? *v : Value();
}

// A reader that hands build_target the target of a measured template.
TemplateTargetReader measured(const DocumentProfile& doc) {
    // The profile is captured by value because the reader outlives the temporary that callers pass
    // in. The path argument is ignored, so "t.docx" need not exist. The style is passed on, which
    // is how a chosen reference style reaches the template target.
    return [doc](const std::string&, const std::optional<std::string>& style) {
        return target_from_template_docx(doc, style);
    };
}

// Only the left margin is set, so any other value in the built target must come from another
// source.
DocumentProfile left_margin(double inches) {
    DocumentProfile d;
    d.margins["left"] = inches;
    return d;
}

// Origins are kept per key: the template takes over the left margin, while the right margin, which
// it did not measure, stays with the style guide.
TEST(TemplateOverlay, OverAStyleGuideValueIsNoConflict) {
    const TargetProfile p =
        build_target({.spec_key = "APA-Student", .template_path = "t.docx"}, measured(left_margin(1.25)));
    EXPECT_EQ(page_value(p, "margin_left_in"), Value(1.25));
    EXPECT_EQ(origin(p, "margin_left_in"), "school");
    EXPECT_EQ(origin(p, "margin_right_in"), "spec");
    EXPECT_TRUE(p.conflicts.empty());
    // The source string joins the contributing sources with "+", weakest first.
    EXPECT_EQ(p.source, "spec+school");
}

// A conflict needs two explicit sources with different values for one key. Here 1.0 in the answers
// meets a measured 1.25, and the conflict lists the overridden source before the winner.
TEST(TemplateOverlay, OverAnExplicitSourceOnlyRealDisagreementsConflict) {
    const Value answers = parse_json(R"({"margin_left_in": 1.0, "columns": 2})");
    const TargetProfile differ =
        build_target({.template_path = "t.docx", .questionnaire = answers}, measured(left_margin(1.25)));
    // The size is asserted first because the next check indexes conflicts[0].
    ASSERT_EQ(differ.conflicts.size(), 1u);
    EXPECT_EQ(differ.conflicts[0],
              (SourceConflict{"margin_left_in", {{{"user", Value(1.0)}, {"school", Value(1.25)}}}}));
    // The template measured no columns: the answer and its origin stay.
    EXPECT_EQ(differ.columns, 2);
    EXPECT_EQ(origin(differ, "columns"), "user");

    const TargetProfile same =
        build_target({.template_path = "t.docx", .questionnaire = answers}, measured(left_margin(1.0)));
    // Equal values record no conflict, yet the origin still moves to the template: the tag names
    // the last source that set the key, not the last one that changed it.
    EXPECT_TRUE(same.conflicts.empty());
    EXPECT_EQ(origin(same, "margin_left_in"), "school");
}

// Heading formats are overlaid as one value, not level by level. The answers hold levels 1 to 3
// and the template 1 and 2, so level 3 disappears instead of surviving beside the template's
// levels.
TEST(TemplateOverlay, TemplateHeadingFormatsReplaceTheAnswersWhole) {
    DocumentProfile d;
    d.heading_formats[1].bold = true;
    d.heading_formats[2].italic = true;
    const Value answers = parse_json(R"({"heading_formats": {"1": {"bold": false}, "2": {"bold": true},
                                                           "3": {"italic": true}}})");
    const TargetProfile p = build_target({.template_path = "t.docx", .questionnaire = answers}, measured(d));
    ASSERT_EQ(p.heading_formats.size(), 2u);
    EXPECT_FALSE(p.heading_formats.contains(3));
    EXPECT_EQ(*p.heading_formats.at(1).find("bold"), Value(true));
    EXPECT_EQ(origin(p, "heading_formats"), "school");
    // The level maps themselves never conflict; the level counts the two
    // sources derive from them do.
    EXPECT_EQ(p.heading_levels, 2);
    const std::vector<SourceConflict> expected = {
        {"heading_levels", {{{"user", Value(3)}, {"school", Value(2)}}}}};
    // Comparing the whole vector also proves that heading_formats itself is not listed, although
    // level 1 is bold in one source and not in the other.
    EXPECT_EQ(p.conflicts, expected);
}

// The profile has no reference entries, so the numbering can only come from the IEEE rule and is
// tagged "spec". The indent was measured, so 0.5 in beats the rule, and a note reports the
// difference.
TEST(TemplateOverlay, ReferenceStyleChosenForTheTemplate) {
    DocumentProfile d;
    d.reference_hanging_indent_in = 0.5;
    const TargetProfile p = build_target({.template_path = "t.docx", .reference_style = "IEEE"}, measured(d));
    EXPECT_EQ(p.reference_style, "IEEE");
    EXPECT_EQ(origin(p, "reference_style"), "school");
    EXPECT_EQ(p.reference_numbered, true);
    EXPECT_EQ(origin(p, "reference_numbered"), "spec");
    EXPECT_EQ(p.reference_hanging_indent_in, 0.5);
    EXPECT_EQ(origin(p, "reference_hanging_indent_in"), "school");
    ASSERT_EQ(p.notes.size(), 1u);
    EXPECT_TRUE(p.notes[0].starts_with("Reference hanging indent: the school template measures 0.50 in"));
}

// ---- A template document read from disk ----------------------------------------------------

class TemplateDocument : public ::testing::Test {
protected:
    // Builds a small real document on disk, so that the tests run the reader as well as the
    // overlay. Each measurement below is picked to give a round result in the target.
    void SetUp() override {
        // Line spacing in "auto" mode counts 240ths of a line, so 480 is double spacing. Indents
        // are in twentieths of a point, 1440 to the inch, so 720 is 0.5 in. The value "both" means
        // justified.
        const std::string body_ppr =
            R"(<w:pPr><w:spacing w:line="480" w:lineRule="auto"/><w:ind w:firstLine="720"/>)"
            R"(<w:jc w:val="both"/></w:pPr>)";
        const std::string entry_ppr = R"(<w:pPr><w:ind w:left="720" w:hanging="720"/></w:pPr>)";
        // Text and properties are joined as raw XML without escaping, so strings passed here must
        // not contain characters such as & or <.
        auto para = [](const std::string& ppr, const std::string& inner) {
            return "<w:p>" + ppr + inner + "</w:p>";
        };
        auto run = [](const std::string& text) { return "<w:r><w:t>" + text + "</w:t></w:r>"; };
        testing::DocxBuilder builder;
        // The footer is created before the body because the id it returns goes into the section's
        // footerReference. The page number is a complex field: begin, instruction, separate,
        // cached result and end, in that order, inside a centered paragraph.
        const std::string footer = builder.footer(
            R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
            R"(<w:r><w:instrText xml:space="preserve"> PAGE </w:instrText></w:r>)"
            R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r>)"
            R"(<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>)");
        // The two comment ranges open in the first two body paragraphs, and their ids must match
        // those in the comments part. The section properties come last: 12240 by 15840 is 8.5 by
        // 11 in, and a left margin of 1800 is 1.25 in while the others are 1.0 in.
        const std::string body =
            para(body_ppr, R"(<w:commentRangeStart w:id="1"/>)" +
                               run("Body text of the school template, written as the school wants it.")) +
            para(body_ppr, R"(<w:commentRangeStart w:id="2"/>)" +
                               run("Equations follow this paragraph of the school template.")) +
            para(body_ppr, run("A third paragraph of body text in the school template.")) +
            para("", run("References")) +
            para(entry_ppr, run("[1] A. Author, \"First title,\" J. Name, vol. 1, pp. 1-2, 2020.")) +
            para(entry_ppr, run("[2] B. Author, \"Second title,\" J. Name, vol. 2, pp. 3-4, 2021.")) +
            R"(<w:sectPr><w:footerReference w:type="default" r:id=")" + footer +
            R"("/><w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:bottom="1440" )"
            R"(w:left="1800" w:right="1440" w:header="720"/></w:sectPr>)";
        const std::string comments = R"(<w:comment w:id="1" w:author="Graduate School"><w:p><w:r>)"
                                     R"(<w:t>Body text: Times New Roman, 12 pt</w:t></w:r></w:p></w:comment>)"
                                     R"(<w:comment w:id="2" w:author="Graduate School"><w:p><w:r>)"
                                     R"(<w:t>Equations: centered, 11 pt</w:t></w:r></w:p></w:comment>)";
        path_ = testing::temp_path("school_template.docx");
        builder.body(body).comments(comments).write(path_);
        // The import file sits beside the template, so removing that one directory cleans up both.
        ai_ = std::filesystem::path(path_).parent_path() / "ai.yaml";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test opens it.
        std::ofstream(ai_, std::ios::binary)
            << "filled:\n  font_family: Georgia\n  abstract_font_size_pt: 12\n  equation_size_pt: 10\n";
    }
    // Removes the whole directory around the template, including files a test adds there. Nothing
    // that must outlive the test may be placed in it.
    void TearDown() override { std::filesystem::remove_all(std::filesystem::path(path_).parent_path()); }

    std::string path_;
    std::filesystem::path ai_;
};

// Reads the document twice, directly and through build_target with its default reader, and expects
// the same values from both.
TEST_F(TemplateDocument, MeasuredFormattingWithTheCommentsOverIt) {
    const DocumentProfile doc = read_docx(path_);
    ASSERT_EQ(doc.template_comments.size(), 2u);
    const TargetProfile direct = target_from_template_docx(doc);
    EXPECT_EQ(direct.source, "template");
    EXPECT_FALSE(direct.spec_key.has_value());

    // The comments state the body font and size; the rest is measured.
    const mq::Map expected_page{
        {Value("margin_top_in"), Value(1.0)},        {Value("margin_bottom_in"), Value(1.0)},
        {Value("margin_left_in"), Value(1.25)},      {Value("margin_right_in"), Value(1.0)},
        {Value("font_size_pt"), Value(12.0)},        {Value("line_spacing"), Value(2.0)},
        {Value("body_alignment"), Value("justify")}, {Value("first_line_indent_in"), Value(0.5)},
        {Value("space_before_pt"), Value(0.0)},      {Value("space_after_pt"), Value(0.0)},
        {Value("header_distance_in"), Value(0.5)},   {Value("font_family"), Value("Times New Roman")},
    };
    EXPECT_EQ(direct.page, expected_page);
    EXPECT_EQ(direct.paper_size, "Letter");
    EXPECT_EQ(direct.columns, 1);
    EXPECT_EQ(direct.page_number_position, "bottom-center");
    EXPECT_EQ(direct.reference_numbered, true);
    EXPECT_EQ(direct.reference_hanging_indent_in, 0.5);
    EXPECT_FALSE(direct.reference_style.has_value());
    EXPECT_EQ(direct.equation_alignment, "center");
    EXPECT_EQ(direct.equation_size_pt, 11.0);
    // Walks every recorded origin, so a key wrongly credited to a comment, or a comment's key
    // credited to measurement, fails with its name.
    for (const auto& [key, tag] : direct.resolution) {
        const bool commented = key == "font_family" || key == "font_size_pt" || key == "equation_alignment" ||
                               key == "equation_size_pt";
        EXPECT_EQ(tag, commented ? "school-comment" : "school") << key;
    }
    // The count in the note is 2 although four keys carry the comment origin, so it is not a count
    // of keys.
    EXPECT_EQ(direct.notes, std::vector<std::string>{
                                "2 formatting rule(s) came from the Word comments in your template. Where a "
                                "comment and the template's own formatting disagree, the comment wins."});

    // build_target reads the template the same way by default.
    const TargetProfile built = build_target({.template_path = path_});
    // The same target calls itself "template" when read directly, but build_target reports the
    // template as "school".
    EXPECT_EQ(built.source, "school");
    EXPECT_EQ(built.page, direct.page);
    EXPECT_EQ(built.notes, direct.notes);
    EXPECT_EQ(built.equation_size_pt, direct.equation_size_pt);
    EXPECT_EQ(origin(built, "page_number_position"), "school");
}

// Runs all four sources at once. The font family passes from Arial in the answers to Georgia in
// the import and ends as Times New Roman from the template's comment.
TEST_F(TemplateDocument, AllSourcesOverAStyleGuideInOrder) {
    const TargetProfile p = build_target({
        .spec_key = "APA-Student",
        .template_path = path_,
        .ai = ai_.string(),
        .questionnaire = parse_json(
            R"({"font_family": "Arial", "abstract_font_size_pt": 11, "running_head_required": true})"),
    });
    EXPECT_EQ(p.source, "spec+user+ai_import+school");
    EXPECT_EQ(p.spec_key, "APA-Student");

    // Each dimension names the source that won, the template strongest.
    EXPECT_EQ(page_value(p, "font_family"), Value("Times New Roman"));
    EXPECT_EQ(origin(p, "font_family"), "school-comment");
    // The template says nothing about the abstract's size, so the import's 12 stays on top of the
    // answered 11.
    EXPECT_EQ(p.abstract_font_size_pt, 12.0);
    EXPECT_EQ(origin(p, "abstract_font_size_pt"), "ai_import");
    EXPECT_EQ(p.running_head_required, true);
    EXPECT_EQ(origin(p, "running_head_required"), "user");
    EXPECT_EQ(p.equation_size_pt, 11.0);
    EXPECT_EQ(origin(p, "equation_size_pt"), "school-comment");
    // The template names no reference style, so the style guide's own remains, even though the
    // numbering below is taken from the template's entries.
    EXPECT_EQ(origin(p, "reference_style"), "spec");
    // The template's measurements replace the style guide's values silently.
    EXPECT_EQ(page_value(p, "margin_left_in"), Value(1.25));
    EXPECT_EQ(origin(p, "margin_left_in"), "school");
    EXPECT_EQ(p.reference_numbered, true);
    EXPECT_EQ(origin(p, "reference_numbered"), "school");

    // Only disagreements between explicit sources, in the order found; the
    // style guide's values are overwritten silently (12 pt by 12 pt, too).
    const std::vector<SourceConflict> expected = {
        {"font_family", {{{"user", Value("Arial")}, {"ai_import", Value("Georgia")}}}},
        {"abstract_font_size_pt", {{{"user", Value(11.0)}, {"ai_import", Value(12.0)}}}},
        {"font_family", {{{"ai_import", Value("Georgia")}, {"school-comment", Value("Times New Roman")}}}},
        {"equation_size_pt", {{{"ai_import", Value(10.0)}, {"school-comment", Value(11.0)}}}},
    };
    // Each layer is compared with the value standing at that moment. The import meets the answers
    // first and the template meets the result next, so font_family appears twice, and the second
    // entry pairs the template with the import, not with Arial.
    EXPECT_EQ(p.conflicts, expected);
}

TEST_F(TemplateDocument, ATemplateThatIsNoWordDocumentEndsTheBuild) {
    // The name ends in .docx but the content is plain text, so the failure must come from reading
    // the file and not from its extension.
    const std::string not_docx = (std::filesystem::path(path_).parent_path() / "notes.docx").string();
    std::ofstream(not_docx, std::ios::binary) << "plain text";
    // The reader's error leaves build_target. It does not fall back to the import and the answers,
    // although both are usable here.
    EXPECT_THROW(build_target({.template_path = not_docx,
                               .ai = ai_.string(),
                               .questionnaire = parse_json(R"({"columns": 1})")}),
                 DocxReadError);
}

}  // namespace
}  // namespace mq::engine
