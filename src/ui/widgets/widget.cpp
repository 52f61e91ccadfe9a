/*
 * Implements the base that creates a widget's path, holds its commands and destroys its Tk widget,
 * plus helpers for fonts, colours and coordinates. Queries that can fail while a window is being
 * built or torn down fall back to a usable answer in drawable_size, measure and resolve_bg;
 * exists, viewable and winfo let the error through.
 */
#include "ui/widgets/widget.h"

#include "ui/widgets/theme.h"

namespace mq::ui {

tk::Obj font_desc(const FontSpec& spec) {
    // Built as a list so that a family name with spaces stays one word.
    return tk::Obj::list({spec.family, spec.size, spec.weight.empty() ? std::string("normal") : spec.weight});
}

// The root's path is itself a dot, so it is dropped before joining: a child of "." becomes
// ".name", not "..name".
Widget::Widget(tk::Interp& tk, const std::string& parent, std::string_view stem)
    : tk_(tk), path_((parent == "." ? std::string() : parent) + "." + tk.unique_name(stem)) {}

// Tk destroys children along with their parent, so the widget may already be gone. The commands
// are released only after this body, once no binding can call them.
Widget::~Widget() {
    guarded([&] {
        if (exists()) tk_.call({"destroy", path_});
    });
}

bool Widget::exists() const { return tk_.call({"winfo", "exists", path_}).as_bool(); }

const std::string& Widget::keep(tk::Command command) {
    commands_.push_back(std::move(command));
    // The name belongs to an entry of a growing vector, so use it before the next keep or bind.
    return commands_.back().name();
}

int Widget::winfo(const char* what, const std::string& widget) const {
    return static_cast<int>(tk_.call({"winfo", what, widget}).as_int());
}

std::optional<std::pair<int, int>> Widget::drawable_size(const std::string& canvas,
                                                          std::optional<std::pair<int, int>> given) const {
    if (!given) {
        try {
            given = std::pair{winfo("width", canvas), winfo("height", canvas)};
        } catch (...) {
            return std::nullopt;
        }
    }
    // Tk reports 1 by 1 for a window that has not been laid out yet.
    if (given->first <= 2 || given->second <= 2) return std::nullopt;
    return given;
}

bool Widget::viewable(const std::string& widget) const {
    return tk_.call({"winfo", "viewable", widget}).as_bool();
}

double Widget::measure(const FontDesc& font, const std::string& text, double per_char) const {
    try {
        return tk_.call({"font", "measure", font ? *font : tk::Obj("TkDefaultFont"), text}).as_double();
    } catch (...) {
        return per_char * static_cast<double>(char_count(text));
    }
}

std::string resolve_bg(tk::Interp& tk, const std::string& parent, const std::optional<std::string>& bg) {
    if (bg && !bg->empty()) return *bg;
    try {
        return tk.call({parent, "cget", "-bg"}).str();
    } catch (const tk::TclError&) {
        return std::string(SURFACE);  // a themed parent has no -bg
    }
}

std::size_t char_count(std::string_view text) {
    std::size_t n = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx): "é" is the bytes C3 A9 and counts once.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

tk::Obj coords_obj(const std::vector<double>& xy) {
    std::vector<tk::Obj> words;
    words.reserve(xy.size());
    for (double v : xy) words.emplace_back(v);
    return tk::Obj::list(words);
}

}  // namespace mq::ui
