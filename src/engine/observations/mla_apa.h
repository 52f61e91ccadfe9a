// Observations that only APA and MLA papers need, over the body paragraph
// list of an open document:
//
//   body_title_repeat            the title (first non-blank paragraph of the
//                                first 12) stands again, alone, at index 6 or later
//   numbered_body_heads          headings that begin with a section number
//                                ("2.1 Method", "IV. Results"), typed or drawn
//                                by Word's list numbering: those with a level,
//                                then those set by hand that the structural
//                                heading map takes, the title and the
//                                contents' entries aside
//   author_note_index            the first paragraph beginning "author note"
//   author_note_has_superscript  a superscript run in it or the next paragraph
//   first_page_left_texts        the explicitly left-aligned lines that open
//                                the first page (the MLA heading block)
//
// Only reads; the rule engine reports these as information (the numbered
// headings to APA and MLA papers alone) and no fixer reads them.
//
// Namespace: mq::engine::observations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "docx/document.h"
#include "engine/profile/sampler_records.h"

namespace mq::engine::observations {

struct MlaApaObservations {
    bool body_title_repeat = false;
    std::vector<NumberedHeading> numbered_body_heads;  // texts cut to 50 characters
    std::optional<int> author_note_index;
    std::optional<bool> author_note_has_superscript;  // absent without an Author Note
    std::vector<std::string> first_page_left_texts;   // each cut to 50 characters
    friend bool operator==(const MlaApaObservations&, const MlaApaObservations&) = default;
};

template <detail::SelfOf<MlaApaObservations> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("body_title_repeat", r.body_title_repeat);
    f("numbered_body_heads", r.numbered_body_heads);
    f("author_note_index", r.author_note_index);
    f("author_note_has_superscript", r.author_note_has_superscript);
    f("first_page_left_texts", r.first_page_left_texts);
}

// The five observations. The numbered-heading and first-page steps keep what
// they found before an error; a run whose superscript setting cannot be read
// is passed over; any other error leaves the call.
MlaApaObservations sample_mla_apa_extras(docx::Document& doc);

}  // namespace mq::engine::observations
