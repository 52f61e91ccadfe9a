// The tolerances every check area shares. A deviation up to the warning
// tolerance passes, up to the failure tolerance warns, beyond it fails
// (both limits inclusive). The indent and header pairs hold equal values
// but are separate constants: each area names the pair it uses.
#pragma once

namespace mq::engine::policy {

// Page margins, inches.
inline constexpr double MARGIN_TOL_FAIL = 0.1;
inline constexpr double MARGIN_TOL_WARN = 0.05;
// Font sizes (body, reference entries, equations), points.
inline constexpr double SIZE_TOL_FAIL = 0.5;
inline constexpr double SIZE_TOL_WARN = 0.3;
// Line spacing, multiples of single spacing.
inline constexpr double SPACING_TOL_FAIL = 0.15;
inline constexpr double SPACING_TOL_WARN = 0.1;
// Paragraph indents, inches; the warning value is also the slack of the
// keywords-line indent test.
inline constexpr double INDENT_TOL_FAIL = 0.12;
inline constexpr double INDENT_TOL_WARN = 0.06;
// Distance of the header from the page top, inches.
inline constexpr double HEADER_TOL_FAIL = 0.12;
inline constexpr double HEADER_TOL_WARN = 0.06;
// Space before and after paragraphs, points.
inline constexpr double SPACE_TOL_FAIL = 1.5;
inline constexpr double SPACE_TOL_WARN = 0.8;
// Hanging indent of reference entries, inches.
inline constexpr double REF_HANG_TOL_FAIL = 0.15;
inline constexpr double REF_HANG_TOL_WARN = 0.03;
// The smallest left indent that counts as an indented keywords line, inches.
inline constexpr double KEYWORDS_INDENT_MIN_IN = 0.4;

}  // namespace mq::engine::policy
