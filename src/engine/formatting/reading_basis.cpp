/*
 * Tells on what evidence a paper's headings were read as headings, and puts that evidence into a
 * short word and, for the doubtful kinds, a reason. heading_bases goes over the list twice: first
 * it counts looks and numbers, then it judges each heading against those counts. An answer
 * therefore depends on the whole list passed in, not on the paragraph alone. Declared headings are
 * judged by style, outline level or list label, the others by their words, number or look, in that
 * order.
 */
#include "engine/formatting/reading_basis.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/restyled_headings.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/structural_map.h"

namespace mq::engine::formatting {

namespace {

// How a heading is set, as far as one heading is told from another by the
// eye: bold, italic, the side it stands at and size. Nullopt when it cannot be read.
// A work's name set in italics inside it leaves it as upright as the
// paper's other headings ("Comparison with The Atlantic Article").
std::optional<std::string> look_of(const docx::Paragraph& p) {
    try {
        // Blank runs are left out, so a stray space in another type does not change the look.
        std::vector<docx::Run> runs;
        for (const docx::Run& r : p.runs())
            if (!text::strip(r.text()).empty()) runs.push_back(r);
        if (runs.empty()) return std::nullopt;
        // Three states: a bold setting that gives no single answer is '-', a look apart from both
        // bold and plain.
        auto tri = [](std::optional<bool> v) { return v ? (*v ? '1' : '0') : '-'; };
        const std::optional<double> size = font_size_hint(p);
        // A heading's line draws justified as it draws flush left.
        const docx::Align align = effective_alignment(p);
        const char side = align == docx::Align::Center ? 'c' : align == docx::Align::Right ? 'r' : 'l';
        // The key is compared as a whole: bold, not italic, centred at 12 pt gives "10c24", the
        // size being counted in half points and rounded (12 * 2 + 0.5 cuts to 24). Italics without
        // a clear answer count as upright.
        return std::string{tri(run_bool_with_style(runs, p, OnOffProp::Bold)),
                           tri(run_bool_throughout(runs, p, OnOffProp::Italic).value_or(false)), side} +
               (size ? std::to_string(static_cast<int>(*size * 2 + 0.5)) : "-");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool names_a_section(std::string_view t) {
    const std::string norm = norm_matter_title(t);
    return std::find(std::begin(MATTER_TITLES), std::end(MATTER_TITLES), norm) != std::end(MATTER_TITLES) ||
           names_an_appendix_alone(t);
}

namespace {

// Only whether a number is read matters here, its depth is dropped; a heading that cannot be read
// counts as unnumbered.
bool numbered(const docx::Paragraph& p) {
    try {
        return number_depth(p, text::strip(p.text())).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// The first match wins: a heading style that also carries an outline level is reported as style. A
// failed read falls back to repeated_look, the same answer as for a heading with none of the
// three.
ReadingBasis declared_basis(const docx::Paragraph& p) {
    try {
        if (const auto style = p.style(); style && heading_level_from_name(style->name())) return ReadingBasis::style;
        if (heading_level(p)) return ReadingBasis::outline_level;
        return draws_list_label(p) ? ReadingBasis::numbering : ReadingBasis::repeated_look;
    } catch (const std::exception&) {
        return ReadingBasis::repeated_look;
    }
}

}  // namespace

std::string_view basis_word(ReadingBasis basis) {
    switch (basis) {
        case ReadingBasis::style: return "style";
        case ReadingBasis::outline_level: return "outline-level";
        case ReadingBasis::numbering: return "numbering";
        case ReadingBasis::repeated_look: return "repeated-look";
        case ReadingBasis::set_apart: return "set-apart";
        case ReadingBasis::words: return "words";
        case ReadingBasis::place: return "place";
        case ReadingBasis::one_look: return "one-look";
        case ReadingBasis::first_line: return "first-line";
        case ReadingBasis::not_told: return "not-told";
        case ReadingBasis::label_line: return "label-line";
        case ReadingBasis::undone_look: return "undone-look";
    }
    // Reached only by a value that is none of the enumerators above.
    return "";
}

std::string_view unsure_reason(ReadingBasis basis) {
    switch (basis) {
        case ReadingBasis::one_look:
            return "only its look sets it apart, and no other heading of the paper is set so";
        case ReadingBasis::first_line:
            return "it is the first line, and nothing sets it apart from the lines under it (no title style, not "
                   "bold or larger, not centred)";
        case ReadingBasis::not_told:
            return "the first line reads as a name and a line under it as a title, and nothing sets either apart";
        case ReadingBasis::label_line:
            return "it is set as the paper's headings are, but closed by a colon as a label over what follows is, "
                   "and nothing else shows whether it heads a section";
        case ReadingBasis::undone_look:
            return "its heading style gives it a level, but its own formatting takes that style's look away, and no "
                   "other heading of the paper is drawn as it is";
        // An empty reason means the basis is not one of the doubtful ones; of those, heading_bases
        // itself gives only one_look and undone_look.
        default: return "";
    }
}

std::vector<ReadingBasis> heading_bases(const std::vector<docx::Paragraph>& paras,
                                        const std::vector<std::size_t>& headings, const std::vector<bool>& declared) {
    // An index past the end of `paras` is skipped in both passes and keeps this initial value.
    std::vector<ReadingBasis> out(headings.size(), ReadingBasis::repeated_look);
    std::vector<std::optional<std::string>> looks(headings.size());
    std::map<std::string, int> look_count;
    int numbers = 0;
    std::vector<bool> has_number(headings.size(), false);
    // Counting must be finished before any heading is judged, or the first of two like headings
    // would seem to stand alone. Declared headings are counted too, so one undeclared heading that
    // looks like a declared one reaches the count of 2.
    for (std::size_t k = 0; k < headings.size(); ++k) {
        if (headings[k] >= paras.size()) continue;
        const docx::Paragraph& p = paras[headings[k]];
        looks[k] = look_of(p);
        if (looks[k]) ++look_count[*looks[k]];
        has_number[k] = numbered(p);
        if (has_number[k]) ++numbers;
    }
    // The declared headings whose look their author took away, read over
    // the whole paper only where one of them is drawn otherwise than its
    // style draws.
    std::optional<std::set<std::size_t>> undone;
    // Takes an index into `paras`, not a position in `headings`. The set is filled on the first
    // call and reused after that; a paragraph whose level cannot be read goes in without one.
    const auto look_undone = [&](std::size_t i) {
        if (!undone) {
            undone.emplace();
            std::vector<std::optional<int>> levels(paras.size());
            for (std::size_t j = 0; j < paras.size(); ++j) {
                try {
                    levels[j] = heading_level(paras[j]);
                } catch (const std::exception&) {
                }
            }
            for (const RestyledHeading& r : restyled_headings(paras, levels))
                if (!r.drawn_level) undone->insert(r.index);
        }
        return undone->count(i) != 0;
    };
    for (std::size_t k = 0; k < headings.size(); ++k) {
        if (headings[k] >= paras.size()) continue;
        const docx::Paragraph& p = paras[headings[k]];
        // A `declared` shorter than `headings` leaves the rest undeclared.
        if (k < declared.size() && declared[k]) {
            out[k] = declared_basis(p);
            if (out[k] == ReadingBasis::style && drawn_otherwise_than_its_style(p) && look_undone(headings[k]))
                out[k] = ReadingBasis::undone_look;
            continue;
        }
        std::string t;
        try {
            t = text::strip(p.text());
        } catch (const std::exception&) {
        }
        // Words decide before counts do. A number counts as evidence only when two headings or
        // more have one; a lone numbered heading is judged by its look. With looks "10l24",
        // "10l24" and "11l24" and no numbers or section names, the first two are repeated_look and
        // the third one_look.
        if (names_a_section(t))
            out[k] = ReadingBasis::words;
        else if (has_number[k] && numbers >= 2)
            out[k] = ReadingBasis::numbering;
        else if (looks[k] && look_count[*looks[k]] >= 2)
            out[k] = ReadingBasis::repeated_look;
        else
            out[k] = ReadingBasis::one_look;
    }
    return out;
}

}  // namespace mq::engine::formatting
