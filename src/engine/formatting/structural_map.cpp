#include "engine/formatting/structural_map.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/line_readings.h"
#include "engine/formatting/list_items.h"
#include "engine/formatting/look_headings.h"
#include "engine/formatting/numbering_memo.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/size_headings.h"
#include "engine/locators/captions.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::formatting {

namespace {

bool is_matter_title(std::string_view paragraph_text) {
    const std::string norm = norm_matter_title(paragraph_text);
    return std::find(std::begin(MATTER_TITLES), std::end(MATTER_TITLES), norm) != std::end(MATTER_TITLES);
}

struct NumberedRow {
    docx::Element element;
    SectionNumber number;
};

// What every heading map asks of a paragraph, each answer read on first
// use (line_readings.h).
struct LineFacts {
    std::optional<std::string> text;  // stripped
    std::optional<std::string> lowered;
    std::optional<bool> numbered, runs_on, upper_start;
    std::optional<std::optional<double>> label_size, bold_size;
    std::optional<std::optional<EmphasisedLine>> emphasised;
};

// The facts of one map's paragraphs, and of their neighbours in the body.
class Lines {
public:
    explicit Lines(const std::vector<docx::Paragraph>& paras) {
        thread_local LineReadings<LineFacts> kept;
        readings_ = &kept;
        facts_ = kept.of(paras);
        if (facts_.size() == paras.size()) return;
        // Paragraphs of more than one part: read for this map alone.
        readings_ = &fresh_;
        facts_.clear();
        for (const docx::Paragraph& p : paras) facts_.push_back(&fresh_.at(p.element()));
    }

