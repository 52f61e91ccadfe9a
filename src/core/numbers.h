// Numbers as the reports print and read them: integer and floating values
// kept apart, the shortest round-trip text of a double, printf-style
// conversions, rounding with halves to even on the exact binary value, and
// locale-independent parsing. Every conversion here goes through
// std::to_chars / std::from_chars, so no locale setting can change a result.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace mq {

// ---- Text forms -------------------------------------------------------------

// Shortest decimal text that reads back as the same double: fixed notation
// with ".0" kept on whole values for 1e-4 <= |v| < 1e16 and zero ("12.0",
// "0.1", "100000.0", "-0.0"), else mantissa, "e", sign and at least two
// exponent digits ("1e-05", "1e+16", "1.5e+16"); "inf", "-inf", "nan".
std::string float_repr(double v);

// "%.Nf": exactly rounded from the binary value, ties to even
// (0.125 -> "0.12", 2.675 -> "2.67"). ndigits < 0 counts as 0.
std::string format_fixed(double v, int ndigits);

// "%g" with the given precision (default 6): 24.0 -> "24", 19.2 -> "19.2",
// 1234567 -> "1.23457e+06", 0.00001 -> "1e-05", inf -> "inf".
std::string format_g(double v, int precision = 6);

// "%.Ne" (default precision 6): 12345.0 -> "1.234500e+04".
std::string format_e(double v, int precision = 6);

// Upper-case Roman numeral, subtractive form, no upper limit (4000 gives
// "MMMM"); "0" for 0 and below.
std::string to_roman(long long n);

// ---- Rounding ---------------------------------------------------------------

// round(x, ndigits): the double nearest to the ndigits-decimal value nearest
// to the exact binary x, ties to even (0.0625 -> 0.062, 0.05 -> 0.1,
// 1.155 -> 1.16, 12.25 -> 12.2). Negative ndigits round to tens, hundreds...
// Non-finite x comes back unchanged.
double round_to(double x, int ndigits);

// Nearest whole value, halves to even (10.5 -> 10, 11.5 -> 12).
double round_half_even(double x);

// round(x) as an integer, halves to even. Throws ValueError for nan and
// OverflowError for inf and values outside the int64 range.
int64_t round_to_int(double x);

// The integer part of x (int(x)): 2.7 -> 2, -3.5 -> -3. Throws like
// round_to_int.
int64_t trunc_to_int(double x);

// Integer floor division and its remainder (a // b, a % b): the quotient is
// rounded toward minus infinity and the remainder takes the sign of b
// (-7 // 2 == -4, -7 % 2 == 1). Throws ZeroDivisionError when b is 0 and
// OverflowError for INT64_MIN // -1.
int64_t floor_div(int64_t a, int64_t b);
int64_t floor_mod(int64_t a, int64_t b);

// The same for doubles (a // b, a % b on floats). Throws ZeroDivisionError
// when b is 0.
double float_floor_div(double a, double b);
double float_mod(double a, double b);

// ---- Parsing ----------------------------------------------------------------

// A float from text: surrounding white space (the text white-space set),
// an optional sign, digits with an optional point ("1.", ".5"), an optional
// exponent. No comma, no "_", no hex, no "infinity"; absent when the text is
// anything else. Values beyond the double range give +-inf or +-0.0.
std::optional<double> parse_float(std::string_view s);

// As parse_float, and also "inf" and "nan" in any letter case with an
// optional sign.
std::optional<double> parse_float_or_special(std::string_view s);

// An integer from text: surrounding white space, an optional sign, ASCII
// digits. "2.0", "1_0", "" and values beyond int64 are absent.
std::optional<int64_t> parse_int(std::string_view s);

// As parse_int, but the digits may be decimal digits of any script, mixed
// ("٣" -> 3, "１２" -> 12).
std::optional<int64_t> parse_int_any_script(std::string_view s);

// Decimal value 0..9 of a decimal digit (general category Nd) of any
// script, -1 for every other code point.
int digit_value(char32_t cp);

