// The fix driver at its own level: its contract (refusals, errors, nothing
// written before saving), the step order with writers present and absent,
// the gates and the summary record.
#include "engine/fixer/driver/fix_docx.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/fs.h"
#include "core/soft_errors.h"
#include "docx/zip.h"
#include "driver_fixtures.h"
#include "engine/checker/run_check.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer {
namespace {

using namespace testing;
namespace stdfs = std::filesystem;

// Returns the keys in the map's own iteration order, so comparing the result with a list checks
// the order in which the driver recorded them as well as which ones are there. Each key is
// dereferenced as text without a check, so pass only maps whose keys are text.
std::vector<std::string> keys_of(const mq::Map& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(*k.as_text());
    return out;
}

// A quoted paragraph of 60 words: the reader lists it as a block-quote
// candidate.
std::string long_quote() {
    // The opening mark goes in first and the closing mark comes with the last word, so the whole
    // paragraph lies inside one pair of quotation marks. The loop adds "word " 60 times and "end."
    // follows, which keeps the text long enough to be taken for a block quote. Shortening it may
    // stop the block-quote step from running at all.
    std::string text = "\"";
    for (int i = 0; i < 60; ++i) text += "word ";
    return text + "end.\"";
}

// A heading and two entries. Tests that expect a reference_entry_count of 2 depend on this: the
// heading is not counted, and adding or removing an entry here changes their expected number.
const std::string REFERENCES = para("References") +
                               para("Smith, J. (2020). A title of a study. Journal of Things, 1(2), 3-4.") +
                               para("Doe, J. (2019). Another study. Journal of Things, 2(1), 5-6.");

// A target that asks for every dimension the driver knows, and the findings
// that carry a fix action for each.
TargetProfile full_target() {
    // Most requirements are set on the target itself, so the steps do not depend on what the style
    // guide says. The abstract heading's format is deliberately not among them: spec_key has to
    // supply it, and the ordered-run test checks that it arrives as centred, bold and not italic.
    TargetProfile t;
    t.spec_key = "APA-Student";
    t.page = mq::Map{{"margin_top_in", 1.0},     {"font_family", "Times New Roman"}, {"font_size_pt", 12},
                     {"line_spacing", 2.0},      {"body_alignment", "left"},         {"first_line_indent_in", 0.5},
                     {"space_after_pt", 0},      {"space_before_pt", 0},             {"header_distance_in", 0.5}};
    t.columns = 1;
    t.paper_size = "Letter";
    t.page_number_position = "top-right";
    t.abstract_first_line_indent_in = 0.0;
    t.abstract_new_page = true;
    t.abstract_space_before_pt = 0.0;
    t.abstract_space_after_pt = 6.0;
    t.caption_font_size_pt = 10.0;
    t.caption_line_spacing = 1.0;
    t.caption_space_before_pt = 6.0;
    t.caption_space_after_pt = 6.0;
    t.table_space_before_pt = 0.0;
    t.table_space_after_pt = 0.0;
    t.table_lines = "three_line";
    t.equation_alignment = "center";
    // Held as a floating-point number on purpose: the ordered-run test checks that the summary
    // still carries 11.0 as a float and not as a whole number.
    t.equation_size_pt = 11.0;
    t.equation_space_before_pt = 6.0;
    t.equation_space_after_pt = 6.0;
    t.equation_line_spacing = 1.0;
    t.equation_number_position = "right";
    t.toc_heading_space_before_pt = 12.0;
    t.toc_heading_space_after_pt = 12.0;
    t.reference_style = "APA";
    t.reference_hanging_indent_in = 0.5;
    t.table_gap_pt = 12.0;
    return t;
}

// Builds one finding per dimension, each with the default severity of warn, so that no step stays
// closed for lack of a reported problem. A new step in the driver needs its dimension here, its
// value in full_target() and its writer in the list of the ordered-run test.
std::vector<Finding> every_fix_action() {
    std::vector<Finding> out;
    // These are dimension names, which differ from both the writer names and the summary keys:
    // "caption_size" leads to apply_caption_size and is recorded as "caption_font_size_pt". Some
    // dimensions share a writer, as "font" and "font_size" do with apply_font_and_size, so the
    // list is longer than the list of calls it causes.
    for (const char* d :
         {"margins", "font", "font_size", "line_spacing", "alignment", "first_line_indent", "space_after",
          "space_before", "header_distance", "block_quote", "caption_label_bold", "caption_title_italic", "columns",
          "paper_size", "running_head", "page_number", "title_page_new_page", "title_page_layout", "text_new_page",
          "abstract_indent", "abstract_new_page", "abstract_heading", "keywords", "abstract_space_before",
          "abstract_space_after", "caption_size", "caption_spacing", "caption_space_before", "caption_space_after",
          "table_space_before", "table_space_after", "table_lines", "equation_alignment", "equation_size",
          "equation_space_before", "equation_space_after", "equation_line_spacing", "equation_number_position",
          "toc_heading_space_before", "toc_heading_space_after", "reference_hanging_indent", "title_page",
          "table_gap"})
        out.push_back(finding_for(d));
    // The abstract action carries its wanted format in the finding itself, as a mapping, instead
    // of taking it from the target. The fix is dereferenced directly, which relies on
    // finding_for() always attaching one.
    Finding abstract = finding_for("abstract");
    abstract.fix->value = mq::Map{{"size_pt", 12}, {"bold", false}, {"alignment", "left"}, {"space_after_pt", 0}};
    out.push_back(abstract);
    // Limited to level 2 so the test can see that the levels of a finding reach the heading
    // writer: the log must then hold the set {2}.
    out.push_back(finding_for("heading", Severity::warn, {2}));
    return out;
}

std::string full_paper() { return para("Body text.") + para(long_quote()) + REFERENCES; }

TEST(FixDriver, RunsEveryStepInItsOrderAndRecordsWhatChanged) {
    CallLog log;
    const FixCallees callees = recording_callees(log);
    const std::string in = write_paper(full_paper());
    const std::string out = dirname(in) + "/out.docx";
    const TargetProfile target = full_target();
    const std::vector<Finding> findings = every_fix_action();

    const mq::Map summary = fix_docx_with(callees, in, out, target, &findings);

    // Every writer runs once; the order is held where it matters: nothing is
    // changed before the old comments are gone and the paragraph scope is
    // fixed, the body format comes before the parts that set their own
    // (abstract, captions, references, headings, title page), the page
    // furniture after the page geometry, and the summary after every write.
    const std::vector<std::string>& calls = log.calls;
    // Stops the test here when nothing was called, since front() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(calls.empty());
    // The comparison of input and output path has to come before any other callee, so that a
    // refused call has done no work on the paper.
    EXPECT_EQ(calls.front(), "same_file");
    // Index of the first call with this name. A name that was never called gives calls.size(),
    // which is larger than any real index.
    const auto first = [&](const std::string& name) {
        return std::find(calls.begin(), calls.end(), name) - calls.begin();
    };
    // Index of the last call, found by searching backwards. With calls {x, y, z} and the name y,
    // the reverse search stops one step in, so 3 - 1 - 1 gives index 1. A name that was never
    // called gives -1.
    const auto last = [&](const std::string& name) {
        return calls.rend() - std::find(calls.rbegin(), calls.rend(), name) - 1;
    };
    const std::vector<std::string> writers = {
        "apply_margins", "apply_font_and_size", "apply_line_spacing", "apply_alignment", "apply_first_line_indent",
        "apply_space_after", "apply_space_before", "apply_header_distance", "apply_block_quote_indent",
        "apply_caption_typography", "apply_columns", "apply_paper_size", "apply_running_head", "apply_page_number",
        "give_headers_room", "apply_title_page_new_page", "apply_title_page_layout", "apply_text_new_page",
        "apply_abstract_format", "apply_abstract_indent", "apply_abstract_new_page", "apply_abstract_heading",
        "apply_keywords_format", "apply_abstract_spacing_pt", "apply_caption_size", "apply_caption_spacing",
        "apply_caption_spacing_pt", "apply_table_spacing_pt", "apply_three_line_tables", "apply_equation_alignment",
        "apply_equation_size", "apply_equation_spacing", "apply_equation_line_spacing", "apply_equation_number_right",
        "apply_toc_heading_spacing_pt", "apply_reference_format", "apply_heading_format", "apply_title_page_format",
        "apply_table_gap"};
    // Exactly one call each, even where two dimensions share a writer: the two sides of the
    // caption spacing must arrive in one call, not two. This loop also supports the order checks
    // below, because before() accepts a name that was never called: its last index is -1 and its
    // first index is calls.size().
    for (const std::string& w : writers) EXPECT_EQ(std::count(calls.begin(), calls.end(), w), 1) << w;
    // Compares the last call of the earlier step with the first call of the later one, so no call
    // of the two groups may overlap. This matters for lookups such as select_paragraphs, which may
    // be called more than once.
    const auto before = [&](const std::vector<std::string>& earlier, const std::vector<std::string>& later) {
        for (const std::string& a : earlier)
            for (const std::string& b : later) EXPECT_LT(last(a), first(b)) << a << " runs before " << b;
    };
    // The writers that set the general body format. They touch ordinary paragraphs broadly, so a
    // step that gives some of those paragraphs a format of their own has to follow them or its
    // values would be overwritten.
    const std::vector<std::string> body = {"apply_font_and_size", "apply_line_spacing", "apply_alignment",
                                           "apply_first_line_indent", "apply_space_after", "apply_space_before"};
    before({"strip_our_comments"}, {"assign_heading_levels", "select_paragraphs"});
    before({"assign_heading_levels", "select_paragraphs", "abstract_body_indices", "is_block_quote"}, writers);
    before(body, {"apply_block_quote_indent", "apply_abstract_format", "apply_abstract_indent",
                  "apply_abstract_spacing_pt", "apply_keywords_format", "apply_caption_size", "apply_caption_spacing",
                  "apply_caption_spacing_pt", "apply_equation_spacing", "apply_equation_line_spacing",
                  "apply_toc_heading_spacing_pt", "apply_reference_format", "apply_heading_format",
                  "apply_title_page_format", "apply_table_gap"});
    // Page numbers, the running head and the room for headers depend on margins, paper size and
    // header distance, so the page geometry has to be settled first.
    before({"apply_margins", "apply_paper_size", "apply_header_distance"},
           {"apply_running_head", "apply_page_number", "give_headers_room"});
    // Room can be made only for header content that already exists, so this step follows both
    // writers that put something there.
    before({"apply_running_head", "apply_page_number"}, {"give_headers_room"});
    // The abstract heading is asked for again once the body is set, so the
    // break after the title page and the abstract's agree.
    EXPECT_LT(first("apply_first_line_indent"), last("abstract_section"));
    // Even the last lookup of the abstract must come before the three page-break writers, so that
    // all of them work from the same answer about where the abstract starts.
    before({"abstract_section"}, {"apply_title_page_new_page", "apply_text_new_page", "apply_abstract_new_page"});
    before({"apply_title_page_new_page"}, {"apply_title_page_layout", "apply_title_page_format"});
    before(writers, {"build_summary_text"});
    before({"build_summary_text"}, {"add_comment"});

    // The stand-ins change nothing on the page: the changes the driver reads
    // from the drawn paragraphs and sections (the body and page values, the
    // abstract body, the contents heading, which the stand-in finds none of)
    // go unrecorded; the others keep their order.
    const std::vector<std::string> expected_applied = {
        "block_quote_indent_in", "caption_typography", "running_head", "page_number", "title_page_new_page",
        "title_page_layout", "text_new_page", "abstract_new_page", "abstract_heading", "keywords", "caption_font_size_pt",
        "caption_line_spacing", "caption_space_before_pt", "caption_space_after_pt", "table_space_before_pt",
        "table_space_after_pt", "table_lines", "equation_alignment", "equation_size_pt", "equation_space_before_pt",
        "equation_space_after_pt", "equation_line_spacing", "equation_number_position", "table_gap_pt"};
    const mq::Map& applied = *summary.find("applied")->as_map();
    // Compares the keys as a sequence. Recording the same changes in another order fails, since
    // the order of the summary is part of what the driver promises.
    EXPECT_EQ(keys_of(applied), expected_applied);
    EXPECT_EQ(*applied.find("equation_size_pt"), mq::Value(11.0));
    // The type is checked apart from the value, so turning 11.0 into the whole number 11 fails
    // here whatever the equality above makes of the two.
    EXPECT_TRUE(applied.find("equation_size_pt")->is_float());
    EXPECT_EQ(*applied.find("abstract_heading"),
              mq::Value(mq::Map{{"alignment", "center"}, {"bold", true}, {"italic", false}}))
        << "the chosen style guide completes the abstract heading";

    const std::vector<std::string> expected_summary = {
        "page", "reference_style", "reference_hanging_indent_in", "reference_numbered", "reference_hanging_applied",
        "reference_numbering_added",
        "reference_numbering_normalized", "reference_numbering_stripped", "reference_entries_reformatted",
        "reference_heading_formatted", "reference_heading_written", "reference_new_page_applied", "reference_entries_spaced",
        "reference_entries_rewritten", "reference_list_labels_bracketed", "reference_list_numbering_removed",
        "reference_manager", "reference_entry_count", "headings_formatted",
        "headings_pseudo_formatted", "headings_hierarchy_inferred", "title_page_formatted", "comments_added",
        "applied", "headings_preserved"};
    // Fixes the complete key list and its order. The reference keys are present because the target
    // names a reference style; the run without one, further down, expects a summary that lacks
    // them.
    EXPECT_EQ(keys_of(summary), expected_summary);
    EXPECT_EQ(*summary.find("reference_entry_count"), mq::Value(2));
    EXPECT_EQ(*summary.find("headings_hierarchy_inferred"), mq::Value(true));
    // Heading and title-page comments, two summary comments, the references one.
    EXPECT_EQ(*summary.find("comments_added"), mq::Value(5));
    // One entry means the heading writer ran once. The size is asserted first because the next
    // line indexes the vector.
    ASSERT_EQ(log.only_levels.size(), 1u);
    EXPECT_EQ(log.only_levels[0], std::set<int>{2});
    EXPECT_TRUE(isfile(out));
}

// Passes a table with no entry set. The driver has to test each entry before it calls it and must
// not record a change for a step that could not run, although the target and the findings ask for
// everything.
TEST(FixDriver, WithNoWriterWiredTheCopyIsWrittenAndNothingIsClaimed) {
    const std::string in = write_paper(full_paper());
    const std::string out = dirname(in) + "/out.docx";
    const TargetProfile target = full_target();
    const std::vector<Finding> findings = every_fix_action();

    const mq::Map summary = fix_docx_with(FixCallees{}, in, out, target, &findings);

    EXPECT_TRUE(summary.find("applied")->as_map()->empty());
    EXPECT_EQ(*summary.find("headings_hierarchy_inferred"), mq::Value(0));
    // The type tells whether the heading step ran: a whole number 0 when it did not, a boolean
    // when it did. The heading test below relies on the same distinction.
    EXPECT_TRUE(summary.find("headings_hierarchy_inferred")->is_int());
    EXPECT_EQ(*summary.find("comments_added"), mq::Value(0));
    // The reference keys appear as soon as the step is asked for, even with no writer to do the
    // work, and their counters then stay at 0.
    EXPECT_EQ(*summary.find("reference_numbering_added"), mq::Value(0));
    // Reading the copy back shows that a complete, readable package was saved and not just a file
    // with the right name.
    EXPECT_NO_THROW(read_docx(out));
}

TEST(FixDriver, ConformingRunRecordsOnlyItsFixedKeys) {
    // No fix action at all: page copied, counters 0, nothing applied.
    TargetProfile target;
    target.page = mq::Map{{"font_size_pt", 12}};
    // An empty list, handed over by address, means that the paper was checked and nothing was
    // found. The driver must then trust it and run no check of its own, even though the target
    // asks for a font size.
    const std::vector<Finding> none;
    CallLog log;
    const std::string in = write_paper(para("One.") + para("Two."));
    const mq::Map summary = fix_docx_with(recording_callees(log), in, dirname(in) + "/o.docx", target, &none);
    EXPECT_EQ(keys_of(summary),
              (std::vector<std::string>{"page", "headings_formatted", "headings_pseudo_formatted",
                                        "headings_hierarchy_inferred", "title_page_formatted", "comments_added",
                                        "applied", "headings_preserved"}));
    EXPECT_EQ(*summary.find("page"), mq::Value(target.page));
    EXPECT_EQ(*summary.find("headings_preserved"), mq::Value(true));
    // rfind with start position 0 can match only at the very beginning, so this tests for the
    // prefix "apply_". Lookups and comparisons such as same_file may still appear in the log.
    for (const std::string& call : log.calls) EXPECT_EQ(call.rfind("apply_", 0), std::string::npos) << call;
}

TEST(FixDriver, SplitParagraphsAreRecordedFirst) {
    // One paragraph with a line break between "Method" and "We did it." The split is expected with
    // no finding and no writer wired, so it belongs to the driver itself and runs regardless of
    // what was reported.
    const std::string in = write_paper("<w:p><w:r><w:t>Method</w:t><w:br/><w:t>We did it.</w:t></w:r></w:p>");
    const std::vector<Finding> none;
    const mq::Map summary = fix_docx_with(FixCallees{}, in, dirname(in) + "/o.docx", TargetProfile{}, &none);
    EXPECT_EQ(*summary.find("applied")->as_map()->find("paragraphs_split"), mq::Value(1));
    EXPECT_EQ(summary.find("page"), nullptr) << "an empty page mapping adds no \"page\"";
}

// The step needs a reported problem and a heading fix action on the same finding. A pass that
// carries an action does not open it, and neither does a failure that carries none.
TEST(FixDriver, HeadingStepOpensOnlyOnAReportedProblem) {
    struct Case {
        const char* name;
        std::vector<Finding> findings;
        bool runs;
    };
    const Case cases[] = {
        {"pass finding with a fix action", {finding_for("heading", Severity::pass, {1})}, false},
        {"warn finding", {finding_for("heading", Severity::warn, {3})}, true},
        {"problem without a heading fix action", {Finding{"heading", Severity::fail, "Heading styles"}}, false},
    };
    // One input serves all cases because a fix never writes to it. The copy o.docx is simply
    // replaced on each turn of the loop.
    const std::string in = write_paper(para("Body."));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        const mq::Map summary = fix_docx_with(recording_callees(log), in, dirname(in) + "/o.docx", TargetProfile{},
                                              &c.findings);
        // The recording heading writer adds one entry per call, so the size of this list is the
        // number of times the step ran.
        EXPECT_EQ(log.only_levels.size(), c.runs ? 1u : 0u);
        EXPECT_EQ(summary.find("headings_hierarchy_inferred")->is_bool(), c.runs);
    }
}