    LineFacts& operator[](std::size_t i) { return *facts_[i]; }
    // A neighbour's, of the same part as the map's paragraphs.
    LineFacts& of(const docx::Element& el) { return readings_->at(el); }

private:
    LineReadings<LineFacts> fresh_;
    LineReadings<LineFacts>* readings_ = nullptr;
    std::vector<LineFacts*> facts_;
};

const std::string& stripped(LineFacts& f, const docx::Paragraph& para) {
    return known(f.text, [&] { return text::strip(para.text()); });
}

// A paragraph's stripped text in lower case, remembered while its text is
// unchanged: every heading map compares its candidates with the lines its
// caller keeps out, and the callers ask of the same paragraphs in turn.
std::string lowered(const docx::Paragraph& para, const std::string& stripped) {
    thread_local docx::NodeMemo<std::string> memo;
    const docx::Element el = para.element();
    return docx::recall_or_compute(memo, docx::MemoKey{el.node(), el.text_version(), nullptr, {}},
                                   [&] { return text::lower(stripped); });
}

// Neighbouring top-level numbers must count up by one or restart at 1.
bool top_sequence_holds(const std::vector<std::int64_t>& tops) {
    if (tops.size() < 2 || tops.front() != 1) return false;
    for (std::size_t i = 1; i < tops.size(); ++i) {
        const std::int64_t a = tops[i - 1];
        const std::int64_t b = tops[i];
        const bool next = a != std::numeric_limits<std::int64_t>::max() && b == a + 1;
        if (b != 1 && !next) return false;
    }
    return true;
}

// An affiliation line: a department, a university, an institute ...
const LazyRegex AFFILIATION{
    R"((?i)\b(departments?|universit(?:y|ies)|colleges?|schools?|institutes?|faculty|hospitals?|laborator(?:y|ies)|cent(?:er|re)s?)\b)"};
// Names joined in a byline: "Jane Doe, John Roe", "Jane Doe and John Roe".
const LazyRegex BYLINE_JOIN{R"(,\s*\p{Lu}|\s(and|&)\s+\p{Lu})"};
// An initial inside a name: "Julian E. Gerez".
const LazyRegex INITIAL{R"(\s\p{Lu}\.(\s|$))"};
// A sentence's end, closing quotes and brackets allowed.
const LazyRegex SENTENCE_END{R"([.?!。？！]["'”’)]?$)"};
const LazyRegex LOWER_START{R"(^\p{Ll})"};
const LazyRegex UPPER_START{R"(^[\p{Lu}\p{Lt}])"};
// The column line over a contents or a list of figures: labels set off by
// tabs, the last the page's ("Section<tab>Page", "Figure<tab>Page").
const LazyRegex PAGE_COLUMN_LINE{R"((?i)^[^\t]{1,30}(\t+[^\t]{1,30})*\t+(page|pages|page\s*no\.?|pg\.?|página|seite|页码|页)$)"};

// The column line is set off by tabs: a line without one is no such line,
// and most lines are asked without running the pattern.
bool is_page_column_line(const std::string& t) {
    return t.find('\t') != std::string::npos && PAGE_COLUMN_LINE->search(t);
}

// Running text: a paragraph of about three lines or more, or a sentence
// of fifteen words or more (a title may ask a question).
bool is_running_text(const std::string& t) {
    if (text::length(t) > 200) return true;
    std::size_t words = 1;
    for (char c : t) words += c == ' ' ? 1 : 0;
    return words >= 15 && text::endswith(t, ".");
}

// A line that reads as a person's name; never one that opens with a
// section's number ("A. Scope", "II. Method").
bool names_a_person(const std::string& t) {
    return !parse_section_number(t) && structure::reads_as_person_name(structure::person_name_text(t));
}

// The lines of the byline the paper opens with, read over the body itself
// (the caller may pass a part of it): among its first lines with text,
// above its first running text and its first styled heading, names with
// an initial, names joined by a comma or "and", names over an affiliation,
// and affiliations.
// They are front matter, never headings.
ElementSet opening_byline(const std::vector<docx::Paragraph>& paras) {
    ElementSet byline;
    if (paras.empty()) return byline;
    const docx::Element body = paras.front().element().parent();
    std::vector<std::pair<docx::Element, std::string>> lines;
    for (docx::Element e = body.first_child(); e && lines.size() < 8; e = e.next_sibling()) {
        if (!e.is(docx::w("p"))) continue;
        const docx::Paragraph p(e, paras.front().part());
        const std::string t = text::strip(p.text());
        if (t.empty()) continue;
        if (is_running_text(t)) break;
        // A styled heading ends it, one that names a person or an
        // affiliation aside.
        if (heading_level(p) && !lines.empty() && !AFFILIATION->search(t) && !names_a_person(t)) break;
        lines.push_back({e, t});
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& t = lines[k].second;
        if (AFFILIATION->search(t) && text::length(t) <= 120) {
            byline.insert(lines[k].first);
            continue;
        }
        if (!names_a_person(t)) continue;
        const std::string* next = k + 1 < lines.size() ? &lines[k + 1].second : nullptr;
        if (INITIAL->search(t) || BYLINE_JOIN->search(t) || (next && AFFILIATION->search(*next)))
            byline.insert(lines[k].first);
    }
    return byline;
}

// Whether a paragraph with text, or a table, stands in the body between
// two paragraphs (the caller may pass a part of the body).
bool text_between(const docx::Element& from, const docx::Element& to, const docx::Paragraph& like) {
    for (docx::Element e = from.next_sibling(); e && e != to; e = e.next_sibling()) {
        if (e.is(docx::w("tbl"))) return true;
        if (e.is(docx::w("p")) && !text::strip(docx::Paragraph(e, like.part()).text()).empty()) return true;
    }
    return false;
}

// A line that runs on from the paragraph above it in the body: it opens in
// lower case under a paragraph of text that ends no sentence.
bool runs_on(const docx::Paragraph& para, const std::string& t) {
    if (!LOWER_START->search(t)) return false;
    // It reads the paragraphs above it in the body alone, whatever list
    // the caller passes: every heading map asks it of the same lines.
    thread_local docx::NodeMemo<bool> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&] {
        for (docx::Element e = para.element().previous_sibling(); e; e = e.previous_sibling()) {
            if (e.is(docx::w("tbl"))) return false;
            if (!e.is(docx::w("p"))) continue;
            const std::string above = text::strip(docx::Paragraph(e, para.part()).text());
            // Above it, running text that ends no sentence (a heading above a
            // line labelled "c) ..." leaves it a line of its own).
            if (!above.empty())
                return text::length(above) > 80 && !SENTENCE_END->search(above) && !text::endswith(above, ":");
        }
        return false;
    });
}

