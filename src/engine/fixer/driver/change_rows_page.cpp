// The rows of the change table for the paragraph split, the page furniture,
// the page setup and the body text.
#include <array>
#include <tuple>

#include "engine/fixer/common/labels.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/driver/change_text.h"
#include "engine/profile/paper_size.h"
#include "engine/specs/catalogue.h"

namespace mq::engine::fixer::change {

namespace {

using Out = std::vector<std::string>;

// Two tests are needed because 0 is a real result. Rows for spacing and indents ask applied_given,
// so that a space set to 0 pt is still reported. Rows for counts and flags mostly ask applied_set,
// which wants a value that says something.
bool applied_given(const ChangeView& v, std::string_view key) { return given(v.applied, key); }
bool applied_set(const ChangeView& v, std::string_view key) { return set(v.applied, key); }
// Gives a reference into the record and copies nothing, so it must not outlive the view. The value
// can be none, which margins_after tests for.
const Value& applied(const ChangeView& v, std::string_view key) { return get(v.applied, key); }

// Takes either a record with the header's text and kind or the bare text. Both kinds share the
// opening clause and then part ways.
std::string running_head_bullet(const Value& r) {
    const std::string text = r.is_map() ? plain(get(r, "running_head")) : plain(r);
    // A bare text, or a record that names no kind, is told as APA. The row's short line makes the
    // same choice, so the two texts agree.
    const std::string kind = r.is_map() && set(r, "kind") ? plain(get(r, "kind")) : "apa";
    std::string out = "Running head: the header now reads \"" + text + "\"";
    // Returns before the sentence on landscape sections, which belongs to the APA text alone.
    if (kind == "mla")
        return out +
               " + the page number, flush right (MLA style). Both come from information already in your document "
               "(your name line); no body text was touched.";
    out += " (all capitals, flush left) + the page number flush right (APA 7 Professional). The short title is "
           "taken from your own paper title and cut at a word boundary to stay within the character limit; no "
           "body text was touched. An existing header of yours is never overwritten.";
    // The key is in the record only when at least one such header was written. The map test comes
    // first, as a bare text has no keys to ask.
    if (r.is_map() && set(r, "own_headers"))
        out += " Sections of another page width (a landscape page) shared that header, so " +
               plain(get(r, "own_headers")) +
               " header(s) of their own were added for them, with the page number at their own right margin.";
    return out;
}

// Collects one phrase for each thing the step did and joins them with commas. The flags do not
// exclude each other: with "replaced" and "aligned_only" set, the text reads "Page number: typed
// number replaced with an automatic PAGE field, alignment corrected (right-aligned in the
// header)".
std::string page_number_bullet(const Value& p) {
    const std::string location = p.get("location") ? plain(get(p, "location")) : "header";
    const std::string alignment = p.get("alignment") ? plain(get(p, "alignment")) : "right";
    Out parts;
    if (set(p, "added")) parts.push_back("automatic PAGE field added to the " + location);
    if (set(p, "replaced")) parts.push_back("typed number replaced with an automatic PAGE field");
    if (set(p, "aligned_only")) parts.push_back("alignment corrected");
    // The value is a count and is printed as well as tested, so a plain true here would put a word
    // where the sentence wants a number. The same holds for the next three keys.
    if (set(p, "removed_elsewhere"))
        parts.push_back(plain(get(p, "removed_elsewhere")) +
                        " page number(s) removed from the other location so two numbers never appear on a page");
    if (set(p, "emptied_cleared"))
        parts.push_back("the rule and empty table the old number stood in taken out of " +
                        plain(get(p, "emptied_cleared")) + " part(s) that held nothing else");
    if (set(p, "counted_on"))
        parts.push_back("the numbering of " + plain(get(p, "counted_on")) +
                        " section(s) now counts on from the section before instead of starting again (or at 0)");
    // Tells of something left alone, not changed. Without it a reader could take the missing
    // numbers on the front matter for an oversight of the fix.
    if (set(p, "front_unnumbered"))
        parts.push_back("the " + plain(get(p, "front_unnumbered")) +
                        " section(s) of front matter that your paper leaves unnumbered before the numbered text stay "
                        "unnumbered, as you left them");
    // A flag without a number, as a paper has one title page. The sentence answers the question
    // whether adding a number field moved the count: the page after the title still reads 1.
    if (set(p, "title_page_unnumbered"))
        parts.push_back("the title page, which your paper counts as page 0 and leaves unnumbered, stays so, and the "
                        "page after it still reads 1");
    // Left-over words come as a list, and each gets its own phrase in the user's own spelling: a
    // list of "Page" and "of" adds two phrases. The type test guards the dereference in the loop,
    // so a record without the key adds nothing.
    if (const Value& left = get(p, "left_text"); left.is_list())
        for (const Value& t : *left.as_list())
            parts.push_back("the words typed around the old number stay as you typed them: \"" + plain(t) +
                            "\" (edit or delete them if they no longer fit)");
    // A record that holds a place and an alignment but no action still needs a sentence, hence
    // "position set". The closing brackets name the place in either case.
    return "Page number: " + (parts.empty() ? std::string("position set") : join(parts, ", ")) + " (" + alignment +
           "-aligned in the " + location + ")";
}

void page_number_line(const Value& pn, Out& out) {
    // Falls back to the same two values as the bullet, header and right, so both texts name one
    // place for a record that leaves them out.
    const std::string location = set(pn, "location") ? plain(get(pn, "location")) : "header";
    const std::string alignment = set(pn, "alignment") ? plain(get(pn, "alignment")) : "right";
    // The commonest place gets a phrase of its own. Any other pair is spelled out from its two
    // words: footer and center give "footer, center-aligned".
    const std::string place = location == "header" && alignment == "right" ? std::string("top-right of the header")
                                                                            : location + ", " + alignment + "-aligned";
    out.push_back("Page number → " + place);
}

// A record that is not a map skips every detail and leaves the general phrase. With "lines" 3 and
// "want_pt" 72 the first part reads "the title now sits 3 lines (72 pt) below the top margin".
std::string title_page_layout_bullet(const Value& l) {
    Out parts;
    if (l.is_map()) {
        // The points decide whether the title's place is told, and the line count is printed along
        // with them, so a writer that records one has to record the other. The test is for none,
        // so a distance of 0 is told too.
        if (!get(l, "want_pt").is_none())
            parts.push_back("the title now sits " + general(get(l, "lines")) + " lines (" + general(get(l, "want_pt")) +
                            " pt) below the top margin");
        // A separate key from the distance above the title, so the gap below it can be reported
        // when the title itself did not move.
        if (!get(l, "after_pt").is_none())
            parts.push_back("one blank line (" + general(get(l, "after_pt")) +
                            " pt) was kept between the title and the author names, as APA Style requires");
        if (set(l, "zeroed"))
            parts.push_back("the extra paragraph spacing between the remaining title page elements was cleared to 0 pt");
        if (!get(l, "line_spacing").is_none())
            parts.push_back("the title page lines were set to " + general(get(l, "line_spacing")) +
                            "x line spacing");
    }
    // The last sentence is a promise added whatever the parts say. It holds as long as the layout
    // step works through spacing alone; if that step ever adds or removes an empty paragraph, this
    // wording has to change with it.
    return "Title page layout: " + (parts.empty() ? std::string("position and spacing set") : join(parts, "; ")) +
           ". No empty paragraph was inserted or removed to move anything on the title page.";
}

// The short form of the bullet above, built from the same record. It tells the title's place, the
// cleared spacing and the line spacing, but not the blank line kept under the title.
void title_page_layout_line(const Value& layout, Out& out) {
    Out parts;
    // Asks for the line count here, where the bullet asks for the points. The helper wants a map,
    // so the type is tested before the dereference.
    if (layout.is_map() && given(*layout.as_map(), "lines")) {
        const Value& want = get(layout, "want_pt");
        parts.push_back("title moved to sit " + general(get(layout, "lines")) + " line(s) below the top margin (" +
                        (want.truthy() ? general(want) : std::string("0")) + " pt)");
    }
    if (set(layout, "zeroed")) parts.push_back("extra paragraph spacing on the title page cleared to 0 pt");
    if (layout.is_map() && !get(layout, "line_spacing").is_none())
        parts.push_back("title page lines set to " + general(get(layout, "line_spacing")) + "x line spacing");
    // Like the bullet, it never leaves the arrow without words after it: a record with none of the
    // three keys gets the general phrase.
    out.push_back("Title page spacing → " +
                  (parts.empty() ? std::string("spacing around the title adjusted") : join(parts, "; ")));
}

// A page-break record: the break set, or (its "new_page" false) removed.
bool break_removed(const Value& record) { return record.is_map() && !set(record, "new_page"); }

// The margins after the fix: one value "on all four sides" when the
// target's four margins agree, else each side by name; a side the target
// leaves unset was not changed.
std::string margins_after(const ChangeView& v) {
    // What the margin step recorded. It is used only when the target names no side at all.
    const Value& recorded = applied(v, "margins");
    // Pointers into the target's page map, in the order of MARGIN_DIMS. Null stands for a side the
    // target leaves alone.
    std::array<const Value*, 4> sides{};
    bool any = false;
    for (std::size_t i = 0; i < specs::MARGIN_DIMS.size(); ++i) {
        const Value* s = v.page.find(specs::MARGIN_DIMS[i].field);
        // A side whose key is there but holds none counts as unset, just like a side whose key is
        // missing.
        sides[i] = s && !s->is_none() ? s : nullptr;
        any = any || sides[i];
    }
    // Without target sides the recorded value speaks for all four. If that is none as well, the
    // bare word "set" keeps the sentence whole.
    if (!any) return recorded.is_none() ? std::string("set") : two_decimals(recorded) + "\" on all four sides";
    bool all_equal = true;
    // The order of the tests matters: if the first side is null, all_equal turns false in the
    // first round, and the && then stops before sides[0] is ever dereferenced. Comparing as real
    // numbers makes 1 and 1.0 agree.
    for (const Value* s : sides) all_equal = all_equal && s && to_real(*s) == to_real(*sides[0]);
    if (all_equal) return two_decimals(*sides[0]) + "\" on all four sides";
    // Reached when sides differ or some are unset. Three sides at 1 and one left alone come here
    // too: three read 1.00\" and the fourth "unchanged", so nobody takes the fourth for changed.
    Out parts;
    for (std::size_t i = 0; i < sides.size(); ++i)
        parts.push_back(std::string(specs::MARGIN_DIMS[i].side) + " " +
                        (sides[i] ? two_decimals(*sides[i]) + "\"" : std::string("unchanged")));
    return join(parts, " / ");
}

// The short form reads the page map directly and lists the sides in the map's own order. Unlike
// margins_after it leaves unset sides out and does not fold four equal ones into one phrase.
void margins_line(const ChangeView& v, Out& out) {
    Out sides;
    for (const auto& [key, value] : v.page) {
        const std::string* name = key.as_text();
        // Skips keys that are not text, keys of other page settings and sides without a value. The
        // null test has to come first, as the name is dereferenced right after it.
        if (!name || !name->starts_with("margin_") || value.is_none()) continue;
        // Cuts the seven characters of "margin_", and the next step cuts a closing "_in":
        // "margin_top_in" becomes "top_in" and then "top". A key without the unit keeps its whole
        // remainder.
        std::string side = name->substr(7);
        if (side.ends_with("_in")) side.resize(side.size() - 3);
        sides.push_back(side + " " + plain(value) + std::string(INCH));
    }
    const Value& recorded = applied(v, "margins");
    if (!sides.empty())
        out.push_back("Margins → " + join(sides, ", ") + scope_words(v, "margins"));
    else
        out.push_back("Margins → " + (recorded.is_none() ? std::string("set") : plain(recorded) + std::string(INCH)) +
                      scope_words(v, "margins"));
}

// "<b>″" in two decimals, or `unknown_text` without a before value.
std::string inches_before(const Value& b, std::string_view unknown_text) {
    // The caller picks the words for a missing value, because they differ by row: no first-line
    // indent reads as "none", an unknown header distance as "not specified".
    return is_unknown(b) ? std::string(unknown_text) : two_decimals(b) + "\"";
}

}  // namespace

// Appends to the rows already in the list and clears nothing. A row holds the applied key, the
// dimensions it answers to, a test, a writer for the full bullet and a writer for the short line.
// The writers rely on the test having passed. They add to `out` and may add nothing or several
// entries. An empty dimension list marks a step no setting asks for by name, such as a consequence
// of the page setup.
void add_page_rows(std::vector<ChangeRow>& rows) {
    rows.push_back({"paragraphs_split", {},
                    [](const ChangeView& v) { return applied_set(v, "paragraphs_split"); },
                    [](const ChangeView& v, Out& out) {
                        // The bracketed promise matters to someone who finds more paragraphs than
                        // before: the split turns line breaks into paragraph ends and leaves the
                        // words alone.
                        out.push_back("Paragraph structure: " + plain(applied(v, "paragraphs_split")) +
                                      " glued paragraph(s) split into separate paragraphs (Shift+Enter line breaks "
                                      "became real paragraph ends; no character of your text was changed)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Paragraph structure → " + plain(applied(v, "paragraphs_split")) +
                                      " glued paragraph(s) split at their Shift+Enter line breaks (text unchanged)");
                    }});
    rows.push_back({"running_head", {"running_head"},
                    [](const ChangeView& v) { return applied_set(v, "running_head"); },
                    [](const ChangeView& v, Out& out) { out.push_back(running_head_bullet(applied(v, "running_head"))); },
                    [](const ChangeView& v, Out& out) {
                        // An MLA running head is the writer's surname, not a short title.
                        const Value& r = applied(v, "running_head");
                        // Needs a record that names its kind. A bare text counts as not MLA and
                        // gets the short-title wording, in step with the default in
                        // running_head_bullet.
                        const bool mla = r.is_map() && set(r, "kind") && plain(get(r, "kind")) == "mla";
                        out.push_back(mla ? "Running head → your surname placed in the header next to the page number"
                                          : "Running head → short title placed in the header next to the page number");
                    }});
    rows.push_back({"page_number", {"page_number"},
                    [](const ChangeView& v) {
                        // The second test keeps out a bare true or a number, since both writers
                        // look up keys in the record.
                        return applied_set(v, "page_number") && applied(v, "page_number").is_map();
                    },
                    [](const ChangeView& v, Out& out) { out.push_back(page_number_bullet(applied(v, "page_number"))); },
                    [](const ChangeView& v, Out& out) { page_number_line(applied(v, "page_number"), out); }});
    // The test asks the record, not its "new_page", since a break taken away is a change as well
    // and has to be reported.
    rows.push_back({"title_page_new_page", {"title_page_new_page"},
                    [](const ChangeView& v) { return applied_set(v, "title_page_new_page"); },
                    [](const ChangeView& v, Out& out) {
                        // "new_page" tells the direction: true for a break set, false for one
                        // removed. Both texts say that no paragraph was added, which fits a break
                        // set as formatting and not as an empty paragraph.
                        out.push_back(set(applied(v, "title_page_new_page"), "new_page")
                                          ? "Title page: a page break was set after the title page block, so the title "
                                            "page now occupies its own page (no paragraph or character was added or "
                                            "removed)."
                                          : "Title page: the page break after the title page block was removed, so the "
                                            "next section may continue on the title page (no paragraph or character "
                                            "was added or removed).");
                    },
                    [](const ChangeView& v, Out& out) {
                        // The question is turned round here through break_removed: a record with
                        // "new_page" false gives the "removed" line.
                        out.push_back(break_removed(applied(v, "title_page_new_page"))
                                          ? "Title page → page break after it removed"
                                          : "Title page → now on its own page");
                    }});
    // Both writers work from the record alone. Neither names a state before the fix, as the record
    // tells only what was set.
    rows.push_back({"title_page_layout", {"title_page_layout"},
                    [](const ChangeView& v) { return applied_set(v, "title_page_layout"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back(title_page_layout_bullet(applied(v, "title_page_layout")));
                    },
                    [](const ChangeView& v, Out& out) { title_page_layout_line(applied(v, "title_page_layout"), out); }});
    rows.push_back({"text_new_page", {"text_new_page"},
                    [](const ChangeView& v) { return applied_set(v, "text_new_page"); },
                    [](const ChangeView& v, Out& out) {
                        // Same reading of "new_page" as for the title page, for the break between
                        // abstract and body. The two steps keep separate records, so one paper can
                        // show a break set in one place and removed in the other.
                        out.push_back(set(applied(v, "text_new_page"), "new_page")
                                          ? "Body text: the first paragraph after the abstract now starts on a new page."
                                          : "Body text: the page break after the abstract was removed, so the body may "
                                            "continue on the abstract page.");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back(break_removed(applied(v, "text_new_page"))
                                          ? "Body text → page break after the abstract removed"
                                          : "Body text → the first paragraph after the abstract starts on a new page");
                    }});
    // Asks only whether the key is there, more loosely than the other rows. A margins entry that
    // holds none still gives a row, and the writers then take the sides from the target or fall
    // back to "set".
    rows.push_back({"margins", {"margins"},
                    [](const ChangeView& v) { return v.applied.contains("margins"); },
                    [](const ChangeView& v, Out& out) {
                        // The state before comes from the profile and the state after from the
                        // target's page map, so this bullet does not rest on the recorded value
                        // unless the target names no side.
                        out.push_back("Page margins: " + margins_before(v.prof) + std::string(ARROW) + margins_after(v) +
                                      scope_words(v, "margins"));
                    },
                    margins_line});
    // The dimension is named "font" while the applied key is "font_family". The two lists of names
    // are separate, so a renamed key must not be copied into the braces unthinkingly. The same
    // goes for "font_size" in the next row.
    rows.push_back({"font_family", {"font"},
                    [](const ChangeView& v) { return applied_set(v, "font_family"); },
                    [](const ChangeView& v, Out& out) {
                        // drawn_before gets the name twice: once for the applied key and once for
                        // the field that holds the value before. They happen to be equal in the
                        // rows of this table.
                        out.push_back("Body font: " + plain(drawn_before(v, "font_family", "font_family")) +
                                      std::string(ARROW) + plain(applied(v, "font_family")) +
                                      scope_words(v, "font_family"));
                    },
                    [](const ChangeView& v, Out& out) {
                        std::string line = "Body font → " + plain(applied(v, "font_family"));
                        // Joins the size to the font, so both changes fit one line: "Body font →
                        // Georgia 12pt". The size row's short line keeps silent in that case.
                        if (applied_set(v, "font_size_pt")) line += " " + plain(applied(v, "font_size_pt")) + "pt";
                        out.push_back(line + scope_words(v, "font_family"));
                    }});
    // Keeps its own bullet even when the font changed too, since only the short lines are merged
    // and the bullets tell each change with its value before.
    rows.push_back({"font_size_pt", {"font_size"},
                    [](const ChangeView& v) { return applied_given(v, "font_size_pt"); },
                    [](const ChangeView& v, Out& out) {
                        const Value b = drawn_before(v, "font_size_pt", "font_size_pt");
                        const std::string after = plain(applied(v, "font_size_pt")) + " pt" + scope_words(v, "font_size_pt");
                        // An unknown size before the fix leaves nothing to put left of the arrow,
                        // so the sentence changes form: "Font size: set to 12 pt" in place of
                        // "Font size: 11 pt → 12 pt".
                        out.push_back(is_unknown(b) ? "Font size: set to " + after
                                                    : "Font size: " + plain(b) + " pt" + std::string(ARROW) + after);
                    },
                    [](const ChangeView& v, Out& out) {
                        // Named on the body font's line when the font changed as well.
                        if (applied_set(v, "font_family") && applied_set(v, "font_size_pt")) return;
                        // Reached when the font line did not already carry the size. The test
                        // above it has to stay the counterpart of the one in the font row, or the
                        // size would be named twice or not at all.
                        out.push_back("Body font size → " + plain(applied(v, "font_size_pt")) + "pt" +
                                      scope_words(v, "font_size_pt"));
                    }});
    rows.push_back({"line_spacing", {"line_spacing"},
                    [](const ChangeView& v) { return applied_given(v, "line_spacing"); },
                    [](const ChangeView& v, Out& out) {
                        // The wording of the change is left to a shared helper, which gets the
                        // label, the value before and the value after. The scope words are added
                        // outside it.
                        out.push_back(line_spacing_change("Line spacing",
                                                          drawn_before(v, "line_spacing", "line_spacing"),
                                                          applied(v, "line_spacing")) +
                                      scope_words(v, "line_spacing"));
                    },
                    [](const ChangeView& v, Out& out) {
                        // The value is a multiple of single spacing, hence the "x": 2 is shown as
                        // "2x".
                        out.push_back("Line spacing → " + plain(applied(v, "line_spacing")) + "x" +
                                      scope_words(v, "line_spacing"));
                    }});
    rows.push_back({"body_alignment", {"alignment"},
                    [](const ChangeView& v) { return applied_set(v, "body_alignment"); },
                    [](const ChangeView& v, Out& out) {
                        // The bullet puts both sides through align_label for readable names. The
                        // short line prints the stored word as it is.
                        out.push_back("Body alignment: " +
                                      align_label(drawn_before(v, "body_alignment", "body_alignment")) +
                                      std::string(ARROW) + align_label(applied(v, "body_alignment")) +
                                      scope_words(v, "body_alignment"));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Body alignment → " + plain(applied(v, "body_alignment")) +
                                      scope_words(v, "body_alignment"));
                    }});
    rows.push_back({"first_line_indent_in", {"first_line_indent"},
                    [](const ChangeView& v) { return applied_given(v, "first_line_indent_in"); },
                    [](const ChangeView& v, Out& out) {
                        // An indent that could not be read is told as "none", so a new half inch
                        // reads none → 0.50\". Zero passes the row's test as well, so an indent
                        // taken away is reported.
                        out.push_back("First-line indent: " +
                                      inches_before(drawn_before(v, "first_line_indent_in", "first_line_indent_in"),
                                                    "none") +
                                      std::string(ARROW) + two_decimals(applied(v, "first_line_indent_in")) + "\"" +
                                      scope_words(v, "first_line_indent_in"));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Body first-line indent → " + plain(applied(v, "first_line_indent_in")) +
                                      std::string(INCH) + scope_words(v, "first_line_indent_in"));
                    }});
    // The body's space before and after: "Space before paragraph: 6 pt  →  0 pt".
    for (const auto& [key_, dim, label_] : {std::tuple<std::string_view, std::string_view, std::string_view>{
                                                "space_before_pt", "space_before", "Space before paragraph"},
                                            {"space_after_pt", "space_after", "Space after paragraph"}}) {
        // Named copies: clang does not let a lambda capture a structured binding.
        const std::string_view key = key_, label = label_;
        // The lambdas capture the two views by value. They point at string literals, which live as
        // long as the program, so the rows may safely outlive this loop. A key built at run time
        // would leave them dangling. The dimension is used at once and needs no capture.
        rows.push_back({key, {dim}, [key](const ChangeView& v) { return applied_given(v, key); },
                        [key, label](const ChangeView& v, Out& out) {
                            // One body serves both rows, with the key deciding which values are
                            // read. It is also the name asked for the value before and for the
                            // scope words, so the three always speak of the same side.
                            out.push_back(std::string(label) + ": " +
                                          points_before(drawn_before(v, key, key), "not specified") +
                                          std::string(ARROW) + plain(applied(v, key)) + " pt" + scope_words(v, key));
                        },
                        [key, label](const ChangeView& v, Out& out) {
                            // Uses the shared arrow constant between a run-time label and the
                            // value, where the other rows have the arrow inside their literal.
                            out.push_back(std::string(label) + std::string(TO) + plain(applied(v, key)) + "pt" +
                                          scope_words(v, key));
                        }});
    }
    // This row is for a distance the settings ask for. A distance the fix had to raise for its own
    // header has another key, "header_room_in", and a row further down.
    rows.push_back({"header_distance_in", {"header_distance"},
                    [](const ChangeView& v) { return applied_given(v, "header_distance_in"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Header distance from the page edge: " +
                                      inches_before(before_value(v, "header_distance_in"), "not specified") +
                                      std::string(ARROW) + two_decimals(applied(v, "header_distance_in")) + "\"" +
                                      scope_words(v, "header_distance_in"));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Header distance → " + plain(applied(v, "header_distance_in")) + std::string(INCH));
                    }});
    // No value before is shown, because quotations may each have stood at another indent, while
    // the one recorded number holds for those the step set.
    rows.push_back({"block_quote_indent_in", {"block_quote"},
                    [](const ChangeView& v) { return applied_given(v, "block_quote_indent_in"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Block quotations: left indent set to " +
                                      two_decimals(applied(v, "block_quote_indent_in")) +
                                      "\" (the quoted text was not changed)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Block quotations → left indent " + plain(applied(v, "block_quote_indent_in")) +
                                      std::string(INCH));
                    }});
    rows.push_back({"paper_size", {"paper_size"},
                    [](const ChangeView& v) { return applied_set(v, "paper_size"); },
                    [](const ChangeView& v, Out& out) {
                        // The profile may be missing, so it is tested before its two measures are
                        // read. With it, the old size is described from width and height, and
                        // without it the arrow starts at "unknown".
                        const std::string b = v.prof ? describe_paper_size(v.prof->paper_width_in, v.prof->paper_height_in)
                                                     : std::string("unknown");
                        // The bracket tells the reader what to expect: margins stay as they are,
                        // so the change of paper width goes into the text and the lines break
                        // elsewhere.
                        out.push_back("Paper size: " + b + std::string(ARROW) + plain(applied(v, "paper_size")) +
                                      scope_words(v, "paper_size") +
                                      " (margins kept; the text reflows to the new page width)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Paper size → " + plain(applied(v, "paper_size")) + scope_words(v, "paper_size"));
                    }});
    // A consequence of the page setup: the preview names the paper size
    // and margins that cause it.
    rows.push_back({"tab_stops_moved", {},
                    [](const ChangeView& v) { return applied_set(v, "tab_stops_moved"); },
                    [](const ChangeView& v, Out& out) {
                        // The count is of tab stops, not of paragraphs, so one paragraph with two
                        // such stops adds two. Leader dots are named because a contents list shows
                        // at once if they are lost.
                        out.push_back("Tab stops: " + plain(applied(v, "tab_stops_moved")) +
                                      " right-aligned tab stop(s) lay beyond the new, narrower text width and were "
                                      "moved to its right edge, leader dots kept, so what they align (such as the "
                                      "page numbers of the table of contents) stays on the page");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Tab stops → " + plain(applied(v, "tab_stops_moved")) +
                                      " moved inside the narrower text width");
                    }});
    // A consequence of the lines moving: the preview names the changes
    // that move them.
    rows.push_back({"padded_pages_broken", {},
                    [](const ChangeView& v) { return applied_given(v, "padded_pages_broken"); },
                    [](const ChangeView& v, Out& out) {
                        // Explains why a break was added that nobody asked for. Empty paragraphs
                        // push a heading to a new page only at the old line heights; with tighter
                        // spacing the same blank lines end higher up and the heading would follow
                        // them onto the old page.
                        out.push_back("Page breaks: " + plain(applied(v, "padded_pages_broken")) +
                                      " heading(s) began a page only through the empty paragraphs above them; the "
                                      "changed spacing no longer guarantees that, so a page break now starts each "
                                      "one's page");
                    },
                    [](const ChangeView& v, Out& out) {
                        // The number stands inside the sentence here, not right after the arrow,
                        // as it counts headings and not breaks of the user's.
                        out.push_back("Page break → before " + plain(applied(v, "padded_pages_broken")) +
                                      " heading(s) that empty paragraphs had put on a new page");
                    }});
    rows.push_back({"empty_paragraphs_removed", {},
                    [](const ChangeView& v) { return applied_given(v, "empty_paragraphs_removed"); },
                    [](const ChangeView& v, Out& out) {
                        // This is one of the few steps that take paragraphs out, so the bullet
                        // says which ones and why. It also points to the comments in the document:
                        // a change that stops commenting each place has to change this text as
                        // well.
                        out.push_back("Empty paragraphs: " + plain(applied(v, "empty_paragraphs_removed")) +
                                      " left under the text before a page break or at the end of the paper were "
                                      "removed, as the moved lines would have carried them onto a page of their own, "
                                      "drawn empty (each place has its comment)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Empty paragraphs before page breaks and at the end → " +
                                      plain(applied(v, "empty_paragraphs_removed")) + " removed");
                    }});
    rows.push_back({"page_breaks_moved", {},
                    [](const ChangeView& v) { return applied_given(v, "page_breaks_moved"); },
                    [](const ChangeView& v, Out& out) {
                        // The break moves down, to the paragraph it begins, where Word can hold it
                        // as a property of that paragraph. The empty paragraph no longer has to
                        // fit on the page before.
                        out.push_back("Page breaks: " + plain(applied(v, "page_breaks_moved")) +
                                      " page break(s) that stood alone in an empty paragraph now start the paragraph "
                                      "under them, so the moved lines cannot carry them to the top of a page and draw "
                                      "it empty (each place has its comment)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Lone page breaks → " + plain(applied(v, "page_breaks_moved")) +
                                      " moved onto the paragraph they begin");
                    }});
    // A section with a typed start number fits only the old page fall. Say it starts at 5 because
    // the section before used to end on page 4: if that one now runs to page 5, the number 5 shows
    // twice. Counting on gives 6.
    rows.push_back({"page_counts_resumed", {},
                    [](const ChangeView& v) { return applied_given(v, "page_counts_resumed"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Page numbering: " + plain(applied(v, "page_counts_resumed")) +
                                      " section(s) set to go on at the page number they had as your pages fell now "
                                      "count on from the section before, so no number shows twice once the lines "
                                      "move (each place has its comment)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Page numbers typed for the old pages → " +
                                      plain(applied(v, "page_counts_resumed")) + " section(s) count on");
                    }});
    rows.push_back({"section_ends_moved", {},
                    [](const ChangeView& v) { return applied_given(v, "section_ends_moved"); },
                    [](const ChangeView& v, Out& out) {
                        // Here the break moves up, unlike the lone page breaks. Word keeps a
                        // section's settings in the last paragraph of that section, so the text
                        // above has to carry them. Moved down, the break would take the next
                        // paragraph into the wrong section.
                        out.push_back("Section breaks: " + plain(applied(v, "section_ends_moved")) +
                                      " section break(s) that stood alone in an empty paragraph now end the paragraph "
                                      "of text above them, so the moved lines cannot carry the empty line onto a page "
                                      "of its own and draw it empty (each place has its comment)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Lone section breaks → " + plain(applied(v, "section_ends_moved")) +
                                      " moved onto the text above them");
                    }});
    rows.push_back({"title_page_held", {},
                    [](const ChangeView& v) { return applied_set(v, "title_page_held"); },
                    [](const ChangeView& v, Out& out) {
                        // A record with two possible measures, which are put together into one
                        // phrase below. Both concern room on the page: fewer blank lines and a
                        // smaller picture.
                        const Value& held = applied(v, "title_page_held");
                        std::string what;
                        if (set(held, "empties_removed"))
                            what = plain(get(held, "empties_removed")) + " empty paragraph(s) between its parts taken out";
                        // Adds " and " only when the first measure is there: 2 paragraphs and a
                        // picture give "2 empty paragraph(s) between its parts taken out and its
                        // picture made smaller", the picture alone starts the phrase.
                        if (get(held, "picture_scaled").truthy())
                            what += std::string(what.empty() ? "" : " and ") + "its picture made smaller";
                        out.push_back("Title page: held to its page (" + what +
                                      "), as the new page setup and spacing would have pushed its last lines onto "
                                      "the next page (see the comment on the title)");
                    },
                    [](const ChangeView&, Out& out) { out.push_back("Title page → held to its own page"); }});
    // Also a consequence of the page setup, named by its preview lines.
    rows.push_back({"tables_fitted", {},
                    [](const ChangeView& v) { return applied_set(v, "tables_fitted"); },
                    [](const ChangeView& v, Out& out) {
                        // Covers two kinds of table in one count: those narrowed to the column and
                        // floating ones set into the text. The wording names both, so the number
                        // need not match the tables that became narrower.
                        out.push_back("Tables: " + plain(applied(v, "tables_fitted")) +
                                      " table(s) were fitted to the new, narrower text column: wider ones to its "
                                      "width, their columns narrowed in proportion, floating ones set in the text "
                                      "where they were anchored, so no cell runs past the column's edge or over the "
                                      "text");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Tables → " + plain(applied(v, "tables_fitted")) +
                                      " fitted to the narrower column's width");
                    }});
    // A count apart from "tables_fitted". One fix can record both, and then both rows appear, each
    // for its own tables.
    rows.push_back({"tables_not_fitted", {},
                    [](const ChangeView& v) { return applied_set(v, "tables_not_fitted"); },
                    [](const ChangeView& v, Out& out) {
                        // Two outcomes share this count. On a page of one column the table keeps
                        // its width; between columns it is narrowed even so, at the price of
                        // broken words, because a table left wide there would lie over the next
                        // column.
                        out.push_back("Tables: " + plain(applied(v, "tables_not_fitted")) +
                                      " table(s) wider than the new column could not be fitted to it with their "
                                      "words whole: left at their widths on a page of one column, narrowed with "
                                      "their longest words breaking in columns (each has its comment)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Tables wider than the column → " + plain(applied(v, "tables_not_fitted")) +
                                      " not fitted");
                    }});
    rows.push_back({"picture_lines_single", {},
                    [](const ChangeView& v) { return applied_set(v, "picture_lines_single"); },
                    [](const ChangeView& v, Out& out) {
                        // Only pictures set in the line are concerned. Their height counts in the
                        // line's height, so spacing below single makes the line lower than the
                        // picture, and the rest is drawn over the text above.
                        out.push_back("Pictures: " + plain(applied(v, "picture_lines_single")) +
                                      " picture(s) set in the line of a paragraph spaced tighter than single now "
                                      "have single spacing, so they are not drawn up over the taller line above");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Picture lines → " + plain(applied(v, "picture_lines_single")) +
                                      " set to single spacing");
                    }});
    // Counts pictures that stood in front of the text. Those moved clear for want of room beside
    // them are under "pictures_cleared", though both end with the text above and below, so each
    // count keeps its own reason.
    rows.push_back({"pictures_wrapped", {},
                    [](const ChangeView& v) { return applied_set(v, "pictures_wrapped"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Pictures: " + plain(applied(v, "pictures_wrapped")) +
                                      " picture(s) set in front of the text now have the text above and below them, "
                                      "so the moved lines do not run under them");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Pictures → " + plain(applied(v, "pictures_wrapped")) +
                                      " set with the text above and below");
                    }});
    rows.push_back({"caption_boxes_widened", {},
                    [](const ChangeView& v) { return applied_set(v, "caption_boxes_widened"); },
                    [](const ChangeView& v, Out& out) {
                        // A caption centred in its box is centred on the column only while the box
                        // is as wide as the column. Boxes fitted to the old lines lose that when
                        // the width changes, though their text was not touched.
                        out.push_back("Captions: " + plain(applied(v, "caption_boxes_widened")) +
                                      " caption text box(es) as wide as the old lines were made as wide as the new "
                                      "column, so their captions stay centred under their pictures");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Captions → " + plain(applied(v, "caption_boxes_widened")) +
                                      " caption box(es) widened to the column");
                    }});
    rows.push_back({"boxed_floats_set_in_text", {},
                    [](const ChangeView& v) { return applied_set(v, "boxed_floats_set_in_text"); },
                    [](const ChangeView& v, Out& out) {
                        // The count is of boxes, not of captions or tables, as one box may hold a
                        // caption together with its table or picture. The captions that then get
                        // the guide's look are counted in a row of their own.
                        out.push_back("Figures and tables: " + plain(applied(v, "boxed_floats_set_in_text")) +
                                      " text box(es) at the head or foot of a page, wider than the new column, "
                                      "were taken apart: their caption and table or picture stand in the text "
                                      "where the box was anchored, so they lie over no column's text");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Boxed figures and tables → " + plain(applied(v, "boxed_floats_set_in_text")) +
                                      " set in the text");
                    }});
    rows.push_back({"pictures_set_apart", {},
                    [](const ChangeView& v) { return applied_set(v, "pictures_set_apart"); },
                    [](const ChangeView& v, Out& out) {
                        // Two cases lead here, and the sentence names both: a picture hung far
                        // down from its anchor, and one whose caption stands in a separate box. In
                        // either case the picture's place depended on lines that have now moved.
                        out.push_back("Pictures: " + plain(applied(v, "pictures_set_apart")) +
                                      " floating picture(s) set far below the top of a paragraph of text, or "
                                      "parted from the caption in a text box under them, were set in a paragraph "
                                      "of their own by their caption, so the moved lines do not run under them");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Pictures → " + plain(applied(v, "pictures_set_apart")) +
                                      " set in a paragraph of their own");
                    }});
    // The driver records the key only when at least one caption was written on. It counts captions
    // a writer really changed, so the number can be smaller than that of the captions taken out of
    // boxes: one that already had the guide's look is not counted.
    rows.push_back({"captions_set_in_text_formatted", {},
                    [](const ChangeView& v) { return applied_set(v, "captions_set_in_text_formatted"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Captions: " + plain(applied(v, "captions_set_in_text_formatted")) +
                                      " caption(s) taken out of their text boxes into the text were given the "
                                      "guide's caption formatting, as the other captions are");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Captions from text boxes → " +
                                      plain(applied(v, "captions_set_in_text_formatted")) + " formatted");
                    }});
    rows.push_back({"break_tails_kept", {},
                    [](const ChangeView& v) { return applied_set(v, "break_tails_kept"); },
                    [](const ChangeView& v, Out& out) {
                        // The count is of page breaks and not of lines or paragraphs. Keeping the
                        // lines together moves them over as a group, so a page that runs over by
                        // one line does not leave that line alone before the break.
                        out.push_back("Page breaks: the last lines before " + plain(applied(v, "break_tails_kept")) +
                                      " page break(s) keep together, so none stands alone on a page of one or two "
                                      "lines");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Lines before page breaks → " + plain(applied(v, "break_tails_kept")) +
                                      " kept together");
                    }});
    rows.push_back({"picture_caption_gaps_folded", {},
                    [](const ChangeView& v) { return applied_set(v, "picture_caption_gaps_folded"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Pictures: " + plain(applied(v, "picture_caption_gaps_folded")) +
                                      " empty line(s) between a picture and its caption were taken into the "
                                      "picture's space after, so the gap is drawn as before and no page or column "
                                      "parts the picture from its caption");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Gaps under pictures → " + plain(applied(v, "picture_caption_gaps_folded")) +
                                      " kept as space after, with the caption");
                    }});
    rows.push_back({"pictures_set_in_line", {},
                    [](const ChangeView& v) { return applied_set(v, "pictures_set_in_line"); },
                    [](const ChangeView& v, Out& out) {
                        // For a picture that is alone in its paragraph. One that floats over empty
                        // lines kept free for it is counted under "figures_set_in_line", since
                        // there the empty lines go too.
                        out.push_back("Pictures: " + plain(applied(v, "pictures_set_in_line")) +
                                      " floating picture(s) alone in their paragraph were set in the line, so they "
                                      "move with the text and their caption instead of being pushed over them");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Pictures → " + plain(applied(v, "pictures_set_in_line")) +
                                      " set in the line of their paragraph");
                    }});
    rows.push_back({"figures_set_in_line", {},
                    [](const ChangeView& v) { return applied_set(v, "figures_set_in_line"); },
                    [](const ChangeView& v, Out& out) {
                        // Three things happen to such a figure, and the sentence lists them
                        // because the user will see each: the blank lines vanish, the caption
                        // moves up, and a wide picture gets smaller. Setting the picture in the
                        // line makes the blank lines needless, as it then takes its own room.
                        out.push_back("Pictures: " + plain(applied(v, "figures_set_in_line")) +
                                      " floating picture(s) over empty lines left as their room were set in the "
                                      "line, the room taken out and each kept with its caption under it (scaled "
                                      "to the column where wider), so no page or column parts them");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Figures over their room → " + plain(applied(v, "figures_set_in_line")) +
                                      " set in the line with their caption");
                    }});
    rows.push_back({"picture_captions_set_in_text", {},
                    [](const ChangeView& v) { return applied_set(v, "picture_captions_set_in_text"); },
                    [](const ChangeView& v, Out& out) {
                        // Follows from setting the picture in the line: a box placed by its old
                        // position would stay behind when the picture moves. Captions are counted
                        // here, whereas "boxed_floats_set_in_text" counts whole boxes.
                        out.push_back("Captions: " + plain(applied(v, "picture_captions_set_in_text")) +
                                      " caption(s) in a text box placed under a picture set in the line were taken "
                                      "out of the box into the text under the picture, kept with it");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Captions → " + plain(applied(v, "picture_captions_set_in_text")) +
                                      " taken out of their text box under their picture");
                    }});
    rows.push_back({"paragraphs_pulled_in", {},
                    [](const ChangeView& v) { return applied_set(v, "paragraphs_pulled_in"); },
                    [](const ChangeView& v, Out& out) {
                        // The count covers every paragraph set in, while by the table in callees.h
                        // only the first one gets a comment. This number is therefore where the
                        // reader learns of the others.
                        out.push_back("Indents: " + plain(applied(v, "paragraphs_pulled_in")) +
                                      " paragraph(s) with a negative indent were set inside the new columns, so "
                                      "their lines do not run over the gap or the next column's text");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Indents → " + plain(applied(v, "paragraphs_pulled_in")) +
                                      " set inside the columns");
                    }});
    rows.push_back({"list_items_hung", {},
                    [](const ChangeView& v) { return applied_set(v, "list_items_hung"); },
                    [](const ChangeView& v, Out& out) {
                        // A typed tab sets in the first line only, and what wraps starts at the
                        // margin. While an item fits on one line nobody sees it; a narrower column
                        // or larger type makes it wrap, and the hanging indent then lines it up.
                        out.push_back("Indents: " + plain(applied(v, "list_items_hung")) +
                                      " list item(s) set in by a typed tab now hang from the tab, so the lines they "
                                      "wrap onto stand in under them, not at the margin");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("List items after a tab → " + plain(applied(v, "list_items_hung")) +
                                      " hung from the tab");
                    }});
    rows.push_back({"columns_scaled", {},
                    [](const ChangeView& v) { return applied_set(v, "columns_scaled"); },
                    [](const ChangeView& v, Out& out) {
                        // Widths and gaps take the same factor, which keeps their sum equal to the
                        // text width. Columns of 2 and 4 inches with a gap of 0.5 fill 6.5; at a
                        // text width of 5.2 the factor is 0.8 and they become 1.6, 3.2 and 0.4.
                        // The number printed counts sections, not columns.
                        out.push_back("Columns: the unequal columns of " + plain(applied(v, "columns_scaled")) +
                                      " section(s) were scaled with the new text width, widths and gaps in "
                                      "proportion, so they neither touch nor run past the margin");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Unequal columns → " + plain(applied(v, "columns_scaled")) +
                                      " section(s) scaled to the new text width");
                    }});
    rows.push_back({"pictures_fitted", {},
                    [](const ChangeView& v) { return applied_set(v, "pictures_fitted"); },
                    [](const ChangeView& v, Out& out) {
                        // Scaled and merely moved pictures share this count, as the wording says.
                        // Those that could be neither are under "pictures_left".
                        out.push_back("Pictures: " + plain(applied(v, "pictures_fitted")) +
                                      " picture(s) wider than the new, narrower text column were scaled to its "
                                      "width or placed in it, so none lies over the text (each has its comment)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Pictures → " + plain(applied(v, "pictures_fitted")) +
                                      " fitted to the narrower column");
                    }});
    rows.push_back({"pictures_cleared", {},
                    [](const ChangeView& v) { return applied_set(v, "pictures_cleared"); },
                    [](const ChangeView& v, Out& out) {
                        // Two causes in one count: a strip beside the picture too narrow for text,
                        // and a picture lying across columns. The sentence gives the harm for
                        // each, broken lines for the first and covered text for the second.
                        out.push_back("Pictures: " + plain(applied(v, "pictures_cleared")) +
                                      " picture(s) that left too little of their column beside them, or spanned "
                                      "the columns, now have the text above and below them, so the moved lines "
                                      "neither break into strips beside them nor run under them (each has its "
                                      "comment)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Pictures → " + plain(applied(v, "pictures_cleared")) +
                                      " set with the text above and below");
                    }});
    // Reports what the fix did not do, so that the user can look at these pictures by hand. By
    // callees.h they are the ones drawn as VML.
    rows.push_back({"pictures_left", {},
                    [](const ChangeView& v) { return applied_set(v, "pictures_left"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Pictures: " + plain(applied(v, "pictures_left")) +
                                      " picture(s) wider than the new column are drawn in a form the fix cannot "
                                      "scale and were left as they are (each has its comment)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Pictures wider than the column → " + plain(applied(v, "pictures_left")) +
                                      " left as they are");
                    }});
    // Present only when the fix wrote a header and had to make room for it. It has no dimension
    // because no setting asks for it, and the bracket in the bullet gives the reason instead.
    rows.push_back({"header_room_in", {},
                    [](const ChangeView& v) { return applied_given(v, "header_room_in"); },
                    [](const ChangeView& v, Out& out) {
                        // Opens with the same words and the same value before as the row for a
                        // distance that was asked for, so the reader sees one kind of change
                        // whichever step made it.
                        out.push_back("Header distance from the page edge: " +
                                      inches_before(before_value(v, "header_distance_in"), "not specified") +
                                      std::string(ARROW) + two_decimals(applied(v, "header_room_in")) +
                                      "\" (the header written by this fix would otherwise print at the very top edge "
                                      "of the page)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Header distance → " + plain(applied(v, "header_room_in")) + std::string(INCH) +
                                      " (room for the header written)");
                    }});
    // A consequence of the guide's spacing: it goes with the body's changes.
    rows.push_back({"heading_block_spaced", {},
                    [](const ChangeView& v) { return applied_set(v, "heading_block_spaced"); },
                    [](const ChangeView& v, Out& out) {
                        // Counts the lines above the title, such as name and date, which the
                        // body's paragraph rows do not speak of. The reason is given because these
                        // lines change with the paper and not by a setting of their own.
                        out.push_back("Heading block: its " + plain(applied(v, "heading_block_spaced")) +
                                      " line(s) above the title now take the paper's line spacing, as the guide "
                                      "spaces the whole paper alike (see the comment on its first line)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Heading block → " + plain(applied(v, "heading_block_spaced")) +
                                      " line(s) spaced as the paper");
                    }});
    // Asks for a map because both writers dereference it without a further test. An empty map
    // passes, and the loops then add nothing.
    rows.push_back({"left_undone", {},
                    [](const ChangeView& v) { return applied(v, "left_undone").is_map(); },
                    [](const ChangeView& v, Out& out) {
                        // One entry for each dimension left alone, so this row can give several
                        // bullets. The reason is printed as recorded, which means whoever records
                        // it has to write a phrase fit for the user.
                        for (const auto& [dim, reason] : *applied(v, "left_undone").as_map()) {
                            const std::string name = plain(dim);
                            // Shows the English label of the dimension, or its raw name when it
                            // has none, so a dimension without a label is still reported. The name
                            // is kept in a local because the fallback needs it as text.
                            out.push_back(std::string(dim_label(name, "en").value_or(name)) + ": " + plain(reason));
                        }
                    },
                    [](const ChangeView& v, Out& out) {
                        // The short form opens with the outcome and prints the raw name of the
                        // dimension, without looking up a label.
                        for (const auto& [dim, reason] : *applied(v, "left_undone").as_map())
                            out.push_back("Left as it is → " + plain(dim) + ": " + plain(reason));
                    }});
    rows.push_back({"columns", {"columns"},
                    [](const ChangeView& v) { return applied_given(v, "columns"); },
                    [](const ChangeView& v, Out& out) {
                        // The numbers on both sides of the arrow are column counts. The scope
                        // words follow, as the columns may be set on part of the paper only.
                        out.push_back("Text columns: " + plain(drawn_before(v, "columns", "columns")) +
                                      std::string(ARROW) + plain(applied(v, "columns")) + scope_words(v, "columns"));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Text columns → " + plain(applied(v, "columns")) + scope_words(v, "columns"));
                    }});
    // Answers to the same dimension as the row above but has its own key, since the break is
    // needed in some papers only. Whoever chose the columns sees it beside them.
    rows.push_back({"columns_title_section", {"columns"},
                    [](const ChangeView& v) { return applied_set(v, "columns_title_section"); },
                    [](const ChangeView&, Out& out) {
                        // Word sets the number of columns for a whole section, so a title can span
                        // the page only if its section ends before the columns begin. A continuous
                        // break does that without starting a new page. The text has no number in
                        // it, hence the unnamed view.
                        out.push_back("Title block: a continuous section break now ends it, and the columns are "
                                      "set on the body's section below it, so the title and author lines span the "
                                      "page above the columns");
                    },
                    [](const ChangeView&, Out& out) {
                        out.push_back("Continuous section break → after the title block (the title spans the page)");
                    }});
}

}  // namespace mq::engine::fixer::change
