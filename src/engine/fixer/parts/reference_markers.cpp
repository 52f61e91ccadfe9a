/*
 * Edits the markers in front of reference entries in two separate ways: typed markers as text,
 * through drop_leading_chars and insert_prefix_run, and Word's list numbering as XML on the
 * numbering levels or the paragraphs. The text operations read all entry texts and run
 * typed_markers over the whole list before the first edit, because whether a number is a marker
 * depends on the list around it; the edits then follow by index. plan_markers counts from the
 * texts alone and changes nothing, so a rule changed in an operation has to change there too.
 */
#include "engine/fixer/parts/reference_markers.h"

#include <algorithm>
#include <unordered_set>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "docx/formats.h"
#include "docx/schema_order.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/parts/prefix_runs.h"
#include "engine/fixer/writers/indent_writes.h"
#include "engine/formatting/effective.h"
#include "engine/policy/entry_markers.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

using formatting::BRACKET_LIST_LABEL;

bool is_blank(std::string_view text) { return text::strip(text).empty(); }

std::string marker_text(std::string_view digits) { return "[" + std::string(digits) + "]"; }

std::vector<std::string> texts_of(const std::vector<docx::Paragraph>& entries) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const docx::Paragraph& p : entries) out.push_back(p.text());
    return out;
}

// The marker of a text that follows a marker, as the list would read it
// there: a bracket, or the number the list expects next.
bool second_marker(std::string_view rest, std::size_t count, std::int64_t expected, std::int64_t place) {
    // With ten entries, "1. 2. Smith" leaves "2. Smith" here, and 2 is the number after 1, so it
    // is a second marker. In "1. 7. Smith" at place 1 the plain 7 is neither the next number nor
    // the place, so it counts as text. A bracketed number needs only to be in range.
    const std::optional<LeadingMarker> m = policy::leading_marker(rest);
    // The test for less than 1 comes before the cast, since a negative number would turn into a
    // huge unsigned one.
    if (!m || m->number < 1 || static_cast<std::uint64_t>(m->number) > count) return false;
    return m->bracketed || m->number == expected || m->number == place;
}

// The w:numbering root above a level element.
Element numbering_root(Element e) {
    while (e && !e.is(w("numbering"))) e = e.parent();
    // Null when the walk passes the top without meeting w:numbering; the caller tests for that
    // before it looks for the w:num.
    return e;
}

Element num_of(const Element& root, const std::string& num_id) {
    for (const Element& n : root.children(w("num")))
        if (n.attr(w("numId")) == num_id) return n;
    return {};
}

// True when a body paragraph other than the entries draws from `num_id`.
bool shared_beyond(const std::vector<docx::Paragraph>& entries, const std::string& num_id) {
    std::unordered_set<Element> mine;
    for (const docx::Paragraph& p : entries) mine.insert(p.element());
    // Takes the first entry's parent as the body, so `entries` must not be empty; the one caller
    // asks from inside its loop over the entries.
    const Element body = entries.front().element().parent();
    for (const Element& p : body.children(w("p"))) {
        if (mine.contains(p)) continue;
        const std::optional<formatting::NumberingUse> use =
            formatting::numbering_use(docx::Paragraph(p, entries.front().part()));
        if (use && use->num_id == num_id) return true;
    }
    return false;
}

}  // namespace

namespace {

// Whether the typed marker of the entry at `place` (its rank among the
// non-blank entries) may come off: not while a second marker follows it.
bool strippable(const std::string& text, const LeadingMarker& m, std::size_t count, std::int64_t place) {
    // span_cp reaches past the white space behind the marker, whereas marker_cp stops at the
    // marker itself, so `rest` begins with whatever follows the gap.
    const std::string rest = text::slice(text, static_cast<std::int64_t>(m.span_cp));
    return !second_marker(rest, count, m.number + 1, place);
}

}  // namespace

