/*
 * Measures how far the tabs and spaces typed at the start of a paragraph push its first line, and
 * tells a tab that opens a paragraph from tabs that set out columns inside it. Two tree walks feed
 * this: one reports tabs and visible text for the yes-or-no tests, whose answers may already be
 * stored per tree version, the other collects the leading blanks piece by piece. The custom stops
 * merged from styles and paragraph then turn tabs into lengths, with an evenly spaced default grid
 * past them. Lengths are in EMU, and an exception inside either walk is caught and becomes a plain
 * fallback answer.
 */
#include "engine/formatting/tab_indent.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "docx/opc.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "docx/values.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/fonts.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

using docx::Element;
using docx::w;

// The fallback grid where the settings give no usable value; being positive, it can also stand in
// as a divisor in `leading_tab_reach`.
constexpr docx::Emu HALF_INCH = docx::EMU_PER_INCH / 2;

bool shows_something(std::string_view piece) { return !piece.empty() && !text::isspace(piece); }

// Hands `see` what the runs below `e` hold that the tab tests read, runs at
// any depth in document order: true for a tab, false for a text piece that is
// not all white space. Stops, returning true, when `see` does.
template <class See>
bool visit_tabs_and_text(const Element& e, See& see) {
    for (Element c = e.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("r"))) {
            // Only a w:tab directly inside a w:r is a typed tab. The stop definitions under
            // w:pPr/w:tabs bear the same element name and must not be counted.
            for (Element piece = c.first_child(); piece; piece = piece.next_sibling()) {
                if (piece.is(w("tab"))) {
                    if (see(true)) return true;
                } else if (piece.is(w("t")) && piece.any_text(shows_something)) {
                    if (see(false)) return true;
                }
            }
        }
        // Runs are entered too, which is how the text of a text box nested in a run is reached,
        // after that run's own pieces.
        if (visit_tabs_and_text(c, see)) return true;
    }
    return false;
}

struct TabLayout {
    bool begins_with_tab = false;
    bool lays_out_with_tabs = false;
};

// Answers stored by a walk that read the paragraph's runs for other answers;
// the tests read a run at any depth (text boxes too), so any edit of the
// tree drops them.
docx::NodeMemo<TabLayout>& tab_memo() {
    // One memo per thread, so lookups and stores need no lock.
    thread_local docx::NodeMemo<TabLayout> memo;
    return memo;
}

}  // namespace

// Both flags must equal what `begins_with_tab` and `lays_out_with_tabs` would find by their own
// walk, since those return the stored values unchecked while the key still matches.
void remember_tab_layout(const docx::Paragraph& para, bool begins, bool lays_out) {
    tab_memo().store(docx::tree_memo_key(para.element()), TabLayout{begins, lays_out});
}

// The setting is in twips: 720 becomes 720 × 635 = 457200 EMU, the same half inch as the fallback.
// A missing, unreadable, zero or negative value gives the fallback.
docx::Emu default_tab_stop(const docx::Document& doc) {
    try {
        if (auto v = doc.settings_root().child(w("defaultTabStop")).attr(w("val")))
            if (auto twips = parse_float(*v); twips && *twips > 0)
                return static_cast<docx::Emu>(*twips * static_cast<double>(docx::EMU_PER_TWIP));
    } catch (const std::exception&) {
    }
    return HALF_INCH;
}

// Finds the settings through the paragraph's own part, for callers without the document at hand; a
// paragraph bound to no part gets the half inch.
docx::Emu default_tab_stop(const docx::Paragraph& para) {
    try {
        if (const docx::Part* part = para.part())
            if (const docx::RelatedPart settings = part->package().find_related(*part, docx::reltype::settings);
                settings.part)
                if (auto v = settings.part->root().child(w("defaultTabStop")).attr(w("val")))
                    if (auto twips = parse_float(*v); twips && *twips > 0)
                        return static_cast<docx::Emu>(*twips * static_cast<double>(docx::EMU_PER_TWIP));
    } catch (const std::exception&) {
    }
    return HALF_INCH;
}

bool begins_with_tab(const docx::Paragraph& para) {
    if (const TabLayout* known = tab_memo().lookup(docx::tree_memo_key(para.element()))) return known->begins_with_tab;
    try {
        bool tab_first = false;
        auto see = [&](bool tab) {
            tab_first = tab;
            // The first piece decides, so the walk stops there; with no piece at all `tab_first`
            // stays false.
            return true;
        };
        visit_tabs_and_text(para.element(), see);
        return tab_first;
    } catch (const std::exception&) {
    }
    return false;
}

