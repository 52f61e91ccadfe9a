// The document's paragraphs, read from its .docx, and where each is drawn.
#include <algorithm>
#include <map>
#include <optional>

#include "core/regex.h"
#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/qname.h"
#include "docx/strict.h"
#include "support/render_parts.h"

namespace mq::testing::render {
namespace detail {
namespace {

using docx::Element;
using docx::w;

// An absent element reads as off, while one present without w:val is on, as in a bare
// <w:pageBreakBefore/>; only "0", "false" and "off" switch it off.
bool on(const Element& e) {
    if (!e) return false;
    const std::string v = e.attr(w("val")).value_or("true");
    return v != "0" && v != "false" && v != "off";
}

// What a paragraph style says, through its chain: page-break-before and
// whether it carries an outline level.
struct StyleSays {
    // Empty until a style in the chain speaks, so the style nearest the paragraph decides;
    // `numbered` works the same way, while `outline` and `list_style` turn true if one style in
    // the chain says so.
    std::optional<bool> page_break;
    bool outline = false;
    std::optional<bool> numbered;
    bool list_style = false;
};

// Numbered by this numPr: a list it names, not "0" (numbering switched off).
std::optional<bool> numbered_by(const Element& ppr) {
    // No numPr gives nullopt, which leaves the decision to the style chain; that differs from
    // false, which overrides it. A numPr without a numId counts as numbered.
    const Element num = ppr.child(w("numPr"));
    if (!num) return std::nullopt;
    const Element id = num.child(w("numId"));
    return !id || id.attr(w("val")).value_or("0") != "0";
}

StyleSays style_says(std::optional<docx::Style> s) {
    StyleSays out;
    // Walks from the style itself towards its bases; the limit of 20 ends a chain that loops back
    // on itself.
    for (int depth = 0; s && depth < 20; ++depth) {
        const Element ppr = s->ppr();
        if (!out.page_break)
            if (const Element b = ppr.child(w("pageBreakBefore"))) out.page_break = on(b);
        // The levels are compared as text: "0" to "8" make an outline level, while "9" (body text)
        // and a missing value do not.
        if (const Element o = ppr.child(w("outlineLvl")); o && o.attr(w("val")).value_or("9") < "9") out.outline = true;
        if (!out.numbered) out.numbered = numbered_by(ppr);
        std::string name = s->name().value_or("");
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // Eight characters of "heading " and one digit make nine, so "heading 1" counts and
        // "heading 10" or "heading 1 char" does not.
        if (name.starts_with("heading ") && name.size() == 9 && name[8] >= '1' && name[8] <= '9') out.outline = true;
        if (name.starts_with("list")) out.list_style = true;
        s = s->base();
    }
    return out;
}

// Inside a text box or a fallback picture: drawn elsewhere than the flow.
bool out_of_flow(Element e) {
    // The walk begins at the element itself and ends at the body, so footnotes and endnotes count
    // as outside the flow too.
    for (; e; e = e.parent()) {
        const std::string_view n = e.local_name();
        if (n == "txbxContent" || n == "Fallback" || n == "footnote" || n == "endnote") return true;
        if (n == "body") return false;
    }
    return false;
}

bool in_cell(Element e) {
    for (e = e.parent(); e; e = e.parent()) {
        if (e.local_name() == "tc") return true;
        if (e.local_name() == "body") return false;
    }
    return false;
}

bool starts_new_page(const Element& sect) {
    const Element type = sect.child(w("type"));
    // A section without a type starts on the next page; "continuous" and "nextColumn" give false.
    const std::string v = type ? type.attr(w("val")).value_or("nextPage") : "nextPage";
    return v == "nextPage" || v == "oddPage" || v == "evenPage";
}

}  // namespace

// Drawn words in tokens_of go through the same split_cjk and core_of steps, which is what makes
// the two sequences comparable. Change one and the other must follow. Words whose core is empty
// leave no entry.
std::vector<std::string> cores_of_text(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& word : words_of(text))
        for (const std::string& part : split_cjk(word))
            if (std::string c = core_of(part); !c.empty()) out.push_back(std::move(c));
    return out;
}

bool opens_with_abstract_label(const std::string& text) {
    // The mark after the word is required: "Abstract: We show" matches, "Abstract" alone or
    // "Abstract methods" does not.
    static const Regex r(R"(^\s*abstract\s*[\x{2014}\x{2013}:.\-])", RegexFlag::ignorecase);
    return r.search(text).has_value();
}

bool caption_label(std::string_view text) {
    // The \b after a Roman numeral keeps "Table in" from matching on its "i"; "Fig. 3", "Table IV"
    // and "表 2" match.
    static const Regex r(R"(^\s*(?:(?:figure|fig\.?|table|tab\.)\s*(?:[0-9]+|[IVXLC]+\b)|[表图圖]\s*[0-9]))", RegexFlag::ignorecase);
    return r.search(text).has_value();
}

bool reference_heading(std::string_view text) {
    std::string squeezed;
    // Joined without spaces, a heading of several words, or one cut up by split_cjk, compares with
    // a single entry. The whole text must equal the entry, so a sentence that merely mentions
    // references is no heading.
    for (const std::string& c : cores_of_text(std::string(text))) squeezed += c;
    static const std::vector<std::string> names{"references", "reference", "referencelist", "bibliography",
                                                "workscited", "workcited", "literaturecited", "sources",
                                                "\u53c2\u8003\u6587\u732e", "\u53c3\u8003\u6587\u737b"};
    return std::find(names.begin(), names.end(), squeezed) != names.end();
}

// Gives 0 for left, 1 for right and -1 for a page without two columns or a line across the middle.
// On a page 612 wide the middle is 306: a line from 54 to 300 is left, one from 72 to 540 gets -1.
int column_of(const Page& p, const Line& l) {
    const double mid = p.width / 2;
    bool left = false, right = false;
    for (const Line& o : p.lines) {
        // Lines narrower than a quarter of the page give no evidence of columns, since a short
        // heading or the last line of a paragraph ends left of the middle on a one-column page
        // too.
        if (o.furniture || o.box.width() < 0.25 * p.width) continue;
        left = left || o.box.x1 < mid;
        right = right || o.box.x0 > mid;
    }
    if (!left || !right) return -1;
    if (l.box.x1 <= mid + 6) return 0;
    if (l.box.x0 >= mid - 6) return 1;
    return -1;
}

namespace {

struct Token {
    std::string core;
    // Indexes into the drawing's pages and into that page's lines, furniture included in the
    // count.
    std::size_t page, line;
    bool line_start;  // first of its line, or after the line's label only
};

// A word set in small capitals is drawn as its capital and the rest in
// smaller capitals, and read as two words touching ("I" "NTRODUCTION"):
// the two are one word where a paragraph is looked for.
bool small_capital_rest(const Word& first, const Word& rest) {
    const std::u32string a = decode(first.text), b = decode(rest.text);
    const auto capital = [](char32_t c) { return c >= 'A' && c <= 'Z'; };
    if (a.size() != 1 || !capital(a[0]) || b.empty()) return false;
    if (!std::all_of(b.begin(), b.end(), [&](char32_t c) { return capital(c) || !is_letter(c); }) || !capital(b[0]))
        return false;
    // Touching and visibly lower: an "I" 12 high ending at 100 and a rest 9.6 high starting at
    // 100.2 are joined, while two words of equal height never are.
    return rest.box.x0 - first.box.x1 < 1.0 && rest.box.height() < first.box.height() - 0.5;
}

std::vector<Token> tokens_of(const Drawing& d) {
    std::vector<Token> out;
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    // One list over all pages, so that a word broken at the foot of a page can be continued on the
    // next one.
    for (std::size_t pi = 0; pi < d.pages.size(); ++pi)
        for (std::size_t li = 0; li < d.pages[pi].lines.size(); ++li)
            if (!d.pages[pi].lines[li].furniture) lines.emplace_back(pi, li);
    std::string carry;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto [pi, li] = lines[k];
        // A copy, because the joining below alters and erases words and the drawing must stay as
        // read.
        std::vector<Word> ws = d.pages[pi].lines[li].words;
        for (std::size_t wi = 0; wi + 1 < ws.size(); ++wi)
            if (small_capital_rest(ws[wi], ws[wi + 1])) {
                ws[wi].text += ws[wi + 1].text;
                ws[wi].box.x1 = ws[wi + 1].box.x1;
                ws.erase(ws.begin() + static_cast<std::ptrdiff_t>(wi) + 1);
            }
        bool start = true;
        for (std::size_t wi = 0; wi < ws.size(); ++wi) {
            const std::u32string t = decode(ws[wi].text);
            // A word broken at the line's end hyphen goes on on the next line.
            if (wi + 1 == ws.size() && k + 1 < lines.size() && t.size() > 1 && is_hyphen(t.back()) &&
                is_letter(t[t.size() - 2])) {
                // The hyphen stays in the carried text, and the finished word is filed under the
                // line where it ends. The last line is never carried from, as nothing would follow
                // to take the word up.
                carry += ws[wi].text;
                continue;
            }
            const std::string whole = carry + ws[wi].text;
            const bool carried = !carry.empty();
            carry.clear();
            const bool label = !carried && is_label(ws[wi].text);
            for (const std::string& part : split_cjk(whole))
                if (std::string c = core_of(part); !c.empty()) {
                    // Only the first part of a split word can start a line, and the tail of a
                    // broken word never does.
                    out.push_back({std::move(c), pi, li, start && !carried});
                    if (!label) start = false;
                }
            // The word after a label may start a paragraph as well, because a number that Word
            // generates is drawn but is not in the paragraph's text.
            if (label) start = true;
        }
    }
    return out;
}

bool same_at(const std::vector<Token>& t, std::size_t at, const std::vector<std::string>& cores, std::size_t from,
             std::size_t n) {
    // Only the drawn side is checked; the caller must keep `from + n` within `cores`.
    if (at + n > t.size()) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (t[at + i].core != cores[from + i]) return false;
    return true;
}

}  // namespace