// Two ways lead into the reference step: a reference style on the target, or a finding for one
// specific reference dimension. The general "reference" finding opens nothing alone; with a style
// set it allows entries to be rewritten, even at info severity and without a fix action.
TEST(FixDriver, ReferenceStepRunsForAStyleOrAReferenceDimension) {
    struct Case {
        const char* name;
        std::optional<std::string> style;
        std::vector<Finding> findings;
        bool runs;
        ReferenceFlags flags;
    };
    // Each expected value starts from the defaults and turns on one flag, so the cases show which
    // finding sets which flag and that a style alone sets none.
    ReferenceFlags rewrite;
    rewrite.fix_rewrite = true;
    ReferenceFlags font;
    font.fix_font = true;
    const Case cases[] = {
        {"style, no findings", "APA", {}, true, {}},
        {"reference problem allows rewriting", "IEEE", {Finding{"reference", Severity::info, "Entries"}}, true,
         rewrite},
        {"dimension without a style", std::nullopt, {finding_for("reference_font")}, true, font},
        {"neither", std::nullopt, {finding_for("reference")}, false, {}},
    };
    const std::string in = write_paper(REFERENCES);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ReferenceFlags> seen;
        FixCallees callees;
        callees.apply_reference_format = [&](Doc&, const Target&, const std::vector<int>&,
                                             const ReferenceFlags& f) {
            seen.push_back(f);
            // A report of no change at all. It holds no entry count, so the 2 expected below must
            // come from the driver's own count of the paper's entries.
            return mq::Map{{"hanging_applied", false},   {"numbering_added", 0},  {"numbering_normalized", 0},
                           {"numbering_stripped", 0},    {"rewritten", 0},        {"entry_reformatted", 0},
                           {"entry_spacing_applied", 0}, {"heading_formatted", 0}, {"new_page_applied", false}};
        };
        TargetProfile target;
        target.reference_style = c.style;
        const mq::Map summary = fix_docx_with(callees, in, dirname(in) + "/o.docx", target, &c.findings);
        // Asserted and not just expected, because seen[0] is read right after it and must exist.
        ASSERT_EQ(seen.size(), c.runs ? 1u : 0u);
        EXPECT_EQ(summary.contains("reference_entry_count"), c.runs);
        if (c.runs) {
            EXPECT_EQ(seen[0], c.flags);
            EXPECT_EQ(*summary.find("reference_entry_count"), mq::Value(2));
        }
    }
}