// A numbered section line, its number typed or drawn as fixed text by its
// numbering (numbered_line_text).
bool is_numbered_line(const docx::Paragraph& para) {
    auto read = [&] {
        if (!fixed_number_label(para)) return is_section_heading_line(para);
        return is_section_heading_text(numbered_line_text(para));
    };
    // Every heading map asks it of its candidates for the procedure steps
    // and again for the numbered lines, and the maps share most candidates:
    // remembered. Where the state it is kept by cannot be read, it is read
    // afresh.
    thread_local NumberingMemo<bool> memo;
    try {
        return memo(para, read);
    } catch (const std::exception&) {
        return read();
    }
}

bool numbered(LineFacts& f, const docx::Paragraph& para) {
    return known(f.numbered, [&] {
        // A line numbered by its numbering reads as its number before its
        // text, which keeps the text's length and its end: a text too long
        // for a heading, or one that closes a sentence, is no numbered line
        // however it is numbered (most of the body's paragraphs).
        try {
            const std::string& t = stripped(f, para);
            if (!t.empty() && !has_standalone_heading_shape(t)) return false;
        } catch (const std::exception&) {
        }
        return is_numbered_line(para);
    });
}

// Numbered lines of one depth that follow one another with no text between
// are the steps of a procedure, not headings, however they are set (lines
// in a heading style aside).
std::vector<docx::Element> procedure_steps(const std::vector<docx::Paragraph>& paras, Lines& lines_of) {
    struct Numbered {
        std::size_t at;
        std::size_t depth;
    };
    std::vector<Numbered> lines;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!numbered(lines_of[i], paras[i]) || heading_level(paras[i])) continue;
        if (const std::optional<SectionNumber> n = parse_section_number(numbered_line_text(paras[i])))
            lines.push_back({i, n->size()});
    }
    std::vector<bool> step(lines.size(), false);
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k].depth == lines[k + 1].depth &&
            !text_between(paras[lines[k].at].element(), paras[lines[k + 1].at].element(), paras[lines[k].at]))
            step[k] = step[k + 1] = true;
    std::vector<docx::Element> out;
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (step[k]) out.push_back(paras[lines[k].at].element());
    return out;
}

// A heading set in a size tier whose number is deeper than the one of a
// heading above it ("5.1" under "5.") stands that many levels below it,
// whatever its size.
void place_by_number_depth(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                           const LevelMap& pseudo, LevelMap& map) {
    struct Numbered {
        std::size_t depth;
        int level;
    };
    std::vector<Numbered> above;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const std::optional<int> level = map.find(paras[i].element());
        if (!level) continue;
        const std::optional<std::size_t> depth = number_depth(paras[i], texts[i]);
        if (!depth) continue;
        int placed = *level;
        // A numbered line has its place by its number already.
        if (pseudo.contains(paras[i].element()))
            for (auto it = above.rbegin(); it != above.rend(); ++it)
                if (it->depth < *depth) {
                    placed = std::max(placed, std::min(9, it->level + static_cast<int>(*depth - it->depth)));
                    break;
                }
        if (placed != *level) map.set(paras[i].element(), placed);
        above.push_back({*depth, placed});
    }
}

