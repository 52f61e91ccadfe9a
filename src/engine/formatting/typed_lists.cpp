#include "engine/formatting/typed_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "core/regex.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/style_chain.h"
#include "engine/formatting/typed_headings.h"

namespace mq::engine::formatting {

namespace {

const LazyRegex NUMBER_COMMA{R"(^(\d{1,2})\s*、)"};
const LazyRegex NUMBER_DOT{R"(^(\d{1,2})[.．](?![\d.．])(?!$))"};
const LazyRegex NUMBER_PAREN{R"(^(\d{1,2})[)）])"};
const LazyRegex NUMBER_BOTH{R"(^[(（](\d{1,2})[)）])"};
const LazyRegex CIRCLED{R"(^([①-⑳]))"};
// A letter label is followed by no lower-case letter or dot ("e.g." is none).
const LazyRegex LETTER{R"(^([a-z])([.．)）、])(?![\p{Ll}.．])(?!$))"};
const LazyRegex LOWER_START{R"(^\p{Ll})"};
const LazyRegex ENDS_SENTENCE{R"([.?!:;。？！：；]["'”’)）]?$)"};
const LazyRegex LETTER_BOTH{R"(^[(（]([a-z])[)）])"};
// A bullet typed by hand: a mark, then a space before the item's words.
const LazyRegex TYPED_BULLET{R"(^([\x{2022}\x{00B7}\x{25AA}\x{25E6}\x{25CF}\x{25CB}\x{25A0}\x{25A1}\x{27A2}\x{25BA}\x{2713}\-\x{2013}*])\s+\S)"};
const LazyRegex ROMAN{R"(^([(（])?(iii|ii|iv|ix|viii|vii|vi|v|x|i)([.．)）])(?![\p{Ll}.．])(?!$))"};

// Whether a line may open with a typed bullet: every mark above opens with
// one of these bytes in UTF-8 (U+00B7 with 0xC2, the others above U+2000
// with 0xE2), so most lines are not matched to say they do not.
bool may_open_with_bullet(std::string_view text) {
    if (text.empty()) return false;
    const auto lead = static_cast<unsigned char>(text.front());
    return lead == 0xE2 || lead == 0xC2 || lead == '-' || lead == '*';
}

struct TypedRun {
    std::string_view form;
    int last = 0;
    int last_pos = 0;
    std::vector<std::size_t> items;
    bool with_text = false;  // an item holds more than its label
};

int roman_value(std::string_view r) {
    static const std::map<std::string_view, int> values = {{"i", 1},   {"ii", 2},  {"iii", 3}, {"iv", 4},
                                                           {"v", 5},   {"vi", 6},  {"vii", 7}, {"viii", 8},
                                                           {"ix", 9},  {"x", 10}};
    const auto it = values.find(r);
    return it == values.end() ? 0 : it->second;
}

bool declares_heading(const docx::Paragraph& para) {
    try {
        if (heading_level(para)) return true;
        return in_doc_title_style(para);
    } catch (const std::exception&) {
        return false;
    }
}

// Each visible run is bold as Word draws it.
bool wholly_bold(const docx::Paragraph& para) {
    bool any = false;
    for (const docx::Run& r : para.runs()) {
        if (text::strip(r.text()).empty()) continue;
        if (run_bool_with_style({r}, para, OnOffProp::Bold) != true) return false;
        any = true;
    }
    return any;
}

// Drawn in capitals: most of its letters are capitals (a "SQL" inside
// Chinese text is not), or its first run is set in capitals.
bool in_capitals(const docx::Paragraph& para, const std::string& text) {
    std::size_t letters = 0, capitals = 0, lower = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = text::decode_next(text, pos);
        letters += text::isalpha(cp) ? 1 : 0;
        capitals += text::isupper(cp) ? 1 : 0;
        lower += text::islower(cp) ? 1 : 0;
    }
    if (lower == 0 && capitals >= 3 && capitals * 2 >= letters) return true;
    for (const docx::Run& r : para.runs()) {
        if (text::strip(r.text()).empty()) continue;
        const docx::FontView f = r.font();
        return f.small_caps().value_or(false) || static_cast<bool>(f.rpr().child(docx::w("caps")));
    }
    return false;
}

// The size most of the paper's running text is drawn at; nullopt when it
// has none.
std::optional<double> running_text_size(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts) {
    std::map<long, int> counts;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        // No more characters than bytes: a short text is not counted.
        if (texts[i].size() < 120 || text::length(texts[i]) < 120) continue;
        if (const std::optional<double> size = max_drawn_size_pt(paras[i])) ++counts[std::lround(*size * 10)];
    }
    if (counts.empty()) return std::nullopt;
    const auto top = std::max_element(counts.begin(), counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    return static_cast<double>(top->first) / 10.0;
}

// An item drawn as the paper's running text: not set apart (wholly bold,
// centred, in capitals, larger than the running text), and running text
// itself or drawn at the running text's size.
bool drawn_as_text(const docx::Paragraph& para, const std::string& text, std::optional<double> body_size) {
    try {
        if (effective_alignment(para) == docx::Align::Center) return false;
        if (wholly_bold(para) || in_capitals(para, text)) return false;
        const std::optional<double> size = max_drawn_size_pt(para);
        if (body_size && size && *size > *body_size + 0.5) return false;
        return is_running_text(text) || (body_size && size && std::abs(*size - *body_size) <= 0.5);
    } catch (const std::exception&) {
        return false;
    }
}

// Where the paragraph's first line starts, its hanging indent counted;
// nullopt when it cannot be read.
std::optional<docx::Emu> line_start(const docx::Paragraph& para) {
    try {
        return effective_left_indent(para).value_or(0) + effective_first_line_indent(para).value_or(0);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The paragraph's first line is drawn further in than the item's: a tab or
// spaces typed before its words that the item has not, or a start further
// right.
bool set_in_under(const docx::Paragraph& para, const docx::Paragraph& item) {
    try {
        auto typed_in = [](const docx::Paragraph& p) {
            const std::string t = p.text();
            return !t.empty() && (t.front() == '\t' || t.front() == ' ');
        };
        if (typed_in(para) && !typed_in(item)) return true;
        const std::optional<docx::Emu> a = line_start(para), b = line_start(item);
        return a && b && *a > *b;
    } catch (const std::exception&) {
        return false;
    }
}

// The line at `j` is numbered one level down under the `k`th item of a
// run ("2.1" under "2.").
bool numbered_under(const std::vector<std::string>& texts, std::size_t j, std::size_t k) {
    const std::optional<SectionNumber> n = parse_section_number(texts[j]);
    return n && n->size() == 2 && n->front() == static_cast<std::int64_t>(k + 1);
}

// A line numbered one level down under an item ("2.1 Sample" under
// "2. Method"), between two items or as the next line with text after the
// last, and not drawn further in than the item: the items head sections.
// Drawn further in, it is a step of the item's, one level down.
bool heads_sections(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                    const TypedRun& run) {
    if (run.form != "1." && run.form != "1、") return false;
    // A sentence heads no section.
    auto under = [&](std::size_t j, std::size_t k) {
        if (is_running_text(texts[run.items[k]]) || set_in_under(paras[j], paras[run.items[k]])) return false;
        return numbered_under(texts, j, k);
    };
    for (std::size_t k = 0; k + 1 < run.items.size(); ++k)
        for (std::size_t j = run.items[k] + 1; j < run.items[k + 1]; ++j)
            if (under(j, k)) return true;
    for (std::size_t j = run.items.back() + 1; j < texts.size(); ++j)
        if (!texts[j].empty()) return under(j, run.items.size() - 1);
    return false;
}

// The labels of a paragraph's stripped text, remembered while its text is
// unchanged: every reading of the lists asks them of the same paragraphs.
std::vector<TypedListLabel> labels_of(const docx::Paragraph& para, std::string_view text) {
    thread_local docx::NodeMemo<std::vector<TypedListLabel>> memo;
    const docx::Element el = para.element();
    const std::optional<docx::MemoKey> key = docx::MemoKey{el.node(), el.text_version(), nullptr, {}};
    return docx::recall_or_compute(memo, key, [&] { return typed_list_labels(text); });
}

// The runs of typed bullets: paragraphs one after another (empty ones
// between them passed over), none a heading nor numbered by Word, each
// opening with a bullet mark and a space and drawn as running text. A run
// of two or more is a list; its items' levels count up from the leftmost
// start, one for each start further in. A line with text that is no such
// item ends the run: bullets typed over lines set apart by text between
// them, or set apart themselves, are headings or lines of their own.
std::vector<std::vector<std::pair<std::size_t, int>>> bullet_runs(const std::vector<docx::Paragraph>& paras,
                                                                  const std::vector<std::string>& texts,
                                                                  std::optional<std::optional<double>>& body_size) {
    std::vector<std::vector<std::pair<std::size_t, int>>> out;
    std::vector<std::size_t> run;
    auto close = [&] {
        std::vector<std::size_t> items;
        items.swap(run);
        if (items.size() < 2) return;
        std::vector<docx::Emu> starts;
        for (std::size_t i : items) {
            const std::optional<docx::Emu> start = line_start(paras[i]);
            if (!start) return;
            starts.push_back(*start);
        }
        std::vector<docx::Emu> steps = starts;
        std::sort(steps.begin(), steps.end());
        steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
        std::vector<std::pair<std::size_t, int>> levelled;
        for (std::size_t k = 0; k < items.size(); ++k)
            levelled.emplace_back(items[k], 1 + static_cast<int>(std::lower_bound(steps.begin(), steps.end(), starts[k]) -
                                                                 steps.begin()));
        out.push_back(std::move(levelled));
    };
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (texts[i].empty()) continue;
        bool item = false;
        try {
            item = opens_with_typed_bullet(texts[i]) && !declares_heading(paras[i]) && !drawn_list_label(paras[i]);
            if (item && !body_size) body_size = running_text_size(paras, texts);
            item = item && drawn_as_text(paras[i], texts[i], *body_size);
        } catch (const std::exception&) {
        }
        if (item) run.push_back(i);
        else close();
    }
    close();
    return out;
}

}  // namespace

bool opens_with_typed_bullet(std::string_view text) {
    return may_open_with_bullet(text) && TYPED_BULLET->match(text).has_value();
}

std::vector<TypedListLabel> typed_list_labels(std::string_view text) {
    std::vector<TypedListLabel> out;
    // Every label opens with a digit, a bracket, a circled number or a
    // lower-case letter; a line opening with any other ASCII character
    // (most lines) holds none, and is not matched eight times to say so.
    // A letter's label closes at once ("a." or "b)", or with a full-width
    // mark), a Roman number's after more of its letters ("iv.").
    if (text.empty()) return out;
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80 && !(lead >= '0' && lead <= '9') && lead != '(' && !(lead >= 'a' && lead <= 'z')) return out;
    if (lead >= 'a' && lead <= 'z') {
        if (text.size() < 2) return out;
        const auto next = static_cast<unsigned char>(text[1]);
        const auto roman = [](unsigned char c) { return c == 'i' || c == 'v' || c == 'x'; };
        if (next != '.' && next != ')' && next < 0x80 && !(roman(lead) && roman(next))) return out;
    }
    auto add = [&](const Match& m, std::string_view form, int value) {
        out.push_back({form, value, text::strip(text.substr(m.end(0))).empty()});
    };
    auto number = [](const Match& m) {
        try {
            return std::stoi(m.str(1));
        } catch (const std::exception&) {
            return 0;
        }
    };
    const std::pair<const LazyRegex*, std::string_view> numbers[] = {
        {&NUMBER_COMMA, "1、"}, {&NUMBER_DOT, "1."}, {&NUMBER_PAREN, "1)"}, {&NUMBER_BOTH, "(1)"}};
    for (const auto& [re, form] : numbers)
        if (const auto m = (*re)->match(text)) {
            add(*m, form, number(*m));
            return out;
        }
    if (const auto m = CIRCLED->match(text)) {
        std::size_t pos = 0;
        const std::string circled = m->str(1);
        add(*m, "①", static_cast<int>(text::decode_next(circled, pos)) - 0x2460 + 1);
        return out;
    }
    if (const auto m = ROMAN->match(text)) {
        const std::string close = m->str(3);
        const bool dot = close == "." || close == "．";
        add(*m, m->has(1) ? "(i)" : dot ? "i." : "i)", roman_value(m->str(2)));
    }
    if (const auto m = LETTER->match(text)) {
        const std::string close = m->str(2);
        add(*m, close == "、" ? "a、" : close == "." || close == "．" ? "a." : "a)", m->str(1)[0] - 'a' + 1);
    } else if (const auto m = LETTER_BOTH->match(text)) {
        add(*m, "(a)", m->str(1)[0] - 'a' + 1);
    }
    return out;
}

std::vector<std::string> stripped_texts(const std::vector<docx::Paragraph>& paras) {
    std::vector<std::string> texts(paras.size());
    for (std::size_t i = 0; i < paras.size(); ++i) {
        try {
            texts[i] = text::strip(paras[i].text());
        } catch (const std::exception&) {
        }
    }
    return texts;
}

std::vector<std::optional<int>> typed_list_levels(const std::vector<docx::Paragraph>& paras) {
    return typed_list_levels(paras, stripped_texts(paras));
}

std::vector<std::optional<int>> typed_list_levels(const std::vector<docx::Paragraph>& paras,
                                                  const std::vector<std::string>& texts) {
    std::vector<std::optional<int>> levels(paras.size());
    std::vector<std::vector<TypedListLabel>> labels(paras.size());
    bool any = false;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        // An empty line holds no label (nor does one that cannot be read).
        if (texts[i].empty()) continue;
        labels[i] = labels_of(paras[i], texts[i]);
        any = any || !labels[i].empty() || opens_with_typed_bullet(texts[i]);
    }
    if (!any) return levels;

