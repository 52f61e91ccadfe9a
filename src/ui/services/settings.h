// The saved interface language, in the settings file {"lang": "zh"}.
// Reading never fails and gives a supported code; nothing is cached, so a
// change by hand or by another running copy shows at the next call. The
// system locale is never consulted: the language is the one the user saved,
// "en" until the first switch.
#pragma once

#include <string>
#include <string_view>

namespace mq::ui {

// The settings file to use now (QRM_SETTINGS_FILE, or the per-user file,
// carried over from the former folder when needed).
std::string settings_file();

// The saved language: "lang" of the settings file when it is exactly "en"
// or "zh"; "en" for a missing, unreadable or malformed file (a byte-order
// mark included) and for any other value.
std::string load_lang() noexcept;

// Saves the language atomically as the file's single member. False at once
// (nothing created) for an unsupported code, and on any failure, when the
// file keeps its previous content.
bool save_lang(std::string_view lang) noexcept;

// The language in effect for dialogs: load_lang().
std::string detect_lang() noexcept;

}  // namespace mq::ui
