/*
 * Brings a document's section properties to the target's margins, header distance, paper size and
 * columns, writing only where something differs. The length writers share one path: the wanted
 * length is worked out in EMU, each section's current length is read through section_length, and a
 * setter runs where the two do not agree. Cover sections are listed before the first write and
 * passed over, except in give_headers_room, which takes them too. Columns go another way:
 * apply_columns edits w:cols directly, guided by where title, front matter and body text stand,
 * and may first split a section to keep the front matter above the columns.
 */
#include "engine/fixer/writers/page_setup.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/schema_order.h"
#include "engine/docx_reader/section_geometry.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/profile/paper_size.h"
#include "engine/specs/catalogue.h"
#include "engine/structure/abstract_section.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

// The margin writer's table: the style-guide margin table itself.
constexpr const auto& MARGIN_KEYS = specs::MARGIN_DIMS;

// Twips, 1440 to the inch: one-inch margins, header and footer half an inch from the page edge, no
// gutter.
constexpr std::pair<const char*, const char*> PG_MAR_DEFAULTS[] = {
    {"top", "1440"}, {"right", "1440"}, {"bottom", "1440"}, {"left", "1440"},
    {"header", "720"}, {"footer", "720"}, {"gutter", "0"},
};

// Creates a missing w:pgMar with every attribute the schema requires.
void ensure_pg_mar(docx::Section& section) {
    // A w:pgMar that exists is taken as it stands, even with attributes lacking; only an absent
    // one is filled in, at its place in the schema's child order.
    if (section.pg_mar()) return;
    docx::Element mar = section.element().get_or_add(w("pgMar"), docx::order::sect_pr());
    for (const auto& [attr, value] : PG_MAR_DEFAULTS) mar.set_attr(w(attr), value);
}

// Ties the reading of a side to the setter of the same side, so that comparing and writing cannot
// drift apart.
struct MarginSide {
    SectionLength reading;
    void (docx::Section::*write)(docx::Emu);
};

// Any name but top, bottom and left gives the right margin, so a new side in the table needs a
// line of its own here.
MarginSide margin_side(std::string_view side) {
    if (side == "top") return {SectionLength::Top, &docx::Section::set_top_margin};
    if (side == "bottom") return {SectionLength::Bottom, &docx::Section::set_bottom_margin};
    if (side == "left") return {SectionLength::Left, &docx::Section::set_left_margin};
    return {SectionLength::Right, &docx::Section::set_right_margin};
}

// Whether the paragraph draws anything: text, a picture, an object.
bool draws_something(const docx::Element& p) {
    return !p.descendants(w("t")).empty() || !p.descendants(w("drawing")).empty() ||
           !p.descendants(w("pict")).empty() || !p.descendants(w("object")).empty();
}

// Ends a section after the front matter's last paragraph `end` (and the
// empty lines under it) when body text follows it within `section`: the new
// section takes the section's own settings in one column, and `section`
// runs on from it on the same page. False when nothing was written.
bool end_front_matter_section(const std::vector<docx::Element>& paras, const detail::SectionText& section,
                              int end) {
    // An `end` before the section or on its last paragraph leaves nothing to split. The walk over
    // empty lines stops short of the last paragraph: with first 0, last 9, end 3 and paragraphs 4
    // and 5 empty, the break goes after 5 and text is sought from 6 on.
    if (end < section.first || end >= section.last) return false;
    while (end + 1 < section.last && !draws_something(paras[static_cast<std::size_t>(end) + 1])) ++end;
    // Text alone decides here, though a picture is enough to stop the walk above: front matter
    // followed only by pictures is not split off.
    bool text_after = false;
    for (int i = end + 1; i <= section.last && !text_after; ++i)
        text_after = !paras[static_cast<std::size_t>(i)].descendants(w("t")).empty();
    if (!text_after) return false;
    return static_cast<bool>(docx::end_section_before(paras[static_cast<std::size_t>(end)], section.sect_pr));
}

// The sections a page writer passes over: a cover's own keeps its page.
bool cover_section(const std::vector<docx::Element>& covers, const docx::Section& section) {
    return std::find(covers.begin(), covers.end(), section.element()) != covers.end();
}

}  // namespace

