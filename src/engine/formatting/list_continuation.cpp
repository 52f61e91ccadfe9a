#include "engine/formatting/list_continuation.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/regex.h"
#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/effective.h"
#include "engine/structure/list_memo.h"

namespace mq::engine::formatting {

namespace {

using docx::Element;
using docx::w;

// True when `prev` is the body element right before `el` that holds text
// of its own: bookmarks and other markers between them do not count, a
// table or a content control between them does.
bool follows_directly(const Element& el, const Element& prev) {
    for (Element e = el.previous_sibling(); e; e = e.previous_sibling()) {
        if (e.is(w("p"))) return e == prev;
        if (e.is(w("tbl")) || e.is(w("sdt")) || e.is(w("customXml")) || e.is(w("altChunk"))) return false;
    }
    return false;
}

// The left edge of the paragraph's lines; 0 when nothing writes one.
docx::Emu left_edge(const docx::Paragraph& para) { return effective_left_indent(para).value_or(0); }

// What a reference entry names and running text rarely begins a paragraph
// with in a hanging indent: a year, a DOI, a link.
const LazyRegex ENTRY_SIGN{R"((?i)\b(?:19|20)\d{2}\b|\bdoi\b|https?://)"};

// A paragraph's indents, each read once however many of the tests below
// ask it (a reading that fails is tried again, failing again).
class Indents {
public:
    explicit Indents(const docx::Paragraph& para) : para_(para) {}
    docx::Emu left() {
        if (!left_) left_ = left_edge(para_);
        return *left_;
    }
    std::optional<docx::Emu> first() {
        if (!first_) first_ = effective_first_line_indent(para_);
        return *first_;
    }

private:
    const docx::Paragraph& para_;
    std::optional<docx::Emu> left_;
    std::optional<std::optional<docx::Emu>> first_;
};

bool hanging_entry(const docx::Paragraph& para, Indents& indents) {
    try {
        const docx::Emu left = indents.left();
        const std::optional<docx::Emu> first = indents.first();
        if (left <= LIST_TEXT_TOLERANCE || !first || *first >= -LIST_TEXT_TOLERANCE) return false;
        return ENTRY_SIGN->search(para.text()).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool is_hanging_entry(const docx::Paragraph& para) {
    Indents indents(para);
    return hanging_entry(para, indents);
}

namespace {

std::vector<bool> find_continuations(const std::vector<docx::Paragraph>& paras) {
    std::vector<bool> out(paras.size(), false);
    // The items of the list that is open, if any: where each draws its
    // label and where its text stands.
    struct Item {
        docx::Emu label, text;
    };
    std::vector<Item> text_at;
    // Where the text before the list stands: a paragraph there after the
    // list is running text again, even when an item's text stands there too
    // (a body indented as a block beside Word's default bullets). And where
    // its first line starts: a paragraph set there between an item's label
    // and its text is running text whose first-line indent was typed as a
    // left indent (a paper converted from PDF), not a block under the item.
    docx::Emu text_before = 0, first_before = 0;
    docx::Emu last_plain = 0, last_plain_first = 0;
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const docx::Paragraph& p = paras[i];
        try {
            if (i > 0 && !text_at.empty() && !follows_directly(p.element(), paras[i - 1].element())) text_at.clear();
            Indents indents(p);
            if (draws_list_label(p) || hanging_entry(p, indents)) {
                if (text_at.empty()) text_before = last_plain, first_before = last_plain_first;
                const docx::Emu text = indents.left();
                text_at.push_back({text + indents.first().value_or(0), text});
                continue;
            }
            const std::string shown = p.text();
            if (shown.empty() || text::isspace(shown)) continue;  // a blank line keeps the list open
            const docx::Emu left = indents.left();
            const bool aligned = !text_at.empty() && left > text_before + LIST_TEXT_TOLERANCE &&
                                 std::any_of(text_at.begin(), text_at.end(), [&](const Item& at) {
                                     return std::llabs(left - at.text) <= LIST_TEXT_TOLERANCE ||
                                            (left > at.label + LIST_TEXT_TOLERANCE && left < at.text &&
                                             std::llabs(left - first_before) > LIST_TEXT_TOLERANCE);
                                 });
            if (aligned) {
                out[i] = true;
            } else {
                text_at.clear();
                last_plain = left;
                last_plain_first = left + indents.first().value_or(0);
            }
        } catch (const std::exception&) {
            text_at.clear();
            last_plain = last_plain_first = 0;
        }
    }
    return out;
}

}  // namespace

std::vector<bool> list_continuations(const std::vector<docx::Paragraph>& paras) {
    // The read's body sampling and the fix's exemptions ask it of the same
    // list before any writer edits it.
    thread_local structure::ListMemo<std::vector<bool>> memo;
    return memo(paras, find_continuations);
}

}  // namespace mq::engine::formatting
