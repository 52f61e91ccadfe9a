// The working state of one fix, shared by the step functions of the driver.
// Everything here lives for one call of fix_docx.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "docx/document.h"
#include "engine/fixer/driver/callees.h"
#include "engine/fixer/driver/drawn_change.h"
#include "engine/policy/findings.h"
#include "engine/profile/profile.h"

namespace mq::engine::fixer::detail {

// What a picture step says of a picture, one kind of change each: its size,
// its place in the text, its line's spacing, the gap to its caption, the
// empty lines it stood over. A later step's note of one kind replaces an
// earlier one's, since it tells what was finally done.
enum class PictureNote { size, place, spacing, gap, room };

// The one comment on a picture the picture steps have written so far.
struct PictureComment {
    docx::Element paragraph;  // the paragraph it was written on
    docx::Element picture;    // the picture it speaks of
    std::int64_t id = 0;
    std::map<PictureNote, std::string> notes;
};

struct FixState {
    FixState(const FixCallees& c, const std::string& in, const std::string& out, const Target& t)
        : callees(c), input_path(in), output_path(out), target(t) {}

    const FixCallees& callees;
    const std::string& input_path;
    const std::string& output_path;
    const Target& target;

    // ---- steps 1 to 6
    std::optional<docx::Document> doc;
    // The caller handed over a paper whose soft breaks it split already
    // (this many paragraphs), nothing else changed since it was opened.
    std::optional<int> presplit;
    int split_count = 0;
    std::optional<DocumentProfile> prof;  // read here, when the caller gave none
    const DocumentProfile* given_prof = nullptr;
    std::vector<int> ref_indices;
    IndexSet ref_set;
    const Spec* spec = nullptr;
    std::vector<Finding> own_findings;  // the driver's own check
    const std::vector<Finding>* findings = nullptr;
    std::set<std::string, std::less<>> fix_dims;
    std::set<int> heading_only_levels;
    bool heading_reported = false;
    bool ref_reported = false;
    // The title-page break was written at the abstract heading to the
    // state the abstract asks for, so the abstract's break is made.
    bool abstract_break_by_title_page = false;

    // ---- steps 7 to 11
    ElementSet tp_ps;
    docx::Element tp_title;  // the title page's title, when one was found
    // The title said again over the text, after the title page: no heading,
    // and it keeps its own alignment and first line.
    docx::Element title_again;
    // Every paragraph of the front matter, from the title to its last line:
    // the title page's own alignment and indents stay (the body writers
    // pass over it).
    ElementSet tp_block_ps;
    // The cover pages that open the paper in place of a title page: no
    // writer changes them.
    ElementSet cover_ps;
    // Whether the writers moved the body's lines (read by the padding step).
    bool lines_moved = false;
    // The paragraphs of the first page that anchor shapes placed on the
    // page (a cover drawn in boxes): they keep their spacing, which sets
    // their lines against the shapes.
    ElementSet page_anchor_ps;
    // The title page fitted its own page as its author left it, by the page
    // flow's estimate (parts/title_page_hold.h).
    bool tp_page_fitted = false;
    double tp_page_share = 1.0;  // the author's title page's estimated height, a share of its page (1 at the least)
    // The headings the author began a page with by empty paragraphs alone,
    // read before any write (writers/padding.h).
    std::vector<docx::Element> padded_page_starts;
    // Without a title page, the paper's title and the lines under it on
    // page 1: they keep their alignment and first-line indent.
    ElementSet front_matter_ps;
    // The last paragraph of page 1's front matter (a title page's block, or
    // the lines under a title set apart), when there is one.
    docx::Element front_matter_end;
    ElementSet heading_exclude_ps;
    HeadingLevelMap level_map;
    std::optional<ElementSet> heading_ps;
    Paras no_heading;
    Paras body_only;
    Paras align_targets;
    // Lines Word shows centred that are structure, not body text: they keep
    // their centring and take no body first-line indent.
    ElementSet centred_ps;
    // Short lines of the same paragraphs the author set right: they keep it.
    ElementSet right_aligned_ps;
    ElementSet abstract_ps;
    ElementSet quote_ps;
    // Further paragraphs of a list item, standing under its text: like the
    // items, they take no body first-line or left indent.
    ElementSet list_continuation_ps;
    ElementSet indent_exempt_ps;
    // Header lines typed into the body: they keep their spacing, line
    // spacing included.
    ElementSet typed_head_ps;
    Paras indent_targets;
    ElementSet tbl_adj_ps;
    // Of indent_targets, those that take the body's first-line indent: not a
    // list item (its hanging indent draws its label), not a line that begins
    // with a tab (drawn indented already), not a centred line.
    Paras first_line_targets;
    // Running paragraphs that open with a tab: the tab draws their indent.
    Paras tab_led_targets;
    // List items typed after a tab ("\t2.1. Find the ..."): their wrapped
    // lines are set in under the tab's reach.
    Paras tab_led_items;
    // Centred lines of the body that show a first-line indent they should
    // not: they get 0, so they sit in the middle.
    Paras centred_indent_targets;

