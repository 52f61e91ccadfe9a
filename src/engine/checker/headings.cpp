// How the paper marks its structure: the document-title note, the heading-level
// count, the format of each heading level against the target's per-level
// rules (with the text-lock note for numbering and capitals), and a note for
// every level the paper uses but the rules do not name. The binding pass
// attaches the heading fixes afterwards; it reads the level back from the
// "Level %d ..." messages made here.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/text_lock.h"
#include "engine/specs/heading_rules.h"
#include "engine/specs/lookup.h"
#include "engine/specs/section_heading.h"

namespace mq::engine::checker {

namespace {

// The comparison of one rule level with the measured sample of that level.
struct LevelDiff {
    std::vector<std::string> exp_bits;    // what the rule wants, per differing attribute
    std::vector<std::string> act_bits;    // what the paper has, in the same order
    std::vector<std::string> unreadable;  // stated by the rule, not measured
    std::vector<std::string> text_bits;   // would need the characters to change

    void differ(std::string want, std::string got) {
        exp_bits.push_back(std::move(want));
        act_bits.push_back(std::move(got));
    }

    // Heading size and indent: no tolerance beyond rounding noise.
    void num_diff(std::string_view label, std::optional<double> want, std::optional<double> got,
                  std::string_view unit) {
        if (!want) return;
        if (!got) {
            unreadable.emplace_back(label);
            return;
        }
        if (std::fabs(*want - *got) > 1e-6)
            differ(py_format("%s %g%s", label, *want, unit), py_format("%s %g%s", label, *got, unit));
    }

    // Spacing in points: differs beyond `tol`.
    void space_diff(std::string_view label, std::optional<double> want, std::optional<double> got,
                    double tol) {
        if (!want) return;
        if (!got) {
            unreadable.emplace_back(label);
            return;
        }
        if (std::fabs(*want - *got) > tol)
            differ(py_format("%s %g pt", label, *want), py_format("%s %g pt", label, *got));
    }

    // A truth value named by `yes` / `no`.
    void flag_diff(std::string_view unreadable_word, std::optional<bool> want, std::optional<bool> got,
                   std::string_view yes, std::string_view no) {
        if (!want) return;
        if (!got) {
            unreadable.emplace_back(unreadable_word);
            return;
        }
        if (*want != *got) differ(std::string(*want ? yes : no), std::string(*got ? yes : no));
    }

