#include "engine/formatting/restyled_headings.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <string>
#include <tuple>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

// The side a line stands at as the eye tells it: a justified heading's one
// line draws flush left.
char side_of(docx::Align align) { return align == docx::Align::Center ? 'c' : align == docx::Align::Right ? 'r' : 'l'; }

struct Drawn {
    int level = 0;              // its style's by its name
    bool bold = false, italic = false;
    char side = 'l';
    long size = -1;             // half-points, -1 where no size is read
    bool otherwise = false;     // drawn otherwise than its style draws
    bool takes_away = false;    // the bold, the italics or the centring its style sets taken away
    std::string label;          // the label it opens with, its number left out ("第 #", "#.#")

    std::tuple<bool, bool, char, long> look() const { return {bold, italic, side, size}; }
};

// What the style alone draws on the line's side: the first alignment along
// its chain, else the document's default.
char style_side(const docx::Paragraph& para) {
    for (const docx::Style& style : detail::style_chain(para))
        if (const std::optional<docx::Align> a = style.format().alignment()) return side_of(*a);
    if (const docx::Element defaults = detail::ppr_default_owner(para))
        if (const std::optional<docx::Align> a = docx::ParagraphFormat(defaults).alignment()) return side_of(*a);
    return 'l';
}

// The line's own formatting sets its side, its bold or its slant (or a
// character style that may): without it the line is drawn as its style
// draws. Read before anything else, as most headings are so.
bool sets_its_own_look(const docx::Paragraph& para) {
    try {
        if (para.format().alignment()) return true;
        for (const docx::Run& r : para.runs())
            if (const docx::Element rpr = r.element().child(docx::w("rPr")))
                if (rpr.child(docx::w("b")) || rpr.child(docx::w("i")) || rpr.child(docx::w("rStyle"))) return true;
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// How the line is drawn beside what its heading style draws; nullopt for a
// line in no heading style, without text, or whose look cannot be read.
std::optional<Drawn> drawn_of(const docx::Paragraph& para) {
    try {
        const std::optional<docx::Style> style = detail::paragraph_style(para);
        const std::optional<int> level = heading_level_from_name(style ? style->name() : std::nullopt);
        if (!level) return std::nullopt;
        std::vector<docx::Run> runs;
        for (const docx::Run& r : para.runs())
            if (!text::strip(r.text()).empty()) runs.push_back(r);
        if (runs.empty()) return std::nullopt;
        Drawn d;
        d.level = *level;
        d.bold = run_bool_with_style(runs, para, OnOffProp::Bold).value_or(false);
        d.italic = run_bool_throughout(runs, para, OnOffProp::Italic).value_or(false);
        d.side = side_of(effective_alignment(para));
        if (const std::optional<double> size = font_size_hint(para)) d.size = std::lround(*size * 2);
        const bool style_bold = style_chain_bool(para, OnOffProp::Bold).value_or(false);
        const bool style_italic = style_chain_bool(para, OnOffProp::Italic).value_or(false);
        const char side = style_side(para);
        d.otherwise = d.bold != style_bold || d.italic != style_italic || d.side != side;
        d.takes_away = (style_bold && !d.bold) || (style_italic && !d.italic) || (side != 'l' && d.side == 'l');
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool drawn_otherwise_than_its_style(const docx::Paragraph& para) {
    if (!sets_its_own_look(para)) return false;
    const std::optional<Drawn> d = drawn_of(para);
    return d && d->otherwise;
}

std::vector<RestyledHeading> restyled_headings(const std::vector<docx::Paragraph>& paras,
                                               const std::vector<std::optional<int>>& declared) {
    const std::size_t n = std::min(paras.size(), declared.size());
    bool any_otherwise = false;
    for (std::size_t i = 0; i < n && !any_otherwise; ++i)
        if (declared[i] && drawn_otherwise_than_its_style(paras[i])) {
            const std::optional<Drawn> d = drawn_of(paras[i]);
            any_otherwise = d && d->level == *declared[i];
        }
    if (!any_otherwise) return {};
    std::map<std::size_t, Drawn> lines;  // the lines at their style's level
    for (std::size_t i = 0; i < n; ++i) {
        if (!declared[i]) continue;
        const std::optional<Drawn> d = drawn_of(paras[i]);
        if (d && d->level == *declared[i]) lines.emplace(i, *d);
    }
    // Level -> the looks of its lines, with how many are drawn so. The
    // looks are read as the page draws them, whatever set them: a copy
    // whose headings a fix formatted reads as the paper did.
    using Look = std::tuple<bool, bool, char, long>;
    std::map<int, std::map<Look, int>> looks;
    std::map<int, int> at_level;
    std::map<std::pair<int, std::string>, int> labels;  // (level, label) -> its lines
    for (auto& [i, d] : lines) {
        ++looks[d.level][d.look()];
        ++at_level[d.level];
        try {
            d.label = heading_label_pattern(text::strip(paras[i].text()));
        } catch (const std::exception&) {
        }
        if (!d.label.empty()) ++labels[{d.level, d.label}];
    }
    // Level -> the look most of its lines share, two or more of them, more
    // than share any other.
    std::map<int, Look> prevailing;
    for (const auto& [level, drawn] : looks) {
        int most = 0, next = 0;
        const Look* look = nullptr;
        for (const auto& [l, k] : drawn) {
            if (k > most) {
                next = most;
                most = k;
                look = &l;
            } else if (k > next) {
                next = k;
            }
        }
        if (look && most >= 2 && most > next) prevailing.emplace(level, *look);
    }
    std::vector<RestyledHeading> out;
    for (const auto& [i, d] : lines) {
        // A label its level's other lines open with too ("第 3 章" among
        // the chapters) says its level, however it is drawn.
        if (!d.otherwise || (!d.label.empty() && labels[{d.level, d.label}] >= 2)) continue;
        const int alike = looks[d.level][d.look()];
        const int unlike = at_level[d.level] - alike;
        std::optional<int> other;
        int others = 0;
        for (const auto& [level, look] : prevailing)
            if (level != d.level && look == d.look()) {
                other = level;
                ++others;
            }
        // Drawn as one other level's lines mostly are, where its own level's
        // lines are mostly drawn otherwise.
        const auto own = prevailing.find(d.level);
        if (others == 1 && own != prevailing.end() && own->second != d.look()) {
            out.push_back({i, other});
            continue;
        }
        if (d.takes_away && alike == 1 && unlike >= 1) out.push_back({i, std::nullopt});
    }
    return out;
}

}  // namespace mq::engine::formatting