bool lays_out_with_tabs(const docx::Paragraph& para) {
    if (const TabLayout* known = tab_memo().lookup(docx::tree_memo_key(para.element()))) return known->lays_out_with_tabs;
    try {
        // Looks for text, then a tab, then text again. "Name, tab, Date" is true, while "tab,
        // Name" and "Name, tab" are false, because a leading or trailing tab separates nothing.
        bool text_before = false, tab_after_text = false;
        auto see = [&](bool tab) {
            if (tab) {
                tab_after_text = tab_after_text || text_before;
                return false;
            }
            if (tab_after_text) return true;
            text_before = true;
            return false;
        };
        return visit_tabs_and_text(para.element(), see);
    } catch (const std::exception&) {
    }
    return false;
}

namespace {

// What stands before the paragraph's first visible character: each tab, and
// each space with its width in ems.
struct LeadingBlank {
    struct Piece {
        bool tab = false;
        double em = 0;          // a space's width, in ems of its run's size
        docx::Element run;      // the w:r that holds it
    };
    std::vector<Piece> pieces;
    int tabs = 0;
    int spaces = 0;
};

// Zero means "not a space with a width here", which `collect_leading` tests for. The 0.25 is
// returned for the ordinary and the no-break space alone, and `drawn_first_line_indent` relies on
// that to recognise them.
double space_em(char32_t c) {
    if (c == U'\u3000') return 1.0;
    if (c == U' ' || c == U'\u00A0') return 0.25;
    if (c >= U'\u2000' && c <= U'\u200A') return 0.2;
    return 0.0;
}

// Returns true once the first visible character is met.
bool collect_leading(const Element& e, LeadingBlank& out) {
    for (Element c = e.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("r"))) {
            for (Element piece = c.first_child(); piece; piece = piece.next_sibling()) {
                if (piece.is(w("tab"))) {
                    out.pieces.push_back({true, 0, c});
                    ++out.tabs;
                } else if (piece.is(w("t"))) {
                    const std::string t = piece.text().value_or("");
                    std::size_t pos = 0;
                    while (pos < t.size()) {
                        const char32_t ch = text::decode_next(t, pos);
                        const double em = space_em(ch);
                        if (em == 0.0) {
                            // Other white space, such as a line break inside the w:t, is passed
                            // over without adding a piece or ending the blank.
                            if (!text::isspace(ch)) return true;
                            continue;
                        }
                        out.pieces.push_back({false, em, c});
                        ++out.spaces;
                    }
                }
            }
        }
        // Wrappers such as hyperlinks are searched, but a run is not entered again, so a text box
        // inside it adds nothing to the leading blank.
        if (!c.is(w("r")) && !c.is(w("pPr")) && collect_leading(c, out)) return true;
    }
    return false;
}

LeadingBlank leading_blank(const docx::Paragraph& para) {
    LeadingBlank out;
    try {
        collect_leading(para.element(), out);
    } catch (const std::exception&) {
        // Drops the pieces gathered so far, so a half-read paragraph does not pass for an indented
        // one.
        return {};
    }
    return out;
}

// A single space is not taken as an indent; a single tab is.
bool is_typed_indent(const LeadingBlank& lead) { return lead.tabs > 0 || lead.spaces >= 2; }

// The custom tab stops in force for the paragraph, positions from the text's
// left edge: its own w:tabs, else the first along its style chain that
// writes any; a w:tab of w:val "clear" or "bar" sets no stop.
// The stops a typed tab can reach: the styles' and the paragraph's own,
// cleared ones taken out.
std::vector<docx::Emu> custom_tab_stops(const docx::Paragraph& para) { return tab_stop_positions(para); }

double size_of_run(const Element& run, const docx::Paragraph& para) {
    return drawn_run_size_pt(docx::Run(run, para.part()), para);
}

