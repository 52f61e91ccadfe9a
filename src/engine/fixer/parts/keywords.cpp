#include "engine/fixer/parts/keywords.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "core/regex.h"
#include "core/text.h"
#include "engine/comments/comments.h"
#include "engine/fixer/parts/abstract.h"
#include "engine/fixer/parts/split_run.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/front_matter.h"

namespace mq::engine::fixer {

namespace {

const LazyRegex KEYWORDS_LABEL_RE{R"((?i)^\s*(?:key\s*words?|关键词)\s*[:：])"};

bool set_italic_where_differs(docx::Run& r, bool want) {
    try {
        if (r.font().italic() == want) return false;
        r.set_italic(want);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string format_g(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

bool set_keywords_label_italic(const docx::Paragraph& para, bool want) {
    const std::string text = para.text();
    const std::optional<Match> label = KEYWORDS_LABEL_RE->match(text);
    // A label standing alone over its terms is all label.
    if (!label && !locators::is_keywords_label_text(text::strip(text))) return false;
    const OpeningRuns runs = opening_runs(para, label ? label->end() : text.size(), [](const docx::Run&) { return true; });
    bool wrote = false;
    for (docx::Run r : runs.runs) wrote = set_italic_where_differs(r, want) || wrote;
    // A label that shares a run it cannot be cut from: the whole line.
    if (!runs.whole)
        for (docx::Run any : para.runs()) wrote = set_italic_where_differs(any, want) || wrote;
    return wrote;
}

bool apply_keywords_format(docx::Document& doc, std::optional<bool> label_italic, std::optional<double> indent_in) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const structure::AbstractSection loc = structure::find_abstract_section(paras);
    if (!loc.heading || loc.body.empty()) return false;
    std::optional<docx::Paragraph> line;
    if (const std::vector<int> keywords = locators::keywords_line_of(paras, loc.body); !keywords.empty())
        line = paras.at(static_cast<std::size_t>(keywords.front()));
    // A label set as a heading of its own over its terms is the author's
    // heading: the heading writers keep it as it is, so this one does too.
    if (!line || formatting::heading_level(*line)) return false;

    bool changed = false;
    if (indent_in) {
        try {
            changed = write_abstract_style_indent(*line, *indent_in) || changed;
        } catch (const std::exception&) {
        }
    }
    if (label_italic) {
        try {
            changed = set_keywords_label_italic(*line, *label_italic) || changed;
        } catch (const std::exception&) {
        }
    }
    if (!changed) return false;

    std::vector<std::string> parts;
    if (label_italic) parts.push_back(*label_italic ? "label italic" : "label not italic");
    if (indent_in) parts.push_back("first-line indent " + format_g(*indent_in) + " in");
    std::string text = "Keywords line formatted: ";
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : "") + parts[i];
    text += ".";
    try {
        comments::add_comment(doc, *line, text);
    } catch (const std::exception&) {
        // the formatting stays without its comment
    }
    return true;
}

}  // namespace mq::engine::fixer
