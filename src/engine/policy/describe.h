// Small shared functions that turn requirements and measurements into the
// English texts of findings, or read facts back from texts: the abstract
// heading and keywords-line describers (which also decide whether the
// measured format deviates), the text used when the abstract cannot be
// located, the leading-number test of reference entries and the heading
// level named by a heading finding's message. None reads the document.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/profile/profile.h"

namespace mq::engine::policy {

// The phrase of an alignment value inside a description.
struct AlignWord {
    std::string_view value;
    std::string_view phrase;
};
inline constexpr std::array<AlignWord, 4> ALIGN_WORD{{
    {"left", "left-aligned"},
    {"center", "centered"},
    {"right", "right-aligned"},
    {"justify", "justified"},
}};

// The ALIGN_WORD phrase of `value`, or the value itself.
std::string align_word(std::string_view value);

// The description written when there is nothing to describe.
inline constexpr std::string_view EMPTY_DESCRIPTION = "\u2014";

// A description and whether the measured format deviates from the wanted one.
struct Description {
    std::string text;
    bool deviates = false;

    friend bool operator==(const Description&, const Description&) = default;
};

// The abstract-heading requirements; an absent member is not required.
struct AbstractHeadingWant {
    std::optional<std::string> alignment{};
    std::optional<bool> bold{};
    std::optional<bool> italic{};
};

// The keywords-line requirements; an absent member is not required.
struct KeywordsWant {
    std::optional<bool> label_italic{};
    std::optional<double> indent_in{};
};

// What an abstract heading must look like ("centered, bold"); "—" when
// nothing is required.
std::string describe_abstract_heading(std::optional<std::string_view> align, std::optional<bool> bold,
                                      std::optional<bool> italic);

// What the paper's abstract heading has, for the required items only. A
// property that is not set deviates when the requirement adds something
// (bold, italic, an alignment other than "left") and passes otherwise.
Description describe_abstract_heading_actual(const DocumentProfile& prof, const AbstractHeadingWant& want);

// Why the abstract could not be located, followed by `suffix`.
std::string abstract_not_located(const DocumentProfile& prof, std::string_view suffix = "");

// What a keywords line must look like ("label italic, flush left"); "—"
// when nothing is required.
std::string describe_keywords(std::optional<bool> italic, std::optional<double> indent);

// What the paper's keywords line has, for the required items only. An
// unreadable measurement is named but never counts as a deviation. A
// wanted indent of at least KEYWORDS_INDENT_MIN_IN is met by any indent of
// at least that minus INDENT_TOL_WARN; a smaller wanted indent (flush left)
// by an indent within INDENT_TOL_WARN of it.
Description describe_keywords_actual(const DocumentProfile& prof, const KeywordsWant& want);

// The heading level named at the start of a message this system made
// ("Level 2 heading format" gives 2); absent when the message names none or
// the level is not above 0.
std::optional<int> finding_heading_level(std::optional<std::string_view> msg);

}  // namespace mq::engine::policy
