// The pieces the render comparison shares: words as compared, labels and
// page numbers recognised, the body words of a drawing.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/render.h"

namespace mq::testing::render::detail {

std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);
bool is_cjk(char32_t c);
bool is_letter(char32_t c);
bool is_hyphen(char32_t c);
// A word cut into its Chinese, Japanese and Korean characters, each one
// word, and the rest of it whole.
std::vector<std::string> split_cjk(const std::string& word);
// The word as compared (soft hyphens and hyphens between letters dropped).
std::string key_of(std::string_view word);
// The letters and digits of a word, lower case.
std::string core_of(std::string_view w);
bool has_letter(std::string_view s);
// A list label as drawn at a line start ("1.", "a)", "iv.", "[3]", "•").
bool is_label(std::string_view w);
// A reference marker ("[3]", "3.", "(3)").
bool is_marker(std::string_view w);
bool is_page_number(std::string_view w);

inline bool is_furniture(const Page&, const Line& l) { return l.furniture; }
// The line without its page numbers.
std::string furniture_text(const Line& l);
// The distinct running-head and footer lines, page numbers left out.
std::set<std::string> furniture_lines(const Drawing& d);

struct BodyWord {
    std::string text, key, font;  // font: family, "+b", "+i"
};
// The words inside the margins, words broken at a line end joined, list
// labels and table-of-contents leaders left out; a page number after a
// leader is one word, "(page number)", whatever its value.
std::vector<BodyWord> body_words(const Drawing& d);
std::vector<std::string> words_of(const std::string& line);

void compare_words(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out);
void compare_labels(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out);
void compare_doubled(const Drawing& a, const Drawing& b, Differences& out);
void compare_blank_pages(const Drawing& a, const Drawing& b, Differences& out);
void compare_fonts(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out);
void compare_layout(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out);

// Where each paragraph of a drawing is drawn, found by its words.
struct ParagraphPlace {
    std::size_t page = 0, last_page = 0;       // of its first and last word
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // (page, line) in order
    bool found = false;
};
std::vector<ParagraphPlace> place_paragraphs(const Drawing& d);
// The letters and digits of a paragraph's words, CJK characters apart.
std::vector<std::string> cores_of_text(const std::string& text);
// The text opens with the label of a run-in abstract ("Abstract—", "Abstract:").
bool opens_with_abstract_label(const std::string& text);
// For each paragraph of `a`, the index of the same paragraph of `b` (by
// its words, in order), or npos.
std::vector<std::size_t> match_paragraphs(const Drawing& a, const Drawing& b);
// "Figure 3", "Fig. 3.", "Table II", "表 1", "图 1" at the start of the text.
bool caption_label(std::string_view text);
bool reference_heading(std::string_view text);
// 0 or 1 for a line wholly in the left or right half of a page set in two
// columns, -1 for a line across them or a page of one column.
int column_of(const Page& p, const Line& l);

// A drawing with the places of its paragraphs.
struct Read {
    const Drawing& d;
    std::vector<ParagraphPlace> at;
};

// How each line of a drawing is set in its column, [page][line]: 1 centred,
// 0 not, -1 where the line cannot tell (furniture, a fragment of a line cut
// apart at a tab, a line too wide to show it, a line of a paragraph that
// goes on below it or carries on the one above).
std::vector<std::vector<int>> centred_lines(const Drawing& d);
// The left edge of the text in each column (0 for the left or only one, 1
// for the right).
std::map<int, double> left_edges(const Drawing& d);
// The first words of a paragraph, quoted, for an item.
std::string opening(const Paragraph& p);
std::string page_name(std::size_t page);
// At most `n` bytes of the text, cut where a character begins.
std::string clipped(const std::string& text, std::size_t n);

void compare_pages(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out);
void compare_citations(const Drawing& b, const std::set<int>& numbers_removed, Differences& out);
// Pictures and text drawn over text; text past the page's edge or into the
// next column.
void compare_overlaps(const Drawing& a, const Drawing& b, Differences& out);
void compare_edges(const Drawing& a, const Drawing& b, Differences& out);
// The page numbers as drawn.
void compare_page_numbers(const Read& a, const Read& b, const std::vector<std::size_t>& to_b,
                          Differences& out);
// Lines drawn as headings that the original drew as the text around them;
// list levels drawn at one edge.
void compare_looks(const Read& a, const Read& b, const std::vector<std::size_t>& to_b,
                   const Allowances& allowed, Differences& out);
// The title block: the paragraphs of the first page with text above its
// first heading or body paragraph, and where the text after it starts on
// that page.
struct TitleBlock {
    std::vector<std::size_t> paragraphs;
    std::size_t page = 0;  // the first page with text
    double ends_at = 0;
};
TitleBlock title_block(const Read& r);
// The title block of the original's first page on the copy's first page.
void compare_title_block(const Read& a, const Read& b, const std::vector<std::size_t>& to_b,
                         Differences& out);

}  // namespace mq::testing::render::detail
