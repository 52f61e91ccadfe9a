/*
 * Decides which kind a YAML scalar's text has and turns it into a Value. The work has two layers:
 * the is_implicit_* predicates match the exact spelling of a form, and the construct_* functions
 * compute the value, taking some looser spellings too. resolve_yaml_plain joins them, testing
 * null, bool, int, float and timestamp in turn and keeping the text when none gives a value.
 * Timestamps use one scanner for both layers, while numbers are matched with a Cursor and then
 * parsed afresh by their constructor. No state outlives a call.
 */
#include "core/yaml_scalar.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/numbers.h"

namespace mq::yaml_detail {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A forward reader over a scalar for the hand-written forms below.
struct Cursor {
    std::string_view s;
    // Never passes s.size(), because each step follows a check that a character is there; eat_word
    // relies on this, as substr throws for a start beyond the end.
    std::size_t i = 0;

    bool at_end() const { return i >= s.size(); }
    // The '\0' given at the end is no digit, sign or colon, so callers can test for those without
    // asking at_end first.
    char peek() const { return at_end() ? '\0' : s[i]; }
    bool eat(char c) {
        if (at_end() || s[i] != c) return false;
        ++i;
        return true;
    }
    bool eat_one_of(std::string_view set) {
        if (at_end() || set.find(s[i]) == std::string_view::npos) return false;
        ++i;
        return true;
    }
    bool eat_word(std::string_view w) {
        if (s.substr(i).starts_with(w)) {
            i += w.size();
            return true;
        }
        return false;
    }
    template <class Pred>
    std::size_t eat_while(Pred pred) {
        std::size_t start = i;
        while (!at_end() && pred(s[i])) ++i;
        return i - start;
    }
    // Stops after `max` digits and leaves the rest unread. In 20245-01-01 a read of four digits
    // ends before the second 5, and the "-" expected next is then missing.
    std::size_t eat_digits(std::size_t max = std::string_view::npos) {
        std::size_t start = i;
        while (!at_end() && is_digit(s[i]) && i - start < max) ++i;
        return i - start;
    }
};

bool digit_or_underscore(char c) { return is_digit(c) || c == '_'; }

// [1-9][0-9_]* or, when `any_lead`, [0-9][0-9_]*.
bool eat_decimal_run(Cursor& c, bool any_lead) {
    char p = c.peek();
    // Without `any_lead` a leading 0 is refused, so 012 can only match as octal, and 08, which is
    // not octal either, stays text.
    if (!is_digit(p) || (!any_lead && p == '0')) return false;
    ++c.i;
    c.eat_while(digit_or_underscore);
    return true;
}

// One or more ":" [0-5]?[0-9] groups.
bool eat_sexagesimal_groups(Cursor& c) {
    std::size_t groups = 0;
    while (c.peek() == ':') {
        ++c.i;
        if (!is_digit(c.peek())) return false;
        char first = c.s[c.i++];
        // A second digit belongs to the group only after 0 to 5. In 1:75 the group ends after the
        // 7, the 5 stays unread and the caller's at_end test rejects the whole form.
        if (first <= '5' && is_digit(c.peek())) ++c.i;
        ++groups;
    }
    return groups > 0;
}

// ([eE][-+][0-9]+)? — the exponent of a YAML 1.1 float needs its sign.
bool eat_optional_exponent(Cursor& c) {
    // No exponent at all counts as success with nothing consumed. Once the "e" is read, a sign and
    // a digit must follow: 1.5e+3 matches, 1.5e3 does not and stays text.
    if (!c.eat_one_of("eE")) return true;
    if (!c.eat_one_of("-+")) return false;
    return c.eat_digits() > 0;
}

std::string without_underscores(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '_') out += c;
    return out;
}

