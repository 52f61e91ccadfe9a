// The recent format sources: the recents file and the operations on the
// recents map that the input panel's two lists and its start-up restore use.
//
// The recents map is a Value map with "manual" (manual questionnaires,
// {"data": answers, "ts": seconds}), "ai" (AI questionnaire files,
// {"path": text, "ts": seconds}) and "last_source" ("src_manual", "src_ai"
// or ""). Entries keep every member they were stored with. Operations that
// change the recents return a new map and leave the given one alone; they
// neither read nor write the file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace mq::ui {

// The most entries each list keeps (the default cap of the adds).
inline constexpr std::size_t MAX = 5;

// ---- The recents file ---------------------------------------------------------

// The recents file to use now (QRM_RECENTS_FILE, or the per-user file,
// carried over from the former folder when needed).
std::string recents_file();

// A new empty recents map: {"manual": [], "ai": [], "last_source": ""}.
Value _empty();

// The stored recents, filtered: "manual" keeps the objects that have a
// "data" member, "ai" the objects with a non-empty "path", in file order
// and length; "last_source" is kept when non-empty, whatever its kind.
// A missing, unreadable or malformed file gives the empty map; a member of
// the wrong kind (a list stored as a number) loses that member only. Never
// fails.
Value load_recents() noexcept;

// Writes the map on one line with keys sorted at every level, non-ASCII
// kept, atomically. False on any failure (the file keeps its content).
bool save_recents(const Value& recents) noexcept;

// ---- Operations on the map ------------------------------------------------------

// The answers as the newest manual entry, stamped `now` (default: the
// clock); entries with the same content go. The new entry stands first even
// when older entries carry a later time (a clock set back); the others
// follow by "ts", largest first (a missing "ts" counts as 0); the list is
// cut to max_n. Throws TypeError for an entry that is no object or whose
// "ts" is no number.
Value add_manual(const Value& recents, const Value& data, std::size_t max_n = MAX,
                 std::optional<double> now = std::nullopt);

// The same for an AI file: entries whose path normalises alike go; the new
// entry keeps `path` as given. Throws TypeError also for a stored path that
// is no text.
Value add_ai(const Value& recents, std::string_view path, std::size_t max_n = MAX,
             std::optional<double> now = std::nullopt);

// "last_source" set to `mode` as given.
Value set_last_source(const Value& recents, std::string_view mode);

// Every AI entry whose path normalises like `path` removed; the order kept.
Value remove_ai(const Value& recents, std::string_view path);

// The "data" of the first manual entry; absent when the list is empty or
// that entry's "data" is missing or null (later entries are not looked at).
std::optional<Value> first_manual(const Value& recents);

// The stored "path" of the first AI entry, in stored order, that names an
// existing regular file (links followed); absent when none does.
std::optional<std::string> first_existing_ai(const Value& recents);

// The one-line label of a manual questionnaire, in Chinese when `lang` is
// exactly "zh": "Empty template" for empty answers; else the font, margin,
// columns and heading-level parts that apply, joined by " · ", or the
// number of answers when none applies. Throws TypeError for answers that
// are no object, or heading formats that are neither object, list nor text.
std::string manual_summary(const Value& data, std::string_view lang = "en");

// The content key of a value: its JSON with keys sorted (12 and 12.0
// differ, as do true and 1); a plain text form when it is no JSON value.
std::string _canon(const Value& data);

// A number (or a text that reads as one, "inf" and "nan" included) in "%g"
// form; any other value in its plain text form.
std::string _fmt(const Value& v);

}  // namespace mq::ui
