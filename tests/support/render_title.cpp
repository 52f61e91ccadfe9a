// The title block stays on its page: the lines of the original's first page
// above its first heading or body paragraph (title, names, affiliations,
// author note) and a picture among them (a crest, a logo) are on the copy's
// first page, whether that page ended in a break or by flow.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "support/render_parts.h"

namespace mq::testing::render::detail {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Running text: no line of it centred, its first filling most of its
// column.
bool body_paragraph(const Read& r, std::size_t i, const std::vector<std::vector<int>>& centred, double edge) {
    const ParagraphPlace& place = r.at[i];
    if (std::any_of(place.lines.begin(), place.lines.end(),
                    [&](const auto& at) { return centred[at.first][at.second] == 1; }))
        return false;
    const Page& page = r.d.pages[place.lines.front().first];
    const Line& first = page.lines[place.lines.front().second];
    const double column = column_of(page, first) >= 0 ? page.width / 2 - edge - 6 : page.width - 2 * edge;
    return first.box.width() >= 0.75 * column;
}

bool ends_title_block(const Read& r, std::size_t i, const std::vector<std::vector<int>>& centred,
                      double edge) {
    const Paragraph& p = r.d.paragraphs[i];
    if (p.heading || reference_heading(p.text)) return true;
    // "Abstract", "Abstract—", "Keywords:" and the like.
    const std::vector<std::string> cores = cores_of_text(p.text);
    static const std::vector<std::string> openings{"abstract", "summary", "keywords", "contents",
                                                   "\u6458\u8981"};
    for (const std::string& o : openings)
        if (!cores.empty() && cores.front().starts_with(o) &&
            (cores.front().size() == o.size() ||
             !std::isalpha(static_cast<unsigned char>(cores.front()[o.size()]))))
            return true;
    return body_paragraph(r, i, centred, edge);
}

bool in_text_area(const Page& p, const Box& pic) {
    return pic.mid_y() > p.height / 8 && pic.mid_y() < p.height * 7 / 8;
}

// The copy's page that holds a picture of this shape (as wide for its
// height within 3%), the first page first; npos for none.
std::size_t page_of_picture(const Drawing& d, const Box& pic) {
    const double ratio = pic.width() / std::max(pic.height(), 1.0);
    std::size_t out = npos;
    for (std::size_t pi = 0; pi < d.pages.size() && out == npos; ++pi)
        for (const Box& b : d.pages[pi].pictures)
            if (in_text_area(d.pages[pi], b) &&
                std::abs(b.width() / std::max(b.height(), 1.0) - ratio) <= 0.03 * ratio) {
                out = pi;
                break;
            }
    return out;
}

}  // namespace

void compare_title_block(const Read& a, const Read& b, const std::vector<std::size_t>& to_b,
                         Differences& out) {
    if (a.d.pages.empty() || b.d.pages.empty()) return;
    const std::vector<std::vector<int>> centred = centred_lines(a.d);
    const std::map<int, double> edges = left_edges(a.d);
    const double edge = edges.count(0) ? edges.at(0) : 72;
    std::vector<std::size_t> block;
    double block_ends_at = a.d.pages[0].height;  // where the text after it starts on the first page
    for (std::size_t i = 0; i < a.at.size(); ++i) {
        if (!a.at[i].found) continue;
        if (a.at[i].page != 0) break;
        if (ends_title_block(a, i, centred, edge)) {
            block_ends_at = a.d.pages[0].lines[a.at[i].lines.front().second].box.y0;
            break;
        }
        block.push_back(i);
    }
    for (std::size_t i : block) {
        if (to_b[i] == npos || !b.at[to_b[i]].found) continue;
        const ParagraphPlace& now = b.at[to_b[i]];
        if (now.page != 0 || now.last_page != 0)
            out[Kind::title_block_moved].push_back(opening(a.d.paragraphs[i]) + " of the title block on " +
                                                   page_name(now.page == 0 ? now.last_page : now.page));
    }
    const Page& first = a.d.pages[0];
    for (const Box& pic : first.pictures) {
        if (!in_text_area(first, pic) || pic.y0 >= block_ends_at) continue;
        const std::size_t page = page_of_picture(b.d, pic);
        if (page != npos && page != 0)
            out[Kind::title_block_moved].push_back(
                "the title page's picture (" + std::to_string(std::lround(pic.width())) + " \u00d7 " +
                std::to_string(std::lround(pic.height())) + " pt) on " + page_name(page));
    }
}

}  // namespace mq::testing::render::detail
