#include "ui/widgets/wheel.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace mq::ui {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A decimal number as the whole text (surrounding blanks and one leading
// sign allowed), or absent.
std::optional<double> parse_decimal(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace

int wheel_pixels(std::optional<int> num, double delta) {
    if (num == 4) return -NOTCH_PX;
    if (num == 5) return NOTCH_PX;
    if (!std::isfinite(delta) || delta == 0.0) return 0;
    if (std::fabs(delta) < 10.0) delta = delta > 0 ? NOTCH_PX : -NOTCH_PX;
    double px = -std::nearbyint(delta);  // the default rounding mode sends ties to even
    if (px >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (px <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(px);
}

int wheel_pixels(std::optional<int> num, std::optional<std::string_view> delta) {
    if (num == 4 || num == 5) return wheel_pixels(num, 0.0);
    if (!delta || delta->empty()) return 0;
    std::optional<double> value = parse_decimal(*delta);
    return value ? wheel_pixels(num, *value) : 0;
}

int wheel_pixels(const tk::Event& event) { return wheel_pixels(event.num, std::string_view(event.delta)); }

int bind_wheel(tk::Interp& tk, const std::string& widget, std::function<tk::Flow(const tk::Event&)> handler) {
    for (const char* sequence : {"<MouseWheel>", "<Button-4>", "<Button-5>"})
        tk.tie(widget, tk.bind_flow(widget, sequence, handler, true));
    return 3;
}

void keep_wheel_off_comboboxes(tk::Interp& tk) {
    // Tk's drop-down steps its value on each notch; a student scrolling a
    // long form would change answers unseen. Without the class binding the
    // event goes on to the window's own, which scrolls the page.
    for (const char* sequence : {"<MouseWheel>", "<Button-4>", "<Button-5>", "<Option-MouseWheel>"}) {
        try {
            tk.call({"bind", "TCombobox", sequence, ""});
        } catch (const tk::TclError&) {
            // A sequence this windowing system does not know has no binding.
        }
    }
}

}  // namespace mq::ui
