// The dynamic value that questionnaire answers, AI files, JSON data and page
// values travel in: none, bool, int, float, text, list and an
// insertion-ordered map, plus the YAML-only kinds date, datetime, bytes and
// set.
//
// Numbers keep their kind from source to output (12 stays an int, 12.0 a
// float) but compare by value across int, float and bool. Map keys are
// Values themselves, so a YAML map keyed by integer levels keeps its integer
// keys; JSON maps only ever have text keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/numbers.h"

namespace mq {

class Value;

template <class K>
concept TextLike = std::is_convertible_v<const K&, std::string_view>;

// The kinds of a Value, in the order of the variant below.
enum class ValueKind { None, Bool, Int, Float, Text, List, Map, Date, DateTime, Bytes, Set };

// The kind's name as messages show it: "NoneType", "bool", "int", "float",
// "str", "list", "dict", "date", "datetime", "bytes", "set".
const char* type_name(ValueKind kind) noexcept;

// A calendar date (YAML "2024-03-01").
struct Date {
    int year = 1;
    int month = 1;
    int day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// A date with time (YAML "2024-03-01 10:00:00+02:00"). `utc_offset_minutes`
// is absent for a time without zone; "Z" is an offset of 0.
struct DateTime {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    std::optional<int> utc_offset_minutes;
};
// Two zoned times are equal when they name the same instant; two plain ones
// when all fields agree; a zoned time never equals a plain one.
bool operator==(const DateTime& a, const DateTime& b) noexcept;

// Raw bytes (YAML !!binary), kept apart from text.
struct Bytes {
    std::string data;
    friend bool operator==(const Bytes&, const Bytes&) = default;
};

using List = std::vector<Value>;

// An insertion-ordered map with Value keys. Keys are matched with Value
// equality (1, 1.0 and true are one key; "1" is another). Assigning to an
// existing key replaces the value and keeps the key's first spelling and
// position. A small map is searched in order; from INDEXED_FROM keys on a
// hash index beside the order finds a key in constant time, so that a file
// of many keys is read in linear time.
class Map {
public:
    using Entry = std::pair<Value, Value>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    Map() = default;
    Map(std::initializer_list<Entry> entries);  // later duplicates win, as set()

    // Defined below Value: an Entry is complete only there.
    std::size_t size() const noexcept;
    bool empty() const noexcept;
    iterator begin() noexcept;
    iterator end() noexcept;
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;
    const std::vector<Entry>& entries() const noexcept { return entries_; }

    // The value under `key`, or nullptr.
    // Text keys (const char*, std::string, std::string_view) are looked up
    // without building a Value.
    const Value* find(const Value& key) const;
    Value* find(const Value& key);
    template <TextLike K>
    const Value* find(const K& key) const { return find_text(std::string_view(key)); }
    template <TextLike K>
    Value* find(const K& key) { return find_text(std::string_view(key)); }
    bool contains(const Value& key) const { return find(key) != nullptr; }
    template <TextLike K>
    bool contains(const K& key) const { return find_text(std::string_view(key)) != nullptr; }

    // Insert or replace; a replaced key keeps its position. Returns the stored value.
    Value& set(Value key, Value value);
    // The value under `key`, inserted as none at the end when absent.
    Value& operator[](const Value& key);
    template <TextLike K>
    Value& operator[](const K& key) { return index_text(std::string_view(key)); }
    // Removes `key`; false when it was absent.
    bool erase(const Value& key);

    // Same key-value pairs, in any order.
    friend bool operator==(const Map& a, const Map& b);

private:
    const Value* find_text(std::string_view key) const;
    Value* find_text(std::string_view key);
    Value& index_text(std::string_view key);
    // Records the entry just appended in the index (building it at the size
    // that starts it).
    void indexed_append();

    static constexpr std::size_t INDEXED_FROM = 32;
    std::vector<Entry> entries_;
    std::unordered_multimap<std::size_t, std::size_t> index_;  // key hash -> position
};

// A set (YAML !!set): distinct members by Value equality, kept in first-seen
// order. Equal to another set with the same members in any order.
class Set {
public:
    Set() = default;
    Set(std::initializer_list<Value> items);

    // Defined below Value, like Map's.
    std::size_t size() const noexcept;
    bool empty() const noexcept;
    const std::vector<Value>& items() const noexcept { return items_; }
    std::vector<Value>::const_iterator begin() const noexcept;
    std::vector<Value>::const_iterator end() const noexcept;
    // Adds `item` unless an equal member is there; true when added.
    bool insert(Value item);
    bool contains(const Value& item) const;