    // ---- steps 12 to 27
    // Each section's line width before the page setup changed it.
    LineWidths line_widths_before;
    // Each section's text width (page less side margins) before it.
    LineWidths text_widths_before;
    // The body wrote no section of its own before the page setup: its lines
    // were drawn on the default page, which the widths above then stand for.
    bool body_section_unwritten = false;
    // The sections that wrote neither page size nor margins before it.
    std::vector<docx::Element> sections_on_default_page;
    mq::Map summary;
    mq::Map applied;
    // applied key -> how far its drawn change reached (DrawnChange::record).
    mq::Map changed_on;
    // The paragraphs each such key's write was given, as drawn before it:
    // read again once every writer has run, so a change a later step undid
    // is not named.
    std::vector<std::pair<std::string, DrawnBefore>> drawn_checks;
    std::optional<mq::Map> ref_info;
    mq::Map head_info;
    mq::Map tp_info;
    // Why the running head the guide asks for was not written, said on the
    // first paragraph of a copy that changes.
    std::string running_head_left;
    // Why the page numbers were left as the paper draws them, said there too.
    std::string page_number_left;
    int comments_added = 0;
    // Comments of the steps that add their own (the abstract heading's, the
    // labels kept with what they head), counted into comments_added.
    int extra_comments = 0;
    // The comments on lone pictures, so that one picture keeps one comment.
    std::vector<PictureComment> picture_comments;

    docx::Document& document() { return *doc; }
    const DocumentProfile* profile() const { return given_prof ? given_prof : prof ? &*prof : nullptr; }
    bool wants(std::string_view dimension) const { return fix_dims.find(dimension) != fix_dims.end(); }
};

// Steps 1 to 6.
void refuse_output_path(FixState& s);
void refuse_output_path(const std::function<bool(const std::string&, const std::string&)>& same_file,
                        const std::string& output_path, const std::string& input_path);
void open_input(FixState& s);
void clean_up(FixState& s);
void read_profile_and_references(FixState& s, const DocumentProfile* given);
void settle_spec_and_findings(FixState& s, const std::vector<Finding>* findings, const Spec* spec);
void compute_gates(FixState& s);

// Steps 7 to 11.
void locate_title_page(FixState& s);
void exclude_from_heading_detection(FixState& s);
void assign_levels(FixState& s);
void select_body(FixState& s);
void gather_exemptions(FixState& s);

// Steps 12 to 16.
void start_records(FixState& s);
void fix_page_block(FixState& s);
void fix_mla_title_and_captions(FixState& s);
void fix_page_furniture(FixState& s);
void fix_new_pages(FixState& s);

// Steps 17 to 20.
void fix_abstract_block(FixState& s);
void fix_captions_and_cells(FixState& s);
void fix_tables_equations_contents(FixState& s);
void fix_references(FixState& s);

// Steps 21 to 27.
// The level map as the heading writer is given it: without the abstract
// heading where the target rules the abstract heading's look (the abstract
// writer owns it then).
HeadingLevelMap without_ruled_abstract_heading(FixState& s);
void fix_headings(FixState& s);
void fix_title_page_format(FixState& s);
// A title page that fitted its page and no longer does is held to it
// (parts/title_page_hold.h).
void keep_title_page_on_its_page(FixState& s);
void fix_table_gap(FixState& s);
void keep_labels_with_next(FixState& s);
// Figures and tables boxed at a page's head or foot, wider than the column
// the page setup left, set in the text (writers/boxed_floats.h).
void set_floats_in_text(FixState& s);
// Both, and then the captions they took out of boxes into the body given
// the guide's caption look.
void set_floats_and_pictures_in_text(FixState& s);
// Pictures floating far below the top of a paragraph of text, which the
// moved lines now run under, set in a paragraph of their own by their
// caption (writers/picture_apart.h).
void set_floating_pictures_apart(FixState& s);
// The tables fitted to their column, and those that could not be, each
// counted (applied["tables_fitted"], applied["tables_not_fitted"], added
// to what an earlier step counted) and given its comment (page_steps.cpp).
void record_fitted_tables(FixState& s, const std::vector<FittedTable>& fitted);
// Empty paragraphs left before page breaks and at the end of the text
// taken out once the lines moved (writers/padding.h).
void remove_padding(FixState& s);
void add_summary_comment(FixState& s);
void add_references_comment(FixState& s);
void complete_summary(FixState& s);
void save_copy(FixState& s);
void save_document(const docx::Document& doc, const std::string& output_path);

// The paragraph at `index` of a fresh walk, when the index is in range.
std::optional<docx::Paragraph> paragraph_at(const docx::Document& doc, long long index);

// A present optional as a Value, an absent one as none.
template <class T>
mq::Value value_of(const std::optional<T>& v) {
    return v ? mq::Value(*v) : mq::Value();
}

// A record's key read so that a missing key counts as not set.
bool record_flag(const mq::Map& record, std::string_view key);

// Records applied[key] = value, and how far it reached, when `change`
// shows that Word draws something otherwise; nothing when it does not.
void record_drawn(FixState& s, std::string_view key, const mq::Value& value, const DrawnChange& change);
// The same for a write on paragraphs, kept to be read again by
// settle_drawn_changes.
void record_drawn(FixState& s, std::string_view key, const mq::Value& value, const DrawnBefore& before);
// After the last writer: each kept key's paragraphs read again; a key whose
// paragraphs all draw as before goes, the others say how far they moved.
void settle_drawn_changes(FixState& s);

// Records under applied["left_undone"][dimension] why a wanted change was
// not made; the record alone is no change of the copy.
// Says, in a comment on `para`, what a picture step did to its picture,
// one note of each kind (written in the kinds' order). A paragraph that
// holds one picture, which an earlier step's comment spoke of, keeps one
// comment: the earlier one is taken out and its notes, those of the kinds
// in `notes` replaced, are written again with these as one. Other
// paragraphs get a comment of their own.
void comment_picture(FixState& s, const docx::Paragraph& para, std::map<PictureNote, std::string> notes);
// The same note on each of the paragraphs a picture step wrote.
void comment_pictures(FixState& s, const std::vector<docx::Paragraph>& paras, PictureNote note,
                      const std::string& text);

void leave_undone(FixState& s, std::string_view dimension, std::string_view reason);

}  // namespace mq::engine::fixer::detail
