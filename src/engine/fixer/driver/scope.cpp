// Steps 7 to 11 of a fix: before any writer runs, decide once which
// paragraphs each body writer may change. Body formatting and heading
// formatting judge headings with the same set, so that neither undoes the
// other and a second fix of a fixed copy changes nothing.
//
// Sets hold paragraph elements (the same object for the whole fix); lists
// hold paragraph handles in document order. An index that comes from a
// locator or the profile is used only when it lies in the paragraph list.
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/regex.h"
#include "core/text.h"
#include "docx/units.h"
#include "engine/fixer/driver/fix_state.h"
#include "engine/fixer/parts/title_page_hold.h"
#include "engine/fixer/writers/padding.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/fixer/writers/running_text.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/list_continuation.h"
#include "engine/formatting/list_items.h"
#include "engine/formatting/section_lines.h"
#include "engine/formatting/structural_map.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/tab_indent.h"
#include "engine/formatting/typed_headings.h"
#include "engine/formatting/typed_lists.h"
#include "engine/locators/captions.h"
#include "engine/locators/front_matter.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/reference_tests.h"
#include "engine/locators/typed_running_head.h"
#include "engine/structure/abstract_section.h"
#include "engine/structure/abstract_titles.h"
#include "engine/structure/cover.h"
#include "engine/structure/reference_section.h"
#include "engine/structure/title_page.h"
#include "engine/structure/title_page_block.h"

