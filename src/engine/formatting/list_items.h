// List items, which are never headings: a paragraph Word draws with a
// bullet or a number through its own numbering or its style's, or one in a
// list style ("List Paragraph", "List Bullet 2"). A heading is numbered
// only through a heading's numbering: its heading style's (the style gives
// its level), or a numbering chain the paper's headings use, one level of
// it at a time:
//
//   1. INTRODUCTION      (bold)     numbers of one chain at one level,
//   text ...                         each short and set apart, with text
//   2. METHOD            (bold)     between them: headings
//   text ...
//
//   1. Decide the key length        items that follow one another with
//   2. Write the text in columns    no text between: a list
//
// Bullets are never a heading's numbering.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

// A style name that names a list ("List Paragraph", "List Number 2",
// "列表段落"): compared without white space and letter case.
bool is_list_style_name(std::string_view name);

// The level a list style names ("List 3", "List Bullet 2" -> 3, 2; "List
// Paragraph", "List" -> 1) for a paragraph in one; nullopt for any other
// paragraph. Never fails.
std::optional<int> list_style_level(const docx::Paragraph& para);

// What the numbering of `paras` (the body paragraphs in order) makes of
// each: `item[i]`, a list item, and so no heading, however it looks (a
// paragraph whose style is a heading style, by name or by its outline
// level, is none); `chain_level[i]`, for a heading numbered by a chain the
// headings use where the chain is a heading's numbering (a member has a
// heading style or an outline level, or the members' style numbers them),
// the level that chain gives it: 1 for its first level (its w:ilvl 0), 2
// for the next, and so on. The members of a chain numbered paragraph by
// paragraph are no list items, and take their levels as other headings
// set by hand do. An item of a list numbered by hand (typed_lists.h) is a
// list item too, `typed_level[i]` its level. Never fails: a paragraph that
// cannot be read is no list item and no numbered heading.
struct ListReading {
    std::vector<bool> item;
    std::vector<std::optional<int>> typed_level;
    std::vector<std::optional<int>> chain_level;
    std::vector<std::optional<std::string>> chain;  // the chain's w:numId
};
ListReading read_lists(const std::vector<docx::Paragraph>& paras);

// read_lists(paras).item.
std::vector<bool> list_items(const std::vector<docx::Paragraph>& paras);
// The same, with each paragraph's stripped text read already, one for each
// of `paras`.
std::vector<bool> list_items(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts);

// The number a paragraph's numbering draws as fixed text, with no counter
// in it ("2", "3.1."): a number set by hand in the numbering, as converters
// from PDF write a section heading's "2". A numbering that draws it before
// one paragraph alone numbers no list: the paragraph is read as if the
// number were typed, a heading where the line is a heading's. Nullopt for
// any other label, and for none. Never fails.
std::optional<std::string> fixed_number_label(const docx::Paragraph& para);

// The text a line's section number is read from: its own, after the fixed
// number its numbering draws (fixed_number_label), where it draws one.
std::string numbered_line_text(const docx::Paragraph& para);

}  // namespace mq::engine::formatting
