// What every widget of the toolkit shares: the C++ object owns its Tk
// widget (destroying the object destroys the widget), keeps the commands
// its bindings call, and outlives nothing it calls back into: bindings go
// with the object, timers are cancelled when the widget is destroyed.
// The interpreter must outlive the widgets made on it.
//
// Looks and layout are cosmetic: the Tk calls that only adjust them run
// guarded and a failure is dropped without a message.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/services/font_roles.h"
#include "ui/tk/interp.h"

namespace mq::ui {

// A Tk font description: a named font, or a {family size weight} list.
// No value means Tk's default font.
using FontDesc = std::optional<tk::Obj>;
tk::Obj font_desc(const FontSpec& spec);

// Further Tk options for a widget's creation, as option/value words.
using TkOptions = std::vector<std::pair<std::string, tk::Obj>>;

// Runs `step` and drops any error it raises; true when it ran through.
template <class F>
bool guarded(F&& step) noexcept {
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

class Widget {
public:
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    const std::string& path() const noexcept { return path_; }
    tk::Interp& interp() const noexcept { return tk_; }
    // True while the Tk widget exists.
    bool exists() const;

protected:
    Widget(tk::Interp& tk, const std::string& parent, std::string_view stem);
    ~Widget();

    // A plain (replacing) or additive binding whose command lives as long
    // as this object.
    template <class F>
    void bind(const std::string& target, const std::string& sequence, F&& fn, bool add = false) {
        commands_.push_back(tk_.bind(target, sequence, std::forward<F>(fn), add));
    }
    // A command (for -command and -yscrollcommand) owned by this object.
    const std::string& keep(tk::Command command);

    // winfo <what> <widget> as an integer.
    int winfo(const char* what, const std::string& widget) const;
    // The size to draw `canvas` at: `given`, else its current size; none
    // while it cannot be read or is too small to draw in (2 pixels or less).
    std::optional<std::pair<int, int>> drawable_size(const std::string& canvas,
                                                     std::optional<std::pair<int, int>> given) const;
    bool viewable(const std::string& widget) const;
    // Pixel width of `text` in `font`; `per_char` pixels a character when
    // Tk cannot measure it.
    double measure(const FontDesc& font, const std::string& text, double per_char) const;

    tk::Interp& tk_;
    std::string path_;

private:
    std::vector<tk::Command> commands_;
};

// The background a widget takes: `bg` when given and not empty, else the
// parent's current -bg (SURFACE when the parent has none).
std::string resolve_bg(tk::Interp& tk, const std::string& parent, const std::optional<std::string>& bg);

// The number of characters of a UTF-8 text.
std::size_t char_count(std::string_view text);

// Canvas coordinates as one list word.
tk::Obj coords_obj(const std::vector<double>& xy);

}  // namespace mq::ui