bool in_east_asian_font(const Element& run, const docx::Paragraph& para) {
    try {
        const docx::Element fonts = run.child(w("rPr")).child(w("rFonts"));
        if (auto east = fonts.attr(w("eastAsia")); east && is_east_asian_font(*east)) return true;
        if (auto name = effective_font_name(para, docx::Run(run, para.part()))) return is_east_asian_font(*name);
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

bool begins_with_typed_indent(const docx::Paragraph& para) { return is_typed_indent(leading_blank(para)); }

// Moves a pen position `x` over the leading blanks and returns where it ends, relative to the left
// indent. With no indents, two ideographic spaces at 12 pt give 2 × 12 × 12700 = 304800 EMU.
// Without a typed indent `written` comes back untouched, nullopt included.
std::optional<docx::Emu> drawn_first_line_indent(const docx::Paragraph& para, std::optional<docx::Emu> written,
                                                 docx::Emu tab_stop) {
    const LeadingBlank lead = leading_blank(para);
    if (!is_typed_indent(lead)) return written;
    docx::Emu left = 0;
    try {
        left = effective_left_indent(para).value_or(0);
    } catch (const std::exception&) {
    }
    const docx::Emu first = written.value_or(0);
    double x = static_cast<double>(left + first);  // from the text's left edge
    std::vector<docx::Emu> stops;
    bool stops_read = false;
    for (const LeadingBlank::Piece& piece : lead.pieces) {
        if (!piece.tab) {
            double em = piece.em;
            // An ordinary space is counted as half an em in an East Asian font, twice its usual
            // width here.
            if (em == 0.25 && in_east_asian_font(piece.run, para)) em = 0.5;
            x += em * size_of_run(piece.run, para) * static_cast<double>(docx::EMU_PER_PT);
            continue;
        }
        if (!stops_read) {
            stops = custom_tab_stops(para);
            stops_read = true;
        }
        double next = std::numeric_limits<double>::infinity();
        // The stops are in ascending order, so the first one strictly past `x` is the nearest. A
        // stop exactly at `x` is skipped, or a second tab would not move.
        for (docx::Emu stop : stops)
            if (static_cast<double>(stop) > x) {
                next = static_cast<double>(stop);
                break;
            }
        // With a hanging indent the left edge acts as a stop. For left 720 and first -360 twips, a
        // tab at 360 goes no further than 720, giving a result of 0.
        if (first < 0 && static_cast<double>(left) > x) next = std::min(next, static_cast<double>(left));
        // The default grid only takes over past the last stop the paragraph
        // and its styles set.
        if (tab_stop > 0 && !std::isfinite(next)) {
            const double step = static_cast<double>(tab_stop);
            // Floor plus one gives the next grid line even when `x` lies on one: with a step of
            // 457200, 457200 goes to 914400.
            next = (std::floor(x / step) + 1.0) * step;
        }
        if (std::isfinite(next)) x = next;
    }
    return static_cast<docx::Emu>(std::llround(x)) - left;
}

// Applies the stops from the most basic style up to the paragraph itself, so a nearer "clear"
// removes an inherited stop at exactly that position. The set makes the result ascending and free
// of duplicates, which the searches for the next stop depend on.
std::vector<docx::Emu> tab_stop_positions(const docx::Paragraph& para) {
    std::set<docx::Emu> stops;
    auto take = [&](const Element& tabs) {
        for (const Element& tab : tabs.children(w("tab"))) {
            const std::optional<std::string> pos = tab.attr(w("pos"));
            if (!pos) continue;
            // Caught per tab, so one malformed position does not lose the others.
            try {
                const docx::Emu at = docx::parse_signed_twips_measure(*pos);
                const std::optional<std::string> kind = tab.attr(w("val"));
                if (kind == "clear") stops.erase(at);
                else if (kind != "bar") stops.insert(at);
            } catch (const std::exception&) {
            }
        }
    };
    try {
        std::vector<docx::Style> chain = detail::style_chain(para);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) take(it->ppr().child(w("tabs")));
        take(para.element().child(w("pPr")).child(w("tabs")));
    } catch (const std::exception&) {
    }
    return {stops.begin(), stops.end()};
}

docx::Emu leading_tab_reach(const docx::Paragraph& para, docx::Emu start, docx::Emu default_stop) {
    for (const docx::Emu stop : tab_stop_positions(para))
        if (stop > start) return stop;
    // Keeps the division below from having a zero divisor.
    if (default_stop <= 0) default_stop = HALF_INCH;
    return (start / default_stop + 1) * default_stop;
}

// Two ideographic spaces at 10.5 pt give 2 × 10.5 × 12700 = 266700 EMU. Fewer than two leading
// spaces, or a paragraph of blanks alone, gives 0; a tab ends the count.
docx::Emu typed_space_width(const docx::Paragraph& para) {
    try {
        const std::string t = para.text();
        double ems = 0.0;
        int spaces = 0;
        for (std::size_t pos = 0; pos < t.size();) {
            const char32_t c = text::decode_next(t, pos);
            if (c == U' ' || c == U'\u00A0') ems += 0.25;
            else if (c == U'\u2002') ems += 0.5;
            else if (c == U'\u2003' || c == U'\u3000') ems += 1.0;
            else break;
            ++spaces;
        }
        if (spaces < 2 || text::strip(t).empty()) return 0;
        // Word draws text that writes no size anywhere at 10 pt.
        double size = 10.0;
        if (const std::optional<double> own = font_size_hint(para)) {
            size = *own;
        } else if (const std::optional<std::string> d = detail::styles_of(para).doc_default_size_text()) {
            // The default size is stored in half-points, so "21" means 10.5 pt.
            if (const std::optional<double> half_points = parse_float(*d); half_points && *half_points > 0)
                size = *half_points / 2.0;
        }
        return static_cast<docx::Emu>(ems * size * static_cast<double>(docx::EMU_PER_PT));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace mq::engine::formatting
