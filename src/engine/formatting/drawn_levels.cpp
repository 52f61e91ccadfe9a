// Headings drawn alike get one level (see drawn_alike_levels in
// heading_levels.h).
//
// Only paragraphs whose level does not come from a heading style's name can
// differ from their look-alikes: every paragraph of such a style has the
// style's level already. So the groups are made of the paragraphs levelled
// by an outline level (their own or their style's) and of the unlevelled
// lines of a heading's shape that look like them.
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <utility>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/regex.h"
#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/list_items.h"
#include "engine/formatting/restyled_headings.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/structural_map.h"
#include "engine/formatting/style_chain.h"
#include "engine/locators/captions.h"
#include "engine/locators/page_breaks.h"
#include "engine/structure/list_memo.h"

namespace mq::engine::formatting {

namespace {

const LazyRegex WORD_NUMBER{R"(^([^\W\d_]+)\s+(?:\d+|[IVXLC]+)\b)"};
const LazyRegex DECIMAL{R"(^(\d+(?:\.\d+)*)([.)]?)(?=\s))"};
const LazyRegex ROMAN{R"(^[IVXLC]+\.(?=\s))"};
const LazyRegex LETTER{R"(^[A-Z]\.(?=\s))"};
const LazyRegex SMALL_LETTER{R"(^\(?[a-z]\)(?=\s))"};
const LazyRegex CJK_NUMBER{R"(^[一二三四五六七八九十]+[、.．])"};

// The label a heading opens with, its number left out: "Part 1: Reflection"
// and "Part 3: Care" give "part #", "2.1 Sample" gives "#.#", "IV. Method"
// "I.", "A. Scope" "A.", "b) Data" "a)", "一、引言" "一、"; a heading
// without a label gives "".
std::string text_pattern(std::string_view text) {
    if (auto m = WORD_NUMBER->match(text)) return text::lower(m->str(1)) + " #";
    if (auto m = DECIMAL->match(text)) {
        std::string shape = "#";
        for (char c : m->str(1))
            if (c == '.') shape += ".#";
        return shape + m->str(2);
    }
    if (ROMAN->match(text)) return "I.";
    if (LETTER->match(text)) return "A.";
    if (SMALL_LETTER->match(text)) return "a)";
    if (CJK_NUMBER->match(text)) return "一、";
    return "";
}

char tri(std::optional<bool> v) { return v ? (*v ? '1' : '0') : '-'; }

// Hundredths of an inch, so that values Word draws alike compare equal.
std::string hundredths(std::optional<docx::Emu> emu) {
    if (!emu) return "-";
    return std::to_string(std::llround(static_cast<double>(*emu) * 100.0 / static_cast<double>(docx::EMU_PER_INCH)));
}

struct Look {
    std::string key;     // style, direct look and label pattern in one text
    bool set_apart = false;  // bold, italic, underlined or in capitals
};

// How the page draws the paragraph, as far as two headings are told apart
// by it; nullopt when it cannot be read.
std::optional<Look> look_of(const docx::Paragraph& para, const std::string& text) {
    try {
        std::vector<docx::Run> runs;
        for (const docx::Run& r : para.runs())
            if (!text::strip(r.text()).empty()) runs.push_back(r);
        if (runs.empty()) return std::nullopt;
        const docx::FontView first = runs.front().font();
        const std::optional<docx::Style> style = detail::paragraph_style(para);
        const std::optional<bool> bold = run_bool_with_style(runs, para, OnOffProp::Bold);
        const std::optional<bool> italic = run_bool_with_style(runs, para, OnOffProp::Italic);
        const std::string underline = first.underline().value_or("none");
        const docx::Element caps = first.rpr().child(docx::w("caps"));
        const bool all_caps = caps && caps.attr(docx::w("val")).value_or("1") != "0" &&
                              caps.attr(docx::w("val")).value_or("1") != "false";
        const bool small_caps = first.small_caps().value_or(false);
        const std::optional<double> size = font_size_hint(para);

        Look look;
        const char sep = '\x1f';
        look.key = (style ? style->style_id().value_or("") : std::string()) + sep +
                   std::to_string(static_cast<int>(effective_alignment(para))) + sep + tri(bold) + tri(italic) +
                   (all_caps ? 'C' : '-') + (small_caps ? 'S' : '-') + sep + underline + sep +
                   (size ? std::to_string(std::lround(*size * 2)) : "-") + sep + first.name().value_or("") + sep +
                   first.style_id().value_or("") + sep + hundredths(effective_left_indent(para)) + sep +
                   hundredths(effective_first_line_indent(para)) + sep + (draws_list_label(para) ? 'L' : '-') +
                   sep + text_pattern(text);
        look.set_apart = bold == true || italic == true || underline != "none" || all_caps || small_caps;
        return look;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool is_matter_title(std::string_view text) {
    const std::string norm = norm_matter_title(text);
    return std::find(std::begin(MATTER_TITLES), std::end(MATTER_TITLES), norm) != std::end(MATTER_TITLES);
}

// The level the paragraph's style gives by its name; nullopt when the
// style is no heading style by name. Never fails.
std::optional<int> style_name_level(const docx::Paragraph& para) {
    try {
        const std::optional<docx::Style> style = detail::paragraph_style(para);
        return heading_level_from_name(style ? style->name() : std::nullopt);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The paragraph's style names the paper's title ("Title"). Never fails.
bool in_title_style(const docx::Paragraph& para) { return in_doc_title_style(para); }

struct Group {
    std::vector<std::size_t> members;
    std::optional<int> style_level;  // the style's own outline level
    std::map<int, int> votes;        // level -> members that have it
    bool set_apart = false;
};

int winning_level(const Group& g) {
    if (g.style_level) return *g.style_level;
    int best = g.votes.begin()->first, most = 0;
    for (const auto& [level, count] : g.votes)  // ascending: the first of equals wins
        if (count > most) best = level, most = count;
    return best;
}

}  // namespace

std::string heading_label_pattern(std::string_view text) { return text_pattern(text); }

namespace {
constexpr std::size_t OPENING_PAGE_WINDOW = 40;
const LazyRegex PAGE_SENTENCE_END{R"([.?!。？！]["'”’)]?$)"};
}  // namespace


std::size_t opening_page_without_text(const std::vector<docx::Paragraph>& paras) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < paras.size() && i < OPENING_PAGE_WINDOW; ++i) {
        try {
            texts.push_back(text::strip(paras[i].text()));
        } catch (const std::exception&) {
            texts.emplace_back();
        }
    }
    for (std::size_t i = 1; i < paras.size() && i < OPENING_PAGE_WINDOW; ++i) {
        const std::string& t = texts[i - 1];
        const std::size_t length = text::length(t);
        if (length > 200 || (length > 100 && PAGE_SENTENCE_END->search(t))) return 0;
        try {
            if (locators::page_break_written_at(paras, i)) return i;
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

namespace {

// Lines at one heading level that follow one another with no text under
// any, announced by the line above ("... includes 4 parts:") and closed by
// a heading of a level above theirs (or the end): the items the sentence
// announces, set in a heading style, and no headings.
void drop_announced_items(const std::vector<docx::Paragraph>& paras, std::vector<std::optional<int>>& levels) {
    std::vector<std::size_t> lines;  // the paragraphs with text
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        std::string t;
        try {
            t = text::strip(paras[i].text());
        } catch (const std::exception&) {
        }
        if (t.empty()) continue;
        lines.push_back(i);
        texts.push_back(std::move(t));
    }
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::optional<int> level = levels[lines[k]];
        if (!level || levels[lines[k - 1]]) continue;
        if (!text::endswith(texts[k - 1], ":") && !text::endswith(texts[k - 1], "：")) continue;
        std::size_t end = k;
        while (end < lines.size() && levels[lines[end]] == level) ++end;
        if (end - k < 2) continue;
        if (end < lines.size() && !(levels[lines[end]] && *levels[lines[end]] < *level)) continue;
        for (std::size_t m = k; m < end; ++m) levels[lines[m]].reset();
        k = end;
    }
}

std::set<int> levels_in_use(const std::vector<std::optional<int>>& levels) {
    std::set<int> used;
    for (const std::optional<int>& l : levels)
        if (l) used.insert(*l);
    return used;
}

// How a heading in a heading style looks beside the others of its style:
// bold or not, in capitals or not; nullopt when it cannot be read.
std::optional<std::pair<bool, bool>> style_member_look(const docx::Paragraph& para) {
    try {
        std::vector<docx::Run> runs;
        for (const docx::Run& r : para.runs())
            if (!text::strip(r.text()).empty()) runs.push_back(r);
        if (runs.empty()) return std::nullopt;
        return std::pair{run_bool_with_style(runs, para, OnOffProp::Bold).value_or(false),
                         text::isupper(text::strip(para.text()))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string style_id_of(const docx::Paragraph& para) {
    try {
        const std::optional<docx::Style> style = detail::paragraph_style(para);
        return style ? style->style_id().value_or("") : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// "Section 1", "Section 2", ... counted up by one through the paper.
const LazyRegex WORD_NUMBERED{R"(^([^\W\d_]+)\s+(\d+)\b)"};

// Headings numbered in words in one count ("Section 1" ... "Section 6"),
// set in heading styles of more than one level, one of them repeated, are
// one level of the paper: the highest their styles give. Marks the
// headings moved.
void join_word_numbered(const std::vector<docx::Paragraph>& paras, const ListReading& lists,
                        std::vector<std::optional<int>>& levels, std::vector<bool>& moved) {
    std::map<std::string, std::vector<std::pair<std::size_t, long>>> counts;  // word -> (paragraph, number)
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!levels[i] || lists.chain[i] || !style_name_level(paras[i])) continue;
        std::string t;
        try {
            t = text::strip(paras[i].text());
        } catch (const std::exception&) {
            continue;
        }
        if (text::length(t) > 40) continue;
        const auto m = WORD_NUMBERED->match(t);
        if (!m || m->str(2).size() > 3) continue;
        counts[text::lower(m->str(1))].push_back({i, std::stol(m->str(2))});
    }
    for (const auto& [word, members] : counts) {
        if (members.size() < 3 || members.front().second != 1) continue;
        bool counted = true;
        std::set<int> used;
        for (std::size_t k = 0; k < members.size(); ++k) {
            counted = counted && (k == 0 || members[k].second == members[k - 1].second + 1);
            used.insert(*levels[members[k].first]);
        }
        // Set in one style again and again, and in another now and then:
        // one style to a number ("Heading 1", "Heading 2", ...) is a count
        // of the styles, no count of sections.
        std::map<int, std::size_t> per_level;
        for (const auto& [i, number] : members) ++per_level[*levels[i]];
        const bool repeated = std::any_of(per_level.begin(), per_level.end(), [](const auto& l) { return l.second > 1; });
        if (!counted || used.size() < 2 || !repeated) continue;
        for (const auto& [i, number] : members)
            if (*levels[i] != *used.begin()) {
                levels[i] = *used.begin();
                moved[i] = true;
            }
    }
}

// A part named by a small letter alone ("a", "b.", "(c)"), or by one and
// its title ("b) Results").
const LazyRegex LETTERED_PART{R"(^\(?([a-z])(?:[.)](?:\s.*)?)?$)"};

std::optional<char> part_letter(const docx::Paragraph& para) {
    try {
        const std::string t = text::strip(para.text());
        if (text::length(t) > 40) return std::nullopt;
        const auto m = LETTERED_PART->match(t);
        if (!m) return std::nullopt;
        return m->str(1).front();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The parts of a section lettered on ("a", then "b") are one level: a part
// that follows the one lettered before it, with no heading between, stands
// at its level whatever heading style it was set in ("b" in Heading 2 after
// "a" in Heading 3).
void join_lettered_parts(const std::vector<docx::Paragraph>& paras, const ListReading& lists,
                         std::vector<std::optional<int>>& levels) {
    char last = 0;  // the letter of the heading above, 0 where it has none
    int last_level = 0;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!levels[i]) continue;
        const char letter = lists.chain[i] || !style_name_level(paras[i]) ? 0 : part_letter(paras[i]).value_or(0);
        if (letter != 0 && last != 0 && letter == last + 1) levels[i] = last_level;
        last = letter;
        last_level = *levels[i];
    }
}

// A heading style whose headings a stronger reading puts at another level
// than the style's name gives is that level's style in this paper: the
// chain of the paper's headings ("1. INTRODUCTION" in Heading 3 numbered
// as "2. LITERATURE REVIEW" is, the top level, where no other heading style
// holds that level), or the count of headings numbered in words (most of
// the style's headings). Its other headings, outside every chain, that look
// as those do ("CONCLUSION", bold capitals in Heading 3) stand at that level
// too. A style moved to more than one level, or whose chained headings keep
// its own level, says nothing.
void follow_moved_style_members(const std::vector<docx::Paragraph>& paras, const ListReading& lists,
                                const std::vector<bool>& word_moved, std::vector<std::optional<int>>& levels) {
    struct Moved {
        std::set<int> to;
        bool kept = false, chained = false;
        std::size_t moved = 0, members = 0;
        std::set<std::pair<bool, bool>> looks;
    };
    std::map<std::string, Moved> styles;
    std::map<int, std::set<std::string>> held;  // level -> the styles whose headings stand at their own level
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!levels[i]) continue;
        const std::optional<int> own = style_name_level(paras[i]);
        if (!own) continue;
        const std::string id = style_id_of(paras[i]);
        if (id.empty()) continue;
        if (*levels[i] == *own) held[*own].insert(id);
        Moved& m = styles[id];
        ++m.members;
        if (!lists.chain[i] && !word_moved[i]) continue;
        if (*levels[i] == *own) {
            m.kept = m.kept || lists.chain[i].has_value();
            continue;
        }
        m.to.insert(*levels[i]);
        m.chained = m.chained || lists.chain[i].has_value();
        ++m.moved;
        if (const auto look = style_member_look(paras[i])) m.looks.insert(*look);
    }
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (lists.chain[i] || word_moved[i] || !levels[i]) continue;
        const std::optional<int> own = style_name_level(paras[i]);
        if (!own || *levels[i] != *own) continue;
        const auto it = styles.find(style_id_of(paras[i]));
        if (it == styles.end()) continue;
        const Moved& m = it->second;
        if (m.kept || m.to.size() != 1 || (!m.chained && m.moved * 2 < m.members)) continue;
        // A chain that numbers another style's level: that style is the level's own.
        if (const auto h = held.find(*m.to.begin());
            m.chained && h != held.end() && std::any_of(h->second.begin(), h->second.end(),
                                                        [&](const std::string& other) { return other != it->first; }))
            continue;
        const auto look = style_member_look(paras[i]);
        if (look && m.looks.count(*look)) levels[i] = *m.to.begin();
    }
}

}  // namespace

namespace {

// The appendices' own heading ("Appendices") opens the part its appendices
// stand in: a declared heading that names an appendix under it, at its
// level or above, in a style of its own, stands one level below it, up to
// the next heading at that level that names none. A heading style draws one
// level, so the paper's other headings in an appendix's style (its sample
// in a template) stand there too; a style the text's own headings share, or
// the part's heading, keeps its level.
std::vector<std::optional<int>> with_appendices_in_their_part(const std::vector<docx::Paragraph>& paras,
                                                              std::vector<std::optional<int>> levels) {
    std::vector<std::string> texts(paras.size());
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!levels[i]) continue;
        try {
            texts[i] = paras[i].text();
        } catch (const std::exception&) {
        }
    }
    std::map<std::string, std::pair<int, int>> moved;  // style -> its level, the level in the part
    std::set<std::string> shared;                      // styles a heading naming no appendix stands in
    int part = 0;                                      // the level of the "Appendices" heading above, 0 for none
    std::string part_style;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!levels[i]) continue;
        const std::string id = style_id_of(paras[i]);
        const std::string norm = norm_matter_title(texts[i]);
        if (!names_an_appendix(texts[i])) shared.insert(id);
        if (norm == "appendices" || norm == "附录") {
            part = *levels[i];
            part_style = id;
            continue;
        }
        if (part == 0 || *levels[i] > part) continue;
        if (!names_an_appendix(texts[i])) {
            part = 0;
            continue;
        }
        if (id.empty() || id == part_style) continue;
        moved.emplace(id, std::pair{*levels[i], std::min(9, part + 1)});
    }
    for (const std::string& id : shared) moved.erase(id);
    if (moved.empty()) return levels;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!levels[i]) continue;
        const auto it = moved.find(style_id_of(paras[i]));
        if (it != moved.end() && *levels[i] == it->second.first) levels[i] = it->second.second;
    }
    return levels;
}

}  // namespace

