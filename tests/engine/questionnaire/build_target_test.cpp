/*
 * Checks how build_target merges its sources into one target: style guide, questionnaire answers,
 * AI file and template, where a later one overrides an earlier one. FakeTemplate stands in for the
 * template reader and records what it was called with, ai_file() writes a real file and answers()
 * parses JSON into a value. The tests then look at the merged values, the origin tag that
 * resolution keeps by key, the source label and the list of conflicts. The last three tests call
 * register_conflict, overlay_one and merge_school directly on targets made by hand.
 */
#include "engine/questionnaire/build_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "core/json.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine {
namespace {

namespace fs = std::filesystem;
using mq::Value;
using std::nullopt;

// A template target as the template reader would build it: measured values
// with "school", one comment value with "school-comment".
TargetProfile school_template() {
    // The values are chosen to meet those of other sources: Calibri and 1.25 differ from the
    // answers in the tests, and the 0.5 indent differs from the 0.25 of the IEEE rule. columns
    // stays unset, so a test can show that an answer survives where the template is silent.
    TargetProfile t;
    t.source = "template";
    t.page.set(Value("font_family"), Value("Calibri"));
    t.page.set(Value("margin_left_in"), Value(1.25));
    t.resolution["font_family"] = "school";
    t.resolution["margin_left_in"] = "school";
    t.equation_size_pt = 12.0;
    t.resolution["equation_size_pt"] = "school-comment";
    t.reference_hanging_indent_in = 0.5;
    t.resolution["reference_hanging_indent_in"] = "school";
    t.heading_formats[1] = mq::Map{{Value("bold"), Value(true)}};
    t.heading_formats[2] = mq::Map{{Value("italic"), Value(true)}};
    // One tag covers all heading levels, because the level map is replaced as a unit.
    t.resolution["heading_formats"] = "school";
    t.notes = {"Template note."};
    return t;
}

// Holds the profile to hand out and a record of the latest call. The call count lets a test prove
// that the template was not read at all.
struct FakeTemplate {
    TargetProfile profile = school_template();
    int calls = 0;
    std::optional<std::string> last_style;
    std::string last_path;

    TemplateTargetReader reader() {
        // The lambda keeps a pointer to this object, so the reader must not outlive it. It returns
        // a copy of profile, so a build can change its result without affecting the next call.
        return [this](const std::string& path, const std::optional<std::string>& style) {
            ++calls;
            last_path = path;
            last_style = style;
            return profile;
        };
    }
};

class BuildTarget : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("mq_build_target_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string ai_file(const std::string& content) {
        const fs::path p = dir_ / "ai.yaml";
        // The name is fixed and opening truncates, so a second call within one test replaces the
        // first file.
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }

    static Value answers(std::string_view json) { return parse_json(json); }

    fs::path dir_;
    FakeTemplate tpl;
};

// Turns the null pointer for a missing key into nullopt, so an expectation on an absent origin
// fails as a plain mismatch and not as a null dereference.
std::optional<std::string> origin(const TargetProfile& p, std::string_view key) {
    const std::string* tag = find_resolution(p, key);
    return tag ? std::optional<std::string>(*tag) : nullopt;
}

TEST_F(BuildTarget, NothingGiven) {
    // No reader is passed, which is fine as long as no template path is given.
    const TargetProfile p = build_target({});
    EXPECT_EQ(p.source, "custom");
    EXPECT_FALSE(p.spec_key.has_value());
    EXPECT_TRUE(p.page.empty());
    EXPECT_TRUE(p.resolution.empty());
    EXPECT_TRUE(p.conflicts.empty());
    EXPECT_TRUE(p.notes.empty());
    EXPECT_FALSE(p.reference_style.has_value());
    EXPECT_FALSE(p.columns.has_value());
    // Empty texts and an empty answer map are sources not given.
    const TargetProfile blank = build_target(
        {.spec_key = "", .template_path = "", .ai = "", .questionnaire = Value(mq::Map{})}, tpl.reader());
    EXPECT_EQ(blank.source, "custom");
    // A reader was supplied, so zero calls show that the empty path alone kept the template out.
    EXPECT_EQ(tpl.calls, 0);
}

