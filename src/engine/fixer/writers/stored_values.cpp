/*
 * Converts target measures to EMU and on to the whole units a document stores, and reads dynamic
 * values as doubles. The as_stored functions go through the same rounding as the values written,
 * so a comparison made with them agrees with what is stored.
 */
#include "engine/fixer/writers/stored_values.h"

#include "core/errors.h"
#include "core/numbers.h"

namespace mq::engine::fixer {

Emu wanted_pt(double points) { return trunc_to_int(points * static_cast<double>(docx::EMU_PER_PT)); }
Emu wanted_in(double inches) { return trunc_to_int(inches * static_cast<double>(docx::EMU_PER_INCH)); }

std::int64_t stored_twips(Emu wanted) { return docx::to_twips(wanted); }
Emu as_stored_length(Emu wanted) { return stored_twips(wanted) * docx::EMU_PER_TWIP; }

std::int64_t half_points(Emu wanted) {
    // Truncates instead of rounding: 11.3 pt is 143510 EMU, or 22.6 half-points, and gives 22.
    return trunc_to_int(static_cast<double>(wanted) / static_cast<double>(docx::EMU_PER_PT) * 2.0);
}
Emu as_stored_size(Emu wanted) { return half_points(wanted) * docx::EMU_PER_HALF_POINT; }

std::int64_t line_240ths(double multiple) {
    // A single line counts as one pica, 240 twips, so 1.5 gives 228600 EMU and then 360.
    return stored_twips(trunc_to_int(multiple * static_cast<double>(docx::EMU_PER_PICA)));
}

std::optional<double> to_float(const Value& value) {
    if (auto n = value.as_number(true)) return n;
    if (const std::string* s = value.as_text()) return parse_float(*s);
    return std::nullopt;
}

std::optional<double> page_float(const Map& page, std::string_view key, bool* present) {
    const Value* v = page.find(key);
    const bool there = v && !v->is_none();
    if (present) *present = there;
    if (!there) return std::nullopt;
    return to_float(*v);
}

std::optional<double> required_page_float(const Map& page, std::string_view key) {
    bool present = false;
    auto value = page_float(page, key, &present);
    // An absent or none value passes through as nullopt; only one that fails to convert throws.
    if (present && !value)
        throw ValueError("could not convert " + page.find(key)->repr() + " to a number for " + std::string(key));
    return value;
}

}  // namespace mq::engine::fixer
