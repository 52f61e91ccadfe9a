/*
 * Tests two checks on the header of a paper: check_running_head_spec, which goes by the style
 * guide, and check_running_head_target, which goes by requirements set in the target. Most tests
 * are tables whose rows hold a title, a closure that edits the document profile, a closure that
 * edits the target, and the findings expected. Small builder functions return those closures, so a
 * row sets just the fields it is about. The last test runs both checks on one CheckRun, where they
 * add to the same list of findings.
 */
#include <gtest/gtest.h>

#include "engine/checker/area_harness.h"

namespace mq::engine::checker {
namespace {

using harness::F;
using enum Severity;

// Where a page number stands, if anywhere.
enum class PageNumber { none, header, footer };

// The closure captures by value, so it keeps its own copy of the text after this call returns.
// With none, page_number_in is left as it was.
auto header(std::string text, PageNumber number = PageNumber::none) {
    return [=](DocumentProfile& p) {
        p.header_text = text;
        p.page_number_present = number != PageNumber::none;
        if (number == PageNumber::header) p.page_number_in = "header";
        if (number == PageNumber::footer) p.page_number_in = "footer";
    };
}

// Each section's own header text, joined as the reader joins them.
auto sections(std::vector<std::string> texts) {
    // Fills both the separate texts and the joined one, so a row can show which of them a check
    // measures. Empty sections add neither text nor space: "", "SHORT", 51 characters and "OTHER"
    // join to 5 + 1 + 51 + 1 + 5 = 63 characters, while the expected finding reports 51.
    return [=](DocumentProfile& p) {
        p.section_header_texts = texts;
        std::string joined;
        for (const std::string& t : texts)
            if (!t.empty()) joined += (joined.empty() ? "" : " ") + t;
        p.header_text = joined;
    };
}

// The fill constructor of std::string repeats a single char, which cannot hold a letter of several
// bytes, hence the loop. A zero or negative n gives an empty string.
std::string repeat(std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// Captures the pointer, not the characters, so the key must outlive the closure; the string
// literals passed here do.
auto guide(const char* spec_key) {
    return [=](TargetProfile& t) { t.spec_key = spec_key; };
}

TEST(RunningHeadStyleGuide, ApaProfessionalShortTitle) {
    const std::string limit = "\u2264 50 characters";
    // Fifty is the last length that passes; one more character turns the finding into a warning
    // that quotes the header.
    const std::string fifty(50, 'T');
    // The letter changes right after the 60th character, so an excerpt cut there holds A's alone,
    // and a cut one place later would show a B.
    const std::string seventy_five = std::string(60, 'A') + std::string(15, 'B');
    // Two sections of 30 characters join to 61, over the limit, so the expected 30 holds only if
    // each section is measured by itself. The 25 accented letters take 50 bytes in UTF-8, which
    // would pass as well; there the count in the message tells characters from bytes.
    harness::expect_cases(
        &check_running_head_spec,
        {
            {"no header text",
             header("", PageNumber::header),
             guide("APA-Professional"),
             {F(warn, "running_head", "Running head",
                "Short title in the header (" + limit + ") + page number",
                "No running-head text detected in the header (APA Professional requires a short title)",
                "spec")}},
            {"exactly the maximum",
             header(fifty),
             guide("APA-Professional"),
             {F(pass, "running_head", "Running head length", limit, "50 characters", "spec")}},
            {"one past it",
             header(fifty + "S"),
             guide("APA-Professional"),
             {F(warn, "running_head", "Running head length", limit, "51 characters: " + fifty + "S",
                "spec")}},
            {"longer than the excerpt",
             header(seventy_five),
             guide("APA-Professional"),
             {F(warn, "running_head", "Running head length", limit,
                "75 characters: " + std::string(60, 'A') + "\u2026", "spec")}},
            {"a short title two sections show is counted once",
             sections({std::string(30, 'T'), std::string(30, 'T')}),
             guide("APA-Professional"),
             {F(pass, "running_head", "Running head length", limit, "30 characters", "spec")}},
            {"the longest section's header decides",
             sections({"", "SHORT", fifty + "S", "OTHER"}),
             guide("APA-Professional"),
             {F(warn, "running_head", "Running head length", limit, "51 characters: " + fifty + "S",
                "spec")}},
            {"length counts characters, not bytes",
             header(repeat("\u00e9", 25)),
             guide("APA-Professional"),
             {F(pass, "running_head", "Running head length", limit, "25 characters", "spec")}},
        });
    // An empty header earns a warning under APA-Professional, so the silence expected here comes
    // from the key.
    for (const char* key : {"APA-Student", "IEEE-Conference", "IEEE-Journal", "Other"}) {
        SCOPED_TRACE(key);
        TargetProfile target{};
        target.spec_key = key;
        EXPECT_TRUE(harness::run_area(&check_running_head_spec, {}, target).empty());
    }
}

TEST(RunningHeadStyleGuide, MlaLastNameAndPageNumber) {
    const std::string no_name_expected = "Your last name + page number (e.g., 'Smith 1')";
    // The caller passes the quotes and escapes just as the message shows them: the no-break space
    // appears as \xa0, while the superscript digit stays as it is.
    auto no_name = [&](Severity sev, std::string quoted) {
        return std::vector<Finding>{
            F(sev, "running_head", "Running head", no_name_expected,
              "Header text detected: " + quoted + "; MLA expects your last name followed by the page number",
              "spec")};
    };
    // Severity is a parameter because the same finding is a warning when MLA is the chosen guide
    // and mere information when only the reference style is MLA.
    auto nothing = [](Severity sev) {
        return std::vector<Finding>{
            F(sev, "running_head", "Running head",
              "Your last name followed by the page number, in the upper-right corner of every page",
              "No header text detected (MLA requires a running head with your last name + page number)",
              "spec")};
    };
    auto name_only =
        std::vector<Finding>{F(warn, "running_head", "Running head", "Your last name + page number",
                               "Running head has a name but no page number detected", "spec")};
    // The excerpt is the header text alone. A page field meets the need for a number but adds
    // nothing to the excerpt, so "Smith" with a field is shown as "Smith".
    auto passes = [](std::string excerpt) {
        return std::vector<Finding>{
            F(pass, "running_head", "Running head", "Your last name + page number", excerpt, "spec")};
    };
    // Where the number stands matters: a page field in a header without text is treated as header
    // content and quoted as '', but a number in the footer leaves the header as good as absent.
    // Digits, superscript ones included, do not make a name.
    harness::expect_cases(
        &check_running_head_spec,
        {
            {"nothing anywhere, chosen guide", header(""), guide("MLA"), nothing(warn)},
            {"nothing anywhere, reached through the reference style", header(""),
             [](TargetProfile& t) { t.reference_style = "MLA"; }, nothing(info)},
            {"a page field alone in the header", header("", PageNumber::header), guide("MLA"),
             no_name(warn, "''")},
            {"an empty header with the number in the footer", header("", PageNumber::footer), guide("MLA"),
             nothing(warn)},
            {"digits only", header("12"), guide("MLA"), no_name(warn, "'12'")},
            {"a superscript digit after a no-break space", header("\u00a0\u00b9"), guide("MLA"),
             no_name(warn, "'\\xa0\u00b9'")},
            {"surname and typed number", header("Smith 3"), guide("MLA"), passes("Smith 3")},
            {"surname and a page field", header("Smith", PageNumber::header), guide("MLA"), passes("Smith")},
            {"a surname with no number anywhere", header("Smith"), guide("MLA"), name_only},
            {"a surname with the number in the footer", header("Smith", PageNumber::footer), guide("MLA"),
             name_only},
            {"a name in another script", header("\u5f20\u4f1f 1"), guide("MLA"), passes("\u5f20\u4f1f 1")},
        });
}

// nullopt leaves a requirement undecided, which differs from false: header text under false still
// earns an information finding. A null origin records no entry, and the finding's source is then
// "spec"; the default "questionnaire" comes out as "user".
auto requires_head(std::optional<bool> required, std::optional<bool> with_name = std::nullopt,
                   const char* origin = "questionnaire") {
    return [=](TargetProfile& t) {
        t.running_head_required = required;
        t.page_number_include_author_name = with_name;
        if (origin) t.resolution["running_head_required"] = origin;
    };
}

TEST(RunningHeadRequirement, RunningHeadRequired) {
    const Finding missing = F(warn, "running_head", "Running head",
                              "A running head in the header (short title or last name + page number)",
                              "No running-head text or page number detected in the header", "user");
    harness::expect_cases(
        &check_running_head_target,
        {
            {"header text",
             header("Short Title"),
             requires_head(true),
             {F(pass, "running_head", "Running head", "A running head in the header", "Short Title",
                "user")}},
            {"a page field alone in the header",
             header("", PageNumber::header),
             requires_head(true),
             {F(pass, "running_head", "Running head", "A running head in the header",
                "(page number in header)", "user")}},
            // A number in the footer is no running head, and the finding names no header.
            {"an empty header with the number in the footer",
             header("", PageNumber::footer),
             requires_head(true),
             {missing}},
            {"nothing", header(""), requires_head(true), {missing}},
            {"not required, no header", header(""), requires_head(false), {}},
            {"not required, header text",
             header("It's a title"),
             requires_head(false),
             {F(info, "running_head", "Running head (not required)", "No running head required",
                "Header text detected: \"It's a title\"", "user")}},
        });
}

TEST(RunningHeadRequirement, AuthorName) {
    // The rows that pass nullopt first expect no "running_head" finding, so the two requirements
    // are judged independently. A name in another script fails here, although the MLA guide check
    // accepts the same header.
    harness::expect_cases(
        &check_running_head_target,
        {
            {"surname and number",
             header("Smith 1"),
             requires_head(std::nullopt, true, nullptr),
             {F(pass, "running_head_name", "Running head author name", "Last name + page number", "Smith 1",
                "spec")}},
            {"a name in another script has no Latin letter",
             header("\u5f20\u4f1f 1"),
             requires_head(std::nullopt, true, nullptr),
             {F(warn, "running_head_name", "Running head author name",
                "Your last name followed by the page number (e.g., 'Smith 1')",
                "No author name detected in the header", "spec")}},
            {"both requirements, in order",
             header("Smith 1"),
             requires_head(true, true, "ai"),
             {F(pass, "running_head", "Running head", "A running head in the header", "Smith 1", "ai_import"),
              F(pass, "running_head_name", "Running head author name", "Last name + page number", "Smith 1",
                "ai_import")}},
            {"name not required", header("Smith 1"), requires_head(std::nullopt, false), {}},
        });
}

TEST(RunningHeadRequirement, OriginOfTheRequirements) {
    // A null argument writes no entry while "" writes an empty one, so the rows can tell a missing
    // key from a blank one.
    auto origins = [](const char* required, const char* name) {
        return [=](TargetProfile& t) {
            // Only the author name is required, so each row expects one finding. Its source is
            // still looked up under running_head_required first: "user" there wins over
            // "template", and a blank there lets "template" through, reported as "school".
            t.page_number_include_author_name = true;
            if (required) t.resolution["running_head_required"] = required;
            if (name) t.resolution["page_number_include_author_name"] = name;
        };
    };
    auto row = [](std::string source) {
        return std::vector<Finding>{F(pass, "running_head_name", "Running head author name",
                                      "Last name + page number", "Smith 1", source)};
    };
    const auto prof = header("Smith 1");
    harness::expect_cases(
        &check_running_head_target,
        {
            {"an empty entry asks the other key", prof, origins("", "template"), row("school")},
            {"the required entry first", prof, origins("user", "template"), row("user")},
            {"an unknown tag as written", prof, origins("custom", nullptr), row("custom")},
            {"no entry", prof, origins(nullptr, nullptr), row("spec")},
        });
}

TEST(RunningHead, BothStepsJudgeTheSameHeader) {
    DocumentProfile prof{};
    header("Smith 4")(prof);
    TargetProfile target{};
    target.spec_key = "MLA";
    target.running_head_required = true;
    CheckRun run(prof, target);
    // Both calls append to run.findings, and the expected list relies on this order: guide first,
    // requirement second.
    check_running_head_spec(run);
    check_running_head_target(run);
    // The target records no origin for its requirement, so the second finding has the source
    // "spec" as well and differs from the first only in its expected text.
    EXPECT_EQ(harness::texts(run.findings),
              harness::texts({
                  F(pass, "running_head", "Running head", "Your last name + page number", "Smith 4", "spec"),
                  F(pass, "running_head", "Running head", "A running head in the header", "Smith 4", "spec"),
              }));
}

}  // namespace
}  // namespace mq::engine::checker
