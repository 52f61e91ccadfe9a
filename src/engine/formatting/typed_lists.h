// Lists numbered by hand: paragraphs that open with labels of one typed
// form counting on, each drawn as running text rather than set apart.
//
//   1、 用户通过简介进入活动详情页。       "1、" "2、" ...     a list
//   2、 系统显示活动的详细信息。
//
//   a． 描述：                           "a．" "b．" ...      a list, the
//   The module records ...               text between         items with text
//   b． 输入：活动必要的信息。                                  between them
//
//   1. INTRODUCTION   (bold)             set apart: headings, no list
//
// The forms: "1、", "1." ("1．"), "1)", "(1)" ("（1）"), "①", "a.", "a)",
// "a、", "(a)", "i.", "i)", "(i)". A run starts at 1 ("a", "i") and each
// next item carries the next value of its form, with at most
// TYPED_LIST_GAP paragraphs of text between two items and no heading (a
// heading style or an outline level) between them. A run of two items or
// more is a list when each item is drawn as running text: none is set
// apart (wholly bold, centred, in capitals, drawn larger than the paper's
// running text), and each is running text itself or drawn at the running
// text's size. Items with lines numbered one level down between them
// ("2.1" under "2.") head sections, and are no list.
// A run that opens between two items of another run and ends before the
// second is nested in it, one level down. A line between two items that
// opens in lower case carries on the item above, at its level.
//
// Bullets typed by hand ("• ", "- ", "– ", "* ", "▪ ", ...) make a list when
// two or more lines one after another open with one, each drawn as running
// text: a line with text and no bullet between them ends the list (lines
// like these set apart by text are headings or lines of their own). The
// items' levels count up from the leftmost first-line start, one for each
// start further in; under an item of a numbered list they sit one level
// below it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

inline constexpr int TYPED_LIST_GAP = 6;

// The stripped `text` opens with a bullet typed by hand and a space ("- ",
// "• ", "– " ...) before its words.
bool opens_with_typed_bullet(std::string_view text);

// The form and value of a typed list label opening `text` (stripped), each
// reading it may have ("i." is the ninth letter or the first roman
// numeral); empty when it opens with none.
struct TypedListLabel {
    std::string_view form;
    int value = 0;
    bool bare = false;  // nothing follows the label
};
std::vector<TypedListLabel> typed_list_labels(std::string_view text);

// For each of `paras` (the body paragraphs in order), the level of the
// typed list it is an item of (1 = a list's outer level), nullopt for
// none. Paragraphs Word numbers or bullets are not read here. Never fails:
// a paragraph that cannot be read is no item.
std::vector<std::optional<int>> typed_list_levels(const std::vector<docx::Paragraph>& paras);

// Each of `paras`'s text, stripped; empty for one that cannot be read.
std::vector<std::string> stripped_texts(const std::vector<docx::Paragraph>& paras);

// The same, with each paragraph's stripped text read already, one for
// each of `paras` (empty for one that cannot be read).
std::vector<std::optional<int>> typed_list_levels(const std::vector<docx::Paragraph>& paras,
                                                  const std::vector<std::string>& texts);

}  // namespace mq::engine::formatting
