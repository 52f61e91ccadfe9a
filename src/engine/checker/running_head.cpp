// The running head: the text of the page header. Two steps: the style
// guide's running head (a short title of limited length for APA
// Professional, last name and page number for MLA), and the target's own
// requirements (a running head at all, the author's name next to the page
// number). The binding pass grants the running-head fix.
//
// A page number counts towards the running head only when it stands in the
// header: a number in the footer is no part of it, and an empty header is
// never reported as header text.
//
// The length limit holds for the head a page shows: the longest of the
// sections' own header texts, not all of them joined (a short title shown
// by two sections is still the same short title). The cover's own sections
// are not read (their headers are left as they are), and the findings say so.
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"

namespace mq::engine::checker {

namespace {

const LazyRegex DIGITS{R"(\d+)"};
const LazyRegex ASCII_LETTER{"[A-Za-z]"};

constexpr std::size_t EXCERPT_CHARS = 60;

// What the header shows, worked out once per step.
struct HeaderView {
    std::string text;          // the header text as measured
    std::string trimmed;       // without surrounding white space
    std::string excerpt;       // the first 60 characters
    std::string name_part;     // digits removed, trimmed
    bool page_number = false;  // a page number in the header (a field or a typed number)
};

HeaderView view_header(const DocumentProfile& prof) {
    HeaderView h;
    h.text = prof.header_text;
    h.trimmed = text::strip(h.text);
    h.excerpt = text::head(h.text, EXCERPT_CHARS);
    h.name_part = text::strip(DIGITS->sub("", h.text));
    // The reader names where the number stands, a header winning over a
    // footer; a number whose place it could not tell is taken as the header's.
    const bool number_in_header = prof.page_number_present && prof.page_number_in != "footer";
    h.page_number = number_in_header || DIGITS->search(h.text).has_value();
    return h;
}

// The longest header any one section shows; the joined text when the
// profile names no section headers.
const std::string& longest_section_head(const DocumentProfile& prof) {
    const std::string* longest = nullptr;
    std::size_t most = 0;
    for (const std::string& t : prof.section_header_texts) {
        const std::size_t n = text::length(t);
        if (!longest || n > most) longest = &t, most = n;
    }
    return longest && most > 0 ? *longest : prof.header_text;
}

bool has_ascii_letter(std::string_view s) { return ASCII_LETTER->search(s).has_value(); }

void apa_running_head(CheckRun& run, Severity guide) {
    const std::string& text = run.prof.header_text;
    const std::optional<int> max = run.spec.running_head_max_chars;
    const std::string limit = "\u2264 " + std::to_string(max.value_or(0)) + " characters";
    if (text.empty()) {
        run.add({.dimension = "running_head",
                 .severity = guide,
                 .message = "Running head",
                 .expected = "Short title in the header (" + limit + ") + page number",
                 .actual = past_cover(
                     run,
                     "No running-head text detected in the header (APA Professional requires a short title)"),
                 .source = "spec"});
        return;
    }
    const std::string& head = longest_section_head(run.prof);
    const std::size_t length = text::length(head);
    if (max && *max != 0 && length > static_cast<std::size_t>(*max)) {
        run.add({.dimension = "running_head",
                 .severity = guide,
                 .message = "Running head length",
                 .expected = limit,
                 .actual = past_cover(run, std::to_string(length) +
                                               " characters: " + text::head(head, EXCERPT_CHARS) +
                                               (length > EXCERPT_CHARS ? "\u2026" : "")),
                 .source = "spec"});
        return;
    }
    run.add({.dimension = "running_head",
             .severity = Severity::pass,
             .message = "Running head length",
             .expected = limit,
             .actual = past_cover(run, std::to_string(length) + " characters"),
             .source = "spec"});
}

void mla_running_head(CheckRun& run, Severity guide) {
    const HeaderView h = view_header(run.prof);
    const bool has_name = has_ascii_letter(h.name_part) || (!h.trimmed.empty() && !text::isdigit(h.trimmed));
    Finding f{.dimension = "running_head", .message = "Running head", .source = "spec"};
    if (h.trimmed.empty() && !h.page_number) {
        f.severity = guide;
        f.expected = "Your last name followed by the page number, in the upper-right corner of every page";
        f.actual = "No header text detected (MLA requires a running head with your last name + page number)";
    } else if (!has_name) {
        f.severity = guide;
        f.expected = "Your last name + page number (e.g., 'Smith 1')";
        f.actual = "Header text detected: " + text::repr(h.excerpt) +
                   "; MLA expects your last name followed by the page number";
    } else if (!h.page_number) {
        f.severity = guide;
        f.expected = "Your last name + page number";
        f.actual = "Running head has a name but no page number detected";
    } else {
        f.severity = Severity::pass;
        f.expected = "Your last name + page number";
        f.actual = h.excerpt;
    }
    f.actual = past_cover(run, std::move(f.actual));
    run.add(std::move(f));
}

// The origin of the target's running-head requirements, normalised.
std::string requirement_origin(const TargetProfile& target) {
    std::optional<std::string> tag;
    for (std::string_view key : RUNNING_HEAD_KEYS) {
        const std::string* entry = find_resolution(target, key);
        if (entry && !entry->empty()) {
            tag = *entry;
            break;
        }
    }
    const std::optional<std::string> origin = origin_of_source(tag);
    return origin && !origin->empty() ? *origin : std::string("spec");
}

}  // namespace

void check_running_head_spec(CheckRun& run) {
    const specs::StyleSpec& spec = run.spec;
    if (!spec.running_head) return;
    const Severity guide = run.baseline ? Severity::warn : Severity::info;
    if (spec.running_head_kind == "mla")
        mla_running_head(run, guide);
    else
        apa_running_head(run, guide);
}

void check_running_head_target(CheckRun& run) {
    const TargetProfile& target = run.target;
    const std::optional<bool> required = target.running_head_required;
    const std::optional<bool> with_name = target.page_number_include_author_name;
    if (!required && !with_name) return;
    const std::string origin = requirement_origin(target);
    const HeaderView h = view_header(run.prof);
    const bool has_text = !h.trimmed.empty();

    if (required && *required) {
        if (has_text || h.page_number) {
            run.add({.dimension = "running_head",
                     .severity = Severity::pass,
                     .message = "Running head",
                     .expected = "A running head in the header",
                     .actual =
                         past_cover(run, h.text.empty() ? std::string("(page number in header)") : h.excerpt),
                     .source = origin});
        } else {
            run.add({.dimension = "running_head",
                     .severity = Severity::warn,
                     .message = "Running head",
                     .expected = "A running head in the header (short title or last name + page number)",
                     .actual = past_cover(run, "No running-head text or page number detected in the header"),
                     .source = origin});
        }
    } else if (required && has_text) {
        run.add({.dimension = "running_head",
                 .severity = Severity::info,
                 .message = "Running head (not required)",
                 .expected = "No running head required",
                 .actual = past_cover(run, "Header text detected: " + text::repr(h.excerpt)),
                 .source = origin});
    }

    if (with_name && *with_name) {
        if (has_ascii_letter(h.name_part)) {
            run.add({.dimension = "running_head_name",
                     .severity = Severity::pass,
                     .message = "Running head author name",
                     .expected = "Last name + page number",
                     .actual = past_cover(run, h.excerpt),
                     .source = origin});
        } else {
            run.add({.dimension = "running_head_name",
                     .severity = Severity::warn,
                     .message = "Running head author name",
                     .expected = "Your last name followed by the page number (e.g., 'Smith 1')",
                     .actual = past_cover(run, "No author name detected in the header"),
                     .source = origin});
        }
    }
}

}  // namespace mq::engine::checker