    // The actual column: the differences, then what could not be read.
    std::string actual_text() const {
        std::vector<std::string> parts = act_bits;
        if (!unreadable.empty()) parts.push_back("could not read: " + text::join(unreadable, ", "));
        return parts.empty() ? std::string("Matches") : text::join(parts, ", ");
    }
};

std::string same_case_trimmed(std::string_view s) { return text::lower(text::strip(s)); }

LevelDiff compare_level(const specs::HeadingLevelFormat& rule, const HeadingFormatSample& got) {
    LevelDiff d;
    if (rule.alignment && !rule.alignment->empty()) {
        if (!got.alignment)
            d.unreadable.emplace_back("alignment");
        else if (*rule.alignment != *got.alignment)
            d.differ(align_label_or_value(*rule.alignment), align_label_or_value(*got.alignment));
    }
    if (rule.font_family && !rule.font_family->empty()) {
        if (!got.font_family)
            d.unreadable.emplace_back("font");
        else if (same_case_trimmed(*rule.font_family) != same_case_trimmed(*got.font_family))
            d.differ(*rule.font_family, *got.font_family);
    }
    d.num_diff("size", rule.size_pt, got.size_pt, "pt");
    std::optional<double> indent = rule.indent_in;
    if (!indent && rule.indent) indent = 0.5;
    // A heading drawn flush left stands at no indent, which is a reading.
    std::optional<double> got_indent = got.indent_in;
    if (!got_indent && got.indent == false) got_indent = 0.0;
    d.num_diff("indent", indent, got_indent, "\u2033");
    d.flag_diff("bold", rule.bold, got.bold, "bold", "not bold");
    // The guide's italic is for Latin type: East Asian words stay upright.
    if (!(rule.italic == true && got.east_asian_only))
        d.flag_diff("italic", rule.italic, got.italic, "italic", "not italic");
    // Numbering and capitals would change the heading's characters: they are
    // only noted. Any measured numbering style meets a numbering rule.
    if (rule.number_prefix && !rule.number_prefix->empty() && !got.number_prefix) {
        const std::optional<std::string_view> hint = number_prefix_hint(*rule.number_prefix);
        d.text_bits.push_back("numbering (" +
                              std::string(hint ? *hint : std::string_view(*rule.number_prefix)) + ")");
    }
    if (rule.uppercase && got.uppercase && !*got.uppercase) d.text_bits.emplace_back("uppercase");
    d.flag_diff("page break before", rule.page_break_before, got.page_break_before, "page break before",
                "no page break before");
    d.space_diff("space before", rule.space_before_pt, got.space_before_pt, 0.1);
    d.space_diff("space after", rule.space_after_pt, got.space_after_pt, 0.1);
    if (rule.line_spacing) {
        if (!got.line_spacing)
            d.unreadable.emplace_back("line spacing");
        else if (std::fabs(*rule.line_spacing - *got.line_spacing) > 0.01)
            d.differ(py_format("line spacing %gx", *rule.line_spacing),
                     py_format("line spacing %gx", *got.line_spacing));
    }
    return d;
}

// How the title is drawn, as read: "16pt, centered, bold", each part said
// to be unread where it could not be read.
std::string drawn_title_look(const DocumentProfile& prof) {
    const std::optional<double> size = prof.doc_title_drawn_size_pt;
    std::string look = size && *size != 0.0 ? format_g(*size) + "pt" : std::string("size could not be read");
    static constexpr std::pair<std::string_view, std::string_view> ALIGNED[] = {
        {"center", "centered"}, {"left", "left-aligned"}, {"right", "right-aligned"}, {"justify", "justified"}};
    std::string aligned = "alignment could not be read";
    for (const auto& [word, said] : ALIGNED)
        if (prof.doc_title_alignment == word) aligned = said;
    look += ", " + aligned;
    look += prof.doc_title_bold ? (*prof.doc_title_bold ? ", bold" : ", not bold") : ", weight could not be read";
    return look;
}

void note_document_title(CheckRun& run) {
    const DocumentProfile& prof = run.prof;
    if (!prof.doc_title_index || prof.title_page_detected) return;
    run.add({.dimension = "doc_title",
             .severity = Severity::info,
             .message = "Document title",
             .expected = "",
             .actual = "Found on page 1 (" + drawn_title_look(prof) +
                       ") \u2014 it is the paper title, so it was not counted as a heading level",
             .source = "document"});
}

Severity heading_downgrade(const CheckRun& run, Severity sev, std::string_view origin) {
    return policy::downgrade(sev, origin, true, "heading", run.spec_key());
}

void check_level_count(CheckRun& run) {
    const TargetProfile& target = run.target;
    if (!target.heading_levels || *target.heading_levels <= 0) return;
    const std::int64_t allowed = *target.heading_levels;
    const std::string source = policy::origin_of(target, "heading_levels", "spec");
    const DocumentProfile& prof = run.prof;
    const std::size_t pseudo_levels = prof.heading_formats_are_pseudo ? prof.heading_formats.size() : 0;

    Severity sev = Severity::pass;
    std::string actual;
    if (prof.heading_levels_used == 0 && pseudo_levels == 0 && prof.typed_heading_lines == 0) {
        // Not a line stands apart from the running text: an essay without
        // sections, which needs no headings.
        sev = Severity::info;
        actual = "No headings: the text runs without sections";
    } else if (prof.heading_levels_used == 0 && pseudo_levels == 0) {
        sev = heading_downgrade(run, Severity::warn, source);
        actual = "No Heading styles detected (manual bold may be used instead of styles)";
    } else if (prof.heading_levels_used == 0) {
        sev = Severity::info;
        actual = py_format(
            "No Heading styles; %d level%s recognised from manual bold headings and section numbering "
            "(levels are "
            "inferred)",
            pseudo_levels, pseudo_levels == 1 ? "" : "s");
    } else if (prof.heading_levels_used > allowed) {
        sev = heading_downgrade(run, Severity::warn, source);
        actual = "Detected " + std::to_string(prof.heading_levels_used) + " levels (exceeds \u2264" +
                 std::to_string(allowed) + ")";
    } else {
        const std::string styles =
            prof.heading_styles.empty() ? std::string("none") : text::join(prof.heading_styles, ", ");
        actual = "Detected " + std::to_string(prof.heading_levels_used) + " levels (styles: " + styles + ")";
    }
    run.add({.dimension = "heading",
             .severity = sev,
             .message = "Heading levels",
             .expected = "\u2264" + std::to_string(allowed) + " levels",
             .actual = std::move(actual),
             .source = source});
}

std::string level_message(int level) { return py_format("Level %d heading format", level); }

// The phrases that describe an extra level's sample: its size and alignment.
std::string extra_level_text(const HeadingFormatSample& got) {
    std::vector<std::string> parts;
    if (got.size_pt && *got.size_pt != 0.0) parts.push_back("size " + float_repr(*got.size_pt) + "pt");
    if (got.alignment && !got.alignment->empty()) parts.push_back("align " + *got.alignment);
    return parts.empty() ? std::string("Could not read") : text::join(parts, ", ");
}

// The deepest heading level of the guide the target takes as its baseline;
// 0 when the target is no guide's or the guide names no levels.
int guide_deepest_level(const CheckRun& run) {
    if (!specs::spec_is_baseline(run.target) || run.spec.heading_formats.empty()) return 0;
    return run.spec.heading_formats.rbegin()->first;
}

void check_level_formats(CheckRun& run) {
    const TargetProfile& target = run.target;
    if (target.heading_formats.empty()) return;
    std::string source;
    if (const std::string* entry = find_resolution(target, "heading_formats"))
        source = *entry;
    else
        source = target.source.empty() ? std::string("school") : target.source;

    // Explicit rules only: a level the target leaves out has no rule.
    mq::Map explicit_rules;
    for (const auto& [level, rule] : target.heading_formats)
        explicit_rules.set(mq::Value(level), mq::Value(rule));
    const specs::HeadingFormatMap rules =
        specs::resolve_heading_formats(specs::HeadingRules(explicit_rules), nullptr, target.heading_levels);
    const std::map<int, HeadingFormatSample>& measured = run.prof.heading_formats;

    for (const auto& [level, rule] : rules) {
        const auto sample = measured.find(level);
        if (sample == measured.end()) continue;
        const LevelDiff d = compare_level(rule, sample->second);
        Finding f{.dimension = "heading", .message = level_message(level), .source = source};
        if (!d.unreadable.empty() && d.exp_bits.empty()) {
            f.severity = heading_downgrade(run, Severity::info, source);
            f.expected = specs::describe_heading(rule);
            f.actual = "Could not read: " + text::join(d.unreadable, ", ");
        } else {
            f.severity = d.exp_bits.empty() ? Severity::pass : heading_downgrade(run, Severity::fail, source);
            f.expected = d.exp_bits.empty() ? specs::describe_heading(rule) : text::join(d.exp_bits, ", ");
            f.actual = d.actual_text();
        }
        run.add(std::move(f));
        policy::append_text_lock_note(run.findings, level, d.text_bits, source);
    }

    // Levels the paper uses without a rule of their own. A rule set of one
    // level never stands in for other levels.
    const int deepest = rules.empty() ? 0 : rules.rbegin()->first;
    std::vector<int> extra;
    for (const auto& [level, sample] : measured)
        if (!rules.contains(level)) extra.push_back(level);
    if (extra.empty() || deepest < 1 || rules.size() < 2) return;
    const specs::HeadingLevelFormat& fallback = rules.at(deepest);
    // A guide has the levels it names and no deeper one: such a level keeps
    // its formatting (the fix leaves it).
    const int guide_deepest = guide_deepest_level(run);
    for (int level : extra) {
        if (guide_deepest > 0 && level > guide_deepest) {
            const std::string key = run.spec.key.empty() || run.spec.key == "Other" ? "The guide" : run.spec.key;
            run.add({.dimension = "heading",
                     .severity = Severity::info,
                     .message = level_message(level),
                     .expected = py_format("%s has no heading level %d: its formatting is kept", key, level),
                     .actual = extra_level_text(measured.at(level)),
                     .source = source});
            continue;
        }
        run.add({.dimension = "heading",
                 .severity = heading_downgrade(run, Severity::warn, source),
                 .message = level_message(level),
                 .expected = py_format("Falls back to level %d rules (%s)", deepest,
                                       specs::describe_heading(fallback)),
                 .actual = extra_level_text(measured.at(level)),
                 .source = source});
    }
}

// References, Acknowledgment(s) or an appendix label in a heading style is
// no level of the paper's: the guide sets it by its own rule, and the fix
// formats it whatever level its style gives it.
void check_section_heading(CheckRun& run) {
    const TargetProfile& target = run.target;
    // Judged where the levels are: under heading rules of the target's own.
    if (target.heading_formats.empty()) return;
    if (!run.prof.section_heading_format || !specs::spec_is_baseline(target)) return;
    if (!specs::guide_sets_section_headings(&run.spec)) return;
    const specs::HeadingLevelFormat rule = specs::section_heading_rule(&run.spec);
    const LevelDiff d = compare_level(rule, *run.prof.section_heading_format);
    if (d.exp_bits.empty()) return;
    run.add({.dimension = "heading",
             .severity = heading_downgrade(run, Severity::fail, "spec"),
             .message = std::string(specs::SECTION_HEADING_MESSAGE),
             .expected = text::join(d.exp_bits, ", "),
             .actual = d.actual_text(),
             .source = "spec"});
}

// APA sets a note callout after the text it refers to, never on a heading.
void note_heading_callouts(CheckRun& run) {
    const int n = run.prof.heading_note_callouts;
    const std::optional<std::string_view> key = run.spec_key();
    const bool apa = run.target.reference_style == "APA" || (key && key->starts_with("APA"));
    if (n <= 0 || !apa) return;
    run.add({.dimension = "heading",
             .severity = Severity::info,
             .message = "Footnote callout in a heading",
             .expected = "No footnote callouts in headings (APA)",
             .actual = py_format("%d heading%s with a footnote callout", n, n == 1 ? "" : "s"),
             .source = "spec"});
}

// A line that may be a heading whose reading rests on one guess: the fix
// leaves it as it is, and the check says what it could not tell. Only
// where the target has heading rules (elsewhere no heading is formatted).
void note_unsure_headings(CheckRun& run) {
    const TargetProfile& target = run.target;
    if (!(target.heading_levels && *target.heading_levels != 0) && target.heading_formats.empty()) return;
    for (const UnsureReading& u : run.prof.unsure_readings) {
        if (u.part != "heading" && u.part != "heading level") continue;
        const bool level = u.part == "heading level";
        run.add({.dimension = "heading",
                 .severity = Severity::info,
                 .message = level ? "Heading level" : "Heading or text",
                 .expected = "",
                 .actual = (level ? "Could not tell which level of heading \"" + text::cut(u.text, 60) + "\" is: "
                                  : "Could not tell whether \"" + text::cut(u.text, 60) + "\" is a heading: ") +
                           u.why + ". The fix leaves it as it is",
                 .source = "document"});
    }
}

}  // namespace

void check_headings(CheckRun& run) {
    note_document_title(run);
    check_level_count(run);
    check_level_formats(run);
    check_section_heading(run);
    note_heading_callouts(run);
    note_unsure_headings(run);
}

}  // namespace mq::engine::checker
