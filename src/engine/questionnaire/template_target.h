// The target of a school template document: what its own formatting shows,
// with the instructions written as Word comments in it laid over that.
//
// Three layers, later ones winning, each recorded in `resolution`:
//   "school"          a value measured on the template;
//   "school-comment"  a value a comment states (the comment wins);
//   "school-default"  a general default for a requirement the template needs
//                     but states nowhere (only the table gap).
// The reference requirements mix in a fourth input, the reference style
// chosen for the template (or named in a comment): where a requirement is
// left to the style its rule supplies it with the origin "spec", and where
// the template's own measurement disagrees with the rule the template value
// is kept and a note says so.
//
// The target never has a style-guide base: `spec_key` stays absent and no
// page value of a built-in style is copied in. A non-standard paper size or
// page-number position is not guessed: it is left unchecked with a note.
#pragma once

#include <optional>
#include <string>

#include "engine/profile/profile.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

// The target of the template whose measured profile is `doc` (only read).
// `reference_style` is the style chosen for the template's references
// ("APA", "MLA" or "IEEE"); any other value, or none, lets the template and
// its comments decide. The comments of `doc` are parsed here; a failure of
// the comment parser leaves the template with its measured values only.
// Returns a new profile with `source` "template"; raises nothing of its own.
TargetProfile target_from_template_docx(const DocumentProfile& doc,
                                        const std::optional<std::string>& reference_style = std::nullopt);

}  // namespace mq::engine
