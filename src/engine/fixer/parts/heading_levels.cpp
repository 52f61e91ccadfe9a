#include "engine/fixer/parts/heading_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/writers/body_selection.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_sampling.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/list_items.h"
#include "engine/formatting/number_kinds.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/reading_basis.h"
#include "engine/formatting/run_in_headings.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/structural_map.h"
#include "engine/locators/title.h"
#include "engine/locators/toc.h"
#include "engine/structure/abstract_section.h"

namespace mq::engine::fixer {

namespace {

// A heading that opens a section of the text: not a front- or back-matter
// title, an appendix aside (its headings stand below it).
bool opens_a_section(const std::string& text) {
    const std::string norm = formatting::norm_matter_title(text);
    if (norm.rfind("appendi", 0) == 0 || norm.rfind("附录", 0) == 0) return true;
    return std::find(std::begin(formatting::MATTER_TITLES), std::end(formatting::MATTER_TITLES), norm) ==
           std::end(formatting::MATTER_TITLES);
}

// How a heading is set, as far as one level is told from another: bold,
// italic, in capitals, its size, where it stands on the line.
std::string look_of(const docx::Paragraph& p) {
    try {
        std::vector<docx::Run> runs;
        for (const docx::Run& r : p.runs())
            if (!text::strip(r.text()).empty()) runs.push_back(r);
        auto tri = [](std::optional<bool> v) { return v ? (*v ? '1' : '0') : '-'; };
        const std::optional<double> size = formatting::font_size_hint(p);
        return std::string{tri(formatting::run_bool_with_style(runs, p, formatting::OnOffProp::Bold)),
                           tri(formatting::run_bool_with_style(runs, p, formatting::OnOffProp::Italic)),
                           text::isupper(text::strip(p.text())) ? 'C' : '-'} +
               (size ? std::to_string(static_cast<int>(*size * 2 + 0.5)) : "-") + '/' +
               std::to_string(static_cast<int>(formatting::effective_alignment(p)));
    } catch (const std::exception&) {
        return "?";
    }
}

// The names papers give their own closing sections, in the form
// norm_matter_title gives.
constexpr std::string_view CLOSING_SECTIONS[] = {"discussion", "conclusion", "conclusions", "summary",
                                                 "summaryandconclusions", "limitations", "futurework"};

bool names_a_closing_section(const std::string& text) {
    const std::string norm = formatting::norm_matter_title(text);
    return std::find(std::begin(CLOSING_SECTIONS), std::end(CLOSING_SECTIONS), norm) != std::end(CLOSING_SECTIONS);
}

// Headings set by hand inside a section a styled or numbered heading opens
// stand below it, in the order of their own levels within that section (the
// highest of them there the first level under it): the paper's own
// hierarchy counts down from the headings it declares, where it declares
// two or more. Those above every such heading keep their levels, and a
// closing section's after the last of them stands at their top level.
void place_below_their_sections(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    // Only a hierarchy the paper repeats: two or more declared headings.
    std::size_t declared = 0, last_declared = 0;
    int top = 9;  // the paper's top declared level
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (auto it = at.find(paras[i].element());
            it != at.end() && !map[it->second].second.is_pseudo && opens_a_section(paras[i].text())) {
            ++declared;
            last_declared = i;
            top = std::min(top, map[it->second].second.level);
        }
    if (declared < 2) return;
    std::optional<int> section;  // the level of the declared heading above
    int opened = 0;              // which declared heading opened it
    std::map<std::string, int> declared_looks;  // the look of each declared level, the first one met
    struct Below {
        HeadingLevel* heading;
        int section_level, section;
    };
    std::vector<Below> below;
    std::map<int, std::set<int>> levels_in;  // section -> the levels of the headings set by hand in it
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Paragraph& p = paras[i];
        auto it = at.find(p.element());
        if (it == at.end()) continue;
        HeadingLevel& h = map[it->second].second;
        if (!h.is_pseudo) {
            if (opens_a_section(p.text())) {
                section = h.level;
                ++opened;
                declared_looks.emplace(look_of(p), h.level);
            }
            continue;
        }
        if (!section || FORMATTABLE_MATTER_TITLES.contains(formatting::norm_matter_title(p.text()))) continue;
        // A closing section set by hand ("Conclusion") after the last
        // declared one closes the paper's text at its top level.
        if (i > last_declared && names_a_closing_section(p.text())) {
            h.level = top;
            continue;
        }
        // Drawn as a declared level is: that level.
        if (auto same = declared_looks.find(look_of(p)); same != declared_looks.end()) {
            h.level = same->second;
            continue;
        }
        below.push_back({&h, *section, opened});
        levels_in[opened].insert(h.level);
    }
    for (const Below& b : below) {
        const std::set<int>& levels = levels_in[b.section];
        b.heading->level = b.section_level + 1 + static_cast<int>(std::distance(levels.begin(), levels.find(b.heading->level)));
    }
}

bool in_heading_style(const docx::Paragraph& p);

// A heading set by hand above the paper's first heading in a heading style,
// drawn as the headings set by hand inside the styled sections are at one
// level, is at that level; the styled headings in its own section (up to
// the next heading at its level or above, or at the paper's first styled
// level) at its level or above it, drawn unlike it, stand under it by their
// own levels: "Literature Review" set
// bold as "Scoring" under "Method" is, over the bold italic Heading 2s of
// the review. A heading with no such styled heading in its section keeps
// its level, and one drawn as the styled heading after it is its fellow.
// A level a fix wrote on a heading set by hand (its own outline level)
// leaves it set by hand, so that a second fix reads as the first.
void place_opening_hand_set_by_fellows(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    struct Heading {
        HeadingLevel* h;
        std::string look;
        bool hand_set;
        bool section;  // opens a section of the text
    };
    std::vector<Heading> order;
    std::optional<std::size_t> first_styled;
    for (const docx::Paragraph& p : paras) {
        auto it = at.find(p.element());
        if (it == at.end()) continue;
        HeadingLevel& h = map[it->second].second;
        const std::string text = p.text();
        const bool section = opens_a_section(text) && !FORMATTABLE_MATTER_TITLES.contains(formatting::norm_matter_title(text));
        const bool hand_set = !in_heading_style(p);
        if (!hand_set && section && !first_styled) first_styled = order.size();
        order.push_back({&h, section ? look_of(p) : std::string(), hand_set, section});
    }
    if (!first_styled) return;
    // The paper's first level in a heading style: nothing set by hand puts
    // a heading of it under another.
    int top_styled = 9;
    for (const Heading& o : order)
        if (!o.hand_set && o.section) top_styled = std::min(top_styled, o.h->level);
    std::map<std::string, int> fellows;  // look -> the level the hand-set headings in styled sections drawn so hold; 0 for two
    for (std::size_t k = *first_styled; k < order.size(); ++k)
        if (order[k].hand_set && order[k].section) {
            auto [it, added] = fellows.emplace(order[k].look, order[k].h->level);
            if (!added && it->second != order[k].h->level) it->second = 0;
        }
    for (std::size_t k = 0; k < *first_styled; ++k) {
        if (!order[k].section) continue;
        const auto same = fellows.find(order[k].look);
        if (same == fellows.end() || same->second == 0 || same->second < order[k].h->level) continue;
        const int level = same->second;
        std::vector<HeadingLevel*> under;
        std::set<int> their_levels;
        for (std::size_t m = k + 1; m < order.size(); ++m) {
            HeadingLevel& h = *order[m].h;
            if (order[m].hand_set ? h.level <= level : h.level < level || h.level <= top_styled) break;
            if (order[m].hand_set || !order[m].section || h.level > level) continue;
            if (order[m].look == order[k].look) break;  // its fellow, drawn as it is
            under.push_back(&h);
            their_levels.insert(h.level);
        }
        if (under.empty()) continue;
        order[k].h->level = level;
        for (HeadingLevel* h : under)
            h->level = std::min(9, level + 1 + static_cast<int>(std::distance(their_levels.begin(), their_levels.find(h->level))));
    }
}

// A heading set by hand whose number is deeper than the one of a heading
// above it ("5.1" under "5.") stands that many levels below it.
void place_by_number_depth(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    struct Numbered {
        std::size_t depth;
        int level;
    };
    std::vector<Numbered> above;
    for (const docx::Paragraph& p : paras) {
        auto it = at.find(p.element());
        if (it == at.end()) continue;
        HeadingLevel& h = map[it->second].second;
        const std::optional<std::size_t> depth = formatting::number_depth(p, text::strip(p.text()));
        if (!depth) continue;
        if (h.is_pseudo)
            for (auto up = above.rbegin(); up != above.rend(); ++up)
                if (up->depth < *depth) {
                    h.level = std::max(h.level, std::min(9, up->level + static_cast<int>(*depth - up->depth)));
                    break;
                }
        above.push_back({*depth, h.level});
    }
}

// Where the paper numbers its sections ("1. INTRODUCTION", "2. METHOD"),
// one level for all, counting up without starting again, a heading set by hand without a number at their level,
// inside a numbered section, stands under it: "Cipher" and
// "CYPHER METHODS:" under "1. INTRODUCTION". A line whose words name a
// part of the paper ("References", "Appendix A") or a closing section
// ("Conclusion") is none of them, and ends the section.
void place_under_numbered_sections(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    std::vector<std::pair<HeadingLevel*, std::optional<std::size_t>>> order;
    std::vector<const docx::Paragraph*> order_paras;
    std::set<int> top_levels;
    std::size_t tops = 0;
    std::optional<std::int64_t> typed;  // the last typed number of a section
    bool counted = true;                // the typed numbers count up by one, never again from the start
    for (const docx::Paragraph& p : paras) {
        auto it = at.find(p.element());
        if (it == at.end()) continue;
        const std::string t = text::strip(p.text());
        const std::optional<std::size_t> depth = formatting::number_depth(p, t);
        order.push_back({&map[it->second].second, depth});
        order_paras.push_back(&p);
        if (depth != 1u) continue;
        ++tops;
        top_levels.insert(map[it->second].second.level);
        if (const std::optional<formatting::SectionNumber> n = formatting::parse_section_number(t)) {
            counted = counted && (!typed || n->front() == *typed + 1);
            typed = n->front();
        }
    }
    if (tops < 2 || top_levels.size() != 1 || !counted) return;
    const int top = *top_levels.begin();
    bool inside = false;
    for (std::size_t k = 0; k < order.size(); ++k) {
        HeadingLevel& h = *order[k].first;
        if (order[k].second) {
            inside = *order[k].second == 1u || inside;
            continue;
        }
        if (formatting::names_a_section(order_paras[k]->text()) || names_a_closing_section(order_paras[k]->text())) {
            inside = false;
            continue;
        }
        // A heading above the numbered ones opens a part they stand in.
        if (h.level < top) inside = false;
        if (inside && h.is_pseudo && h.level == top) h.level = top + 1;
    }
}

// Headings set by hand inside an appendix stand below its heading: from
// an appendix heading to the next one, a back-matter title or the end,
// a heading set by hand at the appendix heading's level or above it takes
// the level under it.
void place_under_appendices(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    int appendix = 0;  // the level of the appendix heading above, 0 for none
    for (const docx::Paragraph& p : paras) {
        auto it = at.find(p.element());
        if (it == at.end()) continue;
        HeadingLevel& h = map[it->second].second;
        const std::string text = p.text();
        if (formatting::names_an_appendix(text)) {
            appendix = h.level;
            continue;
        }
        if (FORMATTABLE_MATTER_TITLES.contains(formatting::norm_matter_title(text))) {
            appendix = 0;
            continue;
        }
        if (appendix > 0 && h.is_pseudo && h.level <= appendix) h.level = std::min(9, appendix + 1);
    }
}

// Where a paragraph's first line starts, from the margin; nullopt when it
// cannot be read, and for a numbered line, whose number is drawn where its
// text would not be.
std::optional<docx::Emu> first_line_start(const docx::Paragraph& p) {
    try {
        if (formatting::draws_list_label(p) || formatting::parse_section_number(p.text())) return std::nullopt;
        return formatting::effective_left_indent(p).value_or(0) + formatting::effective_first_line_indent(p).value_or(0);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A heading set by hand further in than the one of its level above it,
// with no heading of a level above theirs between, stands a level below it
// (a run-in level set in under a flush one: "Listening", then "Matriarch"
// set in by half an inch).
void place_set_in_below(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    constexpr docx::Emu FURTHER = docx::EMU_PER_INCH / 5;
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    std::map<int, docx::Emu> outer;  // level -> where the last heading kept at it starts
    for (const docx::Paragraph& p : paras) {
        auto it = at.find(p.element());
        if (it == at.end()) continue;
        HeadingLevel& h = map[it->second].second;
        const int level = h.level;
        outer.erase(outer.upper_bound(level), outer.end());
        const std::optional<docx::Emu> start = first_line_start(p);
        if (!start) continue;
        if (const auto kept = outer.find(level); h.is_pseudo && kept != outer.end() && *start >= kept->second + FURTHER) {
            h.level = std::min(9, level + 1);
            continue;
        }
        outer[level] = *start;
    }
}

// Headings set by hand in one look, numbered in different kinds ("I.",
// "A.", "1."), stand one level to a kind (number_kinds.h).
void place_by_number_kind(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    std::vector<docx::Paragraph> headings;
    std::vector<std::size_t> entries;
    std::vector<int> levels;
    std::vector<bool> hand_set;
    for (const docx::Paragraph& p : paras)
        if (auto it = at.find(p.element()); it != at.end()) {
            headings.push_back(p);
            entries.push_back(it->second);
            levels.push_back(map[it->second].second.level);
            hand_set.push_back(!formatting::heading_level(p));
        }
    const std::vector<int> nested = formatting::nest_by_number_kind(headings, levels, hand_set);
    for (std::size_t k = 0; k < entries.size(); ++k) map[entries[k]].second.level = nested[k];
}

// The paragraph's style is a heading style by its name.
bool in_heading_style(const docx::Paragraph& p) {
    try {
        const std::optional<docx::Style> style = p.style();
        return style && formatting::heading_level_from_name(style->name()).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// A paper whose top levels are set by hand, with a heading style here and
// there below them, draws its styled headings as one of its hand-set
// levels: a line in Heading 3 set bold at the size of the hand-set top
// level stands at that level, a "1." line in Heading 4 at the size of the
// hand-set "1." lines at theirs. Only where no styled heading stands at the
// top and the look names one hand-set level alone.
void place_styled_as_hand_set(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    struct Drawn {
        long size = -1;  // half-points
        bool bold = false;
        bool italic = false;
        int alignment = 0;
        std::string prefix;
    };
    const auto drawn = [](const docx::Paragraph& p) -> std::optional<Drawn> {
        try {
            std::vector<docx::Run> runs;
            for (const docx::Run& r : p.runs())
                if (!text::strip(r.text()).empty()) runs.push_back(r);
            const std::optional<double> size = formatting::font_size_hint(p);
            if (runs.empty() || !size) return std::nullopt;
            Drawn d;
            d.size = std::lround(*size * 2);
            d.bold = formatting::run_bool_with_style(runs, p, formatting::OnOffProp::Bold).value_or(false);
            d.italic = formatting::run_bool_with_style(runs, p, formatting::OnOffProp::Italic).value_or(false);
            d.alignment = static_cast<int>(formatting::effective_alignment(p));
            std::optional<std::string> prefix = formatting::detect_number_prefix(text::strip(p.text()));
            if (!prefix) prefix = formatting::drawn_number_prefix(p);
            d.prefix = prefix.value_or("");
            return d;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    // Look -> the hand-set level drawn so; 0 where two levels are.
    std::map<std::tuple<long, bool, bool, int>, int> by_weight;
    std::map<std::pair<long, std::string>, int> by_number;
    const auto note = [](auto& table, const auto& key, int level) {
        auto [it, added] = table.emplace(key, level);
        if (!added && it->second != level) it->second = 0;
    };
    std::vector<std::pair<std::size_t, Drawn>> styled;
    for (const docx::Paragraph& p : paras) {
        auto it = at.find(p.element());
        if (it == at.end()) continue;
        const int level = map[it->second].second.level;
        // Levels written as a paragraph's own outline level (a fix writes
        // them on the headings it sets by hand) are the hand-set ones' still.
        const bool declared = in_heading_style(p);
        if (declared && level == 1) return;
        if (!opens_a_section(p.text())) continue;
        const std::optional<Drawn> d = drawn(p);
        if (!d) continue;
        if (declared) {
            styled.push_back({it->second, *d});
            continue;
        }
        if (d->prefix.empty())
            note(by_weight, std::tuple{d->size, d->bold, d->italic, d->alignment}, level);
        else
            note(by_number, std::pair{d->size, d->prefix}, level);
    }
    if (by_weight.empty() && by_number.empty()) return;
    for (const auto& [entry, d] : styled) {
        int level = 0;
        if (d.prefix.empty()) {
            if (auto it = by_weight.find({d.size, d.bold, d.italic, d.alignment}); it != by_weight.end())
                level = it->second;
        } else if (auto it = by_number.find({d.size, d.prefix}); it != by_number.end()) {
            level = it->second;
        }
        if (level > 0) map[entry].second.level = level;
    }
}

// An acknowledgment's title set in a heading style that no heading of the
// text shares stands at the paper's top level, as the unnumbered sections
// closing a paper do, whatever level the style names (a template's
// Heading 5 kept for it). The reference heading has a writer of its own.
void place_closing_titles_at_top(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    static const std::set<std::string> CLOSING = {"acknowledgment", "acknowledgments", "acknowledgement",
                                                  "acknowledgements", "致谢"};
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    std::map<std::string, std::vector<std::size_t>> closing;  // style -> its closing titles
    std::set<std::string> text_styles;                         // styles a heading of the text stands in
    for (const docx::Paragraph& p : paras) {
        auto it = at.find(p.element());
        if (it == at.end() || !formatting::heading_level(p)) continue;
        const std::string style = p.style_id().value_or("");
        const std::string title = formatting::norm_matter_title(p.text());
        if (CLOSING.count(title))
            closing[style].push_back(it->second);
        else if (std::find(std::begin(formatting::MATTER_TITLES), std::end(formatting::MATTER_TITLES), title) ==
                 std::end(formatting::MATTER_TITLES))
            text_styles.insert(style);
    }
    for (const auto& [style, entries] : closing)
        if (!text_styles.count(style))
            for (std::size_t k : entries) map[k].second.level = 1;
}

// What each heading's reading rests on, read over the whole map in
// document order (a look counts as repeated where another heading of the
// map has it).
void mark_what_each_rests_on(const std::vector<docx::Paragraph>& paras, HeadingLevelMap& map) {
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    std::vector<std::size_t> positions, entries;
    std::vector<bool> declared;
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (auto it = at.find(paras[i].element()); it != at.end()) {
            positions.push_back(i);
            entries.push_back(it->second);
            declared.push_back(!map[it->second].second.is_pseudo);
        }
    const std::vector<formatting::ReadingBasis> bases = formatting::heading_bases(paras, positions, declared);
    for (std::size_t k = 0; k < entries.size(); ++k) map[entries[k]].second.basis = bases[k];
}

// The kind of the number a heading opens with, typed or drawn by Word's
// numbering ("number", "upper_letter", ...); "" for none.
std::string number_kind_of(const docx::Paragraph& p) {
    std::optional<std::string> kind = formatting::detect_number_prefix(text::strip(p.text()));
    if (!kind) kind = formatting::drawn_number_prefix(p);
    return kind.value_or("");
}

// Run-in headings opening paragraphs of text, each at the level under the
// heading that opens its section, the paper's own hierarchy counting down
// from it; one numbered as the numbered heading above it ("3." after a
// "2." on a line of its own) stands beside it, and a bold italic one under
// a bold one of its section. Sure where the paper opens two paragraphs or
// more so, or a heading stands above it; else a guess the fix leaves.
void add_run_in_headings(const std::vector<docx::Paragraph>& paras, const ElementSet& excluded,
                         const std::vector<bool>& items, HeadingLevelMap& map) {
    ElementSet skip = excluded;
    for (const auto& [element, level] : map) skip.insert(element);
    // The abstract's paragraphs are the abstract's (a structured abstract's
    // "Objective:" labels head no section of the text).
    try {
        const structure::AbstractSection abs = structure::find_abstract_section(paras);
        for (int i : abs.body)
            if (i >= 0 && static_cast<std::size_t>(i) < paras.size()) skip.insert(paras[static_cast<std::size_t>(i)].element());
    } catch (const std::exception&) {
    }
    const std::vector<formatting::RunInHeading> found = formatting::plain_run_in_headings(paras, skip, items);
    if (found.empty()) return;
    std::unordered_map<docx::Element, std::size_t> at;
    for (std::size_t k = 0; k < map.size(); ++k) at.emplace(map[k].first, k);
    // A section is not parted in one: a run-in heading alone in the section
    // of a heading below the paper's top level, one of two or more fellows
    // under their parent, is one more of those fellows.
    std::vector<bool> beside(found.size(), false);
    {
        int top = 10;
        for (const auto& [element, h] : map) top = std::min(top, h.level);
        std::vector<int> fellows(11, 0);  // level -> headings at it since the last one above it
        std::optional<int> section;
        bool among_fellows = false;
        std::vector<std::size_t> in_section;  // the run-ins found in the current section
        const auto close = [&] {
            if (in_section.size() == 1 && among_fellows) beside[in_section.front()] = true;
            in_section.clear();
        };
        std::size_t next = 0;
        for (std::size_t i = 0; i < paras.size() && next < found.size(); ++i) {
            if (auto it = at.find(paras[i].element()); it != at.end()) {
                close();
                const int level = std::clamp(map[it->second].second.level, 1, 9);
                ++fellows[static_cast<std::size_t>(level)];
                std::fill(fellows.begin() + level + 1, fellows.end(), 0);
                section = level;
                among_fellows = level > top && fellows[static_cast<std::size_t>(level)] >= 2;
                continue;
            }
            if (found[next].index == i) in_section.push_back(next++);
        }
        close();
    }
    std::vector<std::pair<docx::Element, HeadingLevel>> added;
    std::optional<int> section;  // the level of the heading above
    std::string section_kind;    // the kind of its number
    int bold_run_in = 0;         // a bold run-in heading's level in that section, 0 for none
    std::size_t next = 0;
    for (std::size_t i = 0; i < paras.size() && next < found.size(); ++i) {
        if (auto it = at.find(paras[i].element()); it != at.end()) {
            section = map[it->second].second.level;
            section_kind = number_kind_of(paras[i]);
            bold_run_in = 0;
            continue;
        }
        if (found[next].index != i) continue;
        const bool stands_beside = beside[next];
        const formatting::RunInOpening& opening = found[next++].opening;
        int level = section.value_or(0) + 1;
        if (section && (stands_beside || (!section_kind.empty() && number_kind_of(paras[i]) == section_kind)))
            level = *section;
        else if (opening.italic && bold_run_in > 0)
            level = bold_run_in + 1;
        else if (!opening.italic)
            bold_run_in = level;
        HeadingLevel h{std::min(9, level), true};
        h.run_in = true;
        h.basis = found.size() > 1 ? formatting::ReadingBasis::repeated_look
                  : section        ? formatting::ReadingBasis::set_apart
                                   : formatting::ReadingBasis::one_look;
        added.push_back({paras[i].element(), h});
    }
    map.insert(map.end(), added.begin(), added.end());
}

}  // namespace

HeadingLevelMap assign_heading_levels(const docx::Document& doc, const TargetProfile& target,
                                      const ElementSet& exclude_ps) {
    const bool levels_set = target.heading_levels && *target.heading_levels != 0;
    if (!levels_set && target.heading_formats.empty()) return {};
    return heading_level_map(doc, exclude_ps);
}

HeadingLevelMap heading_level_map(const docx::Document& doc, const ElementSet& exclude_ps) {
    HeadingLevelMap map;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    ElementSet excluded = exclude_ps;
    if (const std::optional<int> title = locators::doc_title_index(doc);
        title && *title >= 0 && static_cast<std::size_t>(*title) < paras.size())
        excluded.insert(paras[static_cast<std::size_t>(*title)].element());

    // Levels as the check reads them: headings drawn alike at one level.
    const std::vector<std::optional<int>> levels = formatting::drawn_heading_levels(paras);
    std::vector<docx::Paragraph> candidates;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Paragraph& p = paras[i];
        if (para_has_field(p) || excluded.contains(p.element())) continue;
        // The contents' heading has a writer of its own.
        if (locators::is_toc_heading(p)) continue;
        // Text in a heading style is no heading, unless it opens with one run in.
        if (formatting::is_long_heading_styled(p) && !formatting::run_in_heading_runs(p)) continue;
        // A heading needs text: an empty paragraph in a heading style (often
        // the one carrying a section break) is left exactly as it is.
        if (text::strip(p.text()).empty()) continue;
        if (const std::optional<int> level = levels[i])
            map.push_back({p.element(), {*level, false}});
        else
            candidates.push_back(p);
    }
    const std::vector<bool> items = formatting::list_items(paras);
    if (candidates.empty()) {
        add_run_in_headings(paras, excluded, items, map);
        return map;
    }

    formatting::LevelMap labels;
    const formatting::LevelMap pseudo = formatting::structural_heading_map(candidates, std::nullopt, excluded, &labels);
    ElementSet list_items;
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (items[i]) list_items.insert(paras[i].element());
    for (const docx::Paragraph& p : candidates) {
        if (const std::optional<int> level = pseudo.find(p.element()))
            map.push_back({p.element(), {*level, true}});
        else if (!list_items.contains(p.element()) &&
                 (names_formattable_matter_title(p.text()) ||
                  (formatting::names_an_appendix_alone(p.text()) && formatting::has_heading_line_shape(p))))
            map.push_back({p.element(), {1, true}});
    }
    place_by_number_kind(paras, map);
    place_styled_as_hand_set(paras, map);
    place_closing_titles_at_top(paras, map);
    place_below_their_sections(paras, map);
    place_opening_hand_set_by_fellows(paras, map);
    place_by_number_depth(paras, map);
    place_under_numbered_sections(paras, map);
    place_under_appendices(paras, map);
    place_set_in_below(paras, map);
    mark_what_each_rests_on(paras, map);
    add_run_in_headings(paras, excluded, items, map);
    // A bold label set as the headings are, over no text of its own, is
    // left as its author set it: neither a heading's format nor the text's.
    for (const auto& [element, level] : labels) {
        HeadingLevel h{level, true};
        h.basis = formatting::ReadingBasis::label_line;
        map.push_back({element, h});
    }
    return map;
}

}  // namespace mq::engine::fixer
