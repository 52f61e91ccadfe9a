#include "engine/fixer/writers/paragraph_bounds.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/writers/column_fit.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

std::optional<std::int64_t> twips(const Element& ind, const char* name) {
    const std::optional<std::string> v = ind.attr(w(name));
    if (!v) return std::nullopt;
    return parse_int(text::strip(*v));
}

// The first of the names the element writes.
const char* written(const Element& ind, const char* a, const char* b) {
    if (ind.attr(w(a))) return a;
    if (ind.attr(w(b))) return b;
    return nullptr;
}

// Less than a tenth of an inch past the edge stays within the gap between
// the columns and covers nothing.
constexpr std::int64_t SLACK_TWIPS = 144;

// Sets the paragraph's own negative indents to the column's edges; true
// when anything was written.
bool pull_in(Element ind) {
    bool wrote = false;
    std::int64_t left = 0;
    if (const char* name = written(ind, "left", "start")) {
        const std::optional<std::int64_t> v = twips(ind, name);
        if (v && *v < -SLACK_TWIPS) {
            ind.set_attr(w(name), "0");
            wrote = true;
        } else if (v) {
            left = *v;
        }
    }
    if (const char* name = written(ind, "right", "end")) {
        const std::optional<std::int64_t> v = twips(ind, name);
        if (v && *v < -SLACK_TWIPS) {
            ind.set_attr(w(name), "0");
            wrote = true;
        }
    }
    // A first line that would start before the column's edge.
    if (const std::optional<std::int64_t> hang = twips(ind, "hanging"); hang && *hang > left + SLACK_TWIPS) {
        ind.set_attr(w("hanging"), std::to_string(std::max<std::int64_t>(left, 0)));
        wrote = true;
    } else if (const std::optional<std::int64_t> first = twips(ind, "firstLine");
               first && !ind.attr(w("hanging")) && left + *first < -SLACK_TWIPS) {
        ind.set_attr(w("firstLine"), std::to_string(std::max<std::int64_t>(-left, 0)));
        wrote = true;
    }
    return wrote;
}

}  // namespace

std::vector<docx::Paragraph> keep_paragraphs_in_columns(docx::Document& doc, const LineWidths& before) {
    const LineWidths now = line_widths(doc);
    std::vector<docx::Paragraph> out;
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        const auto was = before.find(sect);
        const auto is = now.find(sect);
        if (was == before.end() || is == now.end() || is->second >= was->second) continue;
        if (column_count(sect) < 2) continue;
        Element ind = p.child(w("pPr")).child(w("ind"));
        if (ind && pull_in(ind)) out.emplace_back(p, &doc.main_part());
    }
    return out;
}

}  // namespace mq::engine::fixer
