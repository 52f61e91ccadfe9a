// Lengths in the layer are whole EMU (English Metric Units), and the three
// measure types of WordprocessingML attributes are read here.
//
//   ST_TwipsMeasure        "1440" (whole twips) or "1in" / "54pt"
//   ST_SignedTwipsMeasure  "-240.5" (decimal twips, rounded half to even) or a universal measure
//   ST_HpsMeasure          "24" (whole half-points) or a universal measure
//
// A universal measure is a number and one of mm, cm, in, pt, pc, pi; it
// converts as number x factor rounded half to even to whole EMU. Surrounding
// white space is allowed. A text of none of these forms raises
// ReadError(BadValue); a well-formed value too large for Emu (a 20-digit
// w:firstLine) raises ReadError(OutOfRange), which the typed readers of
// formats and sections turn into "not set". `to_inches` and `to_points` divide only; the
// `_rounded` forms round the quotient half to even on its exact binary
// value (round_to of core numbers), as reports show lengths.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mq::docx {

using Emu = std::int64_t;

inline constexpr Emu EMU_PER_INCH = 914400;
inline constexpr Emu EMU_PER_PT = 12700;
inline constexpr Emu EMU_PER_TWIP = 635;
inline constexpr Emu EMU_PER_HALF_POINT = 6350;
inline constexpr Emu EMU_PER_MM = 36000;
inline constexpr Emu EMU_PER_CM = 360000;
inline constexpr Emu EMU_PER_PICA = 152400;

Emu parse_twips_measure(std::string_view text);
Emu parse_signed_twips_measure(std::string_view text);
Emu parse_hps_measure(std::string_view text);
// `parse(text)`, or nullopt when the value is out of range; other read
// errors pass.
std::optional<Emu> unless_out_of_range(Emu (*parse)(std::string_view), std::string_view text);
// The EMU of a universal measure, or nullopt when the text is not one.
std::optional<Emu> parse_universal_measure(std::string_view text);

// EMU as whole twips, rounded to nearest (a tie cannot occur).
std::int64_t to_twips(Emu emu);
// The attribute text of a length written in twips: "1440".
std::string twips_text(Emu emu);

constexpr double to_inches(Emu emu) { return static_cast<double>(emu) / static_cast<double>(EMU_PER_INCH); }
constexpr double to_points(Emu emu) { return static_cast<double>(emu) / static_cast<double>(EMU_PER_PT); }
// 1.0 inch = 914400 EMU; to_inches_rounded(1143000, 3) == 1.25.
double to_inches_rounded(Emu emu, int ndigits);
double to_points_rounded(Emu emu, int ndigits);

}  // namespace mq::docx
