// Steps 12 to 16 of a fix: the summary records, the page block (margins,
// body font and size, line spacing, alignment, first-line indent, spacing,
// header distance, block quotes), the MLA title and caption typography, the
// page furniture (columns, paper size, running head, page number) and the
// title page and body text on new pages.
//
// A step runs only when its dimension is among the fix dimensions; its
// writer compares before it writes, and "applied" records a key only after
// a reported change that also changed what Word draws (drawn_change.h): a
// direct value equal to the one the paragraph inherited is no change.
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/fixer/driver/fix_state.h"
#include "engine/fixer/common/labels.h"
#include "engine/fixer/driver/fix_summary.h"
#include "engine/fixer/parts/page_breaks.h"
#include "engine/fixer/writers/caption_boxes.h"
#include "engine/fixer/writers/heading_block.h"
#include "engine/fixer/writers/indent_writes.h"
#include "engine/fixer/writers/mla_surname.h"
#include "engine/fixer/writers/running_text.h"
#include "engine/fixer/writers/readings.h"
#include "engine/formatting/effective.h"
#include "engine/observations/mla_title.h"
#include "engine/formatting/pseudo_headings.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/typed_headings.h"
#include "engine/formatting/tab_indent.h"
#include "engine/policy/compare.h"
#include "engine/policy/tolerances.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer::detail {

namespace {

// A short line its author set larger than the body's text (a heading typed
// without bold, which no heading reading took): at the body's size it would
// read as text, so it keeps its own size and takes the body's font only.
bool set_larger_than_text(const docx::Paragraph& p, double body_pt) {
    if (body_pt <= 0) return false;
    try {
        const std::string t = text::strip(p.text());
        if (t.empty() || formatting::is_running_text(t) || !formatting::has_heading_line_shape(p)) return false;
        const std::optional<double> size = formatting::font_size_hint(p);
        return size && *size >= body_pt + 1.0;
    } catch (const std::exception&) {
        return false;
    }
}

const mq::Value NONE;

const mq::Value& page_value(const mq::Map& page, std::string_view key) {
    const mq::Value* v = page.find(key);
    return v ? *v : NONE;
}

// A writer record's "changed", a missing key counting as false.
bool changed(const mq::Map& record) { return record_flag(record, "changed"); }

// The line-spacing targets: the body selection, then the title-page
// paragraphs and the document title, each paragraph once.
Paras line_spacing_targets(FixState& s) {
    Paras out;
    for (const docx::Paragraph& p : s.no_heading)
        if (!s.typed_head_ps.count(p.element())) out.push_back(p);
    ElementSet seen;
    for (const docx::Paragraph& p : out) seen.insert(p.element());
    const Paras paras = s.document().paragraphs();
    std::unordered_map<docx::Element, long long> index_of;
    for (std::size_t i = 0; i < paras.size(); ++i) index_of.emplace(paras[i].element(), static_cast<long long>(i));
    std::vector<long long> extra;
    for (const docx::Element& e : s.tp_ps)
        if (auto it = index_of.find(e); it != index_of.end()) extra.push_back(it->second);
    if (const DocumentProfile* prof = s.profile())
        if (prof->doc_title_index && *prof->doc_title_index >= 0 &&
            *prof->doc_title_index < static_cast<long long>(paras.size()))
            extra.push_back(*prof->doc_title_index);
    for (long long i : extra) {
        const docx::Paragraph& p = paras[static_cast<std::size_t>(i)];
        if (s.cover_ps.count(p.element()) || s.page_anchor_ps.count(p.element())) continue;
        if (seen.insert(p.element()).second) out.push_back(p);
    }
    return out;
}

// Runs a page-mapping writer over a paragraph list when `dimension` is
// wanted, and records `key` = the page's own value when Word draws `prop`
// otherwise on any of the paragraphs.
void page_paras_step(FixState& s, std::string_view dimension, const ParasWriter& writer, const mq::Map& page,
                     const Paras& paras, std::string_view key, DrawnProp prop) {
    if (!s.wants(dimension)) return;
    // An empty entry calls nothing.
    if (!writer) return;
    const DrawnBefore before(paras, prop);
    if (writer(page, paras)) record_drawn(s, key, page_value(page, key), before);
}

// The header distance of every section, none where it cannot be read.
std::vector<std::optional<docx::Emu>> header_distances(const docx::Document& doc) {
    std::vector<std::optional<docx::Emu>> out;
    try {
        for (const docx::Section& section : doc.sections()) {
            try {
                out.push_back(section.header_distance());
            } catch (const std::exception&) {
                out.emplace_back();
            }
        }
    } catch (const std::exception&) {
    }
    return out;
}

// "6.49″": a width in twips as inches, to two decimals.
std::string inches_text(std::int64_t twips) {
    return py_format("%g", round_to(static_cast<double>(twips) / 1440.0, 2)) + "″";
}

}  // namespace

