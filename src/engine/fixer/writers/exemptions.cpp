/*
 * Decides which runs and paragraphs keep their own formatting when body text is restyled, and
 * writes the indents of block quotes. Runs are judged by their direct reference children,
 * paragraphs by effective alignment, content and length. Most tests turn a failed read into false,
 * which means no exemption, while the indent writer lets failures through.
 */
#include "engine/fixer/writers/exemptions.h"

#include <initializer_list>

#include "core/text.h"
#include "engine/fixer/writers/indent_writes.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/quote_style.h"
#include "engine/locators/captions.h"

namespace mq::engine::fixer {

using docx::w;

bool is_comment_run(const docx::Run& run) {
    try {
        return static_cast<bool>(run.element().child(w("commentReference")));
    } catch (...) {
        return false;
    }
}

bool is_note_mark_run(const docx::Run& run) {
    try {
        const docx::Element r = run.element();
        return r.child(w("footnoteReference")) || r.child(w("endnoteReference"));
    } catch (...) {
        return false;
    }
}

bool is_note_callout_run(const docx::Run& run) {
    try {
        // A run that carries a note reference along with typed text is not a callout, so that text
        // stays open to formatting.
        return is_note_mark_run(run) && !run.has_visible_text();
    } catch (...) {
        return false;
    }
}

bool is_block_quote(const docx::Paragraph& para) { return formatting::in_quote_style(para); }

namespace {

bool holds_any(const docx::Element& e, std::initializer_list<docx::QName> names) {
    for (const docx::QName& name : names)
        if (e.child(name)) return true;
    return false;
}

// A paragraph without text that shows a picture or a display equation.
bool only_picture_or_equation(const docx::Paragraph& para) {
    if (!text::strip(para.text()).empty()) return false;
    const docx::Element p = para.element();
    // Inline m:oMath counts here as well, because the paragraph has no other text.
    if (holds_any(p, {docx::m("oMathPara"), docx::m("oMath")})) return true;
    bool picture = false;
    // Looks at the runs actually shown, not just direct children of the paragraph.
    docx::for_each_shown_run(p, [&](const docx::Element& r) {
        picture = picture || holds_any(r, {w("drawing"), w("pict"), w("object")});
    });
    return picture;
}

}  // namespace

bool is_centred(const docx::Paragraph& para) {
    try {
        return formatting::effective_alignment(para) == docx::Align::Center;
    } catch (...) {
        return false;
    }
}

bool keeps_own_centring(const docx::Paragraph& para, bool body_mostly_centred) {
    try {
        if (!is_centred(para)) return false;
        // Pictures, equations and captions are settled before the body's own centring is
        // considered, so they keep theirs even in a mostly centred body.
        if (only_picture_or_equation(para) || locators::is_caption_paragraph(para)) return true;
        // 99 characters after stripping still count as short, 100 do not. A centred paragraph with
        // no text passes too.
        return !body_mostly_centred && text::length(text::strip(para.text())) < SHORT_CENTRED_CHARS;
    } catch (...) {
        return false;
    }
}

bool keeps_own_right_alignment(const docx::Paragraph& para) {
    try {
        if (formatting::effective_alignment(para) != docx::Align::Right) return false;
        const std::size_t chars = text::length(text::strip(para.text()));
        // Unlike the centred test, an empty paragraph is not exempt here.
        return chars > 0 && chars < SHORT_CENTRED_CHARS;
    } catch (...) {
        return false;
    }
}

bool apply_block_quote_indent(const std::vector<docx::Paragraph>& paras) {
    bool changed = false;
    for (const docx::Paragraph& para : paras) {
        // The write stands left of the || so that it runs even after an earlier change; the other
        // way round, paragraphs after the first changed one would be skipped.
        changed = write_left_indent(para, BLOCK_QUOTE_LEFT) || changed;
        changed = write_first_line_indent(para, 0) || changed;
    }
    return changed;
}

}  // namespace mq::engine::fixer
