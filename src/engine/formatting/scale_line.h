// A questionnaire's answer scale, read from a paragraph's text: a row of
// numbers ("1 2 3 4 5", "1 – 2 – 3 – 4 – 5"), both anchors of a rating
// scale on one short line ("Strongly disagree … Strongly agree", "Very
// dissatisfied … Very satisfied"; one anchor will do beside tabbed
// columns), or a row of options set apart by check boxes or circles
// ("☐ Yes ☐ No") or by tabs ("Never<tab>Sometimes<tab>Always"). Such a line is no running text: it keeps the
// layout its form gives it.
#pragma once

#include <string_view>

namespace mq::engine::formatting {

// `text` is the paragraph's whole text, tabs kept. Never fails.
bool is_scale_line(std::string_view text);

}  // namespace mq::engine::formatting
