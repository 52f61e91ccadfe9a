/*
 * Prepares the parts of a Report that its renderings share: groups, display order and one-line
 * texts. The functions only read what they are given. Some results are views or pointers into the
 * argument, so the Report must outlive them.
 */
#include "engine/report/layout.h"

#include <algorithm>

#include "engine/report/vocabulary.h"
#include "engine/specs/lookup.h"

namespace mq::engine::report {

std::string join(const std::vector<std::string>& items, std::string_view sep) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes before each item but the first, so an empty list gives "" and nothing
        // trails the last item.
        if (i) out += sep;
        out += items[i];
    }
    return out;
}

// The view refers to the text stored in `rep`; it must not be kept beyond the Report or a change
// to that entry.
std::string_view meta_text(const Report& rep, std::string_view key) {
    auto it = rep.meta.find(key);
    return it == rep.meta.end() ? std::string_view() : std::string_view(it->second);
}

std::vector<SourceGroup> group_by_source(const std::vector<ResolutionPair>& resolution) {
    std::vector<SourceGroup> groups;
    for (const auto& pair : resolution) {
        // A linear search instead of a sorted map keeps first-occurrence order: sources A, B, A
        // give groups A and B, with both dimensions of A together.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const SourceGroup& g) { return g.source == pair.source; });
        if (it == groups.end()) {
            groups.push_back({pair.source, {}});
            // push_back may move the groups and invalidate `it`, so it is set anew before use.
            it = std::prev(groups.end());
        }
        it->dimensions.push_back(pair.dimension);
    }
    return groups;
}

std::vector<const Finding*> findings_for_display(const std::vector<Finding>& findings) {
    std::vector<const Finding*> out;
    out.reserve(findings.size());
    for (const auto& f : findings) out.push_back(&f);
    // Stability keeps findings of equal severity in their given order: pass, fail 1, warn, fail 2
    // becomes fail 1, fail 2, warn, pass.
    std::stable_sort(out.begin(), out.end(), [](const Finding* a, const Finding* b) {
        return report_rank(severity_name(a->severity)) < report_rank(severity_name(b->severity));
    });
    return out;
}

std::string summary_text(const SeverityCounts& summary) {
    return "Summary: Pass " + std::to_string(summary.pass) + " \u00b7 Info " + std::to_string(summary.info) +
           " \u00b7 Warning " + std::to_string(summary.warn) + " \u00b7 Fail " + std::to_string(summary.fail);
}

std::string spec_text(const Report& rep) {
    std::string_view key = meta_text(rep, "spec_key");
    if (key.empty()) key = "Other";
    // A key without a display name is shown as the key itself.
    return specs::spec_display(key).value_or(std::string(key)) +
           "  \u00b7  Source: " + std::string(meta_text(rep, "source"));
}

std::string expected_actual_text(const Finding& finding) {
    if (finding.expected.empty() && finding.actual.empty()) return {};
    const std::string dash = "\u2014";
    return "  (Expected: " + (finding.expected.empty() ? dash : finding.expected) +
           " | Actual: " + (finding.actual.empty() ? dash : finding.actual) + ")";
}

}  // namespace mq::engine::report