TEST_F(BuildTarget, StyleGuideAlone) {
    const TargetProfile p = build_target({.spec_key = "APA-Student"});
    // The profiles are compared as a whole: with no other source, the style guide's target must
    // come through with its source label and origins unchanged.
    EXPECT_EQ(p, target_from_spec("APA-Student"));
}

TEST_F(BuildTarget, AnswersOverAStyleGuide) {
    const TargetProfile p =
        build_target({.spec_key = "APA-Student", .questionnaire = answers(R"({"font_family": "Arial"})")});
    EXPECT_EQ(*p.page.find("font_family"), Value("Arial"));
    EXPECT_EQ(origin(p, "font_family"), "user");
    EXPECT_EQ(origin(p, "margin_top_in"), "spec");
    EXPECT_TRUE(p.conflicts.empty());  // the overwritten value came from the style guide
    // The label joins the sources with a plus sign in the order in which they were applied.
    EXPECT_EQ(p.source, "spec+user");
    EXPECT_EQ(p.spec_key, "APA-Student");
}

TEST_F(BuildTarget, TemplateWinsOverAnswersWithAConflict) {
    // The template is laid over the answers, so Calibri replaces Arial. The loss is recorded
    // because Arial came from the user and not from a style guide.
    const TargetProfile p =
        build_target({.template_path = "school.docx",
                      .questionnaire = answers(R"({"font_family": "Arial", "columns": 2})")},
                     tpl.reader());
    EXPECT_EQ(tpl.last_path, "school.docx");
    EXPECT_EQ(*p.page.find("font_family"), Value("Calibri"));
    EXPECT_EQ(origin(p, "font_family"), "school");
    // The template says nothing about columns: the answer stays.
    EXPECT_EQ(p.columns, 2);
    EXPECT_EQ(origin(p, "columns"), "user");
    ASSERT_EQ(p.conflicts.size(), 1u);
    // The first side is the value that was replaced, the second the one that took its place.
    EXPECT_EQ(p.conflicts[0],
              (SourceConflict{"font_family", {{{"user", Value("Arial")}, {"school", Value("Calibri")}}}}));
    EXPECT_EQ(p.source, "user+school");
    EXPECT_FALSE(p.spec_key.has_value());
}

TEST_F(BuildTarget, EqualValuesAcrossKindsDoNotConflict) {
    // One source writes 12.0 and the other 12. Equal numbers are no disagreement, but the origin
    // still moves to ai_import, because the later source stated the key as well.
    const TargetProfile p = build_target(
        {.ai = ai_file("font_size_pt: 12.0\n"), .questionnaire = answers(R"({"font_size_pt": 12})")});
    EXPECT_TRUE(p.conflicts.empty());
    EXPECT_EQ(origin(p, "font_size_pt"), "ai_import");
    EXPECT_EQ(p.source, "user+ai_import");
}

