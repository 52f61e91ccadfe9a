// Body paragraphs against the target's page requirements: font, size, line
// spacing, alignment, first-line indent, and space before and after. Each
// judges one dimension only when the target sets it; the binding pass
// attaches the fix actions afterwards.
#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/tolerances.h"
#include "engine/specs/lookup.h"

namespace mq::engine::checker {

namespace {

using policy::cmp_num;
using policy::downgrade;
using policy::origin_of;

// Tells where a page requirement came from, with "spec" as the fallback handed to origin_of. The
// result becomes the finding's source and also steers downgrade, the font allowlist and the
// size-by-font rule.
std::string page_origin(const CheckRun& run, std::string_view key) { return origin_of(run.target, key, "spec"); }

// Returns null for a missing key, a value that is not text and an empty text alike, so callers
// test one pointer to learn that nothing is required.
const std::string* page_text(const CheckRun& run, std::string_view key) {
    const mq::Value* v = run.target.page.find(key);
    if (!v) return nullptr;
    const std::string* s = v->as_text();
    return s && !s->empty() ? s : nullptr;
}

// An unread measurement stays empty instead of turning into 0, which would be judged as a real
// value.
std::optional<Number> measured(std::optional<double> v) {
    if (!v) return std::nullopt;
    return Number(*v);
}

// The name match ignores case and runs one way: a required "Arial" accepts a measured "Arial
// Narrow", but a required "Arial Narrow" does not by itself accept "Arial".
void check_body_font(CheckRun& run) {
    const std::string* want = page_text(run, "font_family");
    if (!want) return;
    const std::string origin = page_origin(run, "font_family");
    // A missing or empty family still leads to a finding, with "unknown" compared in place of a
    // name.
    const std::string got =
        run.prof.font_family && !run.prof.font_family->empty() ? *run.prof.font_family : std::string("unknown");
    const std::string want_l = text::lower(*want);
    const std::string got_l = text::lower(got);
    bool match = want_l == got_l || text::contains(got_l, want_l);
    // The allowlist counts only for a requirement of origin "spec"; a font of another origin has
    // to match by itself. Here the whole name must be equal apart from case, so containment is not
    // enough.
    if (!match && origin == "spec") {
        const std::vector<std::string>& allow = run.spec.font_allowlist;
        match = std::any_of(allow.begin(), allow.end(),
                            [&](const std::string& name) { return text::lower(name) == got_l; });
    }
    run.add({.dimension = "font",
             .severity = downgrade(match ? Severity::pass : Severity::warn, origin, true, "font", run.spec_key()),
             .message = "Body font",
             .expected = *want,
             .actual = got,
             .source = origin});
}

// Sets run.size_superseded, which check_body_text reads right afterwards to decide whether the
// single body size is judged. The flag is cleared first, so the early return leaves it false.
void flag_size_by_font(CheckRun& run) {
    run.size_superseded = false;
    // Only a size of origin "spec" can give way to a size tied to the font; one of another origin
    // is still judged.
    if (!run.target.page.contains("font_size_pt") || page_origin(run, "font_size_pt") != "spec") return;
    std::optional<std::string_view> family;
    if (run.prof.font_family) family = *run.prof.font_family;
    const std::optional<double> size = specs::size_for_font(family, run.spec.font_allowlist_sizes);
    // A looked-up size of 0 counts as no size, so the general requirement stays in force.
    run.size_superseded = size && *size != 0.0;
}

// A number requirement that the target stores as a number and the checks
// use as it is (the font size and the line spacing).
void check_stored_number(CheckRun& run, std::string_view key, std::string_view dim, std::string_view message,
                         std::optional<double> got, double tol_fail, double tol_warn, std::string_view unit) {
    const mq::Value* required = run.target.page.find(key);
    if (!required) return;
    // A value that to_number cannot convert adds no finding, just like a missing key. An unread
    // measurement is different: it goes on to cmp_num and is reported.
    const std::optional<Number> want = policy::to_number(*required);
    if (!want) return;
    const std::string origin = page_origin(run, key);
    const policy::Judgement j = cmp_num(measured(got), *want, tol_fail, tol_warn, unit);
    run.add({.dimension = std::string(dim),
             .severity = downgrade(j.severity, origin, true, dim, run.spec_key()),
             .message = std::string(message),
             .expected = want->str() + std::string(unit),
             .actual = j.actual,
             .source = origin});
}

// A number requirement converted to a floating value first (so an integer
// or a numeric text is accepted); present with any value, zero included.
std::optional<Finding> real_number_finding(const CheckRun& run, std::string_view key, std::string_view dim,
                                           std::string_view message, std::optional<double> got, double tol_fail,
                                           double tol_warn, std::string_view unit) {
    const mq::Value* required = run.target.page.find(key);
    // A key that is present but holds none is treated like a missing one.
    if (!required || required->is_none()) return std::nullopt;
    const std::optional<double> want = policy::to_real(*required);
    if (!want) return std::nullopt;
    const std::string origin = page_origin(run, key);
    const policy::Judgement j = cmp_num(measured(got), Number(*want), tol_fail, tol_warn, unit);
    // Handed back instead of added, so that check_first_line_indent can still reword it; a caller
    // that does not add it loses the result. The expected text is printed from the converted
    // double, not from the stored form.
    return Finding{.dimension = std::string(dim),
                   .severity = downgrade(j.severity, origin, true, dim, run.spec_key()),
                   .message = std::string(message),
                   .expected = float_repr(*want) + std::string(unit),
                   .actual = j.actual,
                   .source = origin};
}

void check_real_number(CheckRun& run, std::string_view key, std::string_view dim, std::string_view message,
                       std::optional<double> got, double tol_fail, double tol_warn, std::string_view unit) {
    if (std::optional<Finding> f = real_number_finding(run, key, dim, message, got, tol_fail, tol_warn, unit))
        run.add(std::move(*f));
}

// Paragraphs moved in from the left as a whole, their first lines not
// further in, are indented as a block: said so, since the author did indent
// them, only not the way the target asks.
void check_first_line_indent(CheckRun& run) {
    // The finding is held back until its wording is settled. Only the actual text may change
    // below; the severity from the comparison stands.
    std::optional<Finding> f =
        real_number_finding(run, "first_line_indent_in", "first_line_indent", "Body first-line indent",
                            run.prof.first_line_indent_in, policy::INDENT_TOL_FAIL, policy::INDENT_TOL_WARN,
                            policy::INCH_MARK);
    if (!f) return;
    const std::optional<double>& first = run.prof.first_line_indent_in;
    const std::optional<double>& left = run.prof.body_left_indent_in;
    // A passing indent keeps its plain text, and both measures must have been read. The first line
    // has to lie within the warn tolerance of 0 on either side, hence fabs, while the left indent
    // must reach at least the fail tolerance.
    if (f->severity != Severity::pass && first &&
        std::fabs(*first) < policy::INDENT_TOL_WARN && left && *left >= policy::INDENT_TOL_FAIL) {
        // "0.0″ (deviation 0.50″)": the measure, then what it misses by.
        const std::size_t cut = std::min(f->actual.find(" ("), f->actual.size());
        // With a left indent of 0.5 and the sample text above, this gives "Indented as a block:
        // 0.5″ from the left, 0.0″ on the first line (deviation 0.50″)". If the text has no " (",
        // find returns npos, min turns that into the length, and the last substr is empty.
        f->actual = "Indented as a block: " + float_repr(*left) + std::string(policy::INCH_MARK) +
                    " from the left, " + f->actual.substr(0, cut) + " on the first line" + f->actual.substr(cut);
    }
    run.add(std::move(*f));
}

void check_alignment(CheckRun& run) {
    const std::string* want = page_text(run, "body_alignment");
    if (!want) return;
    const std::string origin = page_origin(run, "body_alignment");
    Severity sev;
    std::string actual;
    // An unread alignment cannot be called a mismatch, so it starts as info, yet it is still
    // reported.
    if (!run.prof.body_alignment) {
        sev = Severity::info;
        actual = "Could not read (all paragraph alignment inherits from styles)";
    } else {
        // The stored values are compared as they are, case included; the labels serve only the
        // finding's text.
        sev = *run.prof.body_alignment == *want ? Severity::pass : Severity::warn;
        actual = align_label_or_value(*run.prof.body_alignment);
    }
    run.add({.dimension = "alignment",
             .severity = downgrade(sev, origin, true, "alignment", run.spec_key()),
             .message = "Body alignment",
             .expected = align_label_or_value(*want),
             .actual = actual,
             .source = origin});
}

// APA and MLA set block quotations double-spaced like the text: the lines
// the page sets apart as quotations are judged against the body's line
// spacing.
void check_block_quote_spacing(CheckRun& run) {
    if (!style_prefix_is(run, "APA") && !style_prefix_is(run, "MLA")) return;
    // Without a quotation or without a read spacing nothing is added, whereas the body's own line
    // spacing is reported even when unread.
    if (run.prof.block_quote_line_count == 0 || !run.prof.block_quote_line_spacing) return;
    const mq::Value* required = run.target.page.find("line_spacing");
    if (!required) return;
    const std::optional<double> want = policy::to_real(*required);
    if (!want) return;
    const std::string origin = page_origin(run, "line_spacing");
    const double got = *run.prof.block_quote_line_spacing;
    const policy::Judgement j = cmp_num(Number(got), Number(*want), policy::SPACING_TOL_FAIL,
                                        policy::SPACING_TOL_WARN, "x");
    // The finding has a dimension of its own, but its origin and its downgrade go by
    // "line_spacing", because that is the requirement being applied.
    run.add({.dimension = "block_quote_spacing",
             .severity = downgrade(j.severity, origin, true, "line_spacing", run.spec_key()),
             .message = "Block quotation line spacing",
             .expected = "Block quotations spaced like the text: " + format_g(*want) + "x",
             .actual = py_format("%d block quotation line(s) at ", run.prof.block_quote_line_count) + j.actual,
             .source = origin});
}

}  // namespace

void check_body_text(CheckRun& run) {
    check_body_font(run);
    flag_size_by_font(run);
    // Relies on flag_size_by_font having run just before: in the other order this test would not
    // see the flag for the current font, and the general size could be judged although the font's
    // own size replaces it.
    if (!run.size_superseded)
        check_stored_number(run, "font_size_pt", "font_size", "Body font size", run.prof.font_size_pt,
                            policy::SIZE_TOL_FAIL, policy::SIZE_TOL_WARN, "pt");
    check_stored_number(run, "line_spacing", "line_spacing", "Line spacing", run.prof.line_spacing,
                        policy::SPACING_TOL_FAIL, policy::SPACING_TOL_WARN, "x");
    check_block_quote_spacing(run);
    check_alignment(run);
    check_first_line_indent(run);
}

void check_paragraph_spacing(CheckRun& run) {
    // Both sides go through check_real_number, so a requirement stored as numeric text counts too,
    // and each side is judged even when the other is not set.
    check_real_number(run, "space_before_pt", "space_before", "Space before paragraph", run.prof.space_before_pt,
                      policy::SPACE_TOL_FAIL, policy::SPACE_TOL_WARN, "pt");
    check_real_number(run, "space_after_pt", "space_after", "Space after paragraph", run.prof.space_after_pt,
                      policy::SPACE_TOL_FAIL, policy::SPACE_TOL_WARN, "pt");
}

}  // namespace mq::engine::checker
