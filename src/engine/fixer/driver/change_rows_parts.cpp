// The rows of the change table for the abstract, captions, tables, contents
// heading, equations, the reference list, the headings and the title page.
#include "engine/fixer/common/labels.h"
#include "engine/fixer/driver/change_text.h"

namespace mq::engine::fixer::change {

namespace {

using Out = std::vector<std::string>;

// Looks the key up in v.applied and hands back a reference, so the result must not outlive the
// view. Rows call it from their two text functions and rely on the row's own test having passed
// for the same key.
const Value& applied(const ChangeView& v, std::string_view key) { return get(v.applied, key); }

// A part's space before or after: "<label>: 6 pt  →  12 pt".
struct SpacingRow {
    // One string does four jobs: it is tested and read in v.applied, passed twice to drawn_before,
    // and passed to scope_words. Its prefix matters too, since keys that begin with "equation_"
    // are added later than the others.
    std::string_view key;  // also the profile field of the before value
    // Name listed in the row's second member. It is the key without its "_pt" ending, as in
    // abstract_space_before for abstract_space_before_pt.
    std::string_view dim;
    // Start of both texts; the separator that follows is added by the row, ": " in the first text
    // and TO in the second.
    std::string_view label;
};
// Ten entries, turned into rows by add_part_rows in two passes: the eight without the "equation_"
// prefix first, the two equation ones after the other equation rows. Order within each pass
// follows this table.
constexpr SpacingRow SPACING_ROWS[] = {
    {"abstract_space_before_pt", "abstract_space_before", "Abstract space before"},
    {"abstract_space_after_pt", "abstract_space_after", "Abstract space after"},
    {"caption_space_before_pt", "caption_space_before", "Caption space before"},
    {"caption_space_after_pt", "caption_space_after", "Caption space after"},
    {"table_space_before_pt", "table_space_before", "Table cell space before"},
    {"table_space_after_pt", "table_space_after", "Table cell space after"},
    {"toc_heading_space_before_pt", "toc_heading_space_before", "Contents heading space before"},
    {"toc_heading_space_after_pt", "toc_heading_space_after", "Contents heading space after"},
    {"equation_space_before_pt", "equation_space_before", "Equation space before"},
    {"equation_space_after_pt", "equation_space_after", "Equation space after"},
};

// Has words for false as well as true, so callers first check that a value was recorded; otherwise
// a missing one could be reported as "not bold".
std::string bold_word(const Value& v) { return v.truthy() ? "bold" : "not bold"; }
std::string italic_word(const Value& v) { return v.truthy() ? "italic" : "not italic"; }

// "size 11 pt  →  12 pt" and the like for the abstract body record.
std::string abstract_parts(const ChangeView& v, std::string_view arrow) {
    const Value& a = applied(v, "abstract");
    Out parts;
    if (!get(a, "size_pt").is_none()) {
        // The before size is read from the profile under the flat key abstract_font_size_pt, while
        // the new size sits inside the abstract record as size_pt.
        const Value b = drawn_before(v, "abstract_font_size_pt", "abstract_font_size_pt");
        // An unknown before size drops the left side and its arrow together. With 11 known and 12
        // applied the part reads "font size 11 pt", the arrow, "12 pt"; with no known size it is
        // just "font size 12 pt". The arrow is wrapped in std::string because a string and a
        // string_view cannot be joined with + in C++20.
        parts.push_back("font size " + (is_unknown(b) ? std::string() : general(b) + " pt" + std::string(arrow)) +
                        general(get(a, "size_pt")) + " pt");
    }
    // Tested with is_none() and not for truth, so a recorded false is still reported, as "not
    // bold".
    if (!get(a, "bold").is_none()) parts.push_back(bold_word(get(a, "bold")));
    if (set(a, "alignment")) parts.push_back("alignment " + align_label(get(a, "alignment")));
    if (!get(a, "space_after_pt").is_none()) parts.push_back("space after " + general(get(a, "space_after_pt")) + " pt");
    // The parentheses make the scope words follow either form, the joined list or the bare
    // "formatted" used when the record holds none of the four fields.
    return (parts.empty() ? std::string("formatted") : join(parts, ", ")) + scope_words(v, "abstract");
}

// Gives only the part after the label, so both texts of the abstract_heading row can share it.
// Bold and italic are reported when recorded as false too: alignment absent, bold true and italic
// false gives "bold, not italic".
std::string heading_parts(const Value& h) {
    Out parts;
    if (set(h, "alignment")) parts.push_back(align_label(get(h, "alignment")));
    if (!get(h, "bold").is_none()) parts.push_back(bold_word(get(h, "bold")));
    if (!get(h, "italic").is_none()) parts.push_back(italic_word(get(h, "italic")));
    return parts.empty() ? std::string("formatted") : join(parts, ", ");
}

// The comment flag picks between two wordings of the same facts; the keywords row passes true for
// its first text and false for its second. A new field needs both wordings here.
std::string keywords_parts(const Value& k, bool comment) {
    Out parts;
    // Only the italic case has words: when label_italic is not set, nothing is said about the
    // label.
    if (set(k, "label_italic")) parts.push_back(comment ? "label in italics" : "label set in italics");
    // Any recorded indent is printed, zero included, because the test is for none. The two forms
    // differ in number format, inch mark and word order.
    if (!get(k, "indent_in").is_none())
        parts.push_back(comment ? "indent " + two_decimals(get(k, "indent_in")) + "\""
                                : general(get(k, "indent_in")) + std::string(INCH) + " indent");
    return parts.empty() ? std::string("formatted") : join(parts, ", ");
}

// The labels and titles fields are printed as counts of captions. Parts are joined with
// semicolons, so labels 3 and titles 2 give "label set in bold on 3 caption(s); title set in
// italics on 2 caption(s)".
std::string caption_parts(const Value& c) {
    Out parts;
    if (set(c, "labels")) parts.push_back("label set in bold on " + plain(get(c, "labels")) + " caption(s)");
    if (set(c, "titles")) parts.push_back("title set in italics on " + plain(get(c, "titles")) + " caption(s)");
    return parts.empty() ? std::string("formatted") : join(parts, "; ");
}

// Reads gap_pt without a check, so the record must carry it; the paragraph count is optional and
// its bracket is left out when not set. A gap of 12 with 4 paragraphs ends in "(4 paragraph(s)
// adjusted)".
std::string table_gap_parts(const Value& g) {
    std::string out = general(get(g, "gap_pt")) + " pt between each table and the text above and below it";
    if (set(g, "paragraphs")) out += " (" + plain(get(g, "paragraphs")) + " paragraph(s) adjusted)";
    return out;
}

// The reference step changed something the summary reports.
constexpr std::string_view REFERENCE_COUNTS[] = {  // any of them set: a change
    "hanging_applied",  "numbering_added",       "numbering_normalized", "numbering_stripped",
    "entry_reformatted", "entry_spacing_applied", "heading_formatted",    "new_page_applied", "rewritten",
    "list_labels_bracketed", "list_numbering_removed"};

// Test of the references row: one set key is enough. Each key in the list leads to at least one
// entry in reference_bullets, so a row that passes is not left without text. A key that is printed
// but not listed, such as numbers_kept, does not make the row apply by itself; a new kind of
// change must be added to the list and to both text functions.
bool references_recorded(const ChangeView& v) {
    for (std::string_view k : REFERENCE_COUNTS)
        if (set(v.ref_info, k)) return true;
    return false;
}

// First text of the references row. Small changes are gathered into one entry joined by
// semicolons, while the rewrite of entries gets an entry of its own, so the result is one or two
// strings when references_recorded holds.
void reference_bullets(const ChangeView& v, Out& out) {
    const Map& r = v.ref_info;
    Out parts;
    if (set(r, "hanging_applied")) parts.push_back("hanging indent applied");
    if (set(r, "numbering_added")) parts.push_back(plain(get(r, "numbering_added")) + " entries numbered [1]..");
    if (set(r, "numbering_normalized"))
        parts.push_back(plain(get(r, "numbering_normalized")) + " list markers changed to [n]");
    if (set(r, "numbering_stripped"))
        parts.push_back(plain(get(r, "numbering_stripped")) +
                        " typed reference number(s) removed (the entry text after the number is unchanged)");
    // Explains why numbers were left in place, so it reads two fields: the entries kept, which
    // decides whether the part appears, and the citation count, which is printed without a test of
    // its own.
    if (set(r, "numbers_kept"))
        parts.push_back("numbers of " + plain(get(r, "numbers_kept")) + " entries kept (the text cites them by number, " +
                        plain(get(r, "number_citations")) + " citation(s))");
    if (set(r, "list_labels_bracketed"))
        parts.push_back("Word's list numbering of " + plain(get(r, "list_labels_bracketed")) +
                        " entries now draws [n]");
    if (set(r, "list_numbering_removed"))
        parts.push_back("Word's list numbering removed from " + plain(get(r, "list_numbering_removed")) +
                        " entries (their numbers are no longer drawn; the entry text is unchanged)");
    if (set(r, "entry_reformatted"))
        parts.push_back("entry font/size/spacing on " + plain(get(r, "entry_reformatted")) + " entries");
    if (set(r, "entry_spacing_applied"))
        parts.push_back("space before/after on " + plain(get(r, "entry_spacing_applied")) + " entries");
    // heading_written only refines the wording; without it the part reads "reference list heading
    // formatted". It has no effect unless heading_formatted is set.
    if (set(r, "heading_formatted"))
        parts.push_back("reference list heading " +
                        (set(r, "heading_written") ? plain(get(r, "heading_written")) : std::string("formatted")));
    if (set(r, "new_page_applied")) parts.push_back("reference list starts on a new page");
    // The guard matters when rewritten is the only key set: parts is then empty, and without it an
    // entry with nothing after the colon would be written.
    if (!parts.empty()) out.push_back("Reference list (" + v.reference_style + "): " + join(parts, "; "));
    if (set(r, "rewritten"))
        out.push_back("Reference entries best-effort rewritten to IEEE citation format: " + plain(get(r, "rewritten")) +
                      " (PLEASE VERIFY each entry — heuristic, covers common journal/book APA patterns only)");
}

// Second text of the references row. Unlike reference_bullets it writes one line per change, after
// a first line that is written whichever key made the row apply. A new change needs an entry here
// as well as there.
void reference_lines(const ChangeView& v, Out& out) {
    const Map& r = v.ref_info;
    // Two outcomes only: anything without numbered set is described as Author-Year.
    const std::string kind = set(r, "numbered") ? "Numbered [n]" : "Author-Year";
    const Value& hanging = get(r, "hanging_indent_in");
    // The indent and its trailing comma are added as one piece, so the bracket stays well formed
    // without it. A style named APA with no indent and numbered not set gives "(Author-Year)"
    // after the name. This line is also where the hanging indent is reported, as hanging_applied
    // has no line below.
    out.push_back("References → " + v.reference_style + " (" +
                  (hanging.is_none() ? std::string() : "hanging indent " + plain(hanging) + std::string(INCH) + ", ") +
                  kind + ")");
    if (set(r, "numbering_added"))
        out.push_back("Reference numbering → added [n] prefix to " + plain(get(r, "numbering_added")) +
                      " unnumbered entries (prefix only, text unchanged)");
    if (set(r, "numbering_normalized"))
        out.push_back("Reference numbering → " + plain(get(r, "numbering_normalized")) + " list marker(s) changed to [n]");
    if (set(r, "numbering_stripped"))
        out.push_back("Reference numbering → " + plain(get(r, "numbering_stripped")) +
                      " typed number(s) removed (entry text otherwise unchanged)");
    if (set(r, "list_labels_bracketed"))
        out.push_back("Reference numbering → Word list numbering of " + plain(get(r, "list_labels_bracketed")) +
                      " entries now draws [n]");
    if (set(r, "list_numbering_removed"))
        out.push_back("Reference numbering → Word list numbering removed from " +
                      plain(get(r, "list_numbering_removed")) + " entries (entry text unchanged)");
    if (set(r, "entry_reformatted"))
        out.push_back("Reference entries → font, size and line spacing set on " + plain(get(r, "entry_reformatted")) +
                      " entries");
    if (set(r, "entry_spacing_applied"))
        out.push_back("Reference entries → space before/after set on " + plain(get(r, "entry_spacing_applied")) +
                      " entries");
    // Repeats the request to check the entries, because the two texts are built separately and
    // neither refers to the other.
    if (set(r, "rewritten"))
        out.push_back("Reference entries → " + plain(get(r, "rewritten")) +
                      " rewritten to IEEE citation format (please verify each)");
    if (set(r, "heading_formatted"))
        out.push_back("Reference heading → " +
                      (set(r, "heading_written") ? plain(get(r, "heading_written")) : std::string("formatted")));
    if (set(r, "new_page_applied")) out.push_back("Reference list → starts on a new page");
}

}  // namespace

// Appends rows without clearing the vector, so a second call on the same vector would add them all
// again. Each row holds a key, the dimension names it covers, a test on the view, and two writers
// that append strings: a fuller text, with the before value where one is read, and a short one.
// The writers read their records on the assumption that the test passed. Rows are stored in the
// order of the calls below.
void add_part_rows(std::vector<ChangeRow>& rows) {
    // Takes rows by reference, as it is only used inside this call, but the three inner lambdas
    // copy s because they are stored in the row and outlive it. The copied views stay valid
    // because they point at string literals.
    auto spacing = [&rows](const SpacingRow& s) {
        rows.push_back({s.key, {s.dim}, [s](const ChangeView& v) { return given(v.applied, s.key); },
                        [s](const ChangeView& v, Out& out) {
                            // The before value is drawn from the profile under the same key as the
                            // new value, and "not specified" is passed along as the wording for a
                            // missing one.
                            out.push_back(std::string(s.label) + ": " +
                                          points_before(drawn_before(v, s.key, s.key), "not specified") +
                                          std::string(ARROW) + plain(applied(v, s.key)) + " pt" +
                                          scope_words(v, s.key));
                        },
                        [s](const ChangeView& v, Out& out) {
                            // Gives only the new value, so drawn_before is not needed here.
                            out.push_back(std::string(s.label) + std::string(TO) + general(applied(v, s.key)) + " pt" +
                                          scope_words(v, s.key));
                        }});
    };
    // Leaves out the equation entries, which the second loop adds further down. The two prefix
    // tests are exact opposites, so each table entry gets one row and none is added twice.
    for (const SpacingRow& s : SPACING_ROWS)
        if (!s.key.starts_with("equation_")) spacing(s);
    // Builds the test for a row from its key. The inner lambda copies the key, since the outer
    // parameter is gone by the time the test runs; the key itself must be a literal or otherwise
    // outlast the rows.
    auto given_row = [](std::string_view key) { return [key](const ChangeView& v) { return given(v.applied, key); }; };
    auto set_row = [](std::string_view key) { return [key](const ChangeView& v) { return set(v.applied, key); }; };

    // One record covers two dimensions, bold and italic, and both texts speak of them together.
    rows.push_back({"mla_title_format", {"mla_title_bold", "mla_title_italic"}, set_row("mla_title_format"),
                    [](const ChangeView& v, Out& out) {
                        // underline_kept changes the claim as well as the advice: with the
                        // underline still there the title cannot be called plain type, so this
                        // branch asks the user to remove it. The short text makes the same choice
                        // and has to stay in step.
                        if (set(applied(v, "mla_title_format"), "underline_kept"))
                            out.push_back("MLA title: bold and italics removed from the title (its words, size and "
                                          "alignment were not changed); it is still underlined, which MLA's plain "
                                          "type does not have: remove the underline yourself");
                        else
                            out.push_back("MLA title: bold and italics removed from the title, which MLA sets in "
                                          "plain type (its words, size and alignment were not changed)");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back(set(applied(v, "mla_title_format"), "underline_kept")
                                          ? "MLA title → bold and italics removed (still underlined)"
                                          : "MLA title → plain type (no bold or italics)");
                    }});
    // Both texts call caption_parts and differ only in the words in front, so the counts they
    // report agree.
    rows.push_back({"caption_typography", {"caption_label_bold", "caption_title_italic"},
                    set_row("caption_typography"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Caption labels and titles: " + caption_parts(applied(v, "caption_typography")));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Captions → " + caption_parts(applied(v, "caption_typography")));
                    }});
    // Both texts use abstract_parts; the arrow passed in is the one used between the old and new
    // font size.
    rows.push_back({"abstract", {"abstract"}, set_row("abstract"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Abstract body: " + abstract_parts(v, ARROW));
                    },
                    [](const ChangeView& v, Out& out) { out.push_back("Abstract body → " + abstract_parts(v, TO)); }});
    rows.push_back({"abstract_first_line_indent_in", {"abstract_indent"}, given_row("abstract_first_line_indent_in"),
                    [](const ChangeView& v, Out& out) {
                        // Here an unknown before value is spelled out as "not specified" and the
                        // arrow stays, unlike the font size in abstract_parts, where the whole
                        // left side is dropped.
                        const Value b =
                            drawn_before(v, "abstract_first_line_indent_in", "abstract_first_line_indent_in");
                        out.push_back("Abstract first-line indent: " +
                                      (is_unknown(b) ? std::string("not specified") : two_decimals(b) + "\"") +
                                      std::string(ARROW) + two_decimals(applied(v, "abstract_first_line_indent_in")) +
                                      "\"");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Abstract first-line indent → " +
                                      general(applied(v, "abstract_first_line_indent_in")) + std::string(INCH));
                    }});
    // False is a meaningful value for this key: it means the page break before the abstract was
    // removed. The test must therefore pass a recorded false, and both texts have a branch for it.
    rows.push_back({"abstract_new_page", {"abstract_new_page"}, given_row("abstract_new_page"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back(applied(v, "abstract_new_page").truthy()
                                          ? "Abstract: now starts on a new page."
                                          : "Abstract: the page break before it was removed, so it may continue on "
                                            "the page before.");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back(applied(v, "abstract_new_page").truthy() ? "Abstract → starts on a new page"
                                                                               : "Abstract → page break before it removed");
                    }});
    rows.push_back({"abstract_heading", {"abstract_heading"}, set_row("abstract_heading"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Abstract heading: " + heading_parts(applied(v, "abstract_heading")));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Abstract heading → " + heading_parts(applied(v, "abstract_heading")));
                    }});
    // The boolean selects the wording in keywords_parts: true for the fuller text, false for the
    // short one.
    rows.push_back({"keywords", {"keywords"}, set_row("keywords"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Keywords line: " + keywords_parts(applied(v, "keywords"), true));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Keywords line → " + keywords_parts(applied(v, "keywords"), false));
                    }});
    rows.push_back({"caption_font_size_pt", {"caption_size"}, given_row("caption_font_size_pt"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back(
                            "Caption font size: " +
                            points_before(drawn_before(v, "caption_font_size_pt", "caption_font_size_pt"),
                                          "not specified") +
                            std::string(ARROW) + plain(applied(v, "caption_font_size_pt")) + " pt" +
                            scope_words(v, "caption_font_size_pt"));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Caption font size → " + general(applied(v, "caption_font_size_pt")) + " pt" +
                                      scope_words(v, "caption_font_size_pt"));
                    }});
    // line_spacing_change takes the label, the before value and the new value and supplies the
    // whole change text, so only the scope words are added here. The short text prints the new
    // value as a multiple, such as "2x" for 2.
    rows.push_back({"caption_line_spacing", {"caption_spacing"}, given_row("caption_line_spacing"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back(line_spacing_change("Caption line spacing",
                                                          drawn_before(v, "caption_line_spacing",
                                                                       "caption_line_spacing"),
                                                          applied(v, "caption_line_spacing")) +
                                      scope_words(v, "caption_line_spacing"));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Caption line spacing → " + general(applied(v, "caption_line_spacing")) + "x" +
                                      scope_words(v, "caption_line_spacing"));
                    }});
    // The texts are fixed and ignore the view; only the test looks at the record. If the table
    // step starts to draw other rules, both strings have to be changed by hand.
    rows.push_back({"table_lines", {"table_lines"}, set_row("table_lines"),
                    [](const ChangeView&, Out& out) {
                        out.push_back("Table rules: three-line tables (a rule above, below the header row and below "
                                      "the table; vertical and inner rules removed; cell text unchanged)");
                    },
                    [](const ChangeView&, Out& out) {
                        out.push_back("Table rules → three-line (top / header / bottom, no vertical or inner rules)");
                    }});
    // The applied value is a record, not a number, despite the "_pt" in its key, so the gap is
    // read from its gap_pt field. The paragraph count appears in the first text only.
    rows.push_back({"table_gap_pt", {"table_gap"}, set_row("table_gap_pt"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Space around tables: " + table_gap_parts(applied(v, "table_gap_pt")));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Space around tables → " + general(get(applied(v, "table_gap_pt"), "gap_pt")) +
                                      " pt");
                    }});
    // The first text passes the value through align_label, while the short one prints it as
    // stored.
    rows.push_back({"equation_alignment", {"equation_alignment"}, set_row("equation_alignment"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Display equations: alignment set to " +
                                      align_label(applied(v, "equation_alignment")));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Equation alignment → " + plain(applied(v, "equation_alignment")));
                    }});
    // Fixed wording again: the value under this key decides whether the row applies but is not
    // shown, so the texts hold for one position only, the right margin.
    rows.push_back({"equation_number_position", {"equation_number_position"}, set_row("equation_number_position"),
                    [](const ChangeView&, Out& out) {
                        out.push_back("Equation numbers: moved flush with the right margin by a right tab");
                    },
                    [](const ChangeView&, Out& out) {
                        out.push_back("Equation numbering → number pushed to the right margin");
                    }});
    // No before value is read here, so the text says "set to" and shows no arrow from an old size.
    rows.push_back({"equation_size_pt", {"equation_size"}, given_row("equation_size_pt"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Equation font size: set to " + general(applied(v, "equation_size_pt")) + " pt");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Equation font size → " + general(applied(v, "equation_size_pt")) + " pt");
                    }});
    rows.push_back({"equation_line_spacing", {"equation_line_spacing"}, given_row("equation_line_spacing"),
                    [](const ChangeView& v, Out& out) {
                        out.push_back(line_spacing_change("Equation line spacing",
                                                          drawn_before(v, "equation_line_spacing",
                                                                       "equation_line_spacing"),
                                                          applied(v, "equation_line_spacing")) +
                                      scope_words(v, "equation_line_spacing"));
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Equation line spacing → " + general(applied(v, "equation_line_spacing")) +
                                      "x" + scope_words(v, "equation_line_spacing"));
                    }});
    // Second pass over the table, placed here so the equation spacing rows follow the other
    // equation rows. A new entry whose key begins with "equation_" lands here without further
    // changes.
    for (const SpacingRow& s : SPACING_ROWS)
        if (s.key.starts_with("equation_")) spacing(s);
    // One row stands for nine dimensions, as the reference step records its results together in
    // v.ref_info. The named functions fit the same slots as the lambdas of the other rows; the key
    // "references" is not looked up by any of the three.
    rows.push_back({"references",
                    {"reference_hanging_indent", "reference_numbered", "reference_font", "reference_size",
                     "reference_spacing", "reference_new_page", "reference_heading", "reference_space_before",
                     "reference_space_after"},
                    references_recorded, reference_bullets, reference_lines});
    // Tests and reads v.head_info, not v.applied, so applied() is of no use here. The formatted
    // field is both the test and the count that is printed.
    rows.push_back({"headings", {"heading"}, [](const ChangeView& v) { return set(v.head_info, "formatted"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Section headings formatted per " + v.spec_label +
                                      " (bold / alignment / numbering as applicable): " +
                                      plain(get(v.head_info, "formatted")) + " heading(s)");
                        // Only where every heading it formatted had no heading style
                        // of its own; the numbering advice is the guide's.
                        const Value formatted = get(v.head_info, "formatted");
                        // Number of formatted headings that were plain paragraphs without a
                        // heading style; it is compared with the total below.
                        const Value pseudo = get(v.head_info, "pseudo_formatted");
                        // The warning appears only if all three conditions hold. With 5 formatted
                        // and 5 of them pseudo headings it is written; with 5 and 3 it is not,
                        // since two had styles and the sentence would be untrue for them. A set
                        // hierarchy_inferred also suppresses it. The advice inside depends on the
                        // label: one beginning with "IEEE" gets the note on I./A./1) numbering,
                        // any other gets the general one.
                        if (!set(v.head_info, "hierarchy_inferred") && set(v.head_info, "pseudo_formatted") &&
                            pseudo.as_number(true) == formatted.as_number(true))
                            out.push_back(
                                "Headings were detected as bold paragraphs WITHOUT heading styles, so section "
                                "hierarchy was inferred best-effort (uniform-size bold titles were all treated as "
                                "top-level). " +
                                std::string(v.spec_label.starts_with("IEEE")
                                                ? "For correct I./A./1) sub-section numbering, apply Heading 1/2/3 "
                                                  "styles or supply a template"
                                                : "For correct heading levels, apply Heading 1/2/3 styles or supply "
                                                  "a template") +
                                " — PLEASE VERIFY the section levels.");
                    },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Section headings → " + plain(get(v.head_info, "formatted")) +
                                      " heading(s) formatted (bold / alignment / numbering as applicable)");
                    }});
    // Reads v.tp_info and reports the title alone. The fuller text sends the reader to the comment
    // on the title, so it depends on that comment being written.
    rows.push_back({"title_page", {"title_page"}, [](const ChangeView& v) { return set(v.tp_info, "title_formatted"); },
                    [](const ChangeView& v, Out& out) {
                        out.push_back("Title page: the title was formatted per " + v.spec_label +
                                      " (see the comment on the title)");
                    },
                    [](const ChangeView&, Out& out) { out.push_back("Title page → title formatted"); }});
}

}  // namespace mq::engine::fixer::change
