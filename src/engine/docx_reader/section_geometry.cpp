/*
 * Works out which section of a document holds its body text and which ones belong to a cover or a
 * title area, and reads lengths, column counts and paper size from section properties. The
 * selection functions walk the direct children of the body in order and close a section where its
 * w:sectPr turns up. Paragraph positions count direct body paragraphs from 0, tables left out, and
 * are compared with the positions the structure detectors report. section_texts gathers the
 * per-section record that title_area_paragraphs and body_text_section choose from, while
 * cover_sections feeds cover_is_first_page and sections_past_cover.
 */
#include "engine/docx_reader/section_geometry.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "engine/profile/paper_size.h"
#include "engine/structure/cover.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::detail {

using docx::Element;
using docx::w;

namespace {

// The longest length the document layer holds (10^15 twips), in inches.
constexpr double MAX_LENGTH_IN = 1e15 / 1440.0;

// `unit` has to be two lower-case letters, since only the last two bytes are compared, so "12PT"
// matches "pt". The size test comes first to keep size() - 2 from wrapping around on a shorter
// string.
bool ends_with_unit(std::string_view s, std::string_view unit) {
    return s.size() >= 2 && text::ascii_lower(s.substr(s.size() - 2)) == unit;
}

// A layer length in inches, 3 decimals.
std::optional<double> inch(std::optional<docx::Emu> length) {
    if (!length) return std::nullopt;
    return docx::to_inches_rounded(*length, 3);
}

}  // namespace

// Takes a bare number as twips and also accepts a pt or in suffix: "1440", "72pt" and "1in" all
// give 1.0. Once a suffix matches, an unreadable number before it gives nullopt and is not tried
// again as twips.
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
    // The negated comparison above also turns NaN away, because every ordering test on NaN is
    // false.
    return round_to(*inches, 4);
}

// A missing child and a child without attributes both give an empty map, so a caller cannot tell
// the two apart.
OrderedMap<std::string, std::string> sect_attr(const Element& sect_pr, docx::QName tag) {
    OrderedMap<std::string, std::string> out;
    const Element child = sect_pr.child(tag);
    if (!child) return out;
    for (auto& [name, value] : child.attributes()) out[name] = value;
    return out;
}

namespace {

// An absent or unreadable count means one column. The clamp lifts "0" and negative numbers to 1,
// and caps huge ones at 2^30 so that the cast to int cannot overflow.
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
        // The recursion reaches text nested in links, content controls or text boxes, and the
        // first visible piece ends the whole search.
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

// Same rule as sect_columns for a docx::Section, except that a failed read counts as one column,
// where sect_columns lets the error through.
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

// Pairs each section's properties with its number of blocks, paragraphs and tables alike. Word
// stores a section's properties in its last paragraph, and those of the final section directly
// under the body. For a paragraph, a paragraph with sectPr, a table and a body-level sectPr, the
// records are (first, 2) and (second, 1).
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
            // Counted before the sectPr test, because the paragraph that carries the properties
            // still belongs to the section it ends.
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
        // With >= a tie goes to the later section: counts of 5, 9 and 9 choose the third.
        if (record.second >= best->second) best = &record;
    }
    // When every section is empty, the result is a null element, as it is for a document without
    // records.
    return best->second > 0 ? best->first : Element{};
}

namespace {

// The characters of a paragraph's text runs are more than `most`: counted
// only until they are.
bool text_longer_than(const Element& p, std::size_t most) {
    // Exactly `most` characters is not longer; the count has to pass it.
    std::size_t n = 0;
    for (const Element& t : p.descendants(w("t"))) {
        n += text::length(t.text().value_or(""));
        if (n > most) return true;
    }
    return false;
}

}  // namespace

std::vector<SectionText> section_texts(const docx::Document& doc) {
    Element body;
    try {
        body = doc.body();
    } catch (const std::exception&) {
        return {};
    }
    // The title page from its title to its last author line, and the whole
    // front matter of page 1.
    int block_first = -1, block_last = -1, front_first = -1, front_last = -1;
    try {
        if (const auto tp = structure::detect_title_page(doc)) {
            block_first = tp->title;
            block_last = tp->authors.empty() ? tp->title : tp->authors.back();
        }
        if (const auto span = structure::read_front_matter_span(doc)) {
            front_first = span->first;
            front_last = span->last;
        }
    } catch (const std::exception&) {
        // Both spans are dropped together, so a failure in the second detector also discards a
        // title block already found. The -1 bounds match no paragraph, since index is at least 0
        // when they are tested.
        block_first = block_last = front_first = front_last = -1;
    }
    // The cover pages that open a paper in place of a title page keep their
    // layout as a title page does.
    if (const auto cover = structure::read_cover(doc)) {
        // The cover block starts at the first paragraph, and max keeps a title page that reaches
        // further down inside it.
        block_first = 0;
        block_last = std::max(block_last, cover->last);
    }
    std::vector<SectionText> out;
    SectionText current;
    bool long_line = false;
    std::vector<bool> long_lines;
    int index = -1;
    // Pushes to out and long_lines together, so that both stay aligned by index, then clears the
    // state for the next section.
    const auto close = [&](const Element& sect_pr) {
        current.sect_pr = sect_pr;
        out.push_back(current);
        long_lines.push_back(long_line);
        current = {};
        long_line = false;
    };
    for (const Element& child : body.children()) {
        if (child.is(w("p"))) {
            ++index;
            if (current.first < 0) current.first = index;
            current.last = index;
            const bool in_block = index >= block_first && index <= block_last;
            const bool in_front = index >= front_first && index <= front_last;
            if (in_block) current.title_block = true;
            if (in_front) current.front_matter_last = index;
            if (!in_block && !in_front && shows_text(child)) ++current.body_paragraphs;
            if (!long_line && text_longer_than(child, structure::TITLE_PAGE_LINE_MAX_CHARS)) long_line = true;
            if (Element sect_pr = child.child(w("pPr")).child(w("sectPr"))) close(sect_pr);
        } else if (child.is(w("tbl"))) {
            // A table rules its section out as a title area just as an overlong line does.
            long_line = true;
        } else if (child.is(w("sectPr"))) {
            close(child);
        }
    }
    if (out.size() >= 2 && !long_lines.front()) {
        // A section's w:type tells how that section itself begins, so the second section is asked
        // whether it follows the first on the same page.
        const Element type = out[1].sect_pr.child(w("type"));
        out.front().title_area = type && type.attr(w("val")).value_or("") == "continuous";
    }
    return out;
}

