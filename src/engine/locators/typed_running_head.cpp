#include "engine/locators/typed_running_head.h"

#include <exception>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/text.h"
#include "docx/opc.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "docx/section.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/locators/page_fields.h"
#include "engine/locators/page_flow.h"

namespace mq::engine::locators {

namespace {

using docx::Element;
using docx::w;

// A running head is one short line; anything longer is text.
constexpr std::size_t RUNNING_HEAD_MAX_CHARS = 100;

std::string squeezed(std::string_view s) { return text::join(text::split(s), " "); }

// How many characters besides white space `s` holds, counted up to one
// more than `limit`: its squeezed line holds as many. Stops counting there,
// so a long paragraph is not split into words to find out.
std::size_t characters_besides_space(std::string_view s, std::size_t limit) {
    std::size_t count = 0, pos = 0;
    while (pos < s.size()) {
        // An ASCII byte is its own character: read without decoding.
        const auto byte = static_cast<unsigned char>(s[pos]);
        const char32_t c = byte < 0x80 ? (++pos, static_cast<char32_t>(byte)) : text::decode_next(s, pos);
        if (!text::isspace(c) && ++count > limit) return count;
    }
    return count;
}

std::string header_text(const docx::HeaderFooter& part) {
    std::vector<std::string> texts;
    for (const docx::Paragraph& p : header_text_paragraphs(part)) {
        std::string t = para_text_excl_fields(p);
        if (!text::strip(t).empty()) texts.push_back(std::move(t));
    }
    return squeezed(text::join(texts, " "));
}

// The texts the header parts of the package show: asking them is far
// cheaper than finding the paragraph's section and the headers it shows,
// and rules out nearly every paragraph asked. They are read once per state
// of the package, not once per paragraph asked.
struct HeaderTexts {
    std::unordered_set<std::string> texts;
    // Their counts of characters besides white space: a line of another
    // count is none of them, and is not squeezed to find out.
    std::unordered_set<std::size_t> counts;
};

const HeaderTexts& header_texts(const docx::Package& package) {
    struct Known {
        std::uint64_t main_tree = 0;  // the main part's tree, unique for the process
        std::uint64_t edits = 0;
        std::uint64_t replaced = 0;
        std::size_t parts = 0;
        HeaderTexts shown;
    };
    thread_local Known known;
    const std::uint64_t main_tree = package.main_part().root().tree_version().serial;
    const std::uint64_t edits = docx::edits_of_any_tree();
    if (main_tree == 0 || known.main_tree != main_tree || known.edits != edits ||
        known.replaced != package.bytes_replaced() || known.parts != package.part_count()) {
        known = Known{main_tree, edits, package.bytes_replaced(), package.part_count(), {}};
        for (docx::Part* part : package.parts())
            if (part && part->content_type() == docx::ctype::header) {
                std::string shown = header_text(docx::HeaderFooter(part));
                known.shown.counts.insert(characters_besides_space(shown, RUNNING_HEAD_MAX_CHARS));
                known.shown.texts.insert(std::move(shown));
            }
    }
    return known.shown;
}

}  // namespace

bool is_typed_running_head(const docx::Paragraph& para) {
    try {
        if (!para || !para.part() || !para.element().parent().is(w("body"))) return false;
        const std::string text = para.text();
        const std::size_t count = characters_besides_space(text, RUNNING_HEAD_MAX_CHARS);
        if (count == 0 || count > RUNNING_HEAD_MAX_CHARS) return false;
        const HeaderTexts& shown = header_texts(para.part()->package());
        if (!shown.counts.count(count)) return false;
        const std::string line = squeezed(text);
        if (line.empty() || text::length(line) > RUNNING_HEAD_MAX_CHARS) return false;
        if (!shown.texts.count(line)) return false;
        Element sect = section_properties_of(para);
        if (!sect) return false;
        const docx::Section section(sect, para.part());
        for (docx::HeaderFooterType type :
             {docx::HeaderFooterType::Default, docx::HeaderFooterType::First, docx::HeaderFooterType::Even}) {
            const docx::HeaderFooter part = section.header(type);
            if (part && header_text(part) == line) return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace mq::engine::locators