namespace {

// The comment on a table fitted to its column, or left at its widths, on
// its first cell's first paragraph.
void comment_fitted_table(FixState& s, const FittedTable& f) {
    if (!s.callees.add_comment) return;
    const std::vector<docx::Row> rows = f.table.rows();
    if (rows.empty()) return;
    const std::vector<docx::Cell> cells = rows.front().cells();
    if (cells.empty()) return;
    const std::vector<docx::Paragraph> paras = cells.front().paragraphs();
    if (paras.empty()) return;
    const std::string floated =
        f.unfloated ? " It floated at a place of its own on the page, which the text reflowed past, so it would have "
                      "lain over the text: it now stands in the text where it was anchored."
                    : "";
    const std::string text =
        f.left
            ? "Table left at its width (" + inches_text(f.was_twips) + ", the column is " +
                  inches_text(f.column_twips) +
                  "): the page setup narrowed the text, but the longest words of its columns need more room "
                  "together than the column has, so it cannot be fitted to it: narrowed, it would break words "
                  "inside. It runs past the margin; shorten its longest words or set it in a smaller size." +
                  floated
        : !f.words_whole
            ? "Table narrowed to the column's width, but not fitted (it was " + inches_text(f.was_twips) +
                  ", the column is " + inches_text(f.column_twips) +
                  "): the longest words of its columns need more room together than the column has, so some of "
                  "them break inside the word; left wider, it would lie over the next column's text. Shorten "
                  "its longest words, set it in a smaller size, or give it a page or section of one column." +
                  floated
        : f.unfloated && f.was_twips <= f.column_twips
            ? "Table set in the text where it was anchored: it floated at a place of its own on the page, and the "
              "page setup reflowed the text into narrower columns, so it would have lain over the text and the "
              "tables beside it."
        : f.was_twips > f.column_twips
            ? "Table fitted to the column's width (it was " + inches_text(f.was_twips) + ", the column is " +
                  inches_text(f.column_twips) +
                  "): the page setup narrowed the text, so its columns were narrowed in proportion, each kept as "
                  "wide as its longest word, and no cell runs past the column's edge." +
                  floated
            : "Table moved inside the column: the page setup narrowed the text, and its indent pushed it past the "
              "column's edge (" + inches_text(f.column_twips) + " wide)." + floated;
    s.callees.add_comment(s.document(), paras.front(), text);
    ++s.extra_comments;
}

void add_count(FixState& s, const char* key, int n) {
    if (n <= 0) return;
    const mq::Value* had = s.applied.find(key);
    s.applied[key] = (had ? static_cast<int>(had->as_int().value_or(0)) : 0) + n;
}

}  // namespace

void record_fitted_tables(FixState& s, const std::vector<FittedTable>& fitted) {
    int left = 0;
    for (const FittedTable& f : fitted) {
        if (!f.words_whole) ++left;
        comment_fitted_table(s, f);
    }
    add_count(s, "tables_fitted", static_cast<int>(fitted.size()) - left);
    add_count(s, "tables_not_fitted", left);
}

