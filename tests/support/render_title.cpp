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

// How much of its column the first line of paragraph i fills, 0 where a
// line of it is centred.
double fills(const Read& r, std::size_t i, const std::vector<std::vector<int>>& centred, double edge) {
    const ParagraphPlace& place = r.at[i];
    if (!place.found || std::any_of(place.lines.begin(), place.lines.end(),
                                    [&](const auto& at) { return centred[at.first][at.second] == 1; }))
        return 0;
    const Page& page = r.d.pages[place.lines.front().first];
    const Line& first = page.lines[place.lines.front().second];
    return first.box.width() /
           (column_of(page, first) >= 0 ? page.width / 2 - edge - 6 : page.width - 2 * edge);
}

// Running text: three lines or more whose first fills more than half its
// column (a ragged line in a narrow column stops short), two under an
// indented first one, or lines that fill the column paragraph after
// paragraph (a title over two lines is none of these).
bool body_paragraph(const Read& r, std::size_t i, const std::vector<std::vector<int>>& centred, double edge) {
    const ParagraphPlace& place = r.at[i];
    const double f = fills(r, i, centred, edge);
    if (place.lines.size() >= 3 && f >= 0.6) return true;
    if (place.lines.size() == 2 && f >= 0.75) {
        const auto [p1, l1] = place.lines[0];
        const auto [p2, l2] = place.lines[1];
        if (r.d.pages[p1].lines[l1].box.x0 >= r.d.pages[p2].lines[l2].box.x0 + 9) return true;
    }
    return f >= 0.95 && i + 1 < r.at.size() && fills(r, i + 1, centred, edge) >= 0.95;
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
    if (body_paragraph(r, i, centred, edge)) return true;
    // A line of its own set flush over the body text heads it (a heading
    // typed in bold); a title over the text is centred.
    const ParagraphPlace& place = r.at[i];
    const auto [pi, li] = place.lines.front();
    return place.lines.size() == 1 && centred[pi][li] != 1 && i + 1 < r.at.size() && r.at[i + 1].found &&
           body_paragraph(r, i + 1, centred, edge);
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

TitleBlock title_block(const Read& r) {
    TitleBlock out;
    if (r.d.pages.empty()) return out;
    const std::vector<std::vector<int>> centred = centred_lines(r.d);
    const std::map<int, double> edges = left_edges(r.d);
    const double edge = edges.count(0) ? edges.at(0) : 72;
    out.ends_at = r.d.pages[0].height;
    for (std::size_t i = 0; i < r.at.size(); ++i) {
        if (!r.at[i].found) continue;
        if (r.at[i].page != 0) break;
        if (ends_title_block(r, i, centred, edge)) {
            out.ends_at = r.d.pages[0].lines[r.at[i].lines.front().second].box.y0;
            break;
        }
        out.paragraphs.push_back(i);
    }
    return out;
}

void compare_title_block(const Read& a, const Read& b, const std::vector<std::size_t>& to_b,
                         Differences& out) {
    if (a.d.pages.empty() || b.d.pages.empty()) return;
    const TitleBlock title = title_block(a);
    const double block_ends_at = title.ends_at;
    for (std::size_t i : title.paragraphs) {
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
