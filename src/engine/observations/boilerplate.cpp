#include "engine/observations/boilerplate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/locators/header_footer_parts.h"

namespace mq::engine::observations {

namespace {

constexpr std::size_t HIT_TEXT_CAP = 60;
// The channels of a colour drawn red: red at least this, green and blue at
// most that.
constexpr int RED_MIN = 0xC0;
constexpr int OTHER_MAX = 0x66;

// On trimmed, lower-cased text: the line without a page number after it.
bool is_placeholder_line(std::string_view low) {
    while (!low.empty() && ((low.back() >= '0' && low.back() <= '9') || low.back() == ' ' || low.back() == '\t'))
        low.remove_suffix(1);
    return std::find(TEMPLATE_PLACEHOLDER_LINES.begin(), TEMPLATE_PLACEHOLDER_LINES.end(), low) !=
           TEMPLATE_PLACEHOLDER_LINES.end();
}

// The cues by the pair of bytes they open with: one pass over a text finds
// every place one of them can start, where a search per cue would pass
// over the text once for each.
class CueOpenings {
public:
    static_assert(TEMPLATE_BOILERPLATE_CUES.size() <= 16, "one bit per cue");

    CueOpenings() : opens_(1u << 16, 0) {
        for (std::size_t k = 0; k < TEMPLATE_BOILERPLATE_CUES.size(); ++k) {
            const std::string_view cue = TEMPLATE_BOILERPLATE_CUES[k];
            if (cue.size() < 2) {
                short_cue_ = true;
            } else {
                opens_[pair_at(cue, 0)] |= static_cast<std::uint16_t>(1u << k);
                first_[static_cast<unsigned char>(cue[0])] = true;
            }
        }
    }