    std::vector<TypedRun> open, done;
    auto close_from = [&](std::size_t k) {
        while (open.size() > k) {
            done.push_back(std::move(open.back()));
            open.pop_back();
        }
    };
    int pos = 0;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (texts[i].empty()) continue;
        ++pos;
        for (std::size_t k = 0; k < open.size(); ++k)
            if (pos - open[k].last_pos > TYPED_LIST_GAP + 1) {
                close_from(k);
                break;
            }
        // A heading ends every open list; a line without a typed label
        // neither opens nor carries one, and with none open there is
        // nothing for a heading to end.
        if (labels[i].empty() && open.empty()) continue;
        if (declares_heading(paras[i])) {
            close_from(0);
            continue;
        }
        if (labels[i].empty()) continue;
        bool numbered = false;
        try {
            numbered = drawn_list_label(paras[i]).has_value();
        } catch (const std::exception&) {
        }
        if (numbered) continue;
        bool placed = false;
        for (std::size_t k = open.size(); k-- > 0 && !placed;)
            for (const TypedListLabel& l : labels[i])
                if (l.form == open[k].form && l.value == open[k].last + 1) {
                    close_from(k + 1);
                    open[k].last = l.value;
                    open[k].last_pos = pos;
                    open[k].items.push_back(i);
                    open[k].with_text = open[k].with_text || !l.bare;
                    placed = true;
                    break;
                }
        if (placed) continue;
        for (const TypedListLabel& l : labels[i]) {
            if (l.value != 1) continue;
            // A list of the same form that starts again ends the one open.
            for (std::size_t k = 0; k < open.size(); ++k)
                if (open[k].form == l.form) {
                    close_from(k);
                    break;
                }
            open.push_back({l.form, 1, pos, {i}, !l.bare});
            break;
        }
    }
    close_from(0);

    // The running text's size is read once a run of items asks for it: a
    // paper with no such run is spared reading every long paragraph's size.
    std::optional<std::optional<double>> body_size;
    std::vector<const TypedRun*> lists;
    for (const TypedRun& run : done) {
        if (run.items.size() < 2 || !run.with_text) continue;
        if (heads_sections(paras, texts, run)) continue;
        if (!body_size) body_size = running_text_size(paras, texts);
        if (std::all_of(run.items.begin(), run.items.end(),
                        [&](std::size_t i) { return drawn_as_text(paras[i], texts[i], *body_size); }))
            lists.push_back(&run);
    }
    for (const TypedRun* run : lists) {
        int level = 1;
        for (const TypedRun* outer : lists)
            if (outer != run && outer->items.front() < run->items.front() && outer->items.back() > run->items.back())
                ++level;
        for (std::size_t i : run->items) levels[i] = level;
        // Steps numbered one level down and drawn further in, under an
        // item or right after the last, are items one level down.
        for (std::size_t k = 0; k < run->items.size(); ++k) {
            const std::size_t end = k + 1 < run->items.size() ? run->items[k + 1] : texts.size();
            for (std::size_t j = run->items[k] + 1; j < end; ++j) {
                if (texts[j].empty()) continue;
                if (!numbered_under(texts, j, k) || !set_in_under(paras[j], paras[run->items[k]])) {
                    if (k + 1 == run->items.size()) break;
                    continue;
                }
                if (!levels[j]) levels[j] = level + 1;
            }
        }
        // A line between two items that opens in lower case under a line
        // that ends no sentence carries on the item above (its second line,
        // after a line break); an address under an item is a line of its own.
        for (std::size_t k = 0; k + 1 < run->items.size(); ++k) {
            std::size_t above = run->items[k];
            for (std::size_t j = above + 1; j < run->items[k + 1]; ++j) {
                if (texts[j].empty()) continue;
                if (!levels[j] && LOWER_START->search(texts[j]) && !ENDS_SENTENCE->search(texts[above]) &&
                    texts[j].find("://") == std::string::npos)
                    levels[j] = level;
                above = j;
            }
        }
    }
    // Bullets typed under a numbered item sit one level below it.
    for (const auto& bullets : bullet_runs(paras, texts, body_size)) {
        int outer = 0;
        for (const TypedRun* run : lists)
            if (run->items.front() < bullets.front().first && run->items.back() > bullets.back().first)
                outer = std::max(outer, levels[run->items.front()].value_or(0));
        for (const auto& [i, level] : bullets)
            if (!levels[i]) levels[i] = outer + level;
    }
    return levels;
}

}  // namespace mq::engine::formatting
