#include "engine/fixer/parts/section_headings.h"

#include <vector>

#include "core/regex.h"
#include "core/text.h"
#include "engine/fixer/common/labels.h"
#include "engine/locators/reference_tests.h"

namespace mq::engine::fixer {

namespace {

const LazyRegex SECTION_RE{
    R"(^(?:references|acknowledge?ments?|appendix(?:\s+[a-z0-9]{1,3})?|appendices)$)", RegexFlag::ignorecase};

bool starts_with(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool is_section_heading_text(std::string_view text) {
    const std::string t = text::strip(text::rstrip(text::strip(text), ".:："));
    if (t.empty()) return false;
    return SECTION_RE->match(t).has_value() || locators::is_ref_heading_text(t);
}

specs::HeadingLevelFormat section_heading_rule(const specs::StyleSpec* spec,
                                               const specs::HeadingLevelFormat& level_rule) {
    specs::HeadingLevelFormat f = level_rule;
    f.run_in = false;
    f.number_prefix.reset();
    const std::string key = spec ? spec->key : std::string();
    // Centred on a line of its own, with the guide's weight and capitals.
    auto centred = [&f](bool bold, std::optional<bool> small_caps) {
        f.alignment = "center";
        f.bold = bold;
        f.italic = false;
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

std::string section_heading_comment(const specs::StyleSpec* spec, const specs::HeadingLevelFormat& rule) {
    return spec_label(spec) + " section heading: " + rule.desc + ". Applied.";
}

}  // namespace mq::engine::fixer