    bool found_in(std::string_view low) const {
        if (short_cue_)
            return std::any_of(TEMPLATE_BOILERPLATE_CUES.begin(), TEMPLATE_BOILERPLATE_CUES.end(),
                               [&](std::string_view cue) { return text::contains(low, cue); });
        for (std::size_t at = 0; at + 1 < low.size(); ++at) {
            if (!first_[static_cast<unsigned char>(low[at])]) continue;
            const std::uint16_t cues = opens_[pair_at(low, at)];
            if (cues == 0) continue;
            const std::string_view rest = low.substr(at);
            for (std::size_t k = 0; k < TEMPLATE_BOILERPLATE_CUES.size(); ++k)
                if ((cues >> k & 1u) != 0 && rest.starts_with(TEMPLATE_BOILERPLATE_CUES[k])) return true;
        }
        return false;
    }

private:
    static std::size_t pair_at(std::string_view s, std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(s[at])) << 8 |
               static_cast<unsigned char>(s[at + 1]);
    }
    std::array<bool, 256> first_{};     // a byte some cue opens with
    std::vector<std::uint16_t> opens_;  // the cues opening with each pair, a bit each
    bool short_cue_ = false;            // a cue of one byte is searched for as it is
};

// On trimmed, lower-cased text.
bool has_cue(std::string_view low) {
    if (low.empty()) return false;
    static const CueOpenings cues;
    return is_placeholder_line(low) || cues.found_in(low);
}

bool highlighted(const docx::Run& run) {
    const docx::Element rpr = run.rpr();
    if (!rpr) return false;
    const docx::Element mark = rpr.child(docx::w("highlight"));
    if (!mark) return false;
    const auto val = mark.attr(docx::w("val"));
    return !val || *val != "none";
}

// Whether an empty stretch of highlighted runs reads as a placeholder line
// (so that a run of text after none ends one that counts).
bool empty_stretch_hits() {
    static const bool hits = is_placeholder_line("");
    return hits;
}

// True when a stretch of highlighted runs reads, as a whole, as a
// placeholder line: the mark a template puts on the words to replace
// ("Title: [Thesis Title]" with only the placeholder marked).
bool has_highlighted_placeholder(const docx::Paragraph& para) {
    std::string stretch;
    auto ends = [&] {
        const bool hit = is_placeholder_line(text::lower(text::strip(stretch)));
        stretch.clear();
        return hit;
    };
    // With no stretch gathered, a run of text ends an empty one, whose
    // reading never changes: the run's text is read only when it counts.
    const bool empty_hits = empty_stretch_hits();
    for (const docx::Run& run : para.runs()) {
        if (highlighted(run)) {
            stretch += run.text();
        } else if ((!stretch.empty() || empty_hits) && !text::strip(run.text()).empty() && ends()) {
            return true;
        }
    }
    return ends();
}

// A note the author left to fill in later: "TODO: explain the method",
// "TBD", "[TODO]".
bool is_author_placeholder(std::string_view low) {
    for (std::string_view mark : {"todo", "[todo", "tbd", "[tbd", "fixme"}) {
        if (!text::startswith(low, mark)) continue;
        const std::string_view rest = low.substr(mark.size());
        if (rest.empty() || rest.front() == ':' || rest.front() == ' ' || rest.front() == ']' ||
            rest.front() == '-' || rest.front() == '.')
            return true;
    }
    return false;
}

// A colour Word draws red: much red, little green and blue ("FF0000",
// "FF3333", "C00000").
bool is_red(std::string_view hex) {
    if (hex.size() != 6) return false;
    auto channel = [&](std::size_t at) {
        int v = 0;
        for (std::size_t k = at; k < at + 2; ++k) {
            const char c = hex[k];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return -1;
            v = v * 16 + d;
        }
        return v;
    };
    const int r = channel(0), g = channel(2), b = channel(4);
    return r >= RED_MIN && g >= 0 && g <= OTHER_MAX && b >= 0 && b <= OTHER_MAX;
}

bool run_is_red(const docx::Element& run) {
    const auto color = run.child(docx::w("rPr")).child(docx::w("color")).attr(docx::w("val"));
    return color && is_red(*color);
}

// Templates write their instructions in red: a paragraph whose every
// visible run is red but for a link to the guidelines it points to, or a red
// stretch set in parentheses ("（黑体小2号加粗居中）", "(Arial 12 pt,
// centred)"). A red title or heading is a choice of colour, not guidance.
// Runs at any depth (fields, content controls) count; a deleted run does
// not.
bool has_red_guidance(const docx::Paragraph& para) {
    bool any_red = false, all_red = true, linked = false;
    std::string stretch;
    auto stretch_ends = [&] {
        const std::string t = text::strip(stretch);
        stretch.clear();
        return (text::startswith(t, "(") || text::startswith(t, "\uFF08")) &&
               (text::endswith(t, ")") || text::endswith(t, "\uFF09"));
    };
    const std::vector<docx::Element> runs = para.element().descendants(docx::w("r"));
    // Without a red run there is neither a red stretch nor a red paragraph.
    if (std::none_of(runs.begin(), runs.end(),
                     [](const docx::Element& r) { return !r.parent().is(docx::w("del")) && run_is_red(r); }))
        return false;
    for (const docx::Element& r : runs) {
        if (r.parent().is(docx::w("del"))) continue;
        std::string t;
        for (const docx::Element& piece : r.children(docx::w("t"))) t += piece.text().value_or("");
        if (text::strip(t).empty()) {
            if (run_is_red(r)) stretch += t;
            continue;
        }
        if (run_is_red(r)) {
            any_red = true;
            stretch += t;
            continue;
        }
        if (r.parent().is(docx::w("hyperlink")) || text::contains(t, "://"))
            linked = true;
        else
            all_red = false;
        if (stretch_ends()) return true;
    }
    return (any_red && all_red && linked) || stretch_ends();
}

// Whether a run at any depth below `e` sets a highlight or a colour of its
// own: without one there is neither a highlighted stretch nor red text. One
// walk without lists; properties and text pieces hold no run.
bool marks_a_run(const docx::Element& e) {
    for (docx::Element c = e.first_child(); c; c = c.next_sibling()) {
        // The local name first: most elements are told apart by it alone.
        const std::string_view name = c.local_name();
        if (name == "rPr" && c.is(docx::w("rPr"))) {
            if (e.is(docx::w("r")) && (c.child(docx::w("highlight")) || c.child(docx::w("color")))) return true;
            continue;
        }
        if ((name == "t" && c.is(docx::w("t"))) || (name == "pPr" && c.is(docx::w("pPr")))) continue;
        if (marks_a_run(c)) return true;
    }
    return false;
}

// Guidance text in the paragraph: the whole text, else a highlighted
// stretch of it, else text set in red. Never throws.
bool holds_guidance(const docx::Paragraph& para, std::string_view low) {
    if (has_cue(low) || is_author_placeholder(low)) return true;
    try {
        // Unless an empty stretch reads as a placeholder, a paragraph with no
        // run highlighted or coloured holds neither.
        if (!empty_stretch_hits() && !marks_a_run(para.element())) return false;
        return has_highlighted_placeholder(para) || has_red_guidance(para);
    } catch (const std::exception&) {
        return false;
    }
}

void scan(const docx::Paragraph& para, std::string_view where, int index, std::vector<BoilerplateHit>& hits) {
    std::string t = text::strip(para.text());
    if (t.empty() || !holds_guidance(para, text::lower(t))) return;
    hits.push_back({std::string(where), index, text::cut(t, HIT_TEXT_CAP)});
}

}  // namespace

bool is_template_boilerplate_text(std::string_view raw) { return has_cue(text::lower(text::strip(raw))); }

std::vector<BoilerplateHit> sample_template_boilerplate(docx::Document& doc) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::vector<std::string> lowered;
    lowered.reserve(paras.size());
    for (const docx::Paragraph& para : paras) lowered.push_back(text::lower(text::strip(para.text())));
    return sample_template_boilerplate(doc, paras, lowered);
}

std::vector<BoilerplateHit> sample_template_boilerplate(docx::Document& doc, const std::vector<docx::Paragraph>& paras,
                                                        const std::vector<std::string>& lowered) {
    std::vector<BoilerplateHit> hits;
    for (std::size_t i = 0; i < paras.size() && i < lowered.size(); ++i) {
        if (lowered[i].empty() || !holds_guidance(paras[i], lowered[i])) continue;
        hits.push_back({"body", static_cast<int>(i), text::cut(text::strip(paras[i].text()), HIT_TEXT_CAP)});
    }
    try {
        for (const auto& hf : locators::iter_header_footer_parts(doc)) {
            std::vector<docx::Paragraph> part_paras = locators::part_paragraphs(hf.part);
            for (std::size_t j = 0; j < part_paras.size(); ++j)
                scan(part_paras[j], hf.kind, static_cast<int>(j), hits);
        }
    } catch (const std::exception&) {
        // The hits found so far stay.
    }
    return hits;
}

}  // namespace mq::engine::observations