MarkerPlan plan_markers(const std::vector<std::string>& texts, const std::vector<bool>& word_numbered) {
    const std::vector<std::optional<LeadingMarker>> markers = typed_markers(texts);
    MarkerPlan plan;
    std::int64_t place = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (is_blank(texts[i])) continue;
        // Blank entries take no place, so an empty paragraph between two references does not shift
        // the ranks after it. The upper limit handed to strippable is still the full size of the
        // list.
        ++place;
        const bool word = i < word_numbered.size() && word_numbered[i];
        if (word) ++plan.word_numbered;
        const std::optional<LeadingMarker>& m = markers[i];
        // Counted before the Word test because stripping also acts on Word-numbered entries. The
        // counts overlap: an entry "1. Smith" that Word does not number adds one to both `strip`
        // and `normalise`, so they cannot be summed into a number of entries.
        if (m && strippable(texts[i], *m, texts.size(), place)) ++plan.strip;
        if (word) continue;
        if (m && !m->bracketed) ++plan.normalise;
        if (!m) ++plan.number;
    }
    return plan;
}

bool word_numbered(const docx::Paragraph& para) { return formatting::drawn_list_label(para).has_value(); }

bool has_leading_number(std::optional<std::string_view> text) {
    return LEADING_NUMBER_RE->match(text.value_or("")).has_value();
}

std::set<std::int64_t> existing_numbers(const std::vector<docx::Paragraph>& entries) {
    std::set<std::int64_t> numbers;
    for (const std::optional<LeadingMarker>& m : typed_markers(texts_of(entries)))
        if (m && m->bracketed) numbers.insert(m->number);
    return numbers;
}

int normalize_number_markers(std::vector<docx::Paragraph>& entries) {
    const std::vector<std::string> texts = texts_of(entries);
    const std::vector<std::optional<LeadingMarker>> markers = typed_markers(texts);
    int count = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::optional<LeadingMarker>& m = markers[i];
        // Bracketed markers already have the wanted form, and an entry that Word numbers would
        // show two labels if its typed one were rewritten.
        if (!m || m->bracketed || word_numbered(entries[i])) continue;
        // A tab after the marker aligns the entries: it stays, and so does
        // everything after it.
        const bool tab_after = text::slice(texts[i], static_cast<std::int64_t>(m->marker_cp)).starts_with('\t');
        // "1. Smith" loses three characters, space included, and the new run brings "[1] " with
        // its own space. "1.\tSmith" loses only the two of "1.", and "[1]" goes in front of the
        // tab that stayed.
        const std::size_t cut = tab_after ? m->marker_cp : m->span_cp;
        // The old marker goes first: if it cannot be removed, nothing is inserted, and the entry
        // never carries both.
        if (!drop_leading_chars(entries[i], static_cast<std::int64_t>(cut))) continue;
        if (insert_prefix_run(entries[i], marker_text(m->digits) + (tab_after ? "" : " "))) ++count;
    }
    return count;
}

int apply_reference_numbering(std::vector<docx::Paragraph>& entries) {
    const std::vector<std::string> texts = texts_of(entries);
    const std::vector<std::optional<LeadingMarker>> markers = typed_markers(texts);
    // Only bracketed numbers are held back, so plain markers count here only once
    // normalize_number_markers has bracketed them.
    std::set<std::int64_t> reserved;
    for (const std::optional<LeadingMarker>& m : markers)
        if (m && m->bracketed) reserved.insert(m->number);
    int count = 0;
    // For entries marked [1], none, [3], none, the first gap skips 1 and takes 2; the second skips
    // 3 and takes 4. `next` never moves back, so new numbers rise down the list.
    std::int64_t next = 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (is_blank(texts[i]) || markers[i] || word_numbered(entries[i])) continue;
        while (reserved.count(next) != 0) ++next;
        if (insert_prefix_run(entries[i], marker_text(std::to_string(next)) + " ")) ++count;
        reserved.insert(next);
        ++next;
    }
    return count;
}

int strip_reference_numbering(std::vector<docx::Paragraph>& entries) {
    const std::vector<std::string> texts = texts_of(entries);
    const std::vector<std::optional<LeadingMarker>> markers = typed_markers(texts);
    int count = 0;
    std::int64_t place = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (is_blank(texts[i])) continue;
        // Advanced before the marker test, so that unmarked entries take a place too, as they do
        // in plan_markers.
        ++place;
        const std::optional<LeadingMarker>& m = markers[i];
        if (!m) continue;
        // A second marker right behind the first: which one is text cannot
        // be told, so neither goes.
        if (!strippable(texts[i], *m, texts.size(), place)) continue;
        if (drop_leading_chars(entries[i], static_cast<std::int64_t>(m->span_cp))) ++count;
    }
    return count;
}