std::vector<Element> title_area_paragraphs(const docx::Document& doc) {
    std::vector<Element> out;
    try {
        const std::vector<SectionText> sections = section_texts(doc);
        if (sections.size() < 2 || !sections[0].title_area) return out;
        // A title area counts only when the columns increase below it, as with one column above
        // two; equal counts give an empty list.
        if (sect_columns(sections[1].sect_pr) <= sect_columns(sections[0].sect_pr)) return out;
        int index = -1;
        for (const Element& child : doc.body().children(w("p"))) {
            if (++index > sections[0].last) break;
            if (index >= sections[0].first) out.push_back(child);
        }
    } catch (const std::exception&) {
        out.clear();
    }
    return out;
}

std::vector<Element> cover_sections(const docx::Document& doc) {
    std::vector<Element> out;
    try {
        const std::optional<structure::Cover> cover = structure::read_cover(doc);
        if (!cover) return out;
        // The sections up to the cover's last paragraph, and those of
        // empty pages right under it (a blank page before the text).
        int index = -1;
        for (const Element& child : doc.body().children()) {
            Element sect_pr;
            if (child.is(w("p"))) {
                ++index;
                // The break comes before this paragraph's sectPr is read, so a section ending in
                // the first paragraph with content is left out. With the cover ending at 4, a
                // blank paragraph 5 that holds a sectPr is still taken.
                if (index > cover->last && (shows_text(child) || !child.descendants(w("drawing")).empty())) break;
                sect_pr = child.child(w("pPr")).child(w("sectPr"));
            } else if (child.is(w("tbl"))) {
                // A table above the cover's last paragraph is passed over; one after it is content
                // and ends the walk.
                if (index >= cover->last) break;
            } else if (child.is(w("sectPr"))) {
                sect_pr = child;
            }
            if (sect_pr && index >= 0) out.push_back(sect_pr);
        }
    } catch (const std::exception&) {
        out.clear();
    }
    return out;
}

bool cover_is_first_page(const docx::Document& doc) {
    try {
        const std::optional<structure::Cover> cover = structure::read_cover(doc);
        // Holds only for a one-page cover that shares its section with the text; a cover with
        // sections of its own is handled by sections_past_cover.
        if (!cover || cover->pages != 1 || !cover_sections(doc).empty()) return false;
        const std::vector<docx::Section> sections = doc.sections();
        if (sections.empty()) return false;
        const docx::Section& first = sections.front();
        if (first.different_first_page()) return true;
        using docx::HeaderFooterKind;
        return first.is_linked_to_previous(HeaderFooterKind::Header, docx::HeaderFooterType::First) &&
               first.is_linked_to_previous(HeaderFooterKind::Footer, docx::HeaderFooterType::First);
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<docx::Section> sections_past_cover(const docx::Document& doc, const std::vector<docx::Section>& sections) {
    const std::vector<Element> covers = cover_sections(doc);
    if (covers.empty()) return sections;
    std::vector<docx::Section> out;
    for (const docx::Section& section : sections)
        if (std::find(covers.begin(), covers.end(), section.element()) == covers.end()) out.push_back(section);
    // If the cover claims every section, the full list is returned, so a non-empty input never
    // yields an empty result.
    return out.empty() ? sections : out;
}

// Unlike body_section, this compares paragraphs with visible text outside the title block and
// front matter, not all blocks. Ties go to the later section, and the result is null when no
// section has such a paragraph.
Element body_text_section(const std::vector<SectionText>& sections) {
    const SectionText* best = nullptr;
    for (const SectionText& s : sections)
        if (s.body_paragraphs > 0 && (!best || s.body_paragraphs >= best->body_paragraphs)) best = &s;
    return best ? best->sect_pr : Element{};
}

}  // namespace mq::engine::detail
