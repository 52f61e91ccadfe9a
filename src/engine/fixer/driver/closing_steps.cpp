// Steps 21 to 27 of a fix: headings, the title-page format and the gap
// around tables; then the summary comment at both ends of the paper, the
// comment on the reference list, the completion of the summary, and saving.
// Nothing is caught here: an error ends the fix before anything is saved.
#include <algorithm>
#include <array>
#include <cerrno>
#include <exception>
#include <string>

#include "core/errors.h"
#include "core/text.h"
#include "engine/comments/comments.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/driver/fix_state.h"
#include "engine/fixer/driver/fix_summary.h"
#include "engine/fixer/driver/summary_text.h"
#include "engine/fixer/common/labels.h"
#include "engine/fixer/parts/page_breaks.h"
#include "engine/fixer/writers/page_number.h"
#include "engine/fixer/parts/title_page_hold.h"
#include "engine/fixer/writers/boxed_floats.h"
#include "engine/fixer/writers/break_tails.h"
#include "engine/fixer/writers/column_fit.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "engine/fixer/writers/padding.h"
#include "engine/fixer/writers/picture_apart.h"
#include "engine/fixer/writers/picture_inline.h"
#include "engine/fixer/writers/picture_line.h"
#include "engine/fixer/writers/picture_room.h"
#include "engine/fixer/writers/picture_wrap.h"
#include "engine/specs/lookup.h"
#include "engine/structure/abstract_section.h"
#include "engine/structure/reference_section.h"

