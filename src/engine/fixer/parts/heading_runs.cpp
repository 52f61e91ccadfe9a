#include "engine/fixer/parts/heading_runs.h"

#include <string>
#include <vector>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/writers/exemptions.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

// Puts `mark` right after the last word of `run`, before the blanks that
// follow it there: the text the heading had keeps every character. False
// when the run's last word is not plain text.
bool mark_after_last_word(const docx::Run& run, std::string_view mark) {
    std::vector<Element> kids = run.element().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        Element c = *it;
        if (c.is(w("rPr"))) return false;
        if (!c.is(w("t"))) {
            if (c.is(w("noBreakHyphen"))) return false;
            continue;  // tabs, breaks and marks of no width
        }
        const std::string t = c.text().value_or("");
        const std::string kept = text::rstrip(t);
        if (kept.empty()) continue;
        c.set_text(kept + std::string(mark) + t.substr(kept.size()));
        if (kept.size() < t.size()) c.set_attr(docx::xml("space"), "preserve");
        return true;
    }
    return false;
}

}  // namespace

bool apply_tri_state(const docx::Run& run, std::string_view attr, std::optional<bool> want) {
    if (!want || (attr != "bold" && attr != "italic")) return false;
    try {
        const bool bold = attr == "bold";
        const std::optional<bool> current = bold ? run.font().bold() : run.font().italic();
        if (current == want) return false;
        if (bold)
            run.font().set_bold(*want);
        else
            run.font().set_italic(*want);
        return true;
    } catch (...) {
        return false;
    }
}

std::string run_in_sep(const specs::HeadingLevelFormat& f) { return f.run_in_sep.empty() ? "." : f.run_in_sep; }

std::string run_in_sep(const mq::Map& rule) {
    const mq::Value* v = rule.find("run_in_sep");
    if (!v || v->is_none()) return ".";
    std::string sep = v->str();
    return sep.empty() ? "." : sep;
}

bool ensure_trailing_period(const docx::Paragraph& para, std::string_view sep) {
    // The heading's end is judged on the words of all its runs, so blanks in
    // a run of their own neither hide a mark already there nor earn a blank
    // heading a mark. Note callouts closing the heading are set after the
    // mark ("Method.¹"), so its end is read before them.
    std::vector<docx::Run> runs;
    for (const docx::Run& r : para.runs())
        if (!is_comment_run(r)) runs.push_back(r);
    bool before_note = false;
    while (!runs.empty() && is_note_mark_run(runs.back()) && text::rstrip(runs.back().text()).empty()) {
        runs.pop_back();
        before_note = true;
    }
    if (runs.empty()) return false;
    std::string words;
    for (const docx::Run& r : runs) words += r.text();
    const std::string mark = sep.empty() ? std::string(".") : std::string(sep);
    const std::string end = text::rstrip(words);
    if (end.empty() || text::endswith(end, mark)) return false;
    for (std::string_view stop : {".", ":", "?", "!"})
        if (text::endswith(end, stop)) return false;
    if (end.size() == words.size()) {
        // Before a callout the mark alone: the callout stays against it.
        if (is_note_mark_run(runs.back()) && mark_after_last_word(runs.back(), mark)) return true;
        runs.back().append_text(before_note ? mark : mark + " ");
        return true;
    }
    // Blanks already follow the words: the mark goes between them, so the
    // heading gains the mark and nothing else.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if (!text::rstrip(it->text()).empty()) {
            if (!mark_after_last_word(*it, mark)) it->append_text(mark);
            return true;
        }
    return false;
}

bool has_pseudo_heading(const HeadingLevelMap& map) {
    for (const auto& entry : map)
        if (entry.second.is_pseudo) return true;
    return false;
}

}  // namespace mq::engine::fixer
