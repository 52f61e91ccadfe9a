/*
 * Formats, parses and rounds numbers and does floored division, throwing typed errors where no
 * result can be given. Text output rests on std::to_chars through chars(), and float_repr builds
 * the shortest form that Number::str and py_str share. The public parsers end in parse_float_impl
 * or parse_int_impl, which return nullopt unless the whole text is a numeral; apart from
 * parse_digits, they strip the text first. py_format_args walks a format string and sends its
 * arguments in order to these same formatters. No state is kept between calls.
 */
#include "core/numbers.h"

#include <unicode/uchar.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/errors.h"
#include "core/text.h"

namespace mq {
namespace {

// The first double above the int64 range. INT64_MAX itself is not a double, so range tests use "<
// kTwo63" and not "<=" against the maximum.
constexpr double kTwo63 = 9223372036854775808.0;  // 2^63

std::string non_finite(double v) {
    if (std::isnan(v)) return "nan";
    return v < 0 ? "-inf" : "inf";
}

// std::to_chars into a buffer of the given size.
template <class... Args>
std::string chars(std::size_t size, double v, Args... args) {
    // The caller picks a size that holds the longest possible result; the string is then cut to
    // what was written. args carry the format and the precision.
    std::string buf(size, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, args...);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    return buf;
}

// Buffer size for fixed notation with n decimals: up to 309 integer digits,
// sign and point.
std::size_t fixed_size(int n) { return 320 + static_cast<std::size_t>(n); }

// Reads back text that format_fixed has just produced, so the result code is not looked at.
double parse_plain(std::string_view s) {
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// NaN and infinity are tested first to get their own messages. The lower bound is included because
// -2^63 is exactly INT64_MIN; the upper one is not.
void check_int_range(double x) {
    if (std::isnan(x)) throw ValueError("cannot convert float NaN to integer");
    if (std::isinf(x)) throw OverflowError("cannot convert float infinity to integer");
    if (!(x >= -kTwo63 && x < kTwo63)) throw OverflowError("int too large to convert");
}

// Rounds the non-negative integer written in digits to a multiple of 10^k,
// halves to even; sticky says whether a non-zero fraction followed digits.
std::string round_digits(std::string digits, int k, bool sticky) {
    // Padding leaves at least one digit in front of the cut: "70" with k = 2 becomes "070", whose
    // head "0" rounds up to "1", giving "100". k must be at least 1, as rest[0] is read below.
    if (static_cast<int>(digits.size()) < k + 1) digits.insert(0, static_cast<std::size_t>(k + 1) - digits.size(), '0');
    const std::size_t cut = digits.size() - static_cast<std::size_t>(k);
    const std::string_view rest(digits.data() + cut, static_cast<std::size_t>(k));
    bool up = false;
    if (rest[0] > '5') {
        up = true;
    } else if (rest[0] == '5') {
        // Exactly half goes to the even neighbour: with k = 2, "250" gives "200" and "350" gives
        // "400". Any non-zero digit after the 5, or sticky, makes it more than half, so "250" with
        // sticky gives "300".
        const bool beyond = sticky || rest.substr(1).find_first_not_of('0') != std::string_view::npos;
        up = beyond || ((digits[cut - 1] - '0') % 2 == 1);
    }
    std::string head = digits.substr(0, cut);
    if (up) {
        // Carries through trailing nines: "995" with k = 1 has the head "99", which turns to "00"
        // and then gets a leading 1, so the result is "1000".
        std::size_t i = head.size();
        while (i > 0 && head[i - 1] == '9') head[--i] = '0';
        if (i == 0)
            head.insert(0, 1, '1');
        else
            ++head[i - 1];
    }
    return head + std::string(static_cast<std::size_t>(k), '0');
}

// Grammar check for a float numeral: digits with an optional point and at
// least one digit, then an optional exponent. s has no sign.
bool float_numeral(std::string_view s) {
    // Run before std::from_chars, which would also take "inf" and "nan" and would stop quietly at
    // trailing text. "5." and ".5" pass; "." and "1e" do not.
    std::size_t i = 0;
    std::size_t digits = 0;
    auto is_d = [&](std::size_t j) { return j < s.size() && s[j] >= '0' && s[j] <= '9'; };
    while (is_d(i)) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (is_d(i)) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!is_d(i)) return false;
        while (is_d(i)) ++i;
    }
    return i == s.size();
}

// Whether a float numeral too large or too small for a double lies above
// the range (else below it).
bool numeral_overflows(std::string_view s) {
    const std::size_t e = s.find_first_of("eE");
    const std::string_view mant = s.substr(0, e);
    long long exp10 = 0;
    if (e != std::string_view::npos) {
        std::string_view es = s.substr(e + 1);
        const bool neg = !es.empty() && es[0] == '-';
        if (!es.empty() && (es[0] == '+' || es[0] == '-')) es.remove_prefix(1);
        for (char c : es) {
            exp10 = exp10 * 10 + (c - '0');
            // Stops reading a long exponent early, so that exp10 itself cannot overflow.
            if (exp10 > 100000) break;
        }
        if (neg) exp10 = -exp10;
    }
    const std::size_t point = mant.find('.');
    const std::string_view int_part = mant.substr(0, point);
    const std::size_t first = int_part.find_first_not_of('0');
    // Takes the decimal exponent of the leading non-zero digit; its sign is enough, as the numeral
    // is already known to be out of range. "1234e306" gives 3 + 306 = 309, so above; "5e-400"
    // gives -400, so below.
    if (first != std::string_view::npos) return static_cast<long long>(int_part.size() - first) - 1 + exp10 > 0;
    return false;  // a value below 1 can only underflow
}

std::optional<double> parse_float_impl(std::string_view s) {
    // The sign is taken off here because std::from_chars does not accept a leading "+". Only one
    // is removed, so "+-1" fails the grammar check.
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    if (!float_numeral(s)) return std::nullopt;
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // std::from_chars leaves v unchanged when the value is out of range, so it has to be set
        // here.
        v = numeral_overflows(s) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    // Negating last also gives -0.0 for "-0".
    return neg ? -v : v;
}

// Only a is folded, so b must be passed in lower case.
bool iequals_ascii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// Sign and digits of an integer numeral; digit() gives each code point's
// value or -1.
template <class DigitFn>
std::optional<int64_t> parse_int_impl(std::string_view s, bool allow_sign, DigitFn digit) {
    bool neg = false;
    if (allow_sign && !s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    // Also catches a lone sign, which leaves nothing behind.
    if (s.empty()) return std::nullopt;
    // Accumulate as a negative number so that INT64_MIN fits.
    int64_t acc = 0;
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    std::size_t pos = 0;
    while (pos < s.size()) {
        const int d = digit(text::decode_next(s, pos));
        if (d < 0) return std::nullopt;
        // Checks before multiplying, since signed overflow is undefined. With acc at
        // -922337203685477580, d = 8 passes and gives exactly INT64_MIN, while d = 9 makes the
        // limit -922337203685477579 and is refused.
        if (acc < (kMin + d) / 10) return std::nullopt;
        acc = acc * 10 - d;
    }
    if (!neg) {
        // INT64_MIN has no positive counterpart: "-9223372036854775808" is accepted, the same
        // digits without the sign are not.
        if (acc == kMin) return std::nullopt;
        return -acc;
    }
    return acc;
}

// Refuses digits of other scripts, which is what sets parse_int apart from parse_int_any_script.
int ascii_digit(char32_t cp) { return cp >= '0' && cp <= '9' ? static_cast<int>(cp - '0') : -1; }

[[noreturn]] void not_a_number(char conv, const FmtArg& arg) {
    // Indexed by the variant's index, so the order must follow FmtArg's alternatives, as the cases
    // in py_str do.
    static constexpr const char* kNames[] = {"NoneType", "bool", "int", "float", "str"};
    const char* name = kNames[arg.value().index()];
    if (conv == 'd' || conv == 'i')
        throw TypeError(std::string("%") + conv + " format: a real number is required, not " + name);
    throw TypeError(std::string("must be real number, not ") + name);
}

double number_of(char conv, const FmtArg& arg) {
    const auto& v = arg.value();
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    // Beyond 2^53 an int may be rounded to the nearest double, so %f, %g and %e can show other
    // last digits than %d.
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    not_a_number(conv, arg);
}

std::string format_int_arg(char conv, const FmtArg& arg) {
    const auto& v = arg.value();
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "1" : "0";
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    // A float loses its fraction toward zero: 2.9 gives "2" and -2.9 gives "-2". NaN, infinity and
    // values outside int64 throw in trunc_to_int.
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(trunc_to_int(*d));
    not_a_number(conv, arg);
}

std::string zero_pad(std::string digits, int precision) {
    const bool neg = !digits.empty() && digits[0] == '-';
    // The precision counts digits without the sign: "-5" with precision 3 becomes "-005".
    const std::size_t len = digits.size() - (neg ? 1 : 0);
    if (precision > 0 && len < static_cast<std::size_t>(precision))
        digits.insert(neg ? 1 : 0, static_cast<std::size_t>(precision) - len, '0');
    return digits;
}

}  // namespace

// ---- Text forms -------------------------------------------------------------

std::string float_repr(double v) {
    if (!std::isfinite(v)) return non_finite(v);
    // -0.0 compares equal to 0, so the sign bit has to be asked.
    if (v == 0) return std::signbit(v) ? "-0.0" : "0.0";
    // Shortest round-trip digits and exponent, e.g. "-1.2345e+02".
    const std::string sci = chars(64, v, std::chars_format::scientific);
    const bool neg = sci[0] == '-';
    const std::size_t e = sci.find('e');
    std::string digits;
    for (std::size_t i = neg ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    const int exp = std::stoi(sci.substr(e + 1));

    std::string out = neg ? "-" : "";
    // Positional form covers 0.0001 up to below 1e16; 0.00001 becomes "1e-05" and 1e16 becomes
    // "1e+16".
    if (exp >= -4 && exp < 16) {
        const int point = exp + 1;  // digits before the decimal point
        const int n = static_cast<int>(digits.size());
        // Digits "5" with exp -3 give point -2 and "0.005"; "12" with exp 3 gives point 4 and
        // "1200.0"; "12345" with exp 2 gives point 3 and "123.45". A point is written in all
        // three, so the text still reads as a float.
        if (point <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-point), '0');
            out += digits;
        } else if (point >= n) {
            out += digits;
            out.append(static_cast<std::size_t>(point - n), '0');
            out += ".0";
        } else {
            out += digits.substr(0, static_cast<std::size_t>(point));
            out += '.';
            out += digits.substr(static_cast<std::size_t>(point));
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exp < 0 ? "e-" : "e+";
    const std::string ed = std::to_string(exp < 0 ? -exp : exp);
    // The exponent gets at least two digits: "1.5e+20", but "1e-05".
    if (ed.size() < 2) out += '0';
    out += ed;
    return out;
}

std::string format_fixed(double v, int ndigits) {
    if (!std::isfinite(v)) return non_finite(v);
    if (ndigits < 0) ndigits = 0;
    // Works from the exact value of the double: 2.675 is stored slightly below its decimal form,
    // so two decimals give "2.67".
    return chars(fixed_size(ndigits), v, std::chars_format::fixed, ndigits);
}

std::string format_g(double v, int precision) {
    if (!std::isfinite(v)) return non_finite(v);
    if (precision < 0) precision = 6;
    // The general format drops trailing zeros and switches to an exponent for large or small
    // values: with precision 6, 1234567 gives "1.23457e+06". It is never longer than fixed_size
    // allows.
    return chars(fixed_size(precision), v, std::chars_format::general, precision);
}

std::string format_e(double v, int precision) {
    if (!std::isfinite(v)) return non_finite(v);
    if (precision < 0) precision = 6;
    // 32 covers the sign, leading digit, point and exponent around the decimals.
    return chars(static_cast<std::size_t>(precision) + 32, v, std::chars_format::scientific, precision);
}

// ---- Rounding ---------------------------------------------------------------

double round_to(double x, int ndigits) {
    // Returned as they are, so NaN, the infinities and the sign of zero survive.
    if (!std::isfinite(x) || x == 0) return x;
    // Beyond these limits the result is x itself, or zero.
    if (ndigits > 323) return x;
    // Multiplying by x instead of returning 0.0 keeps the sign: a negative x gives -0.0.
    if (ndigits < -308) return 0.0 * x;
    if (ndigits >= 0 && ndigits <= 15) {
        // Most values asked (sizes in points, spacings) already have no more
        // digits than that: x is the double nearest k / 10^ndigits for a
        // whole k well inside the exact range, so the decimal rounding ends
        // on that same k / 10^ndigits and reads back as x.
        static constexpr double POWERS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double p = POWERS[ndigits];
        const double k = x * p;
        // 12.5 with one digit gives k = 125, and 125 / 10 is 12.5 again, so it is returned at
        // once. The division is needed because the product may itself have been rounded to a whole
        // number. 4503599627370496 is 2^52.
        if (std::fabs(k) < 4503599627370496.0 && k == std::trunc(k) && k / p == x) return x;
    }
    // Goes through decimal text because scaling x first would add a rounding error of its own:
    // 2.675 to two digits has to give 2.67.
    if (ndigits >= 0) return parse_plain(format_fixed(x, ndigits));
    // Round the exact integer part to a multiple of 10^-ndigits; the dropped
    // fraction only matters as a tie breaker.
    const double whole = std::trunc(x);
    const std::string digits = chars(fixed_size(0), std::fabs(whole), std::chars_format::fixed, 0);
    // For 1250.5 and ndigits -2 the digits are "1250" and sticky is true, so the tie is broken
    // upward to 1300; 1250.0 goes to the even side, 1200.
    const std::string rounded = round_digits(digits, -ndigits, whole != x);
    double v = 0;
    const auto res = std::from_chars(rounded.data(), rounded.data() + rounded.size(), v);
    // Rounding up can leave the range of a double: 1.7e308 to ndigits -308 would be 2e308.
    if (res.ec == std::errc::result_out_of_range) throw OverflowError("rounded value too large to represent");
    // The digits were made from the absolute value; the sign returns here, so -3 rounded to tens
    // is -0.0.
    return std::copysign(v, x);
}

// nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
double round_half_even(double x) { return std::nearbyint(x); }

int64_t round_to_int(double x) {
    // Both checks guard the cast below, which is undefined for a value outside int64.
    check_int_range(x);
    const double r = std::nearbyint(x);
    check_int_range(r);
    return static_cast<int64_t>(r);
}

int64_t trunc_to_int(double x) {
    check_int_range(std::trunc(x));
    return static_cast<int64_t>(std::trunc(x));
}

int64_t floor_div(int64_t a, int64_t b) {
    if (b == 0) throw ZeroDivisionError("integer division or modulo by zero");
    // The quotient would be 2^63, which does not fit, and the plain division is undefined.
    if (a == std::numeric_limits<int64_t>::min() && b == -1) throw OverflowError("integer division overflow");
    int64_t q = a / b;
    // C++ division cuts toward zero, so an inexact quotient of mixed signs is one too high: -7 / 2
    // gives -3 and is lowered to -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t floor_mod(int64_t a, int64_t b) {
    if (b == 0) throw ZeroDivisionError("integer division or modulo by zero");
    // The remainder is 0 for any a, and INT64_MIN % -1 must not be evaluated.
    if (b == -1) return 0;
    int64_t r = a % b;
    // Gives the result the sign of b: -7 and 2 leave -1, which becomes 1. This agrees with
    // floor_div, as -4 * 2 + 1 is -7.
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}

double float_floor_div(double a, double b) {
    if (b == 0) throw ZeroDivisionError("float floor division by zero");
    double mod = std::fmod(a, b);
    // Taking the remainder off first makes the quotient whole apart from rounding error. For -7.0
    // and 2.0 mod is -1, so div is -3, and the differing signs lower it to -4.
    double div = (a - mod) / b;
    if (mod != 0) {
        if ((b < 0) != (mod < 0)) div -= 1.0;
    }
    if (div != 0) {
        double floordiv = std::floor(div);
        // div may lie a little below the whole number it stands for; floor would then be one too
        // low, and this step puts it back.
        if (div - floordiv > 0.5) floordiv += 1.0;
        return floordiv;
    }
    // A zero quotient still carries the sign of the true quotient.
    return std::copysign(0.0, a / b);
}

double float_mod(double a, double b) {
    if (b == 0) throw ZeroDivisionError("float modulo by zero");
    double mod = std::fmod(a, b);
    if (mod != 0) {
        if ((b < 0) != (mod < 0)) mod += b;
    } else {
        // An exact multiple gives a zero with the sign of b, so -4.0 and 2.0 give 0.0 and not
        // -0.0.
        mod = std::copysign(0.0, b);
    }
    return mod;
}

// ---- Parsing ----------------------------------------------------------------

std::optional<double> parse_float(std::string_view s) { return parse_float_impl(text::strip(s)); }

std::optional<double> parse_float_or_special(std::string_view s) {
    // t owns the stripped text and body is a view into it. The sign is removed from body only, so
    // parse_float_impl still gets t with its sign.
    const std::string t = text::strip(s);
    std::string_view body = t;
    bool neg = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        neg = body[0] == '-';
        body.remove_prefix(1);
    }
    // Only these short spellings are special, in any letter case; "infinity" written out falls
    // through and gives nullopt.
    if (iequals_ascii(body, "inf"))
        return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (iequals_ascii(body, "nan")) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return neg ? -nan : nan;
    }
    return parse_float_impl(t);
}

