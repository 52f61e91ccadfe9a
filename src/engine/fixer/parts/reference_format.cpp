/*
 * Brings a reference list and its heading into the form a target profile asks for, and records
 * what was done. The entries' paragraphs are picked out by index once, and the same handles then
 * pass through rewriting, indents, numbering, font and spacing in that order. A list made by a
 * reference manager skips all of these steps. The heading is handled last and is looked up again
 * in the document as it then stands. Each step adds to one result record, which can be turned into
 * a keyed map.
 */
#include "engine/fixer/parts/reference_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "docx/formats.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/text_runs.h"
#include "engine/fixer/parts/heading_runs.h"
#include "engine/fixer/parts/ieee_rewrite.h"
#include "engine/fixer/parts/page_breaks.h"
#include "engine/fixer/parts/reference_entry.h"
#include "engine/fixer/parts/reference_markers.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "engine/fixer/writers/indent_writes.h"
#include "engine/locators/reference_tests.h"
#include "engine/structure/number_citations.h"
#include "engine/structure/reference_section.h"

namespace mq::engine::fixer {

namespace {

bool blank(const docx::Paragraph& para) { return text::strip(para.text()).empty(); }

// The entries that carry a number, typed or drawn by Word's list numbering.
int numbered_entries(const std::vector<docx::Paragraph>& entries) {
    // The markers are read for the whole list at once and matched to the entries by position, so
    // blank paragraphs must stay in `texts` and are left out only in the count.
    std::vector<std::string> texts;
    for (const docx::Paragraph& para : entries) texts.push_back(para.text());
    const std::vector<std::optional<LeadingMarker>> markers = typed_markers(texts);
    int count = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!blank(entries[i]) && (markers[i] || word_numbered(entries[i]))) ++count;
    return count;
}

// A list that Word numbers in part: the entries it does not number; 0 for
// a list in one form.
int mixed_numbering(const std::vector<docx::Paragraph>& entries) {
    // With 7 entries numbered by Word and 3 not, the result is 3. A list with no Word numbering
    // gives 0 even if only some entries have typed markers, and so does one that Word numbers
    // throughout.
    int drawn = 0;
    int other = 0;
    for (const docx::Paragraph& para : entries) {
        if (blank(para)) continue;
        ++(word_numbered(para) ? drawn : other);
    }
    return drawn > 0 ? other : 0;
}

// The list as the entries give it, for what lies outside it.
structure::ReferenceSection section_of(docx::Document& doc, const std::vector<int>& ref_indices) {
    // Groups, continuations and heading come from a fresh search of the document; only the entries
    // are replaced by the caller's indices, so both must refer to the same paragraph order.
    structure::ReferenceSection section = structure::find_reference_section(doc.paragraphs());
    section.entries = ref_indices;
    return section;
}

void hang(const std::vector<docx::Paragraph>& entries, double inches) {
    // Rounded to whole twips, the unit Word stores, before conversion: 0.5 in gives 720 twips, or
    // 457200 EMU. The first line then moves back by the same length, so it starts at the margin
    // while the following lines are indented.
    const docx::Emu length = static_cast<docx::Emu>(std::nearbyint(inches * 1440.0)) * docx::EMU_PER_TWIP;
    for (const docx::Paragraph& para : entries) {
        write_left_indent(para, length);
        write_first_line_indent(para, -length);
    }
}

void format_heading(docx::Document& doc, const TargetProfile& t, const ReferenceFlags& flags,
                    ReferenceFormatResult& result) {
    // Searched anew instead of taking an index from the caller. Without a heading nothing is
    // written and the heading fields of the result keep their defaults.
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const std::optional<int> index = structure::find_reference_section(paras).heading;
    if (!index) return;
    const docx::Paragraph& heading = paras.at(static_cast<std::size_t>(*index));

    // The heading never ends a page with its first entry on the next.
    if (keep_with_next(heading)) result.heading_kept_with_next = true;

    // A target without a value for the new page leaves the heading's breaks alone, which is
    // different from a value of false.
    if (flags.fix_new_page && t.reference_new_page) {
        // A break the document already writes (a style's, a new-page
        // section break, a typed page break, a running head typed at the
        // page's top) starts its page: a second one would draw a blank page.
        if (write_new_page(paras, static_cast<std::size_t>(*index), *t.reference_new_page))
            result.new_page_applied = true;
        // write_new_page leaves typed breaks alone, so those in the heading's own runs are taken
        // out here. A run that holds a page break together with heading words stays whole.
        if (!*t.reference_new_page) {
            for (const docx::Run& run : heading.runs()) {
                if (!is_page_break_only(run)) continue;
                run.element().remove();
                result.new_page_applied = true;
            }
        }
    }

    if (flags.fix_heading) {
        std::vector<std::string> written;
        if (t.reference_heading_centered) {
            const docx::Align want = *t.reference_heading_centered ? docx::Align::Center : docx::Align::Left;
            // Compared first, so that a heading already aligned as wanted is not reported as
            // changed.
            if (heading.format().alignment() != want) {
                heading.format().set_alignment(want);
                written.emplace_back(*t.reference_heading_centered ? "centered" : "left-aligned");
            }
        }
        if (t.reference_heading_bold) {
            // The heading's words may sit in a content control (a
            // template's "Works Cited" placeholder) or a link.
            bool bold = false;
            // Note callouts keep their own weight. The call stands left of the || so that it
            // reaches every run, not just those up to the first change.
            for (const docx::Run& run : formatting::text_runs(heading))
                if (!is_note_callout_run(run)) bold = apply_tri_state(run, "bold", t.reference_heading_bold) || bold;
            if (bold) written.emplace_back(*t.reference_heading_bold ? "bold" : "not bold");
        }
        if (!written.empty()) {
            result.heading_formatted = 1;
            result.heading_written = text::join(written, ", ");
        }
    }
}

// The order matters: the rewrite and the numbering may change an entry's text and runs, and the
// font step collects the runs afresh afterwards, so it formats what they leave behind.
void format_entries(docx::Document& doc, const TargetProfile& t, const std::vector<int>& ref_indices,
                    std::vector<docx::Paragraph>& entries, const ReferenceFlags& flags, ReferenceFormatResult& result) {
    // The style, the target's wish and the caller's switch must all agree, since this is the step
    // that changes the words of an entry and not only its marker.
    if (t.reference_style == "IEEE" && t.reference_rewrite && flags.fix_rewrite)
        result.rewritten = reformat_ieee_reference_entries(doc, ref_indices);

    if (t.reference_hanging_indent_in && flags.fix_hang) {
        hang(entries, *t.reference_hanging_indent_in);
        result.hanging_applied = true;
    }

    // Numbers the text cites, and a list numbered in two forms, stay as they
    // are whether or not the numbering step was asked for: the comment says
    // why.
    if (t.reference_numbered && *t.reference_numbered) {
        result.numbering_mixed = mixed_numbering(entries);
        // A list in two forms gets none of the three numbering steps, and its count alone is
        // reported.
        if (result.numbering_mixed == 0 && flags.fix_number) {
            result.numbering_normalized = normalize_number_markers(entries);
            result.numbering_added = apply_reference_numbering(entries);
            result.list_labels_bracketed = bracket_list_labels(entries);
        }
    } else if (t.reference_numbered) {
        // For a target without numbers. A list that has none skips the search for citations, and
        // all the number fields stay at their defaults.
        if (const int numbered = numbered_entries(entries); numbered > 0) {
            const structure::NumberCitations cites =
                structure::find_number_citations(doc.paragraphs(), section_of(doc, ref_indices), entries.size());
            // Taking numbers off would leave the text's citations pointing at nothing. If 12
            // entries are numbered and the text cites any by number, all 12 keep theirs and
            // numbers_kept is 12.
            if (cites.cites()) {
                result.numbers_kept = numbered;
                result.number_citations = cites.total();
            } else if (flags.fix_number) {
                // Typed markers and Word's list numbering are removed by separate calls, and
                // either one having taken something off sets numbers_uncited.
                result.numbering_stripped = strip_reference_numbering(entries);
                result.list_numbering_removed = remove_list_numbering(entries);
                result.numbers_uncited = result.numbering_stripped + result.list_numbering_removed > 0;
            }
        }
    }

    // `font` is a view into the string held by `t`, so it must not outlive this call.
    std::optional<std::string_view> font;
    if (flags.fix_font && t.reference_font_family && !t.reference_font_family->empty())
        font = *t.reference_font_family;
    std::optional<double> size = flags.fix_size ? t.reference_size_pt : std::nullopt;
    if (size && *size == 0) size.reset();
    const std::optional<double> line = flags.fix_spacing ? t.reference_line_spacing : std::nullopt;
    // The entries are walked only if there is something to set; a line spacing of 0 on its own
    // does not start the pass.
    if (font || size || (line && *line != 0))
        for (const docx::Paragraph& para : entries)
            if (format_reference_entry(para, font, size, line)) ++result.entry_reformatted;

    const std::optional<double> before = flags.fix_sb ? t.reference_space_before_pt : std::nullopt;
    const std::optional<double> after = flags.fix_sa ? t.reference_space_after_pt : std::nullopt;
    // Here 0 pt does start the pass, because the test is for a value being given and not for its
    // size.
    if (before || after)
        for (const docx::Paragraph& para : entries)
            if (apply_entry_spacing(para, before, after)) ++result.entry_spacing_applied;
}

}  // namespace

