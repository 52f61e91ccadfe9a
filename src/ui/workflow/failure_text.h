// What went wrong, in the window's language. The engine tells its failures
// in English, as the command line prints them; the window says the same
// cause in its own words: an unreadable Word document, an AI file that is
// no YAML or JSON, a value no page can hold (named by its field's label, as
// the questionnaire dialog names it), a file that cannot be read or
// written. In English a cause keeps the engine's own text, except a refused
// value, which reads as the questionnaire dialog's refusal.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/questionnaire/value_limits.h"

namespace mq::ui {

// The reason a value is refused, in `lang`: the check's own words in
// English, the same limit in Chinese.
std::string limit_text(const std::string& problem, std::string_view lang);

// "“<label>” cannot be <value>: <reason>." in `lang`.
std::string refused_value_text(const engine::TargetValueError& e, std::string_view lang);

// The detail of the failure `cause` in `lang`; empty for a null cause. A
// cause the window cannot word in Chinese is said to be kept for "Save
// report", where the engine's own text stands.
std::string failure_text(const std::exception_ptr& cause, std::string_view lang);

// The engine's own text of `cause` (what() of the exception); empty for a
// null cause or one that is no std::exception.
std::string engine_text(const std::exception_ptr& cause);

}  // namespace mq::ui
