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
#include "core/numbers.h"
#include "core/value.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/questionnaire/build_target.h"
#include "engine/questionnaire/template_target.h"
#include "engine/specs/catalogue.h"
#include "support/docx_builder.h"

namespace mq::engine {
namespace {

using mq::Value;
using std::nullopt;

std::optional<std::string> origin(const TargetProfile& p, std::string_view key) {
    const std::string* tag = find_resolution(p, key);
    return tag ? std::optional<std::string>(*tag) : nullopt;
}

Value page_value(const TargetProfile& p, std::string_view key) {
    const Value* v = p.page.find(key);
    return v ? *v : Value();
}

// A reader that hands build_target the target of a measured template.
TemplateTargetReader measured(const DocumentProfile& doc) {
    return [doc](const std::string&, const std::optional<std::string>& style) {
        return target_from_template_docx(doc, style);
    };
}

DocumentProfile left_margin(double inches) {
    DocumentProfile d;
    d.margins["left"] = inches;
    return d;
}

TEST(TemplateOverlay, OverAStyleGuideValueIsNoConflict) {
    const TargetProfile p =
        build_target({.spec_key = "APA-Student", .template_path = "t.docx"}, measured(left_margin(1.25)));
    EXPECT_EQ(page_value(p, "margin_left_in"), Value(1.25));
    EXPECT_EQ(origin(p, "margin_left_in"), "school");
    EXPECT_EQ(origin(p, "margin_right_in"), "spec");
    EXPECT_TRUE(p.conflicts.empty());
    EXPECT_EQ(p.source, "spec+school");
}

TEST(TemplateOverlay, OverAnExplicitSourceOnlyRealDisagreementsConflict) {
    const Value answers = parse_json(R"({"margin_left_in": 1.0, "columns": 2})");
    const TargetProfile differ =
        build_target({.template_path = "t.docx", .questionnaire = answers}, measured(left_margin(1.25)));
    ASSERT_EQ(differ.conflicts.size(), 1u);
    EXPECT_EQ(differ.conflicts[0],
              (SourceConflict{"margin_left_in", {{{"user", Value(1.0)}, {"school", Value(1.25)}}}}));
    // The template measured no columns: the answer and its origin stay.
    EXPECT_EQ(differ.columns, 2);
    EXPECT_EQ(origin(differ, "columns"), "user");

    const TargetProfile same =
        build_target({.template_path = "t.docx", .questionnaire = answers}, measured(left_margin(1.0)));
    EXPECT_TRUE(same.conflicts.empty());
    EXPECT_EQ(origin(same, "margin_left_in"), "school");
}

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
    EXPECT_EQ(p.conflicts, expected);
}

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
    void SetUp() override {
        const std::string body =
            R"(<w:p><w:commentRangeStart w:id="1"/><w:r><w:t>Body text of the school template.</w:t></w:r>)"
            R"(<w:commentRangeEnd w:id="1"/></w:p>)"
            R"(<w:p><w:pPr><w:spacing w:line="480" w:lineRule="auto"/><w:ind w:firstLine="720"/></w:pPr>)"
            R"(<w:commentRangeStart w:id="2"/><w:r><w:rPr><w:rFonts w:ascii="Calibri" w:hAnsi="Calibri"/>)"
            R"(<w:sz w:val="22"/></w:rPr><w:t>Equations follow this paragraph.</w:t></w:r></w:p>)"
            R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:bottom="1440" )"
            R"(w:left="1800" w:right="1440" w:header="720"/></w:sectPr>)";
        const std::string comments = R"(<w:comment w:id="1" w:author="Graduate School"><w:p><w:r>)"
                                     R"(<w:t>Body text: Times New Roman, 12 pt</w:t></w:r></w:p></w:comment>)"
                                     R"(<w:comment w:id="2" w:author="Graduate School"><w:p><w:r>)"
                                     R"(<w:t>Equations: centered, 11 pt</w:t></w:r></w:p></w:comment>)";
        path_ = testing::temp_path("school_template.docx");
        testing::DocxBuilder().body(body).comments(comments).write(path_);
        ai_ = std::filesystem::path(path_).parent_path() / "ai.yaml";
        std::ofstream(ai_, std::ios::binary)
            << "filled:\n  font_family: Georgia\n  abstract_font_size_pt: 12\n  equation_size_pt: 10\n";
    }
    void TearDown() override { std::filesystem::remove_all(std::filesystem::path(path_).parent_path()); }

    std::string path_;
    std::filesystem::path ai_;
};