// Each field goes in under its own name. A field added to the struct appears in the record only
// once it has a line here.
Map to_map(const ReferenceFormatResult& r) {
    Map m;
    m["hanging_applied"] = r.hanging_applied;
    m["numbering_added"] = r.numbering_added;
    m["numbering_normalized"] = r.numbering_normalized;
    m["numbering_stripped"] = r.numbering_stripped;
    m["rewritten"] = r.rewritten;
    m["entry_reformatted"] = r.entry_reformatted;
    m["entry_spacing_applied"] = r.entry_spacing_applied;
    m["heading_formatted"] = r.heading_formatted;
    m["heading_written"] = r.heading_written;
    m["new_page_applied"] = r.new_page_applied;
    m["list_labels_bracketed"] = r.list_labels_bracketed;
    m["list_numbering_removed"] = r.list_numbering_removed;
    m["reference_manager"] = r.reference_manager;
    m["numbers_kept"] = r.numbers_kept;
    m["number_citations"] = r.number_citations;
    m["numbers_uncited"] = r.numbers_uncited;
    m["numbering_mixed"] = r.numbering_mixed;
    m["heading_kept_with_next"] = r.heading_kept_with_next;
    m["under_entries_kept"] = r.under_entries_kept;
    m["group_headings_kept"] = r.group_headings_kept;
    return m;
}



