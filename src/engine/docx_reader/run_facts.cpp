#include "engine/docx_reader/run_facts.h"

#include <exception>

#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "docx/values.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/tab_indent.h"
#include "engine/locators/toc.h"

namespace mq::engine::steps {

namespace {

using docx::Element;
using docx::w;

bool shows_something(std::string_view piece) { return !piece.empty() && !text::isspace(piece); }

// Which runs below a node the paragraph's text reads: every shown run (the
// paragraph itself, a tracked insertion, a smart tag or custom XML mark, a
// content control's content), only
// the direct runs (a hyperlink's), or none.
enum class Shows { all, direct_runs, none };

class Walk {
public:
    Walk(RunFacts& facts, docx::Part* part) : facts_(facts), part_(part) {}

    // The children of the paragraph.
    void paragraph(const Element& p) { children(p, Shows::all, true); }

private:
    void children(const Element& e, Shows shows, bool own) {
        for (Element c = e.first_child(); c; c = c.next_sibling()) node(c, shows, own);
    }

    // Property blocks and text pieces hold no run and no mark of a table of
    // contents: no rule looks below them.
    void node(const Element& c, Shows shows, bool own) {
        if (c.is(w("r"))) return run(c, shows != Shows::none, own);
        if (c.is(w("rPr")) || c.is(w("pPr")) || c.is(w("t"))) return;
        if (own && docx::is_soft_break(c)) facts_.top_level_soft_break = true;
        if (locators::marks_toc_entry(c)) facts_.toc_marker = true;
        if (c.is(w("instrText"))) return;
        if (c.is(w("hyperlink"))) return children(c, shows == Shows::all ? Shows::direct_runs : Shows::none, false);
        if (c.is(w("ins")) || c.is(w("smartTag")) || c.is(w("customXml")))
            return children(c, shows == Shows::all ? Shows::all : Shows::none, false);
        if (c.is(w("sdt")) && shows == Shows::all) {
            const Element content = c.child(w("sdtContent"));
            for (Element d = c.first_child(); d; d = d.next_sibling()) {
                if (d == content)
                    children(d, Shows::all, false);
                else
                    node(d, Shows::none, false);
            }
            return;
        }
        children(c, Shows::none, false);
    }

    void run(const Element& r, bool shown, bool own) {
        const std::size_t start = facts_.text.size();
        bool visible = false;
        // The run's own pieces first, then what is nested in them (a text
        // box's runs), in the order the tab tests read them. Property blocks
        // and text pieces hold nothing below them that a rule reads, nor
        // does a tab, a break or a hyphen without children: a run of only
        // such pieces (most runs) is not walked a second time.
        bool nested = false;
        for (Element piece = r.first_child(); piece; piece = piece.next_sibling()) {
            if (piece.is(w("rPr"))) continue;
            if (piece.is(w("t"))) {
                if (piece.any_text(shows_something)) {
                    visible = true;
                    text_seen();
                }
                if (shown) facts_.text += piece.text().value_or("");
                continue;
            }
            if (piece.is(w("tab"))) {
                tab_seen();
                if (shown) facts_.text += '\t';
            } else if (piece.is(w("ptab"))) {
                if (shown) facts_.text += '\t';
            } else if (piece.is(w("cr")) || (piece.is(w("br")) && docx::is_soft_break(piece))) {
                if (own) facts_.top_level_soft_break = true;
                if (shown) facts_.text += '\n';
            } else if (piece.is(w("noBreakHyphen"))) {
                visible = true;
                if (shown) facts_.text += '-';
            } else {
                nested = true;
                continue;
            }
            if (piece.first_child()) nested = true;
        }
        if (nested)
            for (Element piece = r.first_child(); piece; piece = piece.next_sibling()) node(piece, Shows::none, false);

        const bool sampled = shown && visible;
        if (!own && !sampled) return;
        std::optional<docx::Emu> size;
        try {
            size = docx::Run(r, part_).font().size();
        } catch (const std::exception&) {
            size.reset();  // an unreadable size counts as none
        }
        if (own && size && (!facts_.largest_size || *size > *facts_.largest_size)) facts_.largest_size = size;
        if (sampled)
            facts_.shown.push_back(ShownRun{r, size, has_letter_or_digit(std::string_view(facts_.text).substr(start)),
                                            static_cast<std::uint32_t>(start),
                                            static_cast<std::uint32_t>(facts_.text.size())});
    }

    // The tab tests: is the first tab or visible text piece a tab, and does a
    // tab stand between two visible pieces.
    void tab_seen() {
        if (!any_piece_) facts_.begins_with_tab = true;
        any_piece_ = true;
        tab_after_text_ = tab_after_text_ || text_before_;
    }
    void text_seen() {
        any_piece_ = true;
        if (tab_after_text_) facts_.lays_out_with_tabs = true;
        text_before_ = true;
    }

    RunFacts& facts_;
    docx::Part* part_;
    bool any_piece_ = false;
    bool text_before_ = false;
    bool tab_after_text_ = false;
};

}  // namespace

bool has_letter_or_digit(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size())
        if (text::isalnum(text::decode_next(text, pos))) return true;
    return false;
}

std::optional<RunFacts> gather_run_facts(const docx::Paragraph& para) {
    const Element p = para.element();
    if (!p) return std::nullopt;
    RunFacts facts;
    try {
        Walk(facts, para.part()).paragraph(p);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return facts;
}

void remember_run_facts(const std::vector<docx::Paragraph>& paras) {
    for (const docx::Paragraph& para : paras) {
        std::optional<RunFacts> facts = gather_run_facts(para);
        if (!facts) continue;
        try {
            formatting::remember_max_run_size(para, facts->largest_size);
            locators::remember_toc_marker(para, facts->toc_marker);
            formatting::remember_tab_layout(para, facts->begins_with_tab, facts->lays_out_with_tabs);
            formatting::remember_shown_runs(para, std::move(facts->shown));
            docx::remember_paragraph_text(para.element(), std::move(facts->text));
            remember_top_level_soft_break(para.element(), facts->top_level_soft_break);
        } catch (const std::exception&) {
            // What was stored stands; the rest is asked as before.
        }
    }
}

}  // namespace mq::engine::steps