// Labels set as headings: wholly bold short lines closed by a colon
// ("Introduction:", "Appendix A:"), each standing over a paragraph of text
// of its own, where the paper sets two or more so. A label over a list, a
// table or a line of its own introduces them, and heads nothing.
ElementSet label_headings(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                          const ElementSet& excluded, Lines& lines) {
    const std::vector<bool> items = list_items(paras, texts);
    ElementSet labels;
    for (std::size_t i = 0; i + 1 < paras.size(); ++i) {
        if (texts[i].empty() || excluded.count(paras[i].element()) ||
            !known(lines[i].label_size, [&]() -> std::optional<double> {
                // A label closes with its colon.
                if (!text::endswith(texts[i], ":") && !text::endswith(texts[i], "：")) return std::nullopt;
                return label_line_size(paras[i]);
            }))
            continue;
        std::size_t j = i + 1;
        while (j < paras.size() && texts[j].empty()) ++j;
        if (j == paras.size() || items[j] || text::length(texts[j]) <= 80 || text::endswith(texts[j], ":")) continue;
        // The text under it is the next thing in the body.
        if (text_between(paras[i].element(), paras[j].element(), paras[i])) continue;
        bool next_in_body = false;
        for (docx::Element e = paras[i].element().next_sibling(); e; e = e.next_sibling())
            if (e.is(docx::w("p")) || e.is(docx::w("tbl"))) {
                if (e == paras[j].element()) next_in_body = true;
                if (e.is(docx::w("tbl")) || !text::strip(docx::Paragraph(e, paras[i].part()).text()).empty()) break;
            }
        if (next_in_body) labels.insert(paras[i].element());
    }
    if (labels.size() < 2) labels.clear();
    return labels;
}

// The nearest paragraph with text beside `from` in the body, a table or
// the body's end ending the look (a null element then).
docx::Element text_neighbour(const docx::Element& from, const docx::Paragraph& like, bool forward) {
    for (docx::Element e = forward ? from.next_sibling() : from.previous_sibling(); e;
         e = forward ? e.next_sibling() : e.previous_sibling()) {
        if (e.is(docx::w("tbl"))) return {};
        if (e.is(docx::w("p")) && !text::strip(docx::Paragraph(e, like.part()).text()).empty()) return e;
    }
    return {};
}

// Headings set apart by their type alone: short lines wholly in italics or
// wholly underlined, none of them bold nor numbered, opening with a capital, each over
// text or items set upright and plain, the line above them not set so
// either, where the paper sets two or more in one such look ("Cipher" and
// "Key" in italics over their definitions, "Promotion" and "Prevention"
// underlined over a scale's items). A caption's title line under its label
// is the caption's.
ElementSet emphasised_headings(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                               const ElementSet& excluded, Lines& lines) {
    const auto emphasis_of = [&](const docx::Element& e, const docx::Paragraph& like) -> char {
        if (!e) return 0;
        const std::optional<EmphasisedLine> line = emphasised_line(docx::Paragraph(e, like.part()));
        return line ? line->kind : 0;
    };
    std::map<char, std::vector<docx::Element>> by_kind;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (texts[i].empty() || excluded.count(paras[i].element()) ||
            !known(lines[i].upper_start, [&] { return UPPER_START->search(texts[i]).has_value(); }))
            continue;
        const std::optional<EmphasisedLine> line =
            known(lines[i].emphasised, [&]() -> std::optional<EmphasisedLine> {
                if (text::longer_than(texts[i], PSEUDO_HEADING_MAX_LEN)) return std::nullopt;  // too long for a heading
                return emphasised_line(paras[i]);
            });
        // A numbered line is an item of its list, however it is set.
        if (!line || draws_list_label(paras[i]) || locators::is_caption_title_line(paras[i])) continue;
        const docx::Element below = text_neighbour(paras[i].element(), paras[i], true);
        if (!below || emphasis_of(below, paras[i]) ||
            LOWER_START->search(text::strip(docx::Paragraph(below, paras[i].part()).text())))
            continue;
        if (emphasis_of(text_neighbour(paras[i].element(), paras[i], false), paras[i]) == line->kind) continue;
        by_kind[line->kind].push_back(paras[i].element());
    }
    ElementSet out;
    for (const auto& [kind, lines] : by_kind)
        if (lines.size() >= 2) out.insert(lines.begin(), lines.end());
    return out;
}