// An empty list returns before the heading is looked at, so a heading with no entries under it
// stays as it is.
ReferenceFormatResult apply_reference_format(docx::Document& doc, const TargetProfile& t,
                                             const std::vector<int>& ref_indices, const ReferenceFlags& flags) {
    ReferenceFormatResult result;
    if (ref_indices.empty()) return result;
    std::vector<docx::Paragraph> entries;
    {
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        // at() throws for an index past the end, and for a negative one too, since the cast makes
        // it very large. This happens before any write, so the document is then unchanged.
        for (int i : ref_indices) entries.push_back(paras.at(static_cast<std::size_t>(i)));
    }

    result.reference_manager = locators::reference_manager_of(entries);
    // An empty name means that no reference manager owns the list. Otherwise the entries and their
    // counts are skipped, but the heading is still formatted below.
    if (result.reference_manager.empty()) {
        // Read before the entries are edited, so the counts describe the list as it came in.
        const structure::ReferenceSection section = section_of(doc, ref_indices);
        result.group_headings_kept = static_cast<int>(section.groups.size());
        // The group headings are counted among the continuations, so they are subtracted: 5
        // continuations with 2 groups leave 3 paragraphs under entries.
        result.under_entries_kept = static_cast<int>(section.continuations.size() - section.groups.size());
        format_entries(doc, t, ref_indices, entries, flags, result);
    }

    format_heading(doc, t, flags, result);
    return result;
}

}  // namespace mq::engine::fixer
