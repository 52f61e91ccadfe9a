// Measure parsing.
#include "docx/units.h"

#include <cmath>

#include "core/numbers.h"
#include "docx/errors.h"

namespace mq::docx {

namespace {

[[noreturn]] void bad(std::string_view type, std::string_view text) {
    throw ReadError(ReadErrorCode::BadValue, "invalid " + std::string(type) + " value '" + std::string(text) + "'");
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view trim(std::string_view s) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && ws(s.front())) s.remove_prefix(1);
    while (!s.empty() && ws(s.back())) s.remove_suffix(1);
    return s;
}

// A finite decimal number (no "inf", "nan", hex or digit separators).
std::optional<double> parse_decimal(std::string_view s) {
    auto v = parse_float(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

[[noreturn]] void out_of_range(std::string_view type, std::string_view text) {
    throw ReadError(ReadErrorCode::OutOfRange,
                    "out-of-range " + std::string(type) + " value '" + std::string(text) + "'");
}

// An optional sign and ASCII digits only.
bool whole_number_text(std::string_view s) {
    // Tells a whole number that is too large from malformed text once parse_int has turned it
    // down.
    s = trim(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A number of `unit` EMU. Word writes whole numbers here, but it and other
// readers take a decimal ("360.0") as its rounded value, so a decimal
// rounds (halves to even). A well-formed number too large for Emu is out of
// range, anything else bad.
Emu rounded_units(std::string_view type, std::string_view text, Emu unit) {
    if (auto v = parse_int(text)) {
        // The limit is divided by the unit, since multiplying first could overflow before the
        // check.
        if (*v > INT64_MAX / unit || *v < INT64_MIN / unit) out_of_range(type, text);
        return *v * unit;
    }
    // Digits that parse_int refuses count as too large, so a 20-digit number raises OutOfRange and
    // not BadValue.
    if (whole_number_text(text)) out_of_range(type, text);
    auto number = parse_decimal(text);
    if (!number) bad(type, text);
    // "360.5" gives 360 and "361.5" gives 362, both being ties that go to the even number.
    const double whole = round_half_even(*number);
    if (!(std::fabs(whole) < static_cast<double>(INT64_MAX / unit))) out_of_range(type, text);
    return static_cast<Emu>(whole) * unit;
}

Emu round_emu(double v, std::string_view text) {
    // The limit lies just under 2^63, about 9.22e18, so the cast fits. Written as a negated "less
    // than", the test also catches an infinity from multiplying by the factor.
    if (!(std::fabs(v) < 9.2e18)) out_of_range("universal measure", text);
    return static_cast<Emu>(round_half_even(v));
}

}  // namespace

std::optional<Emu> parse_universal_measure(std::string_view text) {
    std::string_view s = trim(text);
    // Two characters of unit and at least one of number.
    if (s.size() < 3) return std::nullopt;
    std::string_view unit = s.substr(s.size() - 2);
    double factor;
    if (unit == "mm") factor = EMU_PER_MM;
    else if (unit == "cm") factor = EMU_PER_CM;
    else if (unit == "in") factor = EMU_PER_INCH;
    else if (unit == "pt") factor = EMU_PER_PT;
    else if (unit == "pc" || unit == "pi") factor = EMU_PER_PICA;
    else return std::nullopt;
    auto number = parse_decimal(s.substr(0, s.size() - 2));
    if (!number) return std::nullopt;
    // "54pt" gives 54 x 12700 = 685800 EMU. A well-formed measure that is too large throws here,
    // so nullopt means only that the text is no universal measure.
    return round_emu(*number * factor, text);
}

Emu parse_twips_measure(std::string_view text) {
    // A universal measure is tried first; text without a unit falls through to the plain number.
    if (auto u = parse_universal_measure(text)) return *u;
    return rounded_units("ST_TwipsMeasure", text, EMU_PER_TWIP);
}

Emu parse_signed_twips_measure(std::string_view text) {
    if (auto u = parse_universal_measure(text)) return *u;
    auto v = parse_decimal(text);
    if (!v) bad("ST_SignedTwipsMeasure", text);
    double twips = round_half_even(*v);
    // Below 1e15 twips the product with 635 stays under 6.4e17, well inside Emu. "-240.5" rounds
    // to -240 and gives -152400.
    if (!(std::fabs(twips) < 1e15)) out_of_range("ST_SignedTwipsMeasure", text);
    return static_cast<Emu>(twips) * EMU_PER_TWIP;
}

Emu parse_hps_measure(std::string_view text) {
    if (auto u = parse_universal_measure(text)) return *u;
    // "24" half-points give 24 x 6350 = 152400 EMU, which is 12 points.
    return rounded_units("ST_HpsMeasure", text, EMU_PER_HALF_POINT);
}

std::optional<Emu> unless_out_of_range(Emu (*parse)(std::string_view), std::string_view text) {
    try {
        return parse(text);
    } catch (const ReadError& e) {
        if (e.code() == ReadErrorCode::OutOfRange) return std::nullopt;
        // Rethrows the same exception, so malformed text still reaches the caller as an error.
        throw;
    }
}

std::int64_t to_twips(Emu emu) {
    // 635 is odd, so half is 317: a remainder of 317 rounds down and one of 318 rounds up.
    // Negative lengths are rounded by their magnitude because integer division cuts towards zero:
    // -400 EMU gives -1 twip, where adding half directly would give 0.
    const Emu half = EMU_PER_TWIP / 2;
    return emu >= 0 ? (emu + half) / EMU_PER_TWIP : -((-emu + half) / EMU_PER_TWIP);
}

std::string twips_text(Emu emu) { return std::to_string(to_twips(emu)); }

double to_inches_rounded(Emu emu, int ndigits) { return round_to(to_inches(emu), ndigits); }
double to_points_rounded(Emu emu, int ndigits) { return round_to(to_points(emu), ndigits); }

}  // namespace mq::docx
