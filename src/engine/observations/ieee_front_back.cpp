#include "engine/observations/ieee_front_back.h"

#include <algorithm>
#include <array>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "docx/package.h"
#include "docx/xml.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/structural_map.h"
#include "engine/locators/front_matter.h"
#include "engine/structure/abstract_section.h"

namespace mq::engine::observations::ieee {

namespace {

constexpr std::string_view FOOTNOTES_PART = "/word/footnotes.xml";
constexpr std::size_t FOOTNOTE_TEXT_CAP = 80;
constexpr std::size_t CUE_TEXT_CAP = 70;  // acknowledgment, conflict of interest, Index Terms
constexpr std::size_t BIOGRAPHY_TEXT_CAP = 60;
constexpr std::size_t HEADING_TEXT_CAP = 50;

// The special section words, compared with a heading's core text.
constexpr std::array<std::string_view, 6> SINGULAR_HEADS = {
    "abstract", "acknowledgement", "acknowledgment", "appendix", "biography", "references",
};

const LazyRegex ABSTRACT_CITATION_RE{R"(\[\s*\d+\s*\])"};
const LazyRegex ABSTRACT_EQUATION_NUMBER_RE{R"(\(\s*\d+\s*[a-z]?\s*\))"};
const LazyRegex NUMBERED_HEADING_RE{R"(^\s*(?:[\d]+|[IVXLCDM]+|[A-Z])\.?\s)"};

// The raw bytes of the part named exactly "/word/footnotes.xml"; empty when
// there is none or the walk over the parts fails.
std::string footnotes_bytes(const docx::Document& doc) {
    try {
        for (const docx::Part* part : doc.package().parts())
            if (part->name() == FOOTNOTES_PART) return part->bytes();
    } catch (const std::exception&) {
    }
    return {};
}

bool starts_with_any(std::string_view low, std::initializer_list<std::string_view> cues) {
    return std::any_of(cues.begin(), cues.end(),
                       [&](std::string_view cue) { return text::startswith(low, cue); });
}

// Whether the name in the paragraph after a biography cue is bold: true when
// any non-blank run sets bold in its own properties, false when none does,
// absent when there is no such paragraph or it has no non-blank run.
std::optional<bool> name_bold_after(const std::vector<docx::Paragraph>& paras, std::size_t i) {
    if (i + 1 >= paras.size()) return std::nullopt;
    bool any_run = false;
    bool bold = false;
    for (const auto& run : paras[i + 1].runs()) {
        if (!run.has_visible_text()) continue;
        any_run = true;
        if (run.font().bold() == true) bold = true;
    }
    if (!any_run) return std::nullopt;
    return bold;
}

// A heading's text without its numbering prefix (white space, digits,
// ".()-–—" and the lower-case Roman letters), then without spaces, dots and
// colons at both ends: "iv. references" -> "references".
std::string heading_core(std::string_view low) {
    std::u32string cps = text::to_u32(low);
    std::size_t k = 0;
    auto in_prefix = [](char32_t c) {
        return text::isspace(c) || text::isdecimal(c) ||
               std::u32string_view(U".()-\u2013\u2014ivxlcdm").find(c) != std::u32string_view::npos;
    };
    while (k < cps.size() && in_prefix(cps[k])) ++k;
    return text::strip(text::to_utf8(std::u32string_view(cps).substr(k)), " .:");
}

}  // namespace

void observe_first_footnote(const docx::Document& doc, IeeeObservations& rec) {
    try {
        std::string bytes = footnotes_bytes(doc);
        if (bytes.empty()) return;
        docx::XmlDocument tree = docx::XmlDocument::parse(bytes, std::string(FOOTNOTES_PART));
        std::vector<std::int64_t> ids;
        std::optional<std::string> first_text;
        for (const auto& note : tree.root().children(docx::w("footnote"))) {
            // The separators Word keeps among the notes (w:type "separator",
            // "continuationSeparator", "continuationNotice") are no notes,
            // whatever their ids.
            if (const auto type = note.attr(docx::w("type")); type && *type != "normal") continue;
            auto id_text = note.attr(docx::w("id"));
            if (!id_text) continue;
            auto id = parse_int_any_script(*id_text);
            if (!id || *id <= 0) continue;
            ids.push_back(*id);
            if (!first_text) {
                std::string t;
                for (const auto& te : note.descendants(docx::w("t"))) t += te.text().value_or("");
                first_text = std::move(t);
            }
        }
        if (ids.empty()) return;
        std::sort(ids.begin(), ids.end());
        bool numbered = true;
        for (std::size_t k = 0; k < ids.size(); ++k)
            if (ids[k] != static_cast<std::int64_t>(k + 1)) numbered = false;
        rec.first_footnote = IeeeFirstFootnote{static_cast<int>(ids.size()),
                                               text::head(*first_text, FOOTNOTE_TEXT_CAP), numbered};
    } catch (const std::exception&) {
        rec.first_footnote.reset();
    }
}

void observe_front_back_matter(const std::vector<docx::Paragraph>& paras,
                               const std::vector<std::string>& texts, const std::vector<std::string>& lowered,
                               const structure::AbstractSection& abstract, IeeeObservations& rec) {
    // "Keywords—..." stands where the IEEE template writes "Index Terms—".
    auto is_keywords_dash = [](const std::string& low) {
        if (!text::startswith(low, "keywords")) return false;
        const std::string rest = text::lstrip(low.substr(8));
        return text::startswith(rest, "—") || text::startswith(rest, "–") || text::startswith(rest, "-");
    };
    std::optional<int> abstract_end;
    if (!abstract.body.empty()) abstract_end = *std::max_element(abstract.body.begin(), abstract.body.end());

    auto next_text = [&](std::size_t i) {
        std::size_t k = i + 1;
        while (k < lowered.size() && lowered[k].empty()) ++k;
        return k;
    };
    for (std::size_t i = 0; i < texts.size() && i < lowered.size(); ++i) {
        const std::string& low = lowered[i];
        if (low.empty()) continue;
        // Only a paragraph that opens with a cue needs its trimmed text.
        if (!starts_with_any(low, {"acknowledg", "conflict of interest", "conflicts of interest", "index terms",
                                   "indexterm", "biography", "biographies", "keywords"}))
            continue;
        const std::string trimmed = text::strip(texts[i]);
        int para = static_cast<int>(i);
        if (text::startswith(low, "acknowledg")) {
            rec.acknowledgment = IeeeAcknowledgment{
                para, text::startswith(low, "acknowledgement") ? "acknowledgement" : "acknowledgment",
                text::head(trimmed, CUE_TEXT_CAP)};
        } else if (starts_with_any(low, {"conflict of interest", "conflicts of interest"})) {
            rec.coi = IeeeCoi{para, text::head(trimmed, CUE_TEXT_CAP)};
        } else if (starts_with_any(low, {"index terms", "indexterm"}) || is_keywords_dash(low) ||
                   (locators::is_keywords_label_text(trimmed) && next_text(i) < lowered.size())) {
            // A label standing alone ("Keywords") heads its terms on the
            // line under it: the two close the abstract together.
            const std::size_t terms = locators::is_keywords_label_text(trimmed) ? next_text(i) : i;
            // The abstract's own reading may stop short of its last
            // paragraphs or miss a run-in abstract: Index Terms that no
            // heading parts from the abstract and that the body's first
            // heading follows (blank lines aside) close it all the same.
            // A heading by its level, or set in a heading style of any name
            // ("IEEE Heading 1"), or drawn as one.
            auto heading_at = [&](std::size_t k) {
                try {
                    if (formatting::heading_level(paras[k]) || formatting::is_heading(paras[k])) return true;
                    const std::optional<docx::Style> style = paras[k].style();
                    return style && text::contains(text::lower(style->name().value_or("")), "heading");
                } catch (const std::exception&) {
                    return false;
                }
            };
            // Without a located abstract, a run-in "Abstract—..." paragraph
            // above it starts one.
            std::optional<int> above = abstract_end;
            for (int k = para - 1; !above && k >= 0; --k)
                if (text::startswith(lowered[static_cast<std::size_t>(k)], "abstract")) above = k;
            bool closes = above && para > *above && i < paras.size();
            for (int k = above ? *above + 1 : 0; closes && k < para; ++k)
                closes = !heading_at(static_cast<std::size_t>(k));
            if (closes) {
                std::size_t next = terms + 1;
                while (next < lowered.size() && lowered[next].empty()) ++next;
                closes = next >= lowered.size() || (next < paras.size() && heading_at(next));
            }
            rec.index_terms = IeeeIndexTerms{
                para, text::head(trimmed, CUE_TEXT_CAP), (abstract_end && para <= *abstract_end) || closes,
                (abstract_end && static_cast<int>(terms) == *abstract_end) || closes};
        } else if (starts_with_any(low, {"biography", "biographies"})) {
            rec.biography =
                IeeeBiography{para, name_bold_after(paras, i), text::head(trimmed, BIOGRAPHY_TEXT_CAP)};
        }
    }

    // Within one paragraph all bracketed numbers come before all
    // parenthesised ones.
    for (int j : abstract.body) {
        std::string_view t =
            j >= 0 && static_cast<std::size_t>(j) < texts.size() ? std::string_view(texts[j]) : "";
        for (const auto& m : ABSTRACT_CITATION_RE->finditer(t))
            rec.abstract_numbered_refs.push_back({j, m.str(0)});
        for (const auto& m : ABSTRACT_EQUATION_NUMBER_RE->finditer(t))
            rec.abstract_numbered_refs.push_back({j, m.str(0)});
    }
}

void observe_numbered_singular_heads(const std::vector<docx::Paragraph>& paras, IeeeObservations& rec) {
    try {
        std::vector<docx::Paragraph> candidates;
        for (const auto& p : paras)
            if (formatting::heading_level(p)) candidates.push_back(p);
        for (const auto& [element, level] : formatting::structural_heading_map(candidates)) {
            std::string raw = text::strip(docx::paragraph_text(element));
            std::string core = heading_core(text::lower(raw));
            if (std::find(SINGULAR_HEADS.begin(), SINGULAR_HEADS.end(), core) == SINGULAR_HEADS.end())
                continue;
            if (!NUMBERED_HEADING_RE->match(raw)) continue;
            rec.numbered_singular_heads.push_back({level, text::head(raw, HEADING_TEXT_CAP)});
        }
    } catch (const std::exception&) {
        // The headings appended so far stay.
    }
}

}  // namespace mq::engine::observations::ieee
