// The page as LibreOffice draws it: a paper and its fixed copy converted to
// PDF in one headless soffice run, each page's words read back with
// pdftotext (boxes) and pdftohtml (fonts), and the two drawings compared the
// way a reader would hold them side by side.
//
//   if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
//   auto allowed = render::Allowances::from_summary(mq::to_ordered_json(summary));
//   allowed.add_comments(copy);  // the fix's comments name the realigned paragraphs
//   auto diffs = render::render_and_compare({{paper, copy, allowed}}, dir);
//   EXPECT_TRUE(diffs[0].empty()) << diffs[0].describe();
//   EXPECT_EQ(diffs[0].count(render::Kind::labels_changed), 0u);
//
// How the pages are read:
//   - words inside the margins are a bag, so reflow and column order do not
//     count; a word broken at a line-end hyphen, dash or slash is one word,
//     Chinese, Japanese and Korean text counts character by character, list
//     labels ("1.", "a)", "•") are compared as labels, not as words;
//   - running heads and footers count once per distinct line, page numbers
//     left out (a row of lone numbers side by side is a table's, not a page
//     number); a blank page has no words inside the margins;
//   - a line is centred when it is shorter than its column, its middle lies
//     within 3 pt of the column's and both gaps are at least 5% of the
//     column; columns are measured from the edges that the lines a third of
//     the page wide share, and a line alone at its height on a page set in
//     columns belongs to the column that holds it (so a page's count does not
//     depend on its columns' lines standing level); only a paragraph's own
//     line is judged (not a wrapped line, a fragment cut apart at a tab, or a
//     line too wide to show its alignment);
//   - a picture's box (pdftohtml's) lying over half a word or more, words
//     drawn a third over each other, words past the page's edge or run on
//     from the left column into the right one's text are counted word by
//     word against the original's, so that what the author set so counts
//     only where the copy covers more;
//   - page numbers are read off the headers and footers: each in sequence,
//     none twice, no "0", none on a page the original left unnumbered;
//   - paragraphs are found on the pages by their words (read_paragraphs):
//     a page that ends in a break keeps the paragraphs it held, a block
//     indent stays a block indent; headings and caption labels ("Figure 3",
//     "Table 2", "表 1") stay with what follows them, a caption with its
//     picture; a page of one or two lines the original had nowhere is
//     reported, and so are numeric citations left in the text when the
//     reference list's numbers were taken away;
//   - a paragraph drawn like its neighbours (weight, size, alignment, case)
//     or as a list item stays so, unless the original marks it as a heading;
//     a list's stepped levels keep their steps; the title block (the first
//     page's lines above its first heading or body paragraph, and a picture
//     among them) stays on the first page.
//
// Coordinates are PDF points, y growing downwards from the top of the page.
#pragma once

#include <array>
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace mq::testing::render {

// soffice, pdftotext and pdftohtml are all on PATH.
bool available();
// What is missing, for a skip message ("" when available()).
std::string unavailable_reason();

// Converts every .docx of `docx_paths` to PDF in one soffice run with a
// private profile under `work_dir` and the tests' font set
// (support/fonts.conf); returns the PDF paths in the same order, "" where
// LibreOffice made none. Papers may share file names. `environment` holds
// assignments ("HOME=/tmp/x") set for soffice after the font set: another
// machine, for the font set's own test. Throws std::runtime_error when
// soffice cannot be run or outlives its limit.
std::vector<std::string> render_batch(const std::vector<std::string>& docx_paths, const std::string& work_dir,
                                      const std::vector<std::string>& environment = {});

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    double mid_x() const { return (x0 + x1) / 2; }
    double mid_y() const { return (y0 + y1) / 2; }
};

struct Word {
    std::string text;
    Box box;
    std::string font;  // the family, without subset prefix or style ("Liberation Serif" is "LiberationSerif")
    bool bold = false, italic = false;
    double size = 0;  // in points, as pdftohtml reads it (whole points); 0 where unknown
};

struct Line {
    std::vector<Word> words;
    Box box;
    // Page furniture, outside the margins: a line in the outer eighth of the
    // page that holds nothing but a page number, or whose text (page numbers
    // aside) stands at the same height on another page too (a running head).
    // Everything else is inside the margins. Set by mark_furniture.
    bool furniture = false;
    std::size_t block_lines = 1;  // the lines of its block (pdftotext's paragraph)
    std::string text() const;  // the words joined by one space
};

