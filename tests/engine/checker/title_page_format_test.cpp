/*
 * Tests how a title page's layout and its listed details are judged, using tables of named cases.
 * A case pairs two setters, one for the DocumentProfile and one for the TargetProfile, with the
 * findings expected from them; an empty list means the check must stay silent.
 * harness::expect_cases receives the check function and the whole table. Most layout cases start
 * from one shared measured page and alter it, while the content cases supply just the author block
 * text. In both, spec_key brings in the style guide's rules, but reference_style alone does not.
 */
#include <gtest/gtest.h>

#include "engine/checker/area_harness.h"

namespace mq::engine::checker {
namespace {

using harness::F;
using enum Severity;

// The fix lists all required settings, not just those that missed: a page whose only problem is
// the title weight still gets all three keys. Findings that pass or could read nothing carry it as
// well; the one for an undetected title page does not.
FixAction title_page_fix(mq::Map vals) {
    return {.dimension = "title_page", .value = mq::Value(std::move(vals))};
}

// A detected title page: centred, not bold title of 16 pt with 24 pt around
// it, centred author lines.
void detected(DocumentProfile& p) {
    // The layout check depends on this flag. Without it the finding says that no title page was
    // detected, and no setting is compared.
    p.title_page_detected = true;
    p.tp_title_alignment = "center";
    // Set explicitly, because an unset weight is reported as unreadable, not as "not bold".
    p.tp_title_bold = false;
    p.tp_author_alignment = "center";
    p.tp_title_space_before_pt = 24.0;
    p.tp_title_space_after_pt = 24.0;
    p.doc_title_size_pt = 16.0;
}

TEST(TitlePageFormatCheck, StyleGuideRuleFillsAnEmptyTarget) {
    // The keys are TargetProfile field names. The guide's rule and the same settings made by hand
    // lead to the same fix, so one map serves several cases.
    const mq::Map apa{{"title_page_title_centered", true},
                      {"title_page_title_bold", true},
                      {"title_page_author_centered", true}};
    const std::string expected = "title centered, title bold, author/affiliation centered";
    harness::expect_cases(&check_title_page_format,
                          {
                              {"baseline: a fail of the style guide is advisory",
                               detected,
                               [](TargetProfile& t) { t.spec_key = "APA-Student"; },
                               {F(info, "title_page", "Title page format", expected, "Title page: not bold",
                                  "spec", title_page_fix(apa))}},
                              {"the same settings from the user fail",
                               detected,
                               [](TargetProfile& t) {
                                   // These are the same three values as the guide's rule, with the
                                   // same miss, but they no longer come from the guide, so the
                                   // severity rises from info to fail.
                                   t.title_page_title_centered = true;
                                   t.title_page_title_bold = true;
                                   t.title_page_author_centered = true;
                                   // One entry is enough: this field is asked first, so its origin
                                   // stands for the whole finding.
                                   t.resolution["title_page_title_centered"] = "user";
                               },
                               {F(fail, "title_page", "Title page format", expected, "Title page: not bold",
                                  "user", title_page_fix(apa))}},
                              {"the first setting without an origin decides",
                               detected,
                               [](TargetProfile& t) {
                                   t.title_page_title_centered = true;
                                   t.title_page_title_bold = true;
                                   t.title_page_author_centered = true;
                                   // This entry is not reached. title_page_title_centered comes
                                   // first, is set and has no entry, which settles the source as
                                   // school.
                                   t.resolution["title_page_title_bold"] = "user";
                               },
                               {F(fail, "title_page", "Title page format", expected, "Title page: not bold",
                                  "school", title_page_fix(apa))}},
                              {"no baseline: the style guide's rule does not apply",
                               detected,
                               [](TargetProfile& t) { t.reference_style = "APA"; },
                               {}},
                              {"a set field keeps the style guide out",
                               detected,
                               [](TargetProfile& t) {
                                   t.spec_key = "APA-Student";
                                   // One set field switches the guide's rule off as a whole; the
                                   // two are not merged. The title is still not bold, yet the
                                   // finding passes, because the font is now the only requirement.
                                   t.title_page_title_font = "Arial";
                               },
                               {F(pass, "title_page", "Title page format", "title font Arial", "Matches",
                                  "school", title_page_fix({{"title_page_title_font", "Arial"}}))}},
                              {"no title page detected",
                               [](DocumentProfile& p) { p.title_page_detected = false; },
                               [](TargetProfile& t) { t.spec_key = "APA-Student"; },
                               {F(info, "title_page", "Title page format", expected,
                                  "No title page detected (the first page looks like body text)", "spec")}},
                          });
}

TEST(TitlePageFormatCheck, Comparisons) {
    // Wraps a case's setter and adds an empty origin after it has run, so an entry the setter made
    // for that same key would be replaced. The copy taken by [=] matters: the inner lambda
    // outlives this call, and a reference to set would dangle.
    auto tp = [](auto set) {
        return [=](TargetProfile& t) {
            set(t);
            t.resolution["title_page_title_centered"] = "";  // an empty entry asks the next field
        };
    };
    harness::expect_cases(
        &check_title_page_format,
        {
            {"observations when everything matches",
             detected,
             tp([](TargetProfile& t) {
                 // A pass reports the measured values, in the order of the requirements.
                 t.title_page_title_centered = true;
                 t.title_page_title_bold = false;
                 t.title_page_author_centered = true;
                 t.title_page_space_before_pt = 24.0;
                 t.title_page_space_after_pt = 24.0;
                 t.title_page_title_size_pt = 16.0;
                 // The empty entry for the centered field passes the question on to this one, so
                 // the source is ai_import. A missing entry would have ended the search with
                 // school.
                 t.resolution["title_page_title_bold"] = "ai_import";
             }),
             {F(pass, "title_page", "Title page format",
                "title centered, title not bold, author/affiliation centered, title space before 24 pt, "
                "title space "
                "after 24 pt, title 16 pt",
                "Center, not bold, authors Center, title space before 24 pt, title space after 24 pt, title "
                "16 pt",
                "ai_import",
                title_page_fix({{"title_page_title_centered", true},
                                {"title_page_title_bold", false},
                                {"title_page_author_centered", true},
                                {"title_page_space_before_pt", 24.0},
                                {"title_page_space_after_pt", 24.0},
                                {"title_page_title_size_pt", 16.0}}))}},
            {"at the tolerances",
             [](DocumentProfile& p) {
                 // Has to run before the changes below, since it would overwrite them with 24 and
                 // 16 pt.
                 detected(p);
                 p.tp_title_space_before_pt = 24.05;
                 p.doc_title_size_pt = 16.5;
             },
             [](TargetProfile& t) {
                 t.title_page_space_before_pt = 24.0;
                 t.title_page_title_size_pt = 16.0;
             },
             {F(pass, "title_page", "Title page format", "title space before 24 pt, title 16 pt",
                "title space before 24.05 pt, title 16.5 pt", "school",
                title_page_fix({{"title_page_space_before_pt", 24.0}, {"title_page_title_size_pt", 16.0}}))}},
            {"just past them",
             [](DocumentProfile& p) {
                 detected(p);
                 // The space is now off by 0.2 pt and the size by 0.6 pt, and both fail. With the
                 // case above, which accepts 0.05 and 0.5, this pins the space limit between 0.05
                 // and 0.2 pt and the size limit between 0.5 and 0.6 pt.
                 p.tp_title_space_before_pt = 24.2;
                 p.doc_title_size_pt = 16.6;
             },
             [](TargetProfile& t) {
                 t.title_page_space_before_pt = 24.0;
                 t.title_page_title_size_pt = 16.0;
             },
             {F(fail, "title_page", "Title page format", "title space before 24 pt, title 16 pt",
                "Title page: title space before 24.2 pt (expected 24 pt), title 16.6 pt (expected 16 pt)",
                "school",
                title_page_fix({{"title_page_space_before_pt", 24.0}, {"title_page_title_size_pt", 16.0}}))}},
            {"a false requirement is met by any other alignment",
             [](DocumentProfile& p) {
                 detected(p);
                 p.tp_title_alignment = "right";
                 p.tp_author_alignment = "left";
             },
             [](TargetProfile& t) {
                 // False is a requirement of its own, unlike an unset field: it appears in the
                 // expected text and in the fix, and a centered title breaks it, as the next case
                 // shows.
                 t.title_page_title_centered = false;
                 t.title_page_author_centered = false;
             },
             {F(pass, "title_page", "Title page format",
                "title left-aligned, author/affiliation not centered", "Right, authors Left", "school",
                title_page_fix(
                    {{"title_page_title_centered", false}, {"title_page_author_centered", false}}))}},
            {"every problem, in order",
             [](DocumentProfile& p) {
                 detected(p);
                 // With the centered title left by detected, these readings miss all five
                 // requirements set below. The 0 pt is a real reading and is reported as a value,
                 // not as unreadable.
                 p.tp_title_bold = true;
                 p.tp_author_alignment = "justify";
                 p.tp_title_space_after_pt = 0.0;
             },
             [](TargetProfile& t) {
                 // The space before is not required here, so the 24 pt measured there goes
                 // unmentioned.
                 t.title_page_title_centered = false;
                 t.title_page_title_bold = false;
                 t.title_page_author_centered = true;
                 t.title_page_space_after_pt = 12.0;
                 t.title_page_title_size_pt = 14.0;
             },
             {F(fail, "title_page", "Title page format",
                "title left-aligned, title not bold, author/affiliation centered, title space after 12 pt, "
                "title 14 pt",
                "Title page: centered, bolded, author lines not centered, title space after 0 pt (expected "
                "12 pt), "
                "title 16 pt (expected 14 pt)",
                "school",
                title_page_fix({{"title_page_title_centered", false},
                                {"title_page_title_bold", false},
                                {"title_page_author_centered", true},
                                {"title_page_space_after_pt", 12.0},
                                {"title_page_title_size_pt", 14.0}}))}},
            {"nothing readable",
             [](DocumentProfile& p) { p.title_page_detected = true; },
             [](TargetProfile& t) {
                 // Just the detected flag is set, so there is nothing to compare. Each requirement
                 // gives a could-not-read note, including those set to false or 0.0, and the
                 // result is info, neither pass nor fail.
                 t.title_page_title_centered = true;
                 t.title_page_title_bold = true;
                 t.title_page_author_centered = false;
                 t.title_page_space_before_pt = 0.0;
                 t.title_page_title_size_pt = 12.0;
                 t.resolution["title_page_title_centered"] = "user";
             },
             // Nothing read is nothing passed.
             {F(info, "title_page", "Title page format",
                "title centered, title bold, author/affiliation not centered, title space before 0 pt, title "
                "12 pt",
                "could not read the title alignment, could not read the title weight, could not read the "
                "author-line alignment, could not read the title space before, could not read the title size",
                "user",
                title_page_fix({{"title_page_title_centered", true},
                                {"title_page_title_bold", true},
                                {"title_page_author_centered", false},
                                {"title_page_space_before_pt", 0.0},
                                {"title_page_title_size_pt", 12.0}}))}},
        });
}

// Names the student guide and sets nothing else, so the requirement comes from the guide alone.
auto guide_student() {
    return [](TargetProfile& t) { t.spec_key = "APA-Student"; };
}

TEST(TitlePageContentCheck, StudentTitlePageOnly) {
    // Makes a document setter for one author block. The text is captured by value because the
    // setter runs after block has returned.
    auto block = [](std::string text) {
        return [=](DocumentProfile& p) {
            // The text alone is not enough: in the last case, which leaves this flag out, there is
            // no finding at all, whereas the format check answers an undetected page with info.
            p.title_page_detected = true;
            p.tp_author_block_text = text;
        };
    };
    const std::string expected =
        "An APA Style student title page also lists the course number and name, the instructor name, and the "
        "assignment due date";
    // Missing items are named in the order course, instructor, due date. The line "PSY 101: Intro"
    // counts as a course, while "Department of Psychology" does not. The text has to be added by
    // hand, so these findings are info and carry no fix.
    harness::expect_cases(
        &check_title_page_content,
        {
            {"nothing missing",
             block("Jane Doe\nPSY 101: Intro\nProf. Smith\nOctober 5, 2024"),
             guide_student(),
             {F(pass, "title_page_content", "Title page content",
                "Course, instructor and due date are listed on the title page", "Matches", "spec")}},
            {"instructor and date missing",
             block("Jane Doe\nPSY 101: Intro"),
             guide_student(),
             {F(info, "title_page_content", "Title page content", expected,
                "Not found on the title page: instructor name, assignment due date. This tool never adds "
                "text, so "
                "please add these yourself",
                "spec")}},
            {"everything missing",
             block("Jane Doe\nDepartment of Psychology"),
             guide_student(),
             {F(info, "title_page_content", "Title page content", expected,
                "Not found on the title page: course number and name, instructor name, assignment due date. "
                "This "
                "tool never adds text, so please add these yourself",
                "spec")}},
            {"professional title page",
             block("Jane Doe"),
             [](TargetProfile& t) { t.spec_key = "APA-Professional"; },
             {}},
            {"no baseline", block("Jane Doe"), [](TargetProfile& t) { t.reference_style = "APA"; }, {}},
            {"no title page",
             [](DocumentProfile& p) { p.tp_author_block_text = "Jane Doe"; },
             guide_student(),
             {}},
        });
}

}  // namespace
}  // namespace mq::engine::checker
