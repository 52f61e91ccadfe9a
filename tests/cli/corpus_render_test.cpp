// Every real paper of the shared corpus (paper__<guide>__<name>.docx) fixed
// as a user fixes it, under its own guide and under APA-Student, MLA and
// IEEE-Conference, and the generated sample paper likewise; then each paper and its copy
// drawn by LibreOffice and held side by side (support/render.h), with the
// XML read where LibreOffice draws a case otherwise than Word (xml_drawn.h).
//
// CorpusRender.Shard runs one share of the papers (MQ_RENDER_SHARD "i/n",
// each share its own soffice profile, the shares in parallel) and writes
// what it found to MQ_RENDER_RESULTS; CorpusRender.KnownDifferences then
// holds all of it against KNOWN below. That test fails when an entry grows
// or shrinks, when a new one appears and when a listed one no longer occurs,
// and then prints the whole table as it stands, in the form KNOWN is
// written in, ready to paste. Each row of KNOWN gives the reason the copy is
// right as it is, or names the fault and the issue that mends it.
//
// For each copy with a difference, the original's and the copy's first
// page and every page a difference names are drawn side by side under
// build/<preset>/artifacts/render/ (<paper>__<guide>-pageN.png).
//
// Release builds only: under the sanitizers both skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/sample_paper.h"
#include "core/regex.h"
#include "docx/zip.h"
#include "corpus_runs.h"
#include "support/render.h"
#include "xml_drawn.h"

