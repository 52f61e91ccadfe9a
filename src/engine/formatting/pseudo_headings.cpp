#include "engine/formatting/pseudo_headings.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/sizes.h"

namespace mq::engine::formatting {

namespace {

bool is_greek_letter(char32_t c) {
    return (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) || (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2);
}

bool ends_with_any(std::string_view s, const auto& marks) {
    return std::any_of(std::begin(marks), std::end(marks), [&](std::string_view m) { return text::endswith(s, m); });
}

bool pseudo_heading_or_throw(const docx::Paragraph& para, double threshold) {
    const std::string t = text::strip(para.text());
    if (t.empty() || text::length(t) > PSEUDO_HEADING_MAX_LEN) return false;
    if (ends_with_any(t, PSEUDO_HEADING_END_PUNCT)) return false;

    std::vector<docx::Run> counted;
    for (const docx::Run& run : para.runs())
        if (!text::strip(run.text()).empty()) counted.push_back(run);
    if (counted.empty()) return false;
    for (const docx::Run& run : counted)
        if (is_symbol_font(run_font_name(run))) return false;
    if (looks_like_equation(t)) return false;
    // Only the run's own bold counts; a bad w:val throws and gives false.
    for (const docx::Run& run : counted)
        if (run.font().bold() != true) return false;

    const auto size = max_run_size_pt(para);
    return size && *size >= threshold;
}

}  // namespace

bool is_pseudo_heading(const docx::Paragraph& para, std::optional<double> min_pt) {
    try {
        return pseudo_heading_or_throw(para, min_pt.value_or(PSEUDO_HEADING_MIN_PT));
    } catch (const std::exception&) {
        return false;
    }
}

bool looks_like_equation(std::string_view t) {
    if (t.find('=') == std::string_view::npos) return false;
    std::size_t pos = 0;
    while (pos < t.size())
        if (is_greek_letter(text::decode_next(t, pos))) return true;
    return false;
}

LevelMap pseudo_heading_level_map(const std::vector<docx::Paragraph>& paras, std::optional<double> min_pt,
                                  const ElementSet& exclude_ps) {
    const double threshold = min_pt.value_or(PSEUDO_HEADING_FORMAT_MIN_PT);
    struct Found {
        docx::Element element;
        double size;
    };
    std::vector<Found> found;
    for (const docx::Paragraph& para : paras) {
        if (exclude_ps.count(para.element())) continue;
        if (!is_pseudo_heading(para, threshold)) continue;
        // The test passed, so the paragraph has a size.
        found.push_back({para.element(), round_to(max_run_size_pt(para).value_or(0.0), 1)});
    }
    LevelMap map;
    if (found.empty()) return map;

    std::vector<double> tiers;
    for (const Found& f : found)
        if (std::find(tiers.begin(), tiers.end(), f.size) == tiers.end()) tiers.push_back(f.size);
    std::sort(tiers.begin(), tiers.end(), std::greater<>());
    for (const Found& f : found) {
        const auto tier = std::find(tiers.begin(), tiers.end(), f.size) - tiers.begin();
        map.set(f.element, static_cast<int>(tier) + 1);
    }
    return map;
}

}  // namespace mq::engine::formatting
