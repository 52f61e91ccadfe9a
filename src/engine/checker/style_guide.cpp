// Observations specific to one style guide: the MLA title block and title
// format, the APA and MLA observations, and the IEEE observations with the
// text-style hints and the template's guidance text.
//
// Nearly all are "info" hints about text the tool never rewrites. The MLA
// title bold and italic findings become "warn" with a fix action when the
// title was located with certainty, and guidance text left from a template
// is a "fail".
#include <cstddef>
#include <string>
#include <vector>

#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"

namespace mq::engine::checker {

namespace {

// The quoted forms of the first `n` texts, joined by `sep`.
template <class Seq, class Text>
std::string quoted_head(const Seq& items, std::size_t n, std::string_view sep, Text text_of) {
    // The loop stops before adding item n + 1, so a short list is quoted whole and an empty one
    // gives an empty string. Items past the limit are dropped without a mark, which is why several
    // callers print the full count in front of the quotes.
    std::vector<std::string> parts;
    for (const auto& item : items) {
        if (parts.size() == n) break;
        parts.push_back(text::repr(text_of(item)));
    }
    return text::join(parts, sep);
}

// Adds an info finding without a fix action, so nothing reported through here changes the
// document. The source defaults to "spec"; callers pass "doc" for remarks that are about the
// document itself.
void info(CheckRun& run, std::string_view dim, std::string_view message, std::string_view expected,
          std::string actual, std::string_view source = "spec") {
    run.add({.dimension = std::string(dim),
             .severity = Severity::info,
             .message = std::string(message),
             .expected = std::string(expected),
             .actual = std::move(actual),
             .source = std::string(source)});
}

// "'[1]-[4]' (paragraph 7); ..." for the first four hits.
std::string hits_text(const std::vector<TextStyleHit>& hits) {
    // The cut at four is silent. text_style_hints puts the full count before this text, so six
    // hits read as "6 range(s)" followed by four quoted ones.
    std::vector<std::string> parts;
    for (const TextStyleHit& h : hits) {
        if (parts.size() == 4) break;
        parts.push_back(py_format("%r (paragraph %s)", h.text, h.para));
    }
    return text::join(parts, "; ");
}

// Goes over the labels twice, once for the form of the numeral and once for a closing period. Each
// pass adds at most one finding, so a table caption with both problems is named in both.
void ieee_caption_labels(CheckRun& run) {
    const std::vector<IeeeCaptionLabel>& labels = run.prof.ieee_caption_labels;
    if (labels.empty()) return;
    std::vector<std::string> problems;
    for (const IeeeCaptionLabel& l : labels) {
        // A table label needs a Roman numeral and the uppercase flag together, so a Roman numeral
        // under a label not in capitals is still listed. Every other kind takes the second branch,
        // which looks only at the numeral.
        if (l.kind == "table") {
            if (l.numeral != "roman" || !l.uppercase)
                problems.push_back(
                    py_format("%r (IEEE table captions use Roman numerals, e.g. 'TABLE I')", l.label));
        } else if (l.numeral != "arabic") {
            problems.push_back(py_format("%r (IEEE figure captions use 'Fig. N.')", l.label));
        }
    }
    if (!problems.empty()) {
        // The resize is guarded because it would otherwise pad a shorter list with empty strings,
        // and the join would then show stray separators.
        if (problems.size() > 4) problems.resize(4);
        info(run, "ieee_caption_label", "Table/figure caption labels",
             "Tables: 'TABLE I' (Roman numerals); figures: 'Fig. 1.'", text::join(problems, "; "));
    }
    // These point into the profile's own vector, so no label is copied. They stay valid only while
    // that vector is left unchanged, which must hold until the message below is built.
    std::vector<const IeeeCaptionLabel*> periods;
    for (const IeeeCaptionLabel& l : labels)
        if (l.kind == "table" && l.ends_with_period) periods.push_back(&l);
    // The count covers all the captions found, while only the first three are quoted: five
    // captions give "5 table caption(s)" and three texts. The full caption text is quoted here,
    // not just its label, so that the final period can be seen.
    if (!periods.empty())
        info(run, "ieee_caption_period", "Table caption punctuation",
             "No full stop at the end of an IEEE table caption",
             py_format("%d table caption(s) end with a period: %s", periods.size(),
                       quoted_head(periods, 3, ", ", [](const IeeeCaptionLabel* l) { return l->text; })));
}

// Most checks here speak only when the profile holds the matching reading, so a missing footnote
// or biography adds nothing. Index Terms are the exception: their absence is reported too. The
// order of the checks is the order in which the findings are added.
void ieee_block(CheckRun& run) {
    const DocumentProfile& p = run.prof;
    ieee_caption_labels(run);
    // The flag is compared with false instead of being negated. If it is an optional, an unset
    // value is not equal to false and stays silent, whereas a negation would report an order
    // nobody could read.
    if (p.ieee_caption_position && p.ieee_caption_position->figure_ref_order_ok == false)
        info(run, "ieee_figure_ref_order", "Order of first references to figures",
             "Figures are first mentioned in ascending number order",
             "First mentions are not in ascending order");
    // A recorded first footnote is reported whether or not it is numbered; only the wording of the
    // actual text changes.
    if (p.ieee_first_footnote)
        info(run, "ieee_first_footnote", "First footnote", "The first footnote carries an unnumbered marker",
             p.ieee_first_footnote->numbered ? "The first footnote is numbered"
                                             : "The first footnote marker is not numbered");
    // Every recorded heading is reported, whatever its spelling, and the spelling found is quoted
    // so that the reader can compare it with the expected one.
    if (p.ieee_acknowledgment)
        info(run, "ieee_acknowledgment", "Acknowledgment heading", "IEEE uses 'Acknowledgment' (US spelling)",
             py_format("Found %r", p.ieee_acknowledgment->spelling));
    if (p.ieee_coi)
        info(run, "ieee_coi", "Conflict of interest statement",
             "A conflict-of-interest statement, placed near the end matter",
             py_format("Found a conflict-of-interest statement (paragraph %s)", p.ieee_coi->para));
    // The entry must exist before its flag is read, and only a name known not to be bold is
    // reported.
    if (p.ieee_biography && p.ieee_biography->name_bold == false)
        info(run, "ieee_biography", "Biography entry", "The author's name in a biography entry is bold",
             "The name after the biography heading is not bold");
    // Placement and label are judged separately under the same dimension. A paragraph that closes
    // the abstract but opens with "Keywords" therefore gets a pass for its place and an info for
    // its label. The label test lowers the text first, so capitals make no difference.
    if (p.ieee_index_terms) {
        if (!p.ieee_index_terms->is_last_in_abstract)
            info(run, "ieee_index_terms", "Index Terms placement",
                 "Index Terms form the last paragraph of the abstract",
                 "The Index Terms paragraph is not the last one in the abstract");
        else
            run.add({.dimension = "ieee_index_terms",
                     .severity = Severity::pass,
                     .message = "Index Terms placement",
                     .expected = "Index Terms form the last paragraph of the abstract",
                     .actual = "The Index Terms paragraph closes the abstract",
                     .source = "spec"});
        // The template's "Keywords—" in place of the guide's label.
        if (text::startswith(text::lower(p.ieee_index_terms->text), "keywords"))
            info(run, "ieee_index_terms", "Index Terms label", "The paragraph opens with \"Index Terms\u2014\"",
                 "The paragraph opens with \"Keywords\": the guide labels it \"Index Terms\u2014\"");
    } else {
        // Without a paragraph neither the place nor the label can be judged, so this single info
        // stands for both.
        info(run, "ieee_index_terms", "Index Terms placement",
             "Index Terms as the last paragraph of the abstract", "No Index Terms paragraph was detected");
    }
    // The number is the full count, and only the first four texts are quoted after it.
    if (!p.ieee_abstract_numbered_refs.empty())
        info(run, "ieee_abstract_numbered_refs", "Numbered citations or equations in the abstract",
             "The abstract carries no numbered citations or numbered equations",
             py_format("%d found: %s", p.ieee_abstract_numbered_refs.size(),
                       quoted_head(p.ieee_abstract_numbered_refs, 4, ", ",
                                   [](const IeeeAbstractRef& r) { return r.text; })));
    // This message gives no total, so a fifth heading and those after it leave no trace in the
    // text.
    if (!p.ieee_numbered_singular_heads.empty())
        info(run, "ieee_singular_heads", "Plural section headings",
             "IEEE uses plural headings (e.g. 'Introduction', 'References')",
             "Numbered singular heading(s): " + quoted_head(p.ieee_numbered_singular_heads, 4, ", ",
                                                            [](const NumberedHeading& h) { return h.text; }));
}

// Returns a view of either a literal or the argument itself, so the string passed in must outlive
// the result. The caller below passes a field of a hit stored in the profile and uses the view at
// once.
std::string_view place_label(std::string_view where) {
    if (where == "body") return "body paragraph";
    return where;
}

// At most this many template-text hits are spelt out.
constexpr std::size_t BOILERPLATE_SHOWN = 6;

// The first three hints appear only when there is something to say. The template check always
// leaves a finding, pass or fail, so a reader can tell that it was carried out. No finding here
// has a fix action.
void text_style_hints(CheckRun& run) {
    const DocumentProfile& p = run.prof;
    if (!p.citation_range_en_dash.empty())
        info(run, "citation_range_style", "Citation ranges in text",
             "IEEE no longer uses an en dash for a range of references: write [1], [2], [3], [4] instead of "
             "[1]-[4]",
             py_format("%d range(s) with a dash: %s", p.citation_range_en_dash.size(),
                       hits_text(p.citation_range_en_dash)));
    if (!p.suffix_name_comma.empty())
        info(run, "name_suffix_style", "Name suffixes (Jr., Sr., III)",
             "No comma before Jr., Sr., or III (e.g. 'Michael Smith Jr.')",
             py_format("%d occurrence(s) with a comma: %s", p.suffix_name_comma.size(),
                       hits_text(p.suffix_name_comma)));
    // No styles means nothing to compare and one style is consistent, so the hint needs at least
    // two entries. This relies on the list naming each style once; repeated entries would read as
    // a mix.
    if (p.equation_number_styles.size() > 1)
        info(run, "equation_number_style", "Equation numbering style",
             "One consistent style for all equation numbers",
             py_format("Mixed styles found: %s (IEEE asks for consistency, not one form)",
                       text::join(p.equation_number_styles, ", ")));

    const std::vector<BoilerplateHit>& hits = p.boilerplate_hits;
    // Leaving here means that the code below has at least one hit to describe and can report a
    // fail without testing again.
    if (hits.empty()) {
        run.add({.dimension = "template_boilerplate",
                 .severity = Severity::pass,
                 .message = "Template guidance text still in the document",
                 .expected = "No template placeholder or guidance text",
                 .actual = "None found",
                 .source = "spec"});
        return;
    }
    std::vector<std::string> parts;
    for (const BoilerplateHit& h : hits) {
        // Each part names the kind of place, its index and the quoted text, so the user can find
        // the passage and remove it by hand.
        if (parts.size() == BOILERPLATE_SHOWN) break;
        parts.push_back(py_format("%s %s: %r", place_label(h.where), h.index, h.text));
    }
    std::string shown = text::join(parts, "; ");
    // Eight hits give six parts and "…and 2 more"; exactly six give no tail. The test also guards
    // the subtraction, which is unsigned and would wrap round to a huge number with fewer than six
    // hits.
    if (hits.size() > BOILERPLATE_SHOWN)
        shown += py_format("; \u2026and %d more", hits.size() - BOILERPLATE_SHOWN);
    // The leading count is the number of all hits, not of those spelt out, so it agrees with the
    // shown parts plus the tail.
    run.add(
        {.dimension = "template_boilerplate",
         .severity = Severity::fail,
         .message = "Template guidance text still in the document",
         .expected =
             "No template placeholder or guidance text (IEEE: 'Failure to remove template text \u2026 may "
             "result in your paper not being published')",
         .actual = py_format("%d place(s): %s", hits.size(), shown),
         .source = "spec"});
}

}  // namespace

// Needs an MLA style and a candidate title paragraph, otherwise nothing is added. The certainty
// flag then steers everything: a certain title gets warnings with fixes, an uncertain one gets
// infos and a request to the user to look for themselves.
void check_mla_title_block(CheckRun& run) {
    if (!style_prefix_is(run, "MLA")) return;
    const DocumentProfile& p = run.prof;
    if (!p.mla_title_index) return;
    const bool certain = p.mla_title_certain;
    const Severity sev = certain ? Severity::warn : Severity::info;
    // Only a value of true counts. False and an unset reading both pass without a finding, so a
    // weight that could not be read is never reported as bold.
    if (p.mla_title_bold == true) {
        Finding f{.dimension = "mla_title_bold",
                  .severity = sev,
                  .message = "MLA paper title: bold",
                  .expected = "The MLA title is not bold",
                  .actual = "The title paragraph is bold",
                  .source = "spec"};
        // The fix is tied to certainty because it would otherwise strip formatting from a
        // paragraph that may not be the title. The value false is the state to set, that is, bold
        // off.
        if (certain) f.fix = FixAction{.dimension = "mla_title_bold", .value = false};
        run.add(std::move(f));
    }
    // Independent of the bold check, so a title that is both gets two findings, each with its own
    // fix.
    if (p.mla_title_italic == true) {
        Finding f{.dimension = "mla_title_italic",
                  .severity = sev,
                  .message = "MLA paper title: italic",
                  .expected = "The MLA title is not italic",
                  .actual = "The title paragraph is italic",
                  .source = "spec"};
        if (certain) f.fix = FixAction{.dimension = "mla_title_italic", .value = false};
        run.add(std::move(f));
    }
    // This hint appears for every uncertain title, even one that is neither bold nor italic, since
    // the open question is whether the paragraph is the title at all. It shows the readings as
    // found.
    if (!certain)
        info(run, "mla_title_alignment", "MLA paper title: placement and alignment",
             "The title is centred and is neither bold nor italic; it sits after the upper-left "
             "name/instructor/course/date block",
             py_format("Paragraph %s looks like the title (alignment: %s, bold: %s, italic: %s) - centre it "
                       "yourself "
                       "if that is the title",
                       *p.mla_title_index, p.mla_title_alignment, p.mla_title_bold, p.mla_title_italic),
             "doc");
}

// Only the numbered-heading check tests the style. The repeated title and the Author Note are
// reported under any style whenever the profile has recorded them.
void check_apa_mla_observations(CheckRun& run) {
    const DocumentProfile& p = run.prof;
    if (p.body_title_repeat)
        info(run, "body_title_repeat", "Paper title repeated on the first page of the text",
             "Many styles repeat the title at the top of the first text page",
             "The paper title also appears in the body - keep it only if your style asks for it", "doc");
    // Only APA and MLA keep their section headings unnumbered.
    if (!p.numbered_body_heads.empty() && (style_prefix_is(run, "APA") || style_prefix_is(run, "MLA")))
        info(run, "numbered_body_heads", "Numbered section headings",
             "APA and MLA do not number section headings (only IEEE does)",
             py_format("%d numbered heading(s): %s", p.numbered_body_heads.size(),
                       quoted_head(p.numbered_body_heads, 4, ", ",
                                   [](const NumberedHeading& h) { return h.text; })));
    // Finding a note is enough for the placement hint, which gives the paragraph for the user to
    // check and does not itself judge the position.
    if (p.author_note_index) {
        info(run, "author_note_position", "Author Note placement",
             "The Author Note sits on the title page (APA professional papers)",
             py_format("An Author Note was found at paragraph %s", *p.author_note_index));
        // Nested because a marker can be missing only from a note that exists.
        if (p.author_note_has_superscript == false)
            info(run, "author_note_superscript", "Author Note numbering",
                 "Author Note entries are marked with superscript numbers",
                 "No superscript marker was found in the Author Note");
    }
}

// A guide that expects index terms gets the whole IEEE block, even if its name has no IEEE prefix.
// The text-style hints run for every document, whatever its style.
void check_ieee_observations(CheckRun& run) {
    if (run.spec.expect_index_terms || style_prefix_is(run, "IEEE")) ieee_block(run);
    text_style_hints(run);
}

// This test wants the exact key "MLA", while check_mla_title_block accepts a prefix, so the two
// can apply to different sets of styles. With no title text the function ends before the
// heading-block check as well.
void check_mla_title_format(CheckRun& run) {
    if (run.spec.reference.style_key != "MLA") return;
    const DocumentProfile& p = run.prof;
    if (p.title_text.empty()) return;
    // Each problem completes the sentence "The title is ...", so a left-aligned bold title reads
    // "not centered and bolded". A new entry must fit that sentence. Any alignment other than the
    // exact value "center" counts as not centered.
    std::vector<std::string> problems;
    if (p.title_alignment != "center") problems.emplace_back("not centered");
    if (p.title_bold) problems.emplace_back("bolded");
    if (p.title_italic) problems.emplace_back("italicized");
    if (p.title_underline) problems.emplace_back("underlined");
    if (!problems.empty())
        info(run, "title_format", "Title format", "Centered, not bold / italic / underlined (MLA)",
             "The title is " + text::join(problems, " and "));
    else
        run.add({.dimension = "title_format",
                 .severity = Severity::pass,
                 .message = "Title format",
                 .expected = "Centered, not bold/italic/underlined",
                 .actual = "Centered, unformatted",
                 .source = "spec"});

    // The block has four lines, but three are enough, which leaves room for one line that was
    // missed. Two lines bring the hint. The title result above has no influence on this.
    if (p.first_page_left_lines < 3) {
        std::string actual = "Could not clearly detect the 4-line MLA heading block before the title";
        // The lines that were found are quoted so that the user can see what was taken for the
        // block. With none, the bare sentence stands without an empty pair of brackets.
        if (!p.first_page_left_texts.empty())
            actual += py_format(
                " (%d left-aligned line(s) detected: %s)", p.first_page_left_texts.size(),
                quoted_head(p.first_page_left_texts, 4, "; ", [](const std::string& s) { return s; }));
        info(run, "first_page_heading", "First-page heading block",
             "Upper left: your name, instructor, course, date (double-spaced)", std::move(actual));
    }
}

}  // namespace mq::engine::checker
