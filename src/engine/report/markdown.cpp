/*
 * Builds the Report of a check run and renders its Markdown text. The build function first fills
 * the record from the target and the findings, then passes it with the list of limits to the text
 * function, which collects lines and joins them at the end. Empty strings in that list become the
 * blank lines that separate Markdown blocks.
 */
#include "engine/report/markdown.h"

#include "engine/report/layout.h"
#include "engine/report/vocabulary.h"
#include "engine/specs/lookup.h"

namespace mq::engine::report {

namespace {

// The limits the report lists: the running-head limit first when the
// whole-document baseline is a style guide that writes a running head.
std::vector<std::string_view> limits_for(const TargetProfile& target) {
    std::vector<std::string_view> limits;
    // The spec is resolved only after the target is known to use it as baseline; the order of the
    // two tests matters.
    if (specs::spec_is_baseline(target) && specs::resolve_spec(target).running_head)
        limits.push_back(RUNNING_HEAD_LIMITATION);
    limits.insert(limits.end(), KNOWN_LIMITATIONS.begin(), KNOWN_LIMITATIONS.end());
    return limits;
}

// Reads the other fields of `rep`, so they must be filled before the call. The limits come
// separately because the Report has no field for them.
std::string markdown_text(const Report& rep, const std::vector<std::string_view>& limits) {
    std::vector<std::string> lines;
    auto add = [&](std::string line) { lines.push_back(std::move(line)); };
    SectionCounter sections;
    // Takes the next section number, so it is called inside the checks for notes and conflicts,
    // never before them.
    auto heading = [&](std::string_view title) {
        add("## " + sections.next(title));
        add("");
    };

    add("# " + std::string(REPORT_TITLE));
    add("");
    add("- Document: `" + std::string(meta_text(rep, "docx")) + "`");
    add("- Spec: " + spec_text(rep));
    add("- " + summary_text(rep.summary));
    add("");

    heading(RESOLUTION_TITLE);
    if (rep.resolution.empty()) {
        add("- " + std::string(NO_RESOLUTION));
    } else {
        for (const auto& group : group_by_source(rep.resolution))
            add("- **" + group.source + "** (" + std::to_string(group.dimensions.size()) +
                " items): " + join(group.dimensions, ", "));
    }
    add("");
    add("> " + std::string(GENERAL_SPEC_REMARK));
    add("");

    if (!rep.notes.empty()) {
        heading(NOTES_TITLE);
        for (const auto& note : rep.notes) add("- " + note);
        add("");
    }

    if (!rep.conflicts.empty()) {
        heading(CONFLICTS_TITLE);
        add("> " + std::string(CONFLICTS_LEAD_IN));
        add("");
        for (const auto& c : rep.conflicts) add("- **" + c.dim + "**: " + c.left + " \u2192 " + c.right);
        add("");
    }

    heading(LIMITS_TITLE);
    add("> " + std::string(LIMITS_LEAD_IN));
    add("");
    for (auto limit : limits) add("- " + std::string(limit));
    add("");

    heading(FINDINGS_TITLE);
    for (const Finding* f : findings_for_display(rep.findings)) {
        const auto severity = severity_name(f->severity);
        add("- " + std::string(severity_icon(severity)) + " **[" + f->dimension + "]** " + f->message +
            expected_actual_text(*f));
    }
    // join puts newlines only between lines, so this empty last entry is what ends the text with a
    // newline.
    add("");

    return join(lines, "\n");
}

}  // namespace

std::string_view severity_icon(std::string_view severity) {
    for (const auto& row : SEVERITY_ICON)
        if (row.severity == severity) return row.icon;
    return "\u2022";
}

Report build_report(std::string_view docx_path, const TargetProfile& target, const DocumentProfile& /*prof*/,
                    const std::vector<Finding>& findings) {
    Report rep;
    rep.meta["docx"] = std::string(docx_path);
    rep.meta["source"] = friendly_source(target);
    // An unset and an empty key both become "Other", so readers of the Report find one form for
    // "no spec".
    rep.meta["spec_key"] = target.spec_key && !target.spec_key->empty() ? *target.spec_key : "Other";
    // Raw keys and tags are replaced by labels here, so renderings can group and print the pairs
    // without a lookup.
    for (const auto& [key, origin] : target.resolution)
        rep.resolution.push_back({std::string(dim_label(key)), source_label(origin)});
    rep.conflicts = collect_conflicts(target);
    // Copied, so the Report stays valid after the caller's list is gone.
    rep.findings = findings;
    rep.summary = summarize(findings);
    rep.notes = target.notes;
    // Must stay last: the text is made from the fields above, and one changed afterwards would no
    // longer match it.
    rep.markdown = markdown_text(rep, limits_for(target));
    return rep;
}

}  // namespace mq::engine::report
