// Title page sampling.
#include "engine/structure/title_page_sampling.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/units_align.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/title.h"
#include "engine/structure/cover.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::structure {

namespace {

std::string alignment_word(const docx::Paragraph& para) {
    return formatting::align_word(formatting::declared_alignment(para)).value_or("left");
}

std::optional<docx::Paragraph> fetch(const std::vector<docx::Paragraph>& paras, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= paras.size()) return std::nullopt;
    return paras[static_cast<std::size_t>(i)];
}

bool style_bold(const docx::Paragraph& para) {
    try {
        auto style = para.style();
        return style && style->font().bold() == true;
    } catch (const std::exception&) {
        return false;
    }
}

bool title_bold(const docx::Paragraph& title) {
    std::vector<std::optional<bool>> settings;
    for (const docx::Run& run : title.runs())
        if (run.has_visible_text()) settings.push_back(run.font().bold());
    if (!settings.empty()) {
        if (std::all_of(settings.begin(), settings.end(), [](const auto& b) { return b == true; }))
            return true;
        if (std::all_of(settings.begin(), settings.end(), [](const auto& b) { return b == false; }))
            return false;
    }
    return style_bold(title);
}

}  // namespace

void sample_title_page(const docx::Document& doc, DocumentProfile& prof) {
    std::optional<TitlePageLocation> loc = detect_title_page(doc);
    // A cover stands in place of a title page, but for a page of pictures
    // over the title page that follows it.
    if (const std::optional<Cover> cover = read_cover(doc); cover && !(cover->kind == PICTURES_ALONE && loc))
        prof.title_page_cover = cover->kind;
    if (!loc) {
        // A hand-formatted paper may set its title and byline in the first
        // page's header over the text.
        prof.header_title_text = locators::title_in_first_header(doc);
        return;
    }
    prof.title_page_detected = true;

    std::vector<docx::Paragraph> paras;
    std::optional<docx::Paragraph> title;
    std::optional<TitlePageBlock> block;
    try {
        paras = doc.paragraphs();
        block = read_title_page_block(paras, *loc);
        title = fetch(paras, loc->title);
    } catch (const std::exception&) {
        return;
    }
    if (!title || !block) return;

    // The title's look is read from the line set apart as the title, and
    // from none when that cannot be told or rests on one guess.
    const bool sure = block->title && formatting::is_sure(block->title_basis);
    if (block->title && !sure)
        if (const std::optional<docx::Paragraph> guessed = fetch(paras, *block->title))
            prof.unsure_readings.push_back({"title", *block->title, text::strip(guessed->text()),
                                            std::string(formatting::unsure_reason(block->title_basis))});
    if (const std::optional<docx::Paragraph> shown = sure ? fetch(paras, *block->title) : std::nullopt) {
        prof.tp_title_alignment = alignment_word(*shown);
        prof.tp_title_bold = title_bold(*shown);
    }

    // The author lines' alignment is read where one of the block's lines
    // under the title reads as an author line; a heading of the text
    // standing under the title ("Poverty: A General Overview") is none.
    auto author_line = [&](int i) {
        const std::optional<docx::Paragraph> p = fetch(paras, i);
        return p && reads_as_author_line(text::strip(p->text()));
    };
    if (std::none_of(loc->authors.begin(), loc->authors.end(), author_line) &&
        std::none_of(block->lines.begin(), block->lines.end(), author_line))
        prof.tp_no_author_lines = true;
    else
        for (int a : loc->authors) {
            if (auto author = fetch(paras, a)) {
                prof.tp_author_alignment = alignment_word(*author);
                break;
            }
        }

    formatting::SpacingPair title_sp = formatting::spacing_pair_of_para(*title);
    // A title set in a block the list does not hold (a content control)
    // over the first line is placed by its own space before.
    const std::optional<docx::Paragraph> above = locators::line_of_a_block_above(paras, static_cast<std::size_t>(loc->title));
    prof.tp_title_space_before_pt = above ? formatting::spacing_pair_of_para(*above).before : title_sp.before;
    // The blank line after the title is read only where the first line is
    // the title, under its last line (a subtitle or its second line).
    const std::optional<int> title_last = title_last_line(*block);
    if (block->title == loc->title)
        if (const std::optional<docx::Paragraph> last = fetch(paras, title_last.value_or(loc->title)))
            prof.tp_title_space_after_pt = formatting::spacing_pair_of_para(*last).after;
    if (const std::optional<double> lead = locators::empty_lead_pt(paras, static_cast<std::size_t>(loc->title)))
        prof.tp_title_lead_pt = round_to(*lead, 1);

    int last_tp = loc->title;
    std::optional<double> space_max;
    std::optional<double> spacing_min = formatting::line_spacing_of_para(*title);
    // The space under the last author line that places an author note
    // below it is no extra spacing.
    const bool note_below = front_matter_below_own_lines(block);
    for (int a : loc->authors) {
        auto author = fetch(paras, a);
        if (!author) continue;
        last_tp = std::max(last_tp, a);
        if (const std::optional<double> ls = formatting::line_spacing_of_para(*author))
            if (!spacing_min || *ls < *spacing_min) spacing_min = ls;
        formatting::SpacingPair sp = formatting::spacing_pair_of_para(*author);
        if (note_below && a == block->own.back()) sp.after = 0.0;
        // The space under the title's last line is the title's own.
        if (block->title == loc->title && title_last == a) sp.after = 0.0;
        for (double v : {sp.before, sp.after})
            if (!space_max || *space_max < v) space_max = v;
    }
    // Space between the title's own lines is extra spacing on the page.
    if (block->title == loc->title && !block->title_more.empty())
        if (!space_max || *space_max < title_sp.after) space_max = title_sp.after;
    prof.tp_author_space_max_pt = space_max;
    prof.tp_line_spacing = spacing_min;

    // The lines that go on with the title are none of its author lines.
    std::vector<int> authors_below;
    for (int a : loc->authors)
        if (std::find(block->title_more.begin(), block->title_more.end(), a) == block->title_more.end())
            authors_below.push_back(a);
    if (!authors_below.empty()) {
        int first = *std::min_element(authors_below.begin(), authors_below.end());
        const int above = block->title == loc->title ? title_last.value_or(loc->title) : loc->title;
        prof.tp_author_gap_paragraphs = std::max(0, first - above - 1);
    } else {
        prof.tp_author_gap_paragraphs = std::nullopt;
    }

    try {
        int last = loc->title;
        for (int a : loc->authors) last = std::max(last, a);
        std::vector<std::string> kept;
        for (int i = loc->title + 1; i <= last; ++i) {
            auto para = fetch(paras, i);
            if (!para) throw std::out_of_range("author block past the paragraph list");
            std::string t = text::strip(para->text());
            if (!t.empty()) kept.push_back(std::move(t));
        }
        prof.tp_author_block_text =
            kept.empty() ? std::nullopt : std::optional<std::string>(text::join(kept, "\n"));
    } catch (const std::exception&) {
        prof.tp_author_block_text = std::nullopt;
    }

    // The page breaks after the whole front matter, never inside it.
    last_tp = std::max(last_tp, block->last);
    try {
        if (fetch(paras, last_tp + 1)) {
            const std::size_t next = locators::next_text_paragraph(paras, static_cast<std::size_t>(last_tp) + 1);
            // A note's closing lines under the block stand on its page, which
            // the author's own break under them ends.
            prof.tp_next_break_before =
                (next < paras.size() && locators::starts_new_page_after_block(paras, next)) ||
                locators::block_page_ends_at_written_break(paras, static_cast<std::size_t>(last_tp));
        }
    } catch (const std::exception&) {
        prof.tp_next_break_before = std::nullopt;
    }
}

}  // namespace mq::engine::structure
