// Multi-source target building: the one entry through which the command
// line and the window turn the chosen format sources into the TargetProfile
// of a run.
//
// A built-in style guide (other than "Other") is the base; the explicit
// sources are read first, in the order template, AI file, questionnaire
// (the first reader that fails ends the build with its own error and
// nothing is merged), then laid over the base in CHANNEL_ORDER
// (questionnaire, AI file, template), each later one overwriting. The result
// records the origin that won for every requirement, every disagreement
// between two explicit sources, the notes gathered on the way and a label of
// the sources used ("spec+user+ai_import+school", "school", "custom").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

// The sources a user chose. A source counts as given only when it is
// non-empty (for the questionnaire: truthy).
struct TargetSources {
    std::optional<std::string> spec_key{};
    std::optional<std::string> template_path{};  // a school template .docx
    std::optional<std::string> ai{};             // an AI questionnaire file
    mq::Value questionnaire{};                   // answers, as parsed (a map)
    // Only used without a style-guide base, and only when it is exactly
    // "APA", "MLA" or "IEEE": handed to the template reader.
    std::optional<std::string> reference_style{};
};

// Builds the target of a school template from its path and the reference
// style chosen for it (or absent). The default reads the document with
// read_docx and makes its target with target_from_template_docx.
using TemplateTargetReader =
    std::function<TargetProfile(const std::string& path, const std::optional<std::string>& reference_style)>;

// The value error of a questionnaire whose top level is neither a mapping
// nor a list of two-element lists; followed by the kind name ("list",
// "str", ...).
inline constexpr std::string_view QUESTIONNAIRE_TOP_LEVEL_MESSAGE =
    "The top level of the questionnaire must be an object (key-value pairs); got: ";

// The answers of a questionnaire value: a mapping as it is, a list of
// [key, value] lists as its pairs (a later key wins); anything else raises
// the ValueError above.
mq::Map questionnaire_answers(const Value& questionnaire);

// A new profile owned by the caller. Errors of the readers pass unchanged
// (the template reader's, such as the DocxReadError of a template that is no
// Word document, and those of target_from_ai and target_from_dict); a given
// questionnaire that is not a map is a ValueError. An empty
// `template_reader` means the default one.
TargetProfile build_target(const TargetSources& sources, const TemplateTargetReader& template_reader = {});

// The default template reader: read_docx of `path`, then
// target_from_template_docx with `reference_style`.
TargetProfile read_template_target(const std::string& path,
                                   const std::optional<std::string>& reference_style);

// Lays `school` over `spec_target` in place with a fresh conflict list, sets
// `source` to "spec+school" and returns `spec_target`.
TargetProfile& merge_school(TargetProfile& spec_target, const TargetProfile& school);

namespace detail {

// Lays every requirement `extra` carries over `merged`, in place: the value
// is written, its origin (extra's own resolution entry, else extra's
// fallback origin) recorded, and a conflict appended where an explicit
// earlier value differs. Notes of `extra` that `merged` lacks are appended.
// Returns `merged`.
TargetProfile& overlay_one(TargetProfile& merged, const TargetProfile& extra,
                           std::vector<SourceConflict>& conflicts);

// The conflict rule: appends {key, [(prev_origin, prev_val), (new_origin,
// new_val)]} when the earlier value is present, its origin is present and
// not "spec", and the two values differ by value (12 equals 12.0).
void register_conflict(std::vector<SourceConflict>& conflicts, std::string_view key,
                       const mq::Value& prev_val, const std::optional<std::string>& prev_origin,
                       const mq::Value& new_val, const std::string& new_origin);

}  // namespace detail

}  // namespace mq::engine
