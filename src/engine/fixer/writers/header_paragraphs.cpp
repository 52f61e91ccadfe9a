/*
 * Searches the XML of header paragraphs to tell which may be written into, sets the tab stops of a
 * running-head line, and finds a header that shows nothing but its page number. The tests only
 * read, and the one for a single paragraph and the one for a whole header share the same notion of
 * a picture. The tab writer changes the paragraph's own properties and leaves its styles as they
 * are.
 */
#include "engine/fixer/writers/header_paragraphs.h"

#include <exception>
#include <string>
#include <vector>

#include "core/text.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "docx/styles.h"
#include "docx/units.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/locators/page_fields.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

bool is_picture(const Element& e) {
    return e.is(w("drawing")) || e.is(w("pict")) || e.is(w("object")) || e.is(w("txbxContent")) ||
           e.local_name() == "AlternateContent";
}

bool is_field_mark(const Element& e) {
    return e.is(w("fldSimple")) || e.is(w("fldChar")) || e.is(w("instrText"));
}

// std::stoll throws on text without leading digits and on overflow. Both read as no position, so
// such a stop in a style is not cleared, while an own centre or right stop like it never equals
// the wanted position and is removed.
std::optional<std::int64_t> tab_pos(const Element& tab) {
    const auto pos = tab.attr(w("pos"));
    if (!pos) return std::nullopt;
    try {
        return std::stoll(*pos);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool centre_or_right(const Element& tab) {
    const std::string val = tab.attr(w("val")).value_or("");
    return val == "center" || val == "right" || val == "end";
}

}  // namespace

bool is_framed(const docx::Paragraph& para) {
    return static_cast<bool>(para.element().child(w("pPr")).child(w("framePr")));
}

bool holds_picture(const docx::Paragraph& para) {
    for (const Element& e : para.element().self_and_descendants())
        if (is_picture(e)) return true;
    return false;
}

bool is_free_paragraph(const docx::Paragraph& para) { return !is_framed(para) && !holds_picture(para); }

void keep_one_right_tab(docx::Paragraph& para, std::int64_t pos) {
    std::vector<std::int64_t> to_clear;
    try {
        if (para.part()) {
            docx::Styles styles(docx::styles_root(para.part()->package()));
            for (const docx::Style& s : styles.chain(para.style()))
                for (const Element& tab : s.element().child(w("pPr")).child(w("tabs")).children(w("tab")))
                    if (centre_or_right(tab))
                        if (auto at = tab_pos(tab); at && *at != pos) to_clear.push_back(*at);
        }
    } catch (const std::exception&) {
        // The style's stops could not be read: none are cleared.
    }
    bool have_right = false;
    if (Element tabs = para.element().child(w("pPr")).child(w("tabs")))
        for (Element tab : tabs.children(w("tab"))) {
            if (!centre_or_right(tab)) continue;
            // An own stop written as "end", or a second right stop at `pos`, fails this test and
            // is removed.
            if (tab.attr(w("val")) == "right" && tab_pos(tab) == pos && !have_right) {
                have_right = true;
                continue;
            }
            tab.remove();
        }
    docx::ParagraphFormat format = para.format();
    for (std::int64_t at : to_clear) format.add_tab_stop(at * docx::EMU_PER_TWIP, "clear");
    // Only the paragraph's own stops count here: with `pos` 9360 and a style holding centre 4680
    // and right 9360, 4680 is cleared and 9360 is still written on the paragraph.
    if (!have_right) format.add_tab_stop(pos * docx::EMU_PER_TWIP, "right");
}

std::optional<docx::Paragraph> lone_page_number(const docx::HeaderFooter& part) {
    if (!locators::header_cell_paragraphs(part).empty()) return std::nullopt;
    for (const Element& e : part.root().self_and_descendants())
        if (is_picture(e)) return std::nullopt;
    std::optional<docx::Paragraph> found;
    for (const docx::Paragraph& p : locators::part_paragraphs(part)) {
        if (locators::para_has_page_field(p)) {
            if (found || !text::strip(locators::para_text_excl_fields(p)).empty()) return std::nullopt;
            found = p;
            continue;
        }
        if (!text::strip(p.text()).empty()) return std::nullopt;
        // A field without a visible result leaves the text empty, so its marks are looked for as
        // well.
        for (const Element& e : p.element().self_and_descendants())
            if (is_field_mark(e)) return std::nullopt;
    }
    return found;
}

}  // namespace mq::engine::fixer