// Bold headings that run over two lines: wholly bold lines longer than a
// heading's line and no longer than two, ending no sentence, drawn in the
// size two or more of the paper's bold headings are drawn in, each over
// running text and under no other bold line.
ElementSet long_bold_headings(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                              const ElementSet& excluded, Lines& lines) {
    std::map<double, int> heading_sizes;  // size -> bold headings of a line drawn so
    std::vector<std::pair<std::size_t, double>> long_lines;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (texts[i].empty() || excluded.count(paras[i].element())) continue;
        const std::optional<double> size = known(lines[i].bold_size, [&] { return bold_line_size(paras[i]); });
        if (!size) continue;
        const double tier = round_to(*size, 1);
        if (text::length(texts[i]) <= PSEUDO_HEADING_MAX_LEN)
            ++heading_sizes[tier];
        else
            long_lines.push_back({i, tier});
    }
    ElementSet out;
    for (const auto& [i, tier] : long_lines) {
        if (heading_sizes[tier] < 2) continue;
        const docx::Element below = text_neighbour(paras[i].element(), paras[i], true);
        if (!below || !is_running_text(text::strip(docx::Paragraph(below, paras[i].part()).text()))) continue;
        if (const docx::Element above = text_neighbour(paras[i].element(), paras[i], false);
            above && bold_line_size(docx::Paragraph(above, paras[i].part())))
            continue;
        out.insert(paras[i].element());
    }
    return out;
}

// A level of headings set by hand that never stands under a heading of the
// level above it, only beside or under those higher still, is no level
// below that one: the paper sets its sections' parts in two looks ("Limits
// of Earlier Work" in 14 pt under "Literature Review", "1. Flask Setup" in
// 12 pt under "Method"), both the first level under its sections. Each
// look keeps one level; the levels close up. Read over the looks alone,
// before typed numbers place their lines.
void close_unused_levels(const std::vector<docx::Paragraph>& paras, LevelMap& map) {
    std::vector<docx::Element> order;  // the map's headings in the paper's order
    for (const docx::Paragraph& p : paras)
        if (map.contains(p.element())) order.push_back(p.element());
    for (bool changed = true; changed;) {
        changed = false;
        std::map<int, bool> under_next_above;  // level -> one of its headings stands under level - 1
        std::map<int, bool> under_any;         // level -> one of its headings stands under a heading at all
        std::vector<int> open;                 // the levels of the headings above, outermost first
        for (const docx::Element& e : order) {
            const int level = *map.find(e);
            while (!open.empty() && open.back() >= level) open.pop_back();
            bool& under = under_next_above[level];
            under = under || (!open.empty() && open.back() == level - 1) || level == 1;
            under_any[level] = under_any[level] || !open.empty();
            open.push_back(level);
        }
        for (const auto& [level, under] : under_next_above) {
            // Only a level that stands under some heading: lines of a lower
            // level the paper opens with, above every other, say nothing.
            if (under || level < 2 || !under_any[level]) continue;
            for (const docx::Element& e : order)
                if (const int l = *map.find(e); l >= level) map.set(e, l - 1);
            changed = true;
            break;
        }
    }
}

// Labels set as the paper's hand-set headings are set, read as none of
// them: wholly bold lines closed by a colon, drawn in the size a bold
// heading of `map` is drawn in, that label_headings did not take ("Reviewer
// notes:" in bold over a list, where "Conclusion" is bold at the same
// size). Such a line may head a section or label what follows; each comes
// at the level of the first heading it shares its look with.
LevelMap labels_set_as_headings(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                                const ElementSet& excluded, const LevelMap& map) {
    std::map<double, int> levels;  // a bold heading's size -> the level of its first heading
    for (const docx::Paragraph& p : paras)
        if (const std::optional<int> level = map.find(p.element())) {
            std::optional<double> size = bold_line_size(p);
            if (!size) size = label_line_size(p);
            if (size) levels.emplace(round_to(*size, 1), *level);
        }
    LevelMap out;
    if (levels.empty()) return out;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Element el = paras[i].element();
        if (texts[i].empty() || excluded.count(el) || map.contains(el) || is_matter_title(texts[i])) continue;
        const std::optional<double> size = label_line_size(paras[i]);
        if (!size) continue;
        if (const auto it = levels.find(round_to(*size, 1)); it != levels.end()) out.set(el, it->second);
    }
    return out;
}

}  // namespace

