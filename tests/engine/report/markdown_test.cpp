/*
 * Checks report building from two sides: the Markdown text and the structured record returned with
 * it. Whole reports start from the hand-built sets, go through report_of() into build_report(),
 * and are compared with golden texts or, field by field, with the set they came from. The other
 * report tests fill a small TargetProfile in place, so that one property decides the line in
 * question, and find that line with line_starting() or a plain search. The severity icon table is
 * checked on its own.
 */
#include "engine/report/markdown.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/questionnaire/spec_target.h"
#include "engine/report/report_sets.h"
#include "engine/report/vocabulary.h"

namespace mq::engine::report {
namespace {

using sets::ReportSet;

// Binary mode keeps the bytes as stored, so a changed line ending counts as a difference. A file
// that cannot be opened is a non-fatal failure: the function still returns an empty text, and the
// golden loop goes on to the remaining sets.
std::string golden(const std::string& name) {
    const std::string path = std::string(MQ_SOURCE_DIR) + "/tests/engine/report/golden/" + name + ".md";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "missing golden file " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The document profile stays at its defaults, so two reports differ only through the path, target
// and findings of their sets.
Report report_of(const ReportSet& s) {
    return build_report(s.docx_path, s.target, DocumentProfile{}, s.findings);
}

TEST(MarkdownReport, MatchesGoldenTexts) {
    for (const ReportSet& s : sets::all_sets()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(report_of(s).markdown, golden(s.name));
    }
}

TEST(MarkdownReport, RecordFields) {
    const ReportSet s = sets::conflicts_set();
    const Report rep = report_of(s);

    // Copied into a vector of pairs so that the comparison covers the order of the entries as well
    // as their content.
    const std::vector<std::pair<std::string, std::string>> meta(rep.meta.begin(), rep.meta.end());
    // The source text follows the alphabetical order of the raw origins ai_import, school, spec,
    // template and user. School Template appears twice because school and template are separate
    // origins with the same label.
    EXPECT_EQ(meta,
              (std::vector<std::pair<std::string, std::string>>{
                  {"docx", "paper.docx"},
                  {"source", "AI Import + School Template + General Spec + School Template + Questionnaire"},
                  {"spec_key", "APA-Student"}}));
    // Fatal on a mismatch, because the lines below index into the list.
    ASSERT_EQ(rep.resolution.size(), s.target.resolution.size());
    EXPECT_EQ(rep.resolution.front(), (ResolutionPair{"Top margin", "General Spec"}));
    // Entry 7 is `columns`, the eighth key that conflicts_set() writes, so this position depends
    // on the order of the assignments there. The last key, table_gap_pt, has no label and appears
    // under its raw name.
    EXPECT_EQ(rep.resolution[7], (ResolutionPair{"Column layout", "School Template"}));
    EXPECT_EQ(rep.resolution.back(), (ResolutionPair{"table_gap_pt", "General Spec"}));
    EXPECT_EQ(rep.conflicts, collect_conflicts(s.target));
    EXPECT_EQ(rep.notes, s.target.notes);
    EXPECT_EQ(rep.summary, (SeverityCounts{.pass = 1, .info = 0, .warn = 0, .fail = 1}));
}

TEST(MarkdownReport, RecordKeepsTheEngineOrderOfFindings) {
    const ReportSet s = sets::severities_set();
    const Report rep = report_of(s);
    EXPECT_EQ(rep.findings, s.findings);
    // A pass comes first although the set also holds fails: the record is not sorted by severity.
    EXPECT_EQ(rep.findings.front().severity, Severity::pass);
    EXPECT_EQ(rep.summary, (SeverityCounts{.pass = 2, .info = 1, .warn = 2, .fail = 2}));
}

TEST(MarkdownReport, NewRecordIsEmpty) {
    Report a, b;
    EXPECT_TRUE(a.meta.empty());
    EXPECT_TRUE(a.resolution.empty() && a.conflicts.empty() && a.findings.empty() && a.notes.empty());
    EXPECT_TRUE(a.markdown.empty());
    a.notes.push_back("x");
    EXPECT_TRUE(b.notes.empty());
}

// The `nth` line (from 0) of the Markdown text that begins with `prefix`, or "".
std::string line_starting(const std::string& text, const std::string& prefix, int nth = 0) {
    std::istringstream in(text);
    // The prefix test stands first in the condition, so `nth` counts down only on matching lines.
    // With nth = 1 the first match lowers it to 0 and the second match is returned.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0 && nth-- == 0) return line;
    return {};
}

TEST(MarkdownReport, SpecLineNamesTheKey) {
    struct Case {
        std::optional<std::string> key;
        const char* meta_key;
        const char* shown;
    };
    // An unset key, an empty key and Other give the same report. A key with a display name shows
    // that name on the Spec line while the meta entry keeps the key; Chicago has none and is shown
    // as it is.
    const Case cases[] = {
        {std::nullopt, "Other", "Other"},
        {"", "Other", "Other"},
        {"Other", "Other", "Other"},
        {"APA", "APA", "APA 7th - Student (Word)"},
        {"IEEE-Journal", "IEEE-Journal", "IEEE Journal (editorial rules)"},
        {"Chicago", "Chicago", "Chicago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TargetProfile t;
        t.spec_key = c.key;
        const Report rep = build_report("p.docx", t, DocumentProfile{}, {});
        EXPECT_EQ(meta_text(rep, "spec_key"), c.meta_key);
        // The source reads Not set because the profile has no resolution entries.
        EXPECT_EQ(line_starting(rep.markdown, "- Spec: "),
                  "- Spec: " + std::string(c.shown) + "  \u00b7  Source: Not set");
    }
}

TEST(MarkdownReport, RunningHeadLimitOnlyForBaselinesThatWriteOne) {
    struct Case {
        std::optional<std::string> spec_key;
        std::optional<std::string> reference_style;
        bool listed;
    };
    const Case cases[] = {
        {"APA-Professional", std::nullopt, true},
        {"MLA", std::nullopt, true},
        {"APA-Student", std::nullopt, false},
        {"IEEE-Conference", std::nullopt, false},
        {"IEEE-Journal", std::nullopt, false},
        {"Other", std::nullopt, false},
        {"", std::nullopt, false},
        {std::nullopt, "MLA", false},  // a spec by reference style alone is no baseline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec_key.value_or("<none>") + " / " + c.reference_style.value_or("<none>"));
        TargetProfile t;
        t.spec_key = c.spec_key;
        t.reference_style = c.reference_style;
        const std::string md = build_report("p.docx", t, DocumentProfile{}, {}).markdown;
        // Matching the lead-in together with the blank line and the dash puts at + lead.size() on
        // the first character of the first bullet.
        const std::string lead = "> " + std::string(LIMITS_LEAD_IN) + "\n\n- ";
        const auto at = md.find(lead);
        // Must be fatal: with npos the offset computed below would wrap round.
        ASSERT_NE(at, std::string::npos);
        const std::string first =
            c.listed ? std::string(RUNNING_HEAD_LIMITATION) : std::string(KNOWN_LIMITATIONS[0]);
        EXPECT_EQ(md.compare(at + lead.size(), first.size(), first), 0);
        // The whole text is searched too, so the running head limit cannot turn up further down
        // the list when it is not expected.
        EXPECT_EQ(md.find(std::string(RUNNING_HEAD_LIMITATION)) != std::string::npos, c.listed);
    }
}

TEST(MarkdownReport, SpecAloneGivesOneGeneralSpecGroup) {
    const TargetProfile t = target_from_spec("APA-Student");
    ASSERT_FALSE(t.resolution.empty());
    const Report rep = build_report("p.docx", t, DocumentProfile{}, {});
    const std::string line = line_starting(rep.markdown, "- **");
    // The item count must equal the size of the resolution map, which shows that each entry was
    // put into this one group.
    EXPECT_EQ(
        line.rfind("- **General Spec** (" + std::to_string(t.resolution.size()) + " items): Top margin, ", 0),
        0u)
        << line;
    // Conflict bullets begin with the same "- **", so finding no second match rules out both
    // another source group and a conflict line.
    EXPECT_EQ(line_starting(rep.markdown, "- **", 1), "");
    EXPECT_TRUE(rep.conflicts.empty());
}

TEST(MarkdownReport, SectionNumbersHaveNoGaps) {
    TargetProfile t;
    // A recorded conflict is enough to bring up the conflict section, even with no resolution
    // entries, notes or findings. Its heading takes number 2 and the following ones continue with
    // 3 and 4.
    t.conflicts.push_back({"columns", {{{"user", Value(1)}, {"school", Value(2)}}}});
    const std::string md = build_report("p.docx", t, DocumentProfile{}, {}).markdown;
    EXPECT_NE(md.find("\n## 2. Spec vs School Template / Inter-source Conflicts\n"), std::string::npos);
    EXPECT_NE(
        md.find("\n- **Column layout**: Source conflict \u2192 Questionnaire 1 \u2192 School Template 2\n"),
        std::string::npos);
    EXPECT_NE(md.find("\n## 3. Capability Boundary / Known Limitations\n"), std::string::npos);
    EXPECT_NE(md.find("\n## 4. Detailed Findings\n"), std::string::npos);
}

TEST(SeverityIcon, TableAndFallback) {
    EXPECT_EQ(severity_icon("pass"), "\u2705");
    EXPECT_EQ(severity_icon("warn"), "\u26a0\ufe0f");
    EXPECT_EQ(severity_icon("fail"), "\u274c");
    EXPECT_EQ(severity_icon("info"), "\u2139\ufe0f");
    EXPECT_EQ(severity_icon("error"), "\u2022");
}

}  // namespace
}  // namespace mq::engine::report