int bracket_list_labels(std::vector<docx::Paragraph>& entries) {
    // One edit to a level relabels every entry that draws from it, so edits say nothing about the
    // number of entries changed. The labels are kept here and compared after the loop: five
    // entries on one level count as five.
    std::vector<std::optional<std::string>> before;
    for (const docx::Paragraph& para : entries) before.push_back(formatting::drawn_list_label(para));
    for (const docx::Paragraph& para : entries) {
        const std::optional<formatting::NumberingUse> use = formatting::numbering_use(para);
        if (!use) continue;
        const std::optional<std::string> label = use->level.child(w("lvlText")).attr(w("val"));
        if (!label || !formatting::is_plain_number_label(*label)) continue;
        if (use->level.child(w("numFmt")).attr(w("val")) == "bullet") continue;
        // A level override acts on all users of the w:num, so a list that other paragraphs also
        // draw from is left alone; otherwise their labels would turn into brackets as well.
        if (shared_beyond(entries, use->num_id)) continue;
        const Element root = numbering_root(use->level);
        Element num = root ? num_of(root, use->num_id) : Element();
        if (!num) continue;
        // An exception on one entry is swallowed so that the remaining entries still get their
        // turn; the comparison at the end counts only labels that did change.
        try {
            Element lvl = use->level;
            // A level that already sits in an override belongs to this w:num alone and can be
            // edited in place. One from the abstract numbering may serve other lists and is copied
            // first.
            if (!lvl.parent().is(w("lvlOverride"))) {
                // The list's own level in place of the shared one.
                Element over;
                // An override for this level may exist with just a start value; it is reused, so
                // that the w:num does not get two for the same w:ilvl.
                for (const Element& o : num.children(w("lvlOverride")))
                    if (o.attr(w("ilvl")) == use->ilvl) over = o;
                if (!over) {
                    over = num.append(num.make(w("lvlOverride")));
                    over.set_attr(w("ilvl"), use->ilvl);
                }
                // The copy carries the number format and indents along, so only the label text
                // will differ from the abstract level.
                lvl = over.append(use->level.deep_copy());
            }
            lvl.child(w("lvlText")).set_attr(w("val"), BRACKET_LIST_LABEL);
        } catch (const std::exception&) {
        }
    }
    int count = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (formatting::drawn_list_label(entries[i]) != before[i]) ++count;
    return count;
}

int remove_list_numbering(std::vector<docx::Paragraph>& entries) {
    int count = 0;
    for (const docx::Paragraph& para : entries) {
        const std::optional<formatting::NumberingUse> use = formatting::numbering_use(para);
        // Numbering that draws no label is left in place, since there is nothing visible to
        // remove.
        if (!use || !word_numbered(para)) continue;
        try {
            const docx::ParagraphFormat level(use->level);
            docx::ParagraphFormat own = para.format();
            // Both indents are read while the level still applies. The paragraph's own value wins,
            // each side judged by itself: with an own left indent but no own first-line indent,
            // only the level's first-line indent is carried over.
            const std::optional<docx::Emu> left = own.left_indent() ? std::nullopt : level.left_indent();
            const std::optional<docx::Emu> first = own.first_line_indent() ? std::nullopt : level.first_line_indent();
            Element ppr = own.get_or_add_ppr();
            Element num_pr = ppr.get_or_add(w("numPr"), docx::order::ppr());
            // The element is emptied and set to 0 instead of being deleted: without a w:numPr of
            // its own, the paragraph would fall back to any numbering its style gives.
            num_pr.clear_children();
            num_pr.append(num_pr.make(w("numId"))).set_attr(w("val"), "0");
            if (left) write_left_indent(para, *left);
            if (first) write_first_line_indent(para, *first);
        } catch (const std::exception&) {
            continue;
        }
        ++count;
    }
    return count;
}

}  // namespace mq::engine::fixer
