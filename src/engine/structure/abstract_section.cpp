// Abstract and keywords locator.
#include "engine/structure/abstract_section.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/locators/front_matter.h"
#include "engine/locators/page_flow.h"
#include "engine/structure/list_memo.h"

namespace mq::engine::structure {

namespace {

const LazyRegex inline_label_re{R"(^abstract\b)", RegexFlag::ignorecase};
const LazyRegex inline_closing_re{R"(^(index\s*terms|keywords?)\b)", RegexFlag::ignorecase};
// "Abstract" and the mark that sets it off from the abstract's words.
const LazyRegex run_in_marked_label_re{R"(^abstract\s*[\x{2014}\x{2013}:.\-]\s*)", RegexFlag::ignorecase};
// The fewest characters of text after a run-in label: a sentence's opening,
// not a label over a line of its own ("Abstract:").
constexpr std::size_t RUN_IN_MIN_TEXT_CHARS = 20;

// The abstract's title in the other language of a bilingual thesis, and
// the forms a thesis gives the pair ("中文摘要", "英文摘要"; "Summary" over
// the English one).
constexpr std::string_view SECOND_ABSTRACT_TITLES[] = {
    "abstract", "摘要", "abstractpage", "résumé", "resumé", "resumen", "resumo", "zusammenfassung",
    "riassunto", "sommario", "samenvatting", "streszczenie", "abstrakt", "abstrak", "аннотация",
    "реферат", "özet", "요약", "초록", "要旨", "抄録", "tiivistelmä", "sammanfattning", "sammendrag",
    "summary", "中文摘要", "英文摘要", "内容摘要", "中文内容摘要", "英文内容摘要"};

// The most short lines (a title in the other language over its abstract)
// between one abstract's block and the other's title.
constexpr std::size_t OTHER_TITLE_LINES = 3;
constexpr std::size_t OTHER_TITLE_LINE_MAX_CHARS = 200;

// Short lines that may close the abstract's page after its keywords line.
constexpr std::size_t CLOSING_LINES_MAX = 3;
constexpr std::size_t CLOSING_LINE_MAX_CHARS = 100;

struct Para {
    std::string trimmed;
    bool heading = false;
};

bool is_abstract_title(const std::string& trimmed) {
    // A converter's anchor mark before the title ("¶ Abstract") is no word of it.
    std::string compact = text::replace(text::lower(trimmed), " ", "");
    while (compact.starts_with("\u00b6")) compact.erase(0, std::string_view("\u00b6").size());
    return std::find(std::begin(ABSTRACT_TITLES), std::end(ABSTRACT_TITLES), compact) !=
           std::end(ABSTRACT_TITLES);
}

std::string style_name_lower(const docx::Paragraph& para) {
    try {
        auto style = para.style();
        return style ? text::lower(text::strip(style->name().value_or(""))) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// An abstract's title in one of the common languages, a note of its
// language in brackets after it or not ("Resumen (Español)"), the spaces
// of any kind that spread it out left out ("摘\t要").
bool is_second_abstract_title(const std::string& trimmed) {
    if (trimmed.empty() || text::length(trimmed) > ABS_FALLBACK_MAX_CHARS) return false;
    std::string compact = text::lower(trimmed);
    for (const char* space : {" ", "\t", "\u00a0", "\u3000"}) compact = text::replace(compact, space, "");
    while (compact.starts_with("\u00b6")) compact.erase(0, std::string_view("\u00b6").size());
    if (const std::size_t open = compact.find('('); open != std::string::npos && open > 0 && compact.ends_with(")"))
        compact.erase(open);
    return std::find(std::begin(SECOND_ABSTRACT_TITLES), std::end(SECOND_ABSTRACT_TITLES), compact) !=
           std::end(SECOND_ABSTRACT_TITLES);
}

bool is_keywords_label(const std::string& trimmed) { return locators::is_keywords_label_text(trimmed); }

// A break the document writes puts paragraph `j` on a new page.
bool on_new_page(const std::vector<docx::Paragraph>& paras, std::size_t j) {
    return locators::starts_new_page(paras, j, false);
}

std::size_t next_text(const std::vector<Para>& ps, std::size_t from) {
    while (from < ps.size() && ps[from].trimmed.empty()) ++from;
    return from;
}

// The paragraphs of a block after `from` (exclusive): up to the first of
// the keywords line (included; a keywords label standing alone with the
// line after it, both), a paragraph a written break puts on a new page,
// the next heading, the title of an abstract in another language. `closing`
// also ends the block, included (the inline rule's "Index Terms" line).
// Under a plain title (`plain`) a bold line set as a heading ends it too,
// and text that runs on past ABS_KEYWORDS_LOOKAHEAD paragraphs shows no
// end: no block.
std::vector<int> block_after(const std::vector<docx::Paragraph>& paras, const std::vector<Para>& ps,
                             std::size_t from, const LazyRegex* closing = nullptr, bool plain = false) {
    std::vector<int> body;
    for (std::size_t j = next_text(ps, from + 1); j < ps.size(); j = next_text(ps, j + 1)) {
        if (on_new_page(paras, j) || is_second_abstract_title(ps[j].trimmed)) break;
        if (plain && formatting::has_pseudo_heading_shape(paras[j]) && !is_keywords_label(ps[j].trimmed)) break;
        if (plain && body.size() >= ABS_KEYWORDS_LOOKAHEAD) return {};
        if (is_keywords_label(ps[j].trimmed)) {
            const std::size_t line = next_text(ps, j + 1);
            const bool has_line = line < ps.size() && !ps[line].heading && !on_new_page(paras, line) &&
                                  !is_keywords_label(ps[line].trimmed);
            if (has_line || !ps[j].heading) body.push_back(static_cast<int>(j));
            if (has_line) body.push_back(static_cast<int>(line));
            break;
        }
        if (ps[j].heading) break;
        body.push_back(static_cast<int>(j));
        if ((closing && (*closing)->match(ps[j].trimmed)) || locators::is_keywords_line(paras[j])) break;
    }
    return body;
}

std::optional<AbstractSection> styled_heading(const std::vector<docx::Paragraph>& paras,
                                              const std::vector<Para>& ps) {
    for (std::size_t i = 0; i < ps.size(); ++i) {
        if (!ps[i].heading || !is_abstract_title(ps[i].trimmed)) continue;
        return AbstractSection{static_cast<int>(i), block_after(paras, ps, i)};
    }
    return std::nullopt;
}

std::optional<AbstractSection> inline_paragraph(const std::vector<docx::Paragraph>& paras,
                                                const std::vector<Para>& ps) {
    for (std::size_t i = 0; i < ps.size(); ++i) {
        if (ps[i].trimmed.empty()) continue;
        if (!text::contains(style_name_lower(paras[i]), "abstract")) continue;
        if (!inline_label_re->match(ps[i].trimmed)) continue;
        AbstractSection out{static_cast<int>(i), {static_cast<int>(i)}};
        for (int j : block_after(paras, ps, i, &inline_closing_re)) out.body.push_back(j);
        return out;
    }
    return std::nullopt;
}

// The plain-title rule; an empty result (no heading) both when nothing was
// found and when a keywords line directly follows a title. The abstract
// runs to where the page shows it ends: its keywords line (a keywords
// label standing alone, heading or not, with the line under it), a written
// page or section break, or the next heading of the text (by style or
// outline level, or a bold line set as one). Text that runs on past
// ABS_KEYWORDS_LOOKAHEAD paragraphs, or to the end of the document, shows
// no end: no block.
AbstractSection plain_title(const std::vector<docx::Paragraph>& paras, const std::vector<Para>& ps) {
    const std::size_t window = std::min(ps.size(), ABS_FALLBACK_WINDOW);
    for (std::size_t i = 0; i < window; ++i) {
        const Para& cand = ps[i];
        if (cand.trimmed.empty() || text::length(cand.trimmed) > ABS_FALLBACK_MAX_CHARS || cand.heading ||
            !is_abstract_title(cand.trimmed))
            continue;
        std::vector<int> body;
        std::size_t texts = 0;
        for (std::size_t j = next_text(ps, i + 1); j < ps.size(); j = next_text(ps, j + 1)) {
            if (on_new_page(paras, j)) {
                if (!body.empty()) return {static_cast<int>(i), std::move(body)};
                break;
            }
            const std::size_t line = next_text(ps, j + 1);
            const bool label_line = is_keywords_label(ps[j].trimmed) && line < ps.size() &&
                                    !ps[line].heading && !on_new_page(paras, line);
            if (label_line || locators::is_keywords_line(paras[j])) {
                if (body.empty()) return {};
                body.push_back(static_cast<int>(j));
                if (label_line) body.push_back(static_cast<int>(line));
                return {static_cast<int>(i), std::move(body)};
            }
            if (ps[j].heading || formatting::has_pseudo_heading_shape(paras[j]) ||
                is_second_abstract_title(ps[j].trimmed)) {
                if (!body.empty()) return {static_cast<int>(i), std::move(body)};
                break;
            }
            if (++texts > ABS_KEYWORDS_LOOKAHEAD) break;
            body.push_back(static_cast<int>(j));
        }
    }
    return {};
}

// A run-in abstract outside an abstract style: among the first
// ABS_FALLBACK_WINDOW paragraphs, one that is no heading and opens with the
// label "Abstract" set off by a dash, a colon or a full stop, the
// abstract's words after it on the same line ("Abstract\u2014This paper
// ...", "Abstract-Chronic disease ..."). The paragraph is the heading and
// the first body paragraph at once. The block runs on to where the page
// shows it ends, as the plain title's does: an "Index Terms" or keywords
// line (included), a written page or section break, or the next heading;
// where none comes within ABS_KEYWORDS_LOOKAHEAD paragraphs, nothing marks
// the paragraphs after the label's as the abstract's, and the block is the
// label's paragraph alone.
std::optional<AbstractSection> unstyled_run_in(const std::vector<docx::Paragraph>& paras,
                                               const std::vector<Para>& ps) {
    const std::size_t window = std::min(ps.size(), ABS_FALLBACK_WINDOW);
    for (std::size_t i = 0; i < window; ++i) {
        if (ps[i].trimmed.empty() || ps[i].heading) continue;
        const std::optional<Match> label = run_in_marked_label_re->match(ps[i].trimmed);
        if (!label) continue;
        const std::string rest = text::strip(ps[i].trimmed.substr(label->end()));
        if (text::length(rest) < RUN_IN_MIN_TEXT_CHARS) continue;
        AbstractSection out{static_cast<int>(i), {static_cast<int>(i)}};
        std::vector<int> more;
        std::size_t texts = 0;
        for (std::size_t j = next_text(ps, i + 1); j < ps.size(); j = next_text(ps, j + 1)) {
            if (on_new_page(paras, j) || ps[j].heading || formatting::has_pseudo_heading_shape(paras[j])) {
                out.body.insert(out.body.end(), more.begin(), more.end());
                return out;
            }
            if (++texts > ABS_KEYWORDS_LOOKAHEAD) return out;
            more.push_back(static_cast<int>(j));
            if (inline_closing_re->match(ps[j].trimmed) || locators::is_keywords_line(paras[j])) {
                out.body.insert(out.body.end(), more.begin(), more.end());
                return out;
            }
        }
        return out;
    }
    return std::nullopt;
}

}  // namespace

namespace {
const LazyRegex run_in_label_re{R"(^\s*abstract\s*[\x{2014}\x{2013}:.\-]?)", RegexFlag::ignorecase};
}  // namespace

std::size_t run_in_label_length(std::string_view text) {
    const std::optional<Match> label = run_in_label_re->match(text);
    return label ? label->end() : 0;
}

bool abstract_is_run_in(const AbstractSection& loc) {
    return loc.heading && !loc.body.empty() && loc.body.front() == *loc.heading;
}

namespace {

std::vector<Para> read_paras(const std::vector<docx::Paragraph>& paras) {
    std::vector<Para> ps;
    ps.reserve(paras.size());
    for (const auto& p : paras) ps.push_back({text::strip(p.text()), formatting::heading_level(p).has_value()});
    return ps;
}

// The block under another language's abstract title at `k`, set as a
// heading or not. Where the text under a plain title shows no end, the
// first paragraph under it alone, as a run-in label's; empty when there is
// no text under the title.
std::vector<int> other_block(const std::vector<docx::Paragraph>& paras, const std::vector<Para>& ps, std::size_t k) {
    if (ps[k].heading) return block_after(paras, ps, k, &inline_closing_re);
    if (std::vector<int> body = block_after(paras, ps, k, &inline_closing_re, true); !body.empty()) return body;
    const std::size_t j = next_text(ps, k + 1);
    if (j >= ps.size() || ps[j].heading || on_new_page(paras, j) || is_keywords_label(ps[j].trimmed) ||
        is_second_abstract_title(ps[j].trimmed) || formatting::has_pseudo_heading_shape(paras[j]))
        return {};
    return {static_cast<int>(j)};
}

// Past a block ending at `last`: the next paragraph with text where `fits`
// holds of it, or the first after a few short title lines that open a new
// page (the title in the other language over its abstract); ps.size() when
// none is.
template <class Fits>
std::size_t past_title_lines(const std::vector<docx::Paragraph>& paras, const std::vector<Para>& ps,
                             std::size_t last, Fits fits) {
    std::size_t lines = 0;
    for (std::size_t k = next_text(ps, last + 1); k < ps.size(); k = next_text(ps, k + 1)) {
        if (fits(k)) return k;
        if ((lines == 0 && !on_new_page(paras, k)) || ++lines > OTHER_TITLE_LINES ||
            text::length(ps[k].trimmed) > OTHER_TITLE_LINE_MAX_CHARS || is_keywords_label(ps[k].trimmed))
            break;
    }
    return ps.size();
}

// Two abstracts in a row, titled in two languages where neither title is
// one the rules above know alone ("RESUMEN" over its text, then "SUMMARY"
// over the English one): among the first paragraphs, the first's title
// and its block, where the other's title follows it over a block of its
// own. The pair shows what both are.
AbstractSection titled_pair(const std::vector<docx::Paragraph>& paras, const std::vector<Para>& ps) {
    const std::size_t window = std::min(ps.size(), ABS_FALLBACK_WINDOW);
    for (std::size_t i = 0; i < window; ++i) {
        if (!is_second_abstract_title(ps[i].trimmed)) continue;
        std::vector<int> body = other_block(paras, ps, i);
        if (body.empty()) continue;
        const std::size_t k = past_title_lines(paras, ps, static_cast<std::size_t>(body.back()),
                                               [&](std::size_t j) { return is_second_abstract_title(ps[j].trimmed); });
        if (k < ps.size() && ps[k].trimmed != ps[i].trimmed && !other_block(paras, ps, k).empty())
            return {static_cast<int>(i), std::move(body)};
    }
    return {};
}

AbstractSection locate_abstract_section(const std::vector<docx::Paragraph>& paras) {
    const std::vector<Para> ps = read_paras(paras);
    if (auto found = styled_heading(paras, ps)) return *found;
    if (auto found = inline_paragraph(paras, ps)) return *found;
    if (AbstractSection found = plain_title(paras, ps); found.heading) return found;
    if (auto found = unstyled_run_in(paras, ps)) return *found;
    return titled_pair(paras, ps);
}

// The other abstract of `first` (see find_other_abstract).
AbstractSection locate_other_abstract(const std::vector<docx::Paragraph>& paras, const AbstractSection& first) {
    if (!first.heading || first.body.empty()) return {};
    const std::vector<Para> ps = read_paras(paras);
    // After the first: its title, or a run-in label with its text.
    const auto last = static_cast<std::size_t>(first.body.back());
    const std::size_t k = past_title_lines(paras, ps, last, [&](std::size_t j) {
        return is_second_abstract_title(ps[j].trimmed) || (!ps[j].heading && inline_label_re->match(ps[j].trimmed));
    });
    if (k < ps.size()) {
        if (!is_second_abstract_title(ps[k].trimmed)) {
            AbstractSection out{static_cast<int>(k), {static_cast<int>(k)}};
            for (int j : block_after(paras, ps, k, &inline_closing_re)) out.body.push_back(j);
            return out;
        }
        if (std::vector<int> body = other_block(paras, ps, k); !body.empty()) return {static_cast<int>(k), std::move(body)};
    }
    // Before it: a title whose block runs up to the first's title lines.
    const auto head = static_cast<std::size_t>(*first.heading);
    std::size_t texts = 0;
    for (std::size_t i = head; i-- > 0 && texts <= ABS_KEYWORDS_LOOKAHEAD + OTHER_TITLE_LINES;) {
        if (ps[i].trimmed.empty()) continue;
        ++texts;
        if (!is_second_abstract_title(ps[i].trimmed)) continue;
        // The first's title shows where this block ends.
        std::vector<int> body = block_after(paras, ps, i, &inline_closing_re);
        if (body.empty()) continue;
        if (past_title_lines(paras, ps, static_cast<std::size_t>(body.back()), [&](std::size_t j) { return j == head; }) ==
            head)
            return {static_cast<int>(i), std::move(body)};
        break;
    }
    return {};
}

}  // namespace

AbstractSection find_abstract_section(const std::vector<docx::Paragraph>& paras) {
    // The IEEE observations and the fix's abstract, keywords and page-break
    // steps ask for it of the same list. It reads texts, style names and
    // heading levels: the writers' edits of formatting, page setup and
    // comment marks keep it.
    // Page breaks and section types end the block: their edits start over.
    thread_local ListMemo<AbstractSection> memo(docx::format_edit::all & ~docx::format_edit::page_break &
                                                ~docx::format_edit::section);
    return memo(paras, locate_abstract_section);
}

AbstractSection find_other_abstract(const std::vector<docx::Paragraph>& paras) {
    thread_local ListMemo<AbstractSection> memo(docx::format_edit::all & ~docx::format_edit::page_break &
                                                ~docx::format_edit::section);
    return memo(paras, [](const std::vector<docx::Paragraph>& ps) {
        return locate_other_abstract(ps, find_abstract_section(ps));
    });
}

namespace {

// The paragraph after the block's last, past a few short front-matter
// lines that close the abstract's page ("Word count: 4683", "JEL codes: ..."):
// where a written break starts the next page within them, the body starts
// there.
std::size_t past_closing_lines(const std::vector<docx::Paragraph>& paras, const std::vector<Para>& ps,
                               std::size_t after) {
    std::size_t lines = 0;
    for (std::size_t j = next_text(ps, after); j < ps.size(); j = next_text(ps, j + 1)) {
        if (on_new_page(paras, j)) return j;
        if (ps[j].heading || ++lines > CLOSING_LINES_MAX || text::length(ps[j].trimmed) > CLOSING_LINE_MAX_CHARS)
            break;
    }
    return after;
}

}  // namespace

std::optional<std::size_t> body_start_after_abstract(const std::vector<docx::Paragraph>& paras) {
    const AbstractSection loc = find_abstract_section(paras);
    if (!loc.heading || loc.body.empty()) return std::nullopt;
    auto last = static_cast<std::size_t>(loc.body.back());
    // A second abstract after it, its title alone or its label run in.
    if (const AbstractSection other = find_other_abstract(paras); other.heading && *other.heading > *loc.heading)
        last = static_cast<std::size_t>(other.body.empty() ? *other.heading : other.body.back());
    return past_closing_lines(paras, read_paras(paras), last + 1);
}

bool abstract_label_only(const std::vector<docx::Paragraph>& paras) {
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!is_abstract_title(text::strip(paras[i].text()))) continue;
        std::size_t j = i + 1;
        while (j < paras.size() && text::strip(paras[j].text()).empty()) ++j;
        return j == paras.size() || formatting::heading_level(paras[j]).has_value() ||
               locators::is_keywords_line(paras[j]);
    }
    return false;
}

std::optional<int> unclosed_abstract_opening(const std::vector<docx::Paragraph>& paras) {
    if (find_abstract_section(paras).heading) return std::nullopt;
    const std::size_t window = std::min(paras.size(), ABS_FALLBACK_WINDOW);
    for (std::size_t i = 0; i < window; ++i) {
        const std::string t = text::strip(paras[i].text());
        if (t.empty() || text::length(t) > ABS_FALLBACK_MAX_CHARS || !is_abstract_title(t) ||
            formatting::heading_level(paras[i]))
            continue;
        std::size_t j = i + 1;
        while (j < paras.size() && text::strip(paras[j].text()).empty()) ++j;
        if (j == paras.size() || formatting::heading_level(paras[j]) || locators::is_keywords_line(paras[j]))
            return std::nullopt;
        return static_cast<int>(j);
    }
    return std::nullopt;
}

}  // namespace mq::engine::structure
