#include "engine/fixer/parts/reference_markers.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/parts/prefix_runs.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

// A bracketed number at the start; nothing required after it.
const LazyRegex BRACKET_RE{R"(^\s*\[\s*(\d+)\s*\])"};

bool is_blank(std::string_view text) { return text::strip(text).empty(); }

std::string marker_text(std::string_view digits) { return "[" + std::string(digits) + "] "; }

// The marker with its trailing white space: where the marker itself ends
// and where the span ends, in code points.
struct Span {
    std::size_t marker_end = 0;
    std::size_t span_end = 0;
};
Span span_of(const Match& any) {
    const std::string matched = any.str();
    const std::size_t span_end = any.end_cp();
    return {span_end - (text::length(matched) - text::length(text::rstrip(matched))), span_end};
}

// The text of `para` and where its runs end.
struct EntryText {
    std::string text;
    std::vector<std::size_t> run_ends;
};
EntryText entry_text(const docx::Paragraph& para) { return {para.text(), marker_run_ends(para)}; }

std::optional<LeadingMarker> marker_of(const EntryText& e, std::size_t count) {
    return leading_marker(e.text, count, e.run_ends);
}

}  // namespace

std::optional<LeadingMarker> leading_marker(std::string_view text, std::size_t entry_count,
                                            const std::vector<std::size_t>& run_ends) {
    const std::optional<Match> any = NUM_MARKER_ANY_RE->match(text);
    if (!any) return std::nullopt;
    const Span span = span_of(*any);
    LeadingMarker marker;
    marker.span_cp = span.span_end;
    if (const std::optional<Match> bracket = BRACKET_RE->match(text)) {
        marker.bracketed = true;
        marker.digits = bracket->str(1);
    } else {
        const std::optional<Match> plain = NUM_MARKER_PLAIN_RE->match(text);
        if (!plain) return std::nullopt;
        marker.digits = plain->has(1) ? plain->str(1) : plain->str(2);
        const bool space_after = span.span_end > span.marker_end;
        const bool run_ends_there =
            span.marker_end == text::length(text) ||
            std::find(run_ends.begin(), run_ends.end(), span.marker_end) != run_ends.end();
        if (!space_after && !run_ends_there) return std::nullopt;
    }
    const std::optional<std::int64_t> number = parse_int_any_script(marker.digits);
    if (!number || *number < 1 || static_cast<std::uint64_t>(*number) > entry_count) return std::nullopt;
    marker.number = *number;
    return marker;
}

std::vector<std::size_t> marker_run_ends(const docx::Paragraph& para) {
    std::vector<std::size_t> ends;
    std::size_t at = 0;
    auto add = [&](const docx::Element& r) {
        const std::size_t n = text::length(docx::run_text(r));
        if (n == 0) return;
        at += n;
        ends.push_back(at);
    };
    for (const docx::Element& child : para.element().children()) {
        if (child.is(w("r"))) add(child);
        if (child.is(w("hyperlink")))
            for (const docx::Element& r : child.children(w("r"))) add(r);
    }
    return ends;
}

bool has_leading_number(std::optional<std::string_view> text) {
    return LEADING_NUMBER_RE->match(text.value_or("")).has_value();
}

std::set<std::int64_t> existing_numbers(const std::vector<docx::Paragraph>& entries) {
    std::set<std::int64_t> numbers;
    for (const docx::Paragraph& para : entries) {
        const std::optional<LeadingMarker> m = marker_of(entry_text(para), entries.size());
        if (m && m->bracketed) numbers.insert(m->number);
    }
    return numbers;
}

int normalize_number_markers(std::vector<docx::Paragraph>& entries) {
    int count = 0;
    for (docx::Paragraph& para : entries) {
        const EntryText e = entry_text(para);
        if (is_blank(e.text)) continue;
        const std::optional<LeadingMarker> m = marker_of(e, entries.size());
        if (!m || m->bracketed) continue;
        if (!drop_leading_chars(para, static_cast<std::int64_t>(m->span_cp))) continue;
        if (insert_prefix_run(para, marker_text(m->digits))) ++count;
    }
    return count;
}

int apply_reference_numbering(std::vector<docx::Paragraph>& entries) {
    std::set<std::int64_t> reserved = existing_numbers(entries);
    int count = 0;
    std::int64_t next = 1;
    for (docx::Paragraph& para : entries) {
        const EntryText e = entry_text(para);
        if (is_blank(e.text) || marker_of(e, entries.size())) continue;
        while (reserved.count(next) != 0) ++next;
        if (insert_prefix_run(para, marker_text(std::to_string(next)))) ++count;
        reserved.insert(next);
        ++next;
    }
    return count;
}

int strip_reference_numbering(std::vector<docx::Paragraph>& entries) {
    int count = 0;
    for (docx::Paragraph& para : entries) {
        const EntryText e = entry_text(para);
        if (is_blank(e.text)) continue;
        const std::optional<LeadingMarker> m = marker_of(e, entries.size());
        if (!m) continue;
        // A second marker right behind the first: which one is text cannot
        // be told, so neither goes.
        std::vector<std::size_t> rest_ends;
        for (std::size_t end : e.run_ends)
            if (end > m->span_cp) rest_ends.push_back(end - m->span_cp);
        const std::string rest = text::slice(e.text, static_cast<std::int64_t>(m->span_cp));
        if (leading_marker(rest, entries.size(), rest_ends)) continue;
        if (drop_leading_chars(para, static_cast<std::int64_t>(m->span_cp))) ++count;
    }
    return count;
}

}  // namespace mq::engine::fixer
