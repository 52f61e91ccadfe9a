// A short way to write a body paragraph list for the locator tests: each
// text is one paragraph; a leading "#" puts it in the Heading 1 style, a
// leading "~" in the Abstract paragraph style, a leading "=" in the Title
// style.
#pragma once

#include <string>
#include <vector>

#include "engine/samplers/fixtures.h"

namespace mq::engine::fixtures {

inline const std::string kLocatorStyles =
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
    "w:val=\"Normal\"/></w:style>" +
    para_style("Heading1", "heading 1",
               "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
    para_style("Title", "Title", "<w:basedOn w:val=\"Normal\"/>") + para_style("Abstract", "Abstract") +
    para_style("AbstractHeading", "Abstract Heading", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
    para_style("Caption", "caption") + para_style("PaperTitle", "Paper Title") + para_style("Titel", "Titel");

inline std::string paragraph_list(const std::vector<std::string>& items) {
    std::string body;
    for (const std::string& item : items) {
        if (!item.empty() && item[0] == '#')
            body += styled(item.substr(1), "Heading1");
        else if (!item.empty() && item[0] == '~')
            body += styled(item.substr(1), "Abstract");
        else if (!item.empty() && item[0] == '=')
            body += styled(item.substr(1), "Title");
        else
            body += p(item);
    }
    return body;
}

}  // namespace mq::engine::fixtures
