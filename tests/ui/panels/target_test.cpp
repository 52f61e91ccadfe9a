// The target of a check, built from the selected source's input alone: it
// equals build_target of the same sources.
#include "engine/questionnaire/build_target.h"
#include "core/json.h"
#include "engine/profile/profile.h"
#include "support/docx_builder.h"
#include "ui/panels/panel_fixture.h"

namespace mq::test {
namespace {

// Compares targets as JSON text, so a difference in any field that to_dict writes fails the test
// and the message shows both sides in full.
std::string dict(const engine::TargetProfile& t) { return dump_json(t.to_dict()); }

class PanelTargetTest : public PanelTest {
protected:
    // The base fixture is set up first, then the two input files are written for the test.
    void SetUp() override {
        PanelTest::SetUp();
        tpl = mq::testing::temp_path("school.docx");
        // Page margins are in twentieths of a point: the top one is 1800, or 1.25 inch, and the
        // others are 1440, or 1 inch.
        mq::testing::DocxBuilder()
            .body("<w:p><w:r><w:t>Title</w:t></w:r></w:p><w:sectPr><w:pgMar w:top=\"1800\" w:bottom=\"1440\" "
                  "w:left=\"1440\" w:right=\"1440\"/></w:sectPr>")
            .write(tpl);
        // Calibri here and Georgia in the questionnaire differ on purpose-built inputs, so a value
        // from the wrong source shows in the result.
        ai = make_file("filled.json", R"({"font_family": "Calibri", "font_size_pt": 11})");
    }
    // Every source's input present in the panel.
    ui::App& full_panel() {
        // Fills the inputs directly, without dialogs, and selects no source; the test has to call
        // pick_source before it builds a target.
        ui::App& a = open_window();
        a.school_template.set(tpl);
        a.ai_json.set(ai);
        a.questionnaire_data["line_spacing"] = Value(2.0);
        a.questionnaire_data["font_family"] = Value("Georgia");
        return a;
    }
    std::string tpl, ai;
};

TEST_F(PanelTargetTest, OnlyTheSelectedSourceReachesTheTarget) {
    MQ_NEED_DISPLAY();
    ui::App& a = full_panel();
    // Nothing is picked in the reference list, so the expected sources carry its translated "none"
    // label, the built-in guides included.
    const std::string ref = a.tr("school_ref_none");
    Map answers = a.questionnaire_data;
    struct Case {
        const char* mode;
        engine::TargetSources sources;
    } cases[] = {
        {"src_apa_student", {.spec_key = "APA-Student", .reference_style = ref}},
        {"src_ieee_journal", {.spec_key = "IEEE-Journal", .reference_style = ref}},
        {"src_school", {.template_path = tpl, .reference_style = ref}},
        {"src_manual", {.questionnaire = Value(answers), .reference_style = ref}},
        {"src_ai", {.ai = ai, .reference_style = ref}},
    };
    // The panel's inputs stay filled through the whole loop and just the selection changes. An
    // input leaking in from an unselected source would make the two sides differ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        pick_source(c.mode);
        EXPECT_EQ(dict(a._build_target()), dict(engine::build_target(c.sources)));
    }
    // The style-guide target differs from the questionnaire's: the answers
    // never overlay a built-in guide.
    pick_source("src_apa_student");
    EXPECT_NE(dict(a._build_target()), dict(engine::build_target({.spec_key = "APA-Student",
                                                                   .questionnaire = Value(answers)})));
}

TEST_F(PanelTargetTest, SchoolTemplateTakesTheChosenReferenceStyle) {
    MQ_NEED_DISPLAY();
    ui::App& a = full_panel();
    pick_source("src_school");
    // Set after the source pick, so that the reference pick is what clears it.
    a._checked_path = "/tmp/earlier.docx";
    pick(a._school_ref_cb, 2);
    EXPECT_EQ(a.school_ref_style.get(), "MLA");
    EXPECT_EQ(a._checked_path, "") << "a new reference style drops the earlier result";
    EXPECT_EQ(dict(a._build_target()),
              dict(engine::build_target({.template_path = tpl, .reference_style = "MLA"})));
    // Shows that the reference style has an effect on the target; otherwise the equality above
    // would prove little.
    EXPECT_NE(dict(a._build_target()), dict(engine::build_target({.template_path = tpl})));
}

TEST_F(PanelTargetTest, EmptyInputsAreAbsentAndReadErrorsPass) {
    MQ_NEED_DISPLAY();
    // Opened without full_panel, so the template path and the answers are still empty. Both must
    // count as left out, which is why the expected sources hold the reference style alone.
    ui::App& a = open_window();
    pick_source("src_school");  // no template chosen: still built, from nothing
    EXPECT_EQ(dict(a._build_target()),
              dict(engine::build_target({.reference_style = a.tr("school_ref_none")})));
    pick_source("src_manual");  // empty answers: no questionnaire
    EXPECT_EQ(dict(a._build_target()),
              dict(engine::build_target({.reference_style = a.tr("school_ref_none")})));
    pick_source("src_school");
    // A .docx is a zip archive, so this file cannot be opened as one. The error has to reach the
    // caller of _build_target and not turn into a target built from nothing.
    a.school_template.set(make_file("broken.docx", "not a zip"));
    EXPECT_THROW(a._build_target(), engine::DocxReadError);
}

}  // namespace
}  // namespace mq::test