std::optional<int64_t> parse_int(std::string_view s) { return parse_int_impl(text::strip(s), true, ascii_digit); }

std::optional<int64_t> parse_int_any_script(std::string_view s) {
    // Each code point is judged alone, so digits of several scripts may stand in one numeral; the
    // sign must be ASCII.
    return parse_int_impl(text::strip(s), true, digit_value);
}

int digit_value(char32_t cp) {
    if (cp >= '0' && cp <= '9') return static_cast<int>(cp - '0');
    // Other ASCII characters have no digit value, so ICU is asked only above that range, where it
    // returns -1 for anything that is not a decimal digit.
    if (cp < 0x80) return -1;
    return static_cast<int>(u_charDigitValue(static_cast<UChar32>(cp)));
}

// Neither strips nor allows a sign, so " 5", "+5" and the empty text give nullopt.
std::optional<int64_t> parse_digits(std::string_view s) { return parse_int_impl(s, false, digit_value); }

// ---- Number -------------------------------------------------------------------

std::string Number::str() const {
    return is_int() ? std::to_string(std::get<int64_t>(value_)) : float_repr(std::get<double>(value_));
}

bool operator==(const Number& a, const Number& b) noexcept {
    if (a.is_int() && b.is_int()) return a.int_value() == b.int_value();
    if (a.is_float() && b.is_float()) return std::get<double>(a.value_) == std::get<double>(b.value_);
    // From here on one side is an int and the other a float. Converting the int to double instead
    // would make 9007199254740993 equal to 9007199254740992.0. NaN fails the range test and so
    // equals nothing.
    const int64_t i = a.is_int() ? a.int_value() : b.int_value();
    const double d = a.is_float() ? std::get<double>(a.value_) : std::get<double>(b.value_);
    // Exact: d must be a whole number in range and equal to i.
    if (!(d >= -kTwo63 && d < kTwo63) || std::trunc(d) != d) return false;
    return static_cast<int64_t>(d) == i;
}