    friend bool operator==(const Set& a, const Set& b);

private:
    std::vector<Value> items_;
};

class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map,
                                 Date, DateTime, Bytes, Set>;

    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(bool b) noexcept : v_(b) {}
    // Every integer type except bool and the character types becomes an int.
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char> &&
                 !std::is_same_v<I, char8_t>)
    Value(I i) noexcept : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) noexcept : v_(d) {}
    Value(float d) noexcept : v_(static_cast<double>(d)) {}
    Value(std::string s) noexcept : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(List l) noexcept : v_(std::move(l)) {}
    Value(Map m) noexcept : v_(std::move(m)) {}
    Value(Date d) noexcept : v_(d) {}
    Value(DateTime d) noexcept : v_(std::move(d)) {}
    Value(Bytes b) noexcept : v_(std::move(b)) {}
    Value(Set s) noexcept : v_(std::move(s)) {}
    // An int or a float, as the Number holds it.
    Value(const Number& n) noexcept;

    ValueKind kind() const noexcept { return static_cast<ValueKind>(v_.index()); }
    // "NoneType", "bool", "int", "float", "str", "list", "dict", ...
    const char* type_name() const noexcept { return mq::type_name(kind()); }

    bool is_none() const noexcept { return kind() == ValueKind::None; }
    bool is_bool() const noexcept { return kind() == ValueKind::Bool; }
    bool is_int() const noexcept { return kind() == ValueKind::Int; }
    bool is_float() const noexcept { return kind() == ValueKind::Float; }
    // int or float; a bool is not a number here.
    bool is_number() const noexcept { return is_int() || is_float(); }
    bool is_text() const noexcept { return kind() == ValueKind::Text; }
    bool is_list() const noexcept { return kind() == ValueKind::List; }
    bool is_map() const noexcept { return kind() == ValueKind::Map; }
    bool is_date() const noexcept { return kind() == ValueKind::Date; }
    bool is_datetime() const noexcept { return kind() == ValueKind::DateTime; }
    bool is_bytes() const noexcept { return kind() == ValueKind::Bytes; }
    bool is_set() const noexcept { return kind() == ValueKind::Set; }

    // False for none, false, 0, 0.0, "", empty list/map/bytes/set; true otherwise
    // (a date is always true).
    bool truthy() const noexcept;

    // Typed access: a value only for exactly that kind.
    std::optional<bool> as_bool() const noexcept;
    std::optional<std::int64_t> as_int() const noexcept;
    std::optional<double> as_float() const noexcept;
    // The numeric value of an int or a float (and of a bool when `accept_bool`).
    std::optional<double> as_number(bool accept_bool = false) const noexcept;
    // An int or a float (and a bool as 0/1 when `accept_bool`) as a Number
    // that keeps the kind.
    std::optional<Number> to_number(bool accept_bool = false) const noexcept;
    const std::string* as_text() const noexcept;
    const List* as_list() const noexcept;
    List* as_list() noexcept;
    const Map* as_map() const noexcept;
    Map* as_map() noexcept;
    const Date* as_date() const noexcept;
    const DateTime* as_datetime() const noexcept;
    const Bytes* as_bytes() const noexcept;
    const Set* as_set() const noexcept;

    // Map lookup: the value under `key`, or nullptr (also when this is not a map).
    const Value* get(const Value& key) const;
    template <TextLike K>
    const Value* get(const K& key) const { return get_text(std::string_view(key)); }

    // The runtime's plain text form: a text as it is, "None", "True"/"False",
    // decimal digits, the shortest float form ("12.0", "1e-05"), and the
    // container form for lists, maps and sets ("[1, 'a']", "{'k': None}").
    std::string str() const;
    // The runtime's quoted form: like str() but a text is quoted ('a', "it's").
    std::string repr() const;

    const Storage& storage() const noexcept { return v_; }
    Storage& storage() noexcept { return v_; }

    // Numbers by value across int, float and bool (12 == 12.0, 1 == true);
    // a text never equals a number; lists element-wise; maps and sets in any
    // order; other kinds only equal their own kind.
    friend bool operator==(const Value& a, const Value& b) noexcept;

private:
    const Value* get_text(std::string_view key) const;

    Storage v_;
};

inline std::size_t Map::size() const noexcept { return entries_.size(); }
inline bool Map::empty() const noexcept { return entries_.empty(); }
inline Map::iterator Map::begin() noexcept { return entries_.begin(); }
inline Map::iterator Map::end() noexcept { return entries_.end(); }
inline Map::const_iterator Map::begin() const noexcept { return entries_.begin(); }
inline Map::const_iterator Map::end() const noexcept { return entries_.end(); }
inline std::size_t Set::size() const noexcept { return items_.size(); }
inline bool Set::empty() const noexcept { return items_.empty(); }
inline std::vector<Value>::const_iterator Set::begin() const noexcept { return items_.begin(); }
inline std::vector<Value>::const_iterator Set::end() const noexcept { return items_.end(); }

// Counts samples and remembers the order in which each value was first
// counted. Keys match with `==`, so for Value and double 12 and 12.0 are one
// key (as are -0.0 and 0.0) and the first spelling is kept. Works for any
// equality-comparable sample type: text, double, std::optional<double>, Value.
template <class T>
class Tally {
public:
    using Entry = std::pair<T, std::size_t>;

    void add(const T& sample, std::size_t count = 1) {
        for (auto& e : entries_) {
            if (e.first == sample) {
                e.second += count;
                return;
            }
        }
        entries_.emplace_back(sample, count);
    }
    template <class Range>
    static Tally of(const Range& samples) {
        Tally t;
        for (const auto& s : samples) t.add(s);
        return t;
    }

    bool empty() const noexcept { return entries_.empty(); }
    std::size_t size() const noexcept { return entries_.size(); }
    // The count of `sample` (0 when never counted).
    std::size_t count(const T& sample) const {
        for (const auto& e : entries_)
            if (e.first == sample) return e.second;
        return 0;
    }
    // (value, count) in first-counted order.
    const std::vector<Entry>& entries() const noexcept { return entries_; }
    // The most frequent value; among equal counts the one counted first.
    // Absent when nothing was counted.
    std::optional<T> most_common() const {
        const Entry* best = nullptr;
        for (const auto& e : entries_)
            if (!best || e.second > best->second) best = &e;
        if (!best) return std::nullopt;
        return best->first;
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace mq