std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Digits of `base` into an int; a value beyond int64 becomes the nearest float.
std::optional<Value> digits_value(std::string_view digits, int base, bool negative) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t acc = 0;
    double approx = 0.0;
    bool overflow = false;
    // Negative numbers reach one further, since int64 holds -9223372036854775808 but not its
    // positive counterpart.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    for (char ch : digits) {
        // Setting bit 0x20 folds upper case to lower, so "F" and "f" both give 15. Other
        // characters fall outside the base and are refused below; "_" would give 40, which is why
        // callers strip underscores first.
        int d = is_digit(ch) ? ch - '0' : (ch | 0x20) - 'a' + 10;
        if (d < 0 || d >= base) return std::nullopt;
        // Kept up for every digit, because the overflow may only show at a later one and the float
        // must then cover the whole number.
        approx = approx * base + d;
        if (!overflow) {
            // Rearranged from acc * base + d > limit so that the test itself cannot wrap. In base
            // 10 with acc at 922337203685477580 and a positive number, a last digit 7 still fits
            // and 8 overflows.
            if (acc > (limit - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base))
                overflow = true;
            else
                acc = acc * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        }
    }
    if (overflow) {
        if (base == 10) approx = parse_float(digits).value_or(approx);  // correctly rounded
        return Value(negative ? -approx : approx);
    }
    // The subtraction is done unsigned, so a magnitude of 2^63 wraps to the lowest int64; negating
    // it as a signed value would overflow.
    if (negative) return Value(static_cast<std::int64_t>(0 - acc));
    return Value(static_cast<std::int64_t>(acc));
}

// The parts of a timestamp text.
struct TimestampParts {
    int year = 0, month = 0, day = 0;
    bool has_time = false;
    int hour = 0, minute = 0, second = 0, microsecond = 0;
    bool has_zone = false;
    int zone_sign = 1, zone_hour = 0, zone_minute = 0;
};

