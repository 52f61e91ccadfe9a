// The interface languages: English (the default) and Chinese. Codes are
// compared exactly ("EN" is not a supported code); an unsupported code
// counts as the default wherever a language is used.
#pragma once

#include <array>
#include <string_view>

namespace mq::ui {

inline constexpr std::array<std::string_view, 2> LANGS{"en", "zh"};
inline constexpr std::string_view DEFAULT_LANG = "en";

// True for exactly "en" and "zh".
bool is_supported_lang(std::string_view lang) noexcept;

// `lang` when supported, else DEFAULT_LANG.
std::string_view supported_lang(std::string_view lang) noexcept;

// The language the language button switches to: "zh" for "en", "en" for
// anything else.
std::string_view other_lang(std::string_view lang) noexcept;

}  // namespace mq::ui
