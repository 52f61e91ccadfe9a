#include "engine/formatting/tab_indent.h"

#include <exception>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/qname.h"

namespace mq::engine::formatting {

namespace {

using docx::Element;
using docx::w;

constexpr docx::Emu HALF_INCH = docx::EMU_PER_INCH / 2;

bool shows_something(std::string_view piece) { return !piece.empty() && !text::isspace(piece); }

// Hands `see` what the runs below `e` hold that the tab tests read, runs at
// any depth in document order: true for a tab, false for a text piece that is
// not all white space. Stops, returning true, when `see` does.
template <class See>
bool visit_tabs_and_text(const Element& e, See& see) {
    for (Element c = e.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("r"))) {
            for (Element piece = c.first_child(); piece; piece = piece.next_sibling()) {
                if (piece.is(w("tab"))) {
                    if (see(true)) return true;
                } else if (piece.is(w("t")) && piece.any_text(shows_something)) {
                    if (see(false)) return true;
                }
            }
        }
        if (visit_tabs_and_text(c, see)) return true;
    }
    return false;
}

struct TabLayout {
    bool begins_with_tab = false;
    bool lays_out_with_tabs = false;
};

// Answers stored by a walk that read the paragraph's runs for other answers;
// the tests read a run at any depth (text boxes too), so any edit of the
// tree drops them.
docx::NodeMemo<TabLayout>& tab_memo() {
    thread_local docx::NodeMemo<TabLayout> memo;
    return memo;
}

}  // namespace

void remember_tab_layout(const docx::Paragraph& para, bool begins, bool lays_out) {
    tab_memo().store(docx::tree_memo_key(para.element()), TabLayout{begins, lays_out});
}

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
    if (const TabLayout* known = tab_memo().lookup(docx::tree_memo_key(para.element()))) return known->begins_with_tab;
    try {
        bool tab_first = false;
        auto see = [&](bool tab) {
            tab_first = tab;
            return true;
        };
        visit_tabs_and_text(para.element(), see);
        return tab_first;
    } catch (const std::exception&) {
    }
    return false;
}

bool lays_out_with_tabs(const docx::Paragraph& para) {
    if (const TabLayout* known = tab_memo().lookup(docx::tree_memo_key(para.element()))) return known->lays_out_with_tabs;
    try {
        bool text_before = false, tab_after_text = false;
        auto see = [&](bool tab) {
            if (tab) {
                tab_after_text = tab_after_text || text_before;
                return false;
            }
            if (tab_after_text) return true;
            text_before = true;
            return false;
        };
        return visit_tabs_and_text(para.element(), see);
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
