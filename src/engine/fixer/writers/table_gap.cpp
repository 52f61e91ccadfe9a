#include "engine/fixer/writers/table_gap.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/samplers/table_gaps.h"
#include "engine/structure/cover.h"

namespace mq::engine::fixer {

namespace {

constexpr double TOLERANCE_PT = 0.000001;

}  // namespace

std::optional<double> accepted_table_gap(const Value& gap_pt, const Value& min_pt) {
    const std::optional<double> want = to_float(gap_pt);
    if (!want) return std::nullopt;
    const std::optional<double> floor = min_pt.is_none() ? std::nullopt : to_float(min_pt);
    return floor ? std::min(*want, *floor) : *want;
}

namespace {

// The paragraphs holding a table's gap in their space after (the text
// right above a table) or in their space before (the text right below it,
// or the label line opening the block above it, an appendix's heading over
// its one table).
std::vector<docx::Element> gap_holders(const docx::Document& doc, bool in_space_before) {
    std::vector<docx::Element> out;
    const std::vector<docx::Element> seq = samplers::body_sequence(doc);
    samplers::TablePlaces places(doc);
    for (std::size_t i = 0; i < seq.size(); ++i) {
        if (!samplers::is_gap_table(seq[i], doc)) continue;
        for (const bool above : {true, false}) {
            // A note under the table holds the gap below in its space after:
            // no heading's.
            if (!above && !in_space_before) continue;
            try {
                const samplers::TableSide side =
                    samplers::table_side(seq, static_cast<std::ptrdiff_t>(i), above, doc, places);
                if (side.holder && side.gap && side.same_page && side.holder_before == in_space_before)
                    out.push_back(side.holder);
            } catch (const std::exception&) {
                // not a paragraph the gap can be read from
            }
        }
    }
    return out;
}

}  // namespace

std::vector<docx::Element> paragraphs_holding_gap_above(const docx::Document& doc) { return gap_holders(doc, false); }

std::vector<docx::Element> paragraphs_holding_gap_below(const docx::Document& doc) { return gap_holders(doc, true); }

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
    // The cover is read once, as the paper opened: the gaps written here
    // change no cover, and its tables keep their spacing.
    std::vector<docx::Element> cover_tables;
    if (const std::optional<structure::Cover> cover = structure::read_cover(doc)) cover_tables = cover->tables;
    const auto n = static_cast<std::ptrdiff_t>(seq.size());
    // Every table is placed by the flow before the first gap is written, so
    // the places are those of the pages the paper opened with, estimated
    // once.
    samplers::TablePlaces places(doc);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (!samplers::is_gap_table(seq[i], doc, cover_tables)) continue;
        try {
            (void)samplers::table_side(seq, i, true, doc, places);
        } catch (const std::exception&) {
            // read again, and guarded, below
        }
    }
    std::int64_t tables = 0, touched = 0;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (!samplers::is_gap_table(seq[i], doc, cover_tables)) continue;
        ++tables;
        for (const bool above : {true, false}) {
            try {
                // The gap as the check measures it, beyond the table's
                // number, title and note; the block's outer paragraph takes
                // what is missing.
                const samplers::TableSide side = samplers::table_side(seq, i, above, doc, places);
                if (!side.holder || !side.gap || !side.same_page) continue;
                if (*side.gap >= *want - TOLERANCE_PT) continue;
                if (floor && *side.gap >= *floor - TOLERANCE_PT) continue;
                const docx::Paragraph para(side.holder, &doc.main_part());
                const double value = side.holder_pt + (*want - *side.gap);
                if (write_one_spacing(para, side.holder_before ? "space_before" : "space_after", Value(value)))
                    ++touched;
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
