// The rows from which the two text tables are built (internal).
#pragma once

#include <span>
#include <string_view>

#include "ui/services/texts.h"

namespace mq::ui::detail {

// The maker's notice at the foot of the about and help dialogs.
inline constexpr std::string_view ABOUT_FOOTER = "© 2025 Margent Quire";

struct TextRow {
    std::string_view key;
    std::string_view text;
};
struct TextPairRow {
    std::string_view title;
    std::string_view text;
};
struct TextListRow {
    std::string_view key;
    std::span<const TextPairRow> pairs;
};
struct TextRows {
    std::span<const TextRow> texts;
    std::span<const TextListRow> lists;
};

TextRows english_rows() noexcept;
TextRows chinese_rows() noexcept;

}  // namespace mq::ui::detail
