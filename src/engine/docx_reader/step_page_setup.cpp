// Page setup and base style.
//
// Every section votes for its margins, column count and paper size, the most
// frequent value winning (ties to the first section). The body section, the
// one that covers the most blocks, then overrides the margins, columns and
// paper size with the values its own w:sectPr writes, so a template with a
// title section, an author section and a two-column body reports the body's
// geometry. The columns are read on the section holding most body
// paragraphs (the title-page block left out) instead. The paper width and height always come from the first section
// that states a width. Sections that hold only the cover pages opening the
// paper take no part: the cover keeps its own page.
//
// The base values are the document's theme and default fonts.
#include <algorithm>
#include <exception>
#include <string_view>

#include "core/numbers.h"
#include "docx/units.h"
#include "engine/profile/paper_size.h"
#include "engine/docx_reader/read_steps.h"
#include "engine/docx_reader/section_geometry.h"
#include "engine/formatting/units_align.h"

namespace mq::engine::steps {

namespace {

constexpr std::string_view SIDES[] = {"top", "bottom", "left", "right"};

std::optional<docx::Emu> margin_of(const docx::Section& section, std::string_view side) {
    if (side == "top") return section.top_margin();
    if (side == "bottom") return section.bottom_margin();
    if (side == "left") return section.left_margin();
    return section.right_margin();
}

// The most frequent value after rounding to 3 decimals, ties to the first;
// nullopt when no value is present.
std::optional<double> mode_of(const std::vector<std::optional<double>>& values) {
    Tally<double> tally;
    for (const auto& v : values)
        if (v) tally.add(round_to(*v, 3));
    return tally.most_common();
}

// More than one distinct present value (3 decimals).
bool disagree(const std::vector<std::optional<double>>& values) {
    Tally<double> tally;
    for (const auto& v : values)
        if (v) tally.add(round_to(*v, 3));
    return tally.size() > 1;
}

void vote(const std::vector<docx::Section>& sections, DocumentProfile& prof) {
    OrderedMap<std::string, std::vector<std::optional<double>>> per_side;
    for (std::string_view side : SIDES) per_side[std::string(side)];
    std::vector<int> col_samples;
    std::vector<std::optional<std::string>> paper_samples;

    for (const docx::Section& section : sections) {
        for (std::string_view side : SIDES)
            per_side[std::string(side)].push_back(formatting::inch(margin_of(section, side)));
        col_samples.push_back(detail::section_columns(section));
        paper_samples.push_back(detail::section_paper_size(section));
        try {
            if (!prof.paper_width_in) {
                if (auto width = section.page_width()) {
                    prof.paper_width_in = round_to(*formatting::inch(width), 2);
                    // A section without a height leaves the height unknown.
                    if (auto height = formatting::inch(section.page_height()))
                        prof.paper_height_in = round_to(*height, 2);
                }
            }
        } catch (const std::exception&) {
            // An unreadable page size: the next section is asked.
        }
    }

    prof.margins.clear();
    for (const auto& [side, values] : per_side) prof.margins[side] = mode_of(values);
    prof.margins_inconsistent = false;
    for (const auto& [side, values] : per_side)
        if (disagree(values)) prof.margins_inconsistent = true;
    if (!col_samples.empty()) prof.columns = Tally<int>::of(col_samples).most_common();
    Tally<std::string> papers;
    for (const auto& name : paper_samples)
        if (name) papers.add(*name);
    if (auto name = papers.most_common()) prof.paper_size = *name;
}

void override_by_body_section(docx::Document& doc, DocumentProfile& prof) {
    docx::Element body;
    try {
        body = detail::body_section(doc);
    } catch (const std::exception&) {
        body = {};
    }
    if (!body) return;
    prof.body_section_count = static_cast<int>(detail::body_sections(doc).size());
    // A cover's own section never stands for the paper, however many
    // blocks it holds: the vote over the others stands.
    if (prof.cover_sections > 0) {
        const std::vector<docx::Element> covers = detail::cover_sections(doc);
        if (std::find(covers.begin(), covers.end(), body) != covers.end()) return;
    }

    const auto pg_mar = detail::sect_attr(body, docx::w("pgMar"));
    for (std::string_view side : SIDES) {
        std::optional<std::string> raw;
        if (auto it = pg_mar.find(side); it != pg_mar.end()) raw = it->second;
        if (auto inches = detail::twips_to_inch(raw)) prof.margins[std::string(side)] = *inches;
    }
    // Columns are those of the running text: an IEEE paper's one-column
    // title section or its author section never stands for the body.
    const docx::Element text_section = detail::body_text_section(detail::section_texts(doc));
    prof.columns = detail::sect_columns(text_section ? text_section : body);
    const auto pg_sz = detail::sect_attr(body, docx::w("pgSz"));
    auto attr = [&](std::string_view name) -> std::optional<std::string> {
        if (auto it = pg_sz.find(name); it != pg_sz.end()) return it->second;
        return std::nullopt;
    };
    const auto width = detail::twips_to_inch(attr("w"));
    const auto height = detail::twips_to_inch(attr("h"));
    if (width && height && *width != 0.0 && *height != 0.0)
        if (auto name = identify_paper_size(width, height)) prof.paper_size = *name;
}

BaseStyle read_base_style(docx::Document& doc) { return BaseStyle{formatting::DocumentFonts::of(doc.package())}; }

}  // namespace

BaseStyle measure_page_setup(docx::Document& doc, const std::vector<docx::Section>& sections,
                             DocumentProfile& prof) {
    // A cover in sections of its own keeps its page: the paper's geometry
    // is read without them.
    const std::vector<docx::Section> past_cover = detail::sections_past_cover(doc, sections);
    prof.cover_sections = static_cast<int>(sections.size() - past_cover.size());
    vote(past_cover, prof);
    override_by_body_section(doc, prof);
    return read_base_style(doc);
}

}  // namespace mq::engine::steps