bool apply_margins(docx::Document& doc, const Map& page) {
    const std::vector<docx::Element> covers = detail::cover_sections(doc);
    bool changed = false;
    for (const specs::MarginDim& dim : MARGIN_KEYS) {
        // No try block here, unlike in the other writers: the error for a bad value reaches the
        // caller, and sides handled before it stay written.
        const std::optional<double> inches = required_page_float(page, dim.field);
        if (!inches) continue;
        // Compared in stored form, or a section would be rewritten on every run: 0.984 in is about
        // 899,770 EMU, while the 1417 twips stored for it are 899,795.
        const Emu stored = as_stored_length(wanted_in(*inches));
        const MarginSide side = margin_side(dim.side);
        for (docx::Section& section : doc.sections()) {
            if (cover_section(covers, section)) continue;
            // A length that cannot be read is an empty optional, which equals no number, so the
            // section is written.
            if (section_length(section, side.reading) == stored) continue;
            ensure_pg_mar(section);
            (section.*side.write)(stored);
            changed = true;
        }
    }
    return changed;
}

bool apply_header_distance(docx::Document& doc, const Map& page) {
    const std::optional<double> inches = page_float(page, "header_distance_in");
    if (!inches) return false;
    const Emu stored = as_stored_length(wanted_in(*inches));
    const std::vector<docx::Element> covers = detail::cover_sections(doc);
    bool changed = false;
    for (docx::Section& section : doc.sections()) {
        // A failure ends the work on this section alone, and the sections after it still get their
        // distance.
        try {
            if (cover_section(covers, section)) continue;
            if (section_length(section, SectionLength::Header) == stored) continue;
            ensure_pg_mar(section);
            section.set_header_distance(stored);
            changed = true;
        } catch (...) {
        }
    }
    return changed;
}

std::optional<double> give_headers_room(docx::Document& doc, const Map& page) {
    double inches = HEADER_ROOM_DEFAULT_IN;
    // A negative distance is passed over like a missing one, and the default is used.
    if (const std::optional<double> wanted = page_float(page, "header_distance_in"); wanted && *wanted >= 0)
        inches = *wanted;
    const Emu stored = as_stored_length(wanted_in(inches));
    // This threshold only picks the sections; it is not the value written. With 0.75 in asked for,
    // a section at 0 gets 0.75 in, while one at 0.4 in stays.
    const Emu least = wanted_in(HEADER_ROOM_MIN_IN);
    bool changed = false;
    for (docx::Section& section : doc.sections()) {
        try {
            if (!section.pg_mar()) continue;
            const std::optional<Emu> now = section_length(section, SectionLength::Header);
            if (now && *now >= least) continue;
            section.set_header_distance(stored);
            changed = true;
        } catch (const std::exception&) {
        }
    }
    if (!changed) return std::nullopt;
    return inches;
}

bool apply_paper_size(docx::Document& doc, const TargetProfile& target) {
    if (!target.paper_size || target.paper_size->empty()) return false;
    const PaperSize* paper = nullptr;
    for (const PaperSize& p : PAPER_SIZES)
        if (p.name == *target.paper_size) paper = &p;
    if (!paper) return false;
    // Takes the table's width as the short side, so sizes have to be listed there in portrait.
    const Emu short_side = static_cast<Emu>(paper->width_twips) * docx::EMU_PER_TWIP;
    const Emu long_side = static_cast<Emu>(paper->height_twips) * docx::EMU_PER_TWIP;
    const std::vector<docx::Element> covers = detail::cover_sections(doc);
    bool changed = false;
    for (docx::Section& section : doc.sections()) {
        try {
            if (cover_section(covers, section)) continue;
            const auto width = section_length(section, SectionLength::PageWidth);
            const auto height = section_length(section, SectionLength::PageHeight);
            // A page of 15840 by 12240 twips is landscape and gets the long side as its width. A
            // square page, or one with a size that cannot be read, is treated as portrait.
            const bool landscape = width && height && *width > *height;
            const Emu want_w = landscape ? long_side : short_side;
            const Emu want_h = landscape ? short_side : long_side;
            // Both sides must be less than a point (20 twips) off: 19 twips pass, 20 do not. One
            // side out of range has both rewritten.
            if (width && height && std::llabs(*width - want_w) < PAPER_SIZE_TOL &&
                std::llabs(*height - want_h) < PAPER_SIZE_TOL)
                continue;
            section.set_page_width(want_w);
            section.set_page_height(want_h);
            changed = true;
        } catch (...) {
        }
    }
    return changed;
}

