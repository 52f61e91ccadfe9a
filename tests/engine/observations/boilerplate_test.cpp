#include <gtest/gtest.h>

#include <string>

#include "engine/observations/boilerplate.h"

namespace mq::engine::observations {
namespace {

TEST(TemplateBoilerplateText, WholeCuePhrasesOnly) {
    struct Case {
        std::string text;
        bool hit;
    };
    const Case cases[] = {
        {"line 1: 1st Given Name Surname", true},
        {"line 2: dept. name of organization", true},
        {"Name of Organization", true},
        {"  XXX-X-XXXX-XXXX-X/XX/$XX.00  ", true},
        {"This electronic document is a \u201clive\u201d template.", true},
        {"IEEE conference templates contain guidance text for composing and formatting", true},
        {"Use style: Paper title", true},
        {"Identify applicable funding agency here. If none, delete this.", true},
        {"Names of authors are not captured in Xplore.", true},
        {"the organization named above", false},
        {"name of  organization", false},  // double space inside the cue
        {"given name\nsurname", false},
        {"We thank the given reviewers.", false},
        {"", false},
        {" \u00a0\t", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_template_boilerplate_text(c.text), c.hit);
    }
}

}  // namespace
}  // namespace mq::engine::observations
