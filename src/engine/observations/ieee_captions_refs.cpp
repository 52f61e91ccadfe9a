// Caption labels, caption placement and first-mention order of the IEEE
// observations, and the record as a whole.
//
//   TABLE IV            table label, Roman numeral, capital word
//   Table 3. Results.   table label, arabic numeral, ends with a full stop
//   Fig. 5. Diagram     figure label (figures are always arabic)
//
// A label is recognised by the text at the start of a body paragraph, in any
// style. A number too large for a 64-bit integer is no number: such a label
// or mention is passed over.
#include "engine/observations/ieee_captions_refs.h"

#include "engine/formatting/section_lines.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "engine/observations/ieee_front_back.h"
#include "engine/samplers/table_gaps.h"

namespace mq::engine::observations {

namespace {

const LazyRegex CAP_TABLE_LABEL_RE{R"(^\s*TABLE\s+([IVXLCDM]+|\d+)\b)", RegexFlag::ignorecase};
const LazyRegex CAP_FIG_LABEL_RE{R"(^\s*Fig(?:ure)?\.?\s+(\d+)\b)", RegexFlag::ignorecase};
const LazyRegex FIG_REF_RE{R"(\bFig(?:ure)?\.?\s+(\d+)\b)", RegexFlag::ignorecase};
// Case-sensitive: only the capital word and the capital numerals I to X.
const LazyRegex TAB_REF_RE{R"(\bTABLE\s+(\d+|I|II|III|IV|V|VI|VII|VIII|IX|X)\b)"};

constexpr std::size_t LABEL_CAP = 40;
constexpr std::size_t CAPTION_TEXT_CAP = 60;
// The table must be the next block after the caption or the one after that.
constexpr std::size_t CAPTION_ABOVE_TABLE_BLOCKS = 2;

// A number token of a label or mention: letters are a Roman numeral, digits
// (of any script) a decimal number. Absent when the digits overflow.
std::optional<std::int64_t> token_value(std::string_view token) {
    if (text::isalpha(token)) return roman_to_int(token);
    return parse_digits(token);
}

// A sentence of body text that opens with a label ("Table I. lists the
// runs ...", "TABLE 2 shows that ...") is no caption: its label runs on in
// lower case, or it is longer than a caption.
constexpr std::size_t CAPTION_MAX_LEN = 250;
bool runs_on_as_a_sentence(const std::string& t, std::size_t label_end) {
    if (text::length(t) > CAPTION_MAX_LEN) return true;
    // "Table 1, seen below, lists ..." runs on past a comma as the text's
    // sentence; "Table 1, Scores by Group" is a caption.
    const std::string rest = text::lstrip(text::lstrip(t.substr(label_end)), ".,:\u2014\u2013- ");
    if (rest.empty()) return false;
    std::size_t pos = 0;
    return text::islower(text::decode_next(rest, pos));
}

// Whether a label pattern can match paragraph i at all, by its trimmed,
// lower-cased text: labels and mentions hold "table" or "fig" in some case
// (none of their letters has a case partner outside ASCII), which most
// paragraphs do not.
bool may_hold_label(const std::vector<std::string>& lowered, std::size_t i) {
    if (i >= lowered.size()) return true;
    return text::contains(lowered[i], "table") || text::contains(lowered[i], "fig");
}

// may_hold_label of each of the `n` paragraphs, read once for the labels
// and the mentions both.
std::vector<bool> label_holders(const std::vector<std::string>& lowered, std::size_t n) {
    std::vector<bool> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = may_hold_label(lowered, i);
    return out;
}

void add_caption_labels(const std::vector<std::string>& texts, const std::vector<bool>& may_label,
                        IeeeObservations& rec) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!may_label[i]) continue;
        std::string t = text::strip(texts[i]);
        if (t.empty()) continue;
        IeeeCaptionLabel entry;
        if (auto m = CAP_TABLE_LABEL_RE->match(t)) {
            if (runs_on_as_a_sentence(t, m->end())) continue;
            std::string token = m->str(1);
            auto number = token_value(token);
            if (!number) continue;
            entry.kind = "table";
            entry.number = *number;
            entry.numeral = text::isalpha(token) ? "roman" : "arabic";
            entry.uppercase = text::startswith(t, "TABLE");
        } else if (auto f = CAP_FIG_LABEL_RE->match(t)) {
            if (runs_on_as_a_sentence(t, f->end())) continue;
            auto number = parse_digits(f->str(1));
            if (!number) continue;
            entry.kind = "figure";
            entry.number = *number;
            entry.numeral = "arabic";
            entry.uppercase = false;
        } else {
            continue;
        }
        entry.para = static_cast<int>(i);
        entry.label = text::head(t.substr(0, t.find('\n')), LABEL_CAP);
        entry.ends_with_period = text::endswith(t, ".");
        entry.text = text::head(t, CAPTION_TEXT_CAP);
        rec.caption_labels.push_back(std::move(entry));
    }
}

