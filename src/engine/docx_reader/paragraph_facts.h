// What several measuring steps ask of the same body paragraph (its trimmed
// text, its declared heading level, whether it is a heading at all, whether
// it belongs to a table of contents), worked
// out at most once per paragraph and read. The paragraph list must not
// change while the facts are used; the reader takes it once, after both
// soft-break passes, and keeps it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::steps {

class ParagraphFacts {
public:
    ParagraphFacts() = default;
    explicit ParagraphFacts(std::size_t count)
        : trimmed_(count), level_(count), heading_(count), toc_level_(count), toc_heading_(count) {}

    // The paragraph's text without surrounding white space.
    const std::string& trimmed(const docx::Paragraph& para, std::size_t i) const;
    // formatting::heading_level of the paragraph.
    std::optional<int> heading_level(const docx::Paragraph& para, std::size_t i) const;
    // formatting::is_heading of the paragraph.
    bool is_heading(const docx::Paragraph& para, std::size_t i) const;
    // locators::toc_entry_level and locators::is_toc_heading of the paragraph.
    std::optional<int> toc_entry_level(const docx::Paragraph& para, std::size_t i) const;
    bool is_toc_heading(const docx::Paragraph& para, std::size_t i) const;

private:
    // Caches filled on first use; a failure leaves the entry unfilled and
    // reaches the caller.
    mutable std::vector<std::optional<std::string>> trimmed_;
    mutable std::vector<std::optional<std::optional<int>>> level_;
    mutable std::vector<std::optional<bool>> heading_;
    mutable std::vector<std::optional<std::optional<int>>> toc_level_;
    mutable std::vector<std::optional<bool>> toc_heading_;
};

}  // namespace mq::engine::steps
