// Cover pages.
#include "engine/structure/cover.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <unordered_set>

#include "core/regex.h"
#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/page_flow.h"
#include "engine/structure/list_memo.h"

namespace mq::engine::structure {

namespace {

using docx::Element;
using docx::w;

// A label before its colon: a few words without digits. The value may
// follow or stand in the next cell; a URL's colon is none.
const LazyRegex label_re{R"(^\s*([^:：\d]{1,24}?)\s*[:：](?!//))"};
// What a label over a blank never holds: a digit or a colon of its own.
const LazyRegex label_chars_re{R"([\d:：])"};
// Labels that name a title page's own lines, never a cover's.
const LazyRegex front_label_re{
    R"((?i)^(title|subtitle|running head|keywords?|key words|index terms|word count|words|correspondence\b.*|e-?mail|author notes?|abstract|notes?|orcid|doi|url|https?|draft)$)"};
// The heading of a declaration or statement page.
const LazyRegex declaration_re{
    R"((?i)(声\s*明|授\s*权\s*书|承\s*诺\s*书|^\s*(declaration|statement of|certificate of|copyright|authori[sz]ation)\b|\bdeclaration\s*$))"};
// A sentence of running text: eight words or more ending as a sentence.
const LazyRegex sentence_end_re{R"([.?!]["'”’)]?$)"};

constexpr std::size_t COVER_WINDOW = 80;      // body paragraphs the cover pages may span
constexpr std::size_t COVER_MAX_PAGES = 6;
constexpr std::size_t COVER_LINE_MAX_CHARS = 150;
constexpr std::size_t LABEL_MAX_WORDS = 3;
constexpr std::size_t LABEL_MAX_LETTERS = 8;
constexpr std::size_t DECLARATION_HEADING_MAX_CHARS = 40;
constexpr std::size_t FILL_IN_LABEL_MAX_CHARS = 24;
constexpr int FORM_MIN_EMPTY_CELLS = 4;

// What one page holds.
struct Page {
    std::vector<std::string> lines;  // its lines with text, cells and text boxes included, in order
    int fill_in_lines = 0;           // lines of a label over an underlined blank or value
    int cells = 0, empty_cells = 0;
    int pictures = 0;           // body paragraphs that hold a picture
    bool running_text = false;  // a body paragraph of running text
    int last = -1;              // its last body paragraph
    std::vector<Element> tables;
    bool empty() const { return lines.empty() && tables.empty() && pictures == 0; }
};

std::string line_text(const std::string& raw) { return text::strip(text::replace(raw, "\t", " ")); }

bool is_running_text(const std::string& t) {
    if (text::length(t) > COVER_LINE_MAX_CHARS) return true;
    return text::split(t).size() >= 8 && sentence_end_re->search(t).has_value();
}

void add_table(Page& page, const docx::Document& doc, const Element& tbl) {
    page.tables.push_back(tbl);
    const docx::Table table(tbl, &doc.main_part());
    std::unordered_set<Element> seen;
    for (const std::vector<docx::Cell>& cells : table.cell_rows())
        for (const docx::Cell& cell : cells) {
            if (!seen.insert(cell.element()).second) continue;
            ++page.cells;
            bool any = false;
            for (const docx::Paragraph& p : cell.paragraphs()) {
                const std::string t = line_text(p.text());
                if (t.empty()) continue;
                any = true;
                page.lines.push_back(t);
            }
            if (!any) ++page.empty_cells;
        }
}

// A page whose text a conversion could not decode: Word draws U+FFFD in
// place of each character lost. No reading can tell what such a page is;
// under a cover it is left with the cover, as its author's form.
constexpr std::string_view UNDECODED = "a page of undecoded text";

bool holds_picture(const Element& p) { return !p.descendants(w("drawing")).empty() || !p.descendants(w("pict")).empty(); }

bool undecoded(const std::string& line) { return line.find("\xEF\xBF\xBD") != std::string::npos; }

// The kind of cover page, or empty when the page is none.
std::string kind_of(const Page& page) {
    if (page.lines.empty()) {
        if (!page.tables.empty()) return "a form";
        return page.pictures > 0 ? std::string(PICTURES_ALONE) : "";
    }
    if (text::length(page.lines.front()) <= DECLARATION_HEADING_MAX_CHARS &&
        declaration_re->search(page.lines.front()))
        return "a declaration page";
    const auto lost = static_cast<std::size_t>(std::count_if(page.lines.begin(), page.lines.end(), undecoded));
    if (lost * 2 >= page.lines.size()) return std::string(UNDECODED);
    if (page.running_text) return "";
    std::size_t labelled = static_cast<std::size_t>(page.fill_in_lines);
    for (const std::string& line : page.lines)
        if (is_label_value_line(line)) ++labelled;
    if (labelled >= 2 && labelled * 2 >= page.lines.size() - labelled) return "a cover in label/value lines";
    if (page.empty_cells >= FORM_MIN_EMPTY_CELLS && page.empty_cells * 4 >= page.cells) return "a form";
    return "";
}

// The lines of the text boxes a body paragraph anchors ("Prepared by:
// ..."), each box read once (not again from its fallback drawing).
std::vector<std::string> text_box_lines(const docx::Document& doc, const Element& p) {
    std::vector<std::string> out;
    for (const Element& box : p.descendants(w("txbxContent"))) {
        bool fallback = false;
        for (Element e = box.parent(); e && e != p; e = e.parent())
            if (e.local_name() == "Fallback") fallback = true;
        if (fallback) continue;
        for (const Element& q : box.descendants(w("p"))) {
            const std::string t = line_text(docx::Paragraph(q, &doc.main_part()).text());
            if (!t.empty()) out.push_back(t);
        }
    }
    return out;
}

// A heading in a heading style (its style's outline level or name, not a
// level written on the line itself) opens the text after a declaration.
bool in_heading_style(const docx::Paragraph& p) {
    try {
        if (p.element().child(w("pPr")).child(w("outlineLvl"))) return false;
        return formatting::heading_level(p).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<Cover> find_cover(const docx::Document& doc) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::vector<Page> pages(1);
    std::optional<Cover> cover;
    int blanks = 0;  // blank pages drawn after the open page's text
    // Closes the open page; false when the cover has ended.
    auto close_page = [&]() {
        const Page& page = pages.back();
        const std::string kind = kind_of(page);
        // A cover opens with a page its reading can tell.
        if (kind.empty() || (!cover && kind == UNDECODED)) return false;
        if (!cover) cover = Cover{kind, page.last, {}};
        cover->last = page.last;
        // The page, and the blank pages its breaks draw after it.
        cover->pages += 1 + blanks;
        blanks = 0;
        cover->tables.insert(cover->tables.end(), page.tables.begin(), page.tables.end());
        if (pages.size() >= COVER_MAX_PAGES) return false;
        pages.emplace_back();
        return true;
    };
    bool pending = false;  // the page ended after the paragraph before
    std::size_t k = 0;
    for (const Element& child : doc.body_children()) {
        if (child.is(w("tbl"))) {
            if (pending && !pages.back().empty() && !close_page()) return cover;
            pending = false;
            add_table(pages.back(), doc, child);
            continue;
        }
        // A reference list ends any cover before it.
        if (docx::is_bibliography_control(child)) return cover;
        if (!child.is(w("p"))) continue;
        if (k >= paras.size() || paras[k].element() != child) return std::nullopt;  // not the body list
        if (k >= COVER_WINDOW) return cover;  // a page too long for a cover
        const docx::Paragraph& p = paras[k];
        const std::string t = line_text(p.text());
        // A picture (a crest, a notice set as a picture) is drawn on its
        // page as a line of text is.
        const bool picture = holds_picture(child);
        if (!t.empty() || picture) {
            // A declaration page ends where a heading of the paper's own
            // follows its statement on the same page.
            const bool text_opens = !pages.back().empty() && kind_of(pages.back()) == "a declaration page" &&
                                    in_heading_style(p);
            // A page of pictures alone ends at a break written under them:
            // a break above them is that of the page before.
            const bool pictures_alone = pages.back().lines.empty() && pages.back().tables.empty();
            const bool new_page = k > 0 && (pending || text_opens || locators::breaks_page_before(p) ||
                                            (!pictures_alone && locators::starts_new_page(paras, k, false)));
            if (new_page && !pages.back().empty() && !close_page()) return cover;
            if (!t.empty()) pages.back().lines.push_back(t);
            if (picture) ++pages.back().pictures;
            if (is_fill_in_line(p)) ++pages.back().fill_in_lines;
            if (is_running_text(t)) pages.back().running_text = true;
            pages.back().last = static_cast<int>(k);
            pending = locators::breaks_page_after(p);
        }
        for (std::string& line : text_box_lines(doc, child)) pages.back().lines.push_back(std::move(line));
        if (t.empty() && !picture) {
            // Empty paragraphs after the page's end open the next page; one
            // there that ends a page too draws a blank page.
            const bool breaks = locators::breaks_page_after(p);
            if (!pending)
                pages.back().last = static_cast<int>(k);
            else if (breaks)
                ++blanks;
            pending = pending || breaks;
        }
        ++k;
    }
    // The last page ends with the paper: it is no cover page.
    return cover;
}

}  // namespace

bool is_fill_in_line(const docx::Paragraph& para) {
    try {
        std::string label;
        bool underlined = false;
        for (const docx::Run& run : para.runs()) {
            const std::string t = run.text();
            if (t.empty()) continue;
            const std::optional<std::string> u = run.font().underline();
            const bool under = u && *u != "none";
            if (under) {
                underlined = true;
                continue;
            }
            // A plain run after the blank: the line is no label over its blank.
            if (underlined) return text::strip(t).empty();
            label += t;
        }
        label = text::strip(label);
        if (!underlined || label.empty() || text::length(label) > FILL_IN_LABEL_MAX_CHARS || label_chars_re->search(label))
            return false;
        const std::vector<std::string> words = text::split(label);
        const bool spaced_out =
            std::all_of(words.begin(), words.end(), [](const std::string& w) { return text::length(w) == 1; });
        return words.size() <= (spaced_out ? LABEL_MAX_LETTERS : LABEL_MAX_WORDS) && !front_label_re->match(label);
    } catch (const std::exception&) {
        return false;
    }
}

bool is_label_value_line(const std::string& text) {
    const std::string line = line_text(text);
    const std::optional<Match> m = label_re->search(line);
    if (!m) return false;
    const std::string label = text::strip(m->str(1));
    // A few words, or a label spaced out letter by letter ("学 科 专 业").
    const std::vector<std::string> words = text::split(label);
    const bool spaced_out =
        std::all_of(words.begin(), words.end(), [](const std::string& w) { return text::length(w) == 1; });
    if (words.empty() || words.size() > (spaced_out ? LABEL_MAX_LETTERS : LABEL_MAX_WORDS)) return false;
    return !front_label_re->match(label);
}

std::optional<Cover> read_cover(const docx::Document& doc) {
    // Asked by several steps of one read and one fix.
    thread_local DocumentMemo<std::optional<Cover>> memo;
    try {
        return memo(doc, [&](const docx::Document&) { return find_cover(doc); });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace mq::engine::structure