// The value of a text that is one non-empty run of decimal digits of any
// script (no sign, no white space); absent otherwise or beyond int64.
std::optional<int64_t> parse_digits(std::string_view s);

// ---- A number that keeps its kind ---------------------------------------------

// An integer or a floating value. 12 prints "12", 12.0 prints "12.0"; the two
// still compare equal.
class Number {
public:
    constexpr Number() noexcept : value_(int64_t{0}) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr Number(T v) noexcept : value_(static_cast<int64_t>(v)) {}
    template <std::floating_point T>
    constexpr Number(T v) noexcept : value_(static_cast<double>(v)) {}

    constexpr bool is_int() const noexcept { return std::holds_alternative<int64_t>(value_); }
    constexpr bool is_float() const noexcept { return std::holds_alternative<double>(value_); }
    // The integer (only when is_int()).
    constexpr int64_t int_value() const { return std::get<int64_t>(value_); }
    // The value as a double (integers converted).
    constexpr double as_double() const noexcept {
        return is_int() ? static_cast<double>(std::get<int64_t>(value_)) : std::get<double>(value_);
    }
    // The same value as a floating Number (float(v)).
    constexpr Number to_float() const noexcept { return Number(as_double()); }

    // "12" or "12.0" (float_repr).
    std::string str() const;

    // Exact comparison by value across kinds: 12 == 12.0, 2^53+1 != 2^53.0,
    // nan equals nothing.
    friend bool operator==(const Number& a, const Number& b) noexcept;

private:
    std::variant<int64_t, double> value_;
};

// ---- %-formatting -----------------------------------------------------------------

// One argument of py_format: none, a truth value, an integer, a float or a text.
class FmtArg {
public:
    using Value = std::variant<std::monostate, bool, int64_t, double, std::string>;

    FmtArg() noexcept = default;                 // none
    FmtArg(std::nullopt_t) noexcept {}           // none
    FmtArg(std::nullptr_t) noexcept {}           // none
    FmtArg(bool v) : value_(v) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FmtArg(T v) : value_(static_cast<int64_t>(v)) {}
    template <std::floating_point T>
    FmtArg(T v) : value_(static_cast<double>(v)) {}
    FmtArg(const char* v) : value_(std::string(v)) {}
    FmtArg(std::string_view v) : value_(std::string(v)) {}
    FmtArg(const std::string& v) : value_(v) {}
    FmtArg(std::string&& v) : value_(std::move(v)) {}
    FmtArg(const Number& n);
    // An absent optional is none, a present one its value.
    template <class T>
    FmtArg(const std::optional<T>& v) {
        if (v) *this = FmtArg(*v);
    }

    const Value& value() const noexcept { return value_; }
    bool is_none() const noexcept { return value_.index() == 0; }

private:
    Value value_;
};

// Python's "fmt % args" for the conversions %s, %r, %d (also %i),
// %f / %.Nf, %g / %.Ng, %e / %.Ne and %%:
// - %s: text as is, int as digits, float as float_repr, bool "True"/"False",
//   none "None";
// - %r: as %s, but a text in its quoted form (text::repr);
// - %d: int, bool as 0/1, float truncated; %f %g %e: any number or bool.
// A precision on %s / %r cuts the text to that many code points; on %d it
// pads with zeros. Throws TypeError when arguments and conversions do not
// pair up or a number conversion gets a text or none, ValueError for an
// unsupported or incomplete conversion (and %d of nan), OverflowError for %d
// of inf.
std::string py_format_args(std::string_view fmt, const std::vector<FmtArg>& args);

template <class... Args>
std::string py_format(std::string_view fmt, const Args&... args) {
    return py_format_args(fmt, std::vector<FmtArg>{FmtArg(args)...});
}

// The %s form of one argument.
std::string py_str(const FmtArg& arg);
// The %r form of one argument.
std::string py_repr(const FmtArg& arg);

}  // namespace mq
