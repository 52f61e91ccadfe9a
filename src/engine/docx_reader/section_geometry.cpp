#include "engine/docx_reader/section_geometry.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "engine/profile/paper_size.h"
#include "engine/structure/cover.h"
#include "engine/structure/title_page.h"

namespace mq::engine::detail {

using docx::Element;
using docx::w;

namespace {

// The longest length the document layer holds (10^15 twips), in inches.
constexpr double MAX_LENGTH_IN = 1e15 / 1440.0;

bool ends_with_unit(std::string_view s, std::string_view unit) {
    return s.size() >= 2 && text::ascii_lower(s.substr(s.size() - 2)) == unit;
}

// A layer length in inches, 3 decimals.
std::optional<double> inch(std::optional<docx::Emu> length) {
    if (!length) return std::nullopt;
    return docx::to_inches_rounded(*length, 3);
}

}  // namespace

std::optional<double> twips_to_inch(const std::optional<std::string>& raw) {
    if (!raw) return std::nullopt;
    const std::string s = text::strip(*raw);
    std::optional<double> inches;
    if (ends_with_unit(s, "pt")) {
        if (auto v = parse_float(std::string_view(s).substr(0, s.size() - 2))) inches = *v / 72.0;
    } else if (ends_with_unit(s, "in")) {
        inches = parse_float(std::string_view(s).substr(0, s.size() - 2));
    } else if (auto v = parse_float(s)) {
        inches = *v / 1440.0;
    }
    // A length the document layer cannot hold counts as not set there too.
    if (!inches || !(std::fabs(*inches) < MAX_LENGTH_IN)) return std::nullopt;
    return round_to(*inches, 4);
}

OrderedMap<std::string, std::string> sect_attr(const Element& sect_pr, docx::QName tag) {
    OrderedMap<std::string, std::string> out;
    const Element child = sect_pr.child(tag);
    if (!child) return out;
    for (auto& [name, value] : child.attributes()) out[name] = value;
    return out;
}

namespace {

int columns_of(const std::optional<std::string>& num) {
    if (!num) return 1;
    const auto n = parse_int(*num);
    return n ? static_cast<int>(std::clamp<std::int64_t>(*n, 1, 1 << 30)) : 1;
}

// Whether the text pieces (w:t) below `e`, at any depth, hold more than
// white space, found without joining them.
bool shows_text(const Element& e) {
    for (Element c = e.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("t")) && c.any_text([](std::string_view s) { return !s.empty() && !text::isspace(s); }))
            return true;
        if (shows_text(c)) return true;
    }
    return false;
}

}  // namespace

int sect_columns(const Element& sect_pr) {
    const auto attrs = sect_attr(sect_pr, w("cols"));
    const auto it = attrs.find("num");
    return columns_of(it == attrs.end() ? std::nullopt : std::optional<std::string>(it->second));
}

int section_columns(const docx::Section& section) {
    try {
        return columns_of(section.element().child(w("cols")).attr(w("num")));
    } catch (const std::exception&) {
        return 1;
    }
}

std::optional<std::string> section_paper_size(const docx::Section& section) {
    try {
        const auto width = section.page_width();
        const auto height = section.page_height();
        if (!width || !height) return std::nullopt;
        return identify_paper_size(inch(width), inch(height));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<std::pair<Element, int>> body_sections(const docx::Document& doc) {
    Element body;
    try {
        body = doc.body();
    } catch (const std::exception&) {
        return {};
    }
    std::vector<std::pair<Element, int>> records;
    int pending = 0;
    for (const Element& child : body.children()) {
        if (child.is(w("p"))) {
            ++pending;
            if (Element sect_pr = child.child(w("pPr")).child(w("sectPr"))) {
                records.emplace_back(sect_pr, pending);
                pending = 0;
            }
        } else if (child.is(w("tbl"))) {
            ++pending;
        } else if (child.is(w("sectPr"))) {
            records.emplace_back(child, pending);
            pending = 0;
        }
    }
    return records;
}

Element body_section(const docx::Document& doc) {
    const auto records = body_sections(doc);
    if (records.empty()) return {};
    const std::pair<Element, int>* best = &records.front();
    for (const auto& record : records) {
        if (record.second >= best->second) best = &record;
    }
    return best->second > 0 ? best->first : Element{};
}

std::vector<SectionText> section_texts(const docx::Document& doc) {
    Element body;
    try {
        body = doc.body();
    } catch (const std::exception&) {
        return {};
    }
    // The title-page block: the title, its author lines and what lies between.
    int block_first = -1, block_last = -1;
    try {
        if (const auto tp = structure::detect_title_page(doc)) {
            block_first = tp->title;
            block_last = tp->authors.empty() ? tp->title : tp->authors.back();
        }
    } catch (const std::exception&) {
        block_first = block_last = -1;
    }
    // The cover pages that open a paper in place of a title page keep their
    // layout as a title page does.
    if (const auto cover = structure::read_cover(doc)) {
        block_first = 0;
        block_last = std::max(block_last, cover->last);
    }
    std::vector<SectionText> out;
    SectionText current;
    int index = -1;
    for (const Element& child : body.children()) {
        if (child.is(w("p"))) {
            ++index;
            if (index >= block_first && index <= block_last) {
                current.title_block = true;
            } else {
                if (shows_text(child)) ++current.body_paragraphs;
            }
            if (Element sect_pr = child.child(w("pPr")).child(w("sectPr"))) {
                current.sect_pr = sect_pr;
                out.push_back(current);
                current = {};
            }
        } else if (child.is(w("sectPr"))) {
            current.sect_pr = child;
            out.push_back(current);
            current = {};
        }
    }
    return out;
}

Element body_text_section(const std::vector<SectionText>& sections) {
    const SectionText* best = nullptr;
    for (const SectionText& s : sections)
        if (s.body_paragraphs > 0 && (!best || s.body_paragraphs >= best->body_paragraphs)) best = &s;
    return best ? best->sect_pr : Element{};
}

}  // namespace mq::engine::detail
