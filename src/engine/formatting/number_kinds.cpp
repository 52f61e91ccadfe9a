#include "engine/formatting/number_kinds.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/text.h"
#include "engine/formatting/heading_sampling.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/structural_map.h"

namespace mq::engine::formatting {

namespace {

enum class Kind { None, Roman, Letter, Arabic, Other };

struct Read {
    Kind kind = Kind::None;
    bool capitals = false;   // an unnumbered heading set in capitals
    bool roman_one = false;  // "I." opening a Roman count
};

// The typed label's letters before its ".": "IV" of "IV. Method".
std::string typed_label(const std::string& text) {
    const std::size_t dot = text.find('.');
    return dot == std::string::npos ? std::string() : text.substr(0, dot);
}

// What each heading's number is, in document order (a single letter that is
// also a numeral reads by the letter before it).
std::vector<Read> read_kinds(const std::vector<docx::Paragraph>& headings) {
    std::vector<Read> out(headings.size());
    char last_letter = 0;  // the letter of the last lettered heading, 0 for none
    for (std::size_t k = 0; k < headings.size(); ++k) {
        Read& r = out[k];
        try {
            const std::string t = text::strip(headings[k].text());
            if (const std::optional<std::size_t> depth = number_depth(headings[k], t); depth && *depth > 1) {
                r.kind = Kind::Other;
                continue;
            }
            std::optional<std::string> prefix = detect_number_prefix(t);
            const bool typed = prefix.has_value();
            if (!prefix) prefix = drawn_number_prefix(headings[k]);
            if (!prefix) {
                r.capitals = text::isupper(t);
                continue;
            }
            if (*prefix == "roman") {
                const std::string label = typed ? typed_label(t) : std::string();
                if (label.size() == 1 && last_letter != 0 && label[0] == last_letter + 1) {
                    r.kind = Kind::Letter;
                    last_letter = label[0];
                    continue;
                }
                r.kind = Kind::Roman;
                r.roman_one = typed ? label == "I" : false;
            } else if (*prefix == "upper_letter") {
                r.kind = Kind::Letter;
                const std::string label = typed ? typed_label(t) : std::string();
                if (label.size() == 1)
                    last_letter = label[0];
                else
                    last_letter = 0;
            } else if (*prefix == "number" || *prefix == "number_paren") {
                r.kind = Kind::Arabic;
            } else {
                r.kind = Kind::Other;
            }
        } catch (const std::exception&) {
            r = Read{};
        }
    }
    return out;
}

// The rank of each kind within one level, where unnumbered capitals head a
// restarting Roman count (`over_roman`) or not.
int rank_of(const Read& r, bool over_roman, int unnumbered) {
    if (over_roman) switch (r.kind) {
        case Kind::None: return r.capitals ? 0 : 1;
        case Kind::Roman: return 1;
        case Kind::Letter: return 2;
        case Kind::Arabic: return 3;
        case Kind::Other: return 1;
    }
    switch (r.kind) {
    case Kind::Roman: return 0;
    case Kind::Letter: return 1;
    case Kind::Arabic: return 2;
    default: return unnumbered;
    }
}

}  // namespace

std::vector<int> nest_by_number_kind(const std::vector<docx::Paragraph>& headings, const std::vector<int>& levels,
                                     const std::vector<bool>& hand_set) {
    std::vector<int> out = levels;
    const std::vector<Read> reads = read_kinds(headings);
    std::map<int, std::vector<std::size_t>> tiers;  // level -> its hand-set headings, in order
    for (std::size_t k = 0; k < headings.size() && k < levels.size() && k < hand_set.size(); ++k)
        if (hand_set[k]) tiers[levels[k]].push_back(k);

    std::map<int, int> extra;  // level -> the levels its split adds
    std::vector<int> rank(headings.size(), 0);
    for (const auto& [level, members] : tiers) {
        std::set<Kind> numbered;
        std::size_t roman_ones = 0;
        bool capitals_between = false;
        std::optional<std::size_t> first_one;
        for (std::size_t k : members) {
            const Read& r = reads[k];
            if (r.kind == Kind::Roman || r.kind == Kind::Letter || r.kind == Kind::Arabic) numbered.insert(r.kind);
            if (r.roman_one) {
                ++roman_ones;
                if (!first_one) first_one = k;
            }
            // Unnumbered capitals after the first "I." and before a later one.
            if (first_one && r.kind == Kind::None && r.capitals)
                capitals_between = capitals_between || std::any_of(members.begin(), members.end(), [&](std::size_t m) {
                                       return m > k && reads[m].roman_one;
                                   });
        }
        const bool over_roman = roman_ones >= 2 && capitals_between;
        if (numbered.size() < 2 && !over_roman) continue;
        // Unnumbered headings beside numbered ones stand with the highest kind.
        int unnumbered = 2;
        for (Kind kind : numbered) unnumbered = std::min(unnumbered, rank_of(Read{kind}, false, 0));
        std::set<int> used;
        for (std::size_t k : members) used.insert(rank_of(reads[k], over_roman, unnumbered));
        // The ranks the level holds, closed up: 0, 1, 2 ...
        std::map<int, int> closed;
        for (int r : used) closed.emplace(r, static_cast<int>(closed.size()));
        for (std::size_t k : members) rank[k] = closed[rank_of(reads[k], over_roman, unnumbered)];
        extra[level] = static_cast<int>(closed.size()) - 1;
    }
    if (extra.empty()) return out;
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (!hand_set[k]) continue;
        int shift = 0;
        for (const auto& [level, added] : extra)
            if (level < levels[k]) shift += added;
        out[k] = std::min(9, levels[k] + shift + rank[k]);
    }
    return out;
}

}  // namespace mq::engine::formatting
