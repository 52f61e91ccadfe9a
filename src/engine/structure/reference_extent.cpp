#include "engine/structure/reference_extent.h"

#include <exception>
#include <optional>
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/styles.h"
#include "docx/units.h"
#include "engine/formatting/effective.h"
#include "engine/locators/captions.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/reference_tests.h"

namespace mq::engine::structure {

namespace {

using docx::Element;
using docx::w;

const LazyRegex annotation_re{R"((?i)annotation)"};
const LazyRegex appendix_re{R"((?i)^(?:appendix|appendices|annex)\b)"};
const LazyRegex biography_re{
    R"(^\p{Lu}[\p{L}.'\- ]{2,60}?\s(?:\((?:[SM]|SM|LSM|F|LF)'\d{2}[^)]*\)\s*)?(?:received|was born|is (?:currently|with|a|an)\b))"};
// A line that is a web address or a DOI and nothing else.
const LazyRegex LINK_LINE_RE{R"(^(?:https?://|www\.|doi:\s*|(?:https?://)?dx\.doi\.org/)\S+$)", RegexFlag::ignorecase};
// An entry's last words left unfinished: it ends on a letter or a comma, not
// on the stop, quotation mark, bracket or number that closes an entry.
const LazyRegex UNFINISHED_END_RE{R"([\p{L},;&]$)"};
// A label that opens what follows ("Reviewer notes:", "Notes:").
const LazyRegex LABEL_LINE_RE{R"([:：]$)"};
// A word of a fragment: two letters or digits running together. A stray
// mark or a lone letter left under the list (".", "s") is no word an entry
// wrapped.
const LazyRegex FRAGMENT_WORD_RE{R"([\p{L}\p{N}]{2})"};
// An entry's text closed: a stop, a closing bracket or quotation mark, or a
// web address or DOI at its end.
const LazyRegex ENTRY_CLOSED_RE{R"((?:[.!?)\]"\x{201D}]|\S+/\S*)$)"};
// An annotation's opening: a capital letter or a number, not the lower-case
// word of a sentence run on.
const LazyRegex ANNOTATION_OPENING_RE{R"(^[\p{Lu}\p{N}])"};
// The fewest words of an annotation: more than a line of an entry holds.
constexpr std::size_t ANNOTATION_MIN_WORDS = 20;
// The most words of a fragment an entry wraps onto a line of its own
// ("Passport.", "Grand View.").
constexpr std::size_t FRAGMENT_MAX_WORDS = 2;
constexpr std::size_t FRAGMENT_MAX_CHARS = 25;
constexpr std::size_t LABEL_MAX_WORDS = 6;
// The longest "Appendix" line taken as a heading.
constexpr std::size_t APPENDIX_MAX_CHARS = 80;
// How much further right a continuation line starts, in EMU (0.2 inch).
constexpr docx::Emu CONTINUATION_STEP = docx::EMU_PER_INCH / 5;
// How far left of a numbered entry's text a continuation may start (0.05 inch).
constexpr docx::Emu CONTINUATION_SLACK = docx::EMU_PER_INCH / 20;

bool holds_picture(const docx::Paragraph& para) {
    const Element p = para.element();
    return !p.descendants(w("drawing")).empty() || !p.descendants(w("pict")).empty();
}

// A w:tbl stands between the paragraph and the body paragraph before it.
bool after_table(const docx::Paragraph& para) {
    for (Element e = para.element().previous_sibling(); e; e = e.previous_sibling()) {
        if (e.is(w("tbl"))) return true;
        if (e.is(w("p"))) return false;
    }
    return false;
}

docx::Emu first_line_start(const docx::Paragraph& para) {
    return formatting::effective_left_indent(para).value_or(0) +
           formatting::effective_first_line_indent(para).value_or(0);
}

std::optional<std::string> num_id(const docx::Paragraph& para) {
    return para.element().child(w("pPr")).child(w("numPr")).child(w("numId")).attr(w("val"));
}

bool leading_spaces(const docx::Paragraph& para) {
    const std::string t = para.text();
    return t.size() >= 2 && t[0] == ' ' && t[1] == ' ';
}

}  // namespace

bool ends_reference_list(const std::vector<docx::Paragraph>& paras, std::size_t k) {
    if (k >= paras.size()) return true;
    const docx::Paragraph& para = paras[k];
    try {
        const std::string t = text::strip(para.text());
        // The entries' own Word list goes on, past empty paragraphs and a
        // section's end between them: its numbers run on as drawn.
        std::size_t next = k;
        while (next < paras.size() && text::strip(paras[next].text()).empty()) ++next;
        for (std::size_t j = k; j > 0 && next < paras.size(); --j) {
            if (text::strip(paras[j - 1].text()).empty()) continue;
            const auto own = num_id(paras[next]);
            if (own && *own != "0" && own == num_id(paras[j - 1])) return false;
            break;
        }
        if (text::length(t) <= APPENDIX_MAX_CHARS && appendix_re->match(t)) return true;
        if (after_table(para) || holds_picture(para) || locators::is_caption_paragraph(para)) return true;
        if (biography_re->match(t)) return true;
        for (std::size_t j = k; j > 0; --j) {  // a section ends at k - 1 or in the empty paragraphs before k
            if (paras[j - 1].element().child(w("pPr")).child(w("sectPr"))) return true;
            if (!text::strip(paras[j - 1].text()).empty()) break;
        }
    } catch (const std::exception&) {
    }
    return false;
}

