// How a paragraph looks on the page beside its neighbours: a line the
// original drew like the text around it is not drawn as a heading in the
// copy (unless the paper marks it as one), nor running text as a title; a
// list's stepped levels keep their steps.
#include <algorithm>
#include <cmath>
#include <optional>

#include "support/render_parts.h"

namespace mq::testing::render::detail {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

struct Look {
    bool found = false;
    bool bold = false, caps = false, labelled = false;
    int centred = -1;  // 1, 0, or -1 where its line cannot tell
    bool flush = false;  // three lines or more, those under the first at one left edge
    double size = 0;   // the median of its words'
    // Where its lines start, its label included, from its column's edge:
    // the leftmost of them (a hanging label, or the wrapped lines under an
    // indented first line), on its first page. None off the columns' edges.
    std::optional<double> edge;
    std::size_t page = 0, lines = 0;
};

bool upper(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9);
}
bool lower(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9);
}

// The label drawn left of a first line at its height, set apart by
// pdftotext as a line of its own.
const Line* label_beside(const Page& p, const Line& first) {
    const Line* out = nullptr;
    for (const Line& o : p.lines) {
        const double overlap = std::min(o.box.y1, first.box.y1) - std::max(o.box.y0, first.box.y0);
        if (&o != &first && !o.furniture && o.words.size() == 1 && is_label(o.words[0].text) &&
            overlap > 0.5 * first.box.height() && o.box.x1 <= first.box.x0 + 1 &&
            first.box.x0 - o.box.x1 <= 72)
            out = &o;
    }
    return out;
}

std::vector<Look> looks_of(const Read& r) {
    const std::vector<std::vector<int>> centred = centred_lines(r.d);
    const std::map<int, double> edges = left_edges(r.d);
    std::vector<Look> out(r.at.size());
    for (std::size_t i = 0; i < r.at.size(); ++i) {
        const ParagraphPlace& place = r.at[i];
        if (!place.found || place.lines.empty()) continue;
        Look& k = out[i];
        k.found = true;
        k.page = place.page;
        k.lines = place.lines.size();
        std::size_t words = 0, bold = 0, upper_letters = 0, lower_letters = 0, told_centred = 0;
        bool told_not = false;
        std::vector<double> sizes;
        for (const auto& [pi, li] : place.lines) {
            told_centred += centred[pi][li] == 1;
            told_not = told_not || centred[pi][li] == 0;
            for (const Word& w : r.d.pages[pi].lines[li].words) {
                if (!has_letter(w.text)) continue;
                ++words;
                bold += w.bold ? 1 : 0;
                sizes.push_back(w.size > 0 ? w.size : w.box.height());
                for (char32_t c : decode(w.text)) upper_letters += upper(c), lower_letters += lower(c);
            }
        }
        k.bold = words > 0 && bold * 10 >= words * 9;
        k.caps = upper_letters >= 3 && lower_letters == 0;
        // Centred where its lines say so and, where it has more than one, they
        // do not share a left edge (a line of running text may happen to
        // stand in the middle of its column).
        double low = 1e9, high = -1e9;
        for (std::size_t n = 1; n < place.lines.size(); ++n) {
            const double x = r.d.pages[place.lines[n].first].lines[place.lines[n].second].box.x0;
            low = std::min(low, x), high = std::max(high, x);
        }
        const bool ragged_left = place.lines.size() < 3 || high - low > 6;
        k.flush = place.lines.size() >= 3 && high - low <= 3;
        k.centred = told_not ? 0 : told_centred >= 1 && ragged_left ? 1 : -1;
        if (!sizes.empty()) {
            std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2),
                             sizes.end());
            k.size = sizes[sizes.size() / 2];
        }
        const auto [pi, li] = place.lines.front();
        const Page& page = r.d.pages[pi];
        const Line& first = page.lines[li];
        const Line* label = label_beside(page, first);
        k.labelled = label || is_label(first.words.front().text);
        double x = label ? label->box.x0 : first.box.x0;
        for (const auto& [p2, l2] : place.lines)
            if (p2 == pi) x = std::min(x, page.lines[l2].box.x0);
        const int column =
            column_of(page, first) == 1 || (column_of(page, first) < 0 && x >= page.width / 2 - 6) ? 1 : 0;
        if (const auto e = edges.find(column); e != edges.end()) k.edge = x - e->second;
    }
    return out;
}

// The found paragraphs next to paragraph i; a list item's, its list's
// where they are.
std::vector<std::size_t> neighbours(const std::vector<Look>& looks, std::size_t i,
                                    const std::vector<Paragraph>* items = nullptr) {
    std::vector<std::size_t> out;
    if (i > 0 && looks[i - 1].found) out.push_back(i - 1);
    if (i + 1 < looks.size() && looks[i + 1].found) out.push_back(i + 1);
    if (items && (*items)[i].listed) {
        std::vector<std::size_t> listed;
        for (std::size_t n : out)
            if ((*items)[n].listed) listed.push_back(n);
        if (!listed.empty()) return listed;
    }
    return out;
}

bool alike(const Look& a, const Look& b) {
    return a.bold == b.bold && a.caps == b.caps && std::abs(a.size - b.size) < 1 &&
           (a.centred < 0 || b.centred < 0 || a.centred == b.centred);
}