// Tries several spellings of the input path, since comparing the two strings would catch just one
// of them. Each must be refused with the same message, and the input must keep its bytes.
TEST(FixDriver, RefusesAnOutputPathThatNamesTheInput) {
    const std::string in = write_paper(para("Body."));
    const std::string before = read_file_bytes(in);
    const std::string link = dirname(in) + "/link.docx";
    // Writing through this link would land on the original, although the two paths have nothing in
    // common beyond their folder.
    stdfs::create_symlink(in, link);
    const std::vector<Finding> none;
    const std::string relative = stdfs::relative(in).string();
    for (const std::string& out : {std::string(), in, relative, link, dirname(in) + "/./paper.docx"}) {
        SCOPED_TRACE(out);
        try {
            fix_docx(in, out, TargetProfile{}, &none);
            // Reached when the call returns without an error. It records the failure and lets the
            // loop go on, so the remaining spellings are still tried.
            ADD_FAILURE() << "not refused";
        } catch (const ValueError& e) {
            EXPECT_STREQ(e.what(),
                         "The output path must differ from the input path (the original is not overwritten)");
        }
    }
    EXPECT_EQ(read_file_bytes(in), before);
    // The empty path is refused before the input is even opened.
    EXPECT_THROW(fix_docx("/no/such/paper.docx", "", TargetProfile{}, &none), ValueError);
}

