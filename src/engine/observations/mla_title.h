// The MLA title: on the first page a block of left-aligned lines (name,
// instructor, course, date) is followed by the title, centred, neither bold
// nor italic. The title candidate is the first non-empty body paragraph
// that Word does not show flush left (formatting::effective_alignment: own
// w:jc, else its style chain, else the document defaults, else left), so a
// heading block left at the default alignment is passed over; so are
// short justified lines (60 characters at most: Word draws a justified line
// too short to wrap flush left) when a centred line stands under them,
// which is then the candidate; nothing after the candidate is examined. The title stands on the first page and before
// every section of the paper: the search ends, with no candidate, at a line
// a written page break puts on a later page (locators::page_break_written_at)
// and at a section's own heading ("Works Cited", "References", "Appendix A":
// locators::is_section_heading_title), whatever its alignment. The find is
// certain only when the candidate is effectively centred: only a certain
// title is ever changed by the fixers.
//
// Namespace: mq::engine::observations.
#pragma once

#include <optional>
#include <string>

#include "docx/document.h"
#include "engine/profile/sampler_records.h"

namespace mq::engine::observations {

struct MlaTitleSample {
    std::optional<int> index;              // in the body paragraph list
    std::optional<std::string> alignment;  // "left", "center", "right" or "both"
    std::optional<bool> bold;              // over the non-blank runs, styles included
    std::optional<bool> italic;
    bool certain = false;  // alignment is "center"
    friend bool operator==(const MlaTitleSample&, const MlaTitleSample&) = default;
};

template <detail::SelfOf<MlaTitleSample> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("index", r.index);
    f("alignment", r.alignment);
    f("bold", r.bold);
    f("italic", r.italic);
    f("certain", r.certain);
}

// How a justified line before the title reads. The check takes it as the
// candidate (a justified title is reported, uncertain). A reading that asks
// where the heading block ends passes over it: a short justified line is
// drawn flush left (Word stretches no last line), so the block of a paper
// whose body style justifies reads the same before the body's alignment is
// written and after.
enum class JustifiedLines { candidate, block };

// The title candidate and its measures; the default record (no index, not
// certain) when every paragraph is empty or shows flush left,
// or when the paragraph list cannot be taken. Any other error leaves the call.
MlaTitleSample sample_mla_title(const docx::Document& doc, JustifiedLines justified = JustifiedLines::candidate);

}  // namespace mq::engine::observations
