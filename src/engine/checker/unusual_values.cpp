// A value a questionnaire, an AI file or a template's comment states that a
// page can hold but that lies outside the usual range of its entry (the
// range `export-schema` prints) is used as given, with a note that names
// the usual range, so a typing slip does not pass unseen. The note is about
// the target, not the paper: it is "info", no issue to correct in Word.
#include "engine/checker/unusual_values.h"

#include <string>

#include "core/numbers.h"
#include "engine/questionnaire/schema.h"

namespace mq::engine::checker {

namespace {

// The origins of stated values; style-guide values and measurements are usual by definition.
bool stated(const std::string& origin) {
    return origin == "user" || origin == "ai_import" || origin == "school-comment";
}

}  // namespace

void add_unusual_value_findings(const TargetProfile& target, std::vector<Finding>& findings) {
    for (const auto& [key, range] : field_ranges()) {
        const auto origin = target.resolution.find(key);
        if (origin == target.resolution.end() || !stated(origin->second)) continue;
        const mq::Value* page_value = target.page.find(key);
        const mq::Value value = page_value ? *page_value : is_target_field(key) ? get_field(target, key) : mq::Value();
        const auto n = value.is_bool() ? std::nullopt : value.as_number();
        if (!n) continue;
        const double low = range.low.as_double(), high = range.high.as_double();
        if (*n >= low - 1e-9 && *n <= high + 1e-9) continue;
        Finding f;
        f.dimension = key;
        f.severity = Severity::info;
        f.message = "Unusual target value: " + key;
        f.expected = "usual range " + range.low.str() + " to " + range.high.str();
        f.actual = key + " = " + format_g(*n) + " (used as given)";
        f.source = origin->second;
        findings.push_back(std::move(f));
    }
}

}  // namespace mq::engine::checker
