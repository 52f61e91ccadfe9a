// The main window's named fonts, one per font role. Widgets take a role's
// font by name, so resizing the nineteen fonts re-lays out the whole window
// with its width; a language switch builds a new set (and the window then
// rebuilds its widgets).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/tk/interp.h"

namespace mq::ui {

inline constexpr int BASE_WIDTH = 1180;  // window width at which fonts have their table sizes
inline constexpr double MIN_SCALE = 0.8;
inline constexpr double MAX_SCALE = 1.0;  // fonts never grow beyond their table sizes
inline constexpr int MIN_SIZE = 9;        // points, whatever the table or the scale says

class Fonts {
public:
    // Builds the fonts of DEFAULT_LANG at scale 1.0 for the window of `root`.
    explicit Fonts(tk::Interp& root);

    // New named fonts for every role of `lang` (an unsupported code builds
    // DEFAULT_LANG), at the current scale. The old fonts are released once
    // the new set is in place. Throws TclError only when a font cannot be
    // created even with the toolkit's default family.
    void rebuild(std::string_view lang);

    // The named font of `role`; the F_BODY font for a name that is no role.
    const std::string& operator[](std::string_view role) const;
    // The named font of `role`, or absent.
    std::optional<std::string> get(std::string_view role) const;

    // The factor for a window `width` pixels wide: width / BASE_WIDTH within
    // [MIN_SCALE, MAX_SCALE]; the current scale for a width below 60 or none.
    double scale_for_width(std::optional<int> width) const;
    // Stores `factor` within [MIN_SCALE, MAX_SCALE] and resizes the fonts.
    void apply_scale(double factor);

    const std::string& lang() const noexcept { return lang_; }
    double scale() const noexcept { return scale_; }

    // Sets every font to its base size times the scale (at least MIN_SIZE),
    // touching only fonts whose size changes; returns how many it set.
    // Failures skip the font.
    int _apply_size();

private:
    struct Entry {
        std::string role;
        tk::NamedFont font;
        int base_size = 0;
    };
    const Entry* find(std::string_view role) const;

    tk::Interp& root_;
    std::string lang_;
    std::vector<Entry> fonts_;
    double scale_ = 1.0;
};

}  // namespace mq::ui