TEST_F(BuildTarget, AllChannelsOverAStyleGuide) {
    const TargetProfile p =
        build_target({.spec_key = "APA-Student",
                      .template_path = "school.docx",
                      .ai = ai_file("filled:\n  margin_left_in: 1.5\n  font_family: Georgia\n"),
                      .questionnaire = answers(R"({"margin_left_in": 1.0, "columns": 1})")},
                     tpl.reader());
    EXPECT_EQ(p.source, "spec+user+ai_import+school");
    // Every dimension names its winning origin.
    EXPECT_EQ(origin(p, "margin_top_in"), "spec");
    EXPECT_EQ(origin(p, "columns"), "user");
    EXPECT_EQ(origin(p, "margin_left_in"), "school");
    EXPECT_EQ(origin(p, "font_family"), "school");
    // A tag set by the template target itself is carried over as it is, so school-comment survives
    // although the source label says only school.
    EXPECT_EQ(origin(p, "equation_size_pt"), "school-comment");
    EXPECT_EQ(origin(p, "heading_formats"), "school");
    // Real disagreements only: user 1.0 -> ai 1.5 -> school 1.25, and ai
    // Georgia -> school Calibri; the style-guide values overwritten first are none.
    ASSERT_EQ(p.conflicts.size(), 3u);
    // Conflicts are appended as the overlays run: the AI file over the answers gives this one,
    // then the template over that result gives the other two.
    EXPECT_EQ(p.conflicts[0],
              (SourceConflict{"margin_left_in", {{{"user", Value(1.0)}, {"ai_import", Value(1.5)}}}}));
    EXPECT_EQ(
        p.conflicts[1],
        (SourceConflict{"font_family", {{{"ai_import", Value("Georgia")}, {"school", Value("Calibri")}}}}));
    // The replaced side is the AI file's 1.5 and not the user's 1.0, since an overlay compares
    // with the value and origin current at that moment.
    EXPECT_EQ(p.conflicts[2],
              (SourceConflict{"margin_left_in", {{{"ai_import", Value(1.5)}, {"school", Value(1.25)}}}}));
    // The template's heading levels replace the style guide's five.
    EXPECT_EQ(p.heading_formats.size(), 2u);
    // Style notes first, then the template's.
    ASSERT_EQ(p.notes.size(), 2u);
    EXPECT_EQ(p.notes[1], "Template note.");
    // The template's hanging indent overwrites the style's without a conflict.
    EXPECT_EQ(p.reference_hanging_indent_in, 0.5);
}

TEST_F(BuildTarget, OtherIsNoBaseline) {
    const TargetProfile p = build_target({.spec_key = "Other", .template_path = "t.docx"}, tpl.reader());
    EXPECT_EQ(p.source, "school");
    EXPECT_FALSE(p.spec_key.has_value());
    EXPECT_FALSE(p.reference_style.has_value());

    // Only the exact spelling Other means no style guide. In lower case the key is treated as a
    // style guide, so spec appears in the label, the key is kept as typed and a reference style is
    // set.
    const TargetProfile lower = build_target({.spec_key = "other", .template_path = "t.docx"}, tpl.reader());
    EXPECT_EQ(lower.source, "spec+school");
    EXPECT_EQ(lower.spec_key, "other");
    EXPECT_EQ(lower.reference_style, "Other");
}

TEST_F(BuildTarget, ReferenceStyleReachesTheTemplateOnlyWithoutBaseline) {
    struct Case {
        std::optional<std::string> spec_key;
        std::optional<std::string> style;
        std::optional<std::string> received;
    };
    // IEEE and MLA reach the reader as given, while custom and lower-case apa arrive as nullopt.
    // With APA-Student as the baseline even IEEE is withheld; the key Other counts as no baseline,
    // so MLA gets through.
    const Case cases[] = {
        {nullopt, "IEEE", "IEEE"}, {nullopt, "custom", nullopt},     {nullopt, "apa", nullopt},
        {"Other", "MLA", "MLA"},   {"APA-Student", "IEEE", nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec_key.value_or("<none>") + " / " + c.style.value_or("<none>"));
        // The returned target is ignored, as the check is on what the reader was handed. All cases
        // share tpl, so each build has to call the reader again to overwrite last_style.
        build_target({.spec_key = c.spec_key, .template_path = "t.docx", .reference_style = c.style},
                     tpl.reader());
        EXPECT_EQ(tpl.last_style, c.received);
    }
    // Without a template the reference style has no effect.
    EXPECT_EQ(build_target({.reference_style = "IEEE"}), build_target({}));
}

