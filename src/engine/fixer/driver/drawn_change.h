// What a write changed in what Word draws. A writer compares direct values
// before it writes, so it may write a value the paragraph already showed
// through its style chain, or change one paragraph of forty; the driver
// reads the drawn value of the property on the writer's paragraphs (or
// sections) before and after the call, and records the change, with how far
// it reached and the value drawn before, only when something Word draws is
// different.
//
//   DrawnBefore before(paras, DrawnProp::space_after);
//   writer(page, paras);
//   const DrawnChange d = before.compare();   // {changed 12, of 40, before 8.0}
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <optional>

#include "core/value.h"
#include "docx/document.h"
#include "engine/fixer/common/types.h"
#include "engine/formatting/effective.h"

namespace mq::engine::fixer {

// A paragraph property read as Word draws it: the paragraph's own value,
// else its numbering level, style chain and the document defaults. Font and
// size are those of the runs that show text; bold counts when every such
// run draws bold.
enum class DrawnProp { font, size, bold, line_spacing, alignment, first_line_indent, space_before, space_after };

// A page property of every section.
enum class SectionProp { margins, paper_size, columns, header_distance };

// How far one write changed what Word draws.
struct DrawnChange {
    int changed = 0;  // paragraphs (sections) drawn otherwise after the write
    int of = 0;       // paragraphs (sections) the write was given
    Value before;     // the value the changed ones drew before, when they agreed; else none
    std::string_view unit = "paragraphs";

    explicit operator bool() const { return changed > 0; }
    // {"count", "of", "unit", "before"}: the scope record of the summary.
    Map record() const;
};

// What every paragraph of a document inherits at last: its fonts and its
// default size, read once for a list of paragraphs.
struct DrawnDefaults {
    formatting::DocumentFonts fonts;
    std::optional<double> size_pt;
    static DrawnDefaults of(const docx::Paragraph& para);
};

// The drawn value of `prop` for `para`: a text (font, alignment word), a
// number (points, inches, a multiple), a boolean (bold) or none.
Value drawn_value(const docx::Paragraph& para, DrawnProp prop, const DrawnDefaults& defaults);

// The drawn values of a paragraph list, read before a write; a paragraph
// the list holds twice counts once.
class DrawnBefore {
public:
    DrawnBefore(const Paras& paras, DrawnProp prop);
    // The same paragraphs read again: only those edited since they were
    // last read (in what the property reads), so long as no other part
    // (the styles, the numbering) changed; asked again after later edits,
    // the same.
    DrawnChange compare() const;

private:
    Paras paras_;
    DrawnProp prop_;
    DrawnDefaults defaults_;
    std::vector<Value> values_;
    // What the last reading found, per paragraph (drawn otherwise than
    // before the write), and when: its tree's edit count then, and the mark
    // of the package's other parts.
    mutable std::vector<bool> changed_;
    mutable std::vector<std::uint64_t> read_at_;
    mutable std::optional<std::vector<std::uint64_t>> rest_at_;
};

// The drawn page values of every section, read before a write.
class SectionsBefore {
public:
    SectionsBefore(const docx::Document& doc, SectionProp prop);
    DrawnChange compare(const docx::Document& doc) const;

private:
    SectionProp prop_;
    std::vector<Value> values_;
};

// The drawn value of `prop` for one section: margins as "top/bottom/left/
// right" in twips, the paper as "width x height" in twips, the column
// count, the header distance in twips; none where it cannot be read.
Value section_value(const docx::Section& section, SectionProp prop);

}  // namespace mq::engine::fixer
