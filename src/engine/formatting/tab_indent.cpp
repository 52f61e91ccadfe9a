#include "engine/formatting/tab_indent.h"

#include <exception>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"

namespace mq::engine::formatting {

namespace {

using docx::Element;
using docx::w;

constexpr docx::Emu HALF_INCH = docx::EMU_PER_INCH / 2;

}  // namespace

docx::Emu default_tab_stop(const docx::Document& doc) {
    try {
        if (auto v = doc.settings_root().child(w("defaultTabStop")).attr(w("val")))
            if (auto twips = parse_float(*v); twips && *twips > 0)
                return static_cast<docx::Emu>(*twips * static_cast<double>(docx::EMU_PER_TWIP));
    } catch (const std::exception&) {
    }
    return HALF_INCH;
}

bool begins_with_tab(const docx::Paragraph& para) {
    try {
        for (const Element& run : para.element().descendants(w("r"))) {
            for (const Element& child : run.children()) {
                if (child.is(w("tab"))) return true;
                if (child.is(w("t")) && !text::strip(child.text().value_or("")).empty()) return false;
            }
        }
    } catch (const std::exception&) {
    }
    return false;
}

bool lays_out_with_tabs(const docx::Paragraph& para) {
    try {
        bool text_before = false, tab_after_text = false;
        for (const Element& run : para.element().descendants(w("r"))) {
            for (const Element& child : run.children()) {
                if (child.is(w("tab"))) {
                    tab_after_text = tab_after_text || text_before;
                } else if (child.is(w("t")) && !text::strip(child.text().value_or("")).empty()) {
                    if (tab_after_text) return true;
                    text_before = true;
                }
            }
        }
    } catch (const std::exception&) {
    }
    return false;
}

std::optional<docx::Emu> drawn_first_line_indent(const docx::Paragraph& para, std::optional<docx::Emu> written,
                                                 docx::Emu tab_stop) {
    if (written && *written > 0) return written;
    if (begins_with_tab(para)) return tab_stop;
    return written;
}

}  // namespace mq::engine::formatting
