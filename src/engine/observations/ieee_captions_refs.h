// IEEE observations over an open document: how table and figure captions
// are labelled, whether a table caption stands directly above its table, and
// whether figures and tables are first mentioned in ascending order; the
// front and back matter (first footnote, acknowledgment, conflict of
// interest, biography, Index Terms, numbers in the abstract, numbered special
// headings) are added by ieee_front_back.h.
//
// Everything here only reads the document and keeps no state. The rule
// engine turns the record into information-level findings; nothing observed
// here is ever corrected, since a caption number or a mention order is the
// author's text.
//
// Namespace: mq::engine::observations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"
#include "engine/profile/sampler_records.h"
#include "engine/structure/abstract_section.h"

namespace mq::engine::observations {

// The IEEE observations of one document, in their key order. An optional
// record left empty is an empty mapping (nothing of that kind was found).
struct IeeeObservations {
    // One entry per body paragraph that begins with a table or figure label.
    std::vector<IeeeCaptionLabel> caption_labels;
    // The first mention of each distinct figure number, in document order.
    std::vector<IeeeFigureRef> figure_ref_order;
    std::optional<IeeeFirstFootnote> first_footnote;
    std::optional<IeeeAcknowledgment> acknowledgment;
    std::optional<IeeeCoi> coi;
    std::optional<IeeeBiography> biography;
    std::optional<IeeeIndexTerms> index_terms;
    std::vector<IeeeAbstractRef> abstract_numbered_refs;
    std::vector<NumberedHeading> numbered_singular_heads;
    // True when the distinct numbers, in the order of their first mention,
    // ascend; false when not; absent when nothing of that kind is mentioned.
    std::optional<bool> figure_ref_order_ok;
    std::optional<bool> table_ref_order_ok;
    friend bool operator==(const IeeeObservations&, const IeeeObservations&) = default;
};

template <detail::SelfOf<IeeeObservations> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("caption_labels", r.caption_labels);
    f("figure_ref_order", r.figure_ref_order);
    f("first_footnote", r.first_footnote);
    f("acknowledgment", r.acknowledgment);
    f("coi", r.coi);
    f("biography", r.biography);
    f("index_terms", r.index_terms);
    f("abstract_numbered_refs", r.abstract_numbered_refs);
    f("numbered_singular_heads", r.numbered_singular_heads);
    f("figure_ref_order_ok", r.figure_ref_order_ok);
    f("table_ref_order_ok", r.table_ref_order_ok);
}

// All IEEE observations of the document's body paragraph list (after
// soft-break splitting). Caption placement, the first footnote and the
// numbered special headings absorb their own failures; any other error
// leaves the call.
IeeeObservations sample_ieee_extras(docx::Document& doc);

// The same, over `paras` (the document's body paragraph list, as above),
// their trimmed, lower-cased texts (same length) and the abstract block
// located in them, all taken by the caller, which has other uses for them.
IeeeObservations sample_ieee_extras(docx::Document& doc, const std::vector<docx::Paragraph>& paras,
                                    const std::vector<std::string>& lowered,
                                    const structure::AbstractSection& abstract);

// The value of a Roman numeral, walked from the last letter to the first
// (a smaller letter before a larger one subtracts), after trimming and
// upper-casing; non-canonical forms are valued the same way (IIII 4, IC 99).
// 0 for an absent or empty text and for any text with a character other
// than I, V, X, L, C, D, M (inner blanks included). Never throws.
std::int64_t roman_to_int(std::optional<std::string_view> s);

}  // namespace mq::engine::observations
