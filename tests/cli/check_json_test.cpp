// The check result as JSON: members, their order and the text form.
#include "cli/check_json.h"

#include <gtest/gtest.h>

#include "cli/json_output.h"

namespace mq::cli {
namespace {

using nlohmann::ordered_json;

// Builds one fixed set of inputs (a resolved target, a measured paper and a list of findings) and
// checks the JSON that report_to_dict, profile_summary and json_document make from it. The
// builders return fresh values, so the tests share no state and can run in any order. Key order is
// checked as well as content: ordered_json keeps insertion order, and keys_of lists the keys as it
// meets them. The last two tests cover the printed text and a run with nothing to report.
std::vector<std::string> keys_of(const ordered_json& j) {
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    return keys;
}

// The parts must agree: the page holds Georgia, the resolution credits the school, and the
// conflict keeps the user's Arial beside it.
engine::TargetProfile school_over_user() {
    engine::TargetProfile t;
    t.source = "custom";
    t.page.set(Value("font_family"), Value("Georgia"));
    t.resolution["font_family"] = "school";
    t.conflicts.push_back(
        engine::SourceConflict{"font_family", {{{"user", Value("Arial")}, {"school", Value("Georgia")}}}});
    t.notes = {"First note.", "Second note."};
    return t;
}

engine::DocumentProfile measured() {
    engine::DocumentProfile p;
    p.margins["top"] = 1.0;
    p.margins["bottom"] = 1.0;
    // The key is present with an empty value, so the summary has to print null for this side and
    // not drop it.
    p.margins["left"] = std::nullopt;  // not determined
    p.margins["right"] = 1.25;
    p.font_family = "\xE5\xAE\x8B\xE4\xBD\x93";  // a Chinese font name
    p.font_size_pt = 12.0;
    p.line_spacing = 2.0;
    p.space_after_pt = 0.0;
    p.table_paragraph_count = 3;
    // Identical entries are enough, because the summary carries only their number, 25.
    p.reference_entries.assign(25, "Entry.");
    return p;
}

// The order pass, fail, info is sorted by no severity, so a report that re-sorted its findings
// would show up.
std::vector<engine::Finding> pass_then_fail() {
    engine::Finding margins{"margins", engine::Severity::pass, "Margins", "1.0\"", "1.0\"", "spec"};
    engine::Finding font{"font_family", engine::Severity::fail, "Body font", "Georgia", "Arial", "school"};
    // Set only so that the key check on each finding can prove that a fix does not reach the JSON.
    font.fix = engine::FixAction{"font", Value("Georgia")};
    // The text members after the message are left out and so stay empty; the test expects "" for
    // them, not null.
    engine::Finding note{"page_number", engine::Severity::info, "Page number"};
    return {margins, font, note};
}

TEST(CheckJson, SevenMembersFromTheReport) {
    const ordered_json doc = report_to_dict("论文.docx", school_over_user(), measured(), pass_then_fail());
    EXPECT_EQ(keys_of(doc), (std::vector<std::string>{"meta", "summary", "resolution", "conflicts", "notes",
                                                      "findings", "profile"}));
    EXPECT_EQ(keys_of(doc["meta"]), (std::vector<std::string>{"docx", "source", "spec_key"}));
    EXPECT_EQ(doc["meta"]["docx"], "论文.docx");
    EXPECT_EQ(doc["meta"]["spec_key"], "Other");
    EXPECT_EQ(doc["summary"], (ordered_json{{"pass", 1}, {"info", 1}, {"warn", 0}, {"fail", 1}}));
    EXPECT_EQ(keys_of(doc["summary"]), (std::vector<std::string>{"pass", "info", "warn", "fail"}));

    // ASSERT stops the test here if the array is empty, since indexing a const array past its end
    // is undefined.
    ASSERT_EQ(doc["resolution"].size(), 1u);
    EXPECT_EQ(keys_of(doc["resolution"][0]), (std::vector<std::string>{"dimension", "source"}));
    EXPECT_EQ(doc["resolution"][0]["dimension"], "Body font");

    ASSERT_EQ(doc["conflicts"].size(), 1u);
    EXPECT_EQ(keys_of(doc["conflicts"][0]), (std::vector<std::string>{"dimension", "from", "to"}));
    EXPECT_EQ(doc["conflicts"][0]["dimension"], "Body font");
    EXPECT_EQ(doc["conflicts"][0]["from"], "Source conflict");
    // Only the arrow is looked for, so the wording of the two values around it stays free.
    EXPECT_NE(doc["conflicts"][0]["to"].get<std::string>().find(" \u2192 "), std::string::npos);

    // Plain strings in braces make a JSON array, while the braced pairs used for the summary make
    // an object.
    EXPECT_EQ(doc["notes"], (ordered_json{"First note.", "Second note."}));

    // The rule engine's order, not the report's severity order; no fix action.
    ASSERT_EQ(doc["findings"].size(), 3u);
    EXPECT_EQ(doc["findings"][0]["severity"], "pass");
    EXPECT_EQ(doc["findings"][1]["severity"], "fail");
    for (const auto& f : doc["findings"])
        EXPECT_EQ(keys_of(f), (std::vector<std::string>{"dimension", "severity", "message", "expected",
                                                        "actual", "source"}));
    EXPECT_EQ(doc["findings"][2]["expected"], "");
    EXPECT_EQ(doc["findings"][2]["actual"], "");
    EXPECT_EQ(doc["findings"][2]["source"], "");
}

TEST(CheckJson, TwelveProfileValuesAsMeasured) {
    const ordered_json p = profile_summary(measured());
    EXPECT_EQ(keys_of(p),
              (std::vector<std::string>{"margins", "margins_inconsistent", "font_family", "font_size_pt",
                                        "line_spacing", "body_alignment", "first_line_indent_in",
                                        "space_after_pt", "table_paragraph_count", "heading_levels_used",
                                        "reference_entries", "reference_hanging_indent_in"}));
    EXPECT_EQ(keys_of(p["margins"]), (std::vector<std::string>{"top", "bottom", "left", "right"}));
    EXPECT_TRUE(p["margins"]["left"].is_null());
    EXPECT_EQ(p["reference_entries"], 25);
    // A count with nothing found is 0, whereas a value that was not measured, such as the
    // alignment below, is null.
    EXPECT_EQ(p["heading_levels_used"], 0);
    EXPECT_TRUE(p["body_alignment"].is_null());

    // An unread profile still lists all four sides.
    const ordered_json blank = profile_summary(engine::DocumentProfile{});
    EXPECT_EQ(blank["margins"],
              (ordered_json{{"top", nullptr}, {"bottom", nullptr}, {"left", nullptr}, {"right", nullptr}}));
}

TEST(CheckJson, TextForm) {
    const std::string text =
        json_document(report_to_dict("论文.docx", school_over_user(), measured(), pass_then_fail()));
    // rfind with position 0 can match only at the start, so this tests the opening lines and their
    // two-space indent.
    EXPECT_EQ(text.rfind("{\n  \"meta\": {\n    \"docx\": \"论文.docx\",\n", 0), 0u);
    // The line break and comma pin the whole value: 12 or 12.00 would not match. The paragraph
    // count below is an integer and has no decimal point.
    EXPECT_NE(text.find("\n    \"font_size_pt\": 12.0,\n"), std::string::npos);
    // No comma follows, because right is the last of the four margins.
    EXPECT_NE(text.find("\n      \"right\": 1.25\n"), std::string::npos);
    EXPECT_NE(text.find("\n    \"space_after_pt\": 0.0,\n"), std::string::npos);
    EXPECT_NE(text.find("\n    \"table_paragraph_count\": 3,\n"), std::string::npos);
    EXPECT_NE(text.find("\"font_family\": \"宋体\""), std::string::npos);
    EXPECT_NE(text.find("\u2192"), std::string::npos);
    // The pattern is a backslash and a u: non-ASCII text must be written as it is, not as escapes.
    EXPECT_EQ(text.find("\\u"), std::string::npos);
    // The text ends at the closing brace, with no line break after it.
    EXPECT_EQ(text.back(), '}');
}

TEST(CheckJson, EmptyRun) {
    engine::TargetProfile none;
    // An empty source must come out as the words "Not set", not as an empty string.
    none.source = "";
    const ordered_json doc = report_to_dict("p.docx", none, engine::DocumentProfile{}, {});
    EXPECT_EQ(doc["meta"]["source"], "Not set");
    EXPECT_EQ(doc["meta"]["spec_key"], "Other");
    // Empty lists stay in the document as [], so a reader can loop over them without a null check.
    EXPECT_EQ(doc["resolution"], ordered_json::array());
    EXPECT_EQ(doc["findings"], ordered_json::array());
    EXPECT_EQ(doc["notes"], ordered_json::array());
    EXPECT_EQ(doc["summary"], (ordered_json{{"pass", 0}, {"info", 0}, {"warn", 0}, {"fail", 0}}));
    const std::string text = json_document(doc);
    EXPECT_NE(text.find("\n  \"conflicts\": [],\n"), std::string::npos);
}

}  // namespace
}  // namespace mq::cli
