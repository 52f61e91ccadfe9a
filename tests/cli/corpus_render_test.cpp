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

struct Known {
    std::string document, guide, kind;
    int count;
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
    {"paper__APA-Professional__quarto-template.docx", "APA-Professional", "paragraphs_moved", 3,
     "the body reflows into the guide's spacing: the reference list's page, which ends in the paper's own break before what follows, spills onto a second page (or, in two columns, takes up the list's entries from the next); the break stands"},
    {"paper__APA-Professional__quarto-template.docx", "APA-Student", "paragraphs_moved", 3,
     "the body reflows into the guide's spacing: the reference list's page, which ends in the paper's own break before what follows, spills onto a second page (or, in two columns, takes up the list's entries from the next); the break stands"},
    {"paper__APA-Professional__quarto-template.docx", "IEEE-Conference", "near_empty_pages", 1,
     "the appendix opens a page of its own by the paper's own break and holds its heading and one sentence, as on the original's page 9; under the guide's two columns the rest of that page stays empty: the fix writes no break and moves no text"},
    {"paper__APA-Professional__quarto-template.docx", "IEEE-Conference", "paragraphs_moved", 5,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__quarto-template.docx", "IEEE-Conference", "words_added", 32,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Professional__quarto-template.docx", "IEEE-Conference", "words_lost", 16,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Professional__quarto-template.docx", "MLA", "paragraphs_moved", 3,
     "the body reflows into the guide's spacing: the reference list's page, which ends in the paper's own break before what follows, spills onto a second page (or, in two columns, takes up the list's entries from the next); the break stands"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Professional", "blank_pages", 1,
     "the appendix's wide table ends in the paper's own page break; under the guide's spacing the table's last row runs onto the next page, and the break after it leaves the page after that blank: the fix writes no break there"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Professional", "labels_appeared", 27,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Professional", "labels_changed", 117,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Professional", "words_added", 21,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Professional", "words_lost", 6,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "APA-Student", "blank_pages", 1,
     "the appendix's wide table ends in the paper's own page break; under the guide's spacing the table's last row runs onto the next page, and the break after it leaves the page after that blank: the fix writes no break there"},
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
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "newly_centred", 1,
     "the body is set in two columns under IEEE-Conference (reported): a one-line paragraph that spanned the page now stands in a column, where it measures centred or not by its column"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "no_longer_centred", 1,
     "the body is set in two columns under IEEE-Conference (reported): a one-line paragraph that spanned the page now stands in a column, where it measures centred or not by its column"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "words_added", 51,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "IEEE-Conference", "words_lost", 26,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "MLA", "blank_pages", 1,
     "the appendix's wide table ends in the paper's own page break; under the guide's spacing the table's last row runs onto the next page, and the break after it leaves the page after that blank: the fix writes no break there"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "MLA", "labels_appeared", 27,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "MLA", "labels_changed", 117,
     "the paper's correlation tables of decimals: the comparison reads a decimal that begins a drawn cell line (“0.07” before “-0.01”) as a list label, and with the copy's other cell widths the cells' lines pair otherwise; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "MLA", "words_added", 20,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__rmarkdown-manuscript-localised-styles.docx", "MLA", "words_lost", 6,
     "the tables' cells are narrow: a long cell word (“(ref:rightArrow)”, R Markdown's unresolved text reference) is broken inside the word at another character under the copy's font, and a decimal that begins a cell line is read as a label in one drawing and as a word in the other; the fix writes no table cell"},
    {"paper__APA-Professional__sample-paper.docx", "APA-Professional", "words_lost", 1,
     "open, no issue mends it yet: the copy counts one \u201c7\u201d fewer in the text than the original, though the text layers of both PDFs hold the same three sevens (the page number of page 7 and two table cells): the comparison reads page 7\u2019s header number as text in the original and as page furniture in the copy, where the typed running head above the page\u2019s section keeps its own spacing"},
    {"paper__APA-Professional__sample-paper.docx", "APA-Student", "words_lost", 1,
     "open, no issue mends it yet: the copy counts one \u201c7\u201d fewer in the text than the original, though the text layers of both PDFs hold the same three sevens (the page number of page 7 and two table cells): the comparison reads page 7\u2019s header number as text in the original and as page furniture in the copy, where the typed running head above the page\u2019s section keeps its own spacing"},
    {"paper__APA-Professional__sample-paper.docx", "IEEE-Conference", "newly_centred", 2,
     "a reference entry's last line (a DOI) stands alone at its height in the narrower column, where it measures centred; IEEE-Conference sets the body in two columns (reported)"},
    {"paper__APA-Professional__sample-paper.docx", "IEEE-Conference", "paragraphs_moved", 2,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__sample-paper.docx", "IEEE-Conference", "words_added", 32,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Professional__sample-paper.docx", "IEEE-Conference", "words_lost", 17,
     "open, no issue mends it yet: the copy counts one \u201c7\u201d fewer in the text than the original, though the text layers of both PDFs, read page by page, hold the same three sevens (a page number and two cells of Table 1): the comparison reads the page number as text in the original and as page furniture in the copy; the rest are heading words: IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn; the tables, 6.5″ wide, are fitted to the 3.4″ column and every word of their cells is drawn"},
    {"paper__APA-Professional__sample-paper.docx", "MLA", "paragraphs_moved", 2,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__APA-Professional__sample-paper.docx", "MLA", "words_lost", 1,
     "open, no issue mends it yet: the copy counts one \u201c7\u201d fewer in the text than the original, though the text layers of both PDFs hold the same three sevens (the page number of page 7 and two table cells): the comparison reads page 7\u2019s header number as text in the original and as page furniture in the copy, where the typed running head above the page\u2019s section keeps its own spacing"},
    {"paper__APA-Student__covid-math-research.docx", "IEEE-Conference", "no_longer_centred", 1,
     "open, no issue mends it yet: the label \u201cFigure 8\u201d is centred in a floating text box of its own, placed 2.4\u2033 from the column\u2019s left edge and 4.2\u2033 below the paragraph it is anchored to; the fix writes nothing in the box (no writer changes its alignment), but the guide\u2019s margins (reported) widen the column from 6.5\u2033 to 7.2\u2033, so the box no longer stands in its middle, and the guide\u2019s spacing shortens the text above the anchor, so the box is drawn over the table before it"},
    {"paper__APA-Student__covid-math-research.docx", "IEEE-Conference", "paragraphs_moved", 1,
     "the body reflows into the guide's double spacing: the abstract page, which ends in the paper's own break, spills onto a second page; nothing is lost and the break stands"},
    {"paper__APA-Student__covid-math-research.docx", "IEEE-Conference", "words_added", 10,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__covid-math-research.docx", "IEEE-Conference", "words_lost", 5,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__covid-math-research.docx", "MLA", "paragraphs_moved", 1,
     "the body reflows into the guide's double spacing: the abstract page, which ends in the paper's own break, spills onto a second page; nothing is lost and the break stands"},
    {"paper__APA-Student__horror-essay.docx", "IEEE-Conference", "columns_changed", 2,
     "the essay's title, repeated centred over its text, opens the text, which the guide sets in two columns: it is drawn centred in the left column, below the title block, which a continuous section break keeps across the page"},
    {"paper__APA-Student__manuscript-tracked-changes.docx", "APA-Student", "near_empty_pages", 1,
     "the title page comes through whole on page 1; the guide starts the abstract and the text each on a page of their own, and this draft's abstract is the one line “Remains to be written.”, so the abstract's page holds only its heading and that line"},
    {"paper__APA-Student__manuscript-tracked-changes.docx", "IEEE-Conference", "words_added", 76,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__manuscript-tracked-changes.docx", "IEEE-Conference", "words_lost", 35,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__nursing-diversity-essay.docx", "IEEE-Conference", "columns_changed", 4,
     "IEEE-Conference sets the text in two columns, and the annotated bibliography's four \u201cPart\u201d group headings stand in the columns with the entries and annotations they head"},
    {"paper__APA-Student__nursing-diversity-essay.docx", "IEEE-Conference", "no_longer_centred", 4,
     "IEEE-Conference sets the text in two columns: each \u201cPart\u201d group heading of the annotated bibliography keeps its centring and is drawn centred in its column, off the middle of the page the comparison measures against"},
    {"paper__APA-Student__psychology-research-report.docx", "APA-Student", "words_added", 5,
     "a negative number at a line's end: one drawing sets “-0.04,” whole, the other breaks it after the minus (“-”, then “0.04,” on the next line), and the comparison joins a word broken at a hyphen only between letters; every number is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "APA-Student", "words_lost", 3,
     "a negative number at a line's end: one drawing sets “-0.04,” whole, the other breaks it after the minus (“-”, then “0.04,” on the next line), and the comparison joins a word broken at a hyphen only between letters; every number is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "IEEE-Conference", "words_added", 49,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "IEEE-Conference", "words_lost", 22,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "MLA", "newly_centred", 1,
     "a one-word table cell (“Stress”) standing alone at its height in the reflowed table measures centred; the table is not changed"},
    {"paper__APA-Student__psychology-research-report.docx", "MLA", "words_added", 10,
     "a negative number at a line's end: one drawing sets “-0.04,” whole, the other breaks it after the minus (“-”, then “0.04,” on the next line), and the comparison joins a word broken at a hyphen only between letters; every number is drawn"},
    {"paper__APA-Student__psychology-research-report.docx", "MLA", "words_lost", 2,
     "a negative number at a line's end: one drawing sets “-0.04,” whole, the other breaks it after the minus (“-”, then “0.04,” on the next line), and the comparison joins a word broken at a hyphen only between letters; every number is drawn"},
    {"paper__APA-Student__rmarkdown-data-essay.docx", "IEEE-Conference", "words_added", 18,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__rmarkdown-data-essay.docx", "IEEE-Conference", "words_lost", 9,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__rmarkdown-dissertation.docx", "IEEE-Conference", "words_added", 35,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__APA-Student__rmarkdown-dissertation.docx", "IEEE-Conference", "words_lost", 17,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "APA-Student", "no_longer_centred", 1,
     "the IEEE template's sub-heading \u201cB. Continuous Features Analysis\u201d is a justified list item, drawn flush left at its list level's indent in both drawings; in the original's narrow column that indent happens to put the short line in the column's middle, in the copy's one column (APA-Student sets one, reported) it stands at the left; the fix writes no alignment on it"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "APA-Student", "words_added", 3,
     "a data-set URL in parentheses (“(https://raw.githubusercontent.com/…/heart.csv”) is broken after its opening bracket in one drawing and whole in the other, and IEEE's small-capital headings read apart (“L” “OGISTIC”); every word is drawn"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "APA-Student", "words_lost", 20,
     "open, no issue mends it yet: a data-set URL in parentheses (“(https://raw.githubusercontent.com/…/heart.csv”) is broken after its opening bracket in one drawing and whole in the other, and IEEE's small-capital headings read apart (“L” “OGISTIC”); every word is drawn but these: LibreOffice leaves the two small paragraphs under Table I, the table footnote \u201cSample of a Table footnote. (Table footnote)\u201d and the caption \u201cFig. 1. Example of a figure caption. (figure caption)\u201d, unpainted where they stand in this copy's flow, their space kept: both are written exactly as in the original, and with a line more or less above them LibreOffice draws them"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "IEEE-Conference", "labels_vanished", 1,
     "no label is lost: the original's \u201c1.\u201d is the last word of the left column's list item \u201c\u2026 belonging to class 1.\u201d, wrapped alone onto a line of its own, and the comparison takes that lone word for the label of the right column's line beside it (\u201cmore than 8 authors.\u201d, the run-in level-3 heading's last line); in the copy the two lines no longer stand side by side. The heading's own label \u201c1)\u201d is drawn in both"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "MLA", "labels_parted", 1,
     "\u201ca) Selection: Highlight all author and affiliation lines.\u201d is a run-in heading and its text in one paragraph of the template's heading-4 style: it heads nothing below it, and the page breaks after the whole paragraph, before the next item \u201cb) Change number of columns: \u2026\u201d; the author set no keep-with-next on it and the fix writes none"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "MLA", "words_added", 3,
     "words the original's narrow columns break and the copy's full line draws whole: the data-set URL in parentheses (\u201c(\u201d \u201chttps://raw.githubusercontent.com/amankharwal/Web\u201d \u201csite-data/master/heart.csv\u201d, one word in the copy), the third author's name (\u201cTrip\u201d \u201cti\u201d, \u201cTripti\u201d) and \u201cmodel.\u201d, whose full stop the original draws apart from the word; every word is drawn"},
    {"paper__IEEE-Conference__a4-template-paper.docx", "MLA", "words_lost", 22,
     "open, no issue mends it yet: a data-set URL in parentheses (“(https://raw.githubusercontent.com/…/heart.csv”) is broken after its opening bracket in one drawing and whole in the other, and IEEE's small-capital headings read apart (“L” “OGISTIC”); every word is drawn but these: LibreOffice leaves the two small paragraphs under Table I, the table footnote \u201cSample of a Table footnote. (Table footnote)\u201d and the caption \u201cFig. 1. Example of a figure caption. (figure caption)\u201d, unpainted where they stand in this copy's flow, their space kept: both are written exactly as in the original, and with a line more or less above them LibreOffice draws them"},
    {"paper__IEEE-Conference__libreoffice-numbered-references.docx", "MLA", "near_empty_pages", 1,
     "the template's “Acknowledgment” heading has no text under it, and the guide starts the reference list on a new page: in the reflowed copy the heading stands alone at the top of page 4, before the list's page; the fix writes no break there and moves no text"},
    {"paper__IEEE-Conference__libreoffice-numbered-references.docx", "MLA", "no_longer_centred", 1,
     "the section heading \u201cIV. FUTURE\u201d is centred as the paper writes it in both drawings, its centred list number drawing the line 3 pt left of the column's middle; the comparison takes the original's column from its text lines, where the line measures centred, and the copy's one column (MLA sets one, reported) from its margins, where it is just past the 3 pt it allows; the fix writes no alignment on it"},
    {"paper__IEEE-Journal__journal-manuscript-converted.docx", "IEEE-Conference", "words_added", 22,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__IEEE-Journal__journal-manuscript-converted.docx", "IEEE-Conference", "words_lost", 11,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "APA-Student", "near_empty_pages", 1,
     "the title page comes through whole on page 1; the guide starts the abstract and the text each on a page of their own, and this draft's abstract is the one line “Remains to be written.”, so the abstract's page holds only its heading and that line"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Conference", "words_added", 27,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Conference", "words_lost", 18,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Journal", "words_added", 6,
     "the list is found now, by its Bibliography style, and its typed \u201c28.\u201d markers are made \u201c[28]\u201d as IEEE asks: pdftotext read a URL at an entry\u2019s end joined to the next entry\u2019s typed number in the original, and apart from the bracketed marker in the copy, so the URLs count as changed words"},
    {"paper__IEEE-Journal__latex-converted-manuscript.docx", "IEEE-Journal", "words_lost", 6,
     "the list is found now, by its Bibliography style, and its typed \u201c28.\u201d markers are made \u201c[28]\u201d as IEEE asks: pdftotext read a URL at an entry\u2019s end joined to the next entry\u2019s typed number in the original, and apart from the bracketed marker in the copy, so the URLs count as changed words"},
    {"paper__IEEE-Journal__transactions-paper.docx", "APA-Student", "labels_appeared", 1,
     "the entries keep their Word numbering [1]\u2013[9] because the text cites them by number; in the one-column copy the drawn labels are paired with other entries\u2019 first words than in the two-column original (page 17 of the copy draws every label with its entry and the hanging indent)"},
    {"paper__IEEE-Journal__transactions-paper.docx", "APA-Student", "words_lost", 13,
     "open, no issue mends it yet: the body reflows under the new guide and the figure captions are text boxes placed from their anchor paragraphs, Fig. 2 at −4292600 EMU, Fig. 3 at −5997575, Fig. 6 at +248920: in the one-column double-spaced copy the anchors of Fig. 2, 3 and 6 fall where those offsets put the boxes off the page, so their words are not drawn)"},
    {"paper__IEEE-Journal__transactions-paper.docx", "IEEE-Conference", "labels_appeared", 1,
     "the reference entries typed as “[9] Chessa, A. G., …” follow numbered entries the IEEE fix numbers by Word list numbering: the typed marker and the drawn number stand once each"},
    {"paper__IEEE-Journal__transactions-paper.docx", "IEEE-Conference", "words_added", 10,
     "the paper's equations are drawn as text runs whose brackets and commas (“(,)”) pdftotext reads as words wherever the two-column reflow breaks the line; every character is drawn"},
    {"paper__IEEE-Journal__transactions-paper.docx", "IEEE-Conference", "words_lost", 16,
     "the paper's equations are drawn as text runs whose brackets and commas (“(,)”) pdftotext reads as words wherever the two-column reflow breaks the line; every character is drawn"},
    {"paper__IEEE-Journal__transactions-paper.docx", "MLA", "labels_appeared", 1,
     "the entries keep their Word numbering [1]\u2013[9] because the text cites them by number; in the one-column copy the drawn labels are paired with other entries\u2019 first words than in the two-column original (page 17 of the copy draws every label with its entry and the hanging indent)"},
    {"paper__IEEE-Journal__transactions-paper.docx", "MLA", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines (page 19: “range.”) stand alone before the break: the fix writes no break and moves no text"},
    {"paper__IEEE-Journal__transactions-paper.docx", "MLA", "words_added", 4,
     "open, no issue mends it yet: the body reflows under the new guide and the figure captions are text boxes placed from their anchor paragraphs: Fig. 5’s, 3855085 EMU below its anchor, fell off the page in the original and is drawn in the copy)"},
    {"paper__IEEE-Journal__transactions-paper.docx", "MLA", "words_lost", 4,
     "open, no issue mends it yet: the body reflows under the new guide and the figure captions are text boxes placed from their anchor paragraphs: Fig. 6’s falls off the page in the reflowed copy, so “sum of reward” is not drawn)"},
    {"paper__MLA__close-reading-essay.docx", "APA-Student", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines (page 6: “the song, “The Chain” is not so…) stand alone before the break: the fix writes no break and moves no text"},
    {"paper__MLA__close-reading-essay.docx", "MLA", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines (page 6: “the song, “The Chain” is not so…) stand alone before the break: the fix writes no break and moves no text"},
    {"paper__MLA__early-childhood-essay.docx", "IEEE-Conference", "words_added", 14,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__MLA__early-childhood-essay.docx", "IEEE-Conference", "words_lost", 7,
     "IEEE-Conference sets section headings in small capitals, and pdftotext reads a small-capital word as its capital and the rest apart (“D” “ISCUSSION” for “Discussion”): each heading word counts as lost and its halves as added, while every heading is drawn"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "fonts_changed", 9,
     "the converted equations keep their math font and are drawn in DejaVu Math as in the original; what is left: the declaration page (page 2), whose text the PDF converter turned into characters no installed font draws (read “1��”, “x�”), takes the guide's body font, which the fix reports, and those characters fall back to DejaVu Serif where they fell back to DejaVu Sans; and single Chinese characters (“节”, “点”) read in the original off a contents line, in the copy off a heading the guide formats (traced no further)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "labels_vanished", 1,
     "the converted thesis numbers its headings as typed text (“2.4.4”) set apart from the heading's words by a tab; under the guide's spacing the number and its heading are drawn on one line, where the comparison reads no label"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "no_longer_centred", 5,
     "the thesis's list headings (“插图清单”, “ABSTRACT”) are formatted as the guide's headings, which the fix reports; under IEEE-Conference's two columns a line that spanned the page stands in a column"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "near_empty_pages", 1,
     "the English abstract's page begins as the author drew it, its header line and the thesis's English title over the abstract heading, and under the guide's double spacing the abstract runs one line past the page, so the keywords line (page 7: \u201cKEY WORDS: Keyword 1, \u2026\u201d) stands alone before the section's break: the fix writes no break and moves no text"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "paragraphs_moved", 31,
     "the body reflows into the guide's double spacing: the abstract page, which ends in the paper's own break, spills onto a second page; nothing is lost and the break stands"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "words_added", 58,
     "open, no issue mends it yet: the 𝜌 of equation (1-1) is drawn as an empty box (read “�”) once the guide's line spacing and first-line indent are written on its line, while its run keeps its font and size as the author left them; the rest: the converted equations are drawn as text, their math italic letters and brackets (“(𝑤”, “)”) split by pdftotext wherever the reflowed line breaks them, so the pieces differ"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "APA-Student", "words_lost", 32,
     "open, no issue mends it yet: the 𝜌 of equation (1-1) is drawn as an empty box (read “�”) once the guide's line spacing and first-line indent are written on its line, while its run keeps its font and size as the author left them; the rest: the converted equations are drawn as text, their math italic letters and brackets (“(𝑤”, “)”) split by pdftotext wherever the reflowed line breaks them, so the pieces differ"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "columns_changed", 4,
     "the thesis's abstract pages are sections of their own, which the guide sets in two columns as text: their centred heading lines (the Chinese abstract's title over “摘要”, “ABSTRACT”) are drawn centred in the left column; the cover, the front matter of page 1, is a section of its own and keeps one column"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "fonts_changed", 11,
     "the converted equations keep their math font and are drawn in DejaVu Math as in the original; what is left: the declaration page (page 2), whose text the PDF converter turned into characters no installed font draws (read “1��”, “x�”), takes the guide's body font, which the fix reports, and those characters fall back to DejaVu Serif where they fell back to DejaVu Sans; and single Chinese characters (“节”, “点”) read in the original off a contents line, in the copy off a heading the guide formats (traced no further)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "labels_changed", 1,
     "the converted thesis numbers its headings as typed text (“2.4.4”) set apart from the heading's words by a tab; under the guide's spacing the number and its heading are drawn on one line, where the comparison reads no label"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "near_empty_pages", 1,
     "the paper's own page break stands; under the guide's spacing the text before it runs a line or two past a page, so those lines (page 15: “∑ 𝑖 ≠ 𝑗 / (𝑤𝑖𝑗”) stand alone before the break: the fix writes no break and moves no text"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "newly_centred", 4,
     "the thesis's list headings (“插图清单”, “ABSTRACT”) are formatted as the guide's headings, which the fix reports; under IEEE-Conference's two columns a line that spanned the page stands in a column"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "no_longer_centred", 3,
     "the thesis's list headings (“插图清单”, “ABSTRACT”) are formatted as the guide's headings, which the fix reports; under IEEE-Conference's two columns a line that spanned the page stands in a column"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "paragraphs_moved", 7,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "words_added", 20,
     "the converted equations, in their math font, and the declaration page's text that the PDF converter mangled (“AM•�Bt£1t*:”) are drawn as text, and pdftotext splits and joins their pieces (“∑𝑖≠𝑗(𝑤𝑖𝑗”, “𝜌𝑊”) wherever the guide's two columns break the lines, so the pieces differ; four contents lines are read without the page number after their leader (traced no further), and the guide's small-capital headings are read as a capital and the rest apart; every letter is drawn"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "IEEE-Conference", "words_lost", 37,
     "the converted equations, in their math font, and the declaration page's text that the PDF converter mangled (“AM•�Bt£1t*:”) are drawn as text, and pdftotext splits and joins their pieces (“∑𝑖≠𝑗(𝑤𝑖𝑗”, “𝜌𝑊”) wherever the guide's two columns break the lines, so the pieces differ; four contents lines are read without the page number after their leader (traced no further), and the guide's small-capital headings are read as a capital and the rest apart; every letter is drawn"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "fonts_changed", 9,
     "the converted equations keep their math font and are drawn in DejaVu Math as in the original; what is left: the declaration page (page 2), whose text the PDF converter turned into characters no installed font draws (read “1��”, “x�”), takes the guide's body font, which the fix reports, and those characters fall back to DejaVu Serif where they fell back to DejaVu Sans; and single Chinese characters (“节”, “点”) read in the original off a contents line, in the copy off a heading the guide formats (traced no further)"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "no_longer_centred", 10,
     "the thesis's list headings (“插图清单”, “ABSTRACT”) are formatted as the guide's headings, which the fix reports; under IEEE-Conference's two columns a line that spanned the page stands in a column"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "paragraphs_moved", 26,
     "the body reflows under the guide's spacing and columns: a page that ends in the paper's own break holds more or less than a page now, so its last paragraphs spill onto the next page before the break, or the text before it comes up; nothing is lost and the break stands"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "words_added", 7,
     "open, no issue mends it yet: the 𝜌 of equation (1-1) is drawn as an empty box (read “�”) once the guide's line spacing and first-line indent are written on its line, while its run keeps its font and size as the author left them; the rest: the converted equations are drawn as text, their math italic letters and brackets (“(𝑤”, “)”) split by pdftotext wherever the reflowed line breaks them, so the pieces differ"},
    {"paper__Other__chinese-thesis-pdf-converted.docx", "MLA", "words_lost", 28,
     "open, no issue mends it yet: the 𝜌 of equation (1-1) is drawn as an empty box (read “�”) once the guide's line spacing and first-line indent are written on its line, while its run keeps its font and size as the author left them; the rest: the converted equations are drawn as text, their math italic letters and brackets (“(𝑤”, “)”) split by pdftotext wherever the reflowed line breaks them, so the pieces differ"},
    {"paper__Other__chinese-thesis-template.docx", "APA-Student", "blank_pages", 1,
     "open, no issue mends it yet: the template's own layout: each chapter starts a new page only because empty paragraphs fill the rest of the page (ten after chapter 1's headings, no break), and each chapter is a chain of keep-with-next headings; on the shorter Letter page with APA's double-spaced headings chapter 1's padding runs onto page 16 and chapter 2's chain moves to page 17, so page 16 holds only empty paragraphs (with keep-with-next off, the chain sits on that page); the fix keeps a page its author began by padding alone with a break only where its estimate of the lines sees the padding reach the page's foot, and it reads the template's Chinese lines shorter than LibreOffice draws them, so it sees chapter 1's padding end short of the page and writes no break before chapter 2"},
    {"paper__Other__chinese-thesis-template.docx", "APA-Student", "near_empty_pages", 1,
     "the template's own layout: the English abstract's page is filled with empty paragraphs down to its keywords line, with no break; on the guide's shorter Letter page with its spacing the keywords and their padding run onto the next page, so the abstract's page holds its heading and one line; the cover, in sections of its own, keeps its A4 page whole"},
    {"paper__Other__chinese-thesis-template.docx", "APA-Student", "no_longer_centred", 1,
     "the cover's date line keeps its A4 page, its section and its centring and is drawn at the same place in both drawings; against the guide's text area, whose centre the cover's 0.2″ gutter keeps off the page's, the comparison reads it as no longer centred; the fix writes nothing on the cover"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "fonts_changed", 59,
     "the template's headings (“XFlex”) are formatted as IEEE headings, which the fix reports, in the guide's font and italic for their level"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "near_empty_pages", 1,
     "the template's references page holds only its heading, set on its page by the break the fix writes before it (the template put it there by empty paragraphs alone), and the acknowledgement heading (page 13: \u201c\u53c2\u8003\u6587\u732e / \u81f4\u8c22\u201d), which the template's padding under the empty list put on a page of its own, is drawn low in the left column, as that padding no longer fills a page under the guide's two columns; every line is drawn"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "newly_centred", 2,
     "the cover pages (the evaluation form, the copyright statement) keep their one-column layout and their centred lines, drawn centred in both drawings; against the guide's wider text area, whose centre the cover's own 0.2″ gutter keeps off the page's, the comparison reads the form's title and “版权声明” as newly centred; the fix writes nothing on the cover; traced no further"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "no_longer_centred", 2,
     "the template's “ABSTRACT” heading is formatted as an IEEE heading, which the fix reports, and stands in a column of the two; the cover's date line, which the fix leaves centred as it was, is read against the guide's wider text area, whose centre the cover's 0.2″ gutter keeps off the page's, as no longer centred (traced no further)"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "words_added", 27,
     "the table of contents' page numbers change with the two columns: an entry's number is drawn apart from its leader dots in one drawing and close up in the other"},
    {"paper__Other__chinese-thesis-template.docx", "IEEE-Conference", "words_lost", 4,
     "the table of contents' page numbers change with the two columns: an entry's number is drawn apart from its leader dots in one drawing and close up in the other"},
    {"paper__Other__chinese-thesis-template.docx", "MLA", "near_empty_pages", 2,
     "the template's own layout: the English abstract's page is filled with empty paragraphs down to its keywords line, with no break, and the contents run to the last line of their page; on the guide's shorter Letter page with double spacing the keywords with their padding, and the contents' last two entries, run onto a page of their own; the cover, in sections of its own, keeps its A4 page whole"},
    {"paper__Other__chinese-thesis-template.docx", "MLA", "no_longer_centred", 1,
     "the cover's date line keeps its A4 page, its section and its centring and is drawn at the same place in both drawings; against the guide's text area, whose centre the cover's 0.2″ gutter keeps off the page's, the comparison reads it as no longer centred; the fix writes nothing on the cover"},
    {"paper__Other__chinese-thesis-wps.docx", "APA-Student", "newly_centred", 1,
     "the first line of a body paragraph with the guide's first-line indent (“安全性从运动员…”) ends short of the margin where the next character may not begin a line, so its gaps on both sides come out equal and it measures centred; it is set flush left with an indent"},
    {"paper__Other__chinese-thesis-wps.docx", "APA-Student", "words_added", 5,
     "the thesis's tables repeat their header rows (“标度 含义”, “流行度 包容性 … 安全性”) on each page they run onto; under the guide's spacing the tables break across pages elsewhere than in the original, so those rows are drawn fewer or more times; every cell is drawn"},
    {"paper__Other__chinese-thesis-wps.docx", "APA-Student", "words_lost", 6,
     "the thesis's tables repeat their header rows (“标度 含义”, “流行度 包容性 … 安全性”) on each page they run onto; under the guide's spacing the tables break across pages elsewhere than in the original, so those rows are drawn fewer or more times; every cell is drawn"},
    {"paper__Other__chinese-thesis-wps.docx", "IEEE-Conference", "labels_changed", 1,
     "two entries begin with the same words (“[2] INTERNATIONAL OLYMPIC COMMITTEE.” and “[13] INTERNATIONAL OLYMPIC COMMITTEE.”): the comparison keys a label by the words after it, and in two columns the pages are read with [13] before [2]; every entry keeps its typed number"},
    {"paper__Other__chinese-thesis-wps.docx", "IEEE-Conference", "labels_vanished", 7,
     "IEEE-Conference runs the thesis's level-3 headings (“3.3.1 流行度”) into their text after a colon it adds, so each label stands before other words than in the original; the reference entries [26] and [27] keep their numbers, drawn apart from their text at the hanging indent in the wider column"},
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
};

constexpr const char* kSamplePaper = "generated__sample-paper.docx";

// "paper__APA-Student__x.docx" -> "APA-Student"; "" for other names.
std::string guide_of(const std::string& name) {
    if (!name.starts_with("paper__")) return "";
    const std::size_t end = name.find("__", 7);
    return end == std::string::npos ? "" : name.substr(7, end - 7);
}

// The guides a document is fixed under: its own, APA-Student, MLA and
// IEEE-Conference (a student is often asked for another style than the one
// the paper was written in).
std::vector<std::string> guides_for(const std::string& own) {
    std::vector<std::string> out{own};
    for (const char* g : {"APA-Student", "MLA", "IEEE-Conference"})
        if (own != g) out.push_back(g);
    return out;
}

// The papers in a fixed order: the corpus's, then the generated one.
std::vector<std::string> paper_names() {
    std::vector<std::string> names;
    const fs::path dir = corpus_dir();
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("paper__") && e.path().extension() == ".docx") names.push_back(name);
        }
    std::sort(names.begin(), names.end());
    names.push_back(kSamplePaper);
    return names;
}