TEST(FixDriver, UnreadablePaperGivesTheReaderErrorAndNoCopy) {
    // The paper written here is not used; the call is a short way to get a fresh temporary folder.
    const std::string dir = dirname(write_paper(para("x")));
    // This file exists and has the right extension but is not a package. It must give the same
    // kind of error as a missing file, so callers need to handle one error type for both.
    write_file_bytes(dir + "/notes.docx", "just text");
    const std::vector<Finding> none;
    for (const std::string& in : {dir + "/missing.docx", dir + "/notes.docx"}) {
        SCOPED_TRACE(in);
        try {
            fix_docx(in, dir + "/out.docx", TargetProfile{}, &none);
            ADD_FAILURE() << "no error";
        } catch (const DocxReadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Cannot read the Word document: ", 0), 0u) << e.what();
        }
        EXPECT_FALSE(exists(dir + "/out.docx"));
    }
}

// Makes a writer throw in the middle of a fix and looks at the output path at three moments:
// during the fix, after it with no file there before, and after it with an earlier file in place.
// The error must reach the caller unchanged in type.
TEST(FixDriver, AnErrorInAnyStepLeavesNoCopyAndAnEarlierFileIntact) {
    const std::string in = write_paper(para("Body."));
    const std::string out = dirname(in) + "/out.docx";
    const std::vector<Finding> findings = {finding_for("table_gap")};
    TargetProfile target;
    target.table_gap_pt = 12.0;
    FixCallees callees;
    // Starts as true so that the check below fails if the writer is never reached; it turns false
    // only when the writer ran and saw no output file.
    bool output_seen_during_fix = true;
    callees.apply_table_gap = [&](Doc&, double, OptNum) -> mq::Map {
        output_seen_during_fix = exists(out);
        throw ValueError("writer failed");
    };
    EXPECT_THROW(fix_docx_with(callees, in, out, target, &findings), ValueError);
    EXPECT_FALSE(output_seen_during_fix);
    EXPECT_FALSE(exists(out));

    // With an earlier file at the output path a failed fix must leave its bytes alone, so the
    // driver may not truncate or delete the old file before the new copy is ready.
    write_file_bytes(out, "earlier copy");
    EXPECT_THROW(fix_docx_with(callees, in, out, target, &findings), ValueError);
    EXPECT_EQ(read_file_bytes(out), "earlier copy");
}

TEST(FixDriver, UnwritableDestinationIsAnOsError) {
    const std::string in = write_paper(para("Body."));
    const std::vector<Finding> none;
    try {
        fix_docx(in, dirname(in) + "/no/such/dir/out.docx", TargetProfile{}, &none);
        ADD_FAILURE() << "no error";
    } catch (const OSError& e) {
        // Only the start of the message is compared, because what follows the error number depends
        // on the system and the path. Errno 2 is the code for a file or directory that does not
        // exist.
        EXPECT_EQ(std::string(e.what()).rfind("Could not write output file: [Errno 2] ", 0), 0u) << e.what();
    }
}

TEST(FixDriver, StrictPaperIsFixedToATransitionalCopy) {
    // Builds an ordinary Transitional package first; the loop below turns it into a Strict one by
    // renaming its namespaces, so no separate Strict fixture is needed.
    const std::string transitional = mq::testing::DocxBuilder()
                                         .body("<w:p><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>")
                                         .bytes();
    auto members = docx::zip::read_archive(transitional);
    // Members are taken by reference so the edits land in the list that is written back. After
    // each replacement the search goes on behind the new text, at pos + to.size(), which keeps it
    // from scanning what it has just inserted.
    for (auto& m : members)
        for (const auto& [from, to] : {std::pair<std::string, std::string>{
                                           "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
                                           "http://purl.oclc.org/ooxml/wordprocessingml/main"},
                                       {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                                        "http://purl.oclc.org/ooxml/officeDocument/relationships"}})
            for (auto pos = m.data.find(from); pos != std::string::npos; pos = m.data.find(from, pos + to.size()))
                m.data.replace(pos, from.size(), to);
    const std::string in = mq::testing::temp_path("strict.docx");
    write_file_bytes(in, docx::zip::write_archive(members));
    const std::string out = dirname(in) + "/fixed.docx";

    const std::vector<Finding> none;
    const mq::Map summary = fix_docx(in, out, TargetProfile{}, &none);

    // The split shows that the driver found the paragraph despite the Strict names. A reader that
    // missed the body would have had nothing to split.
    EXPECT_EQ(*summary.find("applied")->as_map()->find("paragraphs_split"), mq::Value(1));
    docx::Document copy = docx::Document::open(out);  // a plain open: Transitional names
    ASSERT_EQ(copy.paragraphs().size(), 2u);
    EXPECT_EQ(copy.paragraphs()[1].text(), "B");
}

TEST(FixDriver, SummaryListsOnlyThisFixsSoftErrors) {
    // Leaves an error in the shared record before the fix starts. The driver has to tell its own
    // errors from those already there, and without any of its own it must leave the "soft_errors"
    // key out instead of adding an empty list.
    soft_fail("earlier", ValueError("from another fix"));
    const std::string in = write_paper(para("Body."));
    const std::vector<Finding> findings = {finding_for("page_number")};
    TargetProfile target;
    target.page_number_position = "top-right";
    FixCallees callees;
    const std::string out = dirname(in) + "/o.docx";
    mq::Map summary = fix_docx_with(callees, in, out, target, &findings);
    EXPECT_EQ(summary.find("soft_errors"), nullptr);

    // Reports a soft error while the fix is running and returns normally, so the fix finishes. The
    // summary then lists the error as place, type and message joined by colons.
    callees.apply_page_number = [](Doc&, const std::string&, bool) {
        soft_fail("page_number:read_header_paragraphs", ValueError("bad part"));
        return mq::Map{};
    };
    summary = fix_docx_with(callees, in, out, target, &findings);
    EXPECT_EQ(*summary.find("soft_errors"),
              mq::Value(mq::List{"page_number:read_header_paragraphs: ValueError: bad part"}));
    EXPECT_EQ(keys_of(summary).back(), "soft_errors");
}

TEST(FixDriver, ChecksThePaperItselfWhenNoFindingsAreGiven) {
    // The check finds the body size wrong and binds "font_size".
    const std::string in = write_paper(para("Body text of the paper.", "") + para("More body text here."));
    TargetProfile target;
    target.page = mq::Map{{"font_size_pt", 14}};
    CallLog log;
    // The findings argument is left out, which differs from passing an empty list: here the driver
    // runs the check and acts on what it finds.
    fix_docx_with(recording_callees(log), in, dirname(in) + "/o.docx", target);
    EXPECT_NE(std::find(log.calls.begin(), log.calls.end(), "apply_font_and_size"), log.calls.end());
}