namespace mq::engine::fixer::detail {

namespace {

// "Abstract—This paper …", "Abstract: …": an abstract set run in, its label
// and its text in one paragraph, as IEEE papers open. It is set flush, as
// its label shows where it begins; no guide indents it.
const LazyRegex RUN_IN_ABSTRACT{R"(^\s*abstract\s*[\x{2014}\x{2013}:]\s*\S)", RegexFlag::ignorecase};

bool opens_run_in_abstract(const docx::Paragraph& p) {
    try {
        return RUN_IN_ABSTRACT->search(p.text()).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// Whether the paragraph anchors a shape placed against the page or its
// margins (DrawingML or VML), rather than one that flows with its line.
bool anchors_page_shape(const docx::Element& p) {
    const auto on_page = [](const std::string& from) {
        return from == "page" || from == "margin" || from == "topMargin" || from == "bottomMargin" ||
               from == "leftMargin" || from == "rightMargin";
    };
    for (const docx::Element& anchor : p.descendants(docx::QName{docx::ns::wp, "anchor"}))
        for (const char* axis : {"positionV", "positionH"})
            if (on_page(anchor.child(docx::QName{docx::ns::wp, axis}).attr(docx::QName{"", "relativeFrom"}).value_or("")))
                return true;
    for (const docx::Element& e : p.descendants(docx::w("pict")))
        for (const docx::Element& shape : e.children()) {
            const std::string style = shape.attr(docx::QName{"", "style"}).value_or("");
            if (style.find("position:absolute") != std::string::npos &&
                (style.find("mso-position-vertical-relative:page") != std::string::npos ||
                 style.find("mso-position-vertical-relative:margin") != std::string::npos))
                return true;
        }
    return false;
}

// A paragraph of running text: longer than the line or two a cover's
// title or label sets beside its shapes.
constexpr std::size_t MOST_COVER_LINE_CHARS = 150;

// The lines of the first page that anchor shapes placed on the page. A
// paragraph of running text that anchors one is text like any other: it
// takes the body's look.
ElementSet first_page_anchors(const Paras& paras) {
    ElementSet out;
    // Most papers anchor no shape to the page at all: then where their
    // first page ends need not be found.
    const bool anchors_any = std::any_of(paras.begin(), paras.end(), [](const docx::Paragraph& p) {
        try {
            return anchors_page_shape(p.element());
        } catch (const std::exception&) {
            return false;
        }
    });
    if (!anchors_any) return out;
    for (const docx::Paragraph& p : paras) {
        try {
            if (locators::breaks_page_before(p) && !out.empty()) break;
            if (anchors_page_shape(p.element()) && text::length(text::strip(p.text())) <= MOST_COVER_LINE_CHARS)
                out.insert(p.element());
            if (locators::breaks_page_after(p)) break;
        } catch (const std::exception&) {
        }
    }
    return out;
}

// The element of paragraph `index`, when the index is in range.
void add_element_at(const Paras& paras, long long index, ElementSet& into) {
    if (index >= 0 && index < static_cast<long long>(paras.size()))
        into.insert(paras[static_cast<std::size_t>(index)].element());
}

Paras without(const Paras& paras, const ElementSet& leave_out) {
    Paras out;
    for (const docx::Paragraph& p : paras)
        if (!leave_out.count(p.element())) out.push_back(p);
    return out;
}

// A block quote by the profile: quoted, not already near 0.5 inch.
bool quote_candidate_counts(const BlockQuoteCandidate& c) {
    if (!c.has_quote) return false;
    return !c.left_indent_in || std::fabs(*c.left_indent_in - 0.5) > 0.15;
}

// A long paragraph drawn as a block: its left edge at least a third of an
// inch in, its first line neither further in nor hanging.
bool drawn_as_block(const docx::Paragraph& para) {
    constexpr docx::Emu least_left = docx::EMU_PER_INCH / 3, most_first = docx::EMU_PER_INCH / 20;
    try {
        const docx::Emu left = formatting::effective_left_indent(para).value_or(0);
        const docx::Emu first = formatting::effective_first_line_indent(para).value_or(0);
        return left >= least_left && first >= 0 && first <= most_first && !formatting::draws_list_label(para);
    } catch (const std::exception&) {
        return false;
    }
}

// The long paragraphs drawn as a block among body text that is not: block
// quotations as the author set them, quoted or not (APA and MLA set them
// without marks). They keep their indent, as one already at half an inch
// does: it sits where a block quotation belongs. Where most of the text is
// drawn so, it is the body's indent that is off, and nothing is kept.
void keep_drawn_blocks(FixState& s, const Paras& paras) {
    const DocumentProfile* prof = s.profile();
    if (!prof) return;
    std::size_t text_paras = 0, drawn_blocks = 0;
    for (const docx::Paragraph& p : s.body_only)
        if (!text::strip(p.text()).empty()) {
            ++text_paras;
            if (drawn_as_block(p)) ++drawn_blocks;
        }
    if (drawn_blocks == 0 || drawn_blocks * 2 >= text_paras) return;
    for (const BlockQuoteCandidate& c : prof->block_quote_candidates)
        if (c.idx >= 0 && c.idx < static_cast<int>(paras.size()) &&
            drawn_as_block(paras[static_cast<std::size_t>(c.idx)]))
            add_element_at(paras, c.idx, s.indent_exempt_ps);
}

}  // namespace

void locate_title_page(FixState& s) {
    s.tp_ps.clear();
    s.front_matter_ps.clear();
    s.tp_title = {};
    s.title_again = {};
    s.tp_page_fitted = false;
    s.tp_page_share = 1.0;
    s.cover_ps.clear();
    if (const std::optional<structure::Cover> cover = structure::read_cover(s.document())) {
        const Paras paras = s.document().paragraphs();
        for (int i = 0; i <= cover->last; ++i) add_element_at(paras, i, s.cover_ps);
    }
    s.front_matter_end = {};
    std::optional<structure::FrontMatterSpan> span;
    try {
        span = structure::read_front_matter_span(s.document());
    } catch (const std::exception&) {
        span.reset();
    }
    std::optional<structure::TitlePageLocation> loc = structure::detect_title_page(s.document());
    // The byline the paper opens with, and the title over it, keep their
    // own look where no title page holds them: they are no headings and no
    // body text.
    if (!loc) {
        const Paras all = s.document().paragraphs();
        for (const docx::Element& e : formatting::opening_front_lines(all)) s.front_matter_ps.insert(e);
        // The byline centred under an MLA title ("By Jane Doe") is the
        // title's, no text.
        if (const DocumentProfile* prof = s.profile(); prof && prof->mla_title_index && prof->mla_title_certain) {
            const std::size_t next = locators::next_text_paragraph(all, static_cast<std::size_t>(*prof->mla_title_index) + 1);
            if (next < all.size() && formatting::effective_alignment(all[next]) == docx::Align::Center &&
                structure::reads_as_signed_name(text::strip(all[next].text())))
                s.front_matter_ps.insert(all[next].element());
        }
    }
    if (span) {
        const Paras all = s.document().paragraphs();
        if (span->last >= 0 && span->last < static_cast<int>(all.size()))
            s.front_matter_end = all[static_cast<std::size_t>(span->last)].element();
        // Without a title page, the title and the byline under it keep their
        // own alignment and first-line indent (the text's spacing they take).
        if (!loc)
            for (int i = span->first; i <= span->last; ++i) add_element_at(all, i, s.front_matter_ps);
    }
    // After a cover, the titles over the abstracts are the paper's: no
    // headings and no text, they keep the look their author gave them.
    if (!loc) {
        const Paras all = s.document().paragraphs();
        for (int i : structure::titles_over_abstracts(s.document())) add_element_at(all, i, s.front_matter_ps);
    }
    if (!loc) return;
    const Paras paras = s.document().paragraphs();
    if (loc->title >= 0 && loc->title < static_cast<int>(paras.size()))
        s.tp_title = paras[static_cast<std::size_t>(loc->title)].element();
    add_element_at(paras, loc->title, s.tp_ps);
    for (int i : loc->authors) add_element_at(paras, i, s.tp_ps);
    // The whole front matter keeps its own look: its notes, addresses and
    // counts are no body text.
    if (const std::optional<structure::TitlePageBlock> block = structure::read_title_page_block(paras, *loc))
        if (const std::optional<int> again = structure::title_said_again(paras, *block))
            s.title_again = paras[static_cast<std::size_t>(*again)].element();
    const structure::FrontMatterSpan block = structure::title_block_span(paras, *loc);
    for (int i = block.first; i <= block.last; ++i) add_element_at(paras, i, s.tp_block_ps);
    const std::optional<TitlePageSpan> page = title_page_span(s.document());
    // A page the author ended by a break was drawn whole: within the
    // estimate's own error it fitted, and the copy's page is measured by
    // the share the author's read at.
    const double share = page ? title_page_share(paras, *page) : 0.0;
    s.tp_page_fitted = page && share <= 1.0 + locators::FLOW_ERROR_SHARE;
    s.tp_page_share = std::max(1.0, share);
}

void exclude_from_heading_detection(FixState& s) {
    // No line of the title page, or of the front matter over the text where
    // there is none, heads the text: an "Author Note" label set in a heading
    // style is the note's, and keeps its own look.
    s.heading_exclude_ps = s.tp_ps;
    s.heading_exclude_ps.insert(s.tp_block_ps.begin(), s.tp_block_ps.end());
    s.heading_exclude_ps.insert(s.front_matter_ps.begin(), s.front_matter_ps.end());
    s.heading_exclude_ps.insert(s.cover_ps.begin(), s.cover_ps.end());
    if (s.title_again) s.heading_exclude_ps.insert(s.title_again);
    // The MLA title over its heading block is the paper's title, whatever
    // style sets it.
    if (const DocumentProfile* prof = s.profile(); prof && prof->mla_title_index && prof->mla_title_certain)
        add_element_at(s.document().paragraphs(), *prof->mla_title_index, s.heading_exclude_ps);
    const Paras paras = s.document().paragraphs();
    // The abstract's keywords label, set as a heading over its terms or not,
    // and the terms are the abstract's: no heading of the text.
    try {
        const structure::AbstractSection abs = structure::find_abstract_section(paras);
        for (int i : locators::keywords_line_of(paras, abs.body)) add_element_at(paras, i, s.heading_exclude_ps);
        // The abstract in the paper's other language: its text and its
        // keywords are no headings either.
        const structure::AbstractSection other = structure::find_other_abstract(paras);
        for (int i : other.body)
            if (i != other.heading) add_element_at(paras, i, s.heading_exclude_ps);
    } catch (const std::exception&) {
    }
    if (s.ref_indices.empty()) return;
    for (int i : s.ref_indices) add_element_at(paras, i, s.heading_exclude_ps);
    std::optional<structure::ReferenceSection> section;
    try {
        section = structure::find_reference_section(paras);
    } catch (const std::exception&) {
    }
    if (!section) return;
    // A group heading inside the list ("Part 2: Primary Sources") is the
    // list's, as the check reads it: no heading of the text.
    for (int i : section->groups) add_element_at(paras, i, s.heading_exclude_ps);
    // The reference step owns the heading when the target formats it.
    if ((s.target.reference_heading_bold || s.target.reference_heading_centered) && section->heading)
        add_element_at(paras, *section->heading, s.heading_exclude_ps);
}

void assign_levels(FixState& s) {
    s.level_map.clear();
    if (s.callees.assign_heading_levels)
        s.level_map = s.callees.assign_heading_levels(s.document(), s.target, s.heading_exclude_ps);
    if (s.level_map.empty()) {
        s.heading_ps.reset();
        return;
    }
    s.heading_ps.emplace();
    // A run-in heading's paragraph is text: the body writers set it as the
    // text around it, and the heading writer its opening's runs alone.
    for (const auto& [element, level] : s.level_map)
        if (!level.run_in) s.heading_ps->insert(element);
}

void select_body(FixState& s) {
    const ElementSet* heading_ps = s.heading_ps ? &*s.heading_ps : nullptr;
    if (s.callees.select_paragraphs) {
        s.no_heading = s.callees.select_paragraphs(s.document(), s.ref_set, true, heading_ps);
        s.body_only = s.callees.select_paragraphs(s.document(), s.ref_set, false, heading_ps);
    }
    // A cover keeps its layout, alignment and spacing; so do the lines set
    // against the shapes a first page draws.
    s.no_heading = without(s.no_heading, s.cover_ps);
    s.body_only = without(s.body_only, s.cover_ps);
    // A title page's line in a heading style (its "Author Note" label), or
    // one of the front matter under the title where there is no title page,
    // is no heading of the text and no body text: it keeps its own look.
    {
        ElementSet styled;
        bool under_title = false;
        for (const docx::Paragraph& p : s.document().paragraphs()) {
            const bool front = s.tp_block_ps.count(p.element()) || s.front_matter_ps.count(p.element());
            if (front && !s.tp_ps.count(p.element()) && under_title && formatting::heading_level(p))
                styled.insert(p.element());
            under_title = under_title || (front && !text::strip(p.text()).empty());
        }
        // So is a title over an abstract after a cover, in whatever style.
        const Paras all = s.document().paragraphs();
        for (int i : structure::titles_over_abstracts(s.document())) add_element_at(all, i, styled);
        s.no_heading = without(s.no_heading, styled);
        s.body_only = without(s.body_only, styled);
    }
    s.page_anchor_ps = first_page_anchors(s.document().paragraphs());
    s.no_heading = without(s.no_heading, s.page_anchor_ps);
    s.body_only = without(s.body_only, s.page_anchor_ps);
    // A list that a reference manager makes is rebuilt by it on its next
    // refresh: the body writers leave its entries as they are, as the
    // reference step does.
    {
        const Paras all = s.document().paragraphs();
        Paras entries;
        ElementSet entry_set;
        for (int i : s.ref_indices)
            if (i >= 0 && static_cast<std::size_t>(i) < all.size()) {
                entries.push_back(all[static_cast<std::size_t>(i)]);
                entry_set.insert(all[static_cast<std::size_t>(i)].element());
            }
        if (!entries.empty() && !locators::reference_manager_of(entries).empty()) s.no_heading = without(s.no_heading, entry_set);
    }
    // Body alignment passes over the title page block and the reference
    // heading: both are centred by their own rules (and their own steps),
    // and left-aligning them would make a correct paper fail its check.
    ElementSet own_alignment = s.tp_ps;
    own_alignment.insert(s.tp_block_ps.begin(), s.tp_block_ps.end());
    if (s.title_again) own_alignment.insert(s.title_again);
    own_alignment.insert(s.front_matter_ps.begin(), s.front_matter_ps.end());
    const Paras paras = s.document().paragraphs();
    for (int i : s.ref_set)
        if (std::find(s.ref_indices.begin(), s.ref_indices.end(), i) == s.ref_indices.end())
            add_element_at(paras, i, own_alignment);
    s.align_targets = without(s.no_heading, own_alignment);

    // Lines the author centred as structure keep their centring, unless most
    // of the body is centred: then the body was centred by mistake and is set.
    // The body here is its running text: the paragraphs too long for a line.
    std::size_t running = 0, centred = 0;
    for (const docx::Paragraph& p : s.no_heading) {
        if (text::length(text::strip(p.text())) < SHORT_CENTRED_CHARS) continue;
        ++running;
        centred += is_centred(p) ? 1 : 0;
    }
    const bool body_mostly_centred = centred * 2 > running;
    s.centred_ps.clear();
    for (const docx::Paragraph& p : s.no_heading)
        if (keeps_own_centring(p, body_mostly_centred)) s.centred_ps.insert(p.element());
    s.align_targets = without(s.align_targets, s.centred_ps);
    s.right_aligned_ps.clear();
    for (const docx::Paragraph& p : s.no_heading)
        if (keeps_own_right_alignment(p)) s.right_aligned_ps.insert(p.element());
    s.align_targets = without(s.align_targets, s.right_aligned_ps);
}

void gather_exemptions(FixState& s) {
    const Paras paras = s.document().paragraphs();

    // 0. The pages begun by padding, as the author left them (the title
    // page keeps its own break, and the cover is left as it is).
    s.padded_page_starts.clear();
    for (const docx::Paragraph& p : headings_paged_by_padding(s.document()))
        if (!s.cover_ps.count(p.element()) && !s.tp_block_ps.count(p.element()) && !s.tp_ps.count(p.element()))
            s.padded_page_starts.push_back(p.element());

    // 1. The abstract body; its keywords line keeps the body indent.
    if (s.callees.abstract_body_indices)
        for (int i : s.callees.abstract_body_indices(s.document())) add_element_at(paras, i, s.abstract_ps);

    // 2. Block quotes, by style and by the profile's candidates.
    if (s.callees.is_block_quote)
        for (const docx::Paragraph& p : s.body_only)
            if (s.callees.is_block_quote(p)) s.quote_ps.insert(p.element());
    if (const DocumentProfile* prof = s.profile())
        for (const BlockQuoteCandidate& c : prof->block_quote_candidates)
            if (quote_candidate_counts(c)) add_element_at(paras, c.idx, s.quote_ps);

    // 3. What keeps its own first-line indent and paragraph spacing.
    s.indent_exempt_ps = s.tp_ps;
    s.indent_exempt_ps.insert(s.tp_block_ps.begin(), s.tp_block_ps.end());
    s.indent_exempt_ps.insert(s.abstract_ps.begin(), s.abstract_ps.end());
    s.indent_exempt_ps.insert(s.quote_ps.begin(), s.quote_ps.end());
    keep_drawn_blocks(s, paras);

    // 4. An "Abstract" heading that is a plain paragraph. It keeps its own
    // alignment too: the abstract step owns it, and the body alignment would
    // otherwise un-centre a heading that was right.
    try {
        if (s.callees.abstract_section) {
            structure::AbstractSection abs = s.callees.abstract_section(s.document());
            if (abs.heading) {
                ElementSet heading;
                add_element_at(paras, *abs.heading, heading);
                s.indent_exempt_ps.insert(heading.begin(), heading.end());
                s.align_targets = without(s.align_targets, heading);
            }
        }
    } catch (const std::exception&) {
    }

    // 4b. The abstract in the paper's other language is left as its author
    // set it: its heading and text keep their own indent and alignment.
    try {
        const structure::AbstractSection other = structure::find_other_abstract(paras);
        ElementSet left;
        if (other.heading) add_element_at(paras, *other.heading, left);
        for (int i : other.body) add_element_at(paras, i, left);
        s.indent_exempt_ps.insert(left.begin(), left.end());
        s.align_targets = without(s.align_targets, left);
    } catch (const std::exception&) {
    }

    // 5. The contents heading.
    try {
        if (s.callees.toc_heading_paragraph)
            if (std::optional<docx::Paragraph> toc = s.callees.toc_heading_paragraph(s.document()))
                s.indent_exempt_ps.insert(toc->element());
    } catch (const std::exception&) {
    }

    // 6. Numbered section-heading lines the heading test did not take.
    for (const docx::Paragraph& p : s.body_only) {
        try {
            if (formatting::is_section_heading_line(p)) s.indent_exempt_ps.insert(p.element());
        } catch (const std::exception&) {
        }
    }

    // 6b. A page's header line typed into the body (a paper converted from
    // PDF): it stands where the header does, so it keeps the spacing and
    // the indent that place it there.
    s.typed_head_ps.clear();
    for (const docx::Paragraph& p : s.body_only)
        if (locators::is_typed_running_head(p)) s.typed_head_ps.insert(p.element());
    s.indent_exempt_ps.insert(s.typed_head_ps.begin(), s.typed_head_ps.end());

    // 7.
    s.indent_targets = without(s.body_only, s.indent_exempt_ps);

    // 8. Paragraphs directly before and after a body-level table.
    try {
        std::vector<docx::Element> seq;
        for (const docx::Element& e : s.document().body_children())
            if (e.is(docx::w("p")) || e.is(docx::w("tbl"))) seq.push_back(e);
        ElementSet adjacent;
        for (std::size_t i = 0; i < seq.size(); ++i) {
            if (!seq[i].is(docx::w("tbl"))) continue;
            if (i > 0 && seq[i - 1].is(docx::w("p"))) adjacent.insert(seq[i - 1]);
            if (i + 1 < seq.size() && seq[i + 1].is(docx::w("p"))) adjacent.insert(seq[i + 1]);
        }
        if (!adjacent.empty()) {
            Paras filtered = without(s.indent_targets, adjacent);
            s.tbl_adj_ps = std::move(adjacent);
            s.indent_targets = std::move(filtered);
        }
    } catch (const std::exception&) {
    }

    // 9. Who takes the body first-line indent, and the centred lines that
    // take none. A caption ("Table 1", "Figure 2. Layout") sits flush left as
    // its guide sets it. A list item takes no indent at all: its hanging indent is
    // how Word draws its label; nor does a further paragraph of an item,
    // standing under its text. A line that begins with a tab or spaces is
    // already drawn indented, and one that lays out columns with tabs would have
    // them align to other stops. The check's body indent reading leaves
    // these out the same way. And a heading typed as a plain paragraph
    // ("Introduction:" in bold between two paragraphs, as the check's
    // heading reading finds it) stays where its author set it, as headings
    // do.
    ElementSet typed_headings;
    try {
        // Never a heading: what the heading detection leaves out, and the
        // abstract and its keywords line, which the abstract step owns.
        ElementSet not_headings = s.heading_exclude_ps;
        not_headings.insert(s.abstract_ps.begin(), s.abstract_ps.end());
        // The paper's title, also where no title page holds it, as the
        // check reads it: a heading typed right under it is one like the
        // others.
        if (s.tp_title) not_headings.insert(s.tp_title);
        if (s.title_again) not_headings.insert(s.title_again);
        if (const DocumentProfile* prof = s.profile(); prof && prof->doc_title_index)
            add_element_at(paras, *prof->doc_title_index, not_headings);
        std::vector<std::string> texts;
        texts.reserve(paras.size());
        for (const docx::Paragraph& p : paras) texts.push_back(text::strip(p.text()));
        for (std::size_t i : formatting::typed_heading_lines(
                 paras, not_headings, [&](std::size_t k) -> const std::string& { return texts[k]; },
                 [&](std::size_t k) { return formatting::heading_level(paras[k]).has_value(); }))
            if (!locators::is_keywords_line(paras[i])) typed_headings.insert(paras[i].element());
    } catch (const std::exception&) {
    }
    s.list_continuation_ps.clear();
    const std::vector<bool> continues_list = formatting::list_continuations(paras);
    for (std::size_t i = 0; i < paras.size(); ++i)
        if (continues_list[i]) s.list_continuation_ps.insert(paras[i].element());
    auto in_list = [&](const docx::Paragraph& p) {
        return formatting::draws_list_label(p) || formatting::is_hanging_entry(p) ||
               s.list_continuation_ps.count(p.element()) > 0;
    };
    // Only running text takes the body's first-line indent: the paper's
    // title and the lines that open it, typed lists of notes or entries, a
    // drawing's anchor, a drop cap and the paragraph it opens, a paragraph
    // that goes on with the sentence above, a short line whose sentence
    // goes on in the paragraph under it, one whose first line typed
    // spaces already draw in, and one set in further than the body stands
    // keep theirs.
    ElementSet not_running = typed_headings;
    if (s.tp_title) not_running.insert(s.tp_title);
    if (s.title_again) not_running.insert(s.title_again);
    if (const DocumentProfile* prof = s.profile()) {
        if (prof->doc_title_index) add_element_at(paras, *prof->doc_title_index, not_running);
        // The MLA title is read as a title only when it stands centred.
        if (prof->mla_title_index && prof->mla_title_certain)
            add_element_at(paras, *prof->mla_title_index, not_running);
    }
    {
        const std::vector<bool> entries = locators::typed_entry_lines(paras);
        const std::vector<bool> opening = locators::opening_lines(paras);
        const std::vector<bool> drawn_apart = locators::drawn_apart_lines(paras);
        const std::vector<bool> broken_off = locators::broken_off_lines(paras);
        for (std::size_t i = 0; i < paras.size(); ++i)
            if (entries[i] || opening[i] || drawn_apart[i] || broken_off[i]) not_running.insert(paras[i].element());
    }
    // An abstract whose end nothing marks keeps its first paragraph as its
    // author set it: the guide sets an abstract apart from the text.
    try {
        if (const std::optional<int> opening = structure::unclosed_abstract_opening(paras))
            add_element_at(paras, *opening, not_running);
    } catch (const std::exception&) {
    }
    // A paragraph set in further than the body stands (the margin, or a
    // left indent the whole body shares) keeps its own edge.
    const docx::Emu body_left = locators::body_left_indent(s.indent_targets);
    // A running paragraph its author indented with a leading tab keeps the
    // tab: the tab is its indent, drawn to where the indent should start.
    s.first_line_targets.clear();
    s.tab_led_targets.clear();
    s.tab_led_items.clear();
    ElementSet typed_items;
    {
        // The list reading the heading levels asked of the same list holds
        // the typed levels already.
        std::vector<std::optional<int>> typed;
        try {
            typed = formatting::read_lists(paras).typed_level;
        } catch (const std::exception&) {
            typed = formatting::typed_list_levels(paras);
        }
        for (std::size_t i = 0; i < paras.size(); ++i)
            if (typed[i]) typed_items.insert(paras[i].element());
    }
    // The targets are of the body the selection read, and its right-set
    // lines are known.
    for (const docx::Paragraph& p : s.indent_targets) {
        // A list item typed after a tab hangs from it, whichever reading of
        // the running text keeps its first line as its author set it, and
        // whatever tabs its text holds further on (they reach the stops
        // they reached: the hanging indent moves only its wrapped lines).
        if (typed_items.count(p.element()) && formatting::begins_with_tab(p) && !s.centred_ps.count(p.element()) &&
            !s.right_aligned_ps.count(p.element()) && !s.front_matter_ps.count(p.element()) && !in_list(p) &&
            !locators::is_caption_paragraph(p)) {
            s.tab_led_items.push_back(p);
            continue;
        }
        if (s.centred_ps.count(p.element()) || s.right_aligned_ps.count(p.element()) || s.front_matter_ps.count(p.element()) ||
            formatting::lays_out_with_tabs(p) || in_list(p) || locators::is_caption_paragraph(p) ||
            not_running.count(p.element()) || locators::continues_a_sentence(p) || opens_run_in_abstract(p) ||
            locators::sets_in_from_the_body(p, body_left))
            continue;
        (formatting::begins_with_tab(p) ? s.tab_led_targets : s.first_line_targets).push_back(p);
    }
    s.centred_indent_targets.clear();
    for (const docx::Paragraph& p : s.body_only)
        if (s.centred_ps.count(p.element()) && !s.quote_ps.count(p.element()) && !in_list(p))
            s.centred_indent_targets.push_back(p);
    // Centred title-page lines take none either, whatever step centres them.
    for (const docx::Paragraph& p : paras)
        if ((s.tp_ps.count(p.element()) || s.tp_block_ps.count(p.element())) && is_centred(p) &&
            !text::strip(p.text()).empty())
            s.centred_indent_targets.push_back(p);
}

}  // namespace mq::engine::fixer::detail
