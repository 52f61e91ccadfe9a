// Free helpers of the check and fix workflow, apart from the window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace mq::ui {

// The preview the user confirms: `header`, then each change line on its own
// line after "  · ".
std::string preview_text(const std::string& header, const std::vector<std::string>& lines);

// The proposed name of the fixed copy: the paper's file name without its
// last extension, then "_fixed.docx".
std::string default_fixed_name(const std::string& paper);

// The review dialog's texts of target values: on / off / the none text, a
// number with its unit ("%g"), and the column count both ways.
std::string tri_text(const Value& v, const std::string& none, const std::string& on, const std::string& off);
std::string num_text(const Value& v, const std::string& unit, const std::string& none);
std::string columns_display_value(const Value& columns, const std::string& none_txt, const std::string& one_txt,
                                  const std::string& two_txt);
std::string columns_edit_value(const std::string& display, const std::string& none_txt, const std::string& two_txt);

}  // namespace mq::ui
