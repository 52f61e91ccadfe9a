/*
 * Implements a dynamically typed value along with its equality, truth test, typed access and two
 * text forms, and the map and set built on it. Equality is the base of the rest: map lookup, set
 * membership and container comparison all go through the Value comparison, which treats bool, int
 * and float as one numeric family. A map keeps its entries in insertion order and scans them while
 * small; from INDEXED_FROM entries on it also keeps a hash index of positions, which each append
 * and erase has to keep in step. Text output runs through one visitor that calls back into repr
 * for nested items.
 */
#include "core/value.h"

#include <cmath>
#include <cstdio>

#include "core/text.h"

namespace mq {
namespace {

// int64 == double exactly, as the runtime compares mixed numbers
// (2^53 + 1 != 2.0^53).
bool int_equals_float(std::int64_t i, double d) noexcept {
    // The range test must come before the cast below, since converting an out-of-range double to
    // int64 is undefined. The upper bound is exclusive because 2^63 itself does not fit.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;  // also nan
    if (d != std::trunc(d)) return false;
    return static_cast<std::int64_t>(d) == i;
}

// The numeric value of a bool, int or float: the int form when exact.
struct NumericView {
    bool is_float = false;
    std::int64_t i = 0;
    double d = 0.0;
};

// Empty for anything that is not a number, which lets the caller tell "not numeric" from zero. A
// bool becomes the integer 0 or 1, so true later equals both 1 and 1.0.
std::optional<NumericView> numeric(const Value::Storage& v) noexcept {
    if (const bool* b = std::get_if<bool>(&v)) return NumericView{false, *b ? 1 : 0, 0.0};
    if (const auto* i = std::get_if<std::int64_t>(&v)) return NumericView{false, *i, 0.0};
    if (const double* d = std::get_if<double>(&v)) return NumericView{true, 0, *d};
    return std::nullopt;
}

// Two ints compare as int64 and two floats as doubles; only a mixed pair needs the exact check.
// Converting the int to double instead would make 2^53 + 1 equal to 2.0^53. NaN equals nothing,
// itself included.
bool numbers_equal(const NumericView& a, const NumericView& b) noexcept {
    if (!a.is_float && !b.is_float) return a.i == b.i;
    if (a.is_float && b.is_float) return a.d == b.d;
    return a.is_float ? int_equals_float(b.i, a.d) : int_equals_float(a.i, b.d);
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(int y, int m, int d) noexcept {
    // January and February count as the end of the previous year, so a leap day is the last day of
    // its year and needs no special case.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives (-1 - 399) / 400 = -1, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the year counted from 1 March: 1 April gives (153 * 1 + 2) / 5 + 0 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years. For 1970-01-01, y is 1969, era 4, yoe 369, doy
    // 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The offset is subtracted because local time runs ahead of UTC by that amount: 1970-01-01 01:00
// at +60 minutes gives 0. A missing offset counts as zero, so callers must settle beforehand
// whether both sides have one.
std::int64_t utc_microseconds(const DateTime& t) noexcept {
    std::int64_t minutes = days_from_civil(t.date.year, t.date.month, t.date.day) * 1440 + t.hour * 60 +
                           t.minute - t.utc_offset_minutes.value_or(0);
    return (minutes * 60 + t.second) * 1000000 + t.microsecond;
}

std::string two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string date_text(const Date& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string datetime_text(const DateTime& t) {
    std::string out = date_text(t.date) + " " + two(t.hour) + ":" + two(t.minute) + ":" + two(t.second);
    // The fraction appears only when nonzero, and always with six digits: 5000 microseconds read
    // ".005000".
    if (t.microsecond) {
        char buf[16];
        std::snprintf(buf, sizeof buf, ".%06d", t.microsecond);
        out += buf;
    }
    if (t.utc_offset_minutes) {
        int off = *t.utc_offset_minutes;
        // The sign is written before the absolute value is taken, so that -30 minutes becomes
        // "-00:30"; dividing first would lose the sign in a zero hour.
        out += off < 0 ? '-' : '+';
        off = std::abs(off);
        out += two(off / 60) + ":" + two(off % 60);
    }
    return out;
}

std::string timezone_repr(int offset_minutes) {
    if (offset_minutes == 0) return "datetime.timezone.utc";
    std::int64_t seconds = std::int64_t{offset_minutes} * 60;
    // Days round down so that the remaining seconds are never negative, as Python normalizes a
    // timedelta. An offset of -300 minutes is -18000 seconds: days = -1, seconds = 68400, giving
    // "days=-1, seconds=68400".
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    seconds -= days * 86400;
    std::string delta;
    if (days) delta = "days=" + std::to_string(days);
    if (seconds) delta += (delta.empty() ? "" : ", ") + std::string("seconds=") + std::to_string(seconds);
    return "datetime.timezone(datetime.timedelta(" + delta + "))";
}

std::string datetime_repr(const DateTime& t) {
    std::string out = "datetime.datetime(" + std::to_string(t.date.year) + ", " + std::to_string(t.date.month) +
                      ", " + std::to_string(t.date.day) + ", " + std::to_string(t.hour) + ", " +
                      std::to_string(t.minute);
    // The arguments are positional, so a zero second must still be written when microseconds
    // follow; otherwise they would land in the seconds' place.
    if (t.second || t.microsecond) out += ", " + std::to_string(t.second);
    if (t.microsecond) out += ", " + std::to_string(t.microsecond);
    if (t.utc_offset_minutes) out += ", tzinfo=" + timezone_repr(*t.utc_offset_minutes);
    return out + ")";
}

std::string bytes_repr(const std::string& data) {
    bool has_single = data.find('\'') != std::string::npos;
    bool has_double = data.find('"') != std::string::npos;
    // Double quotes are used only when the data holds ' and no ". With both present the single
    // quote stays the delimiter and each ' inside is escaped.
    char quote = has_single && !has_double ? '"' : '\'';
    std::string out = "b";
    out += quote;
    for (char ch : data) {
        // Plain char may be signed; without the cast a byte such as 0xff would be negative, fail
        // the range tests below and print with extra hex digits.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\' || c == static_cast<unsigned char>(quote)) {
            out += '\\';
            out += ch;
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    out += quote;
    return out;
}

template <class Range>
std::string join_reprs(const Range& items) {
    std::string out;
    bool first = true;
    for (const Value& item : items) {
        if (!first) out += ", ";
        first = false;
        out += item.repr();
    }
    return out;
}

// The quoted flag affects only the outermost value. Items inside lists, maps and sets always use
// repr, so a list holding the text a prints as ['a'] in both forms.
std::string text_form(const Value& v, bool quoted) {
    struct Visitor {
        bool quoted;
        std::string operator()(std::monostate) const { return "None"; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return float_repr(d); }
        std::string operator()(const std::string& s) const { return quoted ? text::repr(s) : s; }
        std::string operator()(const List& l) const { return "[" + join_reprs(l) + "]"; }
        std::string operator()(const Map& m) const {
            std::string out = "{";
            bool first = true;
            for (const auto& [key, value] : m) {
                if (!first) out += ", ";
                first = false;
                out += key.repr() + ": " + value.repr();
            }
            return out + "}";
        }
        std::string operator()(const Date& d) const {
            if (!quoted) return date_text(d);
            return "datetime.date(" + std::to_string(d.year) + ", " + std::to_string(d.month) + ", " +
                   std::to_string(d.day) + ")";
        }
        std::string operator()(const DateTime& t) const { return quoted ? datetime_repr(t) : datetime_text(t); }
        std::string operator()(const Bytes& b) const { return bytes_repr(b.data); }
        std::string operator()(const Set& s) const {
            // An empty pair of braces is already the form of an empty map, so an empty set needs
            // its own spelling.
            if (s.empty()) return "set()";
            return "{" + join_reprs(s) + "}";
        }
    };
    return std::visit(Visitor{quoted}, v.storage());
}

}  // namespace

const char* type_name(ValueKind kind) noexcept {
    switch (kind) {
        case ValueKind::None: return "NoneType";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::Text: return "str";
        case ValueKind::List: return "list";
        case ValueKind::Map: return "dict";
        case ValueKind::Date: return "date";
        case ValueKind::DateTime: return "datetime";
        case ValueKind::Bytes: return "bytes";
        case ValueKind::Set: return "set";
    }
    return "object";
}

// A time with an offset never equals one without. Two with offsets compare as instants, so 12:00
// at +120 minutes equals 10:00 at +0; two without compare field by field.
bool operator==(const DateTime& a, const DateTime& b) noexcept {
    if (a.utc_offset_minutes.has_value() != b.utc_offset_minutes.has_value()) return false;
    if (a.utc_offset_minutes) return utc_microseconds(a) == utc_microseconds(b);
    return a.date == b.date && a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
           a.microsecond == b.microsecond;
}

// ---- Map --------------------------------------------------------------------

Map::Map(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) set(key, value);
}

// Lists of values grow by moving their maps, never by copying them.
static_assert(std::is_nothrow_move_constructible_v<Map>);

namespace {

// Shared by key_hash and find_text: a text key must hash the same whether it arrives as a Value or
// as a bare view, or find_text would miss entries in an indexed map.
std::size_t text_hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Equal keys hash alike: numbers by their value as a double (1, 1.0 and true
// are one key), texts by their bytes, the rest by their kind alone.
std::size_t key_hash(const Value& key) {
    if (const std::string* t = key.as_text()) return text_hash(*t);
    if (auto b = key.as_bool()) return std::hash<double>{}(*b ? 1.0 : 0.0);
    // Large ints may share a hash after rounding, such as 2^53 and 2^53 + 1. That costs only an
    // extra comparison, because lookups confirm each candidate with ==.
    if (auto i = key.as_int()) return std::hash<double>{}(static_cast<double>(*i));
    if (auto d = key.as_float()) return std::hash<double>{}(*d == 0.0 ? 0.0 : *d);
    return static_cast<std::size_t>(key.kind());
}

}  // namespace

// A non-empty index covers every entry, so a miss there is final and no scan follows. The hash
// only narrows the candidates; equality decides.
const Value* Map::find(const Value& key) const {
    if (!index_.empty()) {
        auto [from, to] = index_.equal_range(key_hash(key));
        for (auto it = from; it != to; ++it)
            if (entries_[it->second].first == key) return &entries_[it->second].second;
        return nullptr;
    }
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

// Dropping const is valid here because this overload runs on a non-const map, so the entry found
// is itself modifiable.
Value* Map::find(const Value& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

// Looks up a text key without building a Value for it. Keys of other kinds are skipped, even when
// their hash collides.
const Value* Map::find_text(std::string_view key) const {
    if (!index_.empty()) {
        auto [from, to] = index_.equal_range(text_hash(key));
        for (auto it = from; it != to; ++it) {
            const std::string* k = entries_[it->second].first.as_text();
            if (k && *k == key) return &entries_[it->second].second;
        }
        return nullptr;
    }
    for (const auto& e : entries_) {
        const std::string* k = e.first.as_text();
        if (k && *k == key) return &e.second;
    }
    return nullptr;
}

Value* Map::find_text(std::string_view key) { return const_cast<Value*>(std::as_const(*this).find_text(key)); }

// Must run exactly once after each append. Below INDEXED_FROM it does nothing; on reaching that
// size it indexes all entries, the new one included; beyond it, only the last. Skipping a call
// would leave an entry that find cannot see.
void Map::indexed_append() {
    if (entries_.size() < INDEXED_FROM) return;
    if (entries_.size() == INDEXED_FROM) {
        index_.reserve(2 * INDEXED_FROM);
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(key_hash(entries_[i].first), i);
        return;
    }
    index_.emplace(key_hash(entries_.back().first), entries_.size() - 1);
}

Value& Map::set(Value key, Value value) {
    // An existing entry keeps its position and its original key: setting true in a map that holds
    // 1 replaces the value and leaves the key as 1.
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    indexed_append();
    return entries_.back().second;
}

Value& Map::operator[](const Value& key) {
    // A missing key is inserted with a default Value, so reading through this operator can grow
    // the map; find does not.
    if (Value* existing = find(key)) return *existing;
    entries_.emplace_back(key, Value());
    indexed_append();
    return entries_.back().second;
}

Value& Map::index_text(std::string_view key) {
    if (Value* existing = find_text(key)) return *existing;
    entries_.emplace_back(Value(key), Value());
    indexed_append();
    return entries_.back().second;
}

bool Map::erase(const Value& key) {
    // Scans in order even when an index exists, since removal shifts later positions and forces a
    // rebuild anyway.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            // Positions after it moved: index again, or not at all when small.
            index_.clear();
            // Clearing below the threshold matters for later appends too: growing back to
            // INDEXED_FROM builds the whole index afresh, and leftovers would point at wrong
            // positions.
            if (entries_.size() >= INDEXED_FROM)
                for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(key_hash(entries_[i].first), i);
            return true;
        }
    }
    return false;
}

// Order does not matter. Keys are unique within a map, so with equal sizes it is enough to find
// each entry of a in b.
bool operator==(const Map& a, const Map& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        const Value* other = b.find(key);
        if (!other || !(*other == value)) return false;
    }
    return true;
}

// ---- Set --------------------------------------------------------------------

Set::Set(std::initializer_list<Value> items) {
    for (const Value& item : items) insert(item);
}

// Returns false and keeps the earlier item when an equal one is present, so adding true to a set
// holding 1 changes nothing. Each insert scans all items, so filling a large set takes quadratic
// time.
bool Set::insert(Value item) {
    if (contains(item)) return false;
    items_.push_back(std::move(item));
    return true;
}

bool Set::contains(const Value& item) const {
    for (const Value& v : items_)
        if (v == item) return true;
    return false;
}

bool operator==(const Set& a, const Set& b) {
    if (a.size() != b.size()) return false;
    for (const Value& v : a)
        if (!b.contains(v)) return false;
    return true;
}

// ---- Value ------------------------------------------------------------------

Value::Value(const Number& n) noexcept {
    // Keeps the int or float form of the number, so an integer does not pass through a double and
    // lose digits.
    if (n.is_int())
        v_ = n.int_value();
    else
        v_ = n.as_double();
}

bool Value::truthy() const noexcept {
    struct Visitor {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return b; }
        bool operator()(std::int64_t i) const { return i != 0; }
        // NaN differs from 0.0 and so counts as true; -0.0 equals it and counts as false.
        bool operator()(double d) const { return d != 0.0; }
        bool operator()(const std::string& s) const { return !s.empty(); }
        bool operator()(const List& l) const { return !l.empty(); }
        bool operator()(const Map& m) const { return !m.empty(); }
        bool operator()(const Date&) const { return true; }
        bool operator()(const DateTime&) const { return true; }
        bool operator()(const Bytes& b) const { return !b.data.empty(); }
        bool operator()(const Set& s) const { return !s.empty(); }
    };
    return std::visit(Visitor{}, v_);
}

std::optional<bool> Value::as_bool() const noexcept {
    if (const bool* b = std::get_if<bool>(&v_)) return *b;
    return std::nullopt;
}

// Matches the stored kind exactly: a bool or a float such as 1.0 gives nothing here, although both
// compare equal to the int 1.
std::optional<std::int64_t> Value::as_int() const noexcept {
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return *i;
    return std::nullopt;
}

std::optional<double> Value::as_float() const noexcept {
    if (const double* d = std::get_if<double>(&v_)) return *d;
    return std::nullopt;
}

// Ints beyond 2^53 in magnitude may be rounded by the conversion; to_number keeps them exact. A
// bool counts only when the caller accepts it.
std::optional<double> Value::as_number(bool accept_bool) const noexcept {
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
    if (const double* d = std::get_if<double>(&v_)) return *d;
    if (const bool* b = std::get_if<bool>(&v_); b && accept_bool) return *b ? 1.0 : 0.0;
    return std::nullopt;
}

std::optional<Number> Value::to_number(bool accept_bool) const noexcept {
    if (const auto* i = std::get_if<std::int64_t>(&v_)) return Number(*i);
    if (const double* d = std::get_if<double>(&v_)) return Number(*d);
    if (const bool* b = std::get_if<bool>(&v_); b && accept_bool) return Number(*b ? 1 : 0);
    return std::nullopt;
}

// These accessors return null for any other kind. The pointer refers to storage inside this value,
// so it must not be used after the value is destroyed or given another kind.
const std::string* Value::as_text() const noexcept { return std::get_if<std::string>(&v_); }
const List* Value::as_list() const noexcept { return std::get_if<List>(&v_); }
List* Value::as_list() noexcept { return std::get_if<List>(&v_); }
const Map* Value::as_map() const noexcept { return std::get_if<Map>(&v_); }
Map* Value::as_map() noexcept { return std::get_if<Map>(&v_); }
const Date* Value::as_date() const noexcept { return std::get_if<Date>(&v_); }
const DateTime* Value::as_datetime() const noexcept { return std::get_if<DateTime>(&v_); }
const Bytes* Value::as_bytes() const noexcept { return std::get_if<Bytes>(&v_); }
const Set* Value::as_set() const noexcept { return std::get_if<Set>(&v_); }

// Null means either that this is not a map or that the key is absent. A key stored with a None
// value gives a non-null pointer.
const Value* Value::get(const Value& key) const {
    const Map* m = as_map();
    return m ? m->find(key) : nullptr;
}

const Value* Value::get_text(std::string_view key) const {
    const Map* m = as_map();
    return m ? m->find(key) : nullptr;
}

std::string Value::str() const { return text_form(*this, false); }
std::string Value::repr() const { return text_form(*this, true); }

bool operator==(const Value& a, const Value& b) noexcept {
    auto na = numeric(a.v_);
    auto nb = numeric(b.v_);
    // If either side is a number, both must be, so 1 equals true and 1.0 but not the text "1".
    // This has to precede the kind check, which would reject such mixed pairs.
    if (na || nb) return na && nb && numbers_equal(*na, *nb);
    if (a.v_.index() != b.v_.index()) return false;
    // Both sides hold the same kind here. Containers compare their items through this same
    // operator, so the lists [1] and [1.0] are equal.
    return a.v_ == b.v_;
}

}  // namespace mq