struct Page {
    double width = 0, height = 0;
    std::vector<Line> lines;  // in pdftotext's reading order
    std::vector<Box> pictures;  // the images drawn on it (pdftohtml's), rules and icons aside
};

// A paragraph of the document as its .docx holds it, for finding it on the
// pages by its words.
struct Paragraph {
    std::string text;
    // Starts a page: page-break-before on it or through its style chain, a
    // page-break run before its text or ending the paragraph before, or a
    // section break that starts a new page ending the paragraph before.
    bool starts_page = false;
    bool heading = false;  // an outline level of its own or through its style chain
    // A list item: numbered of its own or through its style chain, or in a
    // list style ("List 2", "List Bullet").
    bool listed = false;
    bool in_table = false;  // in a table's cell
};

struct Drawing {
    std::vector<Page> pages;
    // The document's paragraphs with text, in order (read_paragraphs); none
    // for a drawing read from a PDF alone.
    std::vector<Paragraph> paragraphs;
};

// Sets Line::furniture on every line of `d`.
void mark_furniture(Drawing& d);

// The drawing of one PDF, its furniture marked. Throws std::runtime_error
// when poppler cannot read it.
Drawing read_drawing(const std::string& pdf_path);

// Reads the paragraphs of the .docx the drawing was made from into it.
// Throws when the document cannot be opened.
void read_paragraphs(Drawing& d, const std::string& docx_path);

// What a fix reported doing, so that the comparison does not hold it
// against the copy.
struct Allowances {
    bool reference_markers = false;  // "[n]" markers added, normalised or stripped
    // Reference entries whose Word list numbering the fix switched off (its
    // labels are written as no marker), or made draw "[n]".
    std::size_t list_numbering_removed = 0;
    bool entry_rewrites = false;     // reference entries rewritten into another citation form
    bool heading_end_marks = false;  // headings formatted: a run-in heading may gain "." or ":"
    // The last words, as the copy writes them ("1:", squeezed), of the
    // headings whose comments say the fix added their end mark. Once the
    // comments are read, only these may differ from the original's word by
    // that mark, and a label before such a heading is matched without it.
    std::vector<std::string> end_marked;
    std::vector<std::string> header_words;  // the words of the running head the fix wrote
    bool header_replaced = false;           // the fix rewrote header or footer text
    // One-line paragraphs whose alignment the fix reports changing (headings,
    // title-page lines, the references and abstract headings, an MLA title).
    // Its comments name them (add_comments): a centring difference is then
    // allowed on those paragraphs only. From the summary alone, up to this
    // many centring differences are taken as those changes.
    std::size_t realigned_lines = 0;
    bool comments_read = false;
    std::vector<std::string> realigned_texts;  // squeezed: lower case, no white space
    // The paragraphs the fix's comments name as the paper's title ("Title
    // page formatted per …", "Title page layout …"), squeezed: a title set
    // bold and centred as its guide asks is no line made a heading.
    std::vector<std::string> titles;
    bool title_page_realigned = false;         // the lines of the first page
    // The body first-line indent was written: centred lines take none, so a
    // centred line the indent pushed off the middle may come out centred.
    bool centred_indent_cleared = false;
    std::vector<std::string> fonts;  // families the fix wrote (as drawn, "LiberationSerif")
    bool font_styles = false;        // bold or italic set by a heading, title or caption writer
    // The abstract formatted as the guide sets it (its size, bold and
    // alignment): a run-in abstract so set is no line made a heading.
    bool abstract_formatted = false;
    // The abstract set on a page of its own, as the guide asks: a page that
    // holds a short abstract alone is that page.
    bool abstract_new_page = false;
    // The fix set the column count: the page-by-page count may change, yet a
    // centred line that spanned the page and is now set in columns is still
    // reported (a title belongs to no column).
    bool columns = false;
    // The fix set the title page on a page of its own: the first page may
    // hold only the title page's lines, and what followed them on it starts
    // the next page, where the title page ends (before an abstract, a
    // heading or the body text, never inside the centred lines).
    bool title_page_new_page = false;

