// Measure parsing.
#include "docx/units.h"

#include <cmath>

#include "core/numbers.h"
#include "docx/errors.h"

namespace mq::docx {

namespace {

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

std::optional<std::int64_t> parse_whole(std::string_view s) { return parse_int(s); }

Emu round_emu(double v) {
    if (!(std::fabs(v) < 9.2e18)) throw ReadError(ReadErrorCode::BadValue, "length out of range");
    return static_cast<Emu>(round_half_even(v));
}

[[noreturn]] void bad(std::string_view type, std::string_view text) {
    throw ReadError(ReadErrorCode::BadValue, "invalid " + std::string(type) + " value '" + std::string(text) + "'");
}

}  // namespace

std::optional<Emu> parse_universal_measure(std::string_view text) {
    std::string_view s = trim(text);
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
    return round_emu(*number * factor);
}

Emu parse_twips_measure(std::string_view text) {
    if (auto u = parse_universal_measure(text)) return *u;
    auto v = parse_whole(text);
    if (!v || *v > INT64_MAX / EMU_PER_TWIP || *v < INT64_MIN / EMU_PER_TWIP) bad("ST_TwipsMeasure", text);
    return *v * EMU_PER_TWIP;
}

Emu parse_signed_twips_measure(std::string_view text) {
    if (auto u = parse_universal_measure(text)) return *u;
    auto v = parse_decimal(text);
    if (!v) bad("ST_SignedTwipsMeasure", text);
    double twips = round_half_even(*v);
    if (!(std::fabs(twips) < 1e15)) bad("ST_SignedTwipsMeasure", text);
    return static_cast<Emu>(twips) * EMU_PER_TWIP;
}

Emu parse_hps_measure(std::string_view text) {
    if (auto u = parse_universal_measure(text)) return *u;
    auto v = parse_whole(text);
    if (!v || *v > INT64_MAX / EMU_PER_HALF_POINT || *v < INT64_MIN / EMU_PER_HALF_POINT) bad("ST_HpsMeasure", text);
    return *v * EMU_PER_HALF_POINT;
}

std::int64_t to_twips(Emu emu) {
    const Emu half = EMU_PER_TWIP / 2;
    return emu >= 0 ? (emu + half) / EMU_PER_TWIP : -((-emu + half) / EMU_PER_TWIP);
}

std::string twips_text(Emu emu) { return std::to_string(to_twips(emu)); }

double to_inches_rounded(Emu emu, int ndigits) { return round_to(to_inches(emu), ndigits); }
double to_points_rounded(Emu emu, int ndigits) { return round_to(to_points(emu), ndigits); }

}  // namespace mq::docx
