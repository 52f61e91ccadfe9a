/*
 * Builds the fixed report inputs by filling a TargetProfile and a list of findings by hand. In the
 * target, values live in the page map or in fields such as `columns`, while `resolution` records
 * under the same key which origin supplied each one; the two are written side by side and must be
 * kept in step. Every function returns a fresh set by value, so a test can change its copy freely.
 * Set names, key order and finding order are part of what the tests compare.
 */
#include "engine/report/report_sets.h"

namespace mq::engine::report::sets {

// Callers that leave out `expected` or `actual` get empty strings, which is how a finding without
// that detail is expressed. The source is the same for every finding built here.
Finding finding(std::string dimension, Severity severity, std::string message, std::string expected,
                std::string actual) {
    Finding f;
    f.dimension = std::move(dimension);
    f.severity = severity;
    f.message = std::move(message);
    f.expected = std::move(expected);
    f.actual = std::move(actual);
    f.source = "spec";
    return f;
}

ReportSet empty_set() { return {"empty", "paper.docx", TargetProfile{}, {}}; }

ReportSet severities_set() {
    // The path holds backslashes, an underscore and asterisks, characters that Markdown can read
    // as markup, so the golden text fixes how they are written out.
    ReportSet s{"severities", "C:\\papers\\my_paper *draft*.docx", TargetProfile{}, {}};
    TargetProfile& t = s.target;
    t.spec_key = "APA-Student";
    // Each key gets its origin here and its value below. heading_levels and table_gap_pt are
    // fields of the target itself, not page entries, but their origins go into the same map.
    for (const char* key : {"margin_top_in", "font_family", "font_size_pt", "line_spacing"})
        t.resolution[key] = "spec";
    t.page.set(Value("margin_top_in"), Value(1.0));
    t.page.set(Value("font_family"), Value("Times New Roman"));
    t.page.set(Value("font_size_pt"), Value(12.0));
    t.page.set(Value("line_spacing"), Value(2.0));
    t.resolution["heading_levels"] = "spec";
    t.heading_levels = 5;
    t.resolution["table_gap_pt"] = "spec";
    t.table_gap_pt = 4.0;

    // Severities are mixed on purpose of order: the record must keep this sequence. The entries
    // also cover the combinations of details: both given (margins), neither (references), only
    // `actual` (line_spacing) and only `expected` (font_size_pt). The totals of 2 pass, 1 info, 2
    // warn and 2 fail are asserted by the record test.
    s.findings = {
        finding("margins", Severity::pass, "Page margins", "1.0\" all sides", "1.0\" all sides"),
        finding("font_family", Severity::fail, "Body font", "Times New Roman", "Arial"),
        finding("references", Severity::info, "Reference list not found"),
        finding("line_spacing", Severity::warn, "Line spacing", "", "Could not read line spacing"),
        finding("font_size_pt", Severity::fail, "Body font size", "12.0pt", ""),
        finding("heading", Severity::pass, "Heading levels **1-2** use Heading styles"),
        finding("page_number", Severity::warn, "Page number position", "top-right", "bottom-center"),
    };
    return s;
}

ReportSet conflicts_set() {
    ReportSet s{"conflicts", "paper.docx", TargetProfile{}, {}};
    TargetProfile& t = s.target;
    t.spec_key = "APA-Student";
    // Writes a page value and its origin in one step so that neither is forgotten. The order of
    // the calls matters, since the record test checks the first, eighth and last resolution
    // entries by position.
    auto page = [&](const char* key, Value v, const char* origin) {
        t.page.set(Value(key), std::move(v));
        t.resolution[key] = origin;
    };
    page("margin_top_in", Value(1.0), "spec");
    page("font_size_pt", Value(11.0), "user");                // differs from the spec's 12.0
    page("font_family", Value("Times New Roman"), "school");  // equals the spec
    page("line_spacing", Value(2), "user");                   // 2 equals the spec's 2.0
    page("body_alignment", Value("justify"), "ai_import");
    page("space_after_pt", Value(6.0), "user");  // differs from the spec's 0.0
    t.reference_style = "MLA";
    t.resolution["reference_style"] = "school";
    t.columns = 1;
    // With `school` above, this gives two origins that are both displayed as School Template.
    t.resolution["columns"] = "template";
    t.table_gap_pt = 6.0;
    t.resolution["table_gap_pt"] = "spec";
    // The competing values are listed by origin, and the school value is the one that the page map
    // holds.
    t.conflicts.push_back(
        {"font_family", {{{"user", Value("Arial")}, {"school", Value("Times New Roman")}}}});
    // This key has no page value and no resolution entry, so the conflict stands alone. It also
    // pairs an integer with a fraction, 1 against 1.25.
    t.conflicts.push_back({"margin_left_in", {{{"ai_import", Value(1)}, {"school", Value(1.25)}}}});
    t.notes = {"Template comment ignored: \"use _nice_ fonts\"", "Line spacing taken from the questionnaire"};

    s.findings = {
        finding("font_size_pt", Severity::fail, "Body font size", "11.0pt", "12.0pt"),
        finding("body_alignment", Severity::pass, "Body alignment", "Justified", "Justified"),
    };
    return s;
}

ReportSet running_head_set() {
    ReportSet s{"running_head", "essay.docx", TargetProfile{}, {}};
    TargetProfile& t = s.target;
    // This key brings the running head limitation into the report; the reference style alone would
    // not.
    t.spec_key = "MLA";
    t.page.set(Value("header_distance_in"), Value(0.5));
    t.resolution["header_distance_in"] = "spec";
    t.reference_style = "MLA";
    t.resolution["reference_style"] = "spec";
    t.notes = {"MLA: running head carries your last name"};
    s.findings = {finding("running_head", Severity::info, "Running head will be added", "Smith 1", "")};
    return s;
}

// The golden test loops over this list, so a set added here also needs a golden file named after
// its `name`.
std::vector<ReportSet> all_sets() {
    return {empty_set(), severities_set(), conflicts_set(), running_head_set()};
}

}  // namespace mq::engine::report::sets
