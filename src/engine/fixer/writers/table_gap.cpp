#include "engine/fixer/writers/table_gap.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/text.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/formatting/spacing.h"
#include "engine/locators/captions.h"
#include "engine/samplers/table_gaps.h"

namespace mq::engine::fixer {

namespace {

constexpr double TOLERANCE_PT = 0.000001;

// The paragraph whose spacing holds the gap on one side of a table, and
// which of its spacings does: the neighbour's own, the space before of the
// caption block's top when captions stand above the table, or the space
// after of a table note right under it. None for a blank neighbour.
std::optional<std::pair<docx::Paragraph, std::string_view>> gap_holder(const docx::Document& doc,
                                                                       const std::vector<docx::Element>& seq,
                                                                       std::ptrdiff_t j, std::string_view side) {
    docx::Paragraph para(seq[j], &doc.main_part());
    if (text::strip(para.text()).empty()) return std::nullopt;
    if (side == "space_after") {
        const std::ptrdiff_t top = samplers::caption_block_top(seq, j, doc);
        if (top != j || locators::is_caption_paragraph(para))
            return std::pair{docx::Paragraph(seq[top], &doc.main_part()), std::string_view("space_before")};
    }
    // A note under the table stays with it: the gap goes below the note,
    // unless a blank line, a new page, a table or the end follows it.
    if (side == "space_before" && samplers::is_table_note(para)) {
        const auto next = j + 1;
        if (next >= static_cast<std::ptrdiff_t>(seq.size()) || !seq[next].is(docx::w("p")) ||
            samplers::starts_new_page(seq[next]) ||
            text::strip(docx::Paragraph(seq[next], &doc.main_part()).text()).empty())
            return std::nullopt;
        return std::pair{para, std::string_view("space_after")};
    }
    return std::pair{para, side};
}

}  // namespace

std::optional<double> accepted_table_gap(const Value& gap_pt, const Value& min_pt) {
    const std::optional<double> want = to_float(gap_pt);
    if (!want) return std::nullopt;
    const std::optional<double> floor = min_pt.is_none() ? std::nullopt : to_float(min_pt);
    return floor ? std::min(*want, *floor) : *want;
}

std::vector<docx::Element> paragraphs_holding_gap_above(const docx::Document& doc) {
    std::vector<docx::Element> out;
    const std::vector<docx::Element> seq = samplers::body_sequence(doc);
    for (std::size_t i = 1; i < seq.size(); ++i) {
        if (!seq[i].is(docx::w("tbl")) || !seq[i - 1].is(docx::w("p"))) continue;
        if (samplers::starts_new_page(seq[i - 1])) continue;
        try {
            const auto held = gap_holder(doc, seq, static_cast<std::ptrdiff_t>(i - 1), "space_after");
            if (held && held->second == "space_after") out.push_back(held->first.element());
        } catch (const std::exception&) {
            // not a paragraph the gap can be read from
        }
    }
    return out;
}

Map apply_table_gap(const docx::Document& doc, const Value& gap_pt, const Value& min_pt) {
    const std::optional<double> want = to_float(gap_pt);
    if (!want) {
        Map early;
        early["changed"] = false;
        early["tables"] = 0;
        early["paragraphs"] = 0;
        return early;
    }
    const std::optional<double> floor = min_pt.is_none() ? std::nullopt : to_float(min_pt);

    const std::vector<docx::Element> seq = samplers::body_sequence(doc);
    const auto n = static_cast<std::ptrdiff_t>(seq.size());
    std::int64_t tables = 0, touched = 0;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (!seq[i].is(docx::w("tbl"))) continue;
        ++tables;
        const std::pair<std::ptrdiff_t, const char*> sides[] = {{i - 1, "space_after"}, {i + 1, "space_before"}};
        for (auto [j, side] : sides) {
            if (j < 0 || j >= n || !seq[j].is(docx::w("p"))) continue;
            if (samplers::starts_new_page(seq[j])) continue;
            try {
                const auto held = gap_holder(doc, seq, j, side);
                if (!held) continue;
                const auto& [para, write_side] = *held;
                const formatting::SpacingPair present = formatting::spacing_pair_of_para(para);
                const double cur = write_side == "space_after" ? present.after : present.before;
                if (cur >= *want - TOLERANCE_PT) continue;
                if (floor && cur >= *floor - TOLERANCE_PT) continue;
                if (write_one_spacing(para, write_side, Value(*want))) ++touched;
            } catch (const std::exception&) {
                // this side keeps its spacing
            }
        }
    }
    Map out;
    out["changed"] = touched > 0;
    out["tables"] = tables;
    out["paragraphs"] = touched;
    out["gap_pt"] = *want;
    return out;
}

}  // namespace mq::engine::fixer
