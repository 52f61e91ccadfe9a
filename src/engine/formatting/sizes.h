// Font sizes in points, at four levels of evidence that callers combine:
//
//   max_run_size_pt       largest w:sz written on any run (blank runs too),
//                         not rounded
//   font_size_hint        first non-blank run that writes a w:sz, else the
//                         style chain
//   style_chain_size_pt   first style of the chain whose own w:rPr writes w:sz
//   doc_default_size_pt   w:docDefaults/w:rPrDefault/w:rPr/w:sz
//
// w:sz counts half-points ('24' is 12 pt); w:szCs and character styles are
// never read by these four. Text that writes no size anywhere inherits the
// document default, not the size of "Normal", and no fixed size stands in
// for an unreadable one. Every function answers nullopt rather than failing.
// drawn_run_size_pt gives what Word draws, through every level.
#pragma once

#include <optional>

#include "docx/document.h"
#include "docx/paragraph.h"

namespace mq::engine::formatting {

// The document default run size in points, 1 decimal ('21' -> 10.5,
// '24.5' -> 12.2); nullopt when an element on the path or w:val is missing or
// w:val is not a number.
std::optional<double> doc_default_size_pt(docx::Document& doc);

// The size of the first style along the paragraph's style chain that writes
// a readable w:sz, in points with 1 decimal. An unreadable size is passed
// over; a numbering style ends the walk.
std::optional<double> style_chain_size_pt(const docx::Paragraph& para);

// The size of the first style along the run's character style chain
// (w:rStyle, then w:basedOn) that writes a readable w:sz, 1 decimal;
// nullopt when none does. Never fails.
std::optional<double> character_style_size_pt(const docx::Run& run, const docx::Paragraph& para);

// The size of the first non-blank run that writes a w:sz, 1 decimal; an
// unreadable size there ends the run scan. Else style_chain_size_pt.
std::optional<double> font_size_hint(const docx::Paragraph& para);

// Word's own size for text that no run, style or document default sizes.
inline constexpr double WORD_DEFAULT_SIZE_PT = 10.0;

// The size a run of `para` is drawn at, 1 decimal: its own w:sz, else its
// character style chain's, else the paragraph's style chain's, else the
// document defaults', else WORD_DEFAULT_SIZE_PT. Never fails.
double drawn_run_size_pt(const docx::Run& run, const docx::Paragraph& para);

// drawn_run_size_pt of the runs of one paragraph, the size its style chain
// and the defaults draw them at read once for all of them.
class RunSizes {
public:
    explicit RunSizes(const docx::Paragraph& para) : para_(para) {}
    double of(const docx::Run& run);

private:
    const docx::Paragraph& para_;
    double inherited_ = 0;
    bool read_ = false;  // inherited_ holds the paragraph's size
};

// The largest size the paragraph's non-blank runs are drawn at
// (drawn_run_size_pt); nullopt when no run has visible text. Never fails.
std::optional<double> max_drawn_size_pt(const docx::Paragraph& para);

// The largest readable w:sz written directly on any of the paragraph's runs,
// in points, not rounded.
std::optional<double> max_run_size_pt(const docx::Paragraph& para);
// Stores the answer of max_run_size_pt from the largest readable w:sz of the
// paragraph's own runs, found by a walk that read them for other answers.
void remember_max_run_size(const docx::Paragraph& para, std::optional<docx::Emu> largest);

}  // namespace mq::engine::formatting
