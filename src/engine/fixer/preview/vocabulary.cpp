/*
 * Turns measured and wanted values into preview text. Language codes pass through lang_of first,
 * so lookups see only "zh" or "en", and a word without a translation falls back to its own text.
 * diff_line is the shared comparison: it reads both values as numbers where it can, and otherwise
 * compares their printed forms.
 */
#include "engine/fixer/preview/vocabulary.h"

#include <cmath>

#include "core/numbers.h"
#include "engine/fixer/common/tables.h"
#include "engine/policy/findings.h"

namespace mq::engine::fixer {

namespace {

// A number, or a text that reads as one; none otherwise.
std::optional<double> numeric_reading(const mq::Value& v) {
    if (v.is_bool()) return v.as_number(true);
    if (const auto n = v.as_number()) return n;
    if (const std::string* s = v.as_text()) return mq::parse_float(*s);
    return std::nullopt;
}

}  // namespace

std::string_view lang_of(std::optional<std::string_view> lang) noexcept {
    return lang && *lang == "zh" ? "zh" : "en";
}

std::string line_label(std::string_view lang, std::string_view key) {
    const std::optional<std::string_view> label = dim_label(key, lang_of(lang));
    return std::string(label ? *label : key);
}

std::string align_text(std::string_view lang, const std::optional<std::string>& value) {
    const bool zh = lang_of(lang) == "zh";
    if (value) {
        if (zh) {
            // A word missing from the Chinese table leaves the loop and is returned untranslated
            // below.
            for (const AlignZh& a : ALIGN_ZH)
                if (a.word == *value) return std::string(a.zh);
        } else if (const auto label = align_label(*value)) {
            return std::string(*label);
        }
        return *value;
    }
    return std::string(UNKNOWN.in(lang_of(lang)));
}

std::optional<std::string> diff_line(std::string_view label, const mq::Value& cur, const mq::Value& exp,
                                     std::string_view unit, std::string_view lang) {
    const bool zh = lang_of(lang) == "zh";
    if (exp.is_none()) return std::nullopt;
    std::string line(label);
    if (cur.is_none()) {
        // The colon is part of each phrase because the Chinese one is full-width and takes no
        // blank.
        line += zh ? "：将设为 " : ": set to ";
        return line + exp.str() + std::string(unit);
    }
    const std::optional<double> a = numeric_reading(cur);
    const std::optional<double> b = numeric_reading(exp);
    // Two readable numbers are compared as numbers, so 12.0 and the text "12" give no line,
    // whereas 11 and 12 with unit "pt" print "11pt → 12pt".
    const bool same = a && b ? std::fabs(*a - *b) <= 1e-06 : cur.str() == exp.str();
    if (same) return std::nullopt;
    line += zh ? "：" : ": ";
    return line + cur.str() + std::string(unit) + std::string(ARROW_SEP) + exp.str() + std::string(unit);
}

std::string g(double v) { return mq::format_g(v); }

}  // namespace mq::engine::fixer