// Paragraphs are placed in document order, each searched for after the end of the one before. One
// that is not found leaves the cursor alone, so it does not upset those after it.
std::vector<ParagraphPlace> place_paragraphs(const Drawing& d) {
    const std::vector<Token> t = tokens_of(d);
    std::vector<ParagraphPlace> out(d.paragraphs.size());
    std::size_t cursor = 0;
    for (std::size_t pi = 0; pi < d.paragraphs.size(); ++pi) {
        const std::vector<std::string> cores = cores_of_text(d.paragraphs[pi].text);
        if (cores.empty()) continue;
        // Six cores are enough to recognise an opening; a shorter paragraph must match whole.
        const std::size_t k = std::min<std::size_t>(cores.size(), 6);
        std::optional<std::size_t> start;
        // A paragraph begins a line; not found within a long stretch, it is
        // not drawn in the flow (a text box, hidden text).
        for (std::size_t j = cursor; j < t.size() && j < cursor + 3000; ++j)
            if (t[j].line_start && same_at(t, j, cores, 0, k)) {
                start = j;
                break;
            }
        if (!start) continue;
        // `end` is inclusive: a start at 100 with 40 cores gives 139, or the last token if the
        // drawing stops sooner.
        std::size_t end = std::min(*start + cores.size(), t.size()) - 1;
        // Labels drawn and words not drawn move the end a little.
        const std::size_t tail = std::min<std::size_t>(cores.size(), 2);
        // The last two cores are looked for around the estimate, nearest first and forward before
        // back. With three extra label tokens drawn, the end at 139 moves to 142; with no match
        // within 40 the estimate stands.
        if (!same_at(t, end + 1 - tail, cores, cores.size() - tail, tail))
            for (std::size_t delta = 1; delta <= 40; ++delta) {
                if (end + delta < t.size() && end + delta + 1 >= tail + *start &&
                    same_at(t, end + delta + 1 - tail, cores, cores.size() - tail, tail)) {
                    end += delta;
                    break;
                }
                // Written as sums so that the unsigned values cannot wrap below zero, and so that
                // the tail never begins before the paragraph's start.
                if (end >= *start + delta && end - delta + 1 >= tail + *start &&
                    same_at(t, end - delta + 1 - tail, cores, cores.size() - tail, tail)) {
                    end -= delta;
                    break;
                }
            }
        ParagraphPlace& p = out[pi];
        p.found = true;
        p.page = t[*start].page;
        p.last_page = t[end].page;
        // Tokens of one line are adjacent, so comparing with the last entry is enough to list each
        // line once.
        for (std::size_t j = *start; j <= end; ++j)
            if (p.lines.empty() || p.lines.back() != std::make_pair(t[j].page, t[j].line))
                p.lines.emplace_back(t[j].page, t[j].line);
        cursor = end + 1;
    }
    return out;
}

