/*
 * Reads JSON text into Value or ordered_json and writes Values back out as text. Both readers
 * first pass the raw bytes through check_text, so encoding, byte-order mark and depth are settled
 * before the library's parser starts, and both run that parser inside parse_reporting, which turns
 * its failures into JsonDecodeError. parse_json feeds parser events to ValueBuilder, which keeps a
 * stack of open containers; parse_ordered_json takes the library's own tree. Writing has one path:
 * Writer recurses over a Value and appends to a single string, and an ordered_json is converted to
 * a Value first so that it gets the same layout.
 */
#include "core/json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/utf8.h"

namespace mq {
namespace {

using nlohmann::ordered_json;

// "line L column C (char N)" of a byte offset, counting code points.
std::string position_text(std::string_view text, std::size_t byte_offset) {
    byte_offset = std::min(byte_offset, text.size());
    std::string_view before = text.substr(0, byte_offset);
    std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    std::size_t line_start = before.rfind('\n');
    line_start = line_start == std::string_view::npos ? 0 : line_start + 1;
    std::size_t column = text::length(before.substr(line_start)) + 1;
    return "line " + std::to_string(line) + " column " + std::to_string(column) + " (char " +
           std::to_string(text::length(before)) + ")";
}

// The description part of a parser message, without the library's prefix
// and its own position ("[json.exception.parse_error.101] parse error at
// line 1, column 4: syntax error ..." -> "syntax error ...").
std::string parser_description(const char* what) {
    std::string_view msg(what);
    if (msg.starts_with("[json.exception.")) {
        // A prefix is dropped only when its end marker is found, so a message of another shape
        // passes through whole.
        std::size_t end = msg.find("] ");
        if (end != std::string_view::npos) msg.remove_prefix(end + 2);
    }
    if (msg.starts_with("parse error")) {
        std::size_t colon = msg.find(": ");
        if (colon != std::string_view::npos) msg.remove_prefix(colon + 2);
    }
    // The library quotes the bytes it last read, which may end inside a
    // character: keep the message valid UTF-8.
    std::string out;
    out.reserve(msg.size());
    std::size_t pos = 0;
    while (pos < msg.size()) text::append_utf8(out, text::decode_next(msg, pos));
    return out;
}

// Arrays and objects nested deeper than this are refused, so that reading,
// converting and freeing a value never exhausts the stack.
constexpr int kMaxDepth = 1000;

// One pass without recursion over the raw bytes, ahead of the parser. Brackets are counted but not
// matched with each other; wrong nesting is left for the parser to report.
void check_depth(std::string_view bytes) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (in_string) {
            // The byte after a backslash is skipped, so the escaped quote in "a\"[" does not end
            // the string and the bracket behind it is not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            // Incremented before the test: 1000 open containers pass, and the 1001st throws with
            // the position of its own bracket.
            if (++depth > kMaxDepth)
                throw JsonDecodeError("maximum nesting depth exceeded: " + position_text(bytes, i));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// Builds a Value straight from the parser's events: a map keeps a hash index
// beside its order, so a text of many keys is read in linear time (the
// library's ordered object searches its keys on every insert).
class ValueBuilder : public nlohmann::json_sax<ordered_json> {
public:
    // Moves the result out, so it is called once, after the parser has delivered its last event.
    Value take() { return std::move(root_); }

    bool null() override { return put(Value()); }
    bool boolean(bool b) override { return put(Value(b)); }
    bool number_integer(number_integer_t i) override { return put(Value(static_cast<std::int64_t>(i))); }
    // The library reports integers without a minus sign here, even small ones. 9223372036854775807
    // still becomes an int; 9223372036854775808 becomes a float.
    bool number_unsigned(number_unsigned_t u) override {
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return put(Value(static_cast<std::int64_t>(u)));
        return put(Value(static_cast<double>(u)));
    }
    bool number_float(number_float_t d, const string_t&) override { return put(Value(static_cast<double>(d))); }
    bool string(string_t& s) override { return put(Value(std::move(s))); }
    // Required by the interface; JSON text has no binary literal, so reading text does not come
    // here.
    bool binary(binary_t& b) override { return put(Value(Bytes{std::string(b.begin(), b.end())})); }
    bool start_object(std::size_t) override {
        open_.emplace_back();
        open_.back().is_map = true;
        return true;
    }
    // The key waits in its container until put receives the value. If that value is itself a
    // container, the key stays below it on the stack until close hands the finished value back.
    bool key(string_t& k) override {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override {
        open_.emplace_back();
        return true;
    }
    bool end_array() override { return close(); }
    // Throws instead of returning false, so parse_json never goes on to take a half-built root.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // Rethrown as its concrete type so that the first handler in parse_reporting can read its
        // byte offset.
        if (const auto* pe = dynamic_cast<const ordered_json::parse_error*>(&e)) throw *pe;
        // A number too large for a double: say whose value it is.
        std::string text = parser_description(e.what());
        // For {"a": 1e999} the pending key is still "a" and is named; inside a list there is no
        // key to name.
        if (!open_.empty() && open_.back().is_map) text += " (the value of '" + open_.back().key + "')";
        throw JsonDecodeError(text);
    }

private:
    // A container whose closing bracket has not been read yet. is_map decides which of map and
    // list is filled; key matters only for a map.
    struct Open {
        bool is_map = false;
        Map map;
        List list;
        std::string key;
    };

    // Hands a finished value to the innermost open container, or makes it the root when none is
    // open.
    bool put(Value v) {
        if (open_.empty()) {
            root_ = std::move(v);
        } else if (Open& top = open_.back(); top.is_map) {
            top.map.set(Value(std::move(top.key)), std::move(v));
        } else {
            top.list.push_back(std::move(v));
        }
        return true;
    }

    // The container must leave the stack before put runs, because put takes open_.back() as the
    // parent. In [[1]] the first closing bracket puts the inner list into the outer one; the
    // second finds the stack empty and sets root_.
    bool close() {
        Open done = std::move(open_.back());
        open_.pop_back();
        return done.is_map ? put(Value(std::move(done.map))) : put(Value(std::move(done.list)));
    }

    Value root_;
    // Innermost container last; empty before the first container opens and after the last one
    // closes.
    std::vector<Open> open_;
};

// UTF-8 is checked first because the later steps build positions by decoding characters. A
// byte-order mark is itself valid UTF-8, so it needs a test of its own.
void check_text(std::string_view bytes) {
    check_utf8(bytes);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        throw JsonDecodeError("Unexpected UTF-8 BOM (decode using utf-8-sig): line 1 column 1 (char 0)");
    check_depth(bytes);
}

// Runs `parse` and turns the library's failures into JsonDecodeError.
template <class F>
auto parse_reporting(std::string_view bytes, F parse) {
    // parse_error derives from the library's general exception, so its handler has to stand first
    // or the position would be lost.
    try {
        return parse();
    } catch (const ordered_json::parse_error& e) {
        // e.byte is the 1-based index of the last byte read.
        std::size_t offset = e.byte > 0 ? std::min<std::size_t>(e.byte - 1, bytes.size()) : 0;
        // Continuation bytes have the top bits 10. If the offset falls on the second byte of a
        // two-byte character, it moves back one, so the character is not counted as already
        // passed.
        while (offset > 0 && offset < bytes.size() && (static_cast<unsigned char>(bytes[offset]) & 0xC0) == 0x80)
            --offset;  // to the start of the character
        throw JsonDecodeError(parser_description(e.what()) + ": " + position_text(bytes, offset));
    } catch (const ordered_json::exception& e) {
        // These exceptions carry no byte index, so the message has no position.
        throw JsonDecodeError(parser_description(e.what()));
    }
}

ordered_json parse_checked(std::string_view bytes) {
    check_text(bytes);
    // The last two arguments make the library throw on errors and refuse comments in the text.
    return parse_reporting(bytes, [&] { return ordered_json::parse(bytes.begin(), bytes.end(), nullptr, true, false); });
}

// ---- Writing ------------------------------------------------------------------

void append_hex4(std::string& out, unsigned v) {
    // The callers pass at most 0xFFFF, so the result is a backslash, a "u" and exactly four
    // digits.
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\u%04x", v);
    out += buf;
}

// The short escapes both modes share; false for other characters.
bool append_short_escape(std::string& out, char32_t c) {
    switch (c) {
        case '"': out += "\\\""; return true;
        case '\\': out += "\\\\"; return true;
        case '\n': out += "\\n"; return true;
        case '\r': out += "\\r"; return true;
        case '\t': out += "\\t"; return true;
        case '\b': out += "\\b"; return true;
        case '\f': out += "\\f"; return true;
        default: return false;
    }
}

void append_string(std::string& out, std::string_view s, bool ensure_ascii) {
    out += '"';
    if (!ensure_ascii) {
        for (char ch : s) {
            // Going byte by byte is enough in this mode: bytes of a multi-byte character are 0x80
            // or more, so none matches an escape. The unsigned cast keeps them from looking
            // negative and falling below 0x20.
            unsigned char c = static_cast<unsigned char>(ch);
            if (append_short_escape(out, c)) continue;
            if (c < 0x20)
                append_hex4(out, c);
            else
                out += ch;
        }
    } else {
        std::size_t pos = 0;
        while (pos < s.size()) {
            // Escapes need the whole code point, so this mode decodes instead of copying bytes.
            char32_t c = text::decode_next(s, pos);
            if (append_short_escape(out, c)) continue;
            if (c >= 0x20 && c <= 0x7E) {
                out += static_cast<char>(c);
            } else if (c <= 0xFFFF) {
                append_hex4(out, static_cast<unsigned>(c));
            } else {
                char32_t v = c - 0x10000;
                append_hex4(out, 0xD800 + static_cast<unsigned>(v >> 10));
                append_hex4(out, 0xDC00 + static_cast<unsigned>(v & 0x3FF));
            }
        }
    }
    out += '"';
}

std::string float_text(double d) {
    // JSON has no literal for NaN or infinity, so they are refused rather than written as
    // something else.
    if (!std::isfinite(d)) throw ValueError("Out of range float values are not JSON compliant: " + float_repr(d));
    return float_repr(d);
}

[[noreturn]] void not_serializable(const Value& v) {
    throw TypeError(std::string("Object of type ") + v.type_name() + " is not JSON serializable");
}

// A map key as JSON writes it.
std::string key_text(const Value& key) {
    switch (key.kind()) {
        case ValueKind::Text: return *key.as_text();
        case ValueKind::Int: return std::to_string(*key.as_int());
        case ValueKind::Float: return float_text(*key.as_float());
        case ValueKind::Bool: return *key.as_bool() ? "true" : "false";
        case ValueKind::None: return "null";
        default: throw TypeError(std::string("keys must be str, int, float, bool or None, not ") + key.type_name());
    }
}

// Key order for sorted output: texts by code point (UTF-8 byte order),
// numbers by value; texts and numbers cannot be ordered against each other.
bool key_less(const Value& a, const Value& b) {
    auto na = a.as_number(true);
    auto nb = b.as_number(true);
    if (na && nb) return *na < *nb;
    // std::string compares bytes as unsigned, which for UTF-8 is the same as code-point order.
    if (a.is_text() && b.is_text()) return *a.as_text() < *b.as_text();
    throw TypeError(std::string("'<' not supported between instances of '") + a.type_name() + "' and '" +
                    b.type_name() + "'");
}

// Used for one dump. depth is the level of the value being written: a container's items sit at
// depth + 1 and its closing bracket at depth.
class Writer {
public:
    explicit Writer(const JsonStyle& style) : style_(style) {}

    void write(const Value& v, int depth) {
        switch (v.kind()) {
            case ValueKind::None: out_ += "null"; return;
            case ValueKind::Bool: out_ += *v.as_bool() ? "true" : "false"; return;
            case ValueKind::Int: out_ += std::to_string(*v.as_int()); return;
            case ValueKind::Float: out_ += float_text(*v.as_float()); return;
            case ValueKind::Text: append_string(out_, *v.as_text(), style_.ensure_ascii); return;
            case ValueKind::List: write_list(*v.as_list(), depth); return;
            case ValueKind::Map: write_map(*v.as_map(), depth); return;
            default: not_serializable(v);
        }
    }

    std::string take() { return std::move(out_); }

private:
    // Reads *style_.indent, so it may be called only when an indent is set. Indent 2 at depth 3
    // gives six spaces.
    void newline(int depth) {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(*style_.indent) * static_cast<std::size_t>(depth), ' ');
    }

    // Before item `index` of a container at `depth`.
    void separator(std::size_t index, int depth) {
        // Tests whether an indent is present, not its size: an indent of 0 still breaks lines,
        // without spaces. With indent 2, [1, 2] at depth 0 gets "\n  " before the 1 and ",\n  "
        // before the 2.
        if (style_.indent) {
            if (index) out_ += ',';
            newline(depth + 1);
        } else if (index) {
            out_ += ", ";
        }
    }

    void write_list(const List& list, int depth) {
        // Without this early return an indented empty list would be spread over two lines.
        if (list.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        for (std::size_t i = 0; i < list.size(); ++i) {
            separator(i, depth);
            write(list[i], depth + 1);
        }
        if (style_.indent) newline(depth);
        out_ += ']';
    }

    void write_map(const Map& map, int depth) {
        if (map.empty()) {
            out_ += "{}";
            return;
        }
        // Pointers are sorted, so the entries are neither copied nor reordered in the map; they
        // hold because the map is not changed while it is written.
        std::vector<const Map::Entry*> entries;
        entries.reserve(map.size());
        for (const auto& e : map) entries.push_back(&e);
        if (style_.sort_keys) {
            std::stable_sort(entries.begin(), entries.end(),
                             [](const Map::Entry* a, const Map::Entry* b) { return key_less(a->first, b->first); });
        }
        out_ += '{';
        for (std::size_t i = 0; i < entries.size(); ++i) {
            separator(i, depth);
            // Numbers, bools and None used as keys get quotes here like any text.
            append_string(out_, key_text(entries[i]->first), style_.ensure_ascii);
            out_ += ": ";
            write(entries[i]->second, depth + 1);
        }
        if (style_.indent) newline(depth);
        out_ += '}';
    }

    // Held by reference: the style must outlive the writer.
    const JsonStyle& style_;
    std::string out_;
};

}  // namespace

// Numbers keep the library's kinds here; an integer above the int64 range stays unsigned until
// from_ordered_json is used.
nlohmann::ordered_json parse_ordered_json(std::string_view bytes) { return parse_checked(bytes); }

Value parse_json(std::string_view bytes) {
    check_text(bytes);
    return parse_reporting(bytes, [&] {
        ValueBuilder builder;
        // The result flag can be ignored because ValueBuilder reports errors by throwing and its
        // other handlers return true. The `true` argument demands that the whole input is
        // consumed.
        ordered_json::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::detail::input_format_t::json, true,
                                false);
        return builder.take();
    });
}

std::string dump_json(const Value& value, const JsonStyle& style) {
    Writer writer(style);
    writer.write(value, 0);
    return writer.take();
}

// Binary data turns into Bytes on the way and is then refused with TypeError.
std::string dump_json(const nlohmann::ordered_json& value, const JsonStyle& style) {
    return dump_json(from_ordered_json(value), style);
}

nlohmann::ordered_json to_ordered_json(const Value& value) {
    switch (value.kind()) {
        case ValueKind::None: return nullptr;
        case ValueKind::Bool: return *value.as_bool();
        case ValueKind::Int: return *value.as_int();
        case ValueKind::Float: {
            double d = *value.as_float();
            // Called only for its exception, so the error is the same one dump_json gives.
            if (!std::isfinite(d)) float_text(d);  // throws
            return d;
        }
        case ValueKind::Text: return *value.as_text();
        case ValueKind::List: {
            // Created as an array explicitly, since a default ordered_json is null and an empty
            // list would turn into null.
            ordered_json out = ordered_json::array();
            for (const Value& item : *value.as_list()) out.push_back(to_ordered_json(item));
            return out;
        }
        case ValueKind::Map: {
            ordered_json out = ordered_json::object();
            // If two keys have the same text, the later value replaces the earlier one in its
            // place.
            for (const auto& [key, item] : *value.as_map()) out[key_text(key)] = to_ordered_json(item);
            return out;
        }
        default: not_serializable(value);
    }
}

Value from_ordered_json(const nlohmann::ordered_json& json) {
    using T = ordered_json::value_t;
    switch (json.type()) {
        case T::null:
        case T::discarded: return Value();
        case T::boolean: return json.get<bool>();
        case T::number_integer: return json.get<std::int64_t>();
        // The same limit as in ValueBuilder::number_unsigned, so both ways of reading give the
        // same kind of number.
        case T::number_unsigned: {
            auto u = json.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return static_cast<std::int64_t>(u);
            return static_cast<double>(u);
        }
        case T::number_float: return json.get<double>();
        case T::string: return json.get_ref<const std::string&>();
        case T::array: {
            List list;
            list.reserve(json.size());
            for (const auto& item : json) list.push_back(from_ordered_json(item));
            return list;
        }
        case T::object: {
            Map map;
            for (const auto& [key, item] : json.items()) map.set(Value(key), from_ordered_json(item));
            return map;
        }
        case T::binary: {
            const auto& bin = json.get_binary();
            return Bytes{std::string(bin.begin(), bin.end())};
        }
    }
    // Each of the library's type values returns above; this ends the function for the compiler.
    return Value();
}

}  // namespace mq
