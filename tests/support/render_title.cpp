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

// Whether a page holds a picture of this shape (as wide for its height
// within 3%).
bool holds_picture(const Page& p, const Box& pic) {
    const double ratio = pic.width() / std::max(pic.height(), 1.0);
    return std::any_of(p.pictures.begin(), p.pictures.end(), [&](const Box& b) {
        return in_text_area(p, b) && std::abs(b.width() / std::max(b.height(), 1.0) - ratio) <= 0.03 * ratio;
    });
}

}  // namespace

TitleBlock title_block(const Read& r) {
    TitleBlock out;
    // The first page with text: a page of pictures alone before it (a
    // sticker, a scanned cover) is none.
    std::size_t page = npos;
    for (const ParagraphPlace& p : r.at)
        if (p.found) {
            page = p.page;
            break;
        }
    if (page == npos) return out;
    out.page = page;
    const std::vector<std::vector<int>> centred = centred_lines(r.d);
    const std::map<int, double> edges = left_edges(r.d);
    const double edge = edges.count(0) ? edges.at(0) : 72;
    out.ends_at = r.d.pages[page].height;
    for (std::size_t i = 0; i < r.at.size(); ++i) {
        if (!r.at[i].found) continue;
        if (r.at[i].page != page) break;
        if (ends_title_block(r, i, centred, edge)) {
            out.ends_at = r.d.pages[page].lines[r.at[i].lines.front().second].box.y0;
            break;
        }
        out.paragraphs.push_back(i);
    }
    return out;
}

void compare_title_block(const Read& a, const Read& b, const std::vector<std::size_t>& to_b,
                         Differences& out) {
    const TitleBlock title = title_block(a);
    if (title.paragraphs.empty()) return;
    // The copy's title page: the page of the block's first line found there,
    // the original's where none is.
    std::size_t target = title.page;
    for (std::size_t i : title.paragraphs)
        if (to_b[i] != npos && b.at[to_b[i]].found) {
            target = b.at[to_b[i]].page;
            break;
        }
    for (std::size_t i : title.paragraphs) {
        if (to_b[i] == npos || !b.at[to_b[i]].found) continue;
        const ParagraphPlace& now = b.at[to_b[i]];
        if (now.page != target || now.last_page != target)
            out[Kind::title_block_moved].push_back(opening(a.d.paragraphs[i]) + " of the title block on " +
                                                   page_name(now.page == target ? now.last_page : now.page));
    }
    if (target >= b.d.pages.size()) return;
    const Page& first = a.d.pages[title.page];
    for (const Box& pic : first.pictures) {
        if (!in_text_area(first, pic) || pic.y0 >= title.ends_at || holds_picture(b.d.pages[target], pic))
            continue;
        for (std::size_t page = 0; page < b.d.pages.size(); ++page)
            if (holds_picture(b.d.pages[page], pic)) {
                out[Kind::title_block_moved].push_back(
                    "the title page's picture (" + std::to_string(std::lround(pic.width())) + " \u00d7 " +
                    std::to_string(std::lround(pic.height())) + " pt) on " + page_name(page));
                break;
            }
    }
}

}  // namespace mq::testing::render::detail
