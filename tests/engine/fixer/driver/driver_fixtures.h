// Stand-ins for the functions a fix calls: each records its name (and, for
// paragraph lists and comments, what it was given) and reports a change.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/fixer/driver/callees.h"
#include "engine/policy/findings.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer::testing {

struct Comment {
    std::string paragraph;  // the anchor's text
    std::string text;
};

struct CallLog {
    std::vector<std::string> calls;
    std::map<std::string, std::vector<std::string>> paras;  // writer -> texts given
    std::vector<Comment> comments;
    std::vector<std::set<int>> only_levels;
    std::vector<ElementSet> heading_exclusions;
};

// A table whose every entry records into `log`; writers report a change,
// select_paragraphs returns the paragraph list (without the reference set
// when asked to), same_file says no, build_summary_text "Summary".
FixCallees recording_callees(CallLog& log);

// "<w:p><w:r><w:t>text</w:t></w:r></w:p>" (text escaped), optionally with
// paragraph properties.
std::string para(const std::string& text, const std::string& ppr = {});

// A "heading 1" paragraph style with outline level 0, and the paragraph
// property that gives a paragraph that style.
inline const std::string HEADING1_STYLE =
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
    "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr></w:style>";
inline const std::string H1 = "<w:pStyle w:val=\"Heading1\"/>";

// Writes `body` as a package to a fresh temporary folder; returns its path.
std::string write_paper(const std::string& body, const std::string& name = "paper.docx");

// A finding that carries a fix action of `dimension`.
Finding finding_for(const std::string& dimension, Severity severity = Severity::warn, std::vector<int> levels = {});

}  // namespace mq::engine::fixer::testing