// For each paragraph of `a`, the index of its partner in `b`, or size_t(-1) for none; no paragraph
// of `b` is given out twice.
std::vector<std::size_t> match_paragraphs(const Drawing& a, const Drawing& b) {
    const auto key = [](const Paragraph& p) {
        std::string k;
        // A marker typed before an entry ("[1] Fawcett") may be taken off.
        std::vector<std::string> cores = cores_of_text(p.text);
        // The size test comes first so that a paragraph consisting of a marker alone keeps its
        // key.
        if (cores.size() > 1 && !has_letter(cores.front()) && is_marker(words_of(p.text).front())) cores.erase(cores.begin());
        // Only the first eight cores count, so paragraphs that differ later on still match.
        for (std::size_t i = 0; i < cores.size() && i < 8; ++i) k += (i ? " " : "") + cores[i];
        return k;
    };
    std::map<std::string, std::vector<std::size_t>> in_b;
    for (std::size_t i = 0; i < b.paragraphs.size(); ++i)
        if (std::string k = key(b.paragraphs[i]); !k.empty()) in_b[k].push_back(i);
    std::vector<std::size_t> out(a.paragraphs.size(), static_cast<std::size_t>(-1));
    std::vector<bool> used(b.paragraphs.size(), false);
    std::size_t last = 0;
    for (std::size_t i = 0; i < a.paragraphs.size(); ++i) {
        auto it = in_b.find(key(a.paragraphs[i]));
        if (it == in_b.end()) continue;
        std::optional<std::size_t> pick;
        // Among equal keys the first unused one from the last match onwards wins, which keeps
        // repeated paragraphs in order. With copies at 3 and 10 and the last match at 5, 10 is
        // taken; a further copy falls back to 3, and the search goes on from there.
        for (std::size_t j : it->second)
            if (!used[j] && j >= last) {
                pick = j;
                break;
            }
        if (!pick)
            for (std::size_t j : it->second)
                if (!used[j]) {
                    pick = j;
                    break;
                }
        if (!pick) continue;
        used[*pick] = true;
        out[i] = *pick;
        last = *pick;
    }
    return out;
}

}  // namespace detail

