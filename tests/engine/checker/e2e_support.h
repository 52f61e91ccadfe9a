// Running a paper built in code through run_check and picking out the
// findings of the areas the end-to-end tables cover: page setup, body
// text, page numbers, headings, title page, references, body fonts and
// running head.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "area_harness.h"
#include "core/fs.h"
#include "engine/checker/run_check.h"
#include "support/docx_builder.h"

namespace mq::engine::e2e {

using checker::harness::F;
using checker::harness::texts;

// The dimensions of those areas' findings.
inline constexpr std::string_view PAGE_SETUP[] = {"margins", "columns", "paper_size", "header_distance"};
inline constexpr std::string_view BODY_TEXT[] = {
    "font", "font_size", "line_spacing", "alignment", "first_line_indent", "space_before", "space_after"};
inline constexpr std::string_view PAGE_NUMBER[] = {"page_number"};
inline constexpr std::string_view HEADINGS[] = {"doc_title", "heading"};
inline constexpr std::string_view TITLE_PAGE[] = {"title_page", "title_page_new_page", "title_page_layout", "title_page_line_spacing",
                                                  "text_new_page", "title_page_content"};
inline constexpr std::string_view REFERENCES[] = {"reference",
                                                  "reference_hanging_indent",
                                                  "reference_font",
                                                  "reference_size",
                                                  "reference_spacing",
                                                  "reference_space_before",
                                                  "reference_space_after",
                                                  "reference_new_page",
                                                  "reference_heading",
                                                  "reference_sort"};
inline constexpr std::string_view BODY_FONTS[] = {"font_allowlist", "font_size_by_font"};
inline constexpr std::string_view RUNNING_HEAD[] = {"running_head", "running_head_name"};

// Writes the paper to a fresh temporary file and checks it.
inline CheckResult check_paper(const std::string& bytes, const TargetProfile& target) {
    const std::string path = testing::temp_path("paper.docx");
    write_file_bytes(path, bytes);
    return run_check(path, target);
}

// The findings whose dimension is in one of `areas`, in run order.
inline std::vector<Finding> in_areas(const std::vector<Finding>& findings,
                                     std::initializer_list<std::span<const std::string_view>> areas) {
    std::vector<Finding> out;
    for (const Finding& f : findings) {
        bool wanted = false;
        for (const auto& area : areas)
            for (std::string_view dim : area) wanted = wanted || f.dimension == dim;
        if (wanted) out.push_back(f);
    }
    return out;
}

// The findings of every covered area.
inline std::vector<Finding> covered(const std::vector<Finding>& findings) {
    return in_areas(findings, {PAGE_SETUP, BODY_TEXT, PAGE_NUMBER, HEADINGS, TITLE_PAGE, REFERENCES,
                               BODY_FONTS, RUNNING_HEAD});
}

inline std::optional<FixAction> fix(std::string dimension, mq::Value value, std::vector<int> levels = {}) {
    return FixAction{
        .dimension = std::move(dimension), .value = std::move(value), .levels = std::move(levels)};
}

inline constexpr Severity PASS = Severity::pass;
inline constexpr Severity INFO = Severity::info;
inline constexpr Severity WARN = Severity::warn;
inline constexpr Severity FAIL = Severity::fail;

}  // namespace mq::engine::e2e
