#include "engine/locators/captions.h"

#include <exception>
#include <string>

#include "core/numbers.h"
#include "core/ascii_case.h"
#include "core/regex.h"
#include "core/text.h"
#include "core/value.h"
#include "docx/node_memo.h"
#include "docx/qname.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/toc.h"

namespace mq::engine::locators {

const LazyRegex CAPTION_PURE_LABEL_RE{R"(^\s*(?:Table|Figure|Fig\.?)\s*\d+\s*\.?\s*$)", RegexFlag::ignorecase};

namespace {

// The label and its number: "Table 3", "Fig. 1", "Fig 1", "Figure: 2",
// "表1", "图。 1", and IEEE's "TABLE I." with a Roman numeral before its stop.
const LazyRegex CAPTION_PREFIX_RE{
    R"(^(?:table|figure|fig\.?|tab\.|表|图)\s*(?:[:：。]\s*)?(?:(?=[0-9a-z]*\d)[0-9a-z]+\b|(?-i:[IVXLC]+)(?=\s*(?:[.:：—–-]|$))))",
    RegexFlag::ignorecase};
const LazyRegex CAPTION_MENTION_RE{
    R"(^\s*(?:table|figure|fig\.|tab\.|表|图)\s*\d+\s*(?:below|above|shows?|lists?|presents?|summari[sz]es?|reports?|displays?|provides?|illustrates?|contains?|gives?)\b)",
    RegexFlag::ignorecase};
// A sentence about a numbered table or figure: its number runs on into a
// comma ("Table 1, seen below, lists ..."), or into a word in lower case in
// a text that ends as a sentence ("Table 6 has two faults.", "TABLE I.
// summaries the times.").
const LazyRegex CAPTION_RUN_ON_RE{
    R"(^\s*(?:table|figure|fig\.?|tab\.|表|图)\s*(?:\d+(?:\.\d+)*(?:\s*,|\s+)|(?-i:[IVXLC]+)\.?\s+)(?-i:\p{Ll})\S*\s.*[.?!]["'”’)]?$|^\s*(?:table|figure|fig\.?|tab\.|表|图)\s*\d+(?:\.\d+)*\s*,)",
    RegexFlag::ignorecase};
// A label without a number: the abbreviation with its stop over a title
// ("Fig. Pulse Sensor"), or the word and a mark that sets it off ("Figure:
// Layout", "图：流程").
const LazyRegex ABBREVIATED_LABEL_RE{R"(^(?:fig|tab)\.\s*(?-i:[\p{Lu}\p{Lo}]))", RegexFlag::ignorecase};
const LazyRegex MARKED_LABEL_RE{R"(^(?:table|figure|fig|表|图)\s*[.:：。\-–—]\s*\S)", RegexFlag::ignorecase};
// A contents line: its title, a tab and the page it stands on.
const LazyRegex PAGE_REFERENCE_END_RE{R"(\S\s+\S.*\t\s*(?:\d+|[ivxlc]+)\s*$)", RegexFlag::ignorecase};

// The longest caption without a number.
constexpr std::size_t UNNUMBERED_CAPTION_MAX_CHARS = 150;

// A note's label at the start of its text: "Note.", "Notes:", "Source:".
const LazyRegex NOTE_LABEL_RE{R"(^(?:notes?|sources?)\s*[.:：]\s*\S)", RegexFlag::ignorecase};
// A note style's name: "FigureNote", "Table Note", "table-note".
const LazyRegex NOTE_STYLE_RE{R"((?:figure|table)[\s_-]*notes?\b)", RegexFlag::ignorecase};
// A caption's title line: one sentence at most, so no full stop inside it
// before another sentence's capital.
constexpr std::size_t CAPTION_TITLE_MAX_CHARS = 200;
const LazyRegex SENTENCE_BREAK_RE{R"([.!?]["'”’)]?\s+\p{Lu})"};

bool holds_picture_or_is_table(const docx::Element& e) {
    if (e.is(docx::w("tbl"))) return true;
    for (const docx::Element& d : e.self_and_descendants())
        if (d.is(docx::w("drawing")) || d.is(docx::w("pict")) || d.is(docx::w("object"))) return true;
    return false;
}

bool is_empty_paragraph(const docx::Element& e) {
    if (!e.is(docx::w("p"))) return false;
    for (const docx::Element& t : e.descendants(docx::w("t")))
        if (!text::strip(t.text().value_or("")).empty()) return false;
    return true;
}

// The paragraph holds a picture, or the nearest element before or after it
// past empty paragraphs is a table or holds a picture (a picture-only
// paragraph is empty, and is the one looked for).
bool next_to_picture_or_table(const docx::Paragraph& para) {
    const docx::Element p = para.element();
    if (holds_picture_or_is_table(p)) return true;
    for (docx::Element e = p.previous_sibling(); e; e = e.previous_sibling()) {
        if (holds_picture_or_is_table(e)) return true;
        if (!is_empty_paragraph(e)) break;
    }
    for (docx::Element e = p.next_sibling(); e; e = e.next_sibling()) {
        if (holds_picture_or_is_table(e)) return true;
        if (!is_empty_paragraph(e)) break;
    }
    return false;
}

std::string style_name_lower(const docx::Paragraph& para) {
    try {
        auto style = para.style();
        return style ? text::lower(style->name().value_or("")) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

namespace {

// On trimmed text: whether it can open with a caption label. Every label
// pattern here opens with "table", "tab.", "figure", "fig", 表 or 图, so
// with "tab" or "fig" in some case (none of those letters has a case
// partner outside ASCII) or one of the two signs.
bool may_open_label(std::string_view t) {
    return text::startswith_ascii_nocase(t, "tab") || text::startswith_ascii_nocase(t, "fig") ||
           text::startswith(t, "\u8868") || text::startswith(t, "\u56FE");
}

// By its style or its words, before the lists of figures are ruled out.
bool reads_as_caption(const docx::Paragraph& para, const std::string& t) {
    const std::string name = style_name_lower(para);
    for (std::string_view k : CAPTION_STYLE_KEYWORDS)
        if (text::contains(name, k)) return true;
    if (t.empty() || !may_open_label(t)) return false;
    if (CAPTION_PREFIX_RE->match(t)) return !CAPTION_MENTION_RE->match(t) && !CAPTION_RUN_ON_RE->match(t);
    // A label without a number is a caption on a line of its own: short, and
    // the abbreviation's own, or set off by its mark next to what it names.
    if (text::length(t) > UNNUMBERED_CAPTION_MAX_CHARS) return false;
    if (ABBREVIATED_LABEL_RE->match(t)) return true;
    return MARKED_LABEL_RE->match(t) && next_to_picture_or_table(para);
}

bool compute_is_caption(const docx::Paragraph& para) {
    const std::string t = text::strip(para.text());
    // A line of a list of figures or tables is no caption, whatever its style;
    // that is asked only of what reads as one (most lines do not, and the
    // contents test is the dearer one).
    if (!reads_as_caption(para, t)) return false;
    return !PAGE_REFERENCE_END_RE->search(para.text()) && !toc_entry_level(para);
}

}  // namespace

bool is_caption_paragraph(const docx::Paragraph& para) {
    // Several steps of a read and of the fix ask it of every paragraph. It
    // reads the style name and the text alone, so no edit of formatting,
    // page setup or comment marks loses it.
    thread_local docx::NodeMemo<bool> memo;
    return docx::recall_or_compute(memo, docx::style_memo_key(para, docx::format_edit::all),
                                   [&] { return compute_is_caption(para); });
}

bool is_caption_note(const docx::Paragraph& para) {
    if (!is_caption_paragraph(para)) return false;
    return NOTE_STYLE_RE->search(style_name_lower(para)) || NOTE_LABEL_RE->match(text::strip(para.text()));
}

namespace {

// The element next to `e` on side `before` in its container, past the marks
// that draw nothing (bookmarks, proofing marks).
docx::Element content_neighbour(const docx::Element& e, bool before) {
    for (docx::Element n = before ? e.previous_sibling() : e.next_sibling(); n;
         n = before ? n.previous_sibling() : n.next_sibling())
        if (!n.is(docx::w("bookmarkStart")) && !n.is(docx::w("bookmarkEnd")) && !n.is(docx::w("proofErr"))) return n;
    return {};
}

// Whether the paragraph's text is a caption label alone.
bool is_pure_label(const docx::Paragraph& para) {
    const std::string t = text::strip(para.text());
    return may_open_label(t) && CAPTION_PURE_LABEL_RE->match(t);
}

bool is_label_line(const docx::Paragraph& para) {
    return is_pure_label(para) && is_caption_paragraph(para) && !is_caption_note(para);
}

}  // namespace

bool is_caption_title_line(const docx::Paragraph& para) {
    const docx::Element above = content_neighbour(para.element(), true);
    if (!above || !above.is(docx::w("p"))) return false;
    // The label line above is looked for before the paragraph's own text is
    // read: few paragraphs stand under one.
    const docx::Paragraph label(above, para.part());
    if (!is_pure_label(label)) return false;
    const std::string t = text::strip(para.text());
    if (t.empty() || text::length(t) > CAPTION_TITLE_MAX_CHARS || SENTENCE_BREAK_RE->search(t)) return false;
    if (!is_label_line(label)) return false;
    return !is_caption_paragraph(para) && !NOTE_LABEL_RE->match(t) && !formatting::heading_level(para) &&
           !formatting::draws_list_label(para);
}

bool has_caption_title_line(const docx::Paragraph& para) {
    const docx::Element below = content_neighbour(para.element(), false);
    return below && below.is(docx::w("p")) && is_label_line(para) &&
           is_caption_title_line(docx::Paragraph(below, para.part()));
}

std::vector<docx::Paragraph> caption_lines(const std::vector<docx::Paragraph>& paras) {
    std::vector<docx::Paragraph> out;
    for (const docx::Paragraph& p : paras)
        if (is_caption_paragraph(p) ? !is_caption_note(p) : is_caption_title_line(p)) out.push_back(p);
    return out;
}

std::optional<double> most_common_caption_line_spacing(const std::vector<std::optional<double>>& spacings) {
    Tally<double> tally;
    for (const auto& s : spacings)
        if (s) tally.add(round_to(*s, 2));
    return tally.most_common();
}

}  // namespace mq::engine::locators
