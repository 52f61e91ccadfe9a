/*
 * Keeps one named toolkit font per role and resizes them together. rebuild creates a full set for
 * a language from font_spec, and _apply_size then brings it to the current scale; apply_scale
 * changes that scale and runs the same step. Each entry remembers its unscaled table size, from
 * which sizes are computed.
 */
#include "ui/services/fonts.h"

#include <algorithm>
#include <cmath>

#include "ui/services/font_roles.h"
#include "ui/services/langs.h"

namespace mq::ui {

namespace {

double clamp_scale(double factor) { return std::max(MIN_SCALE, std::min(MAX_SCALE, factor)); }

// A failed query gives an absent list, so rebuild goes on with untested substitutes instead of
// failing.
std::optional<std::vector<std::string>> installed_families(tk::Interp& root) {
    try {
        std::vector<std::string> names;
        for (const tk::Obj& f : root.call({"font", "families", "-displayof", "."}).elements())
            names.push_back(f.str());
        return names;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// scale_ already holds its initial 1.0 when the body runs, which the resize inside rebuild needs.
Fonts::Fonts(tk::Interp& root) : root_(root), lang_(DEFAULT_LANG) { rebuild(lang_); }

void Fonts::rebuild(std::string_view lang) {
    lang_ = std::string(supported_lang(lang));
    auto families = installed_families(root_);
    InstalledFamilies available;
    // The span only views `families`, which must therefore live until font_spec has returned.
    if (families) available = std::span<const std::string>(*families);

    std::vector<Entry> fresh;
    for (const auto& [role, spec] : font_spec(lang_, available)) {
        Entry e{role, {}, spec.size};
        try {
            e.font = root_.font(spec.family, spec.size, spec.weight);
        } catch (const tk::TclError&) {
            // This second attempt lies outside the try, so its TclError leaves rebuild while
            // fonts_ still holds the old set.
            e.font = root_.font("", spec.size, spec.weight);
        }
        fresh.push_back(std::move(e));
    }
    fonts_.swap(fresh);  // the old fonts go with `fresh`, after the new ones are in place
    _apply_size();
}

const Fonts::Entry* Fonts::find(std::string_view role) const {
    for (const Entry& e : fonts_)
        if (e.role == role) return &e;
    return nullptr;
}

// The reference points into the current set and is invalid after the next rebuild.
const std::string& Fonts::operator[](std::string_view role) const {
    const Entry* e = find(role);
    if (!e) e = find(F_BODY);
    static const std::string none;
    return e ? e->font.name() : none;
}

std::optional<std::string> Fonts::get(std::string_view role) const {
    const Entry* e = find(role);
    if (!e) return std::nullopt;
    return e->font.name();
}

// Width 1000 gives about 0.847; 900 gives 0.763, raised to 0.8; 1400 is cut to 1.0.
double Fonts::scale_for_width(std::optional<int> width) const {
    if (!width || *width < 60) return scale_;
    return clamp_scale(static_cast<double>(*width) / BASE_WIDTH);
}

void Fonts::apply_scale(double factor) {
    scale_ = clamp_scale(factor);
    _apply_size();
}

// Working from base_size keeps rounding from adding up over repeated resizes. At scale 0.8, size
// 22 becomes 17.6 and so 18, while size 10 becomes 8 and is raised to 9.
int Fonts::_apply_size() {
    int set = 0;
    for (Entry& e : fonts_) {
        try {
            // Whole points, ties to the even neighbour (10.5 -> 10).
            int target = std::max(MIN_SIZE, static_cast<int>(std::nearbyint(e.base_size * scale_)));
            if (e.font.size() == target) continue;
            e.font.set_size(target);
            ++set;
        } catch (const std::exception&) {
        }
    }
    return set;
}

}  // namespace mq::ui
