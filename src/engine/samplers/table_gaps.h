// The room a paper leaves between each body table and the text around it,
// as the paragraph spacing between them draws it.
//
// Positions here are in the body sequence: the direct w:p and w:tbl
// children of w:body in order (content controls, w:sectPr and bookmarks are
// left out with everything inside them). A table's block is the table with
// its number and title above it (one or more caption paragraphs, perhaps
// with a short title line under a label; an "Appendix" label stands for the
// number of an appendix's one table; paragraphs in caption styles of any
// language count) and what is set under it: its caption where the paper
// sets captions under their tables ("Table 1. Results", a label or a
// caption style, with no table right under its lines) and its note ("Note. ...", or a paragraph in a caption or
// note style), down to the first paragraph that is neither or that labels
// the next table or figure. A table that lays out figures is none here.
// The gap on a side is the space between the block and the text: above, the
// space after of the text plus the space before of the block's top line (or
// the text's space after alone, with no number or title); below, the space
// after of the block's last line plus the space before of the text (or the
// text's space before alone, with nothing set under the table). A side is blank when a blank paragraph is
// already there, and not judged when there is no neighbour or it is a table,
// or when a page begins between the block and the text: a break written
// there, or above the table the flow carrying the block to the top of the
// next page (its lines over the table, kept with its first row, do not fit
// under the text, page_flow.h):
//
//   <w:p>text</w:p> <w:p>Table 1</w:p> <w:p>Results</w:p> <w:tbl/>
//   -> before_pt = space after of "text" + space before of "Table 1";
//      "Table 1" holds that side (the fix writes its space before)
//
// The paragraphs that carry a measured gap are returned as a set, so that
// the reader can keep them out of its body spacing sample. Nothing here
// writes to the document. Namespace mq::engine::samplers.
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "docx/document.h"
#include "engine/profile/sampler_records.h"

namespace mq::engine::samplers {

// The longest text, in characters, of a title line under a caption label.
inline constexpr std::size_t CAPTION_CONTINUATION_MAX_CHARS = 120;
// The longest table note, in characters after trimming.
inline constexpr std::size_t TABLE_NOTE_MAX_CHARS = 200;

struct TableGaps {
    std::vector<TableGapSample> samples;         // one per body-sequence table, in order
    std::unordered_set<docx::Element> adjacent;  // w:p elements that carry a measured gap
};

// The direct w:p and w:tbl children of w:body, in document order.
std::vector<docx::Element> body_sequence(const docx::Document& doc);

// Where the flow sets each table's block, against the body paragraph list
// of the document as it stood when first asked: each table is placed once,
// so a writer that asks of every table before its first edit writes each
// gap by the pages the paper opened with, and the flow over the body is
// estimated once however many tables are asked about.
class TablePlaces {
public:
    explicit TablePlaces(const docx::Document& doc) : doc_(doc) {}
    // The flow carries the block of the table at `table`, whose top is at
    // `top` (the table itself when nothing is set over it), to the top of
    // a page: what stands together from the block's top (its lines above
    // the table, each kept with the next, and then the table's first row)
    // does not fit under the text above, as far as the estimate is
    // certain, or a break written at the top or after the text above ends
    // that page. Never throws.
    bool carried_to_page_top(const std::vector<docx::Element>& seq, std::ptrdiff_t table, std::ptrdiff_t top);

private:
    bool place(const std::vector<docx::Element>& seq, std::ptrdiff_t table, std::ptrdiff_t top);
    const docx::Document& doc_;
    std::optional<std::vector<docx::Paragraph>> paras_;
    std::unordered_map<const void*, std::size_t> index_;  // by w:p node
    std::unordered_map<std::ptrdiff_t, bool> known_;      // by the table's position
};

// One side of the table at `table`, as sampled and as the fix writes it.
struct TableSide {
    std::optional<double> gap;    // points; nullopt when blank or not judged
    bool blank = false;           // a blank line already stands there
    docx::Element holder;         // the block's paragraph whose spacing the fix writes
    bool holder_before = false;   // the holder's space before (else its space after)
    double holder_pt = 0.0;       // the holder's own share of the gap
    bool same_page = true;        // no page starts between the table and the text beside its block
};
TableSide table_side(const std::vector<docx::Element>& seq, std::ptrdiff_t table, bool above,
                     const docx::Document& doc, TablePlaces& places);

// Samples every table of the body sequence. An unreadable body gives an
// empty result; an error of the spacing or caption tests reaches the caller.
TableGaps table_gap_samples(const docx::Document& doc);

// The position of the paragraph that carries the gap above a table whose
// upper neighbour is at `j`: the top of the caption block (caption
// paragraphs, or an "Appendix" label) that holds `j`;
// when `j` is no caption but a non-empty text of at most 120 characters
// right under one, the top of the block above it; otherwise `j` itself
// (also for any `j` outside the sequence). Never throws.
std::ptrdiff_t caption_block_top(const std::vector<docx::Element>& seq, std::ptrdiff_t j,
                                 const docx::Document& doc);

// True when `el` is a body table whose gaps to the text are judged: a
// table that lays out figures with their captions is none, nor a table of
// the cover pages that open a paper (cover.h). Never throws.
bool is_gap_table(const docx::Element& el, const docx::Document& doc);
// The same against the cover's tables as read before (Cover::tables): a
// writer that changes the gaps asks every table against the cover the
// paper opened with, read once. Never throws.
bool is_gap_table(const docx::Element& el, const docx::Document& doc, const std::vector<docx::Element>& cover_tables);

// True when `el` is a paragraph with page-break-before in effect (its own
// property, else its style chain's) or that holds a w:br of type "page" at
// any depth. False for no element and a table. Never throws.
bool starts_new_page(const docx::Element& el, const docx::Document& doc);

// True when the trimmed text is at most 200 characters long and starts
// with "Note." or "Source:" (any case) and a white-space character. Never
// throws.
bool is_table_note(const docx::Paragraph& para);

// True when `el` is the very element under `para`. Never throws.
bool same_p(const docx::Element& el, const docx::Paragraph& para);

}  // namespace mq::engine::samplers
