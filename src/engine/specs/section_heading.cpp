/*
 * Derives the rule for unnumbered section headings by copying a level's rule and overwriting what
 * the guide's key decides; the predicate tests the same keys, so both must change together.
 */
#include "engine/specs/section_heading.h"

#include <string>
#include <vector>

#include "core/text.h"

namespace mq::specs {

namespace {

bool starts_with(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool guide_sets_section_headings(const StyleSpec* spec) {
    if (!spec) return false;
    // IEEE and APA match by prefix, so a key like "APA7" counts; "MLA" must match exactly.
    return starts_with(spec->key, "IEEE") || starts_with(spec->key, "APA") || spec->key == "MLA";
}

HeadingLevelFormat section_heading_rule(const StyleSpec* spec, const HeadingLevelFormat& level_rule) {
    // Font, size, spacing and uppercase carry over from the level's rule.
    HeadingLevelFormat f = level_rule;
    f.run_in = false;
    f.number_prefix.reset();
    // A null guide gives an empty key, which falls to the last branch.
    const std::string key = spec ? spec->key : std::string();
    // Centred on a line of its own, with the guide's weight and capitals.
    auto centred = [&f](bool bold, std::optional<bool> small_caps) {
        f.alignment = "center";
        f.bold = bold;
        f.italic = false;
        // Absent for APA and MLA, which clears a small-caps setting copied from the level.
        f.small_caps = small_caps;
        f.indent_in.reset();
        f.indent = false;
    };
    std::vector<std::string> desc;
    if (starts_with(key, "IEEE")) {
        centred(false, true);
        desc = {"centered", "small caps", "not bold", "unnumbered"};
    } else if (starts_with(key, "APA")) {
        centred(true, std::nullopt);
        desc = {"centered", "bold"};
    } else if (key == "MLA") {
        centred(false, std::nullopt);
        desc = {"centered", "plain"};
    } else {
        desc = {"its level's format", "not run in"};
    }
    f.desc = text::join(desc, ", ");
    return f;
}

}  // namespace mq::specs