// Has no overflow check of its own: the callers pass at most six characters, all of them digits.
int to_int(std::string_view digits) {
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

// The timestamp form: YYYY-M-D, then optionally a time with "T"/"t" or
// blanks between, a fraction and a zone. `date_needs_two_digits` asks for
// the stricter date-only form of implicit resolution (YYYY-MM-DD).
std::optional<TimestampParts> scan_timestamp(std::string_view s, bool date_needs_two_digits) {
    Cursor c{s};
    TimestampParts t;
    auto take = [&](std::size_t min, std::size_t max, int& out) {
        std::size_t start = c.i;
        std::size_t n = c.eat_digits(max);
        if (n < min) return false;
        out = to_int(s.substr(start, n));
        return true;
    };
    int month_start = 0;
    if (!take(4, 4, t.year) || !c.eat('-')) return std::nullopt;
    month_start = static_cast<int>(c.i);
    if (!take(1, 2, t.month) || !c.eat('-') || !take(1, 2, t.day)) return std::nullopt;
    if (c.at_end()) {
        // Month and day take at most two digits each, so five characters from the month on means
        // both have two. 2024-01-05 passes, 2024-1-5 does not. The rule covers dates without a
        // time only: 2024-1-5 1:02:03 is still a timestamp.
        if (date_needs_two_digits && c.i - static_cast<std::size_t>(month_start) != 5) return std::nullopt;
        return t;
    }
    // Either a single "T" or "t", or a run of one or more blanks; the two cannot be mixed.
    if (!c.eat_one_of("Tt") && c.eat_while([](char ch) { return ch == ' ' || ch == '\t'; }) == 0)
        return std::nullopt;
    t.has_time = true;
    if (!take(1, 2, t.hour) || !c.eat(':') || !take(2, 2, t.minute) || !c.eat(':') || !take(2, 2, t.second))
        return std::nullopt;
    if (c.eat('.')) {
        std::size_t start = c.i;
        std::size_t n = c.eat_digits();
        // Digits past the sixth are cut, not rounded, and a shorter fraction is filled up with
        // zeros: .5 becomes 500000 and .1234567 becomes 123456. A point with no digits after it
        // leaves 0.
        std::string fraction(s.substr(start, std::min<std::size_t>(n, 6)));
        if (!fraction.empty()) {
            fraction.resize(6, '0');
            t.microsecond = to_int(fraction);
        }
    }
    c.eat_while([](char ch) { return ch == ' ' || ch == '\t'; });
    // Blanks may stand before a zone, but not at the end of the text: a time followed by blanks
    // alone is no timestamp.
    if (c.at_end()) return c.s.back() == ' ' || c.s.back() == '\t' ? std::nullopt : std::optional(t);
    if (c.eat('Z')) {
        t.has_zone = true;
    } else if (c.peek() == '-' || c.peek() == '+') {
        t.has_zone = true;
        // The sign is kept apart from the hours so that it also reaches the minutes: -0:30 is 30
        // minutes behind, which a signed hour of 0 could not express.
        t.zone_sign = c.s[c.i++] == '-' ? -1 : 1;
        if (!take(1, 2, t.zone_hour)) return std::nullopt;
        // The minutes need their colon. +5 and +05:30 are read, while +0530 leaves 30 unread and
        // is refused by the at_end test below.
        if (c.eat(':') && !take(2, 2, t.zone_minute)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!c.at_end()) return std::nullopt;
    return t;
}

int days_in_month(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

void check_date(int year, int month, int day) {
    if (year < 1 || year > 9999) throw ValueError("year " + std::to_string(year) + " is out of range");
    // Must come before the day test, since days_in_month uses the month as an array index.
    if (month < 1 || month > 12) throw ValueError("month must be in 1..12");
    if (day < 1 || day > days_in_month(year, month)) throw ValueError("day is out of range for month");
}

}  // namespace

bool is_implicit_null(std::string_view s) { return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL"; }

bool is_implicit_bool(std::string_view s) {
    static constexpr std::array<std::string_view, 18> words{"yes", "Yes", "YES", "no",    "No",    "NO",
                                                            "true", "True", "TRUE", "false", "False", "FALSE",
                                                            "on",  "On",  "ON",  "off",   "Off",   "OFF"};
    for (auto w : words)
        if (s == w) return true;
    return false;
}

bool is_implicit_int(std::string_view s) {
    Cursor start{s};
    start.eat_one_of("-+");
    // Each form is tried on a fresh copy of the cursor, placed after the sign, and must use up the
    // text. A failed try therefore leaves nothing consumed for the next one.
    auto matches = [&](auto&& body) {
        Cursor c = start;
        return body(c) && c.at_end();
    };
    return matches([](Cursor& c) {  // binary
               return c.eat_word("0b") && c.eat_while([](char ch) { return ch == '0' || ch == '1' || ch == '_'; }) > 0;
           }) ||
           matches([](Cursor& c) {  // octal
               return c.eat('0') && c.eat_while([](char ch) { return (ch >= '0' && ch <= '7') || ch == '_'; }) > 0;
           }) ||
           matches([](Cursor& c) { return c.eat('0') || eat_decimal_run(c, false); }) ||
           matches([](Cursor& c) {  // hexadecimal
               return c.eat_word("0x") && c.eat_while([](char ch) { return is_hex(ch) || ch == '_'; }) > 0;
           }) ||
           matches([](Cursor& c) { return eat_decimal_run(c, false) && eat_sexagesimal_groups(c); });
}

bool is_implicit_float(std::string_view s) {
    Cursor signed_start{s};
    signed_start.eat_one_of("-+");
    auto matches = [](Cursor c, auto&& body) { return body(c) && c.at_end(); };
    return matches(signed_start,
                   [](Cursor& c) {  // 1.5, 1., 1_0.2e+3
                       // The comma operator drops the count of digits after the point, as there
                       // may be none: "1." matches.
                       return eat_decimal_run(c, true) && c.eat('.') && (c.eat_while(digit_or_underscore), true) &&
                              eat_optional_exponent(c);
                   }) ||
           matches(Cursor{s},
                   [](Cursor& c) {  // .5 (no sign)
                       // Tried from the unsigned start, so -.5 stays text while -0.5 is a float.
                       return c.eat('.') && eat_decimal_run(c, true) && eat_optional_exponent(c);
                   }) ||
           matches(signed_start,
                   [](Cursor& c) {  // 1:30.5
                       return eat_decimal_run(c, true) && eat_sexagesimal_groups(c) && c.eat('.') &&
                              (c.eat_while(digit_or_underscore), true);
                   }) ||
           matches(signed_start,
                   [](Cursor& c) { return c.eat('.') && (c.eat_word("inf") || c.eat_word("Inf") || c.eat_word("INF")); }) ||
           matches(Cursor{s},
                   [](Cursor& c) { return c.eat('.') && (c.eat_word("nan") || c.eat_word("NaN") || c.eat_word("NAN")); });
}

bool is_implicit_timestamp(std::string_view s) { return scan_timestamp(s, true).has_value(); }

bool is_merge_key(std::string_view s) { return s == "<<"; }

// Takes any mix of cases, such as "yEs", whereas is_implicit_bool lists only three spellings of
// each word.
std::optional<Value> construct_bool(std::string_view s) {
    std::string v = ascii_lower(s);
    if (v == "yes" || v == "true" || v == "on") return Value(true);
    if (v == "no" || v == "false" || v == "off") return Value(false);
    return std::nullopt;
}

std::optional<Value> construct_int(std::string_view s) {
    std::string v = without_underscores(s);
    bool negative = false;
    std::string_view body = v;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) return std::nullopt;
    if (body == "0") return Value(0);
    // The two prefixes have to be tested before the leading 0, or 0x1F would go to the octal
    // branch and fail at the "x". Here it gives 31, and 010 gives 8.
    if (body.starts_with("0b")) return digits_value(body.substr(2), 2, negative);
    if (body.starts_with("0x")) return digits_value(body.substr(2), 16, negative);
    if (body[0] == '0') return digits_value(body, 8, negative);
    if (body.find(':') != std::string_view::npos) {
        // Base 60, most significant part first: 1:30 is 90.
        std::int64_t total = 0;
        std::size_t pos = 0;
        // With `<=` a trailing ":" yields one more, empty part, which digits_value refuses, so
        // "1:" has no value.
        while (pos <= body.size()) {
            std::size_t end = body.find(':', pos);
            if (end == std::string_view::npos) end = body.size();
            // Parts are read in base 10 even with a leading 0, so 1:08 is 68. They are not held
            // below 60 here: 1:75 gives 135, though is_implicit_int does not match it.
            auto part = digits_value(body.substr(pos, end - pos), 10, false);
            if (!part || !part->is_int()) return std::nullopt;
            if (__builtin_mul_overflow(total, 60, &total) || __builtin_add_overflow(total, *part->as_int(), &total))
                return std::nullopt;
            pos = end + 1;
        }
        return Value(negative ? -total : total);
    }
    return digits_value(body, 10, negative);
}

// Lower-casing first lets one comparison cover .inf, .Inf and .INF. In the base 60 form the last
// part may carry the fraction: 1:30.5 is 1 * 60 + 30.5, or 90.5.
std::optional<Value> construct_float(std::string_view s) {
    std::string v = ascii_lower(without_underscores(s));
    double sign = 1.0;
    std::string_view body = v;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        if (body[0] == '-') sign = -1.0;
        body.remove_prefix(1);
    }
    if (body == ".inf") return Value(sign * std::numeric_limits<double>::infinity());
    if (body == ".nan") return Value(std::numeric_limits<double>::quiet_NaN());
    if (body.find(':') != std::string_view::npos) {
        double total = 0.0;
        std::size_t pos = 0;
        while (pos <= body.size()) {
            std::size_t end = body.find(':', pos);
            if (end == std::string_view::npos) end = body.size();
            auto part = parse_float(body.substr(pos, end - pos));
            if (!part) return std::nullopt;
            total = total * 60.0 + *part;
            pos = end + 1;
        }
        return Value(sign * total);
    }
    auto d = parse_float_or_special(body);
    if (!d) return std::nullopt;
    // Multiplying by the sign, which was split off at the start, keeps the minus of -0.0.
    return Value(sign * *d);
}

std::optional<Value> construct_timestamp(std::string_view s) {
    auto t = scan_timestamp(s, false);
    if (!t) return std::nullopt;
    if (!t->has_time) {
        check_date(t->year, t->month, t->day);
        return Value(Date{t->year, t->month, t->day});
    }
    DateTime dt;
    if (t->has_zone) {
        // Limited as a total, so +23:59 (1439 minutes) is accepted and +24:00 (1440) throws. This
        // runs before the date checks, so a text with both errors reports the offset.
        int offset = t->zone_hour * 60 + t->zone_minute;
        if (offset >= 24 * 60)
            throw ValueError(
                "offset must be a timedelta strictly between -timedelta(hours=24) and timedelta(hours=24)");
        // Set only when a zone was given; "Z" gives an offset of 0, which differs from leaving the
        // field alone.
        dt.utc_offset_minutes = t->zone_sign * offset;
    }
    check_date(t->year, t->month, t->day);
    if (t->hour > 23) throw ValueError("hour must be in 0..23");
    if (t->minute > 59) throw ValueError("minute must be in 0..59");
    if (t->second > 59) throw ValueError("second must be in 0..59");
    dt.date = Date{t->year, t->month, t->day};
    dt.hour = t->hour;
    dt.minute = t->minute;
    dt.second = t->second;
    dt.microsecond = t->microsecond;
    return Value(dt);
}

// Gathers six bits per character and emits a byte whenever eight are there: "TQ==" gives "M".
// quad_pos counts alphabet characters within the group of four, and the text must end on a full
// group unless padding has ended it earlier.
std::optional<std::string> decode_base64(std::string_view s) {
    auto value_of = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    int quad_pos = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '=') {
            // Padding ends the data once it completes a group.
            if (quad_pos == 3) return out;
            // After two characters the group needs two "=". The search skips characters outside
            // the alphabet, such as line breaks, and stops at a data character. With one "=" only,
            // as in "TQ=", the loop goes on and the unfinished group gives no result.
            if (quad_pos == 2) {
                std::size_t j = i + 1;
                while (j < s.size() && s[j] != '=' && value_of(s[j]) < 0) ++j;
                if (j < s.size() && s[j] == '=') return out;
            }
            continue;
        }
        int v = value_of(c);
        if (v < 0) continue;
        buffer = ((buffer << 6) | static_cast<unsigned>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
        quad_pos = (quad_pos + 1) % 4;
    }
    if (quad_pos != 0) return std::nullopt;
    return out;
}

}  // namespace mq::yaml_detail

namespace mq {

Value resolve_yaml_plain(std::string_view s) {
    using namespace yaml_detail;
    if (is_implicit_null(s)) return Value();
    if (is_implicit_bool(s)) return *construct_bool(s);
    if (is_implicit_int(s)) {
        // A matched form may still have no value: "0b_" has no digits once underscores are gone,
        // and a base 60 number may exceed int64. Both end as text, since the float and timestamp
        // tests are skipped after a match.
        if (auto v = construct_int(s)) return *v;
    } else if (is_implicit_float(s)) {
        if (auto v = construct_float(s)) return *v;
    } else if (is_implicit_timestamp(s)) {
        // Always holds a value here, because the stricter scan that matched accepts nothing the
        // looser one refuses. An impossible date such as 2024-13-01 matches by shape and throws
        // ValueError instead of becoming text.
        return *construct_timestamp(s);
    }
    return Value(s);
}

}  // namespace mq