// ---- %-formatting -------------------------------------------------------------

FmtArg::FmtArg(const Number& n) {
    if (n.is_int())
        value_ = n.int_value();
    else
        value_ = n.as_double();
}

std::string py_str(const FmtArg& arg) {
    const auto& v = arg.value();
    switch (v.index()) {
        case 0: return "None";
        case 1: return std::get<bool>(v) ? "True" : "False";
        case 2: return std::to_string(std::get<int64_t>(v));
        case 3: return float_repr(std::get<double>(v));
        default: return std::get<std::string>(v);
    }
}

std::string py_repr(const FmtArg& arg) {
    // Only text differs between the two forms; the rest is shared with py_str.
    if (const auto* s = std::get_if<std::string>(&arg.value())) return text::repr(*s);
    return py_str(arg);
}

std::string py_format_args(std::string_view fmt, const std::vector<FmtArg>& args) {
    std::string out;
    std::size_t next = 0;
    auto take = [&]() -> const FmtArg& {
        // Too few arguments are noticed here, on demand; too many are noticed after the loop.
        if (next >= args.size()) throw TypeError("not enough arguments for format string");
        return args[next++];
    };
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (++i >= fmt.size()) throw ValueError("incomplete format");
        // -1 means no precision was given, which keeps "%f" with its 6 decimals apart from "%.f"
        // with 0.
        int precision = -1;
        if (fmt[i] == '.') {
            precision = 0;
            while (++i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') precision = precision * 10 + (fmt[i] - '0');
            // The digit loop leaves i on the conversion character, which must exist.
            if (i >= fmt.size()) throw ValueError("incomplete format");
        }
        const char conv = fmt[i];
        switch (conv) {
            case '%':
                out += '%';
                break;
            case 's':
            case 'r': {
                const FmtArg& a = take();
                std::string s = conv == 's' ? py_str(a) : py_repr(a);
                // For text the precision is a maximum length: "%.2s" of None gives "No".
                out += precision >= 0 ? text::head(s, static_cast<std::size_t>(precision)) : s;
                break;
            }
            case 'd':
            case 'i':
                out += zero_pad(format_int_arg(conv, take()), precision);
                break;
            case 'f':
                out += format_fixed(number_of(conv, take()), precision < 0 ? 6 : precision);
                break;
            case 'g':
                out += format_g(number_of(conv, take()), precision < 0 ? 6 : precision);
                break;
            case 'e':
                out += format_e(number_of(conv, take()), precision < 0 ? 6 : precision);
                break;
            default: {
                // The unsigned cast keeps the table index in range for bytes of 0x80 and above.
                // "%y" reports 'y' (0x79) at index 1.
                const auto code = static_cast<unsigned char>(conv);
                static constexpr char kHex[] = "0123456789abcdef";
                std::string msg = "unsupported format character '";
                msg += conv;
                msg += "' (0x";
                msg += kHex[code >> 4];
                msg += kHex[code & 0xF];
                msg += ") at index " + std::to_string(i);
                throw ValueError(msg);
            }
        }
    }
    if (next < args.size()) throw TypeError("not all arguments converted during string formatting");
    return out;
}

std::string to_roman(long long n) {
    // The order must be descending, with the subtractive pairs among the plain symbols, because
    // the loop always takes the largest value that fits: 1994 becomes M, CM, XC, IV.
    static constexpr std::pair<long long, std::string_view> NUMERALS[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
    };
    if (n <= 0) return "0";
    std::string out;
    for (const auto& [value, symbol] : NUMERALS)
        for (; n >= value; n -= value) out += symbol;
    return out;
}

}  // namespace mq
