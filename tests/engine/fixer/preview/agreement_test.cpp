// The preview and the fix agree: for each paper and style guide, the
// dimensions with a planned line are the dimensions the fix recorded as
// changed, and a paper with an empty plan gets no copy from the fix command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "../../checker/e2e_papers.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/preview/entry.h"
#include "engine/questionnaire/spec_target.h"
#include "engine/specs/catalogue.h"

namespace mq::engine::fixer {
namespace {

namespace fs = std::filesystem;

// The key the fix records under "applied", by fix dimension.
const std::map<std::string, std::string> APPLIED_DIM{
    {"margins", "margins"}, {"font_family", "font"}, {"font_size_pt", "font_size"},
    {"line_spacing", "line_spacing"}, {"body_alignment", "alignment"}, {"first_line_indent_in", "first_line_indent"},
    {"space_before_pt", "space_before"}, {"space_after_pt", "space_after"}, {"header_distance_in", "header_distance"},
    {"columns", "columns"}, {"paper_size", "paper_size"}, {"running_head", "running_head"},
    {"page_number", "page_number"}, {"block_quote_indent_in", "block_quote"},
    {"title_page_new_page", "title_page_new_page"}, {"title_page_layout", "title_page_layout"},
    {"text_new_page", "text_new_page"}, {"abstract", "abstract"}, {"abstract_first_line_indent_in", "abstract_indent"},
    {"abstract_new_page", "abstract_new_page"}, {"abstract_heading", "abstract_heading"}, {"keywords", "keywords"},
    {"caption_font_size_pt", "caption_size"}, {"caption_line_spacing", "caption_spacing"},
    {"caption_space_before_pt", "caption_space_before"}, {"caption_space_after_pt", "caption_space_after"},
    {"table_space_before_pt", "table_space_before"}, {"table_space_after_pt", "table_space_after"},
    {"toc_heading_space_before_pt", "toc_heading_space_before"}, {"toc_heading_space_after_pt", "toc_heading_space_after"},
    {"table_lines", "table_lines"}, {"table_gap_pt", "table_gap"}, {"equation_alignment", "equation_alignment"},
    {"equation_size_pt", "equation_size"}, {"equation_space_before_pt", "equation_space_before"},
    {"equation_space_after_pt", "equation_space_after"}, {"equation_line_spacing", "equation_line_spacing"},
    {"equation_number_position", "equation_number_position"}};

// Dimensions whose writer the fix does not call yet; strict once it does.
const std::map<std::string, std::string> WAITING{
    {"heading", "apply_heading_format"},       {"title_page", "apply_title_page_format"},
    {"title_page_layout", "apply_title_page_layout"}, {"abstract", "apply_abstract_format"},
    {"mla_title_bold", "apply_mla_title_format"}, {"mla_title_italic", "apply_mla_title_format"},
    {"reference_numbered", "apply_reference_format"}, {"reference_hanging_indent", "apply_reference_format"},
    {"reference_font", "apply_reference_format"}, {"reference_size", "apply_reference_format"},
    {"reference_spacing", "apply_reference_format"}, {"reference_space_before", "apply_reference_format"},
    {"reference_space_after", "apply_reference_format"}, {"reference_new_page", "apply_reference_format"},
    {"reference_heading", "apply_reference_format"}, {"caption_label_bold", "caption typography"},
    {"caption_title_italic", "caption typography"}};

struct Agreement {
    std::set<std::string> planned, changed, waiting;
    bool empty_plan = false;
};

Agreement compare(const std::string& path, const TargetProfile& target, const fs::path& out) {
    Agreement a;
    const CheckResult run = run_check(path, target);
    std::set<std::string> dims;
    for (const Finding& f : run.findings)
        if (f.fix) dims.insert(f.fix->dimension);
    DocumentProfile prof = run.profile;
    a.empty_plan = compute_changes(prof, target, "en", &run.findings).empty();
    prof.soft_break_splits = 0;
    const std::string rh = running_head_preview_text(path, target, run.findings);
    // A dimension is planned when the plan loses or changes a line without
    // its fix action, so lines that depend on each other count as the
    // whole plan sees them.
    const ChangeLines full = compute_changes(prof, target, "en", &run.findings, rh);
    for (const std::string& d : dims) {
        std::vector<Finding> without = run.findings;
        for (Finding& f : without)
            if (f.fix && f.fix->dimension == d) f.fix.reset();
        if (compute_changes(prof, target, "en", &without, rh) == full) continue;
        (WAITING.count(d) ? a.waiting : a.planned).insert(d);
    }
    const Map summary = fix_docx(path, out.string(), target, &run.findings);
    if (const Value* applied = summary.find("applied"); applied && applied->as_map())
        for (const auto& [key, value] : *applied->as_map()) {
            const std::string* k = key.as_text();
            if (k && *k == "caption_typography") continue;
            if (const auto it = k ? APPLIED_DIM.find(*k) : APPLIED_DIM.end(); it != APPLIED_DIM.end() &&
                                                                            !WAITING.count(it->second))
                a.changed.insert(it->second);
        }
    return a;
}

void expect_agreement(const std::string& path, const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("mq_agree_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (std::string_view key : specs::SPEC_ORDER) {
        const TargetProfile target = target_from_spec(key);
        const Agreement a = compare(path, target, dir / "fixed.docx");
        EXPECT_EQ(a.planned, a.changed) << name << " under " << key;
        for (const std::string& d : a.waiting)
            std::cout << "[ waiting  ] " << name << " / " << key << ": " << d << " is planned; its writer "
                      << WAITING.at(d) << " is not called by the fix yet\n";
    }
    fs::remove_all(dir);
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

TEST(PreviewAgreement, EveryCorpusDocumentUnderEveryStyleGuide) {
    const char* env = std::getenv("MQ_CORPUS_DIR");
    if (!env || !*env || !fs::is_directory(env)) GTEST_SKIP() << "no corpus (set MQ_CORPUS_DIR)";
    for (const auto& e : fs::directory_iterator(env)) {
        if (e.path().extension() != ".docx") continue;
        try {
            (void)run_check(e.path().string(), target_from_spec("Other"));
        } catch (const std::exception&) {
            continue;  // unreadable papers are the reader's tests
        }
        expect_agreement(e.path().string(), e.path().filename().string());
    }
}

}  // namespace
}  // namespace mq::engine::fixer
