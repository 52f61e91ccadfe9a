#include "engine/formatting/look_headings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/regex.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/code_text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/line_readings.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/reading_basis.h"
#include "engine/formatting/size_headings.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/style_chain.h"
#include "engine/formatting/typed_lists.h"
#include "engine/locators/captions.h"

namespace mq::engine::formatting {

namespace {

constexpr const char* AUTO = "auto";
// Below this on every channel a colour draws as black does.
constexpr int NEAR_BLACK = 0x50;
// The least a paragraph under a heading holds: a line of text at least.
constexpr std::size_t TEXT_UNDER_MIN_LEN = 80;

// A line that is a web address: a link's colour is the link's.
const LazyRegex WEB_ADDRESS{R"((?i)^(?:https?://|www\.|doi:)\S*$)"};

// A w:color value as Word draws it: six hex digits upper-cased, "auto" for
// the text's own colour and for any colour near black.
std::string drawn_colour_of(std::string_view val) {
    const std::string v = text::strip(val);
    if (v.size() != 6) return AUTO;
    std::string hex;
    for (char c : v) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return AUTO;
        hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    bool dark = true;
    for (std::size_t i = 0; i < 6; i += 2)
        dark = dark && std::stoi(hex.substr(i, 2), nullptr, 16) < NEAR_BLACK;
    return dark ? AUTO : hex;
}

std::optional<std::string> colour_in(const docx::Element& rpr) {
    if (!rpr) return std::nullopt;
    return rpr.child(docx::w("color")).attr(docx::w("val"));
}

// What the paragraph's style chain, then the document defaults, draw its
// text in: the same for each of its runs, so remembered by the chain.
std::string chain_colour(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::string> memo;
    return detail::recall_for_chain(memo, para, [&]() -> std::string {
        for (const docx::Style& style : detail::style_chain(para)) {
            if (style.type() == docx::StyleType::Numbering) break;
            if (const std::optional<std::string> val = colour_in(style.rpr())) return drawn_colour_of(*val);
        }
        if (const std::optional<std::string> val = colour_in(detail::styles_of(para).rpr_default()))
            return drawn_colour_of(*val);
        return AUTO;
    });
}

// The colour a run of `para` is drawn in (drawn_run_colour), `chain` the
// colour its paragraph's style chain draws it in once read.
std::string run_colour(const docx::Run& run, const docx::Paragraph& para, std::optional<std::string>& chain) {
    try {
        if (const std::optional<std::string> own = colour_in(run.rpr())) return drawn_colour_of(*own);
        for (const docx::Style& style : detail::character_style_chain(run, para))
            if (const std::optional<std::string> val = colour_in(style.rpr())) return drawn_colour_of(*val);
        if (!chain) chain = chain_colour(para);
        return *chain;
    } catch (const std::exception&) {
        return AUTO;
    }
}

// The colour all of `runs` are drawn in; "" where they are drawn in more
// than one.
std::string common_colour(const std::vector<docx::Run>& runs, const docx::Paragraph& para) {
    std::string colour;
    std::optional<std::string> chain;  // the paragraph's, read once for its runs
    for (const docx::Run& r : runs) {
        const std::string c = run_colour(r, para, chain);
        if (!colour.empty() && c != colour) return "";
        colour = c;
    }
    return colour;
}

// How a line is drawn, as far as the eye tells one such line from another.
struct Look {
    bool bold = false;
    bool italic = false;
    std::string colour;  // "" where its runs differ
    long size = 0;       // half-points
    char side = 'l';
    bool operator<(const Look& o) const {
        return std::tie(bold, italic, colour, size, side) < std::tie(o.bold, o.italic, o.colour, o.size, o.side);
    }
    bool operator==(const Look& o) const = default;
};

// The visible runs of a paragraph; none where unread.
std::vector<docx::Run> visible_runs(const docx::Paragraph& para) {
    try {
        std::vector<docx::Run> runs = para.runs();
        std::erase_if(runs, [](const docx::Run& r) { return !r.has_visible_text(); });
        return runs;
    } catch (const std::exception&) {
        return {};
    }
}

// What a line is told apart from the running text by first, its weight
// and its colour (the rest of its look left as it is); nullopt for a line
// with no visible text, or one that cannot be read.
std::optional<Look> compute_marks(const docx::Paragraph& para) {
    const std::vector<docx::Run> runs = visible_runs(para);
    if (runs.empty()) return std::nullopt;
    try {
        Look marks;
        marks.bold = run_bool_throughout(runs, para, OnOffProp::Bold).value_or(false);
        marks.colour = common_colour(runs, para);
        return marks;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every heading map asks them of the same lines: remembered while the
// paragraph's tree and the style sheet stay as they are.
std::optional<Look> marks_of(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<Look>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&] { return compute_marks(para); });
}

std::optional<Look> compute_look(const docx::Paragraph& para) {
    std::optional<Look> look = marks_of(para);
    if (!look) return std::nullopt;
    try {
        const std::vector<docx::Run> runs = visible_runs(para);
        look->italic = run_bool_throughout(runs, para, OnOffProp::Italic).value_or(false);
        const std::optional<double> size = max_drawn_size_pt(para);
        look->size = size ? std::lround(*size * 2) : 0;
        const docx::Align align = effective_alignment(para);
        look->side = align == docx::Align::Center ? 'c' : align == docx::Align::Right ? 'r' : 'l';
        return look;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every heading map asks it of the same lines: remembered while the
// paragraph's tree and the style sheet stay as they are.
std::optional<Look> look_of(const docx::Paragraph& para) {
    thread_local docx::NodeMemo<std::optional<Look>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&] { return compute_look(para); });
}

// What the running text is drawn in: the colours whole paragraphs of it
// are drawn in, and whether most of it is bold.
struct TextLook {
    std::set<std::string> colours;
    bool bold = false;
};

// Whether a paragraph of running text is bold throughout: every run bold on
// its own reading, and the first that is not ends it (most of the text's
// paragraphs at once); nullopt for one with no visible text or unread.
std::optional<bool> compute_bold(const docx::Paragraph& para) {
    const std::vector<docx::Run> runs = visible_runs(para);
    if (runs.empty()) return std::nullopt;
    try {
        return std::all_of(runs.begin(), runs.end(), [&](const docx::Run& r) {
            return run_bool_with_style({r}, para, OnOffProp::Bold) == true;
        });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The colour a paragraph of running text is drawn in ("" where its runs
// differ); nullopt for one with no visible text or unread.
std::optional<std::string> compute_colour(const docx::Paragraph& para) {
    const std::vector<docx::Run> runs = visible_runs(para);
    if (runs.empty()) return std::nullopt;
    try {
        return common_colour(runs, para);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// What the running text is drawn in, read only as far as the lines that
// may stand apart from it ask: its colours where one is coloured, its
// weight where one is bold.
TextLook running_text_look(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                           bool colours, bool weight) {
    thread_local docx::NodeMemo<std::optional<bool>> bold_memo;
    thread_local docx::NodeMemo<std::optional<std::string>> colour_memo;
    TextLook out;
    std::size_t bold = 0, all = 0;
    for (std::size_t i = 0; i < paras.size() && i < texts.size(); ++i) {
        if (texts[i].size() <= SIZE_HEADING_MAX_LEN) continue;  // no more characters than bytes
        const std::size_t n = text::length(texts[i]);
        if (n <= SIZE_HEADING_MAX_LEN) continue;
        const std::optional<docx::MemoKey> key = docx::style_memo_key(paras[i]);
        if (colours) {
            const std::optional<std::string> colour =
                docx::recall_or_compute(colour_memo, key, [&] { return compute_colour(paras[i]); });
            if (colour && !colour->empty()) out.colours.insert(*colour);
        }
        if (weight) {
            const std::optional<bool> b = docx::recall_or_compute(bold_memo, key, [&] { return compute_bold(paras[i]); });
            if (!b) continue;
            all += n;
            if (*b) bold += n;
        }
    }
    out.bold = all > 0 && bold * 2 > all;
    return out;
}

// The body's nearest paragraph with text beside `at`; a table or the
// body's end ends the look (a null element then).
docx::Element text_beside(const docx::Element& at, bool after) {
    for (docx::Element e = after ? at.next_sibling() : at.previous_sibling(); e;
         e = after ? e.next_sibling() : e.previous_sibling()) {
        if (e.is(docx::w("tbl"))) return {};
        if (e.is(docx::w("p")) && !text::strip(docx::paragraph_text(e)).empty()) return e;
    }
    return {};
}

// A colour the running text is never drawn in.
bool coloured_apart(const Look& look, const TextLook& body) {
    return !look.colour.empty() && look.colour != AUTO && !body.colours.count(look.colour);
}

// The look of a short line of its own in the body that may be set apart
// from any running text: drawn in a colour of its own or bold. Most lines
// have neither, and are read no further.
std::optional<Look> apart_look_or_throw(const docx::Paragraph& para, const std::string& t) {
    if (t.empty() || text::endswith(t, ":") || text::endswith(t, "：")) return std::nullopt;
    if (text::longer_than(t, PSEUDO_HEADING_MAX_LEN) || !para.element().parent().is(docx::w("body"))) return std::nullopt;
    // The weight and the colour first: the rest of the look is read of a
    // line that has one of them.
    const std::optional<Look> marks = marks_of(para);
    if (!marks || ((marks->colour.empty() || marks->colour == AUTO) && !marks->bold)) return std::nullopt;
    return look_of(para);
}

// What the look reading asks of a line whatever list it is read in,
// each answer read on first use (line_readings.h).
struct LookFacts {
    std::optional<std::optional<Look>> apart;
    std::optional<bool> heading_shaped;
};

// A line of a heading's shape, as the eye reads one: no typed bullet or
// list label, no caption's title line, two letters or more, no label or
// number alone, no link.
bool has_heading_shape_or_throw(const docx::Paragraph& para, const std::string& t) {
    if (opens_with_typed_bullet(t) || draws_list_label(para)) return false;
    if (!has_heading_line_shape(para) || locators::is_caption_title_line(para)) return false;
    // A label or a number alone ("(3)"), a link: no heading.
    if (text::count_letters(t) < 2 || is_label_only(t) || WEB_ADDRESS->match(t)) return false;
    return para.hyperlinks().empty();
}

// The look a line may head its section in: a short line of its own, of a
// heading's shape, in the body, set apart from the running text; `look`
// is what `apart_look_or_throw` read of it.
std::optional<Look> heading_look_or_throw(const docx::Paragraph& para, const std::string& t, const Look& look,
                                         const TextLook& body, std::optional<DocumentFonts>& fonts, LookFacts& facts) {
    if (!coloured_apart(look, body) && !(look.bold && !body.bold)) return std::nullopt;
    if (!known(facts.heading_shaped, [&] { return has_heading_shape_or_throw(para, t); })) return std::nullopt;
    // A term in a code font is code ("--output=FILE" over what it does).
    if (!fonts) fonts = DocumentFonts::of(para);
    InheritedFontName inherited(para, *fonts);
    for (const docx::Run& r : para.runs())
        if (r.has_visible_text() && is_code_run(r, inherited)) return std::nullopt;
    return look;
}

// The looks of the lines the paper declares its headings by, a style or an
// outline level, or that name a part of it ("Abstract", "References"),
// over the body the caller's paragraphs stand in.
// What a line's text alone says of it for the declared looks: too long
// (or empty) for a heading, short and naming a part of the paper, or short.
enum class ShortLine { none, naming, plain };

// Remembered while the paragraph's text is unchanged: the looks are read
// again after each edit of the body, and most edits leave the text.
ShortLine short_line_of(const docx::Paragraph& p) {
    thread_local docx::NodeMemo<ShortLine> memo;
    const docx::Element el = p.element();
    return docx::recall_or_compute(memo, docx::MemoKey{el.node(), el.text_version(), nullptr, {}}, [&] {
        const std::string t = text::strip(p.text());
        if (t.empty() || text::length(t) > PSEUDO_HEADING_MAX_LEN) return ShortLine::none;
        return names_a_section(t) ? ShortLine::naming : ShortLine::plain;
    });
}

std::set<Look> compute_declared_looks(const docx::Paragraph& like) {
    std::set<Look> out;
    for (docx::Element e = like.element().parent().first_child(); e; e = e.next_sibling()) {
        if (!e.is(docx::w("p"))) continue;
        const docx::Paragraph p(e, like.part());
        const ShortLine line = short_line_of(p);
        if (line == ShortLine::none) continue;
        if (line != ShortLine::naming && !heading_level(p)) continue;
        if (const std::optional<Look> look = look_of(p)) out.insert(*look);
    }
    return out;
}

// The same for every list of the body's paragraphs: remembered while the
// tree and the style sheet stay as they are.
std::set<Look> declared_looks(const docx::Paragraph& like) {
    thread_local docx::NodeMemo<std::set<Look>> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(like), [&] { return compute_declared_looks(like); });
}

}  // namespace

std::string drawn_run_colour(const docx::Run& run, const docx::Paragraph& para) {
    std::optional<std::string> chain;
    return run_colour(run, para, chain);
}

ElementSet look_set_headings(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                             const ElementSet& excluded) {
    ElementSet out;
    if (paras.empty()) return out;
    // The lines that may stand apart first: the running text is read only
    // where one does.
    // What does not depend on the list is kept for the document's state:
    // every heading map asks it of the same lines.
    thread_local LineReadings<LookFacts> kept;
    LineReadings<LookFacts> fresh;
    LineReadings<LookFacts>* readings = &fresh;
    if (docx::Part* part = paras.front().part();
        part && std::all_of(paras.begin(), paras.end(), [&](const docx::Paragraph& p) { return p.part() == part; })) {
        kept.settle(*part);
        readings = &kept;
    }
    std::vector<std::pair<std::size_t, Look>> apart;
    std::vector<LookFacts*> apart_facts;
    for (std::size_t i = 0; i < paras.size() && i < texts.size(); ++i) {
        try {
            LookFacts& facts = readings->at(paras[i].element());
            if (const std::optional<Look>& look =
                    known(facts.apart, [&] { return apart_look_or_throw(paras[i], texts[i]); })) {
                apart.emplace_back(i, *look);
                apart_facts.push_back(&facts);
            }
        } catch (const std::exception&) {
        }
    }
    if (apart.empty()) return out;
    const bool coloured = std::any_of(apart.begin(), apart.end(), [](const auto& a) {
        return !a.second.colour.empty() && a.second.colour != AUTO;
    });
    const bool bold = std::any_of(apart.begin(), apart.end(), [](const auto& a) { return a.second.bold; });
    const TextLook body = running_text_look(paras, texts, coloured, bold);
    std::optional<DocumentFonts> fonts;  // read where a line may be a heading
    std::map<Look, std::vector<std::size_t>> by_look;
    std::unordered_map<docx::Element, Look> looks;  // every line's look that may head a section
    for (std::size_t k = 0; k < apart.size(); ++k) {
        const auto& [i, read] = apart[k];
        try {
            if (const std::optional<Look> look =
                    heading_look_or_throw(paras[i], texts[i], read, body, fonts, *apart_facts[k]))
                looks.emplace(paras[i].element(), *look);
        } catch (const std::exception&) {
        }
    }
    const auto same_look = [&](const docx::Element& e, const Look& look) {
        const auto it = e ? looks.find(e) : looks.end();
        return it != looks.end() && it->second == look;
    };
    for (std::size_t i = 0; i < paras.size() && i < texts.size(); ++i) {
        const docx::Element at = paras[i].element();
        const auto it = looks.find(at);
        if (it == looks.end() || excluded.count(at)) continue;
        // Over a paragraph of text, and no line of a block set so.
        const docx::Element below = text_beside(at, true);
        if (!below || same_look(below, it->second) || text::length(text::strip(docx::paragraph_text(below))) <= TEXT_UNDER_MIN_LEN)
            continue;
        if (same_look(text_beside(at, false), it->second)) continue;
        by_look[it->second].push_back(i);
    }
    // A bold the text does not have sets headings apart where a heading
    // the paper declares or names is drawn so too (a term of a list set
    // bold over what it means is no heading).
    std::optional<std::set<Look>> declared;
    for (const auto& [look, lines] : by_look) {
        if (lines.size() < 2) continue;
        if (!coloured_apart(look, body)) {
            if (!declared) declared = declared_looks(paras.front());
            if (!declared->count(look)) continue;
        }
        for (std::size_t i : lines) out.insert(paras[i].element());
    }
    return out;
}

}  // namespace mq::engine::formatting
