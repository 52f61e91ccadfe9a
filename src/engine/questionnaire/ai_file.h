// The AI questionnaire file: the blank questionnaire template filled in by
// an AI assistant and handed back to the program. Its kind is told from the
// content, never from the file name: JSON when the text is valid JSON, YAML
// (one document, standard tags, YAML 1.1 scalars) otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

// The largest questionnaire or AI file read: answers to a few dozen keys
// take a few KiB.
inline constexpr std::uint64_t MAX_ANSWERS_FILE_SIZE = 4ull << 20;

// The most keys (in all its mappings together) a questionnaire or AI file
// may hold: the schema has a few hundred.
inline constexpr std::size_t MAX_ANSWER_KEYS = 5000;

inline constexpr std::string_view AI_FILE_EMPTY_MESSAGE = "The AI config file is empty.";
// Followed by the kind name of the top-level value ("list", "str", "NoneType", ...).
inline constexpr std::string_view AI_FILE_TOP_LEVEL_MESSAGE =
    "The top level of the AI config file must be an object (key-value pairs); got: ";

// The profile that target_from_dict builds, with the source "ai_import",
// from the top-level mapping of the UTF-8 file at `path`.
// Errors, all passed on from the readers unless said otherwise:
// - FileNotFoundError for a missing file;
// - ValueError carrying the system's message for a path that cannot be read
//   otherwise (a directory, a device, a pipe, no permission) or for a file
//   larger than MAX_ANSWERS_FILE_SIZE;
// - UnicodeDecodeError (a ValueError) for bytes that are not UTF-8;
// - ValueError AI_FILE_EMPTY_MESSAGE for an empty or blank file;
// - ValueError carrying the YAML reader's message for a text that is
//   neither JSON nor YAML (a syntax error, several documents, an unknown
//   tag);
// - ValueError "'path': " + the reader's message for a YAML text whose
//   aliases or merges expand beyond the reader's bounds;
// - ValueError from check_answer_keys;
// - ValueError AI_FILE_TOP_LEVEL_MESSAGE + kind name when the top level is
//   not a mapping;
// - the emptiness error of target_from_dict.
TargetProfile target_from_ai(const std::string& path);

// Refuses answers read from `path` that hold more than MAX_ANSWER_KEYS keys:
// ValueError "'path' holds more than 5000 keys, more than a questionnaire has".
void check_answer_keys(const mq::Value& answers, const std::string& path);

}  // namespace mq::engine