TEST_F(BuildTarget, AReaderThatFailsEndsTheBuild) {
    // The template is read first: its error wins over the missing AI file.
    const TemplateTargetReader failing = [](const std::string&,
                                            const std::optional<std::string>&) -> TargetProfile {
        throw DocxReadError(cannot_read_message("not a zip file"));
    };
    EXPECT_THROW(build_target({.template_path = "t.docx",
                               .ai = (dir_ / "missing.yaml").string(),
                               .questionnaire = answers(R"({"columns": 1})")},
                              failing),
                 DocxReadError);
    // The AI file is read before the answers.
    EXPECT_THROW(
        build_target({.ai = (dir_ / "missing.yaml").string(), .questionnaire = answers(R"({"x": 1})")}),
        FileNotFoundError);
    // The same answers fail when they stand alone. The FileNotFoundError above therefore comes
    // from the order of reading and not from the answers being acceptable.
    EXPECT_THROW(build_target({.questionnaire = answers(R"({"x": 1})")}), ValueError);
}

TEST_F(BuildTarget, QuestionnaireAsPairsIsReadAsItsPairs) {
    const TargetProfile p =
        build_target({.questionnaire = answers(R"([["columns", 2], ["reference_style", "APA"], ["columns", 1]])")});
    EXPECT_EQ(p.columns, 1);  // a later pair wins
    EXPECT_EQ(p.reference_style, "APA");
    EXPECT_EQ(origin(p, "columns"), "user");
    // Compared with the same answers given as an object, so both forms must count as the same
    // source.
    EXPECT_EQ(p.source, build_target({.questionnaire = answers(R"({"columns": 1, "reference_style": "APA"})")}).source);
}

TEST_F(BuildTarget, QuestionnaireMustBeAMapOrPairs) {
    struct Case {
        const char* json;
        const char* kind;
    };
    // A list is accepted only when all its elements are pairs. A one-element list fails, and so
    // does a text following a proper pair; in both cases the message names the kind of the outer
    // value, list.
    for (const Case& c : {Case{R"([["columns"]])", "list"}, Case{R"([["columns", 2], "x"])", "list"},
                          Case{R"("columns")", "str"}, Case{"3", "int"}, Case{"true", "bool"}}) {
        SCOPED_TRACE(c.json);
        try {
            build_target({.questionnaire = answers(c.json)});
            ADD_FAILURE() << "no error";
        } catch (const ValueError& e) {
            EXPECT_EQ(
                std::string(e.what()),
                std::string("The top level of the questionnaire must be an object (key-value pairs); got: ") +
                    c.kind);
        }
    }
    // Empty values are no questionnaire at all.
    for (const char* empty : {"null", "false", "0", "\"\"", "[]"})
        EXPECT_EQ(build_target({.questionnaire = answers(empty)}).source, "custom") << empty;
}

TEST_F(BuildTarget, ReferenceStyleFromAnswersThenMeasuredIndent) {
    const TargetProfile p =
        build_target({.template_path = "t.docx", .questionnaire = answers(R"({"reference_style": "IEEE"})")},
                     tpl.reader());
    EXPECT_EQ(p.reference_style, "IEEE");
    EXPECT_EQ(origin(p, "reference_style"), "user");
    // 0.25 from the IEEE rule ("spec") gave way to the template's 0.5.
    EXPECT_EQ(p.reference_hanging_indent_in, 0.5);
    EXPECT_EQ(origin(p, "reference_hanging_indent_in"), "school");
    // The user named only the style, not the 0.25 that came with it. Its spec tag keeps the change
    // to 0.5 from counting as a disagreement.
    EXPECT_TRUE(p.conflicts.empty());
}

