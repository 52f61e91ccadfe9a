// Citations by reference number in the text of a paper: "[2]", "[1–5]",
// "[3, 7]", "(1)", "(1-5)", and superscript numbers ("¹", a superscript
// run "2,3"). A citation counts only when every number in it is one of the
// list's (between 1 and the number of entries), and a parenthesised number
// only where it stands inside a sentence (not at the paragraph's start, not
// after "equation", "step" or the like, where it numbers something else).
//
// The text cites by number when it holds a bracketed citation, or at least
// two parenthesised or superscript ones. A numbered reference list whose
// numbers the text cites keeps them whatever the guide: removing them
// orphans every citation.
//
// Namespace mq::engine::structure.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "docx/paragraph.h"
#include "engine/structure/reference_section.h"

namespace mq::engine::structure {

struct NumberCitations {
    int bracketed = 0;      // "[2]", "[1–5]"
    int parenthesised = 0;  // "(2)", "(1–5)"
    int superscript = 0;    // a superscript run "2" or "1,3"
    std::string example;    // the first one found, as written
    // The text cites the list by number.
    bool cites() const { return bracketed > 0 || parenthesised + superscript >= 2; }
    int total() const { return bracketed + parenthesised + superscript; }
    friend bool operator==(const NumberCitations&, const NumberCitations&) = default;
};

// The citations by number in the paragraphs of `paras` outside `section`
// (its heading, entries and the paragraphs between them), for a list of
// `entry_count` entries. Only reads; what cannot be read counts as no
// citation.
NumberCitations find_number_citations(const std::vector<docx::Paragraph>& paras, const ReferenceSection& section,
                                      std::size_t entry_count);

// The citations by number in one text (no superscript runs), for tests and
// callers with text only.
NumberCitations number_citations_in_text(std::string_view text, std::size_t entry_count);

}  // namespace mq::engine::structure
