// Display texts of the questionnaire fields in the interface language. The
// schema carries Chinese labels, help lines and unit words; in English the
// labels and help lines come from the tables here and the unit words are
// translated. Only the exact code "en" selects English: every other code
// shows the schema's own texts. A few choice values have display names.
#pragma once

#include <string>
#include <string_view>

#include "core/ordered_map.h"
#include "engine/questionnaire/schema.h"

namespace mq::ui {

// Q_LABELS_EN and Q_HELP_EN: field key -> English label / help line, over
// exactly the schema's keys.
const OrderedMap<std::string, std::string>& q_labels_en();
const OrderedMap<std::string, std::string>& q_help_en();

// Q_OPTION_LABELS: "field_key.value" -> language -> display name.
const OrderedMap<std::string, OrderedMap<std::string, std::string>>& q_option_labels();

// ALIGN_LABELS: language -> alignment value -> display word.
const OrderedMap<std::string, OrderedMap<std::string, std::string>>& align_labels();

// The field's label: in "en" its English label (the key when it has none);
// otherwise the schema's label, even an empty one.
std::string questionnaire_label(std::string_view lang, const engine::QuestionnaireField& field);

// The display name of one choice value: the option's text in `lang`, else
// its English text, else `value` itself.
std::string questionnaire_option(std::string_view lang, std::string_view field_key, std::string_view value);

// The line under a field, unit first. English: the translated unit and the
// English help, the non-empty ones joined by " · ". Otherwise: the schema's
// unit word, a space and its help, trimmed. May be empty.
std::string questionnaire_help(std::string_view lang, const engine::QuestionnaireField& field);

// A schema unit word for display: in "en", "英寸" "磅" "倍" "级" become "in"
// "pt" "x" "levels"; any other word, and every word in other languages,
// stays as it is.
std::string unit_label(std::string_view lang, std::string_view unit);

}  // namespace mq::ui