// A replacement is recorded when the earlier value is not none, has an origin other than spec and
// differs from the new value. If one of these fails, the list stays as it was.
TEST(RegisterConflict, Rule) {
    struct Case {
        Value prev;
        std::optional<std::string> prev_origin;
        Value next;
        bool recorded;
    };
    // Equality is that of Value, where 12 equals 12.0 and 1 equals true. Text is compared with its
    // case and does not equal a number, so Arial against arial and "1" against 1 are both
    // recorded.
    const Case cases[] = {
        {Value(1.0), "school-default", Value(2.0), true},
        {Value(1.0), "ai_import", Value(2.0), true},
        {Value(1.0), "spec", Value(2.0), false},
        {Value(1.0), nullopt, Value(2.0), false},
        {Value(), "user", Value(2.0), false},
        {Value(12), "user", Value(12.0), false},
        {Value(1), "user", Value(true), false},
        {Value("Arial"), "user", Value("arial"), true},
        {Value("1"), "user", Value(1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prev.repr() + " " + c.prev_origin.value_or("<none>") + " " + c.next.repr());
        // A new list for each case, so that its size is 0 or 1 for this case alone.
        std::vector<SourceConflict> conflicts;
        detail::register_conflict(conflicts, "k", c.prev, c.prev_origin, c.next, "school");
        EXPECT_EQ(conflicts.size(), c.recorded ? 1u : 0u);
    }
}

TEST(OverlayOne, OriginsHeadingFormatsAndNotes) {
    // Plays the state after an earlier overlay: columns comes from the user, and there are three
    // heading levels against the two in the template.
    TargetProfile merged;
    merged.source = "";
    merged.columns = 2;
    merged.resolution["columns"] = "user";
    merged.heading_formats[1] = mq::Map{{Value("bold"), Value(false)}};
    merged.heading_formats[2] = mq::Map{};
    merged.heading_formats[3] = mq::Map{};
    merged.notes = {"Template note."};
    merged.table_gap_ratio = 0.8;

    TargetProfile extra = school_template();
    extra.resolution = {};  // no own entries: every origin falls back to "school"
    // Three paths for a note: an empty one is skipped, one already present is not repeated, and a
    // new one is appended.
    extra.notes = {"", "Template note.", "Another."};
    extra.table_gap_ratio = 0.5;  // not carried
    std::vector<SourceConflict> conflicts;
    // The first argument is changed in place and returned by reference, so no copy of the target
    // is made.
    TargetProfile& out = detail::overlay_one(merged, extra, conflicts);
    EXPECT_EQ(&out, &merged);
    EXPECT_EQ(origin(merged, "font_family"), "school");
    EXPECT_EQ(origin(merged, "equation_size_pt"), "school");
    EXPECT_EQ(merged.columns, 2);
    EXPECT_EQ(origin(merged, "columns"), "user");
    // Level 3 is gone and level 1 has turned from false to true, because the level map is replaced
    // as a whole and not merged level by level.
    EXPECT_EQ(merged.heading_formats, extra.heading_formats);
    EXPECT_EQ(origin(merged, "heading_formats"), "school");
    EXPECT_EQ(merged.notes, (std::vector<std::string>{"Template note.", "Another."}));
    EXPECT_EQ(merged.table_gap_ratio, 0.8);
    // The only earlier value with an origin is columns, which the template does not state, so
    // nothing that was replaced could count as a conflict.
    EXPECT_TRUE(conflicts.empty());
}

TEST(MergeSchool, ReplacesConflictsAndLabels) {
    TargetProfile base = target_from_spec("APA-Student");
    // An old entry is planted to show that merge_school starts a new conflict list and does not
    // append. The values it replaces here carry the spec tag, so the new list ends up empty.
    base.conflicts.push_back({"old", {{{"user", Value(1)}, {"school", Value(2)}}}});
    TargetProfile& out = merge_school(base, school_template());
    EXPECT_EQ(&out, &base);
    EXPECT_EQ(base.source, "spec+school");
    EXPECT_TRUE(base.conflicts.empty());
    EXPECT_EQ(*base.page.find("font_family"), Value("Calibri"));
}

}  // namespace
}  // namespace mq::engine