ElementSet opening_front_lines(const std::vector<docx::Paragraph>& paras) {
    ElementSet lines = opening_byline(paras);
    if (lines.empty() || paras.empty()) return lines;
    // The first line with text, over the byline that begins on one of the
    // two lines under it: the paper's title.
    const docx::Element body = paras.front().element().parent();
    std::vector<docx::Element> first_lines;
    for (docx::Element e = body.first_child(); e && first_lines.size() < 3; e = e.next_sibling())
        if (e.is(docx::w("p")) && !text::strip(docx::Paragraph(e, paras.front().part()).text()).empty())
            first_lines.push_back(e);
    if (!first_lines.empty() && !lines.count(first_lines[0]) &&
        std::any_of(first_lines.begin() + 1, first_lines.end(), [&](const docx::Element& e) { return lines.count(e) > 0; }))
        lines.insert(first_lines[0]);
    return lines;
}

std::optional<std::size_t> number_depth(const docx::Paragraph& para, const std::string& t) {
    if (const std::optional<SectionNumber> n = parse_section_number(t)) return n->size();
    if (const std::optional<std::string> fixed = fixed_number_label(para))
        if (const std::optional<SectionNumber> n = parse_section_number(*fixed + " " + t)) return n->size();
    const std::optional<std::string> label = drawn_list_label(para);
    if (!label || label->find('%') == std::string::npos) return std::nullopt;
    const std::optional<NumberingUse> use = numbering_use(para);
    if (!use) return std::nullopt;
    try {
        return static_cast<std::size_t>(std::stoi(use->ilvl.empty() ? "0" : use->ilvl)) + 1;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

LevelMap structural_heading_map(const std::vector<docx::Paragraph>& paras, std::optional<double> min_pt,
                                const ElementSet& exclude_ps, LevelMap* unsure_labels) {
    // What is never a heading, however it looks: a step of a procedure, a
    // line of a cover or title page, a list item, a line of the byline the
    // paper opens with, the column line over a contents, a line that runs
    // on from the text above.
    Lines lines(paras);
    std::vector<std::string> texts;
    texts.reserve(paras.size());
    for (std::size_t i = 0; i < paras.size(); ++i) texts.push_back(stripped(lines[i], paras[i]));
    ElementSet excluded = exclude_ps;
    // A line that says again what a line the caller keeps out says (the
    // title repeated over the text, as APA sets it) is that part again.
    {
        std::set<std::string> kept_out;
        const docx::TreeVersion body = paras.empty() ? docx::TreeVersion{} : paras.front().element().tree_version();
        for (const docx::Element& e : exclude_ps) {
            std::string t;
            if (body.serial != 0 && e.tree_version() == body) {
                LineFacts& f = lines.of(e);
                const std::string& s = known(f.text, [&] { return text::strip(docx::paragraph_text(e)); });
                t = known(f.lowered, [&] { return text::lower(s); });
            } else {
                t = text::lower(text::strip(docx::paragraph_text(e)));
            }
            if (!t.empty()) kept_out.insert(std::move(t));
        }
        // Lowering a text takes it to no fewer than a third of its bytes and
        // no more than twice them, an ASCII text to as many as it has: a
        // line no kept-out line can be lowered from is not lowered.
        std::set<std::size_t> kept_sizes;
        for (const std::string& t : kept_out) kept_sizes.insert(t.size());
        const auto may_be_kept_out = [&](const std::string& t) {
            const std::size_t n = t.size();
            if (kept_sizes.empty() || n > 3 * *kept_sizes.rbegin() || 2 * n < *kept_sizes.begin()) return false;
            return kept_sizes.count(n) || !text::is_ascii(t);
        };
        if (!kept_out.empty())
            for (std::size_t i = 0; i < paras.size(); ++i)
                if (!texts[i].empty() && may_be_kept_out(texts[i]) &&
                    kept_out.count(known(lines[i].lowered, [&] { return lowered(paras[i], texts[i]); })))
                    excluded.insert(paras[i].element());
    }
    for (const docx::Element& step : procedure_steps(paras, lines)) excluded.insert(step);
    if (!paras.empty()) {
        // Read over the body's own paragraphs: the caller may pass a part.
        std::vector<docx::Paragraph> body;
        for (docx::Element e = paras.front().element().parent().first_child(); e && body.size() < 64;
             e = e.next_sibling())
            if (e.is(docx::w("p"))) body.emplace_back(e, paras.front().part());
        for (std::size_t i = 0, end = opening_page_without_text(body); i < end; ++i) excluded.insert(body[i].element());
    }
    {
        const std::vector<bool> items = list_items(paras, texts);
        const ElementSet byline = opening_byline(paras);
        for (std::size_t i = 0; i < paras.size(); ++i)
            if (items[i] || byline.count(paras[i].element()) || is_page_column_line(texts[i]) ||
                (!texts[i].empty() && known(lines[i].runs_on, [&] { return runs_on(paras[i], texts[i]); })))
                excluded.insert(paras[i].element());
    }
    ElementSet own_lines = label_headings(paras, texts, excluded, lines);
    for (const docx::Element& e : emphasised_headings(paras, texts, excluded, lines)) own_lines.insert(e);
    for (const docx::Element& e : long_bold_headings(paras, texts, excluded, lines)) own_lines.insert(e);
    const LevelMap pseudo = pseudo_heading_level_map(paras, min_pt, excluded, own_lines,
                                                     size_set_headings(paras, texts, excluded),
                                                     look_set_headings(paras, texts, excluded));

    // Every entry is one of `paras`; its text is read from its element.
    std::vector<LevelMap::Entry> kept;
    std::set<int> levels;
    for (const LevelMap::Entry& e : pseudo) {
        if (is_matter_title(docx::paragraph_text(e.element))) continue;
        kept.push_back(e);
        levels.insert(e.level);
    }
    std::map<int, int> renumbered;
    for (int level : levels) renumbered.emplace(level, static_cast<int>(renumbered.size()) + 1);

    LevelMap map;
    for (const LevelMap::Entry& e : kept) map.set(e.element, renumbered[e.level]);
    close_unused_levels(paras, map);
    if (unsure_labels) *unsure_labels = labels_set_as_headings(paras, texts, excluded, map);
    int base = 0;
    for (const LevelMap::Entry& e : map) base = std::max(base, e.level);

    std::vector<NumberedRow> rows;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Paragraph& para = paras[i];
        const docx::Element el = para.element();
        if (excluded.count(el) || map.contains(el)) continue;
        if (!numbered(lines[i], para)) continue;
        auto number = parse_section_number(numbered_line_text(para));
        if (!number) continue;
        rows.push_back({el, std::move(*number)});
    }
    if (rows.empty()) {
        place_by_number_depth(paras, texts, pseudo, map);
        return map;
    }

    std::map<std::size_t, std::vector<const NumberedRow*>> by_depth;
    for (const NumberedRow& row : rows) by_depth[row.number.size()].push_back(&row);

    std::vector<std::int64_t> tops;
    for (const NumberedRow* row : by_depth[1]) tops.push_back(row->number.front());
    if (!top_sequence_holds(tops)) return map;

    for (const NumberedRow* row : by_depth[1]) map.set(row->element, std::min(NUMBERED_LINE_MAX_LEVEL, base + 1));
    const std::set<std::int64_t> top_numbers(tops.begin(), tops.end());
    for (const auto& [depth, group] : by_depth) {
        if (depth < 2) continue;
        // Levels are capped at 5, so a large depth cannot overflow the sum.
        const int level = static_cast<int>(std::min<std::size_t>(NUMBERED_LINE_MAX_LEVEL, base + depth));
        for (const NumberedRow* row : group)
            if (top_numbers.count(row->number.front())) map.set(row->element, level);
    }
    place_by_number_depth(paras, texts, pseudo, map);
    return map;
}

}  // namespace mq::engine::formatting
