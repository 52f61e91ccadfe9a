// Fitting file names into their rows: by pixels for the template row, by a
// fixed number of characters for the paper and the AI file. Characters are
// code points, so a cut never splits a letter.
#include <cstdio>

#include "ui/panels/panel_util.h"

namespace mq::ui {

namespace {

constexpr std::string_view kEllipsis = "…";
// Pixels held back from the row's width before a name is fitted.
constexpr int kFitMargin = 8;
constexpr int kFallbackPerChar = 8;

// UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9) only the first byte counts.
bool is_lead(unsigned char c) { return (c & 0xC0) != 0x80; }

// Byte offsets of every code point's start, and the end.
std::vector<std::size_t> starts(std::string_view text) {
    // Holds one entry more than there are code points: "aé" gives 0, 1, 3 and an empty text gives
    // 0. Callers rely on that last entry.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (is_lead(static_cast<unsigned char>(text[i]))) out.push_back(i);
    out.push_back(text.size());
    return out;
}

}  // namespace

std::string utf8_head(std::string_view text, std::size_t n) {
    const auto at = starts(text);
    const std::size_t count = at.size() - 1;
    return std::string(text.substr(0, at[std::min(n, count)]));
}

// For "aé" and n = 1 the cut is at[2 - 1] = 1, which leaves "é". A larger n than the text has
// gives all of it.
std::string utf8_tail(std::string_view text, std::size_t n) {
    const auto at = starts(text);
    const std::size_t count = at.size() - 1;
    return std::string(text.substr(at[count - std::min(n, count)]));
}

// A cut name has 2 * keep + 3 characters, so `limit` should be at least that for the result to
// fit.
std::string cut_middle(const std::string& name, std::size_t limit, std::size_t keep) {
    if (char_count(name) <= limit) return name;
    return utf8_head(name, keep) + " … " + utf8_tail(name, keep);
}

std::string size_text(unsigned long long bytes) {
    char buf[64];
    // Exactly 1048576 bytes still reads "1024 KB"; 1572864 reads "1.50 MB".
    if (bytes > 1048576ULL)
        std::snprintf(buf, sizeof buf, "%.2f MB", static_cast<double>(bytes) / 1024.0 / 1024.0);
    else
        std::snprintf(buf, sizeof buf, "%.0f KB", static_cast<double>(bytes) / 1024.0);
    return buf;
}

// Searches for the longest head that fits beside the ellipsis. With 10-pixel characters, eight of
// them and avail 60, the body may take 50: mid goes 4, 6, 5 and five characters stay.
std::string fit_label_text(const std::string& full, int avail,
                           const std::function<std::optional<int>(const std::string&)>& measure) {
    const std::optional<int> full_w = measure(full);
    if (!full_w || *full_w <= avail) return full;
    const int ell_w = measure(std::string(kEllipsis)).value_or(0);
    const int max_body = avail - ell_w;
    if (max_body <= 0) return std::string(kEllipsis);
    std::size_t lo = 0, hi = char_count(full);
    while (lo < hi) {
        // Rounding up is needed: with lo 3 and hi 4, rounding down would give 3 forever.
        const std::size_t mid = (lo + hi + 1) / 2;
        const std::optional<int> w = measure(utf8_head(full, mid));
        const int width = w ? *w : static_cast<int>(mid) * kFallbackPerChar;
        if (width <= max_body)
            lo = mid;
        else
            hi = mid - 1;
    }
    return utf8_head(full, lo) + std::string(kEllipsis);
}

void App::_fit_field_label(const std::string& lbl) {
    const auto it = _full_text.find(lbl);
    if (it == _full_text.end() || it->second.empty()) return;
    const std::string full = it->second;
    const std::string holder = root.call({"winfo", "parent", lbl}).str();
    const int total = static_cast<int>(root.call({"winfo", "width", holder}).as_int());
    // Tk reports a width of 1 before the first layout; the later <Configure> event brings the real
    // one.
    if (total <= 1) return;
    const int avail = total - kFitMargin;
    if (avail <= 0) return;
    const tk::Obj font = root.call({lbl, "cget", "-font"});
    auto measure = [&](const std::string& t) -> std::optional<int> {
        try {
            return static_cast<int>(root.call({"font", "measure", font, t}).as_int());
        } catch (const tk::TclError&) {
            return std::nullopt;
        }
    };
    const std::string shown = fit_label_text(full, avail, measure);
    if (shown == kEllipsis || root.call({lbl, "cget", "-text"}).str() != shown)
        root.call({lbl, "configure", "-text", shown});
}

}  // namespace mq::ui
