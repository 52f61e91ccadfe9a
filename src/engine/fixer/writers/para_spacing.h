// A paragraph's own space before and after, written in points.
//
// Word lets the line-unit forms (hundredths of a line) win over the point
// forms, so every write of a side first removes that side's line-unit
// attribute, and the removal counts as a change:
//
//   <w:spacing w:beforeLines="100" w:before="120"/>, 6 pt before
//   -> <w:spacing w:before="120"/>, changed
//
//   side            attribute   removed first
//   "space_before"  w:before    w:beforeLines
//   "space_after"   w:after     w:afterLines
//
// A side spaced automatically (w:beforeAutospacing / w:afterAutospacing on,
// on the paragraph or from its style or the defaults) draws 14 pt whatever
// value it holds, so a write there also switches the paragraph's own flag
// off, or the page would not show the value written:
//
//   style "Normal (Web)": <w:spacing w:beforeAutospacing="1" .../>, 0 pt before
//   -> <w:spacing w:before="0" w:beforeAutospacing="0"/>
//
// Values are compared as they will be stored (whole twentieths of a point),
// so 2.3 pt is stored as "46" once and then found in place. The current
// value is the one Word shows, as the checker reads it: the paragraph's own
// first w:spacing, else the style chain, else the document defaults, else 0;
// a paragraph whose style already gives the target gets nothing written. An
// own value that cannot be read ("6.5") counts as differing and is replaced.
#pragma once

#include <string_view>
#include <vector>

#include "core/value.h"
#include "docx/paragraph.h"

namespace mq::engine::fixer {

// Removes `ln_attr` ("w:beforeLines" or "w:afterLines") from the paragraph's
// own w:spacing; true when it was there. Creates nothing, never fails.
bool drop_lines_spacing(const docx::Paragraph& para, std::string_view ln_attr);

// Writes w:beforeAutospacing="0" (or w:afterAutospacing) on the
// paragraph's own w:spacing where that side is spaced automatically; true
// when written. Never fails.
bool switch_off_autospacing(const docx::Paragraph& para, bool before);

// Writes one side (`attr` "space_before" or "space_after") with `val_pt`
// points (a number or a text holding one). The line-unit attribute goes
// first, whatever the value; a value that is not a number writes nothing
// more. A value the attribute cannot hold (negative) leaves the side as it
// was. True when anything was removed or written.
bool write_one_spacing(const docx::Paragraph& para, std::string_view attr, const Value& val_pt);

// Both sides on every paragraph, before then after; a none value leaves that
// side untouched everywhere. True when any paragraph changed.
bool write_para_spacing(const std::vector<docx::Paragraph>& paras, const Value& before_pt, const Value& after_pt);

// Side `attr` on every paragraph with the page value under `key`; false at
// once when the key is absent or none.
bool apply_para_spacing(const Map& page, const std::vector<docx::Paragraph>& paras, std::string_view key,
                        std::string_view attr);
// apply_para_spacing with "space_after_pt" / "space_before_pt".
bool apply_space_after(const Map& page, const std::vector<docx::Paragraph>& paras);
bool apply_space_before(const Map& page, const std::vector<docx::Paragraph>& paras);

// A none Value for nullopt, else the number: the argument form of a side.
inline Value side_value(const std::optional<double>& pt) { return pt ? Value(*pt) : Value(); }

}  // namespace mq::engine::fixer