namespace mq::engine::fixer {

namespace {

// "Could not write output file: <cause>", an OS error with the cause kept.
class OutputWriteError : public OSError {
public:
    OutputWriteError(int err, std::string filename, const std::string& cause_text, std::exception_ptr cause)
        : OSError(err, std::move(filename), "Could not write output file: " + cause_text), cause_(std::move(cause)) {}
    const std::exception_ptr& cause() const noexcept { return cause_; }

private:
    std::exception_ptr cause_;
};

// A record's count, a missing key or a non-number counting as 0.
std::int64_t count_of(const mq::Map& record, std::string_view key) {
    const mq::Value* v = record.find(key);
    if (!v) return 0;
    if (auto n = v->as_number(true)) return static_cast<std::int64_t>(*n);
    return 0;
}

bool reference_style_set(const Target& t) { return t.reference_style && !t.reference_style->empty(); }

}  // namespace

docx::Paragraph last_meaningful_paragraph(const docx::Document& doc) {
    const Paras paras = doc.paragraphs();
    for (auto it = paras.rbegin(); it != paras.rend(); ++it)
        if (!text::strip(it->text()).empty()) return *it;
    return paras.empty() ? docx::Paragraph() : paras.back();
}

namespace detail {

void leave_undone(FixState& s, std::string_view dimension, std::string_view reason) {
    mq::Value& notes = s.applied[LEFT_UNDONE];
    if (!notes.is_map()) notes = mq::Map();
    (*notes.as_map())[dimension] = std::string(reason);
}

bool record_flag(const mq::Map& record, std::string_view key) {
    const mq::Value* v = record.find(key);
    return v && v->truthy();
}

std::optional<docx::Paragraph> paragraph_at(const docx::Document& doc, long long index) {
    const Paras paras = doc.paragraphs();
    if (index < 0 || index >= static_cast<long long>(paras.size())) return std::nullopt;
    return paras[static_cast<std::size_t>(index)];
}

// The abstract heading is the abstract writer's wherever the target rules
// its look: the heading formatter leaves it, or each fix would set it by
// the level its style gives it and the next fix back by the abstract rule.
HeadingLevelMap without_ruled_abstract_heading(FixState& s) {
    HeadingLevelMap map = s.level_map;
    const bool baseline = specs::spec_is_baseline(s.target);
    const auto ruled = [&](const auto& own, const auto& guide) { return own.has_value() || (baseline && guide); };
    if (!ruled(s.target.abstract_heading_alignment, s.spec->abstract_heading_alignment) &&
        !ruled(s.target.abstract_heading_bold, s.spec->abstract_heading_bold) &&
        !ruled(s.target.abstract_heading_italic, s.spec->abstract_heading_italic))
        return map;
    const Paras paras = s.document().paragraphs();
    const structure::AbstractSection loc = structure::find_abstract_section(paras);
    if (!loc.heading || structure::abstract_is_run_in(loc) || *loc.heading < 0 ||
        static_cast<std::size_t>(*loc.heading) >= paras.size())
        return map;
    const docx::Element heading = paras[static_cast<std::size_t>(*loc.heading)].element();
    std::erase_if(map, [&](const auto& entry) { return entry.first == heading; });
    return map;
}

void fix_headings(FixState& s) {
    s.head_info = heading_default_record();
    if (s.wants("heading") && s.heading_reported && s.callees.apply_heading_format)
        s.head_info = s.callees.apply_heading_format(s.document(), s.target, *s.spec, without_ruled_abstract_heading(s),
                                                     s.heading_only_levels);
    record_heading_step(s.summary, s.head_info);
}

namespace {

// A cover that opens the paper in place of a title page is left as it is
// where the guide has a title-page rule (the check said it does not
// apply); its first line says so.
void comment_cover_left(FixState& s) {
    const DocumentProfile* prof = s.profile();
    if (!prof || !prof->title_page_cover || !s.findings || !s.callees.add_comment) return;
    const bool ruled = std::any_of(s.findings->begin(), s.findings->end(),
                                   [](const Finding& f) { return f.dimension == "title_page"; });
    if (!ruled) return;
    // On its first line with text, else on its first paragraph.
    std::optional<docx::Paragraph> anchor;
    for (const docx::Paragraph& p : s.document().paragraphs()) {
        if (!s.cover_ps.count(p.element())) break;
        if (!anchor) anchor = p;
        if (!text::strip(p.text()).empty()) {
            anchor = p;
            break;
        }
    }
    if (!anchor) return;
    s.callees.add_comment(s.document(), *anchor,
                          "Cover left as it is: the paper opens with " + *prof->title_page_cover +
                              ", not a paper's title page, so the title-page format of " + spec_label(s.spec) +
                              " does not apply; its layout, alignment, spacing and table borders are kept.");
    ++s.extra_comments;
}

}  // namespace

void fix_title_page_format(FixState& s) {
    s.tp_info = title_page_default_record();
    if (s.wants("title_page") && s.callees.apply_title_page_format)
        s.tp_info = s.callees.apply_title_page_format(s.document(), s.target, *s.spec, s.profile());
    record_title_page_step(s.summary, s.tp_info);
    comment_cover_left(s);
}

void keep_title_page_on_its_page(FixState& s) {
    if (!s.tp_page_fitted) return;
    const TitlePageHeld held = hold_title_page(s.document(), s.tp_page_share);
    if (!held.changed()) return;
    mq::Map record;
    record["empties_removed"] = held.empties_removed;
    record["picture_scaled"] = held.picture_scaled;
    s.applied["title_page_held"] = std::move(record);
    if (!s.callees.add_comment || !s.tp_title || !s.tp_title.parent()) return;
    std::vector<std::string> what;
    if (held.empties_removed > 0)
        what.push_back(held.empties_removed == 1 ? "1 empty paragraph between its parts was taken out"
                                                 : std::to_string(held.empties_removed) +
                                                       " empty paragraphs between its parts were taken out");
    if (held.picture_scaled) what.push_back("its picture was made smaller, its proportions kept");
    s.callees.add_comment(s.document(), docx::Paragraph(s.tp_title, &s.document().main_part()),
                          "Title page held to its page: with the new page setup and spacing its lines no longer "
                          "fitted above the page break after it, so " +
                              text::join(what, " and ") + ", and none of it runs onto the next page alone.");
    ++s.extra_comments;
}

void fix_table_gap(FixState& s) {
    if (!s.wants("table_gap")) return;
    OptNum gap = s.target.table_gap_pt;
    if (!gap && specs::spec_is_baseline(s.target)) gap = s.spec->table_gap_pt;
    if (!gap) return;
    OptNum floor = s.target.table_gap_min_pt;
    if (!floor && specs::spec_is_baseline(s.target)) floor = s.spec->table_gap_min_pt;
    if (!s.callees.apply_table_gap) return;
    mq::Map r = s.callees.apply_table_gap(s.document(), *gap, floor);
    if (record_flag(r, "changed")) s.applied["table_gap_pt"] = std::move(r);
}

// The keys of the steps that move lines: spacing and line spacing.
constexpr std::string_view LINE_MOVING_STEPS[] = {"line_spacing",         "space_before_pt", "space_after_pt",
                                                  "caption_line_spacing", "table_gap_pt",    "abstract",
                                                  "equation_line_spacing", "title_page_layout"};

namespace {

// The same comment on each of the paragraphs a writer wrote.
void comment_each(FixState& s, const std::vector<docx::Paragraph>& written, const std::string& text) {
    if (!s.callees.add_comment) return;
    for (const docx::Paragraph& p : written) {
        s.callees.add_comment(s.document(), p, text);
        ++s.extra_comments;
    }
}

}  // namespace

// Run last but for the closing comments: the boxes' paragraphs and tables
// it sets in the text are new to the steps that find paragraphs by their
// place in the body.
void set_floats_in_text(FixState& s) {
    if (s.line_widths_before.empty()) return;
    const std::vector<docx::Paragraph> set = set_boxed_floats_in_text(s.document(), s.cover_ps, s.line_widths_before);
    if (set.empty()) return;
    s.applied["boxed_floats_set_in_text"] = static_cast<int>(set.size());
    // The tables they held are body tables now, fitted as the others.
    if (s.callees.fit_tables_to_columns) {
        record_fitted_tables(s, s.callees.fit_tables_to_columns(s.document(), s.line_widths_before));
    }
    comment_each(s, set,
                 "Figure or table set in the text: it stood in a text box at the head or foot of its "
                 "page, wider than the column the page setup left, so it lay over the next column's "
                 "text and ran past the paper's edge; its caption and its table or picture now stand "
                 "in the text where the box was anchored.");
}

// After every step that finds paragraphs by their place in the body: the
// paragraphs it adds are new to them.
void set_floating_pictures_apart(FixState& s) {
    if (!s.lines_moved || !drawing::body_shows_pictures(s.document())) return;
    ElementSet keep = s.cover_ps;
    keep.insert(s.tp_ps.begin(), s.tp_ps.end());
    keep.insert(s.tp_block_ps.begin(), s.tp_block_ps.end());
    const std::vector<docx::Paragraph> from_page = set_page_pictures_in_text(s.document(), keep);
    const PicturesApart set = set_pictures_apart(s.document(), s.cover_ps);
    if (set.empty() && from_page.empty()) return;
    s.applied["pictures_set_apart"] =
        static_cast<int>(set.by_caption.size() + set.with_caption_box.size() + from_page.size());
    comment_pictures(s, from_page, PictureNote::place,
                 "Picture set in a paragraph of its own: it was placed at the head or foot of its page, and with "
                 "the lines the fix moved it would have stood by other text than its own, apart from its caption "
                 "and over other lines or pictures; it now stands in the flow, centred, with its caption under it.");
    comment_pictures(s, set.by_caption, PictureNote::place,
                 "Picture set in a paragraph of its own: it floated far below the top of a paragraph of text, and "
                 "under the moved lines it would have lain over the text; it now stands in the flow, centred, by "
                 "its caption (or after the paragraph it floated by).");
    comment_pictures(s, set.with_caption_box, PictureNote::place,
                 "Picture set in a paragraph of its own with its caption: the picture floated by its paragraph and "
                 "its caption in a small text box placed by its own offset, and under the lines the fix moved the "
                 "two would have parted, over the text; both now stand in the flow, the picture centred and its "
                 "caption's lines beside it as they stood.");
    for (const auto& [picture, lines] : set.room_taken)
        comment_picture(s, picture,
                        {{PictureNote::room, "Empty lines taken out: " + std::to_string(lines) +
                                                 (lines == 1 ? " empty line" : " empty lines") +
                                                 " under this picture were room left for it while it floated over "
                                                 "the text with no wrapping; it now takes its own room in the flow."}});
}

namespace {

// The last lines before each page break the author wrote keep together.
void keep_tails_with_their_page(FixState& s) {
    ElementSet keep = s.cover_ps;
    keep.insert(s.tp_ps.begin(), s.tp_ps.end());
    keep.insert(s.tp_block_ps.begin(), s.tp_block_ps.end());
    const std::vector<docx::Paragraph> tails = keep_tails_before_breaks(s.document(), keep);
    if (tails.empty()) return;
    s.applied["break_tails_kept"] = static_cast<int>(tails.size());
    if (!s.callees.add_comment) return;
    s.callees.add_comment(s.document(), tails.front(),
                          "Kept together before the page break: the spacing changed, so the last lines of the "
                          "text before " + std::to_string(tails.size()) +
                              (tails.size() == 1 ? " page break" : " page breaks") +
                              " the paper sets now keep together (at least three lines, widow control on), and "
                              "none of them stands alone on a page of one or two lines.");
    ++s.extra_comments;
}

}  // namespace

void keep_labels_with_next(FixState& s) {
    bool moved = count_of(s.head_info, "formatted") > 0;
    for (std::string_view key : LINE_MOVING_STEPS) moved = moved || s.applied.contains(key);
    if (!moved) return;
    const std::vector<docx::Paragraph> folded = fold_blanks_between_pictures_and_captions(s.document());
    if (!folded.empty()) {
        s.applied["picture_caption_gaps_folded"] = static_cast<int>(folded.size());
        comment_pictures(s, folded, PictureNote::gap,
                     "Empty paragraph under the picture taken into its space after: the gap to the caption is "
                     "drawn as tall as before, and the picture now keeps with its caption, which a page or "
                     "column could otherwise part from it at the empty line once the spacing changed.");
    }
    keep_tails_with_their_page(s);
    const std::vector<docx::Paragraph> kept = keep_labels_with_what_they_head(s.document());
    if (kept.empty() || !s.callees.add_comment) return;
    s.callees.add_comment(s.document(), kept.front(),
                          "Kept with the next paragraph: the spacing changed, so " + std::to_string(kept.size()) +
                              (kept.size() == 1 ? " heading, caption label or picture now keeps"
                                                : " headings, caption labels and pictures now keep") +
                              " with what they head, and none ends a page or column apart from it.");
    ++s.extra_comments;
}

// The keys of the changes that move no line of the body: the header's
// furniture, borders, the look of a title's or caption's words, glued
// paragraphs split where they broke (the pieces draw as the one did).
constexpr std::array<std::string_view, 8> STILL_LINES{LEFT_UNDONE,          "page_number",      "running_head",
                                                      "header_distance_in", "table_lines",      "mla_title_format",
                                                      "caption_typography", "paragraphs_split"};

// Before the headings and the title page are formatted, so that those
// writers read the paper as the next fix will.
namespace {

// Pictures the moved lines would wrap beside in strips, or run under where
// they span the columns, get the text above and below them.
void clear_text_around_pictures(FixState& s) {
    if (s.line_widths_before.empty()) return;
    const std::vector<docx::Paragraph> cleared = keep_text_clear_of_pictures(s.document(), s.line_widths_before);
    if (cleared.empty()) return;
    s.applied["pictures_cleared"] = static_cast<int>(cleared.size());
    comment_pictures(s, cleared, PictureNote::place,
                 "Picture set with the text above and below it: it leaves too little of its column "
                 "beside it (or spans the columns), so the lines the fix moved would have run beside it "
                 "in strips a word or two wide, or under it.");
}

// Floating pictures alone in their paragraph, with no text beside them,
// are set in the line, so that they move with the lines and their caption.
void set_pictures_in_line(FixState& s) {
    std::vector<docx::Paragraph> captioned;
    const std::vector<docx::Paragraph> set = set_lone_pictures_in_line(
        s.document(), s.cover_ps, s.line_widths_before, s.text_widths_before, &captioned);
    if (set.empty()) return;
    s.applied["pictures_set_in_line"] = static_cast<int>(set.size());
    const std::string why =
        "Picture set in the line of its own paragraph: it floated by this paragraph with no "
        "text beside it, and where the lines the fix moved carry the paragraph low on a page "
        "it would be pushed back up over the text above it or its caption; it now moves with "
        "the text and keeps its place across the column (centred where the page now has "
        "another number of columns).";
    std::vector<docx::Paragraph> plain;
    for (const docx::Paragraph& p : set)
        if (std::find(captioned.begin(), captioned.end(), p) == captioned.end()) plain.push_back(p);
    if (!captioned.empty()) s.applied["picture_captions_set_in_text"] = static_cast<int>(captioned.size());
    comment_pictures(s, plain, PictureNote::place, why);
    comment_pictures(s, captioned, PictureNote::place,
                 why + " Its caption stood in a text box placed by its own offset, which would have stayed "
                       "that far below its paragraph, away from the picture and over other text; its lines "
                       "now stand in the text beside the picture, kept with it.");
}

// Floating figures over the room of empty lines left for them, their caption
// under it, are set in the line with their caption kept with them.
void set_figures_in_line(FixState& s) {
    const std::vector<FigureSetInLine> set =
        set_figures_over_their_room_in_line(s.document(), s.cover_ps, s.line_widths_before, s.text_widths_before);
    const auto moved = static_cast<int>(
        std::count_if(set.begin(), set.end(), [](const FigureSetInLine& f) { return !f.left; }));
    if (moved > 0) s.applied["figures_set_in_line"] = moved;
    for (const FigureSetInLine& f : set) {
        if (f.left) {
            comment_picture(
                s, f.paragraph,
                {{PictureNote::place,
                  "Picture left floating: it lies over empty lines left as its room with its caption under them, "
                  "but also over a table drawn with it, which it cannot be set in the line without; with the lines "
                  "the fix moved, check that it still stands by its caption and over its table."}});
            continue;
        }
        std::string why =
            "Picture set in the line of its own paragraph, kept with its caption: it floated over empty lines "
            "left as its room, with its caption under them, and with the lines the fix moved a page or column "
            "could break inside that room, leaving the picture on one page and its caption on the next, or "
            "carry the caption away from it";
        if (f.room_taken > 0)
            why += "; the " + std::to_string(f.room_taken) + (f.room_taken == 1 ? " empty line" : " empty lines") +
                   " of its room are taken out, as it now takes its own room in the flow";
        if (f.scaled) why += "; it was wider than its column and is scaled to it, its proportions kept";
        comment_picture(s, f.paragraph, {{PictureNote::place, why + "."}});
    }
}

// Pictures set in the line of a paragraph spaced tighter than single, under
// a line the fix made taller, take single spacing.
void give_pictures_their_line(FixState& s) {
    const std::vector<docx::Paragraph> set = give_line_pictures_their_height(s.document(), s.cover_ps);
    if (set.empty()) return;
    s.applied["picture_lines_single"] = static_cast<int>(set.size());
    comment_pictures(s, set, PictureNote::spacing,
                 "Picture line set to single spacing: its paragraph was spaced tighter than a single "
                 "line, which draws the picture up over the line above it once that line is taller, "
                 "as the fix made it; the picture now stands at its own height under it.");
}

// Pictures set in front of the text with no wrapping, which the moved lines
// would now run under, get the text above and below them.
void wrap_pictures_the_text_runs_under(FixState& s) {
    const std::vector<docx::Paragraph> wrapped = wrap_pictures_over_text(s.document(), s.cover_ps);
    if (wrapped.empty()) return;
    s.applied["pictures_wrapped"] = static_cast<int>(wrapped.size());
    comment_pictures(s, wrapped, PictureNote::place,
                 "Picture set with the text above and below it: it stood in front of the text without "
                 "wrapping, and the lines the fix moved would have run under it and been hidden; it "
                 "keeps its place on the page.");
}

// A section set to go on at the number its first page had in the author's
// copy counts on from the section before, now that the pages fall
// otherwise.
void count_on_counts_typed_for_the_pages(FixState& s) {
    const std::vector<docx::Paragraph> resumed = count_on_resumed_counts(s.document());
    if (resumed.empty()) return;
    s.applied["page_counts_resumed"] = static_cast<int>(resumed.size());
    comment_each(s, resumed,
                 "Page numbering counts on here from the section before: this section was set to go "
                 "on at the number its first page had as your pages fell, and with the lines the fix "
                 "moved that number would show twice or skip a page.");
}

// A page break standing alone in a paragraph goes onto the paragraph under
// it, so that the moved lines cannot carry it to a page's top and draw a
// page empty; the cover keeps its own, and the title page's break, which
// its own writers set, stays where they left it.
void move_page_breaks_onto_text(FixState& s) {
    ElementSet keep = s.cover_ps;
    keep.insert(s.tp_ps.begin(), s.tp_ps.end());
    keep.insert(s.tp_block_ps.begin(), s.tp_block_ps.end());
    std::vector<docx::Paragraph> emptied;
    const std::vector<docx::Paragraph> ends = move_lone_section_ends(s.document(), keep, &emptied);
    if (!ends.empty()) s.applied["section_ends_moved"] = static_cast<int>(ends.size());
    for (const docx::Paragraph& p : ends) {
        if (!s.callees.add_comment) break;
        const bool took_empty = std::any_of(emptied.begin(), emptied.end(),
                                            [&](const docx::Paragraph& e) { return e.element() == p.element(); });
        s.callees.add_comment(s.document(), p,
                              std::string("Section break moved onto this paragraph: it stood alone in an empty "
                                          "paragraph below") +
                                  (took_empty ? ", followed by a section of nothing but one more empty line, "
                                                "taken out with it;"
                                              : ",") +
                                  " which the moved lines could carry onto a page of its own, drawing that page "
                                  "empty; the next section still begins a new page.");
        ++s.extra_comments;
    }
    const std::vector<docx::Paragraph> moved = move_lone_page_breaks(s.document(), keep);
    if (moved.empty()) return;
    s.applied["page_breaks_moved"] = static_cast<int>(moved.size());
    comment_each(s, moved,
                 "Page break moved onto this paragraph: it stood alone in an empty paragraph above, "
                 "which the moved lines could carry to the top of a page, drawing that page empty; "
                 "this paragraph still begins a new page.");
}

}  // namespace

void remove_padding(FixState& s) {
    // What each writer changed, read off the drawn values: a key that drew
    // nothing new goes, so the lines moved only where a key is left.
    settle_drawn_changes(s);
    bool moved = false;
    for (const auto& [key, value] : s.applied)
        moved = moved || std::find(STILL_LINES.begin(), STILL_LINES.end(), key) == STILL_LINES.end();
    if (!moved) return;
    count_on_counts_typed_for_the_pages(s);
    s.lines_moved = true;
    if (drawing::body_shows_pictures(s.document())) {
        set_pictures_in_line(s);
        set_figures_in_line(s);
        give_pictures_their_line(s);
        clear_text_around_pictures(s);
        wrap_pictures_the_text_runs_under(s);
    }
    // A page the author began with padding keeps its start by a break.
    int broken = 0;
    for (const docx::Element& e : s.padded_page_starts) {
        if (!e.parent()) continue;
        const docx::Paragraph heading(e, &s.document().main_part());
        if (!write_new_page(heading, true)) continue;
        ++broken;
        if (!s.callees.add_comment) continue;
        s.callees.add_comment(s.document(), heading,
                              "Page break before this heading: it began its page only through the empty paragraphs "
                              "above it, which the changed spacing no longer guarantees; a page break now starts its "
                              "page, and the empty paragraphs are taken out.");
        ++s.extra_comments;
    }
    if (broken > 0) s.applied["padded_pages_broken"] = broken;
    const std::vector<PaddingRemoved> removed = remove_padding_before_breaks(s.document(), s.cover_ps);
    move_page_breaks_onto_text(s);
    if (removed.empty()) return;
    int total = 0;
    for (const PaddingRemoved& r : removed) {
        total += r.count;
        if (!r.anchor || !s.callees.add_comment) continue;
        const std::string what = r.count == 1 ? "1 empty paragraph" : std::to_string(r.count) + " empty paragraphs";
        s.callees.add_comment(s.document(), r.anchor,
                              "Removed " + what +
                                  (r.at_end ? " left under the end of the text"
                                            : " left under this text before the page break") +
                                  ": the fix moved the lines, so " + (r.count == 1 ? "it" : "they") +
                                  " would have run onto a page of " + (r.count == 1 ? "its" : "their") +
                                  " own and drawn it empty" + (r.at_end ? "." : "; the page break stays."));
        ++s.extra_comments;
    }
    s.applied["empty_paragraphs_removed"] = total;
}

void add_summary_comment(FixState& s) {
    settle_drawn_changes(s);
    std::string text;
    // The reference step's changes are listed whenever it ran, also when a
    // reference dimension alone started it.
    const mq::Map* ref_info = s.ref_info && !s.ref_info->empty() ? &*s.ref_info : nullptr;
    if (s.callees.build_summary_text)
        text = s.callees.build_summary_text(s.target, s.applied, s.spec, ref_info, s.profile(), s.head_info, &s.tp_info,
                                            &s.changed_on);
    s.comments_added = static_cast<int>(count_of(s.head_info, "comments") + count_of(s.tp_info, "comments")) +
                       s.extra_comments;
    if (text.empty() || !s.callees.add_comment) return;
    const Paras paras = s.document().paragraphs();
    if (paras.empty()) return;
    const docx::Paragraph first = paras.front();
    s.callees.add_comment(s.document(), first, text);
    ++s.comments_added;
    for (const std::string* note : {&s.running_head_left, &s.page_number_left})
        if (!note->empty()) {
            s.callees.add_comment(s.document(), first, *note);
            ++s.comments_added;
        }
    const docx::Paragraph last = last_meaningful_paragraph(s.document());
    if (last && last.element() != first.element()) {
        s.callees.add_comment(s.document(), last, text);
        ++s.comments_added;
    }
}

void add_references_comment(FixState& s) {
    if (!reference_style_set(s.target) || s.ref_indices.empty() || !s.ref_info || s.ref_info->empty()) return;
    const mq::Map& info = *s.ref_info;
    bool said = false;
    for (std::string_view key : {"hanging_applied", "numbering_added", "numbering_normalized", "numbering_stripped",
                                 "list_labels_bracketed", "list_numbering_removed", "reference_manager", "heading_written",
                                 "numbers_kept", "numbering_mixed", "heading_kept_with_next"})
        said = said || record_flag(info, key);
    if (!said) return;
    // On the heading; on the first entry of a list that has none.
    std::optional<int> heading;
    try {
        heading = structure::find_reference_section(s.document().paragraphs()).heading;
    } catch (const std::exception&) {
    }
    std::optional<docx::Paragraph> anchor =
        paragraph_at(s.document(), heading ? *heading : static_cast<long long>(s.ref_indices.front()));
    if (!anchor || !s.callees.add_comment) return;
    // Names only what was done: no hanging indent is claimed when only the
    // numbering changed.
    const std::string rc = references_comment_text(s.target, info);
    if (rc.empty()) return;
    s.callees.add_comment(s.document(), *anchor, rc);
    ++s.comments_added;
}

void complete_summary(FixState& s) {
    // Every comment of this fix: the earlier runs' comments were removed
    // first, so those in the part are this run's, the writers' own included.
    const int in_part = comments::count_our_comments(s.document());
    complete_fix_summary(s.summary, std::max(s.comments_added, in_part), std::move(s.applied),
                         std::move(s.changed_on));
}

void save_document(const docx::Document& doc, const std::string& output_path) {
    try {
        // Through a temporary file beside the copy: a failed save leaves an
        // earlier file at the output path intact and no partial file behind.
        doc.save_atomic(output_path);
    } catch (const OSError& e) {
        throw OutputWriteError(e.errno_value(), e.filename(), e.what(), std::current_exception());
    } catch (const std::exception& e) {
        throw OutputWriteError(0, output_path, e.what(), std::current_exception());
    }
}

void save_copy(FixState& s) { save_document(s.document(), s.output_path); }

}  // namespace detail

}  // namespace mq::engine::fixer
