/*
 * Builds the JSON form of one check run as a tree in memory; cmd_check turns it into text and
 * prints it. report_to_dict makes the Report again from the same inputs the Markdown branch uses
 * and copies its parts out, while notes come straight from the target, findings from the caller's
 * list and measurements from profile_summary. ordered_json keeps insertion order, so the order of
 * the assignments here is the member order a script sees.
 */
#include "cli/check_json.h"

#include <optional>
#include <string>

#include "engine/report/markdown.h"

namespace mq::cli {
namespace {

using nlohmann::ordered_json;

// Both branches name ordered_json so that the conditional has one type. An empty optional becomes
// null instead of dropping out, so the key stays in the output.
template <class T>
ordered_json optional_json(const std::optional<T>& v) {
    return v ? ordered_json(*v) : ordered_json(nullptr);
}

}  // namespace

ordered_json profile_summary(const engine::DocumentProfile& prof) {
    ordered_json margins = ordered_json::object();
    // The side names are fixed here, not read from the map: a side the map lacks still gets its
    // key, with null, the same result as a side held with an empty value.
    for (const char* side : {"top", "bottom", "left", "right"}) {
        auto it = prof.margins.find(std::string(side));
        margins[side] = it != prof.margins.end() ? optional_json(it->second) : ordered_json(nullptr);
    }
    ordered_json p = ordered_json::object();
    p["margins"] = std::move(margins);
    p["margins_inconsistent"] = prof.margins_inconsistent;
    p["font_family"] = optional_json(prof.font_family);
    p["font_size_pt"] = optional_json(prof.font_size_pt);
    p["line_spacing"] = optional_json(prof.line_spacing);
    p["body_alignment"] = optional_json(prof.body_alignment);
    p["first_line_indent_in"] = optional_json(prof.first_line_indent_in);
    p["space_after_pt"] = optional_json(prof.space_after_pt);
    p["table_paragraph_count"] = prof.table_paragraph_count;
    p["heading_levels_used"] = prof.heading_levels_used;
    // Only the number of entries goes out, not their text.
    p["reference_entries"] = prof.reference_entries.size();
    p["reference_hanging_indent_in"] = optional_json(prof.reference_hanging_indent_in);
    return p;
}

ordered_json report_to_dict(std::string_view docx_path, const engine::TargetProfile& target,
                            const engine::DocumentProfile& prof,
                            const std::vector<engine::Finding>& findings) {
    const engine::report::Report rep = engine::report::build_report(docx_path, target, prof, findings);

    ordered_json meta = ordered_json::object();
    for (const auto& [key, value] : rep.meta) meta[key] = value;

    ordered_json summary = ordered_json::object();
    for (const auto& [severity, n] : rep.summary.entries()) summary[std::string(severity)] = n;

    ordered_json resolution = ordered_json::array();
    // A braced list of pairs that start with a string becomes a JSON object, here one per
    // resolution entry.
    for (const auto& pair : rep.resolution)
        resolution.push_back(ordered_json{{"dimension", pair.dimension}, {"source", pair.source}});

    ordered_json conflicts = ordered_json::array();
    for (const auto& line : rep.conflicts)
        conflicts.push_back(ordered_json{{"dimension", line.dim}, {"from", line.left}, {"to", line.right}});

    ordered_json notes = ordered_json::array();
    // Read from the target itself, not from the Report.
    for (const auto& note : target.notes) notes.push_back(note);

    ordered_json items = ordered_json::array();
    for (const auto& f : findings)
        items.push_back(ordered_json{{"dimension", f.dimension},
                                     {"severity", std::string(engine::severity_name(f.severity))},
                                     {"message", f.message},
                                     {"expected", f.expected},
                                     {"actual", f.actual},
                                     {"source", f.source}});

    ordered_json doc = ordered_json::object();
    doc["meta"] = std::move(meta);
    doc["summary"] = std::move(summary);
    doc["resolution"] = std::move(resolution);
    doc["conflicts"] = std::move(conflicts);
    doc["notes"] = std::move(notes);
    doc["findings"] = std::move(items);
    doc["profile"] = profile_summary(prof);
    return doc;
}

}  // namespace mq::cli
