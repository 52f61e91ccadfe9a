/*
 * Matches language codes against the LANGS table.
 */
#include "ui/services/langs.h"

#include <algorithm>

namespace mq::ui {

bool is_supported_lang(std::string_view lang) noexcept {
    return std::find(LANGS.begin(), LANGS.end(), lang) != LANGS.end();
}

// A supported code comes back as the caller's own view, so the text behind it must outlive the
// result.
std::string_view supported_lang(std::string_view lang) noexcept {
    return is_supported_lang(lang) ? lang : DEFAULT_LANG;
}

std::string_view other_lang(std::string_view lang) noexcept { return lang == "en" ? "zh" : "en"; }

}  // namespace mq::ui