using docx::Element;
using docx::w;

namespace {

// A Strict Open XML paper is read as its transitional form.
docx::Document open_either(const std::string& path) {
    try {
        return docx::Document::open(path);
    } catch (const std::exception&) {
        if (std::optional<std::string> converted = docx::normalize_strict_ooxml(path))
            return docx::Document::open_bytes(*converted);
        // If there was nothing to convert, the error from the first attempt is the one passed on.
        throw;
    }
}

}  // namespace

// Replaces the drawing's paragraphs; place_paragraphs and match_paragraphs work on what is stored
// here, so this has to run before them.
void read_paragraphs(Drawing& d, const std::string& docx_path) {
    docx::Document doc = open_either(docx_path);
    const docx::Styles styles = doc.styles();
    // Each style chain is walked once per id. References into a std::map survive later insertions,
    // so `says` can return one.
    std::map<std::string, detail::StyleSays> said;
    const auto says = [&](const Element& ppr) -> const detail::StyleSays& {
        const Element ps = ppr.child(w("pStyle"));
        const std::string id = ps ? ps.attr(w("val")).value_or("") : "";
        if (auto it = said.find(id); it != said.end()) return it->second;
        std::optional<docx::Style> s = id.empty() ? styles.default_paragraph_style() : styles.by_id(id);
        // An id the styles do not know is treated as the default paragraph style.
        if (!s) s = styles.default_paragraph_style();
        return said.emplace(id, detail::style_says(s)).first->second;
    };
    d.paragraphs.clear();
    bool pending = false;  // the next paragraph with text starts a page
    for (const Element& p : doc.body().descendants(w("p"))) {
        if (detail::out_of_flow(p)) continue;
        const Element ppr = p.child(w("pPr"));
        const detail::StyleSays& style = says(ppr);
        Paragraph para;
        const Element own_break = ppr.child(w("pageBreakBefore"));
        // The paragraph's own setting beats its style, so an explicit "0" cancels a style's page
        // break; a break carried over from before applies regardless.
        para.starts_page = pending || (own_break ? detail::on(own_break) : style.page_break.value_or(false));
        const Element outline = ppr.child(w("outlineLvl"));
        para.heading = outline ? outline.attr(w("val")).value_or("9") < "9" : style.outline;
        // A numId of "0" on the paragraph overrides numbering from the style, but a style whose
        // name begins with "list" still makes it listed.
        para.listed = detail::numbered_by(ppr).value_or(style.numbered.value_or(false)) || style.list_style;
        para.in_table = detail::in_cell(p);
        bool text_seen = false, break_after = false;
        for (const Element& r : p.descendants(w("r"))) {
            // A text box anchored in this paragraph has runs among its descendants; their breaks
            // and text must not count for the flow.
            if (detail::out_of_flow(r) && !detail::out_of_flow(p)) continue;
            for (const Element& c : r.children()) {
                if (c.is(w("br")) && c.attr_is(w("type"), "page")) {
                    // A break before the text moves this paragraph, one after the text moves the
                    // next. Text after the break clears the flag, so a break in mid-paragraph
                    // marks neither.
                    if (!text_seen) para.starts_page = true;
                    else break_after = true;
                } else if (c.is(w("t")) && !c.text().value_or("").empty()) {
                    text_seen = true;
                    break_after = false;
                }
            }
        }
        para.text = docx::paragraph_text(p);
        const bool has_text = !detail::cores_of_text(para.text).empty();
        // A paragraph without text is not stored, so its page start passes to the next: an empty
        // paragraph holding only a break makes the following "Results" start the page.
        pending = para.starts_page && !has_text;
        if (break_after) pending = true;
        if (const Element sect = ppr.child(w("sectPr")); sect && detail::starts_new_page(sect)) pending = true;
        if (has_text) d.paragraphs.push_back(std::move(para));
    }
}

}  // namespace mq::testing::render
