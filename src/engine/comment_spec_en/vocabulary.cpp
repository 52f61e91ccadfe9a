/*
 * Defines the case-insensitive patterns that recognise what a template comment is about, and the
 * printable word of each category. The patterns declared in the header serve other code too, which
 * reads their capture groups, while the marks in the unnamed namespace are reached only through
 * PART_MARKERS. That table ties a category to each marker, and its row order is part of the
 * behaviour: phrases overlap, and the earlier row is the one that wins.
 */
#include "engine/comment_spec_en/vocabulary.h"

namespace mq::engine::comment_spec {

// The switch has no default, so a compiler can warn when a new enumerator lacks a word. `unknown`
// and values outside the enumeration both reach the final return. The views point at string
// literals and stay valid for the whole run.
std::string_view category_word(Category category) noexcept {
    switch (category) {
        case Category::caption_table: return "caption_table";
        case Category::caption_figure: return "caption_figure";
        case Category::abstract_heading: return "abstract_heading";
        case Category::abstract_body: return "abstract_body";
        case Category::title: return "title";
        case Category::heading: return "heading";
        case Category::keywords: return "keywords";
        case Category::equations: return "equations";
        case Category::body: return "body";
        case Category::margins: return "margins";
        case Category::paper_size: return "paper_size";
        case Category::columns: return "columns";
        case Category::tables: return "tables";
        case Category::references: return "references";
        case Category::toc: return "toc";
        case Category::page_number: return "page_number";
        case Category::line_spacing: return "line_spacing";
        case Category::indent: return "indent";
        case Category::font: return "font";
        case Category::unknown: break;
    }
    return "unknown";
}

namespace detail {

// Digits are not limited to real heading levels: "Heading 12" captures "12", so whoever reads
// group 1 must check the range. The closing \b rejects "level 2nd", where a letter follows the
// digit.
const LazyRegex HEADING_AFTER_RE{
    R"re((?:headings?|level)\s*#?\s*(\d+|one|two|three|four|five|six|first|second|third|fourth|fifth|sixth)\b)re",
    PATTERN_FLAGS};
// The boundaries on both sides keep "H12" from being read as H1.
const LazyRegex HEADING_H_RE{R"re(\bh([1-6])\b)re", PATTERN_FLAGS};
// The ordinal suffix stays outside group 1, so "2nd level heading" captures "2" and "second-level
// heading" captures "second". Readers need no suffix handling.
const LazyRegex HEADING_BEFORE_RE{
    R"re(\b(\d+|one|two|three|four|five|six|first|second|third|fourth|fifth|sixth)(?:st|nd|rd|th)?[-\s]*(?:level|order)?[-\s]*headings?\b)re",
    PATTERN_FLAGS};
// The match takes in a following attribute word, so "equation font" is one marker. Without that,
// "font" would stand clear of this match and could mark a segment of its own.
const LazyRegex EQ_WORD_RE{
    R"re(\b(?:equations?|formulas?)(?:\s*(?:and|&|/)\s*(?:equations?|formulas?))?(?:\s+(?:fonts?|typeface|numbering|numbers?|alignment|size|sizes|spacing|layout|format|formatting))?\b)re",
    PATTERN_FLAGS};

const LazyRegex THREE_LINE_RE{
    R"re(\bthree[-\s]line\b|\bno\s+vertical\s+lines?\b|\bwithout\s+vertical\s+lines?\b|\bhorizontal\s+(?:rules?|lines?)\s+only\b|\bformal\s+table\b)re",
    PATTERN_FLAGS};
// "6 pt of space after each table" captures "6". The unit must be followed by "after" or "before"
// and then "table", so other point sizes do not match.
const LazyRegex GAP_PT_RE{
    R"re(([\d.]+)\s*(?:pt|points?)\s+(?:of\s+)?(?:space\s+)?(?:after|before)\s+(?:each\s+|the\s+)?table\b)re",
    PATTERN_FLAGS};
const LazyRegex GAP_LINES_RE{
    R"re(\b(one|two|three|\d+)\s+(?:blank|empty)\s+lines?\s+(?:of\s+(?:space|spacing)\s+)?(?:after|before)\s+(?:each\s+|the\s+)?table\b)re",
    PATTERN_FLAGS};
// The style names need their word boundaries because case is ignored: a bare APA would also match
// inside "capable".
const LazyRegex APA_RE{R"re(\bAPA\b)re", PATTERN_FLAGS};
const LazyRegex MLA_RE{R"re(\bMLA\b)re", PATTERN_FLAGS};
const LazyRegex IEEE_RE{R"re(\bIEEE\b)re", PATTERN_FLAGS};

namespace {

// "Table title" also satisfies the title and tables marks, which is why both caption rows stand
// ahead of those in PART_MARKERS.
const LazyRegex CAPTION_TABLE_MARK{R"re(tables?\s+(?:captions?|titles?|headings?))re", PATTERN_FLAGS};
const LazyRegex CAPTION_FIGURE_MARK{R"re(figures?\s+(?:captions?|titles?|headings?))re", PATTERN_FLAGS};
const LazyRegex ABSTRACT_HEADING_MARK{R"re(abstract\s+(?:heading|title))re", PATTERN_FLAGS};
const LazyRegex ABSTRACT_BODY_MARK{R"re(abstract\s+(?:body|text|paragraphs?))re", PATTERN_FLAGS};
const LazyRegex TITLE_MARK{R"re((?:paper\s+)?title)re", PATTERN_FLAGS};
const LazyRegex KEYWORDS_MARK{R"re(key\s*words?)re", PATTERN_FLAGS};
const LazyRegex BODY_MARK{R"re(body\s+(?:text|paragraphs?)|main\s+text)re", PATTERN_FLAGS};
const LazyRegex MARGINS_MARK{R"re(margins?)re", PATTERN_FLAGS};
const LazyRegex PAPER_SIZE_MARK{R"re((?:paper|page)\s+size)re", PATTERN_FLAGS};
const LazyRegex COLUMNS_MARK{R"re(columns?|column\s+layout|\blayout\b)re", PATTERN_FLAGS};
const LazyRegex TABLES_MARK{R"re(tables?)re", PATTERN_FLAGS};
const LazyRegex REFERENCES_MARK{R"re(references?|reference\s+list|bibliography|works\s+cited)re", PATTERN_FLAGS};
const LazyRegex TOC_MARK{R"re(table\s+of\s+contents|\bcontents\b)re", PATTERN_FLAGS};
const LazyRegex PAGE_NUMBER_MARK{R"re(page\s+numbers?)re", PATTERN_FLAGS};
const LazyRegex LINE_SPACING_MARK{R"re(line\s+spacing)re", PATTERN_FLAGS};
const LazyRegex INDENT_MARK{R"re((?:first[-\s]line\s+)?indent(?:ation)?)re", PATTERN_FLAGS};
const LazyRegex FONT_MARK{R"re(fonts?)re", PATTERN_FLAGS};

}  // namespace

// Heading has three rows, so a category does not identify a single row. Rows hold addresses of
// patterns with static lifetime. The size is repeated in the header: raising it without adding a
// row still compiles, but leaves a last entry with a null pattern.
const std::array<PartMarker, 21> PART_MARKERS{{
    {Category::caption_table, &CAPTION_TABLE_MARK},
    {Category::caption_figure, &CAPTION_FIGURE_MARK},
    {Category::abstract_heading, &ABSTRACT_HEADING_MARK},
    {Category::abstract_body, &ABSTRACT_BODY_MARK},
    {Category::title, &TITLE_MARK},
    {Category::heading, &HEADING_AFTER_RE},
    {Category::heading, &HEADING_H_RE},
    {Category::heading, &HEADING_BEFORE_RE},
    {Category::keywords, &KEYWORDS_MARK},
    {Category::equations, &EQ_WORD_RE},
    {Category::body, &BODY_MARK},
    {Category::margins, &MARGINS_MARK},
    {Category::paper_size, &PAPER_SIZE_MARK},
    {Category::columns, &COLUMNS_MARK},
    {Category::tables, &TABLES_MARK},
    {Category::references, &REFERENCES_MARK},
    {Category::toc, &TOC_MARK},
    {Category::page_number, &PAGE_NUMBER_MARK},
    {Category::line_spacing, &LINE_SPACING_MARK},
    {Category::indent, &INDENT_MARK},
    {Category::font, &FONT_MARK},
}};

}  // namespace detail
}  // namespace mq::engine::comment_spec