std::string why_skip() {
#ifdef MQ_UNDER_SANITIZER
    return "the corpus render test runs in the release build only";
#else
    if (!fs::is_directory(corpus_dir()) && !mq::testing::corpus_required())
        return "no corpus at " + corpus_dir().string() + " (set MQ_CORPUS_DIR)";
    return render::unavailable_reason();
#endif
}

// Where a developer finds the pages drawn side by side.
fs::path artifacts_dir() { return fs::path(MQ_RUNTIME_DIR) / "artifacts" / "render"; }

fs::path results_dir() {
    const char* env = std::getenv("MQ_RENDER_RESULTS");
    return env && *env ? fs::path(env) : fs::path(MQ_RUNTIME_DIR) / "corpus-render";
}

// "i/n" of MQ_RENDER_SHARD, or 0/1.
std::pair<int, int> shard() {
    const char* env = std::getenv("MQ_RENDER_SHARD");
    int i = 0, n = 1;
    if (env && std::sscanf(env, "%d/%d", &i, &n) == 2 && n > 0 && i >= 0 && i < n) return {i, n};
    return {0, 1};
}

int total_shards() {
    const char* env = std::getenv("MQ_RENDER_SHARDS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 1;
}

// The bytes of a paper's document part: what LibreOffice lays out, so
// about what drawing it takes.
std::uintmax_t text_size(const fs::path& docx) {
    std::ifstream in(docx, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    try {
        for (const docx::zip::Member& m : docx::zip::read_archive(bytes.str()))
            if (m.name == "word/document.xml") return m.data.size();
    } catch (const std::exception&) {
    }
    return bytes.str().size();
}

// The papers of share `index` of `of`: the largest first, each to the
// share that holds the least so far, so that the shares take about as long.
std::vector<std::size_t> share_of(const std::vector<std::string>& all, int index, int of) {
    std::vector<std::pair<std::uintmax_t, std::size_t>> sized;
    for (std::size_t i = 0; i < all.size(); ++i) sized.emplace_back(all[i] == kSamplePaper ? 0 : text_size(corpus_dir() / all[i]), i);
    std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::uintmax_t> load(static_cast<std::size_t>(of), 0);
    std::vector<std::size_t> mine;
    for (const auto& [size, i] : sized) {
        const auto least = static_cast<int>(std::min_element(load.begin(), load.end()) - load.begin());
        load[static_cast<std::size_t>(least)] += size + 40000;  // a paper's own cost beside its text
        if (least == index) mine.push_back(i);
    }
    std::sort(mine.begin(), mine.end());
    return mine;
}

// One row of the results: document, guide, kind, count, an example.
struct Row {
    std::string document, guide, kind;
    int count = 0;
    std::string example;
};

std::string one_line(std::string s) {
    std::replace(s.begin(), s.end(), '\t', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::size_t n = std::min<std::size_t>(s.size(), 160);
    while (n < s.size() && n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;  // a whole character
    return s.substr(0, n);
}

TEST(CorpusRender, Shard) {
    if (const std::string why = why_skip(); !why.empty()) GTEST_SKIP() << why;
    const auto [index, of] = shard();
    const fs::path out_file = results_dir() / ("shard-" + std::to_string(index) + ".tsv");
    fs::create_directories(results_dir());
    fs::remove(out_file);
    fs::create_directories(artifacts_dir());

    TempDir work, streams;
    struct Fix {
        std::string paper, name, guide, copy;
        render::Allowances allowed;
    };
    std::vector<std::string> papers, names;
    const std::vector<std::string> all = paper_names();
    for (std::size_t i : share_of(all, index, of)) {
        names.push_back(all[i]);
        const std::string path = work / all[i];
        if (all[i] == kSamplePaper)
            std::ofstream(path, std::ios::binary) << ::mq::testing::sample_paper_docx();
        else
            fs::copy_file(corpus_dir() / all[i], path);
        papers.push_back(path);
    }

    std::vector<Fix> fixes;
    for (std::size_t p = 0; p < papers.size(); ++p) {
        const std::string own = names[p] == kSamplePaper ? "APA-Student" : guide_of(names[p]);
        for (const std::string& guide : guides_for(own)) {
            const std::string copy = work / ("copy" + std::to_string(fixes.size()) + ".docx");
            const RunResult r = run_program({"fix", papers[p], "--spec", guide, "--json", "--out", copy},
                                            streams.path(), "fix" + std::to_string(fixes.size()), 60s);
            ASSERT_EQ(judge(r), "") << names[p] << " --spec " << guide;
            ASSERT_EQ(r.status, 0) << names[p] << " --spec " << guide << ": " << r.err;
            const json doc = json::parse(r.out);
            if (doc["mode"] != "fix") continue;  // nothing to change: no copy
            render::Allowances allowed = render::Allowances::from_summary(doc["summary"]);
            allowed.add_comments(copy);
            fixes.push_back({papers[p], names[p], guide, copy, std::move(allowed)});
        }
    }

    // The papers once each, then the copies, in one soffice run.
    std::vector<std::string> docs = papers;
    for (const Fix& f : fixes) docs.push_back(f.copy);
    const std::vector<std::string> pdfs = render::render_batch(docs, work.path());
    std::map<std::string, render::Drawing> originals;
    std::map<std::string, std::string> original_pdfs;
    for (std::size_t p = 0; p < papers.size(); ++p) {
        ASSERT_FALSE(pdfs[p].empty()) << "LibreOffice drew no PDF of " << names[p];
        render::Drawing d = render::read_drawing(pdfs[p]);
        render::read_paragraphs(d, papers[p]);
        originals.emplace(papers[p], std::move(d));
        original_pdfs.emplace(papers[p], pdfs[p]);
    }

    std::ostringstream rows, details;
    for (std::size_t k = 0; k < fixes.size(); ++k) {
        const Fix& f = fixes[k];
        const std::string& pdf = pdfs[papers.size() + k];
        ASSERT_FALSE(pdf.empty()) << "LibreOffice drew no PDF of the copy of " << f.name << " under " << f.guide;
        render::Drawing copy = render::read_drawing(pdf);
        render::read_paragraphs(copy, f.copy);
        const render::Differences d = render::compare(originals.at(f.paper), copy, f.allowed);
        const std::string stem = f.name.substr(0, f.name.size() - 5) + "__" + f.guide;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(artifacts_dir(), ec))
            if (e.path().filename().string().starts_with(stem + "-page")) fs::remove(e.path());
        if (!d.empty()) {
            render::write_side_by_side(original_pdfs.at(f.paper), pdf, render::pages_named(d),
                                       (artifacts_dir() / stem).string());
        }
        for (std::size_t kind = 0; kind < render::KIND_COUNT; ++kind)
            for (const std::string& item : d.items[kind])
                details << f.name << '\t' << f.guide << '\t' << render::kind_name(static_cast<render::Kind>(kind)) << '\t'
                        << one_line(item) << '\n';
        for (std::size_t kind = 0; kind < render::KIND_COUNT; ++kind)
            if (const auto& items = d.items[kind]; !items.empty())
                rows << f.name << '\t' << f.guide << '\t' << render::kind_name(static_cast<render::Kind>(kind)) << '\t'
                     << items.size() << '\t' << one_line(items.front()) << '\n';
        for (const auto& [kind, n] : testing::xml_differences(testing::xml_drawn(f.paper), testing::xml_drawn(f.copy))) {
            // Reference entries whose Word numbering the fix reports switching off.
            if (kind == "xml_numbered_paragraphs" && n < 0 &&
                static_cast<std::size_t>(-n) <= f.allowed.list_numbering_removed)
                continue;
            rows << f.name << '\t' << f.guide << '\t' << kind << '\t' << (n < 0 ? -n : n) << "\t(in the XML)\n";
        }
    }
    std::ofstream(out_file) << rows.str();
    // Every item, for tracing a row of KNOWN.
    std::ofstream(results_dir() / ("shard-" + std::to_string(index) + "-items.txt")) << details.str();
    std::cout << "[ render   ] " << names.size() << " papers, " << fixes.size() << " copies drawn and compared\n";
}

std::vector<Row> read_rows(const fs::path& file) {
    std::vector<Row> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        Row r;
        std::string count;
        std::getline(s, r.document, '\t');
        std::getline(s, r.guide, '\t');
        std::getline(s, r.kind, '\t');
        std::getline(s, count, '\t');
        std::getline(s, r.example);
        r.count = std::atoi(count.c_str());
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

// A known difference is accepted only with the reason a careful editor
// would accept for the copy, or the fault traced and the issue that mends
// it named; a row that leaves its cause to be found is no reason.
TEST(CorpusRender, EachKnownDifferenceGivesItsReason) {
    static const Regex untraced(R"(not yet traced|untraced|to be traced|give the reason|\bunknown cause|\bTODO\b|\?\?)",
                                RegexFlag::ignorecase);
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const Known& k : KNOWN) {
        SCOPED_TRACE(k.document + " under " + k.guide + ": " + k.kind);
        EXPECT_TRUE(seen.insert({k.document, k.guide, k.kind}).second) << "listed twice";
        EXPECT_GT(k.count, 0);
        std::size_t words = 0;
        std::istringstream s(k.reason);
        for (std::string w; s >> w;) ++words;
        EXPECT_GE(words, 8u) << "a known difference needs its reason: \"" << k.reason << "\"";
        EXPECT_FALSE(untraced.search(k.reason)) << "no reason: \"" << k.reason << "\"";
        // An open fault names the issue that mends it by its title.
        if (k.reason.starts_with("open")) {
            EXPECT_TRUE(k.reason.starts_with("open, mended by '") || k.reason.starts_with("open, no issue mends it yet:"))
                << k.reason;
        }
    }
}

TEST(CorpusRender, KnownDifferences) {
    if (const std::string why = why_skip(); !why.empty()) GTEST_SKIP() << why;
    std::map<std::tuple<std::string, std::string, std::string>, Row> now;
    for (int i = 0; i < total_shards(); ++i) {
        const fs::path file = results_dir() / ("shard-" + std::to_string(i) + ".tsv");
        ASSERT_TRUE(fs::exists(file)) << "no results of shard " << i << " (" << file << "): run CorpusRender.Shard first";
        for (Row& r : read_rows(file)) now[{r.document, r.guide, r.kind}] = std::move(r);
    }
    std::map<std::tuple<std::string, std::string, std::string>, const Known*> listed;
    for (const Known& k : KNOWN) listed[{k.document, k.guide, k.kind}] = &k;

    bool changed = false;
    for (const auto& [key, row] : now) {
        auto it = listed.find(key);
        if (it == listed.end()) {
            ADD_FAILURE() << "new: " << row.document << " under " << row.guide << ": " << row.count << " x " << row.kind
                          << ", e.g. " << row.example;
            changed = true;
        } else if (row.count > it->second->count) {
            ADD_FAILURE() << "grown: " << row.document << " under " << row.guide << ": " << row.kind << " "
                          << it->second->count << " -> " << row.count << ", e.g. " << row.example;
            changed = true;
        } else if (row.count < it->second->count) {
            ADD_FAILURE() << "fewer: " << row.document << " under " << row.guide << ": " << row.kind << " "
                          << it->second->count << " -> " << row.count << "; lower the count in KNOWN";
            changed = true;
        }
    }
    for (const auto& [key, k] : listed)
        if (!now.count(key)) {
            ADD_FAILURE() << "gone: " << k->document << " under " << k->guide << ": " << k->kind
                          << " no longer occurs; take it out of KNOWN";
            changed = true;
        }
    if (!changed) return;
    std::cout << "The table as it stands now:\n\nconst std::vector<Known> KNOWN{\n";
    for (const auto& [key, row] : now) {
        auto it = listed.find(key);
        const std::string reason = it != listed.end() ? it->second->reason : "new, give the reason; e.g. " + row.example;
        std::cout << "    {" << quoted(row.document) << ", " << quoted(row.guide) << ", " << quoted(row.kind) << ", "
                  << row.count << ",\n     " << quoted(reason) << "},\n";
    }
    std::cout << "};\n";
}

}  // namespace
}  // namespace mq::cli
