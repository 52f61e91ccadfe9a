// Small helpers the input panel's files share.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/app/app.h"

namespace mq::ui::panel {

inline tk::Obj s(std::string_view v) { return tk::Obj(v); }
inline tk::Obj pad(int a, int b) { return tk::Obj::list({a, b}); }

// A child path of `parent` with a fresh name.
inline std::string child(tk::Interp& tk, const std::string& parent, std::string_view stem) {
    return (parent == "." ? std::string() : parent) + "." + tk.unique_name(stem);
}

// `bind widget sequence` replacing earlier bindings of that event; the
// command lives as long as the widget.
template <class F>
void bind_on(tk::Interp& tk, const std::string& widget, const std::string& sequence, F&& fn) {
    tk.tie(widget, tk.bind(widget, sequence, std::forward<F>(fn), false));
}

// The geometry manager of `widget` ("" when none or when asking fails).
inline std::string manager_of(tk::Interp& tk, const std::string& widget) {
    try {
        return tk.call({"winfo", "manager", widget}).str();
    } catch (...) {
        return {};
    }
}

}  // namespace mq::ui::panel

namespace mq::ui {

// The text a label of `avail` pixels shows for `full`: the whole text when
// it fits (or cannot be measured), else its longest prefix that fits
// followed by "…", or "…" alone. `measure` gives a text's width, or none
// when the toolkit cannot measure it.
std::string fit_label_text(const std::string& full, int avail,
                           const std::function<std::optional<int>(const std::string&)>& measure);

// The first and last `n` code points of `text`.
std::string utf8_head(std::string_view text, std::size_t n);
std::string utf8_tail(std::string_view text, std::size_t n);
// `name` cut to head + " … " + tail when it has more than `limit` code points.
std::string cut_middle(const std::string& name, std::size_t limit, std::size_t keep);
// The paper's size line: "%.2f MB" above 1048576 bytes, else "%.0f KB".
std::string size_text(unsigned long long bytes);

}  // namespace mq::ui
