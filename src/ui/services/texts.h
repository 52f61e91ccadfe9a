// The interface texts in English and Chinese, and their lookup `t`.
//
// Every title, label, button, hint, status line and message of the window
// comes from STRINGS, a table per language keyed by a text key; both
// languages hold the same keys. An entry is a text, except three
// (how_steps, help_steps, help_faqs) that are lists of (title, text) pairs.
// Texts carry "%s" placeholders that `t` fills from its arguments, as data:
// an argument is never read as a format. Some texts carry "{name}" / "{n}"
// placeholders instead, which their callers fill after the lookup.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/numbers.h"

namespace mq::ui {

inline constexpr std::string_view BRAND_EMAIL = "hello@margentquire.org";
inline constexpr std::string_view BRAND_SITE = "margentquire.org";
inline constexpr std::string_view BRAND_SITE_URL = "https://margentquire.org";
inline constexpr std::string_view BRAND_BUY_URL = "https://margentquire.org/download";

struct TextPair {
    std::string title;
    std::string text;
    friend bool operator==(const TextPair&, const TextPair&) = default;
};
using TextList = std::vector<TextPair>;
using TextEntry = std::variant<std::string, TextList>;
using TextTable = std::map<std::string, TextEntry, std::less<>>;
using StringTables = std::map<std::string, TextTable, std::less<>>;

// STRINGS: "en" and "zh", each key -> entry. Built on first use, never
// changed afterwards.
const StringTables& strings_table();

// The text of `key` in `lang`:
// - an unsupported language counts as "en";
// - a key missing in that language gives the English text, then the key
//   itself (an entry that is the empty text is used as it is);
// - with arguments, a key ending in "_n" whose first argument is a number
//   equal to 1 gives the key ending in "_one" instead (that language's,
//   else the English one, else the "_n" text);
// - with arguments, each "%s" takes the text form of the next argument and
//   "%%" gives "%"; a count mismatch or any other conversion returns the
//   text unfilled. Without arguments the text comes back unfilled.
// A list entry gives its key: lists are read with t_list. Never fails.
std::string t_args(std::string_view lang, std::string_view key, std::span<const FmtArg> args);

template <class... Args>
std::string t(std::string_view lang, std::string_view key, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return t_args(lang, key, {});
    } else {
        const FmtArg list[] = {FmtArg(args)...};
        return t_args(lang, key, list);
    }
}

// The list entry of `key` in `lang`, with the same language fallbacks as
// `t`; empty when neither language holds a list under `key`.
TextList t_list(std::string_view lang, std::string_view key);

}  // namespace mq::ui