// Sets `caption_above_table` of each table label: true when the next table
// of the body sequence (w:p and w:tbl children of w:body only) follows the
// caption within two blocks. Stops at the first error, keeping what it set.
void mark_captions_above_tables(const docx::Document& doc, const std::vector<docx::Paragraph>& paras,
                                IeeeObservations& rec) {
    try {
        std::vector<docx::Element> blocks;
        for (const auto& child : doc.body_children())
            if (child.is(docx::w("p")) || child.is(docx::w("tbl"))) blocks.push_back(child);
        std::vector<std::size_t> table_positions;
        // Each body paragraph's block position, found once for all captions.
        std::unordered_map<const _xmlNode*, std::size_t> paragraph_positions;
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            if (blocks[k].is(docx::w("tbl")))
                table_positions.push_back(k);
            else
                paragraph_positions.try_emplace(blocks[k].node(), k);
        }

        for (auto& entry : rec.caption_labels) {
            if (entry.kind != "table") continue;
            const docx::Paragraph& caption = paras.at(static_cast<std::size_t>(entry.para));
            const docx::Element own = caption.element();
            if (!own) continue;
            const auto found = paragraph_positions.find(own.node());
            if (found == paragraph_positions.end()) continue;
            const std::size_t k = found->second;
            auto next = std::upper_bound(table_positions.begin(), table_positions.end(), k);
            if (next != table_positions.end()) entry.caption_above_table = *next - k <= CAPTION_ABOVE_TABLE_BLOCKS;
        }
    } catch (const std::exception&) {
        // The entries keep the placements set so far.
    }
}

// True when the numbers, in the order seen, equal themselves sorted.
std::optional<bool> ascending(const std::vector<std::int64_t>& seen) {
    if (seen.empty()) return std::nullopt;
    return std::is_sorted(seen.begin(), seen.end());
}

bool contains(const std::vector<std::int64_t>& seen, std::int64_t n) {
    return std::find(seen.begin(), seen.end(), n) != seen.end();
}

// The first mention of every figure and table number, caption paragraphs
// included ("Fig. 2." mentions figure 2). A table mention numbered 0 is
// ignored; a figure mention numbered 0 counts like any other.
void add_mention_order(const std::vector<std::string>& texts, const std::vector<bool>& may_label,
                       IeeeObservations& rec) {
    std::vector<std::int64_t> figures;
    std::vector<std::int64_t> tables;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!may_label[i]) continue;
        for (const auto& m : FIG_REF_RE->finditer(texts[i])) {
            auto n = parse_digits(m.str(1));
            if (!n || contains(figures, *n)) continue;
            figures.push_back(*n);
            rec.figure_ref_order.push_back({static_cast<int>(i), *n, m.str(0)});
        }
        if (texts[i].find("TABLE") == std::string::npos) continue;
        for (const auto& m : TAB_REF_RE->finditer(texts[i])) {
            auto n = token_value(m.str(1));
            if (!n || *n == 0 || contains(tables, *n)) continue;
            tables.push_back(*n);
        }
    }
    rec.figure_ref_order_ok = ascending(figures);
    rec.table_ref_order_ok = ascending(tables);
}

}  // namespace

std::int64_t roman_to_int(std::optional<std::string_view> s) {
    return formatting::roman_to_int(s.value_or(""));
}

IeeeObservations sample_ieee_extras(docx::Document& doc) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::vector<std::string> lowered;
    lowered.reserve(paras.size());
    for (const docx::Paragraph& para : paras) lowered.push_back(text::lower(text::strip(para.text())));
    return sample_ieee_extras(doc, paras, lowered, structure::find_abstract_section(paras));
}

IeeeObservations sample_ieee_extras(docx::Document& doc, const std::vector<docx::Paragraph>& paras,
                                    const std::vector<std::string>& lowered,
                                    const structure::AbstractSection& abstract) {
    IeeeObservations rec;
    std::vector<std::string> texts;
    texts.reserve(paras.size());
    for (const auto& p : paras) texts.push_back(p.text());

    const std::vector<bool> may_label = label_holders(lowered, texts.size());
    add_caption_labels(texts, may_label, rec);
    mark_captions_above_tables(doc, paras, rec);
    add_mention_order(texts, may_label, rec);
    ieee::observe_first_footnote(doc, rec);
    ieee::observe_front_back_matter(paras, texts, lowered, abstract, rec);
    ieee::observe_numbered_singular_heads(paras, rec);
    return rec;
}

}  // namespace mq::engine::observations
