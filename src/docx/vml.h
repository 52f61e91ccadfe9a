// Shapes drawn the older way (VML: w:pict holding v:shape, v:rect or
// v:group). A shape's place and size are written in its `style`
// attribute as CSS-like "name:value;" pairs
// ("position:absolute;margin-left:55.45pt;margin-top:9pt;width:3in;
// mso-position-horizontal-relative:page"), and how the text goes round it
// in its w10:wrap child.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "docx/xml.h"

namespace mq::docx::vml {

inline constexpr std::string_view NS = "urn:schemas-microsoft-com:vml";
inline constexpr std::string_view WORD_NS = "urn:schemas-microsoft-com:office:word";

// A shape's style, its pairs in their written order. Names are read
// without regard to letter case; values are kept as written.
class Style {
public:
    Style() = default;
    explicit Style(std::string_view text);
    // The style of `shape` (empty where it writes none).
    static Style of(const Element& shape);

    // The value of `name`, "" where the style does not set it.
    std::string get(std::string_view name) const;
    bool has(std::string_view name) const;
    // A length in points: a number with pt, in, cm, mm, pc or px, or a
    // bare 0; nullopt where it is missing or of no such form (a group's
    // children are placed in its own unitless coordinates, which this does
    // not read).
    std::optional<double> points(std::string_view name) const;
    // Set behind the text: a negative z-index.
    bool behind_text() const;

    // Sets `name` where it stands, or appends it.
    void set(std::string_view name, std::string_view value);
    void erase(std::string_view name);

    // The pairs joined again: "name:value;name:value".
    std::string text() const;
    // Writes the pairs back as `shape`'s style attribute.
    void write_to(Element& shape) const;

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

// A length in points written as "12pt" (see Style::points).
std::string points_text(double pt);

// The outermost shape or group drawn by a w:pict: its v:shape, v:rect or
// v:group child; none where it draws only a shape type or an OLE object's
// frame of another kind.
Element drawn_shape(const Element& pict);

// The w10:wrap of a shape; none where it writes none.
Element wrap_of(const Element& shape);

}  // namespace mq::docx::vml