// Uses the summary writer as a probe, since it is handed the profile the driver worked with. Three
// runs follow: with findings and a profile, with a profile alone, and with findings alone; only
// the last may read the paper.
TEST(FixDriver, AGivenProfileStandsForReadingThePaper) {
    const std::string in = write_paper(para("Body text of the paper.") + para(long_quote()));
    DocumentProfile given;
    // A font name the paper does not contain, so seeing it in the probe proves that the given
    // profile was used.
    given.font_family = "Given Font";
    std::vector<std::optional<std::string>> seen;
    FixCallees callees;
    callees.build_summary_text = [&](const Target&, const mq::Map&, const Spec*, const mq::Map*,
                                     const DocumentProfile* prof, const mq::Map&, const mq::Map*, const mq::Map*) {
        // A missing profile is recorded as a text of its own, which keeps it apart from a profile
        // whose font is simply unset.
        seen.push_back(prof ? prof->font_family : std::optional<std::string>("no profile"));
        return std::string();
    };
    const std::vector<Finding> none;
    fix_docx_with(callees, in, dirname(in) + "/o.docx", TargetProfile{}, &none, nullptr, &given);
    // Without findings the driver checks the profile it was given.
    fix_docx_with(callees, in, dirname(in) + "/o.docx", TargetProfile{}, nullptr, nullptr, &given);
    fix_docx_with(callees, in, dirname(in) + "/o.docx", TargetProfile{}, &none);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Given Font");
    EXPECT_EQ(seen[1], "Given Font");
    EXPECT_EQ(seen[2], read_docx(in).font_family);
}

// Fixes the same paper in three ways: with the findings alone, with the findings and the profile
// they came from, and with neither. The summaries must agree, so handing over earlier results
// saves work without changing the outcome.
TEST(FixDriverEndToEnd, TheCheckedProfileWritesTheCopyTheDriversOwnReadWrites) {
    const std::string in = write_paper(full_paper());
    const TargetProfile target = full_target();
    const CheckResult run = run_check(in, target);
    const std::string read_itself = dirname(in) + "/read.docx", given = dirname(in) + "/given.docx";
    const mq::Map a = fix_docx(in, read_itself, target, &run.findings);
    const mq::Map b = fix_docx(in, given, target, &run.findings, nullptr, &run.profile);
    const mq::Map c = fix_docx(in, dirname(in) + "/alone.docx", target);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    const auto members_a = docx::zip::read_archive(read_file_bytes(read_itself));
    const auto members_b = docx::zip::read_archive(read_file_bytes(given));
    // Asserted before the loop, because members_b is indexed by the size of members_a. The names
    // are compared by position too, so the order of the members has to match.
    ASSERT_EQ(members_a.size(), members_b.size());
    for (std::size_t i = 0; i < members_a.size(); ++i) {
        EXPECT_EQ(members_a[i].name, members_b[i].name);
        // The comments carry the time of the fix.
        if (members_a[i].name != "word/comments.xml") {
            EXPECT_EQ(members_a[i].data, members_b[i].data) << members_a[i].name;
        }
    }
}

TEST(FixDriver, AGivenSpecIsUsedAsItIs) {
    const std::string in = write_paper(para("Body."));
    const std::vector<Finding> findings = {finding_for("table_gap")};
    TargetProfile target;
    target.spec_key = "APA-Student";
    // Deliberately another guide than the one spec_key names, with two values changed. The target
    // sets no table gap of its own, so a call with 30.0 and 6.0 can come only from the spec that
    // was passed in.
    specs::StyleSpec spec = specs::get_spec("MLA");
    spec.table_gap_pt = 30.0;
    spec.table_gap_min_pt = 6.0;
    std::vector<std::pair<double, OptNum>> calls;
    FixCallees callees;
    callees.apply_table_gap = [&](Doc&, double gap, OptNum floor) {
        calls.emplace_back(gap, floor);
        return mq::Map{{"changed", false}, {"tables", 0}, {"paragraphs", 0}};
    };
    const mq::Map summary = fix_docx_with(callees, in, dirname(in) + "/o.docx", target, &findings, &spec);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::pair<double, OptNum>{30.0, 6.0}));
    EXPECT_FALSE(summary.find("applied")->as_map()->contains("table_gap_pt")) << "no change, no key";

    // Without a chosen style guide the spec never stands in.
    target.spec_key.reset();
    // Cleared because the same writer records into this list again; a leftover entry from the
    // first run would make the emptiness check fail.
    calls.clear();
    fix_docx_with(callees, in, dirname(in) + "/o.docx", target, &findings, &spec);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

using namespace testing;

// Body paragraphs set in 11 pt Arial, single spaced, justified, no indent.
std::string off_target_body() {
    // w:sz counts half-points, so 22 is 11 pt. In the paragraphs below, w:line with the rule
    // "auto" counts 240ths of a line, so 240 is single spacing, and "both" is the justified
    // alignment.
    const std::string rpr = "<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/><w:sz w:val=\"22\"/></w:rPr>";
    std::string body;
    for (const char* text : {"The first body paragraph of this paper says a few things.",
                             "The second body paragraph of this paper says some more.",
                             "The third body paragraph closes the paper."})
        body += "<w:p><w:pPr><w:spacing w:line=\"240\" w:lineRule=\"auto\"/><w:jc w:val=\"both\"/></w:pPr><w:r>" + rpr +
                "<w:t>" + text + "</w:t></w:r></w:p>";
    return body;
}

// Goes round the full circle with the real writers: check and fix, check the copy, then fix the
// copy. It ties the two halves together, because a writer that sets something the check measures
// differently would leave a warning or cause a second change.
TEST(FixDriverEndToEnd, FixedCopyPassesTheCheckAndASecondFixChangesNothing) {
    TargetProfile target;
    target.page = mq::Map{{"font_family", "Times New Roman"}, {"font_size_pt", 12}, {"line_spacing", 2.0},
                          {"body_alignment", "left"}, {"first_line_indent_in", 0.5}};
    const std::string in = write_paper(off_target_body());
    const std::string first = dirname(in) + "/first.docx";
    const std::string second = dirname(in) + "/second.docx";

    const mq::Map summary = fix_docx(in, first, target);
    const mq::Map& applied = *summary.find("applied")->as_map();
    for (const char* key : {"font_family", "font_size_pt", "line_spacing", "body_alignment", "first_line_indent_in"})
        EXPECT_TRUE(applied.contains(key)) << key;

    // Looks just at findings with a fix action for one of the five dimensions that were fixed. The
    // copy may still draw findings on other matters.
    for (const Finding& f : run_check(first, target).findings)
        for (const char* dim : {"font", "font_size", "line_spacing", "alignment", "first_line_indent"})
            if (f.fix && f.fix->dimension == dim) {
                EXPECT_EQ(f.severity, Severity::pass) << f.message;
            }

    const mq::Map again = fix_docx(first, second, target);
    EXPECT_TRUE(again.find("applied")->as_map()->empty());
}

