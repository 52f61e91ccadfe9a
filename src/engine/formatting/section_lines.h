// Numbered section lines: paragraphs whose text starts with a section number
// ("1. Introduction", "2.1 Sample", "IV. Method", "A. Framework", "一、引言",
// "3内容安全", "Chapter 3"). A number before Chinese or Japanese text needs
// no space after it, as those scripts are typed; a date's ("6月") is none. Only the text counts here: bold, size, style and alignment
// play no part, so a heading numbered by hand and set like body text is
// still found.
//
//   is_section_heading_line      short, no closing punctuation, not a typed
//                                equation, starts with a section number
//   is_standalone_heading_shape  short and no closing punctuation only
//   parse_section_number         "3.2.1 Detail" -> {3, 2, 1}
//
// Numbers never overflow: a part too large for int64 gives no number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

// The characters that close a sentence and so disqualify a heading line, in
// this order: . 。 ? ？ ! ！ ; ； , ， : ：
inline constexpr std::string_view SENTENCE_END[] = {".", "。", "?", "？", "!", "！",
                                                    ";", "；", ",", "，", ":", "："};

// A section number: the top-level number first, one element per level.
using SectionNumber = std::vector<std::int64_t>;

// True when the paragraph's stripped text is non-empty, at most 80 code
// points, does not end with a SENTENCE_END mark, is not a typed equation and
// starts with a section number.
bool is_section_heading_line(const docx::Paragraph& para);

// True when the paragraph's stripped text is non-empty, at most 80 code
// points and does not end with a SENTENCE_END mark.
bool is_standalone_heading_shape(const docx::Paragraph& para);

// The two tests on a text (stripped here).
bool is_section_heading_text(std::string_view text);
bool is_standalone_heading_text(std::string_view text);
// The second on a text already stripped.
bool has_standalone_heading_shape(std::string_view stripped);

// The stripped text without one closing colon ("Method:" -> "Method"), the
// form in which a heading typed as a label is judged.
std::string without_closing_colon(std::string_view text);

// True when the text is written in title case: its first word and every
// word of four letters or more begin with a capital ("The Final Girl and Her
// Killer", "Results", "METHOD"); words that begin with a digit are passed
// over. False for a text of no such word and for scripts without capitals.
bool is_title_cased_text(std::string_view text);

// The section number at the start of `text` (stripped here), or nullopt when
// no form matches or the form that matches yields no usable value: a roman
// numeral worth 0, a Chinese numeral that does not read, a decimal part
// beyond int64.
std::optional<SectionNumber> parse_section_number(std::string_view text);

// The Chinese numerals 一 to 九十九 ("十二" -> 12, "二十" -> 20, "十十" -> 20);
// nullopt for an empty text and for runs that are no numeral ("二三").
std::optional<std::int64_t> cn_to_int(std::string_view s);

// The value of a roman numeral read right to left after trimming and
// upper-casing (a letter smaller than the largest so far is subtracted, so
// IIII is 4 and IC 99); 0 for an empty text or any other character.
std::int64_t roman_to_int(std::string_view s);

}  // namespace mq::engine::formatting
