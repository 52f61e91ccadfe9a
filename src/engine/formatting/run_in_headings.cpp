#include "engine/formatting/run_in_headings.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/heading_sampling.h"
#include "engine/formatting/shown_runs.h"
#include "engine/locators/captions.h"

namespace mq::engine::formatting {

namespace {

// The marks that close a run-in heading, longest first.
constexpr std::string_view CLOSING_MARKS[] = {"---", "--", "\u2014", "\u2013", ":", "\uFF1A", "."};

// Labels a paper sets bold over text of its own that head no section.
constexpr std::string_view OWN_LABELS[] = {"abstract", "keywords", "keyword", "keywordsandphrases", "indexterms",
                                           "note",     "notes",    "tablenote", "figurenote", "source"};

// The most words a run-in heading closed by a period holds: more is a
// sentence set bold for emphasis.
constexpr int SENTENCE_WORDS = 10;

// The closing mark `t` ends with (its words then stand before it), or "".
std::string_view mark_at_end(std::string_view t) {
    for (std::string_view m : CLOSING_MARKS)
        if (text::endswith(t, m)) return m;
    return {};
}

std::string_view mark_at_start(std::string_view t) {
    for (std::string_view m : CLOSING_MARKS)
        if (text::startswith(t, m)) return m;
    return {};
}

bool renders(const docx::Run& run, const docx::Paragraph& para, OnOffProp prop) {
    return run_bool_with_style({run}, para, prop).value_or(false);
}

// A label of the paper's own: its words, lower-cased, without spaces.
bool is_own_label(std::string_view words) {
    std::string norm = text::lower(text::strip(words));
    std::erase_if(norm, [](char c) { return c == ' ' || c == '-'; });
    if (norm.rfind("abstract", 0) == 0 || norm.rfind("keyword", 0) == 0 || norm.rfind("indexterms", 0) == 0) return true;
    return std::find(std::begin(OWN_LABELS), std::end(OWN_LABELS), norm) != std::end(OWN_LABELS);
}

std::optional<RunInOpening> opening_or_throw(const docx::Paragraph& para) {
    if (heading_level(para) || draws_list_label(para)) return std::nullopt;
    // A table's cell is no place for a heading of the text.
    if (const docx::Element up = para.element().parent(); up && up.is(docx::w("tc"))) return std::nullopt;
    if (style_chain_bool(para, OnOffProp::Bold).value_or(false)) return std::nullopt;
    // The paragraph's first own run with text opens it in bold, or nothing
    // does (most paragraphs): asked of the runs the read's one walk listed
    // before the runs are read one by one.
    if (const std::vector<ShownRun>* shown = remembered_shown_runs(para)) {
        const docx::Element p = para.element();
        const auto first =
            std::find_if(shown->begin(), shown->end(), [&](const ShownRun& r) { return r.run.parent() == p; });
        if (first == shown->end() || !renders(docx::Run(first->run, para.part()), para, OnOffProp::Bold))
            return std::nullopt;
    }
    const std::vector<docx::Run> runs = para.runs();
    std::size_t opening = 0;  // the runs the heading takes
    bool italic = true;
    std::string words, rest;
    bool in_rest = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string t = runs[i].text();
        if (in_rest) {
            // All that is bold in the paragraph is its opening.
            if (!text::strip(t).empty() && renders(runs[i], para, OnOffProp::Bold)) return std::nullopt;
            rest += t;
            continue;
        }
        if (text::strip(t).empty()) {
            words += t;
            continue;
        }
        if (renders(runs[i], para, OnOffProp::Bold)) {
            italic = italic && renders(runs[i], para, OnOffProp::Italic);
            words += t;
            opening = i + 1;
            continue;
        }
        if (opening == 0) return std::nullopt;
        in_rest = true;
        rest += t;
    }
    if (!in_rest) return std::nullopt;
    const std::string heading = text::strip(words);
    if (heading.empty() || text::length(heading) > PLAIN_RUN_IN_MAX_CHARS || text::count_letters(heading) < 2)
        return std::nullopt;
    std::string after = text::strip(rest);
    std::string_view mark = mark_at_end(heading);
    std::string_view named = heading;
    if (!mark.empty()) {
        named = named.substr(0, named.size() - mark.size());
    } else {
        mark = mark_at_start(after);
        if (mark.empty()) return std::nullopt;
        after = text::strip(std::string_view(after).substr(mark.size()));
    }
    if (text::count_letters(named) < 2 || is_own_label(named)) return std::nullopt;
    if (mark == "." && text::count_words(named) > SENTENCE_WORDS) return std::nullopt;
    if (text::count_words(after) < PLAIN_RUN_IN_TEXT_WORDS) return std::nullopt;
    if (locators::is_caption_paragraph(para)) return std::nullopt;
    return RunInOpening{opening, italic, text::length(after)};
}

}  // namespace

std::optional<RunInOpening> plain_run_in_opening(const docx::Paragraph& para) {
    try {
        return opening_or_throw(para);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<RunInHeading> plain_run_in_headings(const std::vector<docx::Paragraph>& paras, const ElementSet& exclude,
                                                const std::vector<bool>& list_items) {
    std::vector<RunInHeading> found;
    std::vector<std::size_t> group_of;  // the run of terms one under another each belongs to
    std::size_t group = 0;
    bool adjacent = false;  // nothing but empty paragraphs since the last one found
    for (std::size_t i = 0; i < paras.size(); ++i) {
        std::optional<RunInOpening> opening;
        if (!exclude.contains(paras[i].element()) && !(i < list_items.size() && list_items[i]))
            opening = plain_run_in_opening(paras[i]);
        if (opening) {
            if (!adjacent) ++group;
            found.push_back({i, *opening});
            group_of.push_back(group);
            adjacent = true;
            continue;
        }
        try {
            if (!text::strip(paras[i].text()).empty()) adjacent = false;
        } catch (const std::exception&) {
            adjacent = false;
        }
    }
    // A run of two or more, most over one line of text: a list of terms.
    std::vector<RunInHeading> out;
    for (std::size_t k = 0; k < found.size();) {
        std::size_t end = k, lines = 0;
        bool numbered = true;  // sections numbered on, as "3." "4." are, whatever their length
        for (; end < found.size() && group_of[end] == group_of[k]; ++end) {
            if (found[end].opening.text_chars <= TERM_LINE_CHARS) ++lines;
            numbered = numbered && detect_number_prefix(text::strip(paras[found[end].index].text())).has_value();
        }
        if (numbered || !(end - k >= 2 && lines * 2 >= end - k)) out.insert(out.end(), found.begin() + static_cast<std::ptrdiff_t>(k), found.begin() + static_cast<std::ptrdiff_t>(end));
        k = end;
    }
    return out;
}

}  // namespace mq::engine::formatting
