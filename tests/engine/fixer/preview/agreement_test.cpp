// The preview and the fix agree, planned the way the fix command and the
// window plan (one check, the fix made in memory, the plan following it):
// for each paper and style guide, the dimensions with a planned line are the
// dimensions the fix recorded as changed, a paper with an empty plan gets no
// copy, and no fix that changes something is dropped for an empty plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "../../checker/e2e_papers.h"
#include "core/text.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/driver/fix_preview.h"
#include "engine/fixer/preview/vocabulary.h"
#include "engine/questionnaire/spec_target.h"
#include "engine/specs/catalogue.h"
#include "support/corpus.h"

namespace mq::engine::fixer {
namespace {

namespace fs = std::filesystem;

// A dimension the fix writes along with another when the other's write
// would move its reading, by the dimension it follows.
const std::map<std::string, std::string> WRITTEN_ALONG{{"line_spacing", "font_size"}};

// The key the fix records under "applied", by fix dimension.
const std::map<std::string, std::string> APPLIED_DIM{
    {"margins", "margins"}, {"font_family", "font"}, {"font_size_pt", "font_size"},
    {"line_spacing", "line_spacing"}, {"body_alignment", "alignment"}, {"first_line_indent_in", "first_line_indent"},
    {"space_before_pt", "space_before"}, {"space_after_pt", "space_after"}, {"header_distance_in", "header_distance"},
    {"columns", "columns"}, {"paper_size", "paper_size"}, {"running_head", "running_head"},
    {"page_number", "page_number"}, {"block_quote_indent_in", "block_quote"},
    {"title_page_new_page", "title_page_new_page"}, {"title_page_layout", "title_page_layout"},
    {"text_new_page", "text_new_page"}, {"abstract", "abstract"}, {"abstract_first_line_indent_in", "abstract_indent"},
    {"abstract_new_page", "abstract_new_page"},
    {"abstract_space_before_pt", "abstract_space_before"}, {"abstract_space_after_pt", "abstract_space_after"}, {"abstract_heading", "abstract_heading"}, {"keywords", "keywords"},
    {"caption_font_size_pt", "caption_size"}, {"caption_line_spacing", "caption_spacing"},
    {"caption_space_before_pt", "caption_space_before"}, {"caption_space_after_pt", "caption_space_after"},
    {"table_space_before_pt", "table_space_before"}, {"table_space_after_pt", "table_space_after"},
    {"toc_heading_space_before_pt", "toc_heading_space_before"}, {"toc_heading_space_after_pt", "toc_heading_space_after"},
    {"table_lines", "table_lines"}, {"table_gap_pt", "table_gap"}, {"equation_alignment", "equation_alignment"},
    {"equation_size_pt", "equation_size"}, {"equation_space_before_pt", "equation_space_before"},
    {"equation_space_after_pt", "equation_space_after"}, {"equation_line_spacing", "equation_line_spacing"},
    {"equation_number_position", "equation_number_position"}};

// Summary counts and flags of the heading, title-page and reference steps,
// by fix dimension: a number above 0 or true is a change.
const std::multimap<std::string, std::string> SUMMARY_DIM{
    {"headings_formatted", "heading"}, {"headings_pseudo_formatted", "heading"},
    {"title_page_formatted", "title_page"}, {"reference_hanging_applied", "reference_hanging_indent"},
    {"reference_numbering_added", "reference_numbered"}, {"reference_numbering_normalized", "reference_numbered"},
    {"reference_numbering_stripped", "reference_numbered"}, {"reference_heading_formatted", "reference_heading"},
    {"reference_new_page_applied", "reference_new_page"}, {"reference_list_labels_bracketed", "reference_numbered"},
    {"reference_list_numbering_removed", "reference_numbered"}};

// Dimensions whose write the summary counts only together with others (the
// reference entries, the MLA title): a change is what the copy's own check
// measures differently from the paper's.
template <class T>
Value value_of(const std::optional<T>& v) {
    return v ? Value(*v) : Value();
}

using Measure = std::function<Value(const DocumentProfile&)>;
const std::map<std::string, Measure> MEASURED_DIM{
    {"reference_font", [](const DocumentProfile& p) { return value_of(p.reference_font_family); }},
    {"reference_size", [](const DocumentProfile& p) { return value_of(p.reference_size_pt); }},
    {"reference_spacing", [](const DocumentProfile& p) { return value_of(p.reference_line_spacing); }},
    {"reference_space_before", [](const DocumentProfile& p) { return value_of(p.reference_space_before_pt); }},
    {"reference_space_after", [](const DocumentProfile& p) { return value_of(p.reference_space_after_pt); }},
    {"mla_title_bold", [](const DocumentProfile& p) { return value_of(p.mla_title_bold); }},
    {"mla_title_italic", [](const DocumentProfile& p) { return value_of(p.mla_title_italic); }}};

bool counts(const Value* v) {
    if (!v) return false;
    if (const auto b = v->as_bool()) return *b;
    if (const auto n = v->as_number()) return *n > 0;
    return false;
}

struct Agreement {
    std::set<std::string> planned, changed;
    ChangeLines lines;  // the whole plan, shown when the sets differ
    bool copy_written = false;
};

// The plan as the fix command and the window make it (one check, the fix in
// memory, the plan following it), the copy saved when the plan is not
// empty, and what the fix recorded and the copy's check measures.
Agreement compare(const std::string& path, const TargetProfile& target, const fs::path& out) {
    Agreement a;
    const FixPlan plan = plan_fix(path, target, "en");
    const CheckResult& run = plan.run;
    const Map& summary = plan.fix.summary();
    std::set<std::string> dims;
    for (const Finding& f : run.findings)
        if (f.fix) dims.insert(f.fix->dimension);
    DocumentProfile prof = run.profile;
    prof.soft_break_splits = 0;
    // A dimension is planned when the plan loses or changes a line without
    // its fix action, so lines that depend on each other count as the
    // whole plan sees them.
    const ChangeLines full = planned_changes(path, prof, run.findings, target, "en", summary);
    a.lines = plan.lines;
    for (const std::string& d : dims) {
        std::vector<Finding> without = run.findings;
        for (Finding& f : without)
            if (f.fix && f.fix->dimension == d) f.fix.reset();
        if (planned_changes(path, prof, without, target, "en", summary) == full) continue;
        a.planned.insert(d);
    }
    std::error_code ec;
    fs::remove(out, ec);
    if (!plan.lines.empty()) plan.fix.save(out.string());
    a.copy_written = fs::exists(out);
    if (const Value* applied = summary.find("applied"); applied && applied->as_map())
        for (const auto& [key, value] : *applied->as_map()) {
            const std::string* k = key.as_text();
            if (!k) continue;
            if (*k == "caption_typography") {
                if (counts(value.get("labels"))) a.changed.insert("caption_label_bold");
                if (counts(value.get("titles"))) a.changed.insert("caption_title_italic");
            } else if (const auto it = APPLIED_DIM.find(*k); it != APPLIED_DIM.end()) {
                a.changed.insert(it->second);
            }
        }
    for (const auto& [key, dim] : SUMMARY_DIM)
        if (counts(summary.find(key))) a.changed.insert(dim);
    bool measured = false;
    for (const auto& [dim, measure] : MEASURED_DIM) measured = measured || dims.count(dim);
    if (a.copy_written && measured) {
        const DocumentProfile fixed = run_check(out.string(), target).profile;
        for (const auto& [dim, measure] : MEASURED_DIM)
            if (dims.count(dim) && measure(fixed) != measure(run.profile)) a.changed.insert(dim);
    }
    // Lines whose height is set in points take the target's spacing along
    // with a size that moves their reading, though the check passed their
    // spacing: planned with the size, when the plan shows the spacing line.
    for (const auto& [follower, leader] : WRITTEN_ALONG)
        if (a.changed.count(follower) && !dims.count(follower) && a.planned.count(leader) &&
            std::any_of(a.lines.begin(), a.lines.end(),
                        [&](const std::string& line) { return line.starts_with(line_label("en", follower)); }))
            a.planned.insert(follower);
    return a;
}

void expect_agreement_under(const std::string& path, const std::string& name, std::string_view key) {
    const fs::path dir = fs::temp_directory_path() / ("mq_agree_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const TargetProfile target = target_from_spec(key);
    const Agreement a = compare(path, target, dir / "fixed.docx");
    EXPECT_EQ(a.planned, a.changed) << name << " under " << key << "; plan:\n  " << text::join(a.lines, "\n  ");
    // A fix that changes something is never dropped for an empty plan.
    if (!a.changed.empty()) {
        EXPECT_TRUE(a.copy_written) << name << " under " << key;
    }
    fs::remove_all(dir);
}

void expect_agreement(const std::string& path, const std::string& name) {
    for (std::string_view key : specs::SPEC_ORDER) expect_agreement_under(path, name, key);
}

TEST(PreviewAgreement, BuiltPapersUnderEveryStyleGuide) {
    const fs::path dir = fs::temp_directory_path() / ("mq_papers_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::pair<const char*, std::string> papers[] = {
        {"apa_conforming", e2e::apa_conforming()}, {"apa_deviating", e2e::apa_deviating()},
        {"mla_conforming", e2e::mla_conforming()}, {"mla_deviating", e2e::mla_deviating()},
        {"ieee_conforming", e2e::ieee_conforming()}, {"ieee_deviating", e2e::ieee_deviating()}};
    for (const auto& [name, bytes] : papers) {
        const fs::path p = dir / (std::string(name) + ".docx");
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        expect_agreement(p.string(), name);
    }
    fs::remove_all(dir);
}

using mq::testing::corpus_dir;

// The corpus is taken in shares of about equal weight, each its own test, so
// that the shares run side by side: every document under every style guide
// falls in exactly one, and a long document's guides spread over several.
constexpr std::size_t CORPUS_SHARES = 24;

class PreviewAgreementShare : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PreviewAgreementShare, EveryCorpusDocumentUnderEveryStyleGuide) {
    const fs::path dir = corpus_dir();
    MQ_NEED_CORPUS(dir);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".docx") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no .docx in " << dir;
    // Job g + i * guides is document i under the g-th guide.
    const std::size_t guides = specs::SPEC_ORDER.size();
    std::vector<std::uintmax_t> weights;
    for (const fs::path& f : files) weights.insert(weights.end(), guides, mq::testing::corpus_weight(f));
    const std::vector<std::size_t> share = mq::testing::deal_shares(weights, CORPUS_SHARES);
    for (std::size_t j = 0; j < share.size(); ++j) {
        if (share[j] != GetParam()) continue;
        const fs::path& file = files[j / guides];
        // Every corpus document reads: a check that throws is a fault here too.
        if (j % guides == 0) {
            ASSERT_NO_THROW((void)run_check(file.string(), target_from_spec("Other"))) << file.filename();
        }
        expect_agreement_under(file.string(), file.filename().string(), specs::SPEC_ORDER[j % guides]);
    }
}

INSTANTIATE_TEST_SUITE_P(PreviewAgreement, PreviewAgreementShare, ::testing::Range<std::size_t>(0, CORPUS_SHARES));

}  // namespace
}  // namespace mq::engine::fixer
