// Front-matter labels: whether the paper names an Abstract and an Author
// Note anywhere (a loose test that feeds information findings only), the
// keywords line of the abstract page ("Keywords: ...", "Key words: ...",
// "关键词：..."), and the abstract body without that keywords line, which
// the reader and the fixer both take from here so that they mean the same
// paragraphs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::locators {

struct FrontMatterLabels {
    bool has_abstract = false;
    bool has_author_note = false;
    friend bool operator==(const FrontMatterLabels&, const FrontMatterLabels&) = default;
};

// Over every paragraph (trimmed, lower-cased text; empty ones skipped):
// an abstract when a paragraph of at most 40 characters contains "abstract"
// or "摘要", when the text begins with "abstract" or "摘要" (or 摘 要 as a
// word), or when its style name contains "abstract" (an unreadable style
// name counts as no match); an author note when a paragraph of at most 40
// characters contains "author note" or "作者注". An unreadable paragraph
// text propagates.
FrontMatterLabels scan_front_matter(const std::vector<docx::Paragraph>& paras);
// The same, with each paragraph's trimmed, lower-cased text already at hand
// (`lowered`, the same length as `paras`).
FrontMatterLabels scan_front_matter(const std::vector<docx::Paragraph>& paras,
                                    const std::vector<std::string>& lowered);

// The longest keywords line, in characters after trimming.
inline constexpr std::size_t KEYWORDS_LINE_MAX_CHARS = 400;

// True when the trimmed text is not empty, at most 400 characters long and
// starts with "Keyword(s)" / "Key word(s)" (any case), "关键词" or the label
// of an abstract in another language ("Palabras clave", "Mots-clés",
// "关键字"), then an ASCII or fullwidth colon. False for an empty handle.
bool is_keywords_line(const docx::Paragraph& para);

// A keywords label standing alone, its terms on the line after it:
// "Keywords", "Key words:", "Index Terms", "关键词", "Palabras clave" (the
// trimmed text, any case, a colon allowed).
bool is_keywords_label_text(std::string_view trimmed);

// The keywords line among `body` (an abstract block): the index of a
// keywords line, or of a keywords label standing alone and of the terms
// line after it. Empty when the block has none. The first index is the one
// that carries the label.
std::vector<int> keywords_line_of(const std::vector<docx::Paragraph>& paras, const std::vector<int>& body);

// The indices of `body` (an abstract block) in its order, without the
// keywords line and without indices outside `paras`. When nothing is left,
// a copy of `body` unchanged, so that no paragraph is dropped without
// evidence.
std::vector<int> abstract_body_style_indices(const std::vector<docx::Paragraph>& paras, const std::vector<int>& body);

}  // namespace mq::engine::locators
