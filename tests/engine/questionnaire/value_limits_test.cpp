// Every source of stated values is held against what a page can hold: a
// questionnaire or AI file and the review dialog refuse an impossible value
// with one "<key> = <value>: ..." text; a template's comment is listed as not
// applied; a template's measurements are never refused.
#include "engine/questionnaire/value_limits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/json.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/questionnaire/ai_file.h"
#include "engine/questionnaire/overrides.h"
#include "engine/questionnaire/questionnaire_target.h"
#include "engine/questionnaire/template_target.h"
#include "support/docx_builder.h"

namespace mq::engine {
namespace {

// The error text of a questionnaire, or "" when it is accepted.
std::string refusal(const std::string& json) {
    // Only TargetValueError becomes text here. Any other exception leaves the function and fails
    // the running test, so a parser error cannot pass for a refusal.
    try {
        // The text must be a JSON object, because the result of as_map() is dereferenced
        // unchecked. The returned profile is dropped: what counts is whether the call throws.
        target_from_dict(*parse_json(json).as_map(), "user");
    } catch (const TargetValueError& e) {
        return e.what();
    }
    return "";
}

// Each text is judged alone and the whole message is compared. On A5 the two 3.5 in margins leave
// 5.83 - 7 = -1.17 in, and the message names the left one even though both are stated; 3.5 in on
// the left alone passes on Letter. The accepted values at the end include the edges themselves:
// 200 pt, a spacing of 10, 4 columns, a header distance of 5.5 in (half of 11) and a font name of
// 26 + 1 + 4 = 31 characters, where the refused one has 32.
TEST(ValueLimits, AQuestionnaireValueNoPageCanHoldIsOneErrorNamingIt) {
    // The fields own their text because the case with 8192 letters and its shortened error are
    // built at run time; a const char* into those temporary strings would dangle once the table is
    // set up.
    const struct {
        std::string json;
        std::string error;
    } cases[] = {
        {R"({"font_size_pt": -5})", "font_size_pt = -5: a size must be 1 pt or more and at most 200 pt"},
        {R"({"font_size_pt": 0})", "font_size_pt = 0: a size must be 1 pt or more and at most 200 pt"},
        {R"({"font_size_pt": 250})", "font_size_pt = 250: a size must be 1 pt or more and at most 200 pt"},
        {R"({"line_spacing": 0})",
         "line_spacing = 0: line spacing must be 0.01 or more and at most 10 (a multiple of single spacing)"},
        {R"({"line_spacing": 12})",
         "line_spacing = 12: line spacing must be 0.01 or more and at most 10 (a multiple of single spacing)"},
        {R"({"margin_top_in": 25})",
         "margin_top_in = 25: the top and bottom margins must leave at least 1 in of text height on Letter paper "
         "(11 in high)"},
        {R"({"margin_left_in": 3.5, "margin_right_in": 3.5, "paper_size": "A5"})",
         "margin_left_in = 3.5: the left and right margins must leave at least 1 in of text width on A5 paper "
         "(5.83 in wide)"},
        {R"({"columns": 100000})", "columns = 100000: the number of columns must be a whole number from 1 to 4"},
        {R"({"columns": 0})", "columns = 0: the number of columns must be a whole number from 1 to 4"},
        {R"({"header_distance_in": 9})",
         "header_distance_in = 9: the header distance must be 0 in or more and within the upper half of the page"},
        {R"({"header_distance_in": -1})",
         "header_distance_in = -1: the header distance must be 0 in or more and within the upper half of the page"},
        {R"({"margin_left_in": -1})", "margin_left_in = -1: a margin must be 0 in or more"},
        {R"({"space_after_pt": -6})", "space_after_pt = -6: spacing must be 0 pt or more"},
        {R"({"font_family": "5"})", "font_family = 5: a font name is expected, such as Times New Roman"},
        // Word names no font longer than 31 characters; a longer one was
        // written into every run (gigabytes for a long paper). The error
        // line shows the start of it.
        {R"({"font_family": "Abcdefghijklmnopqrstuvwxyz 12345"})",
         "font_family = Abcdefghijklmnopqrstuvwxyz 12345: a font name is at most 31 characters, as in Word"},
        {R"({"heading_formats": {"2": {"font_family": ")" + std::string(8192, 'F') + R"("}}})",
         "heading level 2 font_family = " + std::string(40, 'F') + "…: a font name is at most 31 characters, as in Word"},
        // A number too large is bad input naming the value, not an overflow further on.
        {R"({"margin_left_in": 1e18})",
         "margin_left_in = 1e+18: the left and right margins must leave at least 1 in of text width on Letter "
         "paper (8.5 in wide)"},
        {R"({"first_line_indent_in": 1e18})",
         "first_line_indent_in = 1e+18: a length must lie within 22 in, the largest page"},
        {R"({"heading_formats": {"1": {"size_pt": 0}}})",
         "heading level 1 size_pt = 0: a size must be 1 pt or more and at most 200 pt"},
        // Counts are whole numbers, refused with the value as written, not truncated.
        {R"({"columns": 2.5})", "columns = 2.5: a whole number is expected"},
        {R"({"columns": 0.5})", "columns = 0.5: a whole number is expected"},
        {R"({"heading_levels": 2.7})", "heading_levels = 2.7: a whole number is expected"},
        // Held against what is written: 0.1 pt writes a size of 0, 0.001 a line of 0.
        {R"({"font_size_pt": 0.1})", "font_size_pt = 0.1: a size must be 1 pt or more and at most 200 pt"},
        {R"({"title_page_title_size_pt": 0.2})", "title_page_title_size_pt = 0.2: a size must be 1 pt or more and at most 200 pt"},
        {R"({"line_spacing": 0.001})",
         "line_spacing = 0.001: line spacing must be 0.01 or more and at most 10 (a multiple of single spacing)"},
        // Wrong types, whether other values are valid or not.
        {R"({"font_size_pt": 12, "font_family": 5})", "font_family = 5: a font name is expected, such as Times New Roman"},
        {R"({"line_spacing": "yes"})", "line_spacing = yes: a number is expected"},
        {R"({"line_spacing": [2]})", "line_spacing = [2]: a number is expected"},
        {R"({"body_alignment": "centre"})", "body_alignment = centre: one of left, justify, center, right is expected"},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters so that a failure in the 8192-letter case does not flood the log.
        SCOPED_TRACE(c.json.substr(0, 80));
        // Comparing the full text also pins how the number is written back: 1e18 comes out as
        // 1e+18, and 2.5 columns stays 2.5.
        EXPECT_EQ(refusal(c.json), c.error);
    }
    // Values a page holds pass, the unusual ones too (the check notes them).
    for (const char* fine : {R"({"font_size_pt": 100, "line_spacing": 5})", R"({"font_size_pt": 200, "line_spacing": 10})",
                             R"({"header_distance_in": 5.5})", R"({"margin_left_in": 3.5})",
                             R"({"space_after_pt": 0, "columns": 4})", R"({"first_line_indent_in": -0.5})",
                             R"({"font_family": "Abcdefghijklmnopqrstuvwxyz 1234"})"})
        EXPECT_EQ(refusal(fine), "") << fine;
}

// The YAML reader decides the type before the limits are checked: an unquoted yes is a boolean and
// is shown as true, while the quoted "yes" in the JSON cases is shown as yes. A list is shown with
// its items.
TEST(ValueLimits, AnAiFileIsHeldTheSameWay) {
    // Nothing is written under the name x; only its parent folder is wanted, and the test deletes
    // that whole folder at the end.
    const std::string dir = std::filesystem::path(testing::temp_path("x")).parent_path().string();
    const struct {
        const char* yaml;
        const char* error;
    } cases[] = {
        {"filled:\n  font_family: 5\n", "font_family = 5: a font name is expected, such as Times New Roman"},
        {"filled:\n  line_spacing: yes\n  font_size_pt: 12\n", "line_spacing = true: a number is expected"},
        {"filled:\n  font_size_pt: [12, 14]\n", "font_size_pt = [12, 14]: a number is expected"},
        {"filled:\n  margin_left_in: 25\n",
         "margin_left_in = 25: the left and right margins must leave at least 1 in of text width on Letter paper "
         "(8.5 in wide)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaml);
        const std::string path = dir + "/ai.yaml";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before target_from_ai opens the file. Opening also truncates, which lets all cases share
        // one file name. Binary mode keeps the newlines as written.
        std::ofstream(path, std::ios::binary) << c.yaml;
        try {
            target_from_ai(path);
            // Reached only when nothing was thrown. The failure is recorded without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const TargetValueError& e) {
            // Both sides start as const char*; wrapping one in std::string makes the macro compare
            // the characters and not the pointers.
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
    std::filesystem::remove_all(dir);
}

// One target goes through all cases without being rebuilt, so a refused edit that left a trace
// would also disturb the cases after it.
TEST(ValueLimits, TheReviewDialogRefusesAChangedValueAndKeepsTheTarget) {
    TargetProfile target;
    // Both side margins are set so the width left over is known: 8.5 - 25 - 1 = -17.5 in for the
    // refused edit, 8.5 - 1.5 - 1 = 6 in for the accepted one.
    target.page["margin_left_in"] = 1.0;
    target.page["margin_right_in"] = 1.0;
    target.columns = 1;
    const TargetProfile before = target;
    const struct {
        const char* key;
        const char* text;
        const char* error;
    } cases[] = {
        {"margin_left_in", "25",
         "margin_left_in = 25: the left and right margins must leave at least 1 in of text width on Letter paper "
         "(8.5 in wide)"},
        {"font_size_pt", "-5", "font_size_pt = -5: a size must be 1 pt or more and at most 200 pt"},
        {"line_spacing", "0", "line_spacing = 0: line spacing must be 0.01 or more and at most 10 (a multiple of single spacing)"},
        {"columns", "8", "columns = 8: the number of columns must be a whole number from 1 to 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PageEdits edits;
        // An edit carries the text as typed. Turning it into a number is the job of
        // apply_page_overrides, as the last check shows: "1.5" goes in and the number 1.5 is
        // stored.
        edits[c.key] = std::string(c.text);
        try {
            apply_page_overrides(target, edits);
            ADD_FAILURE() << "accepted";
        } catch (const TargetValueError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        // Checked after each refusal, so that a value stored before the limit was tested is
        // reported with the key that caused it.
        EXPECT_EQ(target.page, before.page);
        EXPECT_EQ(target.columns, before.columns);
    }
    PageEdits fine;
    fine["margin_left_in"] = std::string("1.5");
    apply_page_overrides(target, fine);
    EXPECT_EQ(target.page.find("margin_left_in")->as_number(), 1.5);
}

// The three comments take three paths: one is applied, one is understood but impossible, one is
// not understood. Five inches on all sides leaves 11 - 10 = 1 in of height, which is enough, but
// 8.5 - 10 = -1.5 in of width, so the note names margin_left_in.
TEST(ValueLimits, ATemplateCommentNoPageCanHoldOrNotUnderstoodIsListedAsNotApplied) {
    // The id ties a paragraph to the comment with the same id below. The text goes into the XML
    // unescaped, so it must not contain characters such as & or <.
    auto para = [](int id, const std::string& text) {
        return "<w:p><w:commentRangeStart w:id=\"" + std::to_string(id) + "\"/><w:r><w:t>" + text +
               "</w:t></w:r></w:p>";
    };
    auto comment = [](int id, const std::string& text) {
        return "<w:comment w:id=\"" + std::to_string(id) + "\" w:author=\"School\"><w:p><w:r><w:t>" + text +
               "</w:t></w:r></w:p></w:comment>";
    };
    const std::string path = testing::temp_path("template.docx");
    testing::DocxBuilder()
        .body(para(1, "Body text of the school template, as the school wants it to look.") +
              para(2, "A second paragraph of the template body.") +
              para(3, "A third paragraph of the template body.") +
              // Measured margins beyond the limits are the template's own: never refused.
              "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:bottom=\"1440\" "
              "w:left=\"5760\" w:right=\"5040\"/></w:sectPr>")
        .comments(comment(1, "Body text: 6 pt space after, Times New Roman 12 pt") +
                  comment(2, "Margins: 5 inches on all sides") +
                  comment(3, "Please print the cover on the school crest paper."))
        .write(path);
    const TargetProfile t = target_from_template_docx(read_docx(path));
    // Read whole: the 6 belongs to the space after, the 12 to the size.
    EXPECT_EQ(t.page.find("font_size_pt")->as_number(), 12.0);
    // The comment holds two numbers in points, so this fails if the first or the last one were
    // taken for both dimensions.
    EXPECT_EQ(t.page.find("space_after_pt")->as_number(), 6.0);
    // Page measures are in twentieths of a point, 1440 to the inch: 5760 is 4 in and 5040 is 3.5
    // in, which leaves 1 in of the 12240 (8.5 in) page width. The refused 5 in must not replace
    // the measured 4.
    EXPECT_EQ(t.page.find("margin_left_in")->as_number(), 4.0);  // measured, kept
    // Matches by prefix, since a note may go on after the part given here; its place among the
    // notes does not matter.
    auto noted = [&](const std::string& start) {
        for (const std::string& n : t.notes)
            if (n.starts_with(start)) return true;
        return false;
    };
    EXPECT_TRUE(noted("Template instruction not applied: margin_left_in = 5: the left and right margins must leave "
                      "at least 1 in of text width"));
    EXPECT_TRUE(noted("Template instruction not applied (not understood): \"Please print the cover on the school "
                      "crest paper.\""));
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

}  // namespace
}  // namespace mq::engine
