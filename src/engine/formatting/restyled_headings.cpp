#include "engine/formatting/restyled_headings.h"

#include <cmath>
#include <exception>
#include <map>
#include <string>
#include <tuple>

#include "core/text.h"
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
    const std::optional<Drawn> d = drawn_of(para);
    return d && d->otherwise;
}

std::vector<RestyledHeading> restyled_headings(const std::vector<docx::Paragraph>& paras,
                                               const std::vector<std::optional<int>>& declared) {
    std::map<std::size_t, Drawn> lines;  // the lines at their style's level
    bool any_otherwise = false;
    for (std::size_t i = 0; i < paras.size() && i < declared.size(); ++i) {
        if (!declared[i]) continue;
        const std::optional<Drawn> d = drawn_of(paras[i]);
        if (!d || d->level != *declared[i]) continue;
        any_otherwise = any_otherwise || d->otherwise;
        lines.emplace(i, *d);
    }
    if (!any_otherwise) return {};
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
    std::vector<RestyledHeading> out;
    for (const auto& [i, d] : lines) {
        // A label its level's other lines open with too ("第 3 章" among
        // the chapters) says its level, however it is drawn.
        if (!d.otherwise || (!d.label.empty() && labels[{d.level, d.label}] >= 2)) continue;
        const int alike = looks[d.level][d.look()];
        const int unlike = at_level[d.level] - alike;
        std::optional<int> other;
        int others = 0;
        for (const auto& [level, drawn] : looks) {
            if (level == d.level) continue;
            const auto it = drawn.find(d.look());
            if (it == drawn.end() || it->second < 2) continue;
            other = level;
            ++others;
        }
        // Drawn as one other level's lines are, again and again, where its
        // own level's lines are mostly drawn otherwise.
        if (others == 1 && unlike >= 2 && unlike > alike) {
            out.push_back({i, other});
            continue;
        }
        if (d.takes_away && alike == 1 && unlike >= 1) out.push_back({i, std::nullopt});
    }
    return out;
}

}  // namespace mq::engine::formatting