namespace {

// The comment on a picture fitted to its column, or left as it was, on the
// paragraph that holds it.
void comment_fitted_picture(FixState& s, const FittedPicture& f) {
    const auto inches = [](std::int64_t emu) { return inches_text(emu / docx::EMU_PER_TWIP); };
    const std::string sizes = inches(f.was_emu) + ", the column is " + inches(f.column_emu);
    std::map<PictureNote, std::string> notes;
    if (!f.moved()) {
        notes[PictureNote::size] =
            "Picture left at its width (" + sizes +
            "): the page setup narrowed the text, but this picture is drawn in a form the fix cannot scale (a "
            "text box or a drawing holding text, which does not shrink with it, or an older drawing whose height "
            "cannot be read), so it runs past the column's "
            "edge; make it smaller or give it a page of one column.";
    } else {
        if (f.scaled)
            notes[PictureNote::size] =
                "Picture scaled to the column's width (it was " + sizes +
                "): the page setup narrowed the text, so it was made smaller, its proportions kept, and no part of "
                "it runs past the column.";
        std::string place;
        if (f.placed_in_column)
            place = "Picture placed in its column: it was placed against the page, and in the new columns it "
                    "would lie over their text, so it now stands at its column's edge with the text above and "
                    "below it.";
        if (f.brought_in)
            place += std::string(place.empty() ? "" : " ") +
                     "Picture moved left to end at its column's right edge: at its old place it ran past the "
                     "narrower column, over the next column's text or past the margin.";
        if (!place.empty()) notes[PictureNote::place] = std::move(place);
    }
    comment_picture(s, f.paragraph, std::move(notes));
}


// A left and a right indent Word draws the paragraph between, the left one
// the fix clears on a centred line. Never fails.
bool own_or_style_indents_both(const docx::Paragraph& para) {
    try {
        return formatting::effective_left_indent(para).value_or(0) > 0 &&
               formatting::effective_right_indent(para).value_or(0) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void record_drawn(FixState& s, std::string_view key, const mq::Value& value, const DrawnChange& change) {
    if (!change) return;
    s.applied[key] = value;
    s.changed_on[key] = change.record();
}

void record_drawn(FixState& s, std::string_view key, const mq::Value& value, const DrawnBefore& before) {
    const DrawnChange change = before.compare();
    if (!change) return;
    record_drawn(s, key, value, change);
    s.drawn_checks.emplace_back(std::string(key), before);
}

void settle_drawn_changes(FixState& s) {
    for (const auto& [key, before] : s.drawn_checks) {
        const DrawnChange change = before.compare();
        if (change) {
            s.changed_on[key] = change.record();
            continue;
        }
        s.applied.erase(key);
        s.changed_on.erase(key);
    }
    s.drawn_checks.clear();
}

void start_records(FixState& s) {
    s.summary = mq::Map();
    s.applied = mq::Map();
    s.changed_on = mq::Map();
    s.drawn_checks.clear();
    if (s.split_count != 0) s.applied["paragraphs_split"] = s.split_count;
}


namespace {

// List items typed after a tab hang from the tab's reach as the body's
// indent is set: in the guide's font their lines may wrap, and the lines
// they wrap onto stand in under the item, not at the margin.
void hang_tab_led_items(FixState& s) {
    std::vector<docx::Paragraph> hung;
    for (const docx::Paragraph& p : s.tab_led_items)
        if (!drawn_centred_or_right(p) && write_tab_led_item_indent(p)) hung.push_back(p);
    if (hung.empty()) return;
    s.applied["list_items_hung"] = static_cast<int>(hung.size());
    if (!s.callees.add_comment) return;
    s.callees.add_comment(
        s.document(), hung.front(),
        "Hanging indent set at the tab" +
            std::string(hung.size() > 1 ? " (here and on " + std::to_string(hung.size() - 1) + " more list item(s))"
                                        : "") +
            ": this list item is set in by a tab typed before it, and the lines it wraps onto now stand in under "
            "it, where the tab takes its first line, instead of at the margin. The tab and the text are kept.");
    ++s.extra_comments;
}

}  // namespace

void fix_page_block(FixState& s) {
    // The lines' widths as the author set them, for the tab stops that a
    // narrower page must bring inside its text (step 15).
    if (s.wants("margins") || s.wants("columns") || s.wants("paper_size")) {
        try {
            s.line_widths_before = line_widths(s.document());
            s.text_widths_before = text_widths(s.document());
            s.body_section_unwritten = !s.document().body().child(docx::w("sectPr"));
            for (const docx::Section& section : s.document().sections()) {
                const docx::Element sect = section.element();
                if (!sect.child(docx::w("pgSz")) && !sect.child(docx::w("pgMar")))
                    s.sections_on_default_page.push_back(sect);
            }
        } catch (const std::exception&) {
            s.line_widths_before.clear();
            s.text_widths_before.clear();
        }
    }
    const mq::Map& page = s.target.page;
    if (page.empty()) return;
    const FixCallees& c = s.callees;
    // Page margins the copy lacks are made whole, header distance included,
    // so the distance may be in place before its own writer looks.
    const std::vector<std::optional<docx::Emu>> header_before =
        s.wants("header_distance") ? header_distances(s.document()) : std::vector<std::optional<docx::Emu>>{};

    if (s.wants("margins") && c.apply_margins) {
        const SectionsBefore before(s.document(), SectionProp::margins);
        if (c.apply_margins(s.document(), page))
            record_drawn(s, "margins", page_value(page, "margin_top_in"), before.compare(s.document()));
    }

    const mq::Value font = s.wants("font") ? page_value(page, "font_family") : NONE;
    const mq::Value size = s.wants("font_size") ? page_value(page, "font_size_pt") : NONE;
    const bool font_wanted = font.is_text() && !font.as_text()->empty();
    // The line spacing each paragraph reads before the size is written,
    // when the spacing itself is not to be written.
    std::unordered_map<docx::Element, std::optional<double>> line_before;
    if (!size.is_none() && !s.wants("line_spacing"))
        for (const docx::Paragraph& p : line_spacing_targets(s)) line_before.emplace(p.element(), rendered_line_spacing(p));
    if ((font_wanted || !size.is_none()) && c.apply_font_and_size) {
        // Reference entries, the abstract and the title page's title take
        // the body's font and size only where the target gives them none of
        // their own: their own steps write those, and the body's would undo
        // them on every later fix.
        const bool ref_font = s.target.reference_font_family && !s.target.reference_font_family->empty();
        const bool ref_size = s.target.reference_size_pt && *s.target.reference_size_pt != 0;
        std::optional<double> abstract_size = s.target.abstract_font_size_pt;
        if ((!abstract_size || *abstract_size == 0) && s.spec) abstract_size = s.spec->abstract_font_size_pt;
        std::optional<double> title_size = s.target.title_page_title_size_pt;
        if (!title_size && s.spec && s.spec->title_page && specs::spec_is_baseline(s.target))
            title_size = s.spec->title_page->title_size_pt;
        const DocumentProfile* prof = s.profile();
        const double body_pt = prof && prof->font_size_pt ? *prof->font_size_pt : 0.0;
        ElementSet entries;
        const Paras paras = s.document().paragraphs();
        for (int i : s.ref_indices)
            if (i >= 0 && i < static_cast<int>(paras.size())) entries.insert(paras[static_cast<std::size_t>(i)].element());
        // Paragraphs by what the body step may write: [family kept][size kept].
        Paras groups[2][2];
        for (const docx::Paragraph& p : s.no_heading) {
            const bool entry = entries.count(p.element()) != 0;
            const bool abstract = abstract_size && *abstract_size != 0 && s.abstract_ps.count(p.element()) != 0;
            const bool title = title_size && *title_size != 0 && s.tp_title && p.element() == s.tp_title;
            // The title, the byline and the author note take their sizes from
            // their own rules, never the body's.
            const bool front = s.tp_ps.count(p.element()) || s.tp_block_ps.count(p.element()) ||
                               s.front_matter_ps.count(p.element());
            groups[entry && ref_font][(entry && ref_size) || abstract || title || front ||
                                      set_larger_than_text(p, body_pt)]
                .push_back(p);
        }
        std::optional<DrawnBefore> font_before, size_before;
        if (font_wanted) font_before.emplace(s.no_heading, DrawnProp::font);
        if (!size.is_none()) size_before.emplace(s.no_heading, DrawnProp::size);
        bool wrote = false;
        for (int keep_font = 0; keep_font < 2; ++keep_font)
            for (int keep_size = 0; keep_size < 2; ++keep_size) {
                const Paras& group = groups[keep_font][keep_size];
                if (group.empty() || (keep_font && keep_size)) continue;
                mq::Map wanted;
                wanted["font_family"] = keep_font ? NONE : font;
                wanted["font_size_pt"] = keep_size ? NONE : size;
                wrote = c.apply_font_and_size(wanted, group) || wrote;
            }
        if (wrote) {
            if (font_before) record_drawn(s, "font_family", font, *font_before);
            if (size_before) record_drawn(s, "font_size_pt", size, *size_before);
        }
    }

    if ((s.wants("line_spacing") || !line_before.empty()) && c.apply_line_spacing) {
        Paras targets = line_spacing_targets(s);
        // A line height set in points reads as another multiple at another
        // size: where the size just written makes a line the check passed
        // read outside its tolerance, that line takes the target's spacing,
        // or the next check would find what this fix left behind.
        if (!s.wants("line_spacing")) {
            const std::optional<double> wanted = policy::to_real(page_value(page, "line_spacing"));
            std::erase_if(targets, [&](const docx::Paragraph& p) {
                const auto before = line_before.find(p.element());
                if (!wanted || before == line_before.end()) return true;
                const auto now = rendered_line_spacing(p);
                if (!now || now == before->second) return true;
                return std::abs(*now - *wanted) <= policy::SPACING_TOL_WARN;
            });
        }
        const DrawnBefore before(targets, DrawnProp::line_spacing);
        if (c.apply_line_spacing(page, targets))
            record_drawn(s, "line_spacing", page_value(page, "line_spacing"), before);
    }

    page_paras_step(s, "alignment", c.apply_alignment, page, s.align_targets, "body_alignment",
                    DrawnProp::alignment);
    if (s.wants("first_line_indent") && c.apply_first_line_indent) {
        // A centred line takes no first-line indent: an inherited one would
        // push it off-centre. Both writes are one change of the indent.
        // Nor does a line the body's alignment leaves centred or set right.
        std::erase_if(s.first_line_targets, [](const docx::Paragraph& p) { return drawn_centred_or_right(p); });
        std::erase_if(s.tab_led_targets, [](const docx::Paragraph& p) { return drawn_centred_or_right(p); });
        Paras both = s.first_line_targets;
        both.insert(both.end(), s.tab_led_targets.begin(), s.tab_led_targets.end());
        const bool centred_too =
            !s.centred_indent_targets.empty() && !page_value(page, "first_line_indent_in").is_none();
        if (centred_too) both.insert(both.end(), s.centred_indent_targets.begin(), s.centred_indent_targets.end());
        const DrawnBefore before(both, DrawnProp::first_line_indent);
        // Typed spaces before the text count towards its indent: the indent
        // written is what they leave of the body's. A leading tab is given a
        // stop where the body's indent ends.
        const std::optional<double> wanted_in = policy::to_real(page_value(page, "first_line_indent_in"));
        Paras plain;
        std::vector<std::pair<docx::Paragraph, docx::Emu>> spaced;
        for (const docx::Paragraph& p : s.first_line_targets) {
            if (!wanted_in || formatting::typed_space_width(p) == 0) {
                plain.push_back(p);
                continue;
            }
            const auto wanted = static_cast<docx::Emu>(*wanted_in * static_cast<double>(docx::EMU_PER_INCH));
            if (const std::optional<docx::Emu> rest = indent_after_typed_spaces(p, wanted))
                spaced.emplace_back(p, *rest);
        }
        bool wrote = c.apply_first_line_indent(page, plain);
        for (const auto& [p, rest] : spaced) {
            mq::Map own = page;
            own["first_line_indent_in"] = static_cast<double>(rest) / static_cast<double>(docx::EMU_PER_INCH);
            wrote = c.apply_first_line_indent(own, {p}) || wrote;
        }
        if (wanted_in)
            for (const docx::Paragraph& p : s.tab_led_targets)
                wrote = write_leading_tab_stop(
                            p, static_cast<docx::Emu>(*wanted_in * static_cast<double>(docx::EMU_PER_INCH))) ||
                        wrote;
        hang_tab_led_items(s);
        if (centred_too) {
            // A centred line set flush on the left is centred between the
            // margins: a right indent its style keeps would draw it left of
            // the middle, so one goes with the left indent it stood against.
            std::vector<docx::Paragraph> off_centre;
            for (const docx::Paragraph& p : s.centred_indent_targets)
                if (own_or_style_indents_both(p)) off_centre.push_back(p);
            mq::Map centred = page;
            centred["first_line_indent_in"] = 0.0;
            wrote = c.apply_first_line_indent(centred, s.centred_indent_targets) || wrote;
            for (const docx::Paragraph& p : off_centre) wrote = write_right_indent(p, 0) || wrote;
        }
        if (wrote) record_drawn(s, "first_line_indent_in", page_value(page, "first_line_indent_in"), before);
    }
    page_paras_step(s, "space_after", c.apply_space_after, page, s.indent_targets, "space_after_pt",
                    DrawnProp::space_after);
    page_paras_step(s, "space_before", c.apply_space_before, page, s.indent_targets, "space_before_pt",
                    DrawnProp::space_before);

    if (s.wants("header_distance") && c.apply_header_distance) {
        c.apply_header_distance(s.document(), page);
        // Measured from before the margins, which may have made it whole: a
        // distance written as it was drawn is no change.
        const std::vector<std::optional<docx::Emu>> after = header_distances(s.document());
        if (after != header_before) {
            DrawnChange change;
            change.unit = "sections";
            change.of = static_cast<int>(after.size());
            for (std::size_t i = 0; i < after.size(); ++i)
                if (i >= header_before.size() || after[i] != header_before[i]) ++change.changed;
            if (!header_before.empty() && header_before.front())
                change.before = round_to(docx::to_inches(*header_before.front()), 2);
            record_drawn(s, "header_distance_in", page_value(page, "header_distance_in"), change);
        }
    }

    if (s.wants("block_quote") && !s.quote_ps.empty() && c.apply_block_quote_indent) {
        Paras quotes;
        for (const docx::Paragraph& p : s.body_only)
            if (s.quote_ps.count(p.element())) quotes.push_back(p);
        if (c.apply_block_quote_indent(quotes)) s.applied["block_quote_indent_in"] = 0.5;
    }

    record_page(s.summary, s.target);
}

namespace {

// A guide that sets a heading block flush left above the title (MLA)
// spaces it as the whole paper. It is spaced along with the fix's other
// changes: the check does not read it apart from the body.
void space_the_heading_block(FixState& s) {
    if (s.applied.empty()) return;
    if (!s.spec || !s.spec->title_page || s.spec->title_page->author_centered != false) return;
    const std::optional<double> multiple = policy::to_real(page_value(s.target.page, "line_spacing"));
    if (!multiple || *multiple <= 0) return;
    // The title as the copy now shows it, the block's short justified lines
    // read as the block's: only a centred title marks where the block ends.
    observations::MlaTitleSample title;
    try {
        title = observations::sample_mla_title(s.document(), observations::JustifiedLines::block);
    } catch (const std::exception&) {
        return;
    }
    if (!title.index || !title.certain) return;
    const std::vector<docx::Paragraph> written =
        space_heading_block(heading_block_lines(s.document().paragraphs(), *title.index), *multiple);
    if (written.empty()) return;
    s.applied["heading_block_spaced"] = static_cast<int>(written.size());
    if (s.callees.add_comment) {
        s.callees.add_comment(s.document(), written.front(),
                              "Heading block spaced per " + spec_label(s.spec) + ": its " +
                                  std::to_string(written.size()) + " line(s) above the title now take the paper's " +
                                  format_g(*multiple) + "x line spacing, as the guide spaces the whole paper alike.");
        ++s.extra_comments;
    }
}

}  // namespace

void fix_mla_title_and_captions(FixState& s) {
    const FixCallees& c = s.callees;
    if (s.wants("mla_title_bold") || s.wants("mla_title_italic")) {
        const DocumentProfile* prof = s.profile();
        // A title whose place the reader was not sure of is never touched.
        if (prof && prof->mla_title_index && prof->mla_title_certain && c.apply_mla_title_format) {
            mq::Map r = c.apply_mla_title_format(s.document(), *prof->mla_title_index, s.wants("mla_title_bold"),
                                                 s.wants("mla_title_italic"));
            if (changed(r)) s.applied["mla_title_format"] = std::move(r);
        }
    }
    space_the_heading_block(s);
    if ((s.wants("caption_label_bold") || s.wants("caption_title_italic")) && c.apply_caption_typography) {
        mq::Map r =
            c.apply_caption_typography(s.document(), s.wants("caption_label_bold"), s.wants("caption_title_italic"));
        if (changed(r)) s.applied["caption_typography"] = std::move(r);
    }
}

namespace {

// Captions in text boxes as wide as the old lines are made as wide as the
// new ones, so that they stay centred under their pictures.
void widen_boxed_captions(FixState& s) {
    const std::vector<docx::Paragraph> widened = widen_caption_boxes(s.document(), s.line_widths_before);
    if (widened.empty()) return;
    s.applied["caption_boxes_widened"] = static_cast<int>(widened.size());
    if (!s.callees.add_comment) return;
    for (const docx::Paragraph& p : widened) {
        s.callees.add_comment(s.document(), p,
                              "Caption box made as wide as the column: it was as wide as the lines before the page "
                              "setup widened them, so its centred caption would have stood left of the middle, "
                              "beside the centre of its picture.");
        ++s.extra_comments;
    }
}

// A section that writes neither its page size nor its margins, and a body
// that wrote no section, were drawn on the default page, Letter with
// 1-inch margins in one column; such a section (or the one the page setup
// wrote for the body) stands for that page among the widths before, so
// that what is set in its lines is fitted to the new ones as in any other.
void take_default_section_widths(FixState& s) {
    constexpr std::int64_t DEFAULT_LINE_TWIPS = 12240 - 2 * 1440;
    std::vector<docx::Element> sections = s.sections_on_default_page;
    if (s.body_section_unwritten)
        if (const docx::Element sect = s.document().body().child(docx::w("sectPr"))) sections.push_back(sect);
    for (const docx::Element& sect : sections) {
        s.line_widths_before.emplace(sect, DEFAULT_LINE_TWIPS);
        s.text_widths_before.emplace(sect, DEFAULT_LINE_TWIPS);
    }
}

}  // namespace

void fix_page_furniture(FixState& s) {
    const FixCallees& c = s.callees;
    const Target& t = s.target;
    if (s.wants("columns") && c.apply_columns) {
        const SectionsBefore before(s.document(), SectionProp::columns);
        const mq::Map r = c.apply_columns(s.document(), t, s.front_matter_end);
        if (changed(r)) record_drawn(s, "columns", value_of(t.columns), before.compare(s.document()));
        if (record_flag(r, "title_section_ended")) s.applied["columns_title_section"] = true;
        if (record_flag(r, "title_shares_body")) leave_undone(s, "columns", COLUMNS_LEFT_FOR_TITLE);
    }
    if (s.wants("paper_size") && c.apply_paper_size) {
        const SectionsBefore before(s.document(), SectionProp::paper_size);
        if (c.apply_paper_size(s.document(), t))
            record_drawn(s, "paper_size", value_of(t.paper_size), before.compare(s.document()));
    }
    take_default_section_widths(s);
    if (!s.text_widths_before.empty() && c.scale_unequal_columns)
        if (const int scaled = c.scale_unequal_columns(s.document(), s.text_widths_before); scaled > 0)
            s.applied["columns_scaled"] = scaled;
    if (!s.line_widths_before.empty() && c.pull_in_tab_stops)
        if (const int moved = c.pull_in_tab_stops(s.document(), s.line_widths_before); moved > 0)
            s.applied["tab_stops_moved"] = moved;
    if (!s.line_widths_before.empty() && c.fit_tables_to_columns) {
        record_fitted_tables(s, c.fit_tables_to_columns(s.document(), s.line_widths_before));
    }
    if (!s.line_widths_before.empty() && c.keep_paragraphs_in_columns) {
        const std::vector<docx::Paragraph> pulled = c.keep_paragraphs_in_columns(s.document(), s.line_widths_before);
        if (!pulled.empty()) {
            s.applied["paragraphs_pulled_in"] = static_cast<int>(pulled.size());
            if (c.add_comment) {
                c.add_comment(s.document(), pulled.front(),
                              "Indent set inside the column" +
                                  std::string(pulled.size() > 1 ? " (here and on " + std::to_string(pulled.size() - 1) +
                                                                      " more paragraph(s))"
                                                                : "") +
                                  ": the page is now set in columns, and a negative indent would carry the lines "
                                  "over the gap between the columns or the next column's text.");
                ++s.extra_comments;
            }
        }
    }
    if (!s.line_widths_before.empty() && c.fit_pictures_to_columns) {
        int fitted = 0, left = 0;
        for (const FittedPicture& f : c.fit_pictures_to_columns(s.document(), s.line_widths_before)) {
            ++(f.moved() ? fitted : left);
            comment_fitted_picture(s, f);
        }
        if (fitted > 0) s.applied["pictures_fitted"] = fitted;
        if (left > 0) s.applied["pictures_left"] = left;
    }
    if (!s.line_widths_before.empty()) widen_boxed_captions(s);
    if (s.wants("running_head") && c.apply_running_head) {
        // The running head takes the body's font and size where the target
        // names none, not the header style's.
        Target head_target = t;
        if (const DocumentProfile* prof = s.profile()) {
            const mq::Value* family = t.page.find("font_family");
            if ((!family || family->is_none()) && prof->font_family && !prof->font_family->empty())
                head_target.page["font_family"] = *prof->font_family;
            const mq::Value* size = t.page.find("font_size_pt");
            if ((!size || size->is_none()) && prof->font_size_pt) head_target.page["font_size_pt"] = *prof->font_size_pt;
        }
        mq::Map r = c.apply_running_head(s.document(), head_target, *s.spec);
        if (!r.empty()) {
            s.applied["running_head"] = std::move(r);
        } else if (s.spec->running_head_kind == "mla" && mla_surname_from_doc(s.document()).empty()) {
            // MLA's head is the writer's surname: where no line reads as a
            // name, none is made up from another word of the paper.
            s.running_head_left =
                "No running head written: MLA's running head is your surname and the page number, and no line of "
                "the paper reads as your name (the heading block opens with it). Put your name on the first line, "
                "or write the header yourself.";
        }
    }
    if (s.wants("page_number") && t.page_number_position && !t.page_number_position->empty() &&
        c.apply_page_number) {
        mq::Map r = c.apply_page_number(s.document(), *t.page_number_position, s.applied.contains("running_head"));
        if (const mq::Value* left = r.find("left"); left && left->as_text()) s.page_number_left = *left->as_text();
        else if (!r.empty()) s.applied["page_number"] = std::move(r);
    }
    // A header written into a page without room for it prints at the
    // paper's very edge.
    const mq::Value* pn = s.applied.find("page_number");
    const bool number_in_header = pn && pn->is_map() && record_flag(*pn->as_map(), "location") &&
                                  *pn->get("location") == mq::Value("header") &&
                                  (record_flag(*pn->as_map(), "added") || record_flag(*pn->as_map(), "replaced"));
    if ((s.applied.contains("running_head") || number_in_header) && c.give_headers_room) {
        const mq::Value room = c.give_headers_room(s.document(), t.page);
        if (!room.is_none()) s.applied["header_room_in"] = room;
    }
}

void fix_new_pages(FixState& s) {
    const FixCallees& c = s.callees;
    const Target& t = s.target;
    if (s.wants("title_page_new_page") && c.apply_title_page_new_page) {
        bool want = t.title_page_new_page.value_or(s.spec->title_page_new_page.value_or(false));
        // When the abstract heading follows the title page, the abstract
        // step decides that paragraph's break later; both steps ask for the
        // same state, so the title-page comment describes the break kept,
        // and a break written here is the abstract's too.
        bool abstract_decides = false;
        if (s.wants("abstract_new_page") && t.abstract_new_page && c.apply_abstract_new_page &&
            c.abstract_section) {
            const std::optional<int> heading = c.abstract_section(s.document()).heading;
            const std::optional<int> block_end = tp_block_last_index(s.document());
            if (heading && block_end && *heading == *block_end + 1) {
                want = *t.abstract_new_page;
                abstract_decides = true;
            }
        }
        mq::Map r = c.apply_title_page_new_page(s.document(), want);
        if (changed(r)) {
            s.abstract_break_by_title_page = abstract_decides;
            s.applied["title_page_new_page"] = std::move(r);
        }
    }
    if (s.wants("title_page_layout") && c.apply_title_page_layout) {
        mq::Map r = c.apply_title_page_layout(s.document(), t, s.profile(), *s.spec);
        if (changed(r)) s.applied["title_page_layout"] = std::move(r);
    }
    // A title page the paper kept on its own page only by flow: the fix
    // changes what fills that page, so the page is kept by a written break.
    // It keeps what the check found met, so it is recorded apart from the
    // fixes of findings; its comment explains it.
    const DocumentProfile* prof = s.profile();
    if (!s.applied.contains("title_page_new_page") && c.apply_title_page_flow_break && prof &&
        prof->tp_next_break_before.value_or(false) &&
        t.title_page_new_page.value_or(s.spec->title_page_new_page.value_or(false))) {
        mq::Map r = c.apply_title_page_flow_break(s.document());
        if (changed(r)) s.applied["title_page_flow_break"] = std::move(r);
    }
    if (s.wants("text_new_page") && c.apply_text_new_page) {
        const bool want = t.text_new_page.value_or(s.spec->text_new_page.value_or(false));
        mq::Map r = c.apply_text_new_page(s.document(), want);
        if (changed(r)) s.applied["text_new_page"] = std::move(r);
    }
}

}  // namespace mq::engine::fixer::detail