    // From a fix summary: the "summary" of `fix --json`, or fix_docx's
    // record as JSON (mq::to_ordered_json of the FixSummary).
    static Allowances from_summary(const nlohmann::json& summary);
    static Allowances from_summary(const nlohmann::ordered_json& summary);
    // Reads the fixed copy's own comments for the paragraphs whose
    // alignment they say the fix changed.
    void add_comments(const std::string& copy_docx);
    // Whether a drawn line lies in one of those paragraphs.
    bool realigned(std::string_view line) const;
    // Whether a paragraph's text is one the comments name as the title.
    bool titled(std::string_view paragraph) const;
    // Whether a word of the copy ends in an end mark the fix reports adding:
    // headings were formatted and, once the comments are read, the word is
    // one of end_marked.
    bool end_mark_added(std::string_view copy_word) const;
};

enum class Kind : std::size_t {
    words_lost,
    words_added,
    labels_changed,
    labels_appeared,
    labels_vanished,
    doubled_markers,
    blank_pages,
    no_longer_centred,
    newly_centred,
    fonts_changed,
    columns_changed,
    // A page of the original that ends in a break held these paragraphs
    // and the copy's page moved them later ("moved to a later page") or
    // took others in ("joined").
    paragraphs_moved,
    near_empty_pages,    // a page with one or two lines of text the original has nowhere
    labels_parted,       // a heading or caption label last on its page or column, apart from what it heads
    captions_parted,     // a caption no longer on its picture's page and column
    block_indents_lost,  // a paragraph indented as a block now starts its lines at the edge
    citations_orphaned,  // numeric citations left where the list's numbers were removed
    // A picture lying over words of a line, or text drawn over other text
    // (a text box), that the original left clear.
    pictures_over_text,
    // Text or a table cell drawn past the page's edge, or from the left
    // column on into the right column's text.
    beyond_the_edge,
    // The page numbers as drawn: "0", a number twice or out of sequence, a
    // number on a page the original left unnumbered while it numbered others.
    page_numbers,
    // A paragraph the original drew like its neighbours (or as a list item)
    // drawn set apart as a heading: bold, centred, larger or in capitals,
    // where the paper marks it as no heading.
    lines_made_headings,
    list_levels_flattened,  // a list's further levels drawn at the edge of its first
    // A line or picture of the original's title block (its first page above
    // the first heading or body paragraph) no longer on the first page.
    title_block_moved,
};
inline constexpr std::size_t KIND_COUNT = 23;
// "words_lost", "labels_changed", ... as spelled above.
std::string_view kind_name(Kind kind);

// What the copy shows that the original did not, one list per kind, each
// entry one readable item ("Method", "“3.” → “4.” before “Students who”").
struct Differences {
    std::array<std::vector<std::string>, KIND_COUNT> items;

    std::vector<std::string>& operator[](Kind k) { return items[static_cast<std::size_t>(k)]; }
    const std::vector<std::string>& operator[](Kind k) const { return items[static_cast<std::size_t>(k)]; }
    std::size_t count(Kind k) const { return (*this)[k].size(); }
    bool empty() const;
    // One line per kind that has items: "words_lost 2: Method, Results".
    std::string describe() const;
};

// Drawings made by hand need mark_furniture first.
Differences compare(const Drawing& original, const Drawing& copy, const Allowances& allowed = {});
Differences compare(const std::string& original_pdf, const std::string& copy_pdf, const Allowances& allowed = {});

// A paper, its copy and what the fix reported.
struct Pair {
    std::string original, copy;
    Allowances allowed;
    std::string name = {};  // for the pages drawn side by side ("" for the pair's number)
};

// Draws the first page and each of `pages` (1-based, of the copy) of both
// PDFs at 50 dpi and sets each original's page beside the copy's as
// "<prefix>-page<N>.png" (the copy's page N beside the original's page N,
// or its last). Returns the images written; none when pdftoppm is missing.
std::vector<std::string> write_side_by_side(const std::string& original_pdf, const std::string& copy_pdf,
                                            std::vector<int> pages, const std::string& prefix);
// The copy's pages (1-based) that the differences name ("page 3").
std::vector<int> pages_named(const Differences& d);
// Renders every paper and copy in one soffice run under `work_dir` and
// compares each pair; with `images_dir`, draws each pair that differs side
// by side there (write_side_by_side). Throws std::runtime_error when a PDF
// is missing.
std::vector<Differences> render_and_compare(const std::vector<Pair>& pairs, const std::string& work_dir,
                                            const std::string& images_dir = {});

// The font name as drawn that stands for a family a document names
// ("Times New Roman" -> "LiberationSerif", "Calibri" -> "Carlito"); other
// names come back with spaces removed.
std::string drawn_font(std::string_view family);

}  // namespace mq::testing::render
