/*
 * Reads and edits the style attribute of VML shapes as an ordered list of names and values, and
 * finds the drawn shape and its wrap element among an element's children. Style::of parses the
 * attribute, the getters and setters work on that list alone, and the document changes only when
 * write_to puts the joined text back. Names are stored in lower case and lookups lower their
 * argument, so letter case does not matter. Lengths are read in points by Style::points and
 * written by points_text.
 */
#include "docx/vml.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/units.h"

namespace mq::docx::vml {

Style::Style(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(';', at);
        // The last item needs no semicolon: at then moves past the end of the text and the loop
        // stops.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view item = text.substr(at, end - at);
        // An item without a colon is dropped. The split is at the first colon, so a value may hold
        // further ones.
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            // A name written twice holds its last value, as in CSS.
            const std::string name = text::strip(item.substr(0, colon));
            if (!name.empty()) set(name, text::strip(item.substr(colon + 1)));
        }
        at = end + 1;
    }
}

Style Style::of(const Element& shape) { return Style(shape.attr(QName{"", "style"}).value_or("")); }

std::string Style::get(std::string_view name) const {
    const std::string key = text::ascii_lower(name);
    for (const auto& [n, v] : items_)
        if (n == key) return v;
    // A missing name and an empty value look the same here; has() tells them apart.
    return {};
}

bool Style::has(std::string_view name) const {
    const std::string key = text::ascii_lower(name);
    for (const auto& item : items_)
        if (item.first == key) return true;
    return false;
}

bool Style::behind_text() const {
    const std::optional<std::int64_t> z = parse_int(get("z-index"));
    // A z-index that is missing or not a whole number counts as in front of the text.
    return z && *z < 0;
}

std::optional<double> Style::points(std::string_view name) const {
    const std::string v = text::ascii_lower(get(name));
    if (v.empty()) return std::nullopt;
    // Pixels are a 96th of an inch; the other units are the universal
    // measures of the rest of the document.
    if (v.size() > 2 && v.compare(v.size() - 2, 2, "px") == 0) {
        char* end = nullptr;
        const double px = std::strtod(v.c_str(), &end);
        // The number must end exactly where "px" begins, so "12abpx" gives none. "96px" gives 72
        // points.
        if (end != v.c_str() + v.size() - 2 || !std::isfinite(px)) return std::nullopt;
        return px * 0.75;
    }
    try {
        if (const std::optional<Emu> emu = parse_universal_measure(v))
            return static_cast<double>(*emu) / static_cast<double>(EMU_PER_PT);
    } catch (const std::exception&) {
        // A measure too large for Emu throws in the parser and reads as none here.
        return std::nullopt;
    }
    // A bare number is 0 whatever its unit; any other is of the shape's
    // own coordinates.
    char* end = nullptr;
    const double n = std::strtod(v.c_str(), &end);
    if (end == v.c_str() + v.size() && n == 0.0) return 0.0;
    return std::nullopt;
}

void Style::set(std::string_view name, std::string_view value) {
    const std::string key = text::ascii_lower(name);
    for (auto& [n, v] : items_)
        if (n == key) {
            // A known name keeps its place in the list, so editing does not reorder the attribute.
            v = std::string(value);
            return;
        }
    items_.emplace_back(key, std::string(value));
}

void Style::erase(std::string_view name) {
    const std::string key = text::ascii_lower(name);
    std::erase_if(items_, [&](const auto& item) { return item.first == key; });
}

std::string Style::text() const {
    std::string out;
    for (const auto& [n, v] : items_) {
        if (!out.empty()) out += ';';
        out += n + ':' + v;
    }
    return out;
}

void Style::write_to(Element& shape) const { shape.set_attr(QName{"", "style"}, text()); }

std::string points_text(double pt) {
    // Hundredths of a point, as Word writes them, without trailing zeros.
    char buf[32];
    // Two decimals are always printed, so trimming zeros stops at the point at the latest: "10.00"
    // becomes "10." and then "10", not "1".
    std::snprintf(buf, sizeof buf, "%.2f", std::round(pt * 100.0) / 100.0);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    if (s == "-0") s = "0";
    // Zero goes without a unit, which Style::points reads back as 0.
    return s == "0" ? s : s + "pt";
}

// Gives the first match among the direct children, in document order; shapes inside a group are
// not searched, and other VML children are passed over.
Element drawn_shape(const Element& pict) {
    for (const Element& c : pict.children())
        if (c.ns_uri() == NS &&
            (c.local_name() == "shape" || c.local_name() == "group" || c.local_name() == "rect"))
            return c;
    return {};
}

Element wrap_of(const Element& shape) {
    // The wrap element is in the Word namespace, not in that of the shape around it, so the name
    // alone would not do.
    for (const Element& c : shape.children())
        if (c.ns_uri() == WORD_NS && c.local_name() == "wrap") return c;
    return {};
}

}  // namespace mq::docx::vml