TEST_F(TemplateDocument, CommentsWinAndMeasurementsComeThrough) {
    const DocumentProfile doc = read_docx(path_);
    ASSERT_EQ(doc.template_comments.size(), 2u);
    const TargetProfile direct = target_from_template_docx(doc);
    EXPECT_EQ(direct.source, "template");
    EXPECT_FALSE(direct.spec_key.has_value());
    EXPECT_EQ(page_value(direct, "font_family"), Value("Times New Roman"));
    EXPECT_EQ(page_value(direct, "font_size_pt"), Value(12.0));
    EXPECT_EQ(direct.equation_alignment, "center");
    EXPECT_EQ(direct.equation_size_pt, 11.0);
    for (auto key : {"font_family", "font_size_pt", "equation_alignment", "equation_size_pt"})
        EXPECT_EQ(origin(direct, key), "school-comment") << key;
    ASSERT_FALSE(direct.notes.empty());
    EXPECT_TRUE(
        direct.notes.back().ends_with(" formatting rule(s) came from the Word comments in your template. "
                                      "Where a comment and the template's own formatting disagree, the "
                                      "comment wins."));

    // Whatever the reader measured and no comment restated is a "school" requirement.
    for (const auto& dim : specs::MARGIN_DIMS) {
        SCOPED_TRACE(dim.field);
        auto it = doc.margins.find(std::string(dim.side));
        if (it != doc.margins.end() && it->second) {
            EXPECT_EQ(page_value(direct, dim.field), Value(round_to(*it->second, 3)));
            EXPECT_EQ(origin(direct, dim.field), "school");
        } else {
            EXPECT_FALSE(direct.page.contains(dim.field));
        }
    }
    for (const auto& [key, tag] : direct.resolution)
        EXPECT_TRUE(tag == "school" || tag == "school-comment" || tag == "school-default")
            << key << " " << tag;

    // build_target reads the template the same way by default.
    const TargetProfile built = build_target({.template_path = path_});
    EXPECT_EQ(built.source, "school");
    EXPECT_EQ(built.page, direct.page);
    EXPECT_EQ(built.notes, direct.notes);
    EXPECT_EQ(built.equation_size_pt, direct.equation_size_pt);
}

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
    EXPECT_EQ(p.abstract_font_size_pt, 12.0);
    EXPECT_EQ(origin(p, "abstract_font_size_pt"), "ai_import");
    EXPECT_EQ(p.running_head_required, true);
    EXPECT_EQ(origin(p, "running_head_required"), "user");
    EXPECT_EQ(p.equation_size_pt, 11.0);
    EXPECT_EQ(origin(p, "equation_size_pt"), "school-comment");
    EXPECT_EQ(origin(p, "reference_style"), "spec");

    // Only disagreements between explicit sources, in the order found; the
    // style guide's values are overwritten silently (12 pt by 12 pt, too).
    const std::vector<SourceConflict> expected = {
        {"font_family", {{{"user", Value("Arial")}, {"ai_import", Value("Georgia")}}}},
        {"abstract_font_size_pt", {{{"user", Value(11.0)}, {"ai_import", Value(12.0)}}}},
        {"font_family", {{{"ai_import", Value("Georgia")}, {"school-comment", Value("Times New Roman")}}}},
        {"equation_size_pt", {{{"ai_import", Value(10.0)}, {"school-comment", Value(11.0)}}}},
    };
    EXPECT_EQ(p.conflicts, expected);
}

TEST_F(TemplateDocument, ATemplateThatIsNoWordDocumentEndsTheBuild) {
    const std::string not_docx = (std::filesystem::path(path_).parent_path() / "notes.docx").string();
    std::ofstream(not_docx, std::ios::binary) << "plain text";
    EXPECT_THROW(build_target({.template_path = not_docx,
                               .ai = ai_.string(),
                               .questionnaire = parse_json(R"({"columns": 1})")}),
                 DocxReadError);
}

}  // namespace
}  // namespace mq::engine