docx::Emu drawn_hanging(const docx::Paragraph& entry, const docx::Paragraph& continuation) {
    try {
        return first_line_start(continuation) - first_line_start(entry);
    } catch (const std::exception&) {
        return 0;
    }
}

namespace {

// The paragraph's style, or one it is based on, is named for annotations.
bool annotation_style(const docx::Paragraph& para) {
    std::optional<docx::Style> style = para.style();
    for (int depth = 0; style && *style && depth < 10; ++depth, style = style->base())
        if (annotation_re->search(style->name().value_or(""))) return true;
    return false;
}

// Where the text of an entry that Word numbers starts: its left indent, or
// the one its list level writes.
std::optional<docx::Emu> numbered_text_start(const docx::Paragraph& entry) {
    if (!formatting::draws_list_label(entry)) return std::nullopt;
    if (const std::optional<docx::Emu> own = formatting::effective_left_indent(entry)) return own;
    if (const std::optional<formatting::NumberingUse> use = formatting::numbering_use(entry))
        return docx::ParagraphFormat(use->level).left_indent();
    return std::nullopt;
}

}  // namespace

bool is_stray_line(const std::string& text) { return !FRAGMENT_WORD_RE->search(text); }

bool is_label_line(const std::string& text) {
    const std::string t = text::strip(text);
    return !t.empty() && LABEL_LINE_RE->search(t) && text::split(t).size() <= LABEL_MAX_WORDS &&
           !locators::looks_like_reference_entry(t);
}

namespace {

// The paragraph comes right after the entry, with no paragraph or table
// between them.
bool right_under(const docx::Paragraph& entry, const docx::Paragraph& para) {
    for (Element e = para.element().previous_sibling(); e; e = e.previous_sibling()) {
        if (e == entry.element()) return true;
        if (e.is(w("p")) || e.is(w("tbl")) || e.is(w("sdt"))) return false;
    }
    return false;
}

}  // namespace

bool annotates_entry(const docx::Paragraph& entry, const docx::Paragraph& para) {
    try {
        if (annotation_style(para)) return true;
        const std::string t = text::strip(para.text());
        return ENTRY_CLOSED_RE->search(text::strip(entry.text())) && ANNOTATION_OPENING_RE->search(t) &&
               !LINK_LINE_RE->match(t) && text::split(t).size() >= ANNOTATION_MIN_WORDS;
    } catch (const std::exception&) {
        return false;
    }
}

bool continues_entry(const docx::Paragraph& entry, const docx::Paragraph& para) {
    try {
        const std::string t = text::strip(para.text());
        // An entry's address on a line of its own, and a word or two the
        // entry wrapped onto one ("Passport."), belong to it.
        if (LINK_LINE_RE->match(t)) return true;
        if (!t.empty() && text::length(t) <= FRAGMENT_MAX_CHARS && text::split(t).size() <= FRAGMENT_MAX_WORDS &&
            !is_stray_line(t) && !LABEL_LINE_RE->search(t) && !locators::looks_like_reference_entry(t) &&
            !formatting::draws_list_label(para))
            return true;
        // Under an entry Word numbers and that stops short ("..., Kaouthar"),
        // the paragraph right under it that draws no number is its rest.
        if (formatting::draws_list_label(entry) && !formatting::draws_list_label(para) &&
            UNFINISHED_END_RE->search(text::strip(entry.text())) && right_under(entry, para))
            return true;
        // Under an entry Word numbers, a paragraph that draws no number and
        // starts where the entry's text starts ("Available online: ...").
        if (const std::optional<docx::Emu> start = numbered_text_start(entry);
            start && *start > 0 && !formatting::draws_list_label(para) &&
            first_line_start(para) >= *start - CONTINUATION_SLACK)
            return true;
        const docx::Emu first = formatting::effective_first_line_indent(para).value_or(0);
        if (first <= 0 && first_line_start(para) - first_line_start(entry) >= CONTINUATION_STEP) return true;
        // An annotation: a block indented further than the entry's own lines,
        // or a paragraph in an annotation style.
        if (first >= 0 && formatting::effective_left_indent(para).value_or(0) -
                                  formatting::effective_left_indent(entry).value_or(0) >=
                              CONTINUATION_STEP)
            return true;
        if (annotation_style(para)) return true;
        return leading_spaces(para) && !leading_spaces(entry);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mq::engine::structure