// Body sentences that hold a citation field, a cross-reference and a link,
// with blank lines between them, below a contents entry: the fix writes
// the sentences (the check measures them) and neither the blank lines nor
// the contents entry, so the copy re-checks clean in what the fix reports.
TEST(FixDriverEndToEnd, SentencesWithCitationsCrossReferencesAndLinksAreBodyTextBlankLinesAreNot) {
    const std::string single = "<w:spacing w:line=\"240\" w:lineRule=\"auto\"/>";
    // Builds a complete field as Word stores it: a begin mark, the instruction, a separator, the
    // shown result and an end mark, each in a run of its own. The result is visible text, while
    // the instruction is not.
    auto field = [](const std::string& code, const std::string& result) {
        return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">" + code +
               "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>" + result +
               "</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    };
    auto sentence = [&](const std::string& content) {
        return "<w:p><w:pPr>" + single +
               "</w:pPr><w:r><w:t xml:space=\"preserve\">A sentence of the paper </w:t></w:r>" + content + "</w:p>";
    };
    const std::string blank = "<w:p><w:pPr>" + single + "</w:pPr></w:p>";
    // A link to a "_Toc" bookmark whose text is the whole paragraph, which is how a contents entry
    // looks. The last sentence below holds a link too, but with running text before it, so the
    // link alone must not decide.
    const std::string entry = "<w:p><w:pPr>" + single + "</w:pPr><w:hyperlink w:anchor=\"_Toc1\"><w:r><w:t>Method</w:t>"
                              "</w:r></w:hyperlink></w:p>";
    // The order fixes the indexes used further down: 0 is the contents entry, 1, 3 and 5 are
    // sentences, 2 and 4 are blank lines.
    const std::string body = entry + sentence(field(" ADDIN ZOTERO_ITEM CSL_CITATION {} ", "(Doe, 2020)")) + blank +
                             sentence(field(" REF _Ref1 \\h ", "Table 1")) + blank +
                             sentence("<w:hyperlink r:id=\"rId99\"><w:r><w:t>online</w:t></w:r></w:hyperlink>");
    TargetProfile target;
    target.page = mq::Map{{"line_spacing", 2.0}, {"first_line_indent_in", 0.5}};
    const std::string in = write_paper(body);
    const std::string first = dirname(in) + "/first.docx";
    const std::string second = dirname(in) + "/second.docx";

    const mq::Map summary = fix_docx(in, first, target);
    const mq::Map& applied = *summary.find("applied")->as_map();
    EXPECT_TRUE(applied.contains("line_spacing"));
    EXPECT_TRUE(applied.contains("first_line_indent_in"));
    for (const Finding& f : run_check(first, target).findings)
        if (f.fix && (f.fix->dimension == "line_spacing" || f.fix->dimension == "first_line_indent")) {
            EXPECT_EQ(f.severity, Severity::pass) << f.message << ": " << f.actual;
        }
    docx::Document copy = docx::Document::open(first);
    const std::vector<docx::Paragraph> paras = copy.paragraphs();
    // The fix must neither split, add nor drop paragraphs here, or the indexes below would point
    // at the wrong ones.
    ASSERT_EQ(paras.size(), 6u);
    for (std::size_t i : {0u, 2u, 4u}) {
        // Paragraphs outside the body text keep the 240 they came with and gain no indent element,
        // so both body writers have to leave them out and not just one.
        const docx::Element spacing = paras[i].element().child(docx::w("pPr")).child(docx::w("spacing"));
        EXPECT_EQ(spacing.attr(docx::w("line")), "240") << i;
        EXPECT_FALSE(paras[i].element().child(docx::w("pPr")).child(docx::w("ind"))) << i;
    }
    // Double spacing is 2.0 times 240, which gives 480.
    for (std::size_t i : {1u, 3u, 5u})
        EXPECT_EQ(paras[i].element().child(docx::w("pPr")).child(docx::w("spacing")).attr(docx::w("line")), "480") << i;

    const mq::Map again = fix_docx(first, second, target);
    EXPECT_TRUE(again.find("applied")->as_map()->empty());
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

using namespace testing;

TEST(FixDriverSteps, FlagsAndWantedValuesReachTheWriters) {
    const std::string in = write_paper(para("Body."));
    const std::vector<Finding> findings = {finding_for("mla_title_bold"), finding_for("caption_title_italic"),
                                           finding_for("title_page_new_page"), finding_for("text_new_page")};
    // target_value and spec_value are optional because unset and false mean different things: a
    // false on the target is a decision and beats the spec, while an unset one leaves the decision
    // to the spec.
    struct Case {
        const char* name;
        std::optional<bool> target_value;
        std::optional<bool> spec_value;
        bool wanted;
    };
    const Case cases[] = {
        {"target true", true, false, true},
        {"target false wins over the spec", false, true, false},
        {"unset target: the spec decides", std::nullopt, true, true},
        {"both unset: remove the break", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        FixCallees callees;
        // Accepts any arguments, since this writer must not be called and its parameters do not
        // matter here. If it were called, "mla" would turn up in the list and the comparison would
        // fail.
        callees.apply_mla_title_format = [&](auto&&...) {
            calls.push_back("mla");
            return mq::Map{};
        };
        // The findings name the italic title but not the bold label, so label_bold must arrive as
        // false and title_italic as true, which makes the text "captions - italic".
        callees.apply_caption_typography = [&](Doc&, bool label_bold, bool title_italic) {
            calls.push_back(std::string("captions ") + (label_bold ? "bold" : "-") + (title_italic ? " italic" : " -"));
            return mq::Map{{"changed", false}};
        };
        // Makes one recorder for each of the two break writers. The name is captured by value
        // because the parameter is gone when the driver calls the inner function later; the list
        // is captured by reference and lives until the end of the loop turn.
        auto new_page = [&](const char* name) {
            return [&calls, name](Doc&, bool want) {
                calls.push_back(std::string(name) + (want ? " on" : " off"));
                return mq::Map{{"changed", false}, {"new_page", want}, {"anchor", nullptr}};
            };
        };
        callees.apply_title_page_new_page = new_page("title page");
        callees.apply_text_new_page = new_page("text");
        TargetProfile target;
        target.title_page_new_page = c.target_value;
        target.text_new_page = c.target_value;
        // Only the two break settings are filled in. The target names no style guide, yet the
        // given spec still decides about these breaks, whereas the table gap ignores a given spec
        // in that situation.
        specs::StyleSpec spec;
        spec.title_page_new_page = c.spec_value;
        spec.text_new_page = c.spec_value;
        const mq::Map summary = fix_docx_with(callees, in, dirname(in) + "/o.docx", target, &findings, &spec);
        const std::string on = c.wanted ? " on" : " off";
        // No MLA title the reader is sure of: that writer is never called.
        EXPECT_EQ(calls, (std::vector<std::string>{"captions - italic", "title page" + on, "text" + on}));
        EXPECT_TRUE(summary.find("applied")->as_map()->empty());
    }
}

// The target sets both sides, but just the space after was reported. The writer must therefore get
// no value for the space before, which tells it to leave that side alone, and the summary may name
// only the side that was asked for.
TEST(FixDriverSteps, PairStepsAskOnlyForTheSidesFound) {
    const std::string in = write_paper(para("Body."));
    TargetProfile target;
    target.caption_space_before_pt = 6.0;
    target.caption_space_after_pt = 0.0;
    const std::vector<Finding> findings = {finding_for("caption_space_after")};
    std::vector<std::pair<OptNum, OptNum>> calls;
    FixCallees callees;
    callees.apply_caption_spacing_pt = [&](Doc&, OptNum before, OptNum after) {
        calls.emplace_back(before, after);
        return true;
    };
    const mq::Map summary = fix_docx_with(callees, in, dirname(in) + "/o.docx", target, &findings);
    EXPECT_EQ(calls, (std::vector<std::pair<OptNum, OptNum>>{{std::nullopt, 0.0}}));
    const mq::Map& applied = *summary.find("applied")->as_map();
    EXPECT_EQ(*applied.find("caption_space_after_pt"), mq::Value(0.0)) << "0 is a requirement like any other";
    EXPECT_FALSE(applied.contains("caption_space_before_pt"));
}

TEST(FixDriverSteps, GuardedExemptionLookupsNeverEndAFix) {
    CallLog log;
    FixCallees callees = recording_callees(log);
    // Both lookups that could exempt paragraphs from the body indent throw. The driver has to
    // catch this and go on without an exemption instead of ending the fix.
    callees.toc_heading_paragraph = [](const Doc&) -> std::optional<docx::Paragraph> {
        throw ValueError("contents unreadable");
    };
    callees.abstract_section = [](const Doc&) -> structure::AbstractSection { throw ValueError("abstract unreadable"); };
    TargetProfile target;
    target.page = mq::Map{{"first_line_indent_in", 0.5}};
    const std::vector<Finding> findings = {finding_for("first_line_indent")};
    const std::string in = write_paper(para("Contents") + para("Body."));
    const mq::Map summary = fix_docx_with(callees, in, dirname(in) + "/o.docx", target, &findings);
    // With no exemption known, both paragraphs reach the writer, "Contents" included. Had the
    // writer not run, the index operator would create an empty list and the comparison would fail.
    EXPECT_EQ(log.paras["apply_first_line_indent"], (std::vector<std::string>{"Contents", "Body."}));
    EXPECT_EQ(summary.find("soft_errors"), nullptr);
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

using namespace testing;

// Wired writers change the copy, and a second fix of the copy changes nothing.
TEST(FixDriverEndToEnd, PageNumberAndTableGapStepsChangeTheCopyOnce) {
    mq::testing::DocxBuilder b;
    // A page number typed into the footer, while the target wants it at the top right. The step
    // has to remove this one as well as add its own, which is what the count of 1 under
    // "removed_elsewhere" checks.
    const std::string fid = b.footer("<w:p><w:r><w:t>Page 3</w:t></w:r></w:p>");
    b.body("<w:p><w:r><w:t>Text above the table.</w:t></w:r></w:p>"
           "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
           "<w:p><w:r><w:t>Text below the table.</w:t></w:r></w:p>"
           "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"" + fid + "\"/></w:sectPr>");
    const std::string in = mq::testing::temp_path("paper.docx");
    b.write(in);
    TargetProfile target;
    target.page_number_position = "top-right";
    target.table_gap_pt = 24.0;
    target.table_gap_min_pt = 12.0;
    const std::vector<Finding> findings = {finding_for("page_number"), finding_for("table_gap")};

    const std::string first = dirname(in) + "/first.docx";
    const mq::Map summary = fix_docx(in, first, target, &findings);
    const mq::Map& applied = *summary.find("applied")->as_map();
    ASSERT_TRUE(applied.contains("page_number"));
    EXPECT_EQ(applied.find("page_number")->as_map()->find("removed_elsewhere")->as_number(), 1.0);
    ASSERT_TRUE(applied.contains("table_gap_pt"));

    // The same findings are passed again, although the copy already meets the target. This forces
    // both steps to run, so the empty result shows that the writers themselves recognise finished
    // work and does not depend on the check staying silent.
    const mq::Map again = fix_docx(first, dirname(in) + "/second.docx", target, &findings);
    EXPECT_TRUE(again.find("applied")->as_map()->empty());
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

// The body alignment leaves a centred "Abstract" heading alone: the abstract
// step owns it, and un-centring it would make the re-check warn.
TEST(FixDriverScope, BodyAlignmentLeavesTheAbstractHeadingAlone) {
    // No abstract requirement is set and no abstract action is passed. Whatever keeps the heading
    // centred must therefore be the choice of paragraphs for the body alignment, not a later step
    // that centres it again.
    TargetProfile target;
    target.page = mq::Map{{"body_alignment", "left"}};
    const std::string in = write_paper(para("Abstract", "<w:jc w:val=\"center\"/>") +
                                       para("The abstract body.", "<w:jc w:val=\"both\"/>") +
                                       para("Introduction text.", "<w:jc w:val=\"both\"/>"));
    const std::vector<Finding> findings = {finding_for("alignment")};
    const std::string out = dirname(in) + "/fixed.docx";
    const mq::Map summary = fix_docx(in, out, target, &findings);
    EXPECT_TRUE(summary.find("applied")->as_map()->contains("body_alignment"));
    const docx::Document copy = docx::Document::open(out);
    const std::vector<docx::Paragraph> paras = copy.paragraphs();
    ASSERT_EQ(paras.size(), 3u);
    EXPECT_EQ(paras[0].ppr().child(docx::w("jc")).attr(docx::w("val")), "center");
    // The introduction has to change from justified to left, which shows that the alignment writer
    // really ran and did not just leave the whole paper alone.
    EXPECT_EQ(paras[2].ppr().child(docx::w("jc")).attr(docx::w("val")), "left");
}

using namespace testing;

// The reference list and the title page are fixed in the copy once: the
// entries gain their markers and hanging indents, their texts otherwise
// unchanged, and a second fix of the copy applies nothing.
TEST(FixDriverEndToEnd, ReferenceAndTitlePageStepsChangeTheCopyOnce) {
    const std::string& heading_style = HEADING1_STYLE;
    const std::string& h1 = H1;
    const std::string in = mq::testing::temp_path("paper.docx");
    // The two entries start out differently: the first has a typed "1.", the second has no marker.
    // The author line carries 240 twentieths of a point, or 12 pt, of space after it, which gives
    // the title-page step something to remove.
    mq::testing::DocxBuilder()
        .styles(heading_style)
        .body(para("A Study of Things") + para("Jane Doe", "<w:spacing w:after=\"240\"/>") +
              para("Abstract") + para("Body text of the paper.") +
              para("References", h1) + para("1. Smith, J. (2020). Title. Pub.") + para("Lee, K. (2019). Other. Pub."))
        .write(in);
    TargetProfile target;
    target.reference_numbered = true;
    target.reference_hanging_indent_in = 0.5;
    target.title_page_zero_extra_spacing = true;
    target.page = mq::Map{{"line_spacing", 2.0}};  // the spacing goes only with a line spacing
    const std::vector<Finding> findings = {finding_for("reference_numbered"), finding_for("reference_hanging_indent"),
                                           finding_for("title_page_layout")};

    const std::string first = dirname(in) + "/first.docx";
    const mq::Map summary = fix_docx(in, first, target, &findings);
    // The first entry has its "1." rewritten as "[1]" and counts as normalized; the second gets a
    // new "[2]" and counts as added. One of each shows that the two counters are kept apart.
    EXPECT_EQ(summary.find("reference_numbering_normalized")->as_number(), 1.0);
    EXPECT_EQ(summary.find("reference_numbering_added")->as_number(), 1.0);
    EXPECT_TRUE(summary.find("applied")->as_map()->contains("title_page_layout"));

    docx::Document copy = docx::Document::open(first);
    const std::vector<docx::Paragraph> paras = copy.paragraphs();
    // Indexes follow the body above: title, author, abstract, body text and the references heading
    // take 0 to 4, so the entries are 5 and 6.
    EXPECT_EQ(paras.at(5).text(), "[1] Smith, J. (2020). Title. Pub.");
    EXPECT_EQ(paras.at(6).text(), "[2] Lee, K. (2019). Other. Pub.");
    // A hanging indent is stored as a negative first-line indent. The target's 0.5 inch is
    // therefore minus half of the units in an inch.
    EXPECT_EQ(paras.at(6).format().first_line_indent(), -docx::EMU_PER_INCH / 2);

    // The findings still ask for numbering and indents, so the reference step runs again and must
    // recognise its own markers; otherwise it would number the entries a second time.
    const mq::Map again = fix_docx(first, dirname(in) + "/second.docx", target, &findings);
    EXPECT_EQ(again.find("reference_numbering_normalized")->as_number(), 0.0);
    EXPECT_EQ(again.find("reference_numbering_added")->as_number(), 0.0);
    EXPECT_FALSE(again.find("applied")->as_map()->contains("title_page_layout"));
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

using namespace testing;

// An abstract heading right after the title page gets its break from the
// title-page step; the fix records it for the abstract as well, since that
// is the change the abstract asked for.
TEST(FixDriverEndToEnd, TitlePageBreakAtTheAbstractCountsForTheAbstract) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string in = write_paper(
        para("A Study of Things", centred) + para("Jane Doe", centred) +
        para("Abstract", centred) + para("This abstract summarises the study in one line.") +
        para("Keywords: study, things") +
        para("Body text of the paper."));
    TargetProfile target;
    target.title_page_new_page = true;
    target.abstract_new_page = true;
    const std::vector<Finding> findings = {finding_for("title_page_new_page"),
                                           finding_for("abstract_new_page")};
    const std::string out = dirname(in) + "/fixed.docx";
    const mq::Map summary = fix_docx(in, out, target, &findings);
    const mq::Map& applied = *summary.find("applied")->as_map();
    EXPECT_TRUE(applied.contains("title_page_new_page"));
    ASSERT_TRUE(applied.contains("abstract_new_page"));
    EXPECT_EQ(*applied.find("abstract_new_page"), mq::Value(true));
    // Reads the written copy back, so the claim in the summary is checked against what the reader
    // finds on the page.
    EXPECT_EQ(run_check(out, target).profile.abstract_new_page, true);
    // Without the abstract's action the title-page break claims nothing more.
    const std::vector<Finding> title_only = {finding_for("title_page_new_page")};
    // Starts again from the original paper, not from the fixed copy, so the same break is made
    // once more and just the claim about the abstract can differ.
    const mq::Map alone = fix_docx(in, dirname(in) + "/alone.docx", target, &title_only);
    EXPECT_FALSE(alone.find("applied")->as_map()->contains("abstract_new_page"));
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

using namespace testing;

// Section properties without page margins get them whole from the margin
// step, header distance included: the distance the target asks for is then
// in place, and the fix records it as its change.
TEST(FixDriverEndToEnd, HeaderDistanceMadeWithTheMarginsIsRecorded) {
    // An empty section element: there are no margin settings to change, so the margin step has to
    // create them.
    const std::string in = write_paper(para("Body text.") + "<w:sectPr/>");
    TargetProfile target;
    target.page = mq::Map{{"margin_top_in", 1.0},
                          {"margin_bottom_in", 1.0},
                          {"margin_left_in", 1.0},
                          {"margin_right_in", 1.0},
                          {"header_distance_in", 0.5}};
    const std::vector<Finding> findings = {finding_for("margins"), finding_for("header_distance")};
    const mq::Map summary = fix_docx(in, dirname(in) + "/fixed.docx", target, &findings);
    const mq::Map& applied = *summary.find("applied")->as_map();
    EXPECT_TRUE(applied.contains("margins"));
    EXPECT_TRUE(applied.contains("header_distance_in"));
    // A paper that already has its margins and distance gets neither.
    const mq::Map again = fix_docx(dirname(in) + "/fixed.docx", dirname(in) + "/again.docx", target, &findings);
    EXPECT_TRUE(again.find("applied")->as_map()->empty());
}

// Reference entries, the abstract and the title with a size of their own
// keep it from the body's font step: a later fix that still finds the body size off
// (paragraphs the body writers leave out) must not set them back to the
// body size.
TEST(FixDriverEndToEnd, TheBodySizeLeavesReferencesTheAbstractAndTheTitleTheirOwnSize) {
    const std::string& heading_style = HEADING1_STYLE;
    const std::string& h1 = H1;
    const std::string in = mq::testing::temp_path("paper.docx");
    mq::testing::DocxBuilder()
        .styles(heading_style)
        .body("<w:p><w:r><w:rPr><w:sz w:val=\"28\"/></w:rPr><w:t>[T] A Study of Things</w:t></w:r></w:p>" +
              para("Jane Doe", "<w:spacing w:after=\"240\"/>") + para("Abstract", h1) +
              "<w:p><w:r><w:rPr><w:sz w:val=\"18\"/></w:rPr><w:t>[0] This abstract sums up the paper in a few "
              "words of its own.</w:t></w:r></w:p>" +
              para("Introduction", h1) + off_target_body() + para("References", h1) +
              para("[1] J. Smith, \"A title of a study,\" Journal of Things, vol. 1, pp. 3-4, 2020.") +
              para("[2] J. Doe, \"Another study,\" Journal of Things, vol. 2, pp. 5-6, 2019."))
        .write(in);
    // The body size of 10 differs from the 8, 9 and 14 wanted for references, abstract and title,
    // so a body font step that reached one of those paragraphs would show up as 10 pt.
    TargetProfile target;
    target.page = mq::Map{{"font_family", "Times New Roman"}, {"font_size_pt", 10}};
    target.reference_size_pt = 8;
    target.abstract_font_size_pt = 9;
    target.title_page_title_size_pt = 14;
    // The first fix is asked for the reference size, because the entries start without one. The
    // title and the abstract already carry theirs, as 28 and 18 half-points, which are 14 and 9
    // pt.
    const std::vector<Finding> first_findings = {finding_for("font"), finding_for("font_size"),
                                                 finding_for("reference_size")};
    // Only the body size is reported this time. No reference step runs afterwards to put the
    // entries back to 8 pt, so the font step has to leave them alone by itself.
    const std::vector<Finding> later_findings = {finding_for("font_size")};
    // Collects the size of the first run of each paragraph that starts with "[", in document
    // order. The "[T]" and "[0]" put before the title and the abstract let this one test pick them
    // up together with "[1]" and "[2]". A matching paragraph without a run would throw at at(0).
    auto entry_sizes = [](const std::string& path) {
        docx::Document doc = docx::Document::open(path);
        std::vector<std::optional<docx::Emu>> sizes;
        for (const docx::Paragraph& p : doc.paragraphs())
            if (p.text().starts_with("[")) sizes.push_back(p.runs().at(0).font().size());
        return sizes;
    };
    // The title and the abstract (marked to be found here), then the entries.
    const std::vector<std::optional<docx::Emu>> own_sizes{14 * docx::EMU_PER_PT, 9 * docx::EMU_PER_PT, 8 * docx::EMU_PER_PT,
                                                      8 * docx::EMU_PER_PT};

    const std::string first = dirname(in) + "/first.docx";
    const mq::Map summary = fix_docx(in, first, target, &first_findings);
    EXPECT_TRUE(summary.find("applied")->as_map()->contains("font_size_pt"));
    EXPECT_EQ(entry_sizes(first), own_sizes);

    const std::string second = dirname(in) + "/second.docx";
    const mq::Map again = fix_docx(first, second, target, &later_findings);
    // Nothing may be recorded either: the body already has its 10 pt, and the paragraphs with a
    // size of their own are not part of this step.
    EXPECT_TRUE(again.find("applied")->as_map()->empty());
    EXPECT_EQ(entry_sizes(second), own_sizes);
}

}  // namespace
}  // namespace mq::engine::fixer