namespace mq::cli {
namespace {

namespace fs = std::filesystem;
namespace render = ::mq::testing::render;
using nlohmann::json;
using testing::TempDir;
using namespace testing::corpus;

// One accepted difference between a paper and its fixed copy. The document, guide and kind
// together are the key under which KnownDifferences looks a row up; the measured counterpart is
// Row, which carries an example where this carries a reason. The rows of KNOWN are filled by
// position, so the order of the members is also the order in which KnownDifferences prints a table
// to paste: a member added or moved here needs that printing and the rows changed along with it.
struct Known {
    // These are compared byte for byte with what Shard writes: the file name with its .docx
    // ending, the guide as it was passed to --spec, and the kind as render::kind_name or
    // testing::xml_differences spells it. A row with a misspelt key therefore shows up twice when
    // its difference does occur: once as "gone" under its own key, and once as "new" under the
    // measured one.
    std::string document, guide, kind;
    // The exact number of items of this kind, not an upper limit. With 8 listed, a measured 9
    // fails as "grown" and a measured 7 fails as "fewer", so an improvement has to be entered here
    // as well and cannot later be undone unnoticed.
    int count;
    // The reason plays no part in matching a measured row. It is held to a form by
    // EachKnownDifferenceGivesItsReason (at least eight words, no placeholder wording, a fixed
    // opening for open rows), and KnownDifferences prints it back with its row, so a pasted table
    // keeps the reasons that were already written.
    std::string reason;
};

// Each difference the copies show today: document, guide, kind, count, and
// why a careful editor accepts the copy as it is, or the fault traced and
// the issue that mends it ("open, mended by '<its title>': …").
const std::vector<Known> KNOWN{
    {"generated__sample-paper.docx", "IEEE-Conference", "words_added", 8,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"generated__sample-paper.docx", "IEEE-Conference", "words_lost", 4,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Professional__quarto-manuscript.docx", "IEEE-Conference", "words_added", 8,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Professional__quarto-manuscript.docx", "IEEE-Conference", "words_lost", 4,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Professional__quarto-template.docx", "APA-Professional", "paragraphs_moved", 3,
     "the body reflows into the guide's spacing: the reference list's page, which ends in the paper's own break before what follows, spills onto a second page (or, in two columns, takes up the list's entries from the next); the break stands"},
    {"paper__APA-Professional__quarto-template.docx", "APA-Student", "paragraphs_moved", 3,
     "the body reflows into the guide's spacing: the reference list's page, which ends in the paper's own break before what follows, spills onto a second page (or, in two columns, takes up the list's entries from the next); the break stands"},
    {"paper__APA-Professional__quarto-template.docx", "IEEE-Conference", "near_empty_pages", 1,
     "the appendix opens a page of its own by the paper's own break and holds its heading and one sentence, as on the original's page 9; under the guide's two columns the rest of that page stays empty: the fix writes no break and moves no text"},
    {"paper__APA-Professional__quarto-template.docx", "IEEE-Conference", "paragraphs_moved", 5,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__quarto-template.docx", "IEEE-Conference", "words_added", 12,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Professional__quarto-template.docx", "IEEE-Conference", "words_lost", 6,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Professional__quarto-template.docx", "MLA", "paragraphs_moved", 3,
     "the body reflows into the guide's spacing: the reference list's page, which ends in the paper's own break before what follows, spills onto a second page (or, in two columns, takes up the list's entries from the next); the break stands"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Professional", "list_levels_flattened", 1,
     "the abstract's four numbered items stand at the same place in both drawings (labels at 84 pt, text at 108 pt); the comparison takes a listed paragraph above them for the list's first level, and the copy draws that paragraph elsewhere: no level of the list moved"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Professional", "page_numbers", 1,
     "the manuscript numbers its lines in the margin: the original has no page numbers, and the comparison reads the line number at the top of some of its pages as one; the copy's page number is the one the guide asks for (reported), and the page of “Introduction” is numbered as every other page is"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Professional", "paragraphs_moved", 6,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Professional", "words_added", 72,
     "the manuscript numbers its lines in the margin: the reflowed copy has other lines on each page, so other line numbers are drawn beside them (read as words of the text), and a long URL breaks at another character; every word of the text is drawn"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Professional", "words_lost", 59,
     "the manuscript numbers its lines in the margin: the reflowed copy has other lines on each page, so other line numbers are drawn beside them (read as words of the text), and a long URL breaks at another character; every word of the text is drawn"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Student", "list_levels_flattened", 1,
     "the abstract's four numbered items stand at the same place in both drawings (labels at 84 pt, text at 108 pt); the comparison takes a listed paragraph above them for the list's first level, and the copy draws that paragraph elsewhere: no level of the list moved"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Student", "page_numbers", 1,
     "the manuscript numbers its lines in the margin: the original has no page numbers, and the comparison reads the line number at the top of some of its pages as one; the copy's page number is the one the guide asks for (reported), and the page of “Introduction” is numbered as every other page is"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Student", "paragraphs_moved", 6,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Student", "words_added", 72,
     "the manuscript numbers its lines in the margin: the reflowed copy has other lines on each page, so other line numbers are drawn beside them (read as words of the text), and a long URL breaks at another character; every word of the text is drawn"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "APA-Student", "words_lost", 59,
     "the manuscript numbers its lines in the margin: the reflowed copy has other lines on each page, so other line numbers are drawn beside them (read as words of the text), and a long URL breaks at another character; every word of the text is drawn"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "IEEE-Conference", "list_levels_flattened", 1,
     "the abstract's four numbered items stand at the same place in the column relative to each other in both drawings; the comparison takes a listed paragraph above them for the list's first level, and the copy draws that paragraph elsewhere: no level of the list moved"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "IEEE-Conference", "page_numbers", 1,
     "the manuscript numbers its lines in the margin: the original has no page numbers, and the comparison reads the line number at the top of some of its pages as one; the copy's page number is the one the guide asks for (reported), and the page of “Introduction” is numbered as every other page is"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "IEEE-Conference", "paragraphs_moved", 4,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "IEEE-Conference", "words_added", 69,
     "the manuscript numbers its lines in the margin: the reflowed copy has other lines on each page, so other line numbers are drawn beside them (read as words of the text), a long URL breaks at another character, and the headings are set in small capitals, which pdftotext reads as a capital and the rest apart; every word of the text is drawn"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "IEEE-Conference", "words_lost", 162,
     "the manuscript numbers its lines in the margin: the reflowed copy has other lines on each page, so other line numbers are drawn beside them (read as words of the text), a long URL breaks at another character, and the headings are set in small capitals, which pdftotext reads as a capital and the rest apart; every word of the text is drawn"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "MLA", "list_levels_flattened", 1,
     "the abstract's four numbered items stand with their numbers hanging and their text at the list's indent in both drawings (page 2 of the copy looked at); the comparison takes a listed paragraph above them for the list's first level, and the copy draws that paragraph elsewhere: no level of the list moved"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "MLA", "page_numbers", 1,
     "the manuscript numbers its lines in the margin: the original has no page numbers, and the comparison reads the line number at the top of some of its pages as one; the copy's page number is the one the guide asks for (reported), and the page of “Introduction” is numbered as every other page is"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "MLA", "paragraphs_moved", 6,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "MLA", "words_added", 146,
     "the manuscript numbers its lines in the margin: the reflowed copy has other lines on each page, so other line numbers are drawn beside them (read as words of the text), and a long URL breaks at another character; every word of the text is drawn"},
    {"paper__APA-Professional__rmarkdown-journal-manuscript.docx", "MLA", "words_lost", 78,
     "the manuscript numbers its lines in the margin: the reflowed copy has other lines on each page, so other line numbers are drawn beside them (read as words of the text), and a long URL breaks at another character; every word of the text is drawn"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Professional", "labels_appeared", 27,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Professional", "labels_changed", 117,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Professional", "words_added", 21,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Professional", "words_lost", 6,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Student", "labels_appeared", 27,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Student", "labels_changed", 117,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Student", "words_added", 21,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Student", "words_lost", 6,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "blank_pages", 1,
     "the appendix's wide table ends in the paper's own page break; under the guide's spacing the table's last row runs onto the next page, and the break after it leaves the page after that blank: the fix writes no break there"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "labels_appeared", 27,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "labels_changed", 117,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "lines_made_headings", 1,
     "IEEE-Conference sets the abstract's text in bold 9 pt, and the fix's abstract writer formats it so (reported): the paragraph is the abstract under its “Abstract” heading (page 3 looked at), not a line made a heading"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "newly_centred", 1,
     "the body is set in two columns under IEEE-Conference (reported): a one-line paragraph that spanned the page now stands in a column, where it measures centred or not by its column"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "no_longer_centred", 1,
     "the body is set in two columns under IEEE-Conference (reported): a one-line paragraph that spanned the page now stands in a column, where it measures centred or not by its column"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "words_added", 51,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "words_lost", 26,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "MLA", "labels_appeared", 27,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "MLA", "labels_changed", 117,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "MLA", "words_added", 20,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "MLA", "words_lost", 6,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__sample-paper.docx", "APA-Professional", "words_lost", 1,
     "open, no issue mends it yet: the copy counts one “7” fewer in the text than the original, though the text layers of both PDFs hold the same three sevens (the page number of page 7 and two table cells): the comparison reads page 7’s header number as text in the original and as page furniture in the copy, where the typed running head above the page’s section keeps its own spacing"},
    {"paper__APA-Professional__sample-paper.docx", "APA-Student", "words_lost", 1,
     "open, no issue mends it yet: the copy counts one “7” fewer in the text than the original, though the text layers of both PDFs hold the same three sevens (the page number of page 7 and two table cells): the comparison reads page 7’s header number as text in the original and as page furniture in the copy, where the typed running head above the page’s section keeps its own spacing"},
    {"paper__APA-Professional__sample-paper.docx", "IEEE-Conference", "newly_centred", 2,
     "a reference entry's last line (a DOI) stands alone at its height in the narrower column, where it measures centred; IEEE-Conference sets the body in two columns (reported)"},
    {"paper__APA-Professional__sample-paper.docx", "IEEE-Conference", "paragraphs_moved", 2,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__sample-paper.docx", "IEEE-Conference", "words_added", 10,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Professional__sample-paper.docx", "IEEE-Conference", "words_lost", 6,
     "open, no issue mends it yet: the copy counts one “7” fewer in the text than the original, though the text layers of both PDFs, read page by page, hold the same three sevens (a page number and two cells of Table 1): the comparison reads the page number as text in the original and as page furniture in the copy; the rest are heading words: IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn; the tables, 6.5″ wide, are fitted to the 3.4″ column and every word of their cells is drawn"},
    {"paper__APA-Professional__sample-paper.docx", "MLA", "paragraphs_moved", 2,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__sample-paper.docx", "MLA", "words_lost", 1,
     "open, no issue mends it yet: the copy counts one “7” fewer in the text than the original, though the text layers of both PDFs hold the same three sevens (the page number of page 7 and two table cells): the comparison reads page 7’s header number as text in the original and as page furniture in the copy, where the typed running head above the page’s section keeps its own spacing"},
    {"paper__APA-Student__capstone-figures-tables.docx", "APA-Student", "words_lost", 63,
     "open, no issue mends it yet: LibreOffice draws none of the four footnotes' words in the copy: their numbers stand at the pages' feet (page 3 looked at) but not their text. The copy's footnotes part is the original's byte for byte; taken out of the copy, the comments on the first six of the headings the fix now formats (“Introduction” … “Research Design”) bring the notes' text back, and taking out any one of them does not, so it is LibreOffice's drawing of notes on pages whose headings carry comments, not the notes"},
    {"paper__APA-Student__capstone-figures-tables.docx", "IEEE-Conference", "columns_changed", 2,
     "IEEE-Conference sets the text in two columns (reported): the front matter's centred lines (title, “Abstract”, “References”) stand over their text, and a page whose lines all fit one column is counted as set in the paper's columns, so they read as drawn in a column; each is drawn centred over its text"},
    {"paper__APA-Student__capstone-figures-tables.docx", "IEEE-Conference", "fonts_changed", 1,
     "open, no issue mends it yet: the word “4”, which the original draws in the notes' Carlito, is read in the text's font in the copy, where of the notes LibreOffice draws only their numbers: LibreOffice draws none of the four footnotes' words in the copy: their numbers stand at the pages' feet (page 3 looked at) but not their text. The copy's footnotes part is the original's byte for byte; taken out of the copy, the comments on the first six of the headings the fix now formats (“Introduction” … “Research Design”) bring the notes' text back, and taking out any one of them does not, so it is LibreOffice's drawing of notes on pages whose headings carry comments, not the notes"},
    {"paper__APA-Student__capstone-figures-tables.docx", "IEEE-Conference", "words_added", 67,
     "open, no issue mends it yet: the variables table's longest words need more than the guide's column together, so the fix narrows it to the column all the same and reports it not fitted (left at the author's 6.5″ it is drawn over the right column's text and its last two columns are cut off, page 6 looked at); narrowed, its cell words (“Downloaded”, “IsAfternoon”, “Numerical”) break inside the word and read as other words; every cell's text is drawn; a page-wide place for the table in the two-column layout would mend it; the headings, now read and set as IEEE-Conference sets them, in small capitals, which pdftotext reads as a capital and the rest apart (“O” “BJECTIVES”), and a reference's long address breaks at another place; every heading is drawn; and the appendix headings (“Appendix A:”, “Appendix B: Testing Visualizations”), headings by their words, are set in the guide's small capitals, which pdftotext reads as each word's capital and the rest apart"},
    {"paper__APA-Student__capstone-figures-tables.docx", "IEEE-Conference", "words_lost", 94,
     "open, no issue mends it yet: the variables table's longest words need more than the guide's column together, so the fix narrows it to the column all the same and reports it not fitted (left at the author's 6.5″ it is drawn over the right column's text and its last two columns are cut off, page 6 looked at); narrowed, its cell words (“Downloaded”, “IsAfternoon”, “Numerical”) break inside the word and read as other words; every cell's text is drawn; a page-wide place for the table in the two-column layout would mend it; the headings, now read and set in small capitals, which pdftotext reads as a capital and the rest apart; and the four footnotes' words, which no issue mends yet: LibreOffice draws none of the four footnotes' words in the copy: their numbers stand at the pages' feet (page 3 looked at) but not their text. The copy's footnotes part is the original's byte for byte; taken out of the copy, the comments on the first six of the headings the fix now formats (“Introduction” … “Research Design”) bring the notes' text back, and taking out any one of them does not, so it is LibreOffice's drawing of notes on pages whose headings carry comments, not the notes; and the appendix headings (“Appendix A:”, “Appendix B: Testing Visualizations”), headings by their words, are set in the guide's small capitals, which pdftotext reads as each word's capital and the rest apart"},
    {"paper__APA-Student__conference-paper-data-study.docx", "IEEE-Conference", "words_added", 18,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__conference-paper-data-study.docx", "IEEE-Conference", "words_lost", 9,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__covid-math-research.docx", "APA-Student", "newly_centred", 3,
     "the charts’ labels (“Figure 3”) stood centred in small text boxes of their own placed by hand under the charts, a little off the column’s middle; the fix sets each chart in the text, centred, with its label’s line taken out of the box under it (reported), so the label now stands centred under its chart (pages 6–9 looked at)"},
    {"paper__APA-Student__covid-math-research.docx", "IEEE-Conference", "newly_centred", 1,
     "the charts’ labels (“Figure 3”) stood centred in small text boxes of their own placed by hand under the charts, a little off the column’s middle; the fix sets each chart in the text, centred, with its label’s line taken out of the box under it (reported), so the label now stands centred under its chart (page 5 looked at)"},
    {"paper__APA-Student__covid-math-research.docx", "IEEE-Conference", "no_longer_centred", 1,
     "open, no issue mends it yet: the label “Figure 8” is centred in a floating text box of its own, placed 2.4″ from the column’s left edge and 4.2″ below the paragraph it is anchored to; the fix writes nothing in the box (no writer changes its alignment), but the guide’s margins (reported) widen the column from 6.5″ to 7.2″, so the box no longer stands in its middle, and the guide’s spacing shortens the text above the anchor, so the box is drawn over the table before it"},
    {"paper__APA-Student__covid-math-research.docx", "IEEE-Conference", "words_added", 16,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__covid-math-research.docx", "IEEE-Conference", "words_lost", 8,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__covid-math-research.docx", "MLA", "paragraphs_moved", 1,
     "the body reflows into the guide's double spacing: the abstract page, which ends in the paper's own break, spills onto a second page; nothing is lost and the break stands"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "APA-Student", "newly_centred", 2,
     "a body paragraph's first line under the guide's first-line indent (“Head Movement – Evidence of head raising…”, “Sphericity cannot be assumed…”) ends short of the margin where its next word would not fit, so its gaps on both sides come out equal and it measures centred; it is set flush left with an indent"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "APA-Student", "no_longer_centred", 11,
     "the title page's lines and the front matter's headings are drawn centred on the copy's Letter pages as on the original's A4 ones (page 2 looked at: “Candidate No.: 148978” stands at the page's middle); the original's A4 text area, off the page's middle by its binding margin, and the copy's are measured from other pages, so the comparison reads them as moved off the middle"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "APA-Student", "labels_parted", 1,
     "the chart of Figure 1, now set in the line of its own paragraph (reported), ends its page with its caption “Figure 1. Frequency of when the matriarch …” under it, and the heading “Latency to Retreat” opens the next page: the caption closes its figure and heads nothing (page 14 looked at)"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "APA-Student", "words_added", 6,
     "the tables' narrow cells break a long word at another character in the copy (“time-Freqency”, “conditions.”) and a table cell's number is read beside another line; the charts' axis numbers (“11”, “12”, “14”) are read beside other lines where the reflow sets the charts elsewhere on their pages, three of them now in paragraphs of their own above their captions (reported); every cell's text and every number is drawn (the numbers counted alike in both)"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "APA-Student", "words_lost", 3,
     "the tables' narrow cells break a long word at another character in the copy (“time-Freqency”, “conditions.”) and a table cell's number is read beside another line; the charts' axis numbers (“9”, “11”) are read beside other lines where the reflow sets the charts elsewhere on their pages; every cell's text and every number is drawn (the numbers counted alike in both)"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "IEEE-Conference", "columns_changed", 5,
     "IEEE-Conference sets the text in two columns (reported): the front matter's centred lines (title, “Abstract”, “References”) stand over their text, and a page whose lines all fit one column is counted as set in the paper's columns, so they read as drawn in a column; each is drawn centred over its text"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "IEEE-Conference", "list_levels_flattened", 1,
     "the methods' list runs on at the top of page 7 in the guide's left column, and “a. If they did, were there any…” is drawn 36 pt in under item 3, as in the original (page 7 looked at); the comparison takes the page's first listed line, which the narrower column wraps beside its label, for the list's first level"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "IEEE-Conference", "newly_centred", 3,
     "the column headings of the appendix's tables (“Calls Observed”, “Foot Raises Observed”, “Investigative Smelling Behaviour”) are centred over their columns; once the tables are set in the guide's column and fitted to it (reported), those columns span the column's width, so the headings read as lines centred in it"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "IEEE-Conference", "no_longer_centred", 3,
     "the results' table headings (“Foot Raises Observed”, “Was the matriarch also the first reactor?”) spanned the A4 page; in the guide's two columns (reported) they stand in a column, where they measure by the column"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "IEEE-Conference", "words_added", 36,
     "IEEE-Conference sets the headings in small capitals, which pdftotext reads as a capital and the rest apart (“D” “ISCUSSION”); the appendix's tables, set in the text of the guide's column and fitted to it (reported), break “Deviation” in their narrowest column (“Deviatio” “n”), the reference list's long addresses break at other places, and a chart's upright axis label reads otherwise; every word is drawn; one more “11” is counted where the copy's pages, falling otherwise now that the last lines before the front matter's breaks keep together, set a number at another place (not traced further)"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "IEEE-Conference", "words_lost", 19,
     "IEEE-Conference sets the headings in small capitals, which pdftotext reads as a capital and the rest apart (“D” “ISCUSSION”); the appendix's tables, set in the text of the guide's column and fitted to it (reported), break “Deviation” in their narrowest column (“Deviatio” “n”), the reference list's long addresses break at other places, and a chart's upright axis label reads otherwise; every word is drawn; the “Acknowledgements” heading, set in small capitals on page 4, is among them (page 4 looked at)"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "MLA", "newly_centred", 2,
     "a body paragraph's first line under the guide's first-line indent (“Head Movement – Evidence of head raising…”, “Sphericity cannot be assumed…”) ends short of the margin where its next word would not fit, so its gaps on both sides come out equal and it measures centred; it is set flush left with an indent"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "MLA", "no_longer_centred", 12,
     "the title page's lines and the front matter's headings are drawn centred on the copy's Letter pages as on the original's A4 ones (page 2 looked at: “Candidate No.: 148978” stands at the page's middle); the original's A4 text area, off the page's middle by its binding margin, and the copy's are measured from other pages, so the comparison reads them as moved off the middle"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "MLA", "labels_parted", 1,
     "the chart of Figure 1, now set in the line of its own paragraph (reported), ends its page with its caption “Figure 1. Frequency of when the matriarch …” under it, and the heading “Latency to Retreat” opens the next page: the caption closes its figure and heads nothing (page 14 looked at)"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "MLA", "words_added", 6,
     "the tables' narrow cells break a long word at another character in the copy (“time-Freqency”, “conditions.”) and a table cell's number is read beside another line; the charts' axis numbers (“11”, “12”, “14”) are read beside other lines where the reflow sets the charts elsewhere on their pages, three of them now in paragraphs of their own above their captions (reported); every cell's text and every number is drawn (the numbers counted alike in both)"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx", "MLA", "words_lost", 4,
     "the tables' narrow cells break a long word at another character in the copy (“time-Freqency”, “conditions.”) and a table cell's number is read beside another line; the charts' axis numbers (“9”, “11”) are read beside other lines where the reflow sets the charts elsewhere on their pages; every cell's text and every number is drawn (the numbers counted alike in both)"},
    {"paper__APA-Student__essay-bibliography-heading.docx", "APA-Student", "paragraphs_moved", 1,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Student__essay-bibliography-heading.docx", "IEEE-Conference", "words_added", 64,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__essay-bibliography-heading.docx", "IEEE-Conference", "words_lost", 32,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__essay-bibliography-heading.docx", "MLA", "paragraphs_moved", 3,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Student__film-analysis-essay.docx", "APA-Student", "words_added", 3,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the encyclopedia link with its “%20” escapes)"},
    {"paper__APA-Student__film-analysis-essay.docx", "APA-Student", "words_lost", 2,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the encyclopedia link with its “%20” escapes)"},
    {"paper__APA-Student__film-analysis-essay.docx", "IEEE-Conference", "words_added", 2,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the encyclopedia link with its “%20” escapes)"},
    {"paper__APA-Student__film-analysis-essay.docx", "IEEE-Conference", "words_lost", 2,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the encyclopedia link with its “%20” escapes)"},
    {"paper__APA-Student__film-analysis-essay.docx", "MLA", "words_added", 3,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the encyclopedia link with its “%20” escapes)"},
    {"paper__APA-Student__film-analysis-essay.docx", "MLA", "words_lost", 2,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the encyclopedia link with its “%20” escapes)"},
    {"paper__APA-Student__google-docs-paper.docx", "APA-Student", "page_numbers", 1,
     "APA-Student numbers every page, the title page too: the fix writes the page number into the header of the first page, which the original left unnumbered (reported as the page-number change)"},
    {"paper__APA-Student__google-docs-paper.docx", "IEEE-Conference", "columns_changed", 1,
     "IEEE-Conference sets the text in two columns (reported): the front matter's centred lines (title, “Abstract”, “References”) stand over their text, and a page whose lines all fit one column is counted as set in the paper's columns, so they read as drawn in a column; each is drawn centred over its text"},
    {"paper__APA-Student__google-docs-paper.docx", "IEEE-Conference", "newly_centred", 2,
     "a reference entry's last line (a DOI) stands alone at its height in the narrower column, where it measures centred; IEEE-Conference sets the body in two columns (reported)"},
    {"paper__APA-Student__google-docs-paper.docx", "IEEE-Conference", "words_added", 36,
     "IEEE-Conference sets the headings in small capitals, which pdftotext reads as a capital and the rest apart, and the R code lines (“set.seed=21045”) and the table's words break at other places in the narrower column; every word is drawn"},
    {"paper__APA-Student__google-docs-paper.docx", "IEEE-Conference", "words_lost", 17,
     "IEEE-Conference sets the headings in small capitals, which pdftotext reads as a capital and the rest apart, and the R code lines (“set.seed=21045”) and the table's words break at other places in the narrower column; every word is drawn"},
    {"paper__APA-Student__horror-essay.docx", "IEEE-Conference", "columns_changed", 2,
     "the essay's title, repeated centred over its text, opens the text, which the guide sets in two columns: it is drawn centred in the left column, below the title block, which a continuous section break keeps across the page"},
    {"paper__APA-Student__libreoffice-course-paper.docx", "APA-Student", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines stand alone before the break: the fix writes no break and moves no text (page 12)"},
    {"paper__APA-Student__libreoffice-course-paper.docx", "APA-Student", "paragraphs_moved", 4,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Student__libreoffice-course-paper.docx", "IEEE-Conference", "words_added", 16,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__libreoffice-course-paper.docx", "IEEE-Conference", "words_lost", 8,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__libreoffice-course-paper.docx", "MLA", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines stand alone before the break: the fix writes no break and moves no text (page 12)"},
    {"paper__APA-Student__libreoffice-course-paper.docx", "MLA", "paragraphs_moved", 4,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Student__manuscript-tracked-changes.docx", "APA-Student", "near_empty_pages", 1,
     "the title page comes through whole on page 1; the guide starts the abstract and the text each on a page of their own, and this draft's abstract is the one line “Remains to be written.”, so the abstract's page holds only its heading and that line"},
    {"paper__APA-Student__manuscript-tracked-changes.docx", "IEEE-Conference", "words_added", 76,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__manuscript-tracked-changes.docx", "IEEE-Conference", "words_lost", 35,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__nursing-diversity-essay.docx", "IEEE-Conference", "columns_changed", 4,
     "IEEE-Conference sets the text in two columns, and the annotated bibliography's four “Part” group headings stand in the columns with the entries and annotations they head"},
    {"paper__APA-Student__nursing-diversity-essay.docx", "IEEE-Conference", "no_longer_centred", 4,
     "IEEE-Conference sets the text in two columns: each “Part” group heading of the annotated bibliography keeps its centring and is drawn centred in its column, off the middle of the page the comparison measures against (pages 2–3 looked at: all four)"},
    {"paper__APA-Student__psychology-research-report.docx", "APA-Student", "page_numbers", 1,
     "APA-Student numbers every page, the title page too: the fix writes the page number into the header of the first page, which the original left unnumbered (reported as the page-number change)"},
    {"paper__APA-Student__psychology-research-report.docx", "APA-Student", "pictures_over_text", 2,
     "the figures are pictures with a white margin round their charts; the caption writer's spacing (reported) sets each picture closer under its label and title, so the picture's box reaches over the title's line, which is drawn whole above the chart (pages looked at)"},
    {"paper__APA-Student__psychology-research-report.docx", "APA-Student", "words_added", 5,
     "a negative number at a line's end: one drawing sets “-0.04,” whole, the other breaks it after the minus (“-”, then “0.04,” on the next line), and the comparison joins a word broken at a hyphen only between letters; every number is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "APA-Student", "words_lost", 3,
     "a negative number at a line's end: one drawing sets “-0.04,” whole, the other breaks it after the minus (“-”, then “0.04,” on the next line), and the comparison joins a word broken at a hyphen only between letters; every number is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "IEEE-Conference", "pictures_over_text", 13,
     "the figures are pictures with a white margin round their charts; the caption writer's spacing (reported) sets each picture closer under its label and title, so the picture's box reaches over the title's line, which is drawn whole above the chart (pages looked at)"},
    {"paper__APA-Student__psychology-research-report.docx", "IEEE-Conference", "words_added", 48,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "IEEE-Conference", "words_lost", 21,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "MLA", "newly_centred", 1,
     "a one-word table cell (“Stress”) standing alone at its height in the reflowed table measures centred; the table is not changed"},
    {"paper__APA-Student__psychology-research-report.docx", "MLA", "page_numbers", 1,
     "MLA numbers every page from the first, beside the author's name in the header: the fix writes the number into the header of the first page, which the original left unnumbered (reported as the page-number change)"},
    {"paper__APA-Student__psychology-research-report.docx", "MLA", "pictures_over_text", 4,
     "the figures are pictures with a white margin round their charts; the caption writer's spacing (reported) sets each picture closer under its label and title, so the picture's box reaches over the title's line, which is drawn whole above the chart (pages looked at)"},
    {"paper__APA-Student__psychology-research-report.docx", "MLA", "words_added", 10,
     "a negative number at a line's end: one drawing sets “-0.04,” whole, the other breaks it after the minus (“-”, then “0.04,” on the next line), and the comparison joins a word broken at a hyphen only between letters; every number is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "MLA", "words_lost", 2,
     "a negative number at a line's end: one drawing sets “-0.04,” whole, the other breaks it after the minus (“-”, then “0.04,” on the next line), and the comparison joins a word broken at a hyphen only between letters; every number is drawn"},
    {"paper__APA-Student__rmarkdown-data-essay.docx", "APA-Student", "page_numbers", 1,
     "APA-Student numbers every page, the title page too: the fix writes the page number into the header of the first page, which the original left unnumbered (reported as the page-number change)"},
    {"paper__APA-Student__rmarkdown-data-essay.docx", "IEEE-Conference", "labels_appeared", 1,
     "the regression tables write no widths (`w:tblW w:type=\"pct\" w:w=\"0.0\"`, no grid), and LibreOffice draws only their first column, the variables' names, in the original and the copy alike; in the copy's two columns those names stand beside other lines, so a marker of the R output (“-”, “*”) is read before another name; nothing the original draws is lost"},
    {"paper__APA-Student__rmarkdown-data-essay.docx", "IEEE-Conference", "labels_changed", 1,
     "the regression tables write no widths (`w:tblW w:type=\"pct\" w:w=\"0.0\"`, no grid), and LibreOffice draws only their first column, the variables' names, in the original and the copy alike; in the copy's two columns those names stand beside other lines, so a marker of the R output (“-”, “*”) is read before another name; nothing the original draws is lost"},
    {"paper__APA-Student__rmarkdown-data-essay.docx", "IEEE-Conference", "page_numbers", 1,
     "no page number is drawn: the copy, like the original, has no header or footer; the comparison reads a number of the R output standing alone at a page's foot (“17” on page 6, “8” on page 9) as one, and the two-column reflow sets other such lines there"},
    {"paper__APA-Student__rmarkdown-data-essay.docx", "IEEE-Conference", "words_added", 28,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__rmarkdown-data-essay.docx", "IEEE-Conference", "words_lost", 14,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__rmarkdown-data-essay.docx", "MLA", "page_numbers", 1,
     "MLA numbers every page from the first, beside the author's name in the header: the fix writes the number into the header of the first page, which the original left unnumbered (reported as the page-number change)"},
    {"paper__APA-Student__rmarkdown-dissertation.docx", "IEEE-Conference", "words_added", 34,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__rmarkdown-dissertation.docx", "IEEE-Conference", "words_lost", 17,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__rmarkdown-experiment-paper.docx", "IEEE-Conference", "words_added", 22,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__rmarkdown-experiment-paper.docx", "IEEE-Conference", "words_lost", 12,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__rmarkdown-experiment-paper.docx", "MLA", "words_added", 2,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn"},
    {"paper__APA-Student__rmarkdown-experiment-paper.docx", "MLA", "words_lost", 2,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn"},
    {"paper__APA-Student__term-paper-no-spacing-style.docx", "APA-Student", "lines_made_headings", 3,
     "“Plain Text and Cipher Text”, “Cipher” and “Key”, short italic lines each over its own definition inside “1. INTRODUCTION”, are the section's sub-headings as the drawn pages show them (set in italics as one look, three times): the fix sets them as the guide's second level, bold and flush left (page 3 looked at)"},
    {"paper__APA-Student__term-paper-no-spacing-style.docx", "APA-Student", "words_added", 1,
     "the cipher tables hold single letters (“C”, “I”, “M”); where reflow sets a table's row in a page's outer eighth a lone letter reads as a roman page number and leaves the words, elsewhere it counts as one; every cell is drawn"},
    {"paper__APA-Student__term-paper-no-spacing-style.docx", "APA-Student", "words_lost", 1,
     "the cipher tables hold single letters (“C”, “I”, “M”); where reflow sets a table's row in a page's outer eighth a lone letter reads as a roman page number and leaves the words, elsewhere it counts as one; every cell is drawn"},
    {"paper__APA-Student__term-paper-no-spacing-style.docx", "IEEE-Conference", "words_added", 2,
     "IEEE-Conference sets the reference heading in small capitals, which pdftotext reads as its capital and the rest apart (“R” “EFERENCES” for “References”); and the cipher tables hold single letters (“C”, “I”, “M”): where reflow sets a table's row in a page's outer eighth a lone letter reads as a roman page number and leaves the words, elsewhere it counts as one; the heading and every cell are drawn"},
    {"paper__APA-Student__term-paper-no-spacing-style.docx", "IEEE-Conference", "words_lost", 4,
     "IEEE-Conference sets the reference heading in small capitals, which pdftotext reads as its capital and the rest apart (“R” “EFERENCES” for “References”); and the cipher tables hold single letters (“C”, “I”, “M”): where reflow sets a table's row in a page's outer eighth a lone letter reads as a roman page number and leaves the words, elsewhere it counts as one; the heading and every cell are drawn"},
    {"paper__APA-Student__term-paper-no-spacing-style.docx", "MLA", "words_added", 1,
     "the cipher tables hold single letters (“C”, “I”, “M”); where reflow sets a table's row in a page's outer eighth a lone letter reads as a roman page number and leaves the words, elsewhere it counts as one; every cell is drawn"},
    {"paper__APA-Student__word-template-literature-review.docx", "IEEE-Conference", "words_added", 9,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the library proxy links of the references), and words beside them wrap otherwise"},
    {"paper__APA-Student__word-template-literature-review.docx", "IEEE-Conference", "words_lost", 1,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the library proxy links of the references)"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "APA-Student", "block_indents_lost", 12,
     "the original draws its left column from the page's very edge (x = 0, the template's negative indent) and its right one at the margin, so the comparison takes the page's edge for the text's and reads the right column's paragraphs as indented blocks; the copy sets them at the guide's margin with its first-line indent: no block quotation of the paper lost its indent"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "APA-Student", "words_added", 3,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the list of soil-type columns and the dataset's URL)"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "APA-Student", "words_lost", 5,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the list of soil-type columns and the dataset's URL)"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "IEEE-Conference", "block_indents_lost", 10,
     "the original draws its left column from the page's very edge (x = 0, the template's negative indent) and its right one at the margin, so the comparison takes the page's edge for the text's and reads the right column's paragraphs as indented blocks; the copy sets them at the guide's margin with its first-line indent: no block quotation of the paper lost its indent"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "IEEE-Conference", "newly_centred", 10,
     "the title block's centred lines are drawn centred in both drawings (page 1 looked at); the original's text starts at the page's very edge, so its column is read wider than the copy's and the comparison measured them off its middle there"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "IEEE-Conference", "words_added", 4,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn; the list of soil-type columns breaks at another character as well"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "IEEE-Conference", "words_lost", 5,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn; the list of soil-type columns breaks at another character as well"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "MLA", "block_indents_lost", 12,
     "the original draws its left column from the page's very edge (x = 0, the template's negative indent) and its right one at the margin, so the comparison takes the page's edge for the text's and reads the right column's paragraphs as indented blocks; the copy sets them at the guide's margin with its first-line indent: no block quotation of the paper lost its indent"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "MLA", "words_added", 5,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the list of soil-type columns and the dataset's URL)"},
    {"paper__IEEE-Conference__a4-template-group-paper.docx", "MLA", "words_lost", 6,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the list of soil-type columns and the dataset's URL)"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "APA-Student", "lines_made_headings", 2,
     "“Healthcare Disparities and Bias” is the last of the literature review's lettered subheadings “A.”–“E.”: it shares the numbering of the Heading 2 subheadings and stands in italics on a line of its own as they do, and the fix formats it as it formats them (page 6 looked at); the paragraph “Before training the machine learning model,…” is an indented block under its list item, drawn with its lines not sharing the text's edge; on page 7 it is drawn as text, not as a heading, and only its last short line stands in the column's middle"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "APA-Student", "no_longer_centred", 1,
     "the IEEE template's sub-heading “B. Continuous Features Analysis” is a justified list item, drawn flush left at its list level's indent in both drawings; in the original's narrow column that indent happens to put the short line in the column's middle, in the copy's one column (APA-Student sets one, reported) it stands at the left; the fix writes no alignment on it"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "APA-Student", "words_added", 2,
     "a data-set URL in parentheses (“(https://raw.githubusercontent.com/…/heart.csv”) is broken after its opening bracket in one drawing and whole in the other, and IEEE's small-capital headings read apart (“L” “OGISTIC”); every word is drawn"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "APA-Student", "words_lost", 5,
     "open, no issue mends it yet: a data-set URL in parentheses (“(https://raw.githubusercontent.com/…/heart.csv”) is broken after its opening bracket in one drawing and whole in the other, and IEEE's small-capital headings read apart (“L” “OGISTIC”); every word is drawn but these: LibreOffice leaves the two small paragraphs under Table I, the table footnote “Sample of a Table footnote. (Table footnote)” and the caption “Fig. 1. Example of a figure caption. (figure caption)”, unpainted where they stand in this copy's flow, their space kept: both are written exactly as in the original, and with a line more or less above them LibreOffice draws them"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "IEEE-Conference", "labels_vanished", 1,
     "no label is lost: the original's “1.” is the last word of the left column's list item “… belonging to class 1.”, wrapped alone onto a line of its own, and the comparison takes that lone word for the label of the right column's line beside it (“more than 8 authors.”, the run-in level-3 heading's last line); in the copy the two lines no longer stand side by side. The heading's own label “1)” is drawn in both"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "IEEE-Conference", "words_added", 1,
     "a reference entry's page range “2825-2830.”, a word with no space in it, is broken after its hyphen at the end of a line in the copy and stands whole in the original, whose lines fall elsewhere; every character is drawn"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "IEEE-Conference", "words_lost", 1,
     "a reference entry's page range “2825-2830.”, a word with no space in it, is broken after its hyphen at the end of a line in the copy and stands whole in the original, whose lines fall elsewhere; every character is drawn"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "MLA", "labels_parted", 1,
     "“a) Selection: Highlight all author and affiliation lines.” is a run-in heading and its text in one paragraph of the template's heading-4 style: it heads nothing below it, and the page breaks after the whole paragraph, before the next item “b) Change number of columns: …”; the author set no keep-with-next on it and the fix writes none"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "MLA", "lines_made_headings", 5,
     "the reference entries keep their size in the list the reference writer formats, and their neighbours in the list take another; a short entry then reads as larger than the lines around it: none of them is a heading (page 15)"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "MLA", "words_added", 3,
     "words the original's narrow columns break and the copy's full line draws whole: the data-set URL in parentheses (“(” “https://raw.githubusercontent.com/amankharwal/Web” “site-data/master/heart.csv”, one word in the copy), the third author's name (“Trip” “ti”, “Tripti”) and “model.”, whose full stop the original draws apart from the word; every word is drawn"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "MLA", "words_lost", 22,
     "open, no issue mends it yet: a data-set URL in parentheses (“(https://raw.githubusercontent.com/…/heart.csv”) is broken after its opening bracket in one drawing and whole in the other, and IEEE's small-capital headings read apart (“L” “OGISTIC”); every word is drawn but these: LibreOffice leaves the two small paragraphs under Table I, the table footnote “Sample of a Table footnote. (Table footnote)” and the caption “Fig. 1. Example of a figure caption. (figure caption)”, unpainted where they stand in this copy's flow, their space kept: both are written exactly as in the original, and with a line more or less above them LibreOffice draws them"},
    {"paper__IEEE-Conference__course-project.docx", "MLA", "labels_vanished", 1,
     "not a fault: the copy's picture lines, set to single spacing (reported), fall on other pages, and pdftotext reads the run-in labels set side by side over the charts (“1) 1 player”, “2) 2 players”) and the cells of Table I (“Levels”, “Number of Players”, the rows' “2”) in another order against their neighbours, which the comparison takes for a label and words gone; every label, chart and cell is drawn (pages 13–16 looked at: “2) 2 players” heads its charts on page 16, Table I is whole on page 14)"},
    {"paper__IEEE-Conference__course-project.docx", "MLA", "words_lost", 5,
     "not a fault: the copy's picture lines, set to single spacing (reported), fall on other pages, and pdftotext reads the run-in labels set side by side over the charts (“1) 1 player”, “2) 2 players”) and the cells of Table I (“Levels”, “Number of Players”, the rows' “2”) in another order against their neighbours, which the comparison takes for a label and words gone; every label, chart and cell is drawn (pages 13–16 looked at: “2) 2 players” heads its charts on page 16, Table I is whole on page 14)"},
    {"paper__IEEE-Conference__google-docs-two-column.docx", "APA-Student", "words_added", 4,
     "the table of counts is drawn in the guide's wider text area with other cell widths, so a number that wrapped in its cell (“1221”, “2127”) is drawn whole or apart at another place; every cell is drawn"},
    {"paper__IEEE-Conference__google-docs-two-column.docx", "IEEE-Conference", "columns_changed", 2,
     "the paper's display equations (“Pr[Y=y|G = g] = Pr[Y=y]”) are centred lines of the text, which the guide sets in two columns (reported); they stand centred in their column"},
    {"paper__IEEE-Conference__google-docs-two-column.docx", "IEEE-Conference", "labels_appeared", 1,
     "not a fault: the copy's two columns set the table of mean scores beside the next column's lines, and pdftotext reads the table's last cells (“2.6”, “2.05”) on the line of “In the case of the data …” and “Pr[Y=y|L,G=g] = Pr[Y=y|L]”, which the comparison takes for labels before them; no label is drawn there (page 5 looked at)"},
    {"paper__IEEE-Conference__google-docs-two-column.docx", "IEEE-Conference", "lines_made_headings", 1,
     "the abstract is drawn justified in the left column as IEEE asks (page 1 looked at); its first line follows the run-in “Abstract” and its last short line stands in the column's middle, so the comparison reads the paragraph as centred"},
    {"paper__IEEE-Conference__google-docs-two-column.docx", "IEEE-Conference", "words_added", 40,
     "the tables, now fitted to the guide's column (reported), wrap their cells' words over more lines (“asian/ pacific islander”), so pdftotext reads the cells' numbers (“1221”) in another order beside them; every cell's text is drawn inside the column (page 3 looked at); the section headings, now read as the paper's headings and set as IEEE-Conference sets them, in small capitals, which pdftotext reads as a capital and the rest apart (“I” “NTRODUCTION”, page 1 looked at); every heading is drawn"},
    {"paper__IEEE-Conference__google-docs-two-column.docx", "IEEE-Conference", "words_lost", 22,
     "the tables, now fitted to the guide's column (reported), wrap their cells' words over more lines (“asian/ pacific islander”), so pdftotext reads the cells' numbers (“1221”) in another order beside them; every cell's text is drawn inside the column (page 3 looked at); the section headings, now read as the paper's headings and set as IEEE-Conference sets them, in small capitals, which pdftotext reads as a capital and the rest apart (“I” “NTRODUCTION”, page 1 looked at); every heading is drawn"},
    {"paper__IEEE-Conference__google-docs-two-column.docx", "MLA", "words_added", 4,
     "the table of counts is drawn in the guide's wider text area with other cell widths, so a number that wrapped in its cell (“1221”, “2127”) is drawn whole or apart at another place; every cell is drawn"},
    {"paper__IEEE-Conference__google-docs-two-column.docx", "MLA", "words_lost", 1,
     "the table of counts is drawn in the guide's wider text area with other cell widths, so a number that wrapped in its cell (“2284”, “910”) is drawn whole or apart at another place; every cell is drawn"},
    {"paper__IEEE-Conference__hand-formatted-two-column.docx", "APA-Student", "words_added", 4,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the R code lines “model <- svm(Target~Predictor1+…)”)"},
    {"paper__IEEE-Conference__hand-formatted-two-column.docx", "APA-Student", "words_lost", 3,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the R code lines “model <- svm(Target~Predictor1+…)”)"},
    {"paper__IEEE-Conference__hand-formatted-two-column.docx", "IEEE-Conference", "words_added", 2,
     "the R code line “model <- svm(Target~Predictor1+…)”, a word with no space in it, is broken at another character under the copy's line width; every character is drawn"},
    {"paper__IEEE-Conference__hand-formatted-two-column.docx", "IEEE-Conference", "words_lost", 2,
     "the R code line “model <- svm(Target~Predictor1+…)”, a word with no space in it, is broken at another character under the copy's line width; every character is drawn"},
    {"paper__IEEE-Conference__hand-formatted-two-column.docx", "MLA", "words_added", 4,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the R code lines “model <- svm(Target~Predictor1+…)”)"},
    {"paper__IEEE-Conference__hand-formatted-two-column.docx", "MLA", "words_lost", 3,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the R code lines “model <- svm(Target~Predictor1+…)”)"},
    {"paper__IEEE-Conference__letter-case-study.docx", "IEEE-Conference", "columns_changed", 5,
     "IEEE-Conference sets the text in two columns (reported): the table title “Accomplishments by Goals” and the section headings stand centred in their column"},
    {"paper__IEEE-Conference__letter-case-study.docx", "IEEE-Conference", "words_added", 7,
     "the fitted table “Accomplishments by Goals” runs from the foot of page 4's left column into its right one, and LibreOffice draws again at the top of the right column the two heading rows its author marked to repeat: “Accomplishments by Goals”, “Goal”, “Goal Text” and “Accomplishments” are drawn twice (page 4 looked at); every cell's words are drawn whole, “architecture/mission” on one line of the Goal Text column"},
    {"paper__IEEE-Conference__letter-case-study.docx", "MLA", "labels_parted", 1,
     "the body sentence “Table 1, seen below, lists …” is read as text and set as the text is, not kept with the table; it ends page 9 of the copy above the table on page 10, and the comparison takes its opening words for a caption's label parted from its table"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "APA-Student", "labels_vanished", 1,
     "the reference marker “[13]” typed after “digits.” is drawn close up to it in the copy (“digits.[13]”), as one word, where the original set it apart at a line's start before “The function of”; no marker is lost"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "APA-Student", "newly_centred", 1,
     "the reference list's heading, set in small capitals (“R EFERENCES”), is formatted as the guide's reference heading and centred, which the fix reports; the original's stood flush left"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "APA-Student", "no_longer_centred", 1,
     "the caption “Fig. 5: Fully Connected Layer.[20]” stands under its floating picture, which keeps its place against the page in the reflowed one-column text; the caption is drawn under the picture as in the original, its centre now off the column's"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "APA-Student", "words_added", 1,
     "the reference marker “[13]” typed after “digits.” is drawn close up to it in the copy (“digits.[13]”), as one word; both are drawn"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "APA-Student", "words_lost", 1,
     "the reference marker “[13]” typed after “digits.” is drawn close up to it in the copy (“digits.[13]”), as one word; both are drawn"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "IEEE-Conference", "labels_vanished", 1,
     "the reference marker “[13]” typed after “digits.” is drawn close up to it in the copy (“digits.[13]”), as one word, where the original set it apart at a line's start before “The function of”; no marker is lost"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "IEEE-Conference", "lines_made_headings", 1,
     "the conclusion's paragraph “Our results show that a complete…” is drawn as running text in its column (page 5); it stands beside the floating picture of the reference list, so its lines do not share one left edge and the comparison reads it as centred"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "IEEE-Conference", "newly_centred", 1,
     "the reference list's heading, set in small capitals (“R EFERENCES”), is formatted as the guide's reference heading and centred, which the fix reports; the original's stood flush left"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "MLA", "labels_vanished", 1,
     "the reference marker “[13]” typed after “digits.” is drawn close up to it in the copy (“digits.[13]”), as one word, where the original set it apart at a line's start before “The function of”; no marker is lost"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "MLA", "newly_centred", 1,
     "the reference list's heading, set in small capitals (“R EFERENCES”), is formatted as the guide's reference heading and centred, which the fix reports; the original's stood flush left"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "MLA", "no_longer_centred", 1,
     "the caption “Fig. 5: Fully Connected Layer.[20]” stands under its floating picture, which keeps its place against the page in the reflowed one-column text; the caption is drawn under the picture as in the original, its centre now off the column's"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "MLA", "words_added", 1,
     "the reference marker “[13]” typed after “digits.” is drawn close up to it in the copy (“digits.[13]”), as one word; both are drawn"},
    {"paper__IEEE-Conference__letter-references-as-pictures.docx", "MLA", "words_lost", 1,
     "the reference marker “[13]” typed after “digits.” is drawn close up to it in the copy (“digits.[13]”), as one word; both are drawn"},
    {"paper__IEEE-Conference__libreoffice-numbered-references.docx", "IEEE-Conference", "no_longer_centred", 1,
     "the section heading “III. ANALYSIS” is centred in its column as the paper sets it in both drawings, its centred list number drawing the line 3 pt left of the column's middle; the reflow moves it from the right column of page 1 to the left one of page 2, and the comparison measures the original's columns from their ragged lines and the copy's from the lines the fix justifies (reported), a point wider, where the line is just past the 3 pt it allows; the fix writes no alignment on it"},
    {"paper__IEEE-Conference__libreoffice-numbered-references.docx", "MLA", "lines_made_headings", 1,
     "the reference entries keep their size in the list the reference writer formats, and their neighbours in the list take another; a short entry then reads as larger than the lines around it: none of them is a heading"},
    {"paper__IEEE-Conference__libreoffice-numbered-references.docx", "MLA", "no_longer_centred", 1,
     "the section heading “IV. FUTURE” is centred as the paper writes it in both drawings, its centred list number drawing the line 3 pt left of the column's middle; the comparison takes the original's column from its text lines, where the line measures centred, and the copy's one column (MLA sets one, reported) from its margins, where it is just past the 3 pt it allows; the fix writes no alignment on it"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "APA-Student", "list_levels_flattened", 1,
     "the report's numbered headings (“V.”, “VI.”, “VII.”) are of one level; their roman labels are drawn right-aligned in the original, so a longer label starts further left and its heading's edge differs, which the comparison takes for a further level; the copy draws the labels at one edge"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "APA-Student", "words_added", 5,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn; the contents' page numbers change with the pages"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "APA-Student", "words_lost", 6,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "IEEE-Conference", "list_levels_flattened", 1,
     "the report's numbered headings (“V.”, “VI.”, “VII.”) are of one level; their roman labels are drawn right-aligned in the original, so a longer label starts further left and its heading's edge differs, which the comparison takes for a further level; the copy draws the labels at one edge"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "IEEE-Conference", "words_added", 6,
     "the contents' page numbers (“14”, “42”) change with the pages of the reflowed copy; every entry is drawn; and “Motivation” and “Conclusion”, the report's unnumbered sections set in the bold italic style of its “Abstract” heading, are its headings and drawn in the guide's small capitals, which pdftotext reads as a capital and the rest apart (“M” “OTIVATION”): each word counts as lost and its halves as added, while both are drawn (pages 2 and 16 looked at)"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "IEEE-Conference", "words_lost", 2,
     "“Motivation” and “Conclusion”, the report's unnumbered sections set in the bold italic style of its “Abstract” heading, are its headings and drawn in the guide's small capitals, which pdftotext reads as a capital and the rest apart (“M” “OTIVATION”): each word counts as lost and its halves as added, while both are drawn (pages 2 and 16 looked at)"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "MLA", "lines_made_headings", 1,
     "the reference entries keep their size in the list the reference writer formats, and their neighbours in the list take another; a short entry then reads as larger than the lines around it: none of them is a heading"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "MLA", "list_levels_flattened", 1,
     "the report's numbered headings (“V.”, “VI.”, “VII.”) are of one level; their roman labels are drawn right-aligned in the original, so a longer label starts further left and its heading's edge differs, which the comparison takes for a further level; the copy draws the labels at one edge"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "MLA", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines stand alone before the break: the fix writes no break and moves no text (page 34: “GPenSIM tool along with…”)"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "MLA", "words_added", 27,
     "the reference entries' list numbers are written as typed markers with a comma-separated citation list in the copy's entries; with the contents' page numbers and the broken URLs they read as other words: every entry is drawn"},
    {"paper__IEEE-Conference__localised-styles-long-report.docx", "MLA", "words_lost", 16,
     "the reference entries' list numbers are written as typed markers with a comma-separated citation list in the copy's entries; with the contents' page numbers and the broken URLs they read as other words: every entry is drawn"},
    {"paper__IEEE-Conference__older-template-images.docx", "APA-Student", "lines_made_headings", 1,
     "the caption “Fig. Wi-Fi Module”, which its author centred between indents of its own, is centred between the margins, both indents cleared as on the title page's lines; it stands alone under its picture, now set in the line of its own paragraph (reported), so at its height it measures as a centred line of its own: it is the picture's caption, drawn under it (page 8 of the APA-Student copy looked at)"},
    {"paper__IEEE-Conference__older-template-images.docx", "APA-Student", "near_empty_pages", 1,
     "open, no issue mends it yet: the heading “C. Wi-Fi Module:” stands alone on page 7 under the eight empty lines above it: its author moved the text of a section of three unequal columns on by column breaks (the temperature sensor's text; the empty lines and this heading; the empty lines and “Fig. Pulse Sensor”), and with the section now in one column each column break starts a page. Taking those breaks out where the fix sets a section in one column draws the heading among its text and leaves no near-empty page, but it carries the Arduino board's group (older drawing form, 65 pt below its paragraph, no wrapping) to a page's foot, where its lower part and its caption are cut off: the breaks stay until the picture steps move such a group as they move a floating picture (pages 6–8 looked at, and the copy without the breaks)"},
    {"paper__IEEE-Conference__older-template-images.docx", "APA-Student", "no_longer_centred", 3,
     "the unnumbered captions (“Fig. Pulse Sensor”) stand under pictures that are set in the line of their paragraphs and centred (reported) or float where they stood; each caption is drawn under its picture, with the alignment its author gave it, its centre off the column's; the title page's lines are drawn centred on the page (page 1 looked at)"},
    {"paper__IEEE-Conference__older-template-images.docx", "APA-Student", "words_added", 30,
     "the original's text wraps round its pictures in narrow strips, where LibreOffice breaks run-together words (“healthcareservices”, “temperatureand”, “(related”) inside the word; the copy's reflowed lines break them elsewhere or not at all, so the halves read as other words; every character is drawn"},
    {"paper__IEEE-Conference__older-template-images.docx", "APA-Student", "words_lost", 39,
     "the original's text wraps round its pictures in narrow strips, where LibreOffice breaks run-together words (“healthcareservices”, “temperatureand”, “(related”) inside the word; the copy's reflowed lines break them elsewhere or not at all, so the halves read as other words; every character is drawn"},
    {"paper__IEEE-Conference__older-template-images.docx", "IEEE-Conference", "lines_made_headings", 1,
     "the caption “Fig. Wi-Fi Module”, which its author centred between indents of its own, is centred in its column, both indents cleared as on the title page's lines; it stands alone under its picture, now set in the line of its own paragraph (reported), at the foot of the left column's text, the page's last line before “Using the SPI bus …” opens page 4, so at its height it measures as a centred line of its own: it is the picture's caption, drawn under it (page 3 looked at)"},
    {"paper__IEEE-Conference__older-template-images.docx", "IEEE-Conference", "no_longer_centred", 6,
     "the unnumbered captions (“Fig. Flow of Health Monitoring System”) stand under floating pictures that keep their place against the page while the text reflows; each caption is drawn under its picture, its centre now off the column's"},
    {"paper__IEEE-Conference__older-template-images.docx", "IEEE-Conference", "words_added", 33,
     "the original's text wraps round its pictures in narrow strips, where LibreOffice breaks run-together words (“healthcareservices”, “temperatureand”, “(related”) inside the word; the copy's reflowed lines break them elsewhere or not at all, so the halves read as other words; every character is drawn (and the headings are set in small capitals)"},
    {"paper__IEEE-Conference__older-template-images.docx", "IEEE-Conference", "words_lost", 39,
     "the original's text wraps round its pictures in narrow strips, where LibreOffice breaks run-together words (“healthcareservices”, “temperatureand”, “(related”) inside the word; the copy's reflowed lines break them elsewhere or not at all, so the halves read as other words; every character is drawn (and the headings are set in small capitals)"},
    {"paper__IEEE-Conference__older-template-images.docx", "MLA", "lines_made_headings", 1,
     "the caption “Fig. Wi-Fi Module”, which its author centred between indents of its own, is centred between the margins, both indents cleared as on the title page's lines; it stands alone under its picture, now set in the line of its own paragraph (reported), so at its height it measures as a centred line of its own: it is the picture's caption, drawn under it (page 8 of the APA-Student copy looked at)"},
    {"paper__IEEE-Conference__older-template-images.docx", "MLA", "near_empty_pages", 2,
     "open, no issue mends it yet: page 4 holds only a paragraph's last two lines (“…ated to the beautiful design and construction of buildings, etc.)s are shown below.”), the flow chart, its caption and the heading “A. Temperature Sensor:” being drawn on page 5, whose last paragraph opens with the author's column break; page 7 holds only the heading “C. Wi-Fi Module:” under eight empty lines, between two more. The author moved the text of the paper's sections of columns on by column breaks, and with the sections now in one column each column break starts a page. Taking those breaks out where the fix sets a section in one column leaves no near-empty page, but it carries the Arduino board's group (older drawing form, 65 pt below its paragraph, no wrapping) to a page's foot, where its lower part and its caption are cut off: the breaks stay until the picture steps move such a group as they move a floating picture (pages 4–7 looked at, and the copy without the breaks)"},
    {"paper__IEEE-Conference__older-template-images.docx", "MLA", "no_longer_centred", 3,
     "the unnumbered captions (“Fig. Pulse Sensor”) stand under pictures that are set in the line of their paragraphs and centred (reported) or float where they stood; each caption is drawn under its picture, with the alignment its author gave it, its centre off the column's; the title page's lines are drawn centred on the page (page 1 looked at)"},
    {"paper__IEEE-Conference__older-template-images.docx", "MLA", "words_added", 48,
     "the original's text wraps round its pictures in narrow strips, where LibreOffice breaks run-together words (“healthcareservices”, “temperatureand”, “(related”) inside the word; the copy's reflowed lines break them elsewhere or not at all, so the halves read as other words; every character is drawn"},
    {"paper__IEEE-Conference__older-template-images.docx", "MLA", "words_lost", 62,
     "the original's text wraps round its pictures in narrow strips, where LibreOffice breaks run-together words (“healthcareservices”, “temperatureand”, “(related”) inside the word; the copy's reflowed lines break them elsewhere or not at all, so the halves read as other words; every character is drawn"},
    {"paper__IEEE-Journal__journal-manuscript-converted.docx", "IEEE-Conference", "words_added", 22,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__IEEE-Journal__journal-manuscript-converted.docx", "IEEE-Conference", "words_lost", 11,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "APA-Student", "lines_made_headings", 1,
     "the title (“SuperLearner versus Clinicians … (working title)”) is formatted as a level-1 heading, centred and bold, which is how APA-Student sets a title too; it stays the first line of the title page (page 1 looked at)"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "APA-Student", "near_empty_pages", 1,
     "the title page comes through whole on page 1; the guide starts the abstract and the text each on a page of their own, and this draft's abstract is the one line “Remains to be written.”, so the abstract's page holds only its heading and that line"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Conference", "lines_made_headings", 1,
     "the title (“SuperLearner versus Clinicians … (working title)”) is set in the guide's 24 pt title size and centred on page 1; it stays the paper's first line"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Conference", "words_added", 27,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Conference", "words_lost", 18,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Journal", "lines_made_headings", 1,
     "the title (“SuperLearner versus Clinicians … (working title)”) is set bold in the guide's title size on page 1; it stays the paper's first line"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Journal", "words_added", 6,
     "the list is found now, by its Bibliography style, and its typed “28.” markers are made “[28]” as IEEE asks: pdftotext read a URL at an entry’s end joined to the next entry’s typed number in the original, and apart from the bracketed marker in the copy, so the URLs count as changed words"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Journal", "words_lost", 6,
     "the list is found now, by its Bibliography style, and its typed “28.” markers are made “[28]” as IEEE asks: pdftotext read a URL at an entry’s end joined to the next entry’s typed number in the original, and apart from the bracketed marker in the copy, so the URLs count as changed words"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "MLA", "lines_made_headings", 1,
     "the title (“SuperLearner versus Clinicians … (working title)”) is centred on page 1 as MLA sets a title; it stays the paper's first line"},
    {"paper__IEEE-Journal__transactions-paper.docx", "APA-Student", "labels_appeared", 1,
     "the entries keep their Word numbering [1]–[9] because the text cites them by number; in the one-column copy the drawn labels are paired with other entries’ first words than in the two-column original (page 17 of the copy draws every label with its entry and the hanging indent)"},
    {"paper__IEEE-Journal__transactions-paper.docx", "APA-Student", "words_added", 5,
     "Fig. 5’s caption, a text box set 3855085 EMU below its anchor, fell past the page's foot in the original and was not drawn; the copy sets the plots in the text with their captions under them (reported), so “Fig. 5 sensing schedule (,)” is drawn under its plot (page 10 of the APA copy looked at)"},
    {"paper__IEEE-Journal__transactions-paper.docx", "IEEE-Conference", "labels_appeared", 1,
     "the reference entries typed as “[9] Chessa, A. G., …” follow numbered entries the IEEE fix numbers by Word list numbering: the typed marker and the drawn number stand once each"},
    {"paper__IEEE-Journal__transactions-paper.docx", "IEEE-Conference", "words_added", 11,
     "the paper's equations are drawn as text runs whose brackets and commas (“(,)”) pdftotext reads as words wherever the two-column reflow breaks the line, the section headings are read apart in the original's small capitals (“R” “EINFORCEMENT”) and whole in the copy's (“REINFORCEMENT”), and Fig. 5’s caption, a text box set 3855085 EMU below its anchor, fell past the page's foot in the original and was not drawn; the copy sets the plots in the text with their captions under them (reported), so “Fig. 5 sensing schedule (,)” is drawn under its plot; every character of the original is drawn"},
    {"paper__IEEE-Journal__transactions-paper.docx", "IEEE-Conference", "words_lost", 13,
     "the section headings are read apart in the original's small capitals (“R” “EINFORCEMENT”, “B” “ASED”) and whole in the copy's, and a sentence's last word, which the original draws apart from its period (“transmission .”, page 1), the copy draws as one (“transmission.”); every character is drawn"},
    {"paper__IEEE-Journal__transactions-paper.docx", "MLA", "labels_appeared", 1,
     "the entries keep their Word numbering [1]–[9] because the text cites them by number; in the one-column copy the drawn labels are paired with other entries’ first words than in the two-column original (page 17 of the copy draws every label with its entry and the hanging indent)"},
    {"paper__IEEE-Journal__transactions-paper.docx", "MLA", "lines_made_headings", 1,
     "the reference entries keep their size in the list the reference writer formats, and their neighbours in the list take another; a short entry then reads as larger than the lines around it: none of them is a heading"},
    {"paper__IEEE-Journal__transactions-paper.docx", "MLA", "words_added", 5,
     "Fig. 5’s caption, a text box set 3855085 EMU below its anchor, fell past the page's foot in the original and was not drawn; the copy sets the plots in the text with their captions under them (reported), so “Fig. 5 sensing schedule (,)” is drawn under its plot (page 10 of the APA copy, the same in this one looked at)"},
    {"paper__IEEE-Journal__two-column-many-figures.docx", "APA-Student", "list_levels_flattened", 4,
     "the reference entries, numbered and set 18 pt in by the author, take the guide's hanging indent, their first lines at the margin; the bullet items keep their place, and the numbered Heading 4 lines (“1. Transformer Architecture”) are read at the level of the hand-set “1. Flask Integration” they are drawn as, and set as it is"},
    {"paper__IEEE-Journal__two-column-many-figures.docx", "APA-Student", "words_added", 4,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the DOIs and keyword lists of the references)"},
    {"paper__IEEE-Journal__two-column-many-figures.docx", "APA-Student", "words_lost", 7,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the DOIs and keyword lists of the references)"},
    {"paper__IEEE-Journal__two-column-many-figures.docx", "IEEE-Conference", "list_levels_flattened", 4,
     "the reference entries, numbered and set 18 pt in by the author, take the guide's hanging indent, their first lines at the margin; the bullet items keep their place, and the numbered Heading 4 lines (“1. Transformer Architecture”) are read at the level of the hand-set “1. Flask Integration” they are drawn as, and set as it is"},
    {"paper__IEEE-Journal__two-column-many-figures.docx", "IEEE-Conference", "words_added", 36,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“I” “NTRODUCTION” for “Introduction”); and the references' DOIs, page ranges and keyword lists, words with no space in them, are broken at other characters under the copy's line width; every character is drawn"},
    {"paper__IEEE-Journal__two-column-many-figures.docx", "IEEE-Conference", "words_lost", 21,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“I” “NTRODUCTION” for “Introduction”); and the references' DOIs, page ranges and keyword lists, words with no space in them, are broken at other characters under the copy's line width; every character is drawn"},
    {"paper__IEEE-Journal__two-column-many-figures.docx", "MLA", "list_levels_flattened", 4,
     "the reference entries, numbered and set 18 pt in by the author, take the guide's hanging indent, their first lines at the margin and their further lines 0.5″ in; the bullet items keep their place"},
    {"paper__IEEE-Journal__two-column-many-figures.docx", "MLA", "words_added", 4,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the DOIs and keyword lists of the references)"},
    {"paper__IEEE-Journal__two-column-many-figures.docx", "MLA", "words_lost", 7,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the DOIs and keyword lists of the references)"},
    {"paper__MLA__close-reading-essay.docx", "APA-Student", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines (page 6: “the song, “The Chain” is not so…) stand alone before the break: the fix writes no break and moves no text"},
    {"paper__MLA__close-reading-essay.docx", "IEEE-Conference", "words_added", 38,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn (the essay's bold labelled headings, “Introduction:”, “The Tantric Cover:”, page 1 looked at)"},
    {"paper__MLA__close-reading-essay.docx", "IEEE-Conference", "words_lost", 19,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn (the essay's bold labelled headings, “Introduction:”, “The Tantric Cover:”, page 1 looked at)"},
    {"paper__MLA__close-reading-essay.docx", "MLA", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines (page 6: “the song, “The Chain” is not so…) stand alone before the break: the fix writes no break and moves no text"},
    {"paper__MLA__early-childhood-essay.docx", "IEEE-Conference", "no_longer_centred", 2,
     "the guide sets the essay in two columns (reported): the title, read as the paper's title and no heading, keeps the bold centring its author gave it and stands centred in the left column over its text, and “Works Cited” stands centred at the top of the right column over the entries (page 1 looked at); the comparison measures each column from its text's lines and the entries' hanging lines, so it reads both as off the middle"},
    {"paper__MLA__heading-block-word-2007.docx", "IEEE-Conference", "columns_changed", 1,
     "the essay's title, repeated centred over its text, opens the text, which the guide sets in two columns: it is drawn centred in the left column, below the heading block"},
    {"paper__MLA__heading-block-word-2007.docx", "IEEE-Conference", "words_added", 2,
     "a compound broken at its own hyphen (“job-seekers’”) meets another word at the line's end in the narrower column, and pdftotext reads the two halves with their neighbours; every word is drawn"},
    {"paper__MLA__heading-block-word-2007.docx", "IEEE-Conference", "words_lost", 2,
     "a compound broken at its own hyphen (“job-seekers’”) meets another word at the line's end in the narrower column, and pdftotext reads the two halves with their neighbours; every word is drawn"},
    {"paper__MLA__mac-word-essay-verse-quote.docx", "IEEE-Conference", "columns_changed", 2,
     "the essay's title, repeated centred over its text, opens the text, which the guide sets in two columns: it is drawn centred in the left column, below the heading block"},
    {"paper__MLA__minimal-generated-essay.docx", "APA-Student", "labels_vanished", 7,
     "the Works Cited entries, bulleted in the original, are set as the guide's list with a hanging indent and no bullet, which the reference writer reports (its list numbering switched off): no text is lost"},
    {"paper__MLA__minimal-generated-essay.docx", "IEEE-Conference", "words_added", 22,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn (the essay's bold labelled headings, “Introduction:”, “Conclusion:”, page 1 looked at)"},
    {"paper__MLA__minimal-generated-essay.docx", "IEEE-Conference", "words_lost", 10,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn (the essay's bold labelled headings, “Introduction:”, “Conclusion:”, page 1 looked at)"},
    {"paper__MLA__minimal-generated-essay.docx", "MLA", "labels_vanished", 7,
     "the Works Cited entries, bulleted in the original, are set as the guide's list with a hanging indent and no bullet, which the reference writer reports (its list numbering switched off): no text is lost"},
    {"paper__MLA__multimedia-essay-figures.docx", "APA-Student", "block_indents_lost", 1,
     "the paragraph “The United States has one of…” wraps beside a floating chart in the original, so its lines start right of the margin; in the reflowed copy the chart stands elsewhere and the paragraph's lines start at the margin, as running text"},
    {"paper__MLA__multimedia-essay-figures.docx", "APA-Student", "lines_made_headings", 3,
     "the essay's section headings (“Poverty Facts”, “Poverty and Children”, “Education”), drawn flush left in blue over their text where the text is black, are headings of the text: the fix sets them as the guide's level 1, bold and centred, and keeps their colour; the first, “Poverty: A General Overview”, is read with the title block (see title_block_moved) (page 3 looked at)"},
    {"paper__MLA__multimedia-essay-figures.docx", "APA-Student", "title_block_moved", 3,
     "APA-Student sets the title page on a page of its own (reported): the essay's title stands alone on page 1, and its first heading, “Poverty: A General Overview” (drawn flush left in blue under the centred title, a heading of the text and no title-page line), starts page 2 over its text, the photograph beside it; the comparison reads that heading and the first paragraph, drawn narrow beside the photograph, as lines of the title block (pages 1–2 looked at)"},
    {"paper__MLA__multimedia-essay-figures.docx", "IEEE-Conference", "columns_changed", 1,
     "the copy keeps the essay's one column (its section is written with one); a heading set centred as the guide's level 1 beside a floating picture (“POVERTY FACTS” beside the chart, “EDUCATION” beside the photograph) centres in the room the picture leaves, as the text wrapped there does, and the comparison reads that page's lines as a second column (pages 1–3 looked at)"},
    {"paper__MLA__multimedia-essay-figures.docx", "IEEE-Conference", "lines_made_headings", 4,
     "the essay's four section headings, drawn flush left in blue over their text where the text is black, are headings of the text: the fix sets them as the guide's level 1, centred small capitals, and keeps their colour (pages 1 and 3 looked at)"},
    {"paper__MLA__multimedia-essay-figures.docx", "IEEE-Conference", "words_added", 33,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the census and ProQuest links of the works cited), and the chart's source line wraps otherwise; the four section headings and “Works Cited” are drawn in the guide's small capitals, which pdftotext reads as capitals (“POVERTY FACTS”), so their words count as lost and added while every one is drawn"},
    {"paper__MLA__multimedia-essay-figures.docx", "IEEE-Conference", "words_lost", 13,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the census and ProQuest links of the works cited); the four section headings and “Works Cited” are drawn in the guide's small capitals, which pdftotext reads as capitals (“POVERTY FACTS”), so their words count as lost and added while every one is drawn"},
    {"paper__MLA__text-analysis-bibliography-control.docx", "IEEE-Conference", "columns_changed", 1,
     "the essay's title and byline open the text, which the guide sets in two columns: they are drawn centred in the left column"},
    {"paper__MLA__text-analysis-bibliography-control.docx", "IEEE-Conference", "words_added", 37,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__MLA__text-analysis-bibliography-control.docx", "IEEE-Conference", "words_lost", 19,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__MLA__word-template-essay.docx", "APA-Student", "words_added", 3,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the NCTSN link with its “%20” escapes)"},
    {"paper__MLA__word-template-essay.docx", "APA-Student", "words_lost", 3,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the NCTSN link with its “%20” escapes)"},
    {"paper__MLA__word-template-essay.docx", "IEEE-Conference", "columns_changed", 1,
     "the essay's title, repeated centred over its text, opens the text, which the guide sets in two columns: it is drawn centred in the left column, below the heading block"},
    {"paper__MLA__word-template-essay.docx", "IEEE-Conference", "words_added", 2,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the NCTSN link with its “%20” escapes)"},
    {"paper__MLA__word-template-essay.docx", "IEEE-Conference", "words_lost", 2,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the NCTSN link with its “%20” escapes)"},
    {"paper__MLA__word-template-essay.docx", "MLA", "words_added", 3,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the NCTSN link with its “%20” escapes)"},
    {"paper__MLA__word-template-essay.docx", "MLA", "words_lost", 3,
     "a long URL or code word with no space in it is broken at another character under the copy's line width, so its two halves read as other words than the original's halves; every character of it is drawn (the NCTSN link with its “%20” escapes)"},
    {"paper__Other__business-report-cover-contents.docx", "APA-Student", "block_indents_lost", 2,
     "the report's text stands in a section of its own with 1.25″ side margins, its cover and contents in one with 1″: the comparison, which reads one left edge for the whole paper, takes the text's paragraphs for blocks set in; the guide's 1″ margins set every section alike, so the section headings (“Formation of Health-Conscious Culture in Germany” on page 6, “Changing Lifestyle Choices Opens the New Market” on page 8), now set as the guide's headings, start at the margin; the contents' entries on page 2 stand as in the original (pages 2, 6 and 8 read)"},
    {"paper__Other__business-report-cover-contents.docx", "APA-Student", "no_longer_centred", 1,
     "the caption “Figure 2- Sales of Energy Drinks in Germany …” stands on page 15 apart from its chart, which keeps its place; it is drawn as the author set it, read against another column there"},
    {"paper__Other__business-report-cover-contents.docx", "APA-Student", "words_lost", 10,
     "the report's figure captions and their sources (“(Euromonitor International, July 2020)”, “Figure 1-Frequency …”) are drawn in text boxes and floating frames, which LibreOffice draws otherwise once the pages reflow: some of their words fall outside the pages' text, which the comparison reads; the copy keeps them as the author set them"},
    {"paper__Other__business-report-cover-contents.docx", "IEEE-Conference", "columns_changed", 1,
     "IEEE-Conference sets the text in two columns (reported): the reference list's heading stands centred in its column"},
    {"paper__Other__business-report-cover-contents.docx", "IEEE-Conference", "words_added", 78,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__Other__business-report-cover-contents.docx", "IEEE-Conference", "words_lost", 49,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn; the report's figure captions in text boxes are drawn elsewhere once the pages reflow"},
    {"paper__Other__business-report-cover-contents.docx", "MLA", "block_indents_lost", 2,
     "the report's text stands in a section of its own with 1.25″ side margins, its cover and contents in one with 1″: the comparison, which reads one left edge for the whole paper, takes the text's paragraphs for blocks set in; the guide's 1″ margins set every section alike, so the section headings (“Formation of Health-Conscious Culture in Germany” on page 6, “Changing Lifestyle Choices Opens the New Market” on page 8), now set as the guide's headings, start at the margin; the contents' entries on page 2 stand as in the original (pages 2, 6 and 8 read)"},
    {"paper__Other__business-report-cover-contents.docx", "MLA", "words_lost", 22,
     "the report's figure captions and their sources (“(Euromonitor International, July 2020)”, “Figure 1-Frequency …”) are drawn in text boxes and floating frames, which LibreOffice draws otherwise once the pages reflow: some of their words fall outside the pages' text, which the comparison reads; the copy keeps them as the author set them"},
    {"paper__Other__chinese-thesis-cover-form.docx", "APA-Student", "labels_changed", 2,
     "each use case's heading, numbered “2.2.2” … “2.2.6”, is followed by the same words “用例说明”; with the copy's other line breaks the comparison pairs the labels with other instances of those words; every label is drawn"},
    {"paper__Other__chinese-thesis-cover-form.docx", "APA-Student", "labels_parted", 1,
     "open, no issue mends it yet: the heading “2.1.4、Software function 软件功能” keeps with the next through its Heading 3 style, yet LibreOffice draws it last on page 25 and the diagram it heads (“软件功能图”) on page 26, where the original kept them together (pages 25–26 looked at)"},
    {"paper__Other__chinese-thesis-cover-form.docx", "APA-Student", "labels_vanished", 1,
     "each use case's heading, numbered “2.2.2” … “2.2.6”, is followed by the same words “用例说明”; with the copy's other line breaks the comparison pairs the labels with other instances of those words; every label is drawn"},
    {"paper__Other__chinese-thesis-cover-form.docx", "APA-Student", "newly_centred", 5,
     "the thesis's borderless use-case tables and code listings (“删除选中”, “Activity1Service activity1Service = …”) hold short lines that stand alone at their height; measured against the text's column, which the guide sets otherwise, they come out centred or not; the fix writes no table cell and keeps code as it is"},
    {"paper__Other__chinese-thesis-cover-form.docx", "APA-Student", "no_longer_centred", 3,
     "the thesis's borderless use-case tables and code listings (“删除选中”, “Activity1Service activity1Service = …”) hold short lines that stand alone at their height; measured against the text's column, which the guide sets otherwise, they come out centred or not; the fix writes no table cell and keeps code as it is"},
    {"paper__Other__chinese-thesis-cover-form.docx", "APA-Student", "words_added", 21,
     "the thesis's code listings and use-case tables hold long words with no space (“WebApplicationContextUtils.getRequiredWebApplicationContext(…)”), which break at other characters in the copy's text width, and the contents' page numbers change with the pages; every character is drawn"},
    {"paper__Other__chinese-thesis-cover-form.docx", "APA-Student", "words_lost", 32,
     "the thesis's code listings and use-case tables hold long words with no space (“WebApplicationContextUtils.getRequiredWebApplicationContext(…)”), which break at other characters in the copy's text width, and the contents' page numbers change with the pages; every character is drawn"},
    {"paper__Other__chinese-thesis-cover-form.docx", "IEEE-Conference", "no_longer_centred", 3,
     "the thesis's code listings and use-case tables hold short lines (“.header(\"X-Token\", …)”, “Tomcat , jdk , Spring+SpringMVC+Mybatis，MySQL，Node.js。”, a cell's last line “以解散没有必要的组织。”) that stand alone at their height; measured against the text's column, which the guide sets in two, they come out centred or not: the fix writes no table cell and keeps code as it is"},
    {"paper__Other__chinese-thesis-cover-form.docx", "IEEE-Conference", "words_added", 15,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn; the thesis's code listings and use-case tables hold long words with no space (“WebApplicationContextUtils.getRequiredWebApplicationContext(…)”), which break at other characters in the copy's text width, and the contents' page numbers change with the pages; every character is drawn"},
    {"paper__Other__chinese-thesis-cover-form.docx", "IEEE-Conference", "words_lost", 10,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn; the thesis's code listings and use-case tables hold long words with no space (“WebApplicationContextUtils.getRequiredWebApplicationContext(…)”), which break at other characters in the copy's text width, and the contents' page numbers change with the pages; every character is drawn"},
    {"paper__Other__chinese-thesis-cover-form.docx", "MLA", "labels_changed", 2,
     "each use case's heading, numbered “2.2.2” … “2.2.6”, is followed by the same words “用例说明”; with the copy's other line breaks the comparison pairs the labels with other instances of those words; every label is drawn"},
    {"paper__Other__chinese-thesis-cover-form.docx", "MLA", "labels_vanished", 1,
     "each use case's heading, numbered “2.2.2” … “2.2.6”, is followed by the same words “用例说明”; with the copy's other line breaks the comparison pairs the labels with other instances of those words; every label is drawn"},
    {"paper__Other__chinese-thesis-cover-form.docx", "MLA", "newly_centred", 5,
     "the thesis's borderless use-case tables and code listings (“删除选中”, “Activity1Service activity1Service = …”) hold short lines that stand alone at their height; measured against the text's column, which the guide sets otherwise, they come out centred or not; the fix writes no table cell and keeps code as it is"},
    {"paper__Other__chinese-thesis-cover-form.docx", "MLA", "no_longer_centred", 3,
     "the thesis's borderless use-case tables and code listings (“删除选中”, “Activity1Service activity1Service = …”) hold short lines that stand alone at their height; measured against the text's column, which the guide sets otherwise, they come out centred or not; the fix writes no table cell and keeps code as it is"},
    {"paper__Other__chinese-thesis-cover-form.docx", "MLA", "words_added", 20,
     "the thesis's code listings and use-case tables hold long words with no space (“WebApplicationContextUtils.getRequiredWebApplicationContext(…)”), which break at other characters in the copy's text width, and the contents' page numbers change with the pages; every character is drawn"},
    {"paper__Other__chinese-thesis-cover-form.docx", "MLA", "words_lost", 23,
     "the thesis's code listings and use-case tables hold long words with no space (“WebApplicationContextUtils.getRequiredWebApplicationContext(…)”), which break at other characters in the copy's text width, and the contents' page numbers change with the pages; every character is drawn"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "APA-Student", "lines_made_headings", 1,
     "the list item “2. 对象名字：…” is drawn as the list's other items are, its text after its label; its one line ends about as far from the right margin as the list's indent sets it from the left, so it measures centred: it is set as the author set it, no heading (pages 27–28 looked at)"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "APA-Student", "near_empty_pages", 2,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines stand alone before the break: the fix writes no break and moves no text (page 8: the contents' last entries; page 45)"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "APA-Student", "newly_centred", 1,
     "the contents heading “目录” is centred on its page in both drawings (at 297.8 pt of the original's A4 page, at 306 pt of the copy's Letter one); the comparison's column for the original's front matter lies off the page's middle, so it reads the heading as not centred there: the fix writes no alignment on it"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "APA-Student", "paragraphs_moved", 8,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "APA-Student", "words_added", 12,
     "the references' page ranges (“467-479.”) and LaTeX code words (“\\texttt{Input}”) break at other characters in the copy's text width, and the contents' heading “目录” is drawn as one word in one drawing and spaced in the other; every character is drawn"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "APA-Student", "words_lost", 7,
     "the references' page ranges (“467-479.”) and LaTeX code words (“\\texttt{Input}”) break at other characters in the copy's text width, and the contents' heading “目录” is drawn as one word in one drawing and spaced in the other; every character is drawn"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "IEEE-Conference", "block_indents_lost", 1,
     "the numbered items of the model's parts (“2. 编码器（encoder）：…”, “3. 解码器（decoder）：…”) keep their hanging indent in the copy (labels at 69.5 pt, further lines at 91.5 pt in the left column of page 18, as at 114 and 136 pt on the original's page 28): the comparison, which reads one left edge for each column over the whole paper, places the left column's edge elsewhere than this page draws it; no indent moved (page 18 read)"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "IEEE-Conference", "columns_changed", 12,
     "the thesis's abstract pages, chapters and reference list are text, which the guide sets in two columns (reported): their centred headings (“ABSTRACT”, “参考文献”, “第一章 引言”) and the figure captions, which the fix took out of their text boxes into the text under their pictures (reported, “图 4：TAPEX 预训练流程图” on page 17), stand centred in a column"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "IEEE-Conference", "fonts_changed", 36,
     "the thesis's Chinese characters run in Latin-font runs, which LibreOffice draws in Noto Sans CJK; the guide's font written on the body (reported) changes which Latin font such a run names, so some characters are drawn in Noto Sans CJK in one drawing and in a fallback Latin face in the other"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "IEEE-Conference", "list_levels_flattened", 1,
     "the level-3 heading “三.2.2 TAPEX”, whose words stood after its number's tab in the original, is set as IEEE-Conference sets a level-3 heading, its number drawn against its words (“三.2.2TAPEX”, page 17 looked at), so its words are read at the level's edge; the figure of TAPEX's pre-training now stands in the text, scaled to the column, above its caption (reported), and lies over no line"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "IEEE-Conference", "no_longer_centred", 2,
     "“第五章 结论” and “表 1 哈哈哈哈” stand in a column of the guide's two columns (reported), where they measure by the column; the figure captions, taken out of their text boxes into the text (reported), stand centred in the column"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "IEEE-Conference", "paragraphs_moved", 1,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "IEEE-Conference", "words_added", 21,
     "IEEE-Conference sets the headings in small capitals and runs the level-3 headings' numbers into their words (“.2.1BART:”), the reference list's heading “参考文献” is read a character at a time, and the references' page ranges and a few sentences break at other characters; every word is drawn"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "IEEE-Conference", "words_lost", 10,
     "IEEE-Conference sets the headings in small capitals and runs the level-3 headings' numbers into their words (“.2.1BART:”), the reference list's heading “参考文献” is read a character at a time, and the references' page ranges break at other characters; every word is drawn"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "MLA", "lines_made_headings", 1,
     "the list item “2. 对象名字：…” is drawn as the list's other items are, its text after its label; its one line ends about as far from the right margin as the list's indent sets it from the left, so it measures centred: it is set as the author set it, no heading (pages 27–28 looked at)"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "MLA", "near_empty_pages", 2,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines stand alone before the break: the fix writes no break and moves no text (page 8: the contents' last entries; page 45)"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "MLA", "newly_centred", 1,
     "the contents heading “目录” is centred on its page in both drawings (at 297.8 pt of the original's A4 page, at 306 pt of the copy's Letter one); the comparison's column for the original's front matter lies off the page's middle, so it reads the heading as not centred there: the fix writes no alignment on it"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "MLA", "paragraphs_moved", 8,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "MLA", "words_added", 12,
     "the references' page ranges (“467-479.”) and LaTeX code words (“\\texttt{Input}”) break at other characters in the copy's text width, and the contents' heading “目录” is drawn as one word in one drawing and spaced in the other; every character is drawn"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx", "MLA", "words_lost", 7,
     "the references' page ranges (“467-479.”) and LaTeX code words (“\\texttt{Input}”) break at other characters in the copy's text width, and the contents' heading “目录” is drawn as one word in one drawing and spaced in the other; every character is drawn"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "fonts_changed", 6,
     "the converted equations keep their math font and are drawn in DejaVu Math as in the original; what is left: the declaration page (page 2), whose text the PDF converter turned into characters no installed font draws (read “1��”, “x�”), takes the guide's body font, which the fix reports, and those characters fall back to DejaVu Serif where they fell back to DejaVu Sans; and single Chinese characters (“节”, “点”) read in the original off a contents line, in the copy off a heading the guide formats (traced no further)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "list_levels_flattened", 8,
     "the measures listed under the heading (“平均路径长度”, “聚类系数”) keep their place, their bullets 24.7 pt right of the margin on page 23 of the copy (19.7 pt on the original's page 18); the numbered heading above them (“2.3.1 宏观属性”), which the comparison takes for the list's first level, is set as the guide's heading and moves right of them (page 23 read)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "newly_centred", 1,
     "“1.2.1 秀丽隐杆线虫（C. elegans）神经连接组研究历史” is numbered by the headings' own chain at the level of its Heading 5 lines and is formatted as they are, the guide's level 5 (indented, bold italic), which its comment says; set in by its number's indent and the guide's, its one short line measures centred to the comparison"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "no_longer_centred", 6,
     "the thesis's list headings (“插图清单”, “ABSTRACT”) are formatted as the guide's headings, which the fix reports; the thesis's title over the Chinese abstract (“秀丽隐杆线虫的神经系统发育研究”, page 3) is left as its author set it, centred by its style with the style's small right indent: on the guide's Letter page with even margins that indent draws it 3 pt left of the page's middle, where the original's uneven A4 margins brought it to the middle; it stands centred over the abstract heading as before (page 3 looked at)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "page_numbers", 3,
     "the fix leaves the paper's own page numbers, PAGE fields in text boxes of its footers, as they are and says so, so no page shows two; the comparison reads the chapter numbers of the running heads (“第 1 章”, “第 2 章”) on the pages each reflowed chapter now spans as page numbers, and the front matter's roman numbers fall on other pages as the text reflows (“VI” on page 10 after “I” on page 4)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "paragraphs_moved", 30,
     "the body reflows into the guide's double spacing: paragraphs move across the pages, the English abstract with its title, its text and its keywords line still on one page (page 4 looked at); nothing is lost and the paper's own breaks stand"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "words_added", 7,
     "open, no issue mends it yet: the 𝜌 of equation (1-1) is drawn as an empty box (read “�”) once the guide's line spacing and first-line indent are written on its line, while its run keeps its font and size as the author left them; the rest: the converted equations are drawn as text, their math italic letters and brackets (“(𝑤”, “)”) split by pdftotext wherever the reflowed line breaks them, so the pieces differ"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "words_lost", 28,
     "open, no issue mends it yet: the 𝜌 of equation (1-1) is drawn as an empty box (read “�”) once the guide's line spacing and first-line indent are written on its line, while its run keeps its font and size as the author left them; the rest: the converted equations are drawn as text, their math italic letters and brackets (“(𝑤”, “)”) split by pdftotext wherever the reflowed line breaks them, so the pieces differ"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "columns_changed", 5,
     "IEEE-Conference sets the text in two columns (reported): the thesis's centred headings that spanned the page (“ABSTRACT”, “第 1 章 绪论”, “参考文献”) are drawn centred in a column; the cover keeps its one column"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "fonts_changed", 9,
     "the converted equations keep their math font and are drawn in DejaVu Math as in the original; what is left: the declaration page (page 2), whose text the PDF converter turned into characters no installed font draws (read “1��”, “x�”), takes the guide's body font, which the fix reports, and those characters fall back to DejaVu Serif where they fell back to DejaVu Sans; and single Chinese characters (“节”, “点”) read in the original off a contents line, in the copy off a heading the guide formats (traced no further)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "labels_changed", 1,
     "the converted thesis numbers its headings as typed text (“2.4.4”) set apart from the heading's words by a tab; under the guide's spacing the number and its heading are drawn on one line, where the comparison reads no label"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "labels_vanished", 1,
     "a citation “[14]” that the original draws at the start of a line stands inside the line in the copy, whose two columns wrap the sentence elsewhere; it is a citation, not a label, and its words are all there"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "list_levels_flattened", 1,
     "IEEE-Conference runs the level-3 heading “2.4.4 计算工作流优化…” into its text after its number, so its left edge is the number's; the list under it keeps its step"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines (page 15: “∑ 𝑖 ≠ 𝑗 / (𝑤𝑖𝑗”) stand alone before the break: the fix writes no break and moves no text"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "no_longer_centred", 3,
     "the thesis's list headings (“插图清单”, “ABSTRACT”) are formatted as the guide's headings, which the fix reports; under IEEE-Conference's two columns a line that spanned the page stands in a column"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "page_numbers", 1,
     "the copy numbers its pages as the original does, in the footers' own text boxes, which the fix does not touch: the front matter in roman numerals (page 6 shows “IV”), then the text from 1 (page 10); under the guide's two columns a contents entry's page number (“7”, after “2.4.3 节点控制分类…”) comes to stand in the top line of page 6, and the comparison reads it as that page's number (pages 6 and 10 looked at)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "paragraphs_moved", 6,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "words_added", 8,
     "the converted equations, in their math font, and the declaration page's text that the PDF converter mangled (“AM•�Bt£1t*:”) are drawn as text, and pdftotext splits and joins their pieces (“∑𝑖≠𝑗(𝑤𝑖𝑗”, “𝜌𝑊”) wherever the guide's two columns break the lines, so the pieces differ; four contents lines are read without the page number after their leader (traced no further), and the guide's small-capital headings are read as a capital and the rest apart; every letter is drawn"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "words_lost", 19,
     "the converted equations, in their math font, and the declaration page's text that the PDF converter mangled (“AM•�Bt£1t*:”) are drawn as text, and pdftotext splits and joins their pieces (“∑𝑖≠𝑗(𝑤𝑖𝑗”, “𝜌𝑊”) wherever the guide's two columns break the lines, so the pieces differ; four contents lines are read without the page number after their leader (traced no further), and the guide's small-capital headings are read as a capital and the rest apart; every letter is drawn"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "fonts_changed", 6,
     "the converted equations keep their math font and are drawn in DejaVu Math as in the original; what is left: the declaration page (page 2), whose text the PDF converter turned into characters no installed font draws (read “1��”, “x�”), takes the guide's body font, which the fix reports, and those characters fall back to DejaVu Serif where they fell back to DejaVu Sans; and single Chinese characters (“节”, “点”) read in the original off a contents line, in the copy off a heading the guide formats (traced no further)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "no_longer_centred", 9,
     "the thesis's centred headings (“ABSTRACT”, “第 1 章 绪论”, the lists' headings “插图清单”, “算法清单”, “附表清单”, the Chinese title) keep the right indent of about 7 pt the PDF converter wrote on them, as in the original, so they are drawn 3.4 pt left of the page's middle (page 5 looked at); measured against the copy's Letter column that is just past the 3 pt the comparison allows: the fix writes no indent or alignment on them"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "page_numbers", 3,
     "the fix leaves the paper's own page numbers, PAGE fields in text boxes of its footers, as they are and says so, so no page shows two; the comparison reads the chapter numbers of the running heads (“第 1 章”, “第 2 章”) on the pages each reflowed chapter now spans as page numbers, and the front matter's roman numbers fall on other pages as the text reflows (“VI” on page 10 after “I” on page 4)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "paragraphs_moved", 26,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "words_added", 3,
     "open, no issue mends it yet: the 𝜌 of equation (1-1) is drawn as an empty box (read “�”) once the guide's line spacing and first-line indent are written on its line, while its run keeps its font and size as the author left them; the rest: the converted equations are drawn as text, their math italic letters and brackets (“(𝑤”, “)”) split by pdftotext wherever the reflowed line breaks them, so the pieces differ"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "words_lost", 26,
     "open, no issue mends it yet: the 𝜌 of equation (1-1) is drawn as an empty box (read “�”) once the guide's line spacing and first-line indent are written on its line, while its run keeps its font and size as the author left them; the rest: the converted equations are drawn as text, their math italic letters and brackets (“(𝑤”, “)”) split by pdftotext wherever the reflowed line breaks them, so the pieces differ"},
    {"paper__Other__chinese-thesis-template-two.docx", "APA-Student", "lines_made_headings", 1,
     "the acknowledgements' heading “致 谢”, centred over running text in the original, is read as a level-1 heading, as its drawn page shows, and set bold as the guide's level-1 headings are; its page is read as no title page, and its text stays running text, not centred (page 1 looked at)"},
    {"paper__Other__chinese-thesis-template-two.docx", "APA-Student", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines stand alone before the break: the fix writes no break and moves no text (page 6: “三 示例段落 / 内容…”)"},
    {"paper__Other__chinese-thesis-template-two.docx", "IEEE-Conference", "words_added", 2,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__Other__chinese-thesis-template-two.docx", "IEEE-Conference", "words_lost", 1,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__Other__chinese-thesis-template-two.docx", "MLA", "near_empty_pages", 2,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines stand alone before the break: the fix writes no break and moves no text (pages 4 and 7)"},
    {"paper__Other__chinese-thesis-template-two.docx", "MLA", "paragraphs_moved", 1,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-thesis-template.docx", "APA-Student", "blank_pages", 1,
     "open, no issue mends it yet: the template's own layout: each chapter starts a new page only because empty paragraphs fill the rest of the page (ten after chapter 1's headings, no break), and each chapter is a chain of keep-with-next headings; on the shorter Letter page with APA's double-spaced headings chapter 1's padding runs onto page 16 and chapter 2's chain moves to page 17, so page 16 holds only empty paragraphs (with keep-with-next off, the chain sits on that page); the fix keeps a page its author began by padding alone with a break only where its estimate of the lines sees the padding reach the page's foot, and it reads the template's Chinese lines shorter than LibreOffice draws them, so it sees chapter 1's padding end short of the page and writes no break before chapter 2"},
    {"paper__Other__chinese-thesis-template.docx", "APA-Student", "near_empty_pages", 1,
     "the template's own layout: the English abstract's page is filled with empty paragraphs down to its keywords line, with no break; on the guide's shorter Letter page with its spacing the keywords and their padding run onto the next page, so the abstract's page holds its heading and one line; the cover, in sections of its own, keeps its A4 page whole"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "fonts_changed", 58,
     "the template's headings (“XFlex”) are formatted as IEEE headings, which the fix reports, in the guide's font and italic for their level"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "near_empty_pages", 1,
     "the template's references page holds only its heading, set on its page by the break the fix writes before it (the template put it there by empty paragraphs alone), and the acknowledgement heading (page 13: “参考文献 / 致谢”), which the template's padding under the empty list put on a page of its own, is drawn low in the left column, as that padding no longer fills a page under the guide's two columns; every line is drawn"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "no_longer_centred", 3,
     "the template's “ABSTRACT” heading is formatted as an IEEE heading, which the fix reports, and stands in a column of the two; the cover's date line, which the fix leaves centred as it was, is read against the guide's wider text area, whose centre the cover's 0.2″ gutter keeps off the page's, as no longer centred (traced no further)"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "words_added", 5,
     "the table of contents' page numbers change with the two columns (an entry's number is drawn apart from its leader dots in one drawing and close up in the other), and the heading “XFlex”, set in the guide's small capitals, reads as “XF” “LEX”; every word is drawn"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "words_lost", 4,
     "the table of contents' page numbers change with the two columns: an entry's number is drawn apart from its leader dots in one drawing and close up in the other"},
    {"paper__Other__chinese-thesis-template.docx", "MLA", "near_empty_pages", 2,
     "the template's own layout: the English abstract's page is filled with empty paragraphs down to its keywords line, with no break, and the contents run to the last line of their page; on the guide's shorter Letter page with double spacing the keywords with their padding, and the contents' last two entries, run onto a page of their own; the cover, in sections of its own, keeps its A4 page whole"},
    {"paper__Other__chinese-thesis-wps.docx", "APA-Student", "newly_centred", 1,
     "the first line of a body paragraph with the guide's first-line indent (“安全性从运动员…”) ends short of the margin where the next character may not begin a line, so its gaps on both sides come out equal and it measures centred; it is set flush left with an indent"},
    {"paper__Other__chinese-thesis-wps.docx", "APA-Student", "words_added", 4,
     "the thesis's tables repeat their header rows (“标度 含义”, “流行度 包容性 … 安全性”) on each page they run onto; under the guide's spacing the tables break across pages elsewhere than in the original, so those rows are drawn fewer or more times; every cell is drawn"},
    {"paper__Other__chinese-thesis-wps.docx", "APA-Student", "words_lost", 6,
     "the thesis's tables repeat their header rows (“标度 含义”, “流行度 包容性 … 安全性”) on each page they run onto; under the guide's spacing the tables break across pages elsewhere than in the original, so those rows are drawn fewer or more times; every cell is drawn"},
    {"paper__Other__chinese-thesis-wps.docx", "IEEE-Conference", "labels_changed", 1,
     "two entries begin with the same words (“[2] INTERNATIONAL OLYMPIC COMMITTEE.” and “[13] INTERNATIONAL OLYMPIC COMMITTEE.”): the comparison keys a label by the words after it, and in two columns the pages are read with [13] before [2]; every entry keeps its typed number"},
    {"paper__Other__chinese-thesis-wps.docx", "IEEE-Conference", "labels_vanished", 1,
     "the reference entry [13] keeps its number, drawn apart from its text “INTERNATIONAL OLYMPIC COMMITTEE.” at the hanging indent in the narrower column, so the label stands before other words than in the original; every entry keeps its number"},
    {"paper__Other__chinese-thesis-wps.docx", "IEEE-Conference", "words_added", 5,
     "the thesis's tables repeat their header rows (“标度 含义”, “流行度 包容性 … 安全性”) on each page they run onto; under the guide's spacing the tables break across pages elsewhere than in the original, so those rows are drawn fewer or more times; every cell is drawn"},
    {"paper__Other__chinese-thesis-wps.docx", "IEEE-Conference", "words_lost", 34,
     "the thesis's tables repeat their header rows (“标度 含义”, “流行度 包容性 … 安全性”) on each page they run onto; under the guide's spacing the tables break across pages elsewhere than in the original, so those rows are drawn fewer or more times; every cell is drawn"},
    {"paper__Other__chinese-thesis-wps.docx", "MLA", "newly_centred", 1,
     "the first line of a body paragraph with the guide's first-line indent (“安全性从运动员…”) ends short of the margin where the next character may not begin a line, so its gaps on both sides come out equal and it measures centred; it is set flush left with an indent"},
    {"paper__Other__chinese-thesis-wps.docx", "MLA", "words_added", 5,
     "the thesis's tables repeat their header rows (“标度 含义”, “流行度 包容性 … 安全性”) on each page they run onto; under the guide's spacing the tables break across pages elsewhere than in the original, so those rows are drawn fewer or more times; every cell is drawn"},
    {"paper__Other__chinese-thesis-wps.docx", "MLA", "words_lost", 50,
     "the thesis's tables repeat their header rows (“标度 含义”, “流行度 包容性 … 安全性”) on each page they run onto; under the guide's spacing the tables break across pages elsewhere than in the original, so those rows are drawn fewer or more times; every cell is drawn"},
    {"paper__Other__chinese-translation-wps.docx", "APA-Student", "lines_made_headings", 2,
     "the survey's section headings are typed plain at the text's size, their numbers typed (“2.1以信息为中心的网络范式”) or drawn by Word numbering; they head their sections on the drawn pages and take the guide's heading look, bold, which the fix reports and each heading's comment says (page 4 looked at)"},
    {"paper__Other__chinese-translation-wps.docx", "APA-Student", "paragraphs_moved", 17,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-translation-wps.docx", "APA-Student", "words_added", 5,
     "the translation's citations (“[111]”, “[54]”) and list labels (“(iii)”) break apart from their words at other line ends; every character is drawn"},
    {"paper__Other__chinese-translation-wps.docx", "IEEE-Conference", "captions_parted", 1,
     "open, no issue mends it yet: “图 1 描述了…” is a sentence of the text that names Figure 1, which the comparison reads as its caption; Figure 1's picture lies over an empty table drawn with it (the diagram's rules are the table's cell borders), so the fix leaves it floating and says so in a comment: scaled to the column, the picture stands at the top of the table's room, its caption “图。 1.基本的 ICN 内容分发模型。” under that room in the same column, and the sentence below it, apart from the picture (page 7 looked at); the other ten figures are set in the line of their column with their captions under them"},
    {"paper__Other__chinese-translation-wps.docx", "IEEE-Conference", "columns_changed", 10,
     "IEEE-Conference sets the text in two columns (reported): the figures, floating pictures across the page, are set in the line of their column, scaled to it, with their captions centred under them (reported; Figure 1, left floating over its table, is scaled in its column), so the centred captions (“图。 1.基本的 ICN 内容分发模型。”) read as drawn in a column; each stands centred under its picture (pages 7, 8 and 24 looked at)"},
    {"paper__Other__chinese-translation-wps.docx", "IEEE-Conference", "near_empty_pages", 2,
     "the paper's own page breaks stand; under the guide's spacing the text before one runs a line or a few past a page, so those lines stand alone before the break (pages 4 and 10: on page 10 the last line of section 3.1's paragraph, “在大多数 ICN 体系结构中，内容本身”, before the section break that puts Figure 3 on page 11): the fix writes no break and moves no text"},
    {"paper__Other__chinese-translation-wps.docx", "IEEE-Conference", "labels_parted", 1,
     "“表1列出了针对ICN内容安全的攻击和对策的工作汇编。” is a sentence of the text that names Table 1, not its caption: in the copy's first column of page 16 it stands under the table it names, at the column's foot (page 16 looked at)"},
    {"paper__Other__chinese-translation-wps.docx", "IEEE-Conference", "newly_centred", 1,
     "“Zhang 等人所述。 [128]。” is the last line of a paragraph of running text, standing alone at its height; in the narrower column of the copy's two columns it measures centred: the paragraph is set as the text is"},
    {"paper__Other__chinese-translation-wps.docx", "IEEE-Conference", "page_numbers", 2,
     "“4” on page 16 and “6” on page 27 are the numbers Word's numbering draws before the section headings “路由器中的安全性” and “挑战和未来展望”, which the copy sets at the top of a column as the guide's headings; the comparison reads each number standing apart as a page number (pages 16 and 27 looked at)"},
    {"paper__Other__chinese-translation-wps.docx", "IEEE-Conference", "paragraphs_moved", 5,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-translation-wps.docx", "IEEE-Conference", "words_added", 22,
     "the translation's citations (“[117, 121]”, “[7-9]”) and the surveyed attacks' labels break at other places in the narrower column, and the headings are set in small capitals; every character is drawn"},
    {"paper__Other__chinese-translation-wps.docx", "IEEE-Conference", "words_lost", 14,
     "the translation's citations (“[117, 121]”, “[7-9]”) and the surveyed attacks' labels break at other places in the narrower column, and the headings are set in small capitals; every character is drawn"},
    {"paper__Other__chinese-translation-wps.docx", "MLA", "captions_parted", 1,
     "“图 1 描述了…” is a sentence of the text that names Figure 1, not its caption: the figure's caption “图。 1.基本的 ICN 内容分发模型。” stands under its picture as in the original, both on page 8 (looked at); double-spaced, the text between them and that sentence is taller, so the sentence stands lower under the picture, which the comparison reads as apart from it"},
    {"paper__Other__chinese-translation-wps.docx", "MLA", "near_empty_pages", 2,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines stand alone before the break: the fix writes no break and moves no text (page 37)"},
    {"paper__Other__chinese-translation-wps.docx", "MLA", "paragraphs_moved", 20,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-translation-wps.docx", "MLA", "words_added", 5,
     "the translation's citations (“[111]”, “[54]”) and list labels (“(iii)”) break apart from their words at other line ends; every character is drawn"},
    {"paper__Other__spanish-thesis-draft.docx", "APA-Student", "lines_made_headings", 1,
     "“Bibliografía” heads the reference list (its two entries under it, page 6 looked at) and takes the guide's reference-heading look, bold and centred, which the fix reports; the comparison, which knows the English names of that heading, counts the Spanish one as a line made a heading"},
    {"paper__Other__spanish-thesis-draft.docx", "IEEE-Conference", "words_added", 1,
     "the red guidance line's link “https://www.fi.upm.es/?pagina=2031” breaks at the “?” in the original and stands on one line in the copy's narrower column, under the guide's font; every word of it is drawn (page 1 looked at)"},
    {"paper__Other__spanish-thesis-draft.docx", "IEEE-Conference", "words_lost", 2,
     "the red guidance line's link “https://www.fi.upm.es/?pagina=2031” breaks at the “?” in the original and stands on one line in the copy's narrower column, under the guide's font; every word of it is drawn (page 1 looked at)"},
    {"paper__Other__style-reference-document.docx", "APA-Student", "near_empty_pages", 1,
     "the style reference document is a list of one paragraph per style; APA-Student sets the title page on a page of its own (reported), so “Title” and its byline stand on page 1 and “Abstract” opens page 2, where the document holds no more than its heading"},
    {"paper__Other__style-reference-document.docx", "APA-Student", "paragraphs_moved", 1,
     "APA-Student sets the title page on a page of its own (reported): “Abstract”, which followed “Title” on the document's one page, opens page 2"},
    {"paper__Other__style-reference-document.docx", "IEEE-Conference", "words_added", 2,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__Other__style-reference-document.docx", "IEEE-Conference", "words_lost", 1,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__Other__uk-thesis-template-sample.docx", "APA-Student", "block_indents_lost", 7,
     "the template sets mirrored margins (1.58″ inside, 0.79″ outside), so its odd pages stand 56.7 pt right of its even ones, and the comparison, which reads one left edge for the whole paper, takes the text of the odd pages (“See rules in the MARP: …” on page 5, the contents' entries on page 7) for blocks set in; under the guide's equal margins every page has one edge, and each of these paragraphs stands at the margin as in the original (pages 5 and 7 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "APA-Student", "fonts_changed", 2,
     "the original draws the table of page 22 over the bullet list under it (“Bullet Style for bullet points”, “o Bullet Level 2”), and pdftotext reads the table's word “Text” in the font of the Courier New “o” the list's second level draws at its place; the copy draws the table and the list apart, and no text of the paper is set in a monospaced font (page 22 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "APA-Student", "newly_centred", 3,
     "a body paragraph's first line under the guide's first-line indent (“Some students find Excel using…”) ends short of the margin where its next word would not fit, so its gaps on both sides come out equal and it measures centred; it is set flush left with an indent; and the list of tables' title “List of Tables”, centred by its style in both drawings, stands on an even page of the original's mirrored margins, whose text is set further left, so the comparison, reading one left edge for the whole paper, reads the original's line as off-centre (page 8 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "IEEE-Conference", "block_indents_lost", 5,
     "the template sets mirrored margins (1.58″ inside, 0.79″ outside), so its odd pages stand 56.7 pt right of its even ones, and the comparison, which reads one left edge for the whole paper, takes the text of the odd pages (“See rules in the MARP: …” on page 5, the contents' entries on page 7) for blocks set in; under the guide's equal margins every page has one edge, and each of these paragraphs stands at the margin as in the original (pages 5 and 7 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "IEEE-Conference", "fonts_changed", 2,
     "the original draws the table of page 22 over the bullet list under it (“Bullet Style for bullet points”, “o Bullet Level 2”), and pdftotext reads the table's word “Text” in the font of the Courier New “o” the list's second level draws at its place; the copy draws the table and the list apart, and no text of the paper is set in a monospaced font (page 22 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "IEEE-Conference", "labels_parted", 1,
     "“Table 3.1 This is the caption…” on page 8 is the one entry of the list of tables (a contents field's line under “List of Tables”), no caption: in the guide's narrower column its page number “17” wraps onto a line of its own, the paper's own page break follows, and it heads nothing (page 8 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "IEEE-Conference", "list_levels_flattened", 1,
     "the contents keep their levels' steps in the copy (45.5, 57.4 and 69.6 pt on page 7, as 113.5, 125.4 and 137.6 pt in the original): the original's mirrored margins set its odd pages 56.7 pt right of its even ones, and the comparison, which reads one edge for the whole paper, misplaces the levels there; no entry moved (page 7 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "IEEE-Conference", "newly_centred", 1,
     "the list of tables' title “List of Tables”, centred by its style in both drawings, stands on an even page of the original's mirrored margins, whose text is set further left, so the comparison, reading one left edge for the whole paper, reads the original's line as off-centre (page 8 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "IEEE-Conference", "paragraphs_moved", 1,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__uk-thesis-template-sample.docx", "IEEE-Conference", "words_added", 48,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn; the contents' page numbers change with the pages"},
    {"paper__Other__uk-thesis-template-sample.docx", "IEEE-Conference", "words_lost", 28,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn; the contents' page numbers change with the pages"},
    {"paper__Other__uk-thesis-template-sample.docx", "MLA", "block_indents_lost", 7,
     "the template sets mirrored margins (1.58″ inside, 0.79″ outside), so its odd pages stand 56.7 pt right of its even ones, and the comparison, which reads one left edge for the whole paper, takes the text of the odd pages (“See rules in the MARP: …” on page 5, the contents' entries on page 7) for blocks set in; under the guide's equal margins every page has one edge, and each of these paragraphs stands at the margin as in the original (pages 5 and 7 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "MLA", "fonts_changed", 2,
     "the original draws the table of page 22 over the bullet list under it (“Bullet Style for bullet points”, “o Bullet Level 2”), and pdftotext reads the table's word “Text” in the font of the Courier New “o” the list's second level draws at its place; the copy draws the table and the list apart, and no text of the paper is set in a monospaced font (page 22 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "MLA", "newly_centred", 9,
     "not a fault: the front matter's headings (“Declaration”, “Acknowledgements”, “List of Tables”, “List of Abbreviations and Acronyms”) are centred in the original too, over the text of pages that the template's mirrored margins (1.58″ inside, 0.79″ outside) set off the page's middle, and stand in the middle of the copy's equal margins (page 6 looked at); the other five are one-line paragraphs (“Some students find Excel …”, “Heading 1 – No number is used …”, the dedication style's sample) that start at the guide's first-line indent or the style's own and end about as far from the right edge, so the comparison reads them as centred while they are set flush left (page 14 looked at)"},
    {"paper__Other__uk-thesis-template-sample.docx", "MLA", "pictures_over_text", 1,
     "the appendix's heading “Heading 2 – No Number” is drawn close over the figure caption “Figure 5: …” that ends the page above it, the two lines touching at their descenders and ascenders; both are read whole"},
};

// The generated paper has no file in the corpus, so each place that would open one compares with
// this name first: share_of counts it as size 0, and Shard writes its bytes itself. The name does
// not begin with "paper__", so guide_of gives "" for it and Shard sets its own guide by hand. It
// must keep its five-letter ".docx" ending, which Shard cuts off by length when it names the drawn
// pages.
constexpr const char* kSamplePaper = "generated__sample-paper.docx";

// "paper__APA-Student__x.docx" -> "APA-Student"; "" for other names.
std::string guide_of(const std::string& name) {
    // The prefix is 7 characters long, which is the 7 used as the start position in the two lines
    // below. If the prefix changes, all three must change together, and so must the filter in
    // paper_names.
    if (!name.starts_with("paper__")) return "";
    // The search starts behind the prefix, since the "__" of "paper__" itself would otherwise be
    // found first. In "paper__APA-Student__x.docx" the guide takes positions 7 to 17, so the next
    // "__" is found at 18.
    const std::size_t end = name.find("__", 7);
    // With the end at 18 this takes 18 - 7 = 11 characters, "APA-Student". A guide's name may hold
    // single hyphens, as here, but no double underscore, where it would be cut. A name with the
    // prefix and no second "__" has no guide to give and yields "", as a name without the prefix
    // does.
    return end == std::string::npos ? "" : name.substr(7, end - 7);
}

// The guides a document is fixed under: its own, APA-Student, MLA and
// IEEE-Conference (a student is often asked for another style than the one
// the paper was written in).
std::vector<std::string> guides_for(const std::string& own) {
    // The paper's own guide comes first and is taken as it stands, without a check against a list
    // of guides: for "paper__Other__x.docx" it is "Other", and that word goes on to --spec in
    // Shard.
    std::vector<std::string> out{own};
    // The comparison keeps a guide from being listed twice, which would fix and draw the same copy
    // twice and write two rows under one key. The own guide "MLA" gives MLA, APA-Student,
    // IEEE-Conference: three runs. "IEEE-Journal" is none of the three, so it gives four. A
    // comparison of std::string with const char* compares the characters here, not the addresses.
    for (const char* g : {"APA-Student", "MLA", "IEEE-Conference"})
        if (own != g) out.push_back(g);
    // The result holds three or four guides and is never empty, so each paper is fixed at least
    // three times. That number multiplies the whole cost of the test: a guide added to the loop
    // above adds one program run and one drawn copy for nearly every paper.
    return out;
}

// The papers in a fixed order: the corpus's, then the generated one.
std::vector<std::string> paper_names() {
    // The position of a name in this list is its identity in share_of and Shard. Each share works
    // the list out for itself, so all of them must arrive at the same names in the same order;
    // otherwise a paper could be drawn by two shares or by none.
    std::vector<std::string> names;
    // The directory comes from corpus_dir(), the same call that why_skip, share_of and Shard make,
    // so the names collected here are looked up again in the place they were found. The list holds
    // bare file names, and those callers put the directory in front once more.
    const fs::path dir = corpus_dir();
    // Without the directory the loop is passed over and the list holds the generated paper alone.
    // That can happen when why_skip lets the test go on because the corpus is required; the
    // results then hold no row of a corpus paper, and KnownDifferences reports each such row of
    // KNOWN as gone instead of passing quietly.
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir)) {
            // The file name alone is kept, without the directory, because it ends up as the first
            // column of the results and has to equal the document in KNOWN on any machine,
            // wherever the corpus lies there.
            const std::string name = e.path().filename().string();
            // Both conditions are needed. The prefix leaves out other documents of the corpus, and
            // the extension leaves out files that merely lie beside a paper under the same name,
            // such as notes in another format. The extension is compared exactly, so a name ending
            // in ".DOCX" is not taken.
            if (name.starts_with("paper__") && e.path().extension() == ".docx") names.push_back(name);
        }
    // The order in which a directory is listed is not specified and may differ between two runs.
    // Sorting by name makes the list the same for each share, and share_of relies on that where
    // two papers have the same size.
    std::sort(names.begin(), names.end());
    // Added after the sorting so that it stands last whatever the corpus holds. The list is thus
    // never empty, even without a corpus, and the positions of the corpus papers do not depend on
    // this name.
    names.push_back(kSamplePaper);
    // The positions in this list, not the names, are what share_of hands back. The list must
    // therefore not be filtered or put in another order between the call of share_of and the use
    // of its result.
    return names;
}

// Gives the reason for skipping, or "" when the test can run; both callers test for the empty
// string. Shard and KnownDifferences must ask the same question: if Shard skipped and
// KnownDifferences did not, the latter would look for results that were not written. The order of
// the checks decides which reason is named: the build first, then the corpus, then the drawing
// tools.
std::string why_skip() {
#ifdef MQ_UNDER_SANITIZER
    // The rest of the function is compiled out in such a build, so neither the corpus nor
    // LibreOffice is looked for. EachKnownDifferenceGivesItsReason does not call this function and
    // runs under the sanitizers too, as it reads only the table.
    return "the corpus render test runs in the release build only";
#else
    // A missing corpus is a reason to skip only where it is not required. Where corpus_required()
    // is true this check falls through, the test runs without the papers, and KnownDifferences
    // then fails on the rows of KNOWN that no longer occur. A required corpus can thus not go
    // missing behind a green, skipped test.
    if (!fs::is_directory(corpus_dir()) && !mq::testing::corpus_required())
        return "no corpus at " + corpus_dir().string() + " (set MQ_CORPUS_DIR)";
    // The last word belongs to the drawing support, which names what it lacks. Its string is
    // handed on unchanged: an empty one means that this function too returns "", and the tests go
    // ahead.
    return render::unavailable_reason();
#endif
}

// Where a developer finds the pages drawn side by side.
fs::path artifacts_dir() { return fs::path(MQ_RUNTIME_DIR) / "artifacts" / "render"; }

// The place where Shard leaves its files and KnownDifferences picks them up. The two run as
// separate tests, possibly in separate processes, and share nothing but these files, so both must
// be started with the same MQ_RENDER_RESULTS, or both without it.
fs::path results_dir() {
    // Read at each call and not stored, which is cheap beside drawing a paper. The value must not
    // change between two calls within one test, as Shard asks for the directory several times: to
    // name its output file, to create the directory and to write the list of items.
    const char* env = std::getenv("MQ_RENDER_RESULTS");
    // A variable that is set but empty counts as not set. Without that, fs::path("") would be
    // taken and the results would land in whatever directory the test was started in. The second
    // test, *env, is reached only when env is not null.
    return env && *env ? fs::path(env) : fs::path(MQ_RUNTIME_DIR) / "corpus-render";
}

// "i/n" of MQ_RENDER_SHARD, or 0/1.
std::pair<int, int> shard() {
    // The number of the share and the number of shares come in one variable, so a share cannot be
    // given without its total. The total alone is given once more in MQ_RENDER_SHARDS, which
    // total_shards reads for the test that gathers the results; the two must agree.
    const char* env = std::getenv("MQ_RENDER_SHARD");
    // These are starting values for sscanf and are not what the fallback returns. For "3" sscanf
    // sets i to 3 and reports one number read, so the last line gives the literal 0 and 1 instead
    // of a half-filled pair.
    int i = 0, n = 1;
    // Shares are counted from 0: "0/4" to "3/4" are the four shares of four, and "4/4" is refused
    // by i < n. The test n > 0 matters to share_of, which makes a list of n loads and picks the
    // least of them, which an empty list does not have. Both numbers must be read, hence the
    // comparison with 2.
    if (env && std::sscanf(env, "%d/%d", &i, &n) == 2 && n > 0 && i >= 0 && i < n) return {i, n};
    // One share out of one is the whole list of papers, so a developer who starts the test by
    // hand, with no variable set, draws everything and gets a single result file, shard-0.tsv.
    // That is also the one file KnownDifferences looks for when MQ_RENDER_SHARDS is not set.
    return {0, 1};
}

// How many result files KnownDifferences has to gather. It must equal the n that the Shard runs
// were given. A smaller number leaves the files of the last shares unread, and their papers' rows
// of KNOWN look gone; a larger one asks for a file that was not written, and the test stops there.
int total_shards() {
    // This is a variable of its own beside MQ_RENDER_SHARD, because the test that gathers the
    // results is not itself a share: it has no index, only a number of files to read.
    const char* env = std::getenv("MQ_RENDER_SHARDS");
    // atoi gives 0 for text that does not begin with a number, so an empty value, a word, "0" and
    // a negative number all end at 1, which matches the 0/1 that shard() falls back to. For "4" it
    // gives 4, and the files read are shard-0.tsv to shard-3.tsv.
    return env && std::atoi(env) > 0 ? std::atoi(env) : 1;
}

// The bytes of a paper's document part: what LibreOffice lays out, so
// about what drawing it takes.
std::uintmax_t text_size(const fs::path& docx) {
    // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
    // endings; a .docx is a zip archive, and a changed byte would spoil its structure.
    std::ifstream in(docx, std::ios::binary);
    // The whole file is taken into memory because read_archive is given the bytes of the archive
    // and not a path, and because the fallback at the end needs the length of the same bytes.
    std::ostringstream bytes;
    // If the file could not be opened nothing is copied, the string stays empty, and the size
    // given in the end is 0. That is no error here: a wrong size makes the shares uneven and
    // changes nothing in what is compared.
    bytes << in.rdbuf();
    // The archive is only weighed at this point. An exception from reading it is caught and
    // dropped, so that one odd file does not stop a share from being worked out; the same paper
    // goes through the fix and the drawing later, and a failure there is reported with its name.
    try {
        // The document part is looked for because a paper's pictures can make its file large
        // without giving LibreOffice much text to lay out. A file of several megabytes with three
        // pages of text should count as a small paper, not as the largest one. The first member of
        // that name decides, and the function returns from inside the loop.
        for (const docx::zip::Member& m : docx::zip::read_archive(bytes.str()))
            if (m.name == "word/document.xml") return m.data.size();
    } catch (const std::exception&) {
    }
    return bytes.str().size();
}

// The papers of share `index` of `of`: the largest first, each to the
// share that holds the least so far, so that the shares take about as long.
std::vector<std::size_t> share_of(const std::vector<std::string>& all, int index, int of) {
    // Each entry pairs a size with the position in `all`. The position has to travel along because
    // the sorting below takes the papers out of list order, and the caller wants positions back.
    std::vector<std::pair<std::uintmax_t, std::size_t>> sized;
    // The generated paper is weighed as 0 since it has no file under corpus_dir(). That places it
    // at the end of the sorted list, where it goes to whichever share is lightest by then. The
    // sizes are worked out for the whole list and not just for this share, because the split
    // depends on all of them.
    for (std::size_t i = 0; i < all.size(); ++i) sized.emplace_back(all[i] == kSamplePaper ? 0 : text_size(corpus_dir() / all[i]), i);
    // Largest first is what makes the simple rule below work: the big papers are spread while all
    // shares are still light, and the small ones fill the gaps. Taken the other way round, the
    // largest paper would come last on top of a share that is already full. The stable sort keeps
    // papers of equal size in list order, so that each share's process sorts them alike.
    std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // One running total for each share, starting at 0. The number of shares must be at least 1,
    // which shard() sees to: with an empty list of loads there would be no least one to choose
    // below.
    std::vector<std::uintmax_t> load(static_cast<std::size_t>(of), 0);
    // Only this share's positions are collected, though the split is worked out for every share.
    // The shares need no word from each other: given the same papers and the same number of
    // shares, each process arrives at the same split and takes its own part of it.
    std::vector<std::size_t> mine;
    // An example with two shares and papers of 300000, 200000, 100000 and 0 bytes: the first goes
    // to share 0 (load 340000), the second to share 1 (240000), the third to share 1 again
    // (380000), and the last to share 0 (380000). Both end at the same load, and each paper has
    // gone to exactly one share.
    for (const auto& [size, i] : sized) {
        // min_element gives the first of several equal loads, so a tie goes to the share with the
        // lowest number, in each process alike. For the very first paper, when all loads are 0,
        // that is share 0, which therefore holds the largest paper.
        const auto least = static_cast<int>(std::min_element(load.begin(), load.end()) - load.begin());
        // The load has to be raised for each paper, whichever share it goes to, or the later
        // choices would differ between the processes. The fixed part keeps short papers from
        // counting as almost nothing: without it a row of them would hardly raise a load and could
        // pile up on one share, although each is fixed and drawn several times.
        load[static_cast<std::size_t>(least)] += size + 40000;  // a paper's own cost beside its text
        // This condition is the only place where the shares' results differ from one another. The
        // shares numbered 0 to `of` - 1 together cover the list with no paper left out and none
        // taken twice. A share may come out empty when there are more shares than papers; Shard
        // then still writes its file.
        if (least == index) mine.push_back(i);
    }
    // Puts the papers back into list order after the order by size. The split is already made, so
    // this changes only the order of the work and of the rows, which makes a share's output easier
    // to read beside the corpus.
    std::sort(mine.begin(), mine.end());
    // These are positions in the list that was passed in. Shard looks them up in that same list,
    // which it holds unchanged.
    return mine;
}

// One row of the results: document, guide, kind, count, an example.
struct Row {
    // The same three fields as in Known, which form the key in KnownDifferences. They are read
    // back from the file, so a tab in one of them would shift the columns behind it; file names,
    // guides and kinds are written there as they are, without one_line.
    std::string document, guide, kind;
    // How many items of the kind were found. Shard writes a row for a kind the drawing comparison
    // found at least once, so a kind that does not occur in a copy has no row at all, not a row
    // with 0. That is how KnownDifferences recognises a listed difference that is gone.
    int count = 0;
    // The first item found of this kind, shortened by one_line, or "(in the XML)" for a difference
    // that was counted in the documents and not in the drawings. It is there for the failure
    // messages and for the placeholder reason of a new row; nothing is compared with it.
    std::string example;
};

// Makes an item fit for one column of one line in the results, where a tab parts the columns and a
// newline ends the row. The string is taken by value, so the caller's item stays whole. Both the
// rows and the list of items go through here, so both show at most 160 bytes of an item.
std::string one_line(std::string s) {
    // A tab left in the text would not upset the rows themselves, where the example is the last
    // column and read_rows takes the rest of the line, but it would add a column to the list of
    // items for anyone who reads it by columns.
    std::replace(s.begin(), s.end(), '\t', ' ');
    // This one is needed for the rows: read_rows goes line by line, so the part of an item after a
    // newline would come back as a row of its own, with a scrap of text as its document and a
    // count of 0. KnownDifferences would then report a new difference in a paper that does not
    // exist.
    std::replace(s.begin(), s.end(), '\n', ' ');
    // The limit is in bytes, and the text is UTF-8, so byte 160 may lie inside a character. The
    // loop below then steps back to that character's first byte. An "é" at bytes 159 and 160 is an
    // example: byte 160 is a continuation byte, n goes to 159, where the first byte stands, and
    // the cut falls before the "é". A text of 160 bytes or fewer is not touched.
    std::size_t n = std::min<std::size_t>(s.size(), 160);
    while (n < s.size() && n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // a whole character
    // n is now either the full length or the start of a character, so the result can be printed to
    // a terminal or pasted into KNOWN without half a character at its end. With Chinese text, at
    // three bytes a character, 160 bytes come to about 53 characters.
    return s.substr(0, n);
}

// Runs in stages: choose this share's papers and put them into a work directory, fix each under
// its guides, draw originals and copies in one batch, compare each copy with its original, and
// write the rows. The test does not judge the differences it finds, which is left to
// KnownDifferences; it fails where a run, a drawing or a result is missing. An assertion that
// fails ends it before the results are written, and the missing file then tells KnownDifferences
// that the share did not finish.
TEST(CorpusRender, Shard) {
    // Skipping comes before anything is created or removed, so a run in an unsuitable build leaves
    // the results of an earlier, suitable one as they are. KnownDifferences asks the same function
    // and skips under the same conditions.
    if (const std::string why = why_skip(); !why.empty()) GTEST_SKIP() << why;
    // index names this share and its files, and `of` is used only to split the list. Both come
    // from one variable, or are 0 and 1 when it is absent or out of range.
    const auto [index, of] = shard();
    // The name must match the one KnownDifferences builds, "shard-" with the number counted from 0
    // and ".tsv". Shares that run side by side write to different files in the same directory, so
    // they need no lock.
    const fs::path out_file = results_dir() / ("shard-" + std::to_string(index) + ".tsv");
    // Makes any missing parent directories as well, and is no error when the directory is already
    // there, as it will be when another share came first.
    fs::create_directories(results_dir());
    // The old result goes before any work is done. If this run stops at an assertion, no file is
    // left, and KnownDifferences says that the share is missing instead of judging the numbers of
    // an earlier run. It is no error if there was no file.
    fs::remove(out_file);
    // Made up front and shared by all shares. The loop that clears old pages further down lists
    // this directory, and the side-by-side pages are written into it. It lies under the build's
    // own directory and not in the work directory, as a developer looks at the pages after the
    // test.
    fs::create_directories(artifacts_dir());

    // work holds the originals, the fixed copies and what the drawing makes of them; streams takes
    // the output of the program runs. Keeping them apart means that no output file of a run can
    // collide with a paper's or a copy's name.
    TempDir work, streams;
    // One fixed copy and all that is needed to compare it later. The drawing is done in one batch
    // after all the fixes, so what a fix reported has to be kept until then; a list of these
    // carries it over.
    struct Fix {
        // paper is the path of the original in the work directory and also the key to originals
        // and original_pdfs below. name is the bare file name of the corpus, which goes into the
        // results and the names of the drawn pages. guide is the one the copy was made under, and
        // copy is the path the program wrote to.
        std::string paper, name, guide, copy;
        // What this one fix said it would change. It differs from guide to guide, so it is kept
        // with each copy and not with the paper: a change that is expected under one guide is a
        // difference under another.
        render::Allowances allowed;
    };
    // Two lists in step: papers[p] is the path of the working file and names[p] the name it has in
    // the corpus. Both get one entry for each paper in the loop below, and the later loops use one
    // index for both, so neither may be added to alone.
    std::vector<std::string> papers, names;
    // The whole list is needed here, not just this share's part, because share_of balances the
    // shares over all papers and gives back positions in exactly this list.
    const std::vector<std::string> all = paper_names();
    // An empty share passes through all the loops without work: there is nothing to fix or to
    // compare, and an empty result file is written in the end, which KnownDifferences accepts as a
    // share without differences.
    for (std::size_t i : share_of(all, index, of)) {
        // Added for either kind of paper, before the branch below decides where its bytes come
        // from.
        names.push_back(all[i]);
        // The work file keeps the corpus name, so that a message from a tool that names its input
        // can be matched to a paper. The copies are called "copy" and a number, which neither a
        // "paper__" name nor the generated one can equal.
        const std::string path = work / all[i];
        // The generated paper is written out from memory in binary mode, so that its archive bytes
        // stay as they are. The others are copied, so that the program and LibreOffice work in the
        // temporary directory, and any file a tool leaves beside its input does not land in the
        // corpus. copy_file throws if the source cannot be read, which fails the test at once.
        if (all[i] == kSamplePaper)
            std::ofstream(path, std::ios::binary) << ::mq::testing::sample_paper_docx();
        else
            fs::copy_file(corpus_dir() / all[i], path);
        // From here on the path in the work directory stands for the paper, whichever way it came
        // there: the fix reads it, the batch draws it, and the maps of originals are keyed by it.
        papers.push_back(path);
    }

    // The order of this list is kept to the end: the copies are drawn in it, and the comparison
    // finds the drawing of fixes[k] by its position behind the papers. Nothing may be removed from
    // the list or sorted in it once the batch has been put together.
    std::vector<Fix> fixes;
    // Goes by index and not by element because the path and the name of a paper stand in two
    // lists.
    for (std::size_t p = 0; p < papers.size(); ++p) {
        // The generated paper's name carries no guide, so it is treated as an APA-Student paper
        // here. As guides_for does not list a guide twice, it is fixed three times: under
        // APA-Student, MLA and IEEE-Conference. A corpus paper that names a fourth guide, such as
        // IEEE-Journal, is fixed four times.
        const std::string own = names[p] == kSamplePaper ? "APA-Student" : guide_of(names[p]);
        // Each guide starts from the same original and not from the copy of the guide before, so
        // the differences of a row belong to one guide alone, and the order of the guides does not
        // matter to the results.
        for (const std::string& guide : guides_for(own)) {
            // The number is the count of copies kept so far. When a run finds nothing to change,
            // no entry is added, and the next run uses the same number again; that is harmless, as
            // no kept copy has that name. Once a copy is kept the count goes up, so two kept
            // copies cannot share a file.
            const std::string copy = work / ("copy" + std::to_string(fixes.size()) + ".docx");
            // Runs the program as a user would, through its command line, and not by calling the
            // library, so that the options, the summary and the written file are tested together.
            // --json makes the output readable below, and --out keeps the original from being the
            // file that is written. The outputs are named after the same number as the copy, in
            // their own directory.
            const RunResult r = run_program({"fix", papers[p], "--spec", guide, "--json", "--out", copy},
                                            streams.path(), "fix" + std::to_string(fixes.size()), 60s);
            // judge gives an empty text for a run that is in order, and comparing it with "" puts
            // its complaint into the failure message. It comes before the check of the status,
            // since what it says about a run tells more than a bare number. An assertion is used
            // and not an expectation, as the code below reads the output of this very run.
            ASSERT_EQ(judge(r), "") << names[p] << " --spec " << guide;
            // A status other than 0 stops the test, with the program's error output in the
            // message. The paper and the guide are named because the command line alone would show
            // paths in a temporary directory.
            ASSERT_EQ(r.status, 0) << names[p] << " --spec " << guide << ": " << r.err;
            // Text that is not JSON makes parse throw, which fails the test, so the program must
            // print nothing else to its standard output. The value is const, and the keys read
            // from it below, "mode" and "summary", have to be there: a lookup in a const object
            // does not add a missing key.
            const json doc = json::parse(r.out);
            // The copy's file must not be touched before this point, as there may be none. Such a
            // paper has no row for this guide in the results; if KNOWN lists one, KnownDifferences
            // reports it as gone. The original is still drawn in the batch, even when none of its
            // guides changed anything.
            if (doc["mode"] != "fix") continue;  // nothing to change: no copy
            // The comparison must not count a change the fix announced as a difference. Taking the
            // allowances from the program's own summary, and not from a list kept in this test,
            // means that a change which is made but not reported still shows up as a difference.
            render::Allowances allowed = render::Allowances::from_summary(doc["summary"]);
            // Takes in what the comments in the copy say, so it needs the written file and has to
            // follow the check of the mode. It adds to the allowances read from the summary; the
            // order is fixed, as the line above creates the object that this one extends.
            allowed.add_comments(copy);
            // The values are given in the order of the members of Fix. The allowances are moved
            // since they are not used again here; the names and paths are copied, because the
            // paper's are needed for the next guide. This push also raises the number under which
            // the next copy and its outputs are filed.
            fixes.push_back({papers[p], names[p], guide, copy, std::move(allowed)});
        }
    }

    // The papers once each, then the copies, in one soffice run.
    std::vector<std::string> docs = papers;
    // Appending in the order of fixes is what ties a drawing to its copy. With three papers and
    // five copies the documents are numbered 0 to 7: the papers are 0 to 2, and copy k is number 3
    // + k.
    for (const Fix& f : fixes) docs.push_back(f.copy);
    // The starting of the office program is paid once for the whole share, and each original is
    // drawn once although it is compared three or four times. The result is read by position: one
    // entry for each document in the order given, and an empty one where no PDF came out, which
    // the checks below turn into a failure that names the paper.
    const std::vector<std::string> pdfs = render::render_batch(docs, work.path());
    // The drawings of the originals as read, keyed by the path in the work directory, which Fix
    // carries as paper. Reading a drawing once and keeping it saves doing so again for each guide.
    std::map<std::string, render::Drawing> originals;
    // The PDF paths are kept beside the drawings because the side-by-side pages are drawn from the
    // files themselves, while the comparison works on what was read out of them.
    std::map<std::string, std::string> original_pdfs;
    // Only the first papers.size() entries of pdfs belong to the originals. They are all read
    // before the first copy is compared, so an original that could not be drawn stops the test
    // before any comparison is made.
    for (std::size_t p = 0; p < papers.size(); ++p) {
        // Checked before the file is read. An empty path would otherwise go into read_drawing, and
        // the failure would speak of an unreadable file instead of the paper that LibreOffice
        // could not draw. The message uses the corpus name, as the path lies in a directory made
        // for this run.
        ASSERT_FALSE(pdfs[p].empty()) << "LibreOffice drew no PDF of " << names[p];
        // A Drawing is built in two steps, from the PDF here and from the document on the next
        // line. An original and its copy go through the same two steps, so that both sides of the
        // comparison are read alike.
        render::Drawing d = render::read_drawing(pdfs[p]);
        // Is given the document beside the drawing: the PDF has the lines as they fell on the
        // page, while the .docx knows which words form a paragraph. It changes d in place, so it
        // has to run before d is moved into the map.
        render::read_paragraphs(d, papers[p]);
        // Moved and not copied, as a drawing holds the contents of a whole paper. d is empty or
        // unspecified after this line and is not used again; the next turn of the loop makes a new
        // one.
        originals.emplace(papers[p], std::move(d));
        // The same key as in originals, added in the same turn, so that each paper has an entry in
        // both maps. The comparison reads both with at(), which would throw if one were missing.
        original_pdfs.emplace(papers[p], pdfs[p]);
    }

    // Both texts are gathered in memory and written to files after the last comparison. If an
    // assertion stops the loop halfway, no result file appears at all, and half a share cannot be
    // mistaken for a whole one with fewer differences.
    std::ostringstream rows, details;
    // The index is needed twice, for the copy and for the place of its PDF behind those of the
    // papers.
    for (std::size_t k = 0; k < fixes.size(); ++k) {
        // A reference, as a Fix carries its allowances with it. The list is not changed any more,
        // so the reference stays valid for the whole turn.
        const Fix& f = fixes[k];
        // The copies' drawings begin right behind the papers'. This holds because docs was put
        // together as papers first and then the copies in the order of fixes; a document added
        // elsewhere in that list would pair each copy with the wrong drawing.
        const std::string& pdf = pdfs[papers.size() + k];
        // A copy that cannot be drawn is a failure and not a difference: there is nothing to
        // compare, and a row for it could be accepted in KNOWN, where it does not belong. The
        // guide is named along with the paper, because the same paper may draw well under the
        // other guides.
        ASSERT_FALSE(pdf.empty()) << "LibreOffice drew no PDF of the copy of " << f.name << " under " << f.guide;
        // Read anew for each copy and dropped at the end of the turn, unlike the originals, which
        // are kept. At any time one copy's drawing is in memory beside those of the share's
        // papers.
        render::Drawing copy = render::read_drawing(pdf);
        // The copy's paragraphs come from the copy's own document and not from the original's,
        // since the fix may have added, parted or restyled paragraphs.
        render::read_paragraphs(copy, f.copy);
        // The order of the arguments gives the kinds their direction: the original comes first, so
        // "words_lost" are words of the original that the copy lacks, and "words_added" the
        // reverse. The allowances of this very copy go along. The result holds a list of texts for
        // each kind, and the length of such a list is the count that KNOWN is held against.
        const render::Differences d = render::compare(originals.at(f.paper), copy, f.allowed);
        // Cuts the five characters of ".docx" and adds the guide: "paper__MLA__x.docx" under
        // "APA-Student" becomes "paper__MLA__x__APA-Student". The guide is needed because one
        // paper has several copies. Each name in the list ends in ".docx", through the filter in
        // paper_names or by the constant, so the subtraction cannot go below zero.
        const std::string stem = f.name.substr(0, f.name.size() - 5) + "__" + f.guide;
        // Passed to the directory listing below, so that a directory that cannot be opened gives
        // an empty listing and not an exception. Clearing old pages is tidying up, and a failure
        // there should not cost the share its results.
        std::error_code ec;
        // Pages of an earlier run are removed for each copy, also for one that no longer differs,
        // so that the directory shows the present state and nothing older. The "-page" after the
        // stem keeps the pages of another copy whose name merely begins with the same letters.
        // Shares running side by side do not meet here, as each paper belongs to one share and the
        // stem begins with its name.
        for (const auto& e : fs::directory_iterator(artifacts_dir(), ec))
            if (e.path().filename().string().starts_with(stem + "-page")) fs::remove(e.path());
        // A copy that compares equal gets no pages, which keeps the directory to the cases worth
        // looking at. Only the drawn differences count here: a copy that differs in the XML alone
        // gets its row below but no pages.
        if (!d.empty()) {
            // Takes the two PDFs, the pages that the differences name, and the stem as the
            // beginning of the file names. The paths come from original_pdfs and pdfs, which both
            // point into the work directory, so the pages have to be drawn now, while the test is
            // running.
            render::write_side_by_side(original_pdfs.at(f.paper), pdf, render::pages_named(d),
                                       (artifacts_dir() / stem).string());
        }
        // Writes each single item, one to a line, with the same first three columns as the rows. A
        // row says that 12 words were added and shows one of them; this list shows all 12, which
        // is what is needed to find the reason for the row. It is for reading only:
        // KnownDifferences does not open it.
        for (std::size_t kind = 0; kind < render::KIND_COUNT; ++kind)
            for (const std::string& item : d.items[kind])
                details << f.name << '\t' << f.guide << '\t' << render::kind_name(static_cast<render::Kind>(kind)) << '\t'
                        << one_line(item) << '\n';
        // Writes one line for each kind that occurred: paper, guide, kind, number of items, first
        // item. A copy with 8 words added and 4 lost thus gives two lines, with 8 and 4 as their
        // counts. read_rows takes the columns back in this order, so the two must be changed
        // together. Kinds without items are left out, which is how a difference that has gone is
        // noticed.
        for (std::size_t kind = 0; kind < render::KIND_COUNT; ++kind)
            if (const auto& items = d.items[kind]; !items.empty())
                rows << f.name << '\t' << f.guide << '\t' << render::kind_name(static_cast<render::Kind>(kind)) << '\t'
                     << items.size() << '\t' << one_line(items.front()) << '\n';
        // Counts in the two documents themselves what a drawing by LibreOffice does not show as
        // Word would. n is the change from the original to the copy, so a negative one means fewer
        // in the copy. Numbered paragraphs may go down by as many as the fix reported: with 7
        // reported, -7 and -3 give no row, while -8 gives one with the full 8, and a rise is not
        // excused at all.
        for (const auto& [kind, n] : testing::xml_differences(testing::xml_drawn(f.paper), testing::xml_drawn(f.copy))) {
            // Reference entries whose Word numbering the fix reports switching off.
            if (kind == "xml_numbered_paragraphs" && n < 0 &&
                static_cast<std::size_t>(-n) <= f.allowed.list_numbering_removed)
                continue;
            // The sign is dropped, as KNOWN holds plain counts, and the fixed text stands in the
            // column of the example so that a reader does not look for the case in the drawn
            // pages. These rows go the same way as the others: KNOWN lists none of the XML kinds
            // at present, so one that appears is reported as new.
            rows << f.name << '\t' << f.guide << '\t' << kind << '\t' << (n < 0 ? -n : n) << "\t(in the XML)\n";
        }
    }
    // The file is made here for the first time in this run, as the last step that matters. It is
    // written even when there are no rows: an empty file says that the share ran and found
    // nothing, while a missing one makes KnownDifferences stop.
    std::ofstream(out_file) << rows.str();
    // Every item, for tracing a row of KNOWN.
    std::ofstream(results_dir() / ("shard-" + std::to_string(index) + "-items.txt")) << details.str();
    // Tells how much was really compared. A share with papers but no copies passes just as one
    // with many does, and this line is where the difference can be seen in the log.
    std::cout << "[ render   ] " << names.size() << " papers, " << fixes.size() << " copies drawn and compared\n";
}

// The counterpart of the writing at the end of Shard: five columns parted by tabs, one row to a
// line. It does not check what it reads, so it relies on one_line having kept tabs and newlines
// out of the example. A file that cannot be opened gives no rows, just as an empty one does, which
// is why KnownDifferences checks that the file exists before it calls this.
std::vector<Row> read_rows(const fs::path& file) {
    // Filled in the order of the file; the order does not matter to the caller, which puts the
    // rows into a map by their key.
    std::vector<Row> rows;
    // Opened as text, as it was written, so that line endings come back as a single newline on
    // each platform.
    std::ifstream in(file);
    // Ends at the last line, whether or not that line is closed by a newline. An empty line would
    // give a row with empty fields and a count of 0; Shard does not write one.
    for (std::string line; std::getline(in, line);) {
        // A stream over the single line, so that a missing column cannot draw on the next line:
        // the reads behind the gap fail and leave their fields empty.
        std::istringstream s(line);
        // A new row for each line, so that a short line shows empty fields and not those of the
        // line before.
        Row r;
        // The count is read as text first, because the columns are parted by tabs and getline
        // works on strings; it becomes a number once the line has been taken apart.
        std::string count;
        // The five reads follow the order in which Shard writes the columns. Each takes the text
        // up to the next tab and drops the tab, so "a.docx", "MLA", "words_lost", "4" and the
        // example come apart in turn.
        std::getline(s, r.document, '\t');
        // The guide the copy was fixed under, which need not be the one in the paper's name:
        // "paper__MLA__x.docx" has rows under APA-Student and IEEE-Conference as well.
        std::getline(s, r.guide, '\t');
        // Either the name of a drawn difference or a kind counted in the XML. Both stand in the
        // same column and are treated alike from here on.
        std::getline(s, r.kind, '\t');
        // Kept in its own variable until the conversion below, and not read with >> into an int,
        // which would leave the tab behind it in the stream and put it at the front of the
        // example.
        std::getline(s, count, '\t');
        // No tab is given as the end here, so the example takes all the rest of the line, spaces
        // and quotation marks included.
        std::getline(s, r.example);
        // atoi gives 0 for text that is no number. A damaged line thus becomes a row with a count
        // of 0 that KnownDifferences reports as new or as fewer, because the counts in KNOWN are
        // above 0; it does not pass in silence.
        r.count = std::atoi(count.c_str());
        // The row is not used after this, so its strings are moved into the list and not copied.
        rows.push_back(std::move(r));
    }
    // May be empty, which is the normal result for a share whose copies show no difference.
    return rows;
}

// Writes a string as a C++ literal, so that the table KnownDifferences prints can be pasted into
// KNOWN and compiled. Letters outside ASCII, such as the curly quotation marks and the Chinese
// words of the reasons, go through byte by byte unchanged. Newlines are not escaped; the reasons
// in KNOWN hold none, and one_line has replaced them in the examples.
std::string quoted(const std::string& s) {
    // The opening quotation mark, which is added after the escaping rule and not through it; the
    // closing one follows in the return below.
    std::string out = "\"";
    // A quotation mark or a backslash gets a backslash in front, and any other byte is taken as it
    // is. The reason with \texttt{Input} in it is printed with two backslashes, and w:type="pct"
    // with a backslash before each mark, just as they stand in KNOWN. The whole conditional is the
    // right side of +=, and both branches have to be strings for it to compile, hence the
    // one-letter string.
    for (char c : s) out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    // Only now is the literal complete; an empty string comes out as two quotation marks, which is
    // a valid literal too.
    return out + "\"";
}

// A known difference is accepted only with the reason a careful editor
// would accept for the copy, or the fault traced and the issue that mends
// it named; a row that leaves its cause to be found is no reason.
TEST(CorpusRender, EachKnownDifferenceGivesItsReason) {
    // Wording that admits that the cause is not known. "give the reason" is among it on purpose:
    // KnownDifferences prints "new, give the reason; e.g. …" for a new row, so a table that was
    // pasted and not worked on fails here until someone has written the real reason. Case is
    // ignored, so "Untraced" is found as well, and two question marks in a row count as an open
    // question.
    static const Regex untraced(R"(not yet traced|untraced|to be traced|give the reason|\bunknown cause|\bTODO\b|\?\?)",
                                RegexFlag::ignorecase);
    // The keys met so far in the table. The kind belongs to the key, as a copy may have several
    // rows, for instance one for words added and one for words lost.
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    // The checks inside are expectations and not assertions, so one run names all the rows that
    // need work and not just the first.
    for (const Known& k : KNOWN) {
        // Adds the row's key to each failure inside this turn of the loop. The checks themselves
        // compare only a number or a truth value, and without this a failure would not say which
        // of the many rows it means.
        SCOPED_TRACE(k.document + " under " + k.guide + ": " + k.kind);
        // insert reports whether the key was new. A second row under the same key must not stand
        // in the table: KnownDifferences puts the rows into a map by this key, where the later one
        // would replace the earlier, and a count or reason would be ignored without a word.
        EXPECT_TRUE(seen.insert({k.document, k.guide, k.kind}).second) << "listed twice";
        // A row with 0 would state a difference that does not occur. Shard writes no row for a
        // kind of drawn difference without items, so such an entry could not match one and would
        // be reported as gone; here it is named for what it is, and without drawing a single
        // paper.
        EXPECT_GT(k.count, 0);
        // Counted as size_t, which is why the comparison below is with 8u: both sides are then
        // unsigned, and the compiler has no mixed comparison to warn about.
        std::size_t words = 0;
        // Reading words with >> skips any run of spaces, so double spaces or a space at the end do
        // not count as words.
        std::istringstream s(k.reason);
        // The loop's own variable w is needed only to take each word off the stream; the number is
        // what counts. "the break stands" gives 3.
        for (std::string w; s >> w;) ++words;
        // A low bar that is meant to catch an empty or token reason such as "looks fine", which
        // has two words. Whether a longer one is true cannot be checked here and is left to
        // whoever reads the table.
        EXPECT_GE(words, 8u) << "a known difference needs its reason: \"" << k.reason << "\"";
        // search finds the wording anywhere in the reason and not just at its start. An honest
        // remark such as "traced no further", which some rows close with, does not match the
        // expression and is allowed, as the cause given before it stands.
        EXPECT_FALSE(untraced.search(k.reason)) << "no reason: \"" << k.reason << "\"";
        // An open fault names the issue that mends it by its title.
        if (k.reason.starts_with("open")) {
            // Two openings are allowed for a reason that begins with "open": one names an issue by
            // its title after the quotation mark, the other says that there is none yet and goes
            // on after the colon. The outer condition looks at the first four letters only, so a
            // reason that happens to begin with a word like "opens" is held to this form too and
            // has to be worded otherwise. The fixed openings make the open rows easy to find by a
            // search.
            EXPECT_TRUE(k.reason.starts_with("open, mended by '") || k.reason.starts_with("open, no issue mends it yet:"))
                << k.reason;
        }
    }
}

// Gathers the rows of all shares and holds them against KNOWN in both directions: each measured
// row must be listed with the same count, and each listed row must have been measured. It draws
// nothing itself, so the Shard runs must have finished before it, with the same results directory.
// On any mismatch it prints the measured table in the form of KNOWN, with the reasons that are
// already known filled in.
TEST(CorpusRender, KnownDifferences) {
    // The same question as in Shard, so the two are skipped together. Without it this test would
    // fail for want of result files on a machine where Shard had good reason not to write them.
    if (const std::string why = why_skip(); !why.empty()) GTEST_SKIP() << why;
    // Keyed by document, guide and kind, and sorted by them in that order. The sorting gives the
    // printed table a fixed order, by the bytes of the names, whichever share a paper was in: a
    // change in the number of shares does not shuffle the table.
    std::map<std::tuple<std::string, std::string, std::string>, Row> now;
    // Goes through the shares by number, from 0. All must be there before anything is compared,
    // because a paper that is absent from the results looks the same as one whose differences are
    // gone.
    for (int i = 0; i < total_shards(); ++i) {
        // Built in the same way as the name in Shard; if one is changed the other has to follow,
        // or the file will be reported as missing.
        const fs::path file = results_dir() / ("shard-" + std::to_string(i) + ".tsv");
        // An assertion, so the test ends at the first missing share. To go on would report the
        // rows of that share's papers as gone and print a table without them, which somebody might
        // paste. The message names the file and the test that writes it.
        ASSERT_TRUE(fs::exists(file)) << "no results of shard " << i << " (" << file << "): run CorpusRender.Shard first";
        // The key copies the three strings before the row is moved: std::move is only a cast, and
        // the strings leave r when the assignment runs, after the entry has been found or made.
        // Each paper is in one share and each kind stands once for a copy, so the rows do not meet
        // under one key.
        for (Row& r : read_rows(file)) now[{r.document, r.guide, r.kind}] = std::move(r);
    }
    // Points into KNOWN instead of copying the long reasons. KNOWN is constant and lives as long
    // as the program, so the pointers stay valid. The key has the same type and order as in the
    // other map, which lets each be searched with the keys of the other.
    std::map<std::tuple<std::string, std::string, std::string>, const Known*> listed;
    // Needs the keys in the table to be unique: of two rows with the same key the later one would
    // be kept here and the earlier lost. EachKnownDifferenceGivesItsReason checks for that.
    for (const Known& k : KNOWN) listed[{k.document, k.guide, k.kind}] = &k;

    // Remembers whether any row differed, for the decision at the end whether to print the table.
    // It is set beside each failure, so a further kind of mismatch added here has to set it as
    // well, or its table will not be printed.
    bool changed = false;
    // The first direction, from what was measured to what is listed. It finds new rows and rows
    // whose count differs; a listed row that was not measured cannot be met here and is left to
    // the second loop.
    for (const auto& [key, row] : now) {
        // Looked up once and used in all three cases below. The order of those cases matters: the
        // iterator may be followed only after the first has ruled out that nothing was found.
        auto it = listed.find(key);
        // A difference without a row, whether its paper is new in the corpus, its guide is new, or
        // a change in the fix has caused it. How large its count is makes no difference.
        if (it == listed.end()) {
            // ADD_FAILURE marks the test as failed and goes on, so one run reports every changed
            // row and still reaches the printing at the end. The example is given because a new
            // row has no reason yet, and the first item is often enough to see what happened.
            ADD_FAILURE() << "new: " << row.document << " under " << row.guide << ": " << row.count << " x " << row.kind
                          << ", e.g. " << row.example;
            // A new row must also appear in the printed table, where it gets a placeholder for its
            // reason.
            changed = true;
        } else if (row.count > it->second->count) {
            // Shows the count in KNOWN and the measured one, such as "8 -> 11". The reason in the
            // table may account for the first 8 only, so the additional items have to be looked at
            // in the share's list of items before the count is raised.
            ADD_FAILURE() << "grown: " << row.document << " under " << row.guide << ": " << row.kind << " "
                          << it->second->count << " -> " << row.count << ", e.g. " << row.example;
            // The table printed at the end carries the measured count together with the old
            // reason, so the reason should be read again before the row is pasted.
            changed = true;
        } else if (row.count < it->second->count) {
            // Fewer differences fail as well. If the old, higher count stayed in the table, the
            // difference could grow back up to it without being noticed. The message says what to
            // do, as a failure after an improvement may come as a surprise.
            ADD_FAILURE() << "fewer: " << row.document << " under " << row.guide << ": " << row.kind << " "
                          << it->second->count << " -> " << row.count << "; lower the count in KNOWN";
            // Set here too, so that an improvement on its own prints a table with the lower count
            // ready to paste. Equal counts match none of the cases and leave the flag alone.
            changed = true;
        }
    }
    // The second direction, from what is listed to what was measured, finds the rows that no
    // longer occur. Only the key is looked for, because differing counts have been dealt with in
    // the loop above.
    for (const auto& [key, k] : listed)
        if (!now.count(key)) {
            // Besides a difference that was mended, this is also how a paper that was renamed or
            // taken out of the corpus shows itself: all its rows are reported as gone, and under a
            // new name they come up as new in the loop above.
            ADD_FAILURE() << "gone: " << k->document << " under " << k->guide << ": " << k->kind
                          << " no longer occurs; take it out of KNOWN";
            // The printed table is made from the measured rows, so a row reported here is simply
            // absent from it, and pasting the table takes it out of KNOWN.
            changed = true;
        }
    // With everything as listed the test ends quietly, since the table runs to hundreds of rows.
    // When something differed the whole table is printed and not just the changed rows, so that it
    // can replace the old one in a single step.
    if (!changed) return;
    // Goes to the standard output, apart from the failure messages, and opens with the very line
    // that begins the table in this source, so that the printed text can be taken over from there
    // to the closing brace.
    std::cout << "The table as it stands now:\n\nconst std::vector<Known> KNOWN{\n";
    // Runs over the measured rows in the order of their keys. The pasted table is therefore in
    // that order, whatever order the rows had before, and the first pasting may move rows that did
    // not change.
    for (const auto& [key, row] : now) {
        // The same lookup as in the comparison above, now for the sake of the reason alone; the
        // count comes from the measured row in any case.
        auto it = listed.find(key);
        // A row that is already listed keeps its reason word for word, also where its count has
        // changed. A new row gets a text that cannot stay: it holds "give the reason", which
        // EachKnownDifferenceGivesItsReason refuses. The example behind it is the first item as
        // measured, to start the search for the cause.
        const std::string reason = it != listed.end() ? it->second->reason : "new, give the reason; e.g. " + row.example;
        // Lays a row out as the rows of KNOWN are laid out: the key and the count on one line, the
        // reason on the next, indented by one more space. All strings go through quoted, while the
        // count is written bare. Keeping the layout the same means that the difference between the
        // old and the new table shows just the rows that changed.
        std::cout << "    {" << quoted(row.document) << ", " << quoted(row.guide) << ", " << quoted(row.kind) << ", "
                  << row.count << ",\n     " << quoted(reason) << "},\n";
    }
    // Closes the table, so that the printed text is a complete definition and not just its rows.
    std::cout << "};\n";
}

}  // namespace
}  // namespace mq::cli