namespace {

// For each section in body order (as section_texts lists them), whether
// all of its text stands above the abstract heading: the front matter's
// own section, such as a byline laid out in columns.
std::vector<bool> front_matter_sections(const docx::Document& doc) {
    std::vector<bool> out;
    std::optional<int> abstract_heading;
    try {
        abstract_heading = structure::find_abstract_section(doc.paragraphs()).heading;
    } catch (const std::exception&) {
        // Without a heading, close() marks every section as not front matter.
        abstract_heading.reset();
    }
    // Counts the body's own paragraphs, to be comparable with the heading's position; a table
    // neither moves it nor counts as text.
    int index = -1;
    bool any_text = false, all_front = true;
    auto close = [&]() {
        out.push_back(abstract_heading && any_text && all_front);
        any_text = false;
        all_front = true;
    };
    try {
        for (const docx::Element& child : doc.body_children()) {
            if (child.is(w("sectPr"))) {
                close();
                continue;
            }
            if (!child.is(w("p"))) continue;
            ++index;
            std::string t;
            for (const docx::Element& e : child.descendants(w("t"))) t += e.text().value_or("");
            if (!text::strip(t).empty()) {
                any_text = true;
                // With the heading at 5, text at 4 leaves the section in the front matter, and
                // text at 5, the heading itself, takes it out.
                if (!abstract_heading || index >= *abstract_heading) all_front = false;
            }
            // A section break sits in the last paragraph of the section it ends, so that
            // paragraph's text is counted before closing.
            if (child.child(w("pPr")).child(w("sectPr"))) close();
        }
    } catch (const std::exception&) {
        // A list cut short could not be matched to the sections; an empty one fails the size check
        // in apply_columns, which turns the byline exception off.
        return {};
    }
    return out;
}

}  // namespace

ColumnsResult apply_columns(docx::Document& doc, const TargetProfile& target, docx::Element front_end) {
    ColumnsResult result;
    if (!target.columns) return result;
    const std::int64_t count = std::max<std::int64_t>(*target.columns, 1);
    // Taken before the first write: the loop runs over the sections as they were, so one split off
    // below is not visited.
    const std::vector<detail::SectionText> sections = detail::section_texts(doc);
    const std::vector<bool> front = front_matter_sections(doc);
    std::vector<docx::Element> paras;
    for (const docx::Element& child : doc.body().children(w("p"))) paras.push_back(child);
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const detail::SectionText& section = sections[k];
        docx::Element sect_pr = section.sect_pr;
        if (!sect_pr || section.body_paragraphs == 0) continue;
        if (section.title_area && count >= 2) continue;
        docx::Element cols = sect_pr.child(w("cols"));
        std::int64_t current = 1;
        // A w:num that is missing or cannot be parsed leaves the count at one.
        if (auto num = cols.attr(w("num")))
            if (auto n = parse_int(*num)) current = *n;
        // Applies only when the count would change; a section already at the target goes on and
        // may still get its w:space.
        if (current != count && count >= 2 && section.title_block) {
            result.title_shares_body = true;
            continue;
        }
        // A section of the front matter alone, above the abstract, set in
        // columns by its author (an IEEE byline, one author a column)
        // keeps them: one column would stack the author blocks and move
        // their lines across the page.
        if (current >= 2 && count < current && front.size() == sections.size() && front[k]) continue;
        // A `front_end` found in this section overrides the position read here; one standing in
        // another section changes nothing.
        if (current != count && count >= 2) {
            int end = section.front_matter_last;
            if (front_end)
                for (int i = section.first; i >= 0 && i <= section.last; ++i)
                    if (paras[static_cast<std::size_t>(i)] == front_end) end = i;
            if (end >= 0 && end_front_matter_section(paras, section, end)) result.title_section_ended = true;
        }
        // From one column with a w:space of 720 to two, only the count is new and 720 is carried
        // over. From two to one, w:num is left out and no w:space is added.
        const bool write_num = current != count;
        const bool write_space = count >= 2 && !cols.has_attr(w("space"));
        if (!write_num && !write_space) continue;
        if (!cols) cols = sect_pr.get_or_add(w("cols"), docx::order::sect_pr());
        if (write_num) {
            // The old layout goes whole: column widths of another count
            // would draw unequal or missing columns.
            const std::optional<std::string> space = cols.attr(w("space"));
            const std::optional<std::string> sep = cols.attr(w("sep"));
            docx::Element fresh = cols.make(w("cols"));
            if (count >= 2) fresh.set_attr(w("num"), std::to_string(count));
            if (sep) fresh.set_attr(w("sep"), *sep);
            if (space) fresh.set_attr(w("space"), *space);
            // Inserted beside the old element before that is removed, which keeps its place among
            // the children. `cols` must then point to the new one, as w:space may still be set
            // below.
            cols.insert_before(fresh);
            cols.remove();
            cols = fresh;
        }
        // In twips, about 0.3 in.
        if (write_space) cols.set_attr(w("space"), COLUMN_SPACE_DEFAULT);
        result.changed = true;
    }
    return result;
}

}  // namespace mq::engine::fixer