// Paragraphs set apart by their own words, which their writers format as
// the guide asks: a caption's label, the reference list's heading, a lone
// "Abstract" or "Keywords".
bool heading_by_its_words(const Paragraph& p) {
    if (caption_label(p.text) || reference_heading(p.text)) return true;
    std::string word;  // a Chinese word comes as its characters
    for (const std::string& c : cores_of_text(p.text)) word += c;
    static const std::vector<std::string> names{"abstract", "keywords", "summary", "\u6458\u8981",
                                                "\u5173\u952e\u8bcd"};
    return std::find(names.begin(), names.end(), word) != names.end();
}

void compare_made_headings(const Read& a, const std::vector<Look>& la, const std::vector<Look>& lb,
                           const std::vector<std::size_t>& to_b, const Allowances& allowed,
                           Differences& out) {
    // The lines of the title block (names, affiliations, a course) head
    // nothing, however the author set them.
    const std::vector<std::size_t> block = title_block(a).paragraphs;
    for (std::size_t i = 0; i < la.size(); ++i) {
        const Paragraph& p = a.d.paragraphs[i];
        if (!la[i].found || p.heading || p.in_table || heading_by_its_words(p) || to_b[i] == npos ||
            !lb[to_b[i]].found)
            continue;
        const Look &was = la[i], &now = lb[to_b[i]];
        // The title, a few lines on the first page, formatted as its guide
        // sets a title.
        if (allowed.titled(p.text) && was.page == 0 && was.lines <= 3) continue;
        // A run-in abstract the abstract writer set as its guide asks.
        if (allowed.abstract_formatted && opens_with_abstract_label(p.text)) continue;
        const std::vector<std::size_t> around_a = neighbours(la, i, &a.d.paragraphs),
                                       around_b = neighbours(lb, to_b[i]);
        const auto none = [&](auto&& has) {
            return std::none_of(around_b.begin(), around_b.end(), [&](std::size_t n) { return has(lb[n]); });
        };
        std::vector<std::string> apart;
        const auto add = [&](const char* how) {
            if (std::find(apart.begin(), apart.end(), how) == apart.end()) apart.push_back(how);
        };
        const bool plain =
            std::find(block.begin(), block.end(), i) != block.end() ||
            (!around_a.empty() &&
             std::all_of(around_a.begin(), around_a.end(), [&](std::size_t n) { return alike(was, la[n]); }));
        if (plain && !around_b.empty()) {
            if (now.bold && !was.bold && none([](const Look& n) { return n.bold; })) add("bold");
            if (now.centred == 1 && was.centred == 0 && none([](const Look& n) { return n.centred == 1; }))
                add("centred");
            const bool was_larger = std::any_of(around_a.begin(), around_a.end(),
                                                [&](std::size_t n) { return was.size >= la[n].size + 4; });
            if (now.lines <= 2 && !was_larger && none([&](const Look& n) { return now.size < n.size + 4; }))
                add("larger");
            if (now.caps && !was.caps && none([](const Look& n) { return n.caps; })) add("capitals");
        }
        // Running text set as a title: centred, or in a heading's size.
        if (was.flush) {
            if (now.centred == 1) add("centred");
            if (now.size >= was.size + 4) add("larger");
        }
        if (apart.empty()) continue;
        std::string how;
        for (const std::string& s : apart) how += (how.empty() ? "" : ", ") + s;
        out[Kind::lines_made_headings].push_back(opening(p) + " drawn as a heading (" + how + ") on " +
                                                 page_name(now.page));
    }
}

// A run of list items whose left edges step in by 9 pt to 1.5 inch: each
// item of a further level is drawn where the copy draws the first level.
void compare_list_levels(const Read& a, const std::vector<Look>& la, const std::vector<Look>& lb,
                         const std::vector<std::size_t>& to_b, Differences& out) {
    const auto in_list = [&](std::size_t i) {
        return la[i].found && la[i].edge && (a.d.paragraphs[i].listed || la[i].labelled) && to_b[i] != npos &&
               lb[to_b[i]].found && lb[to_b[i]].edge;
    };
    for (std::size_t start = 0; start < la.size();) {
        if (!in_list(start)) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < la.size() && in_list(end)) ++end;
        double base = *la[start].edge;
        for (std::size_t i = start; i < end; ++i) base = std::min(base, *la[i].edge);
        std::vector<double> base_now;
        for (std::size_t i = start; i < end; ++i)
            if (*la[i].edge < base + 3) base_now.push_back(*lb[to_b[i]].edge);
        std::sort(base_now.begin(), base_now.end());
        for (std::size_t i = start; i < end && !base_now.empty(); ++i) {
            const double step = *la[i].edge - base;
            if (step < 9 || step > 108) continue;
            const Look& now = lb[to_b[i]];
            if (*now.edge <= base_now[base_now.size() / 2] + 3)
                out[Kind::list_levels_flattened].push_back(
                    opening(a.d.paragraphs[i]) + " (a level " + std::to_string(std::lround(step)) +
                    " pt in) drawn at the first level's edge on " + page_name(now.page));
        }
        start = end;
    }
}

}  // namespace

void compare_looks(const Read& a, const Read& b, const std::vector<std::size_t>& to_b,
                   const Allowances& allowed, Differences& out) {
    const std::vector<Look> la = looks_of(a), lb = looks_of(b);
    compare_made_headings(a, la, lb, to_b, allowed, out);
    compare_list_levels(a, la, lb, to_b, out);
}

}  // namespace mq::testing::render::detail
