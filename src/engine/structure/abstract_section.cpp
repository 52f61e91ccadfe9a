// Abstract and keywords locator.
#include "engine/structure/abstract_section.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/front_matter.h"
#include "engine/structure/list_memo.h"

namespace mq::engine::structure {

namespace {

const LazyRegex inline_label_re{R"(^abstract\b)", RegexFlag::ignorecase};
const LazyRegex inline_closing_re{R"(^(index\s*terms|keywords?)\b)", RegexFlag::ignorecase};

struct Para {
    std::string trimmed;
    bool heading = false;
};

bool is_abstract_title(const std::string& trimmed) {
    std::string compact = text::replace(text::lower(trimmed), " ", "");
    return std::find(std::begin(ABSTRACT_TITLES), std::end(ABSTRACT_TITLES), compact) !=
           std::end(ABSTRACT_TITLES);
}

std::string style_name_lower(const docx::Paragraph& para) {
    try {
        auto style = para.style();
        return style ? text::lower(text::strip(style->name().value_or(""))) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<AbstractSection> styled_heading(const std::vector<Para>& ps) {
    for (std::size_t i = 0; i < ps.size(); ++i) {
        if (!ps[i].heading || !is_abstract_title(ps[i].trimmed)) continue;
        AbstractSection out{static_cast<int>(i), {}};
        for (std::size_t j = i + 1; j < ps.size() && !ps[j].heading; ++j)
            if (!ps[j].trimmed.empty()) out.body.push_back(static_cast<int>(j));
        return out;
    }
    return std::nullopt;
}

std::optional<AbstractSection> inline_paragraph(const std::vector<docx::Paragraph>& paras,
                                                const std::vector<Para>& ps) {
    for (std::size_t i = 0; i < ps.size(); ++i) {
        if (ps[i].trimmed.empty()) continue;
        if (!text::contains(style_name_lower(paras[i]), "abstract")) continue;
        if (!inline_label_re->match(ps[i].trimmed)) continue;
        AbstractSection out{static_cast<int>(i), {static_cast<int>(i)}};
        for (std::size_t j = i + 1; j < ps.size() && !ps[j].heading; ++j) {
            if (inline_closing_re->match(ps[j].trimmed)) {
                out.body.push_back(static_cast<int>(j));
                break;
            }
            if (!ps[j].trimmed.empty()) out.body.push_back(static_cast<int>(j));
        }
        return out;
    }
    return std::nullopt;
}

// The plain-title rule; an empty result (no heading) both when nothing was
// found and when a keywords line directly follows a title.
AbstractSection plain_title(const std::vector<docx::Paragraph>& paras, const std::vector<Para>& ps) {
    const std::size_t window = std::min(ps.size(), ABS_FALLBACK_WINDOW);
    for (std::size_t i = 0; i < window; ++i) {
        const Para& cand = ps[i];
        if (cand.trimmed.empty() || text::length(cand.trimmed) > ABS_FALLBACK_MAX_CHARS || cand.heading ||
            !is_abstract_title(cand.trimmed))
            continue;
        std::vector<int> body;
        int text_count = 0;
        const std::size_t end = std::min(ps.size(), i + 1 + ABS_KEYWORDS_LOOKAHEAD);
        for (std::size_t j = i + 1; j < end; ++j) {
            if (ps[j].heading) break;
            if (ps[j].trimmed.empty()) continue;
            body.push_back(static_cast<int>(j));
            if (locators::is_keywords_line(paras[j])) {
                if (text_count >= 1) return {static_cast<int>(i), std::move(body)};
                return {};
            }
            ++text_count;
        }
    }
    return {};
}

}  // namespace

namespace {
const LazyRegex run_in_label_re{R"(^\s*abstract\s*[\x{2014}\x{2013}:.\-]?)", RegexFlag::ignorecase};
}  // namespace

std::size_t run_in_label_length(std::string_view text) {
    const std::optional<Match> label = run_in_label_re->match(text);
    return label ? label->end() : 0;
}

bool abstract_is_run_in(const AbstractSection& loc) {
    return loc.heading && !loc.body.empty() && loc.body.front() == *loc.heading;
}

namespace {

AbstractSection locate_abstract_section(const std::vector<docx::Paragraph>& paras) {
    std::vector<Para> ps;
    ps.reserve(paras.size());
    for (const auto& p : paras)
        ps.push_back({text::strip(p.text()), formatting::heading_level(p).has_value()});
    if (auto found = styled_heading(ps)) return *found;
    if (auto found = inline_paragraph(paras, ps)) return *found;
    return plain_title(paras, ps);
}

}  // namespace

AbstractSection find_abstract_section(const std::vector<docx::Paragraph>& paras) {
    // The IEEE observations and the fix's abstract, keywords and page-break
    // steps ask for it of the same list. It reads texts, style names and
    // heading levels: the writers' edits of formatting, page setup and
    // comment marks keep it.
    thread_local ListMemo<AbstractSection> memo(docx::format_edit::all);
    return memo(paras, locate_abstract_section);
}

bool abstract_label_only(const std::vector<docx::Paragraph>& paras) {
    for (std::size_t i = 0; i < paras.size(); ++i) {
        if (!is_abstract_title(text::strip(paras[i].text()))) continue;
        std::size_t j = i + 1;
        while (j < paras.size() && text::strip(paras[j].text()).empty()) ++j;
        return j == paras.size() || formatting::heading_level(paras[j]).has_value() ||
               locators::is_keywords_line(paras[j]);
    }
    return false;
}

}  // namespace mq::engine::structure
