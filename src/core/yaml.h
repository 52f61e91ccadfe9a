// Reading one YAML document into Value, with the YAML 1.1 rules for plain
// scalars (yes/no/on/off truth values, 0x/0b/leading-0 octal/sexagesimal
// integers, floats that need a ".", timestamps) and the standard tags only.
#pragma once

#include <string_view>

#include "core/errors.h"
#include "core/value.h"

namespace mq {

// Parses `text` (UTF-8) as a single YAML document.
// - An empty stream (or comments only) gives none.
// - Quoted scalars are texts; plain scalars go through resolve_yaml_plain.
// - !!str/!!int/!!float/!!bool/!!null/!!timestamp, !!binary (bytes),
//   !!set (set), !!omap and !!pairs (a list of [key, value] lists), and the
//   merge key "<<" are honoured; anchors and aliases are expanded.
// - Map keys may be any scalar kind (an integer level stays an int); a key
//   given twice keeps its last value at its first position.
// - Syntax errors, more than one document, an unknown tag, a list/map used
//   as a key or nesting deeper than 1000 levels throw YamlError ("[context
//   at line L, column C: ]problem at line L, column C"). A timestamp with an
//   impossible date throws ValueError ("month must be in 1..12").
// - Aliases and merge keys that expand beyond a million values or 64 MiB of
//   text, counted as they expand, throw YamlExpansionError (a YamlError).
Value parse_yaml(std::string_view text);

// A document that expands through its aliases or merges to more than a
// questionnaire could hold.
class YamlExpansionError : public YamlError {
public:
    using YamlError::YamlError;
};

// The YAML 1.1 resolution of one plain (unquoted) scalar: none, bool, int,
// float, date, datetime or the text itself.
Value resolve_yaml_plain(std::string_view scalar);

}  // namespace mq