std::vector<std::optional<int>> drawn_alike_levels(const std::vector<docx::Paragraph>& paras,
                                                   std::vector<std::optional<int>> levels) {
    levels.resize(paras.size());
    // What the paragraphs declared, before the readings below take levels
    // away: a level taken away is not given back by a chain.
    const std::vector<std::optional<int>> declared = levels;
    // A list item and a caption are no headings, whatever outline level
    // they carry.
    const ListReading lists = read_lists(paras);
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (levels[i] && (lists.item[i] || locators::is_caption_paragraph(paras[i]))) levels[i].reset();
    drop_announced_items(paras, levels);
    // An outline level on a cover or a title page makes no heading: its
    // lines are the page's own.
    const std::size_t opening_page = opening_page_without_text(paras);
    for (std::size_t i = 0; i < opening_page; ++i)
        if (levels[i] && !style_name_level(paras[i])) levels[i].reset();
    // Nor is the byline over the text, or the title over it, a heading.
    const ElementSet front = opening_front_lines(paras);
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (levels[i] && front.count(paras[i].element()) && !in_title_style(paras[i])) levels[i].reset();
    // Headings numbered by one chain: each level of the chain is one level
    // of headings. Where the styles of most of its members give them one
    // level, and none another, that level holds, for its members without a
    // level of their own too; a level of the chain none of whose members has
    // one stands one below the level the chain's level above holds; else the
    // chain's own level does.
    std::map<std::pair<std::string, int>, std::vector<std::size_t>> chain_levels;
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (lists.chain[i] && lists.chain_level[i] && (levels[i] || !declared[i]))
            chain_levels[{*lists.chain[i], *lists.chain_level[i]}].push_back(i);
    std::map<std::pair<std::string, int>, int> held;  // what each level of a chain was given
    // The levels the paper's heading styles hold, with the chains that
    // number them ("" for none).
    std::map<int, std::set<std::string>> style_held;
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (levels[i])
            if (const std::optional<int> named = style_name_level(paras[i]); named && *named == *levels[i])
                style_held[*named].insert(lists.chain[i].value_or(""));
    for (const auto& [key, members] : chain_levels) {
        std::optional<int> own;
        bool one_level = true;
        std::size_t with_own = 0;
        for (std::size_t i : members) {
            if (!levels[i]) continue;
            ++with_own;
            if (!own) own = levels[i];
            one_level = one_level && levels[i] == own;
        }
        int level = key.second;
        const std::string& chain = key.first;
        // A chain whose styled members all stand at another level than the
        // chain's, where a heading style of the paper holds the chain's:
        // the chain numbers the styled members' level.
        const bool numbers_styled_level = own && one_level && *own != key.second &&
                                          style_held.count(key.second) &&
                                          std::any_of(style_held[key.second].begin(), style_held[key.second].end(),
                                                      [&](const std::string& c) { return c != chain; }) &&
                                          std::all_of(members.begin(), members.end(), [&](std::size_t i) {
                                              return !levels[i] || style_name_level(paras[i]) == levels[i];
                                          });
        if (own && one_level && (with_own * 2 > members.size() || numbers_styled_level))
            level = *own;
        else if (const auto above = held.find({key.first, key.second - 1}); with_own == 0 && above != held.end())
            level = std::min(9, above->second + 1);
        for (std::size_t i : members) levels[i] = level;
        held[key] = level;
    }
    {
        const std::set<int> before = levels_in_use(levels);
        std::vector<bool> word_moved(paras.size(), false);
        join_word_numbered(paras, lists, levels, word_moved);
        join_lettered_parts(paras, lists, levels);
        follow_moved_style_members(paras, lists, word_moved, levels);
        // A level its headings all left is no level of the paper: those below close up.
        const std::set<int> after = levels_in_use(levels);
        for (auto level = before.rbegin(); level != before.rend(); ++level)
            if (!after.count(*level))
                for (std::optional<int>& l : levels)
                    if (l && *l > *level) --*l;
    }
    // A heading its author drew by hand as the paper's headings of another
    // level are drawn, unlike those of its own style, stands at that level.
    for (const RestyledHeading& r : restyled_headings(paras, declared))
        if (r.drawn_level && levels[r.index] == declared[r.index]) levels[r.index] = r.drawn_level;
    std::vector<std::string> texts(paras.size());
    std::unordered_map<std::string, Group> groups;
    std::unordered_set<std::string> patterns;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!levels[i] || style_name_level(paras[i])) continue;
        try {
            texts[i] = text::strip(paras[i].text());
        } catch (const std::exception&) {
            continue;
        }
        const std::optional<Look> look = look_of(paras[i], texts[i]);
        if (!look) continue;
        Group& g = groups[look->key];
        if (g.members.empty()) {
            g.style_level = style_outline_level(paras[i]);
            g.set_apart = look->set_apart;
        }
        g.members.push_back(i);
        ++g.votes[*levels[i]];
        patterns.insert(text_pattern(texts[i]));
    }
    if (groups.empty()) return with_appendices_in_their_part(paras, std::move(levels));

    for (std::size_t i = opening_page; i < paras.size(); ++i) {
        if (levels[i]) continue;
        try {
            texts[i] = text::strip(paras[i].text());
        } catch (const std::exception&) {
            continue;
        }
        const std::string& t = texts[i];
        if (t.empty() || !is_standalone_heading_text(t) || is_label_only(t) || is_matter_title(t)) continue;
        // An outline level of its own that says body text is the author's word.
        if (paras[i].ppr().child(docx::w("outlineLvl"))) continue;
        if (!patterns.count(text_pattern(t))) continue;
        const std::optional<Look> look = look_of(paras[i], t);
        if (!look) continue;
        auto it = groups.find(look->key);
        if (it == groups.end() || !it->second.set_apart) continue;
        it->second.members.push_back(i);
    }
    for (const auto& [key, g] : groups) {
        const int level = winning_level(g);
        for (std::size_t i : g.members) levels[i] = level;
    }
    return with_appendices_in_their_part(paras, std::move(levels));
}

std::vector<std::optional<int>> drawn_heading_levels(const std::vector<docx::Paragraph>& paras) {
    // The read's heading measurements and the fix's heading levels ask it of
    // the same list; an edit of the body, its styles or its numbering starts
    // over.
    thread_local structure::ListMemo<std::vector<std::optional<int>>> memo;
    return memo(paras, [](const std::vector<docx::Paragraph>& list) {
        std::vector<std::optional<int>> levels;
        levels.reserve(list.size());
        for (const docx::Paragraph& p : list) levels.push_back(heading_level(p));
        return drawn_alike_levels(list, std::move(levels));
    });
}

}  // namespace mq::engine::formatting
