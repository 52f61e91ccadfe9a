#include "engine/fixer/writers/keep_with_next.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_set>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/schema_order.h"
#include "docx/values.h"
#include "engine/fixer/writers/padding.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/readings.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/style_chain.h"
#include "engine/locators/captions.h"
#include "engine/locators/page_breaks.h"
#include "engine/locators/page_flow.h"
#include "engine/samplers/table_lines.h"
#include "engine/structure/abstract_section.h"
#include "engine/structure/cover.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

// The longest title line between a caption label and its figure or table,
// and the longest label that stands over such a title ("Figure 4").
constexpr std::size_t CAPTION_TITLE_MAX_CHARS = 200;
constexpr std::size_t LABEL_ALONE_MAX_CHARS = 30;

std::string trimmed(const docx::Paragraph& para) {
    try {
        return text::strip(para.text());
    } catch (const std::exception&) {
        return {};
    }
}

// A drawing, a VML picture or an embedded object at any depth: one walk
// that stops at the first.
bool holds_picture(const Element& p) {
    for (Element c = p.first_child(); c; c = c.next_sibling())
        if (c.is(w("drawing")) || c.is(w("pict")) || c.is(w("object")) || holds_picture(c)) return true;
    return false;
}

// The text is remembered; the walk for a picture is the dearer test.
bool picture_only(const docx::Paragraph& para) { return trimmed(para).empty() && holds_picture(para.element()); }

// A paragraph that starts a new page or ends a section, read as the page
// readings read a break: page-break-before in effect (its style's too), a
// page break that opens it or stands in it, or a section's properties. A
// column break, which those readings leave to the page flow, parts the
// lines too.
bool breaks_the_page(const Element& p, docx::Part* part) {
    try {
        if (p.child(w("pPr")).child(w("sectPr"))) return true;
        const docx::Paragraph para(p, part);
        if (locators::page_break_before_in_effect(para) || locators::para_starts_with_page_break(para) ||
            locators::para_ends_with_page_break(para))
            return true;
        for (const Element& br : p.descendants(w("br")))
            if (br.attr(w("type")).value_or("") == "column") return true;
        return false;
    } catch (const std::exception&) {
        return true;
    }
}


// `text` is the paragraph's trimmed text.
bool is_caption_with(const docx::Paragraph& para, const std::string& text) {
    try {
        return !text.empty() && locators::is_caption_paragraph(para);
    } catch (const std::exception&) {
        return false;
    }
}

bool is_caption(const docx::Paragraph& para) { return is_caption_with(para, trimmed(para)); }

// A caption set in a text box of its own, anchored in a paragraph without
// text: the box's first paragraph with text reads as a caption.
bool is_caption_box(const docx::Paragraph& para) {
    if (!trimmed(para).empty()) return false;
    for (const Element& box : para.element().descendants(w("txbxContent")))
        for (const Element& p : box.children(w("p"))) {
            const docx::Paragraph inner(p, para.part());
            if (!trimmed(inner).empty()) return is_caption(inner);
        }
    return false;
}

// `text` is the paragraph's trimmed text, `caption()` whether it reads as a
// caption.
template <class Caption>
bool is_heading_line(const docx::Paragraph& para, const std::string& text, Caption&& caption) {
    try {
        return !text.empty() && formatting::is_heading(para) && !formatting::is_text_in_heading_style(para) &&
               !caption();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool keeps_with_next(const docx::Paragraph& para) {
    try {
        if (Element own = para.element().child(w("pPr")).child(w("keepNext")))
            return docx::read_on_off(own).value_or(false);
        for (const docx::Style& style : formatting::detail::style_chain(para))
            if (Element e = style.ppr().child(w("keepNext"))) return docx::read_on_off(e).value_or(false);
    } catch (const std::exception&) {
    }
    return false;
}

bool keep_with_next(const docx::Paragraph& para) {
    if (keeps_with_next(para)) return false;
    try {
        docx::Paragraph target = para;
        target.get_or_add_ppr().get_or_add(w("keepNext"), docx::order::ppr()).remove_attr(w("val"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool heads_what_follows(const docx::Paragraph& para, std::vector<docx::Paragraph>* blanks) {
    try {
        std::vector<docx::Paragraph> crossed;
        Element next = para.element().next_sibling();
        for (;; next = next.next_sibling()) {
            while (next && !next.is(w("p")) && !next.is(w("tbl"))) next = next.next_sibling();
            if (!next) return false;
            if (next.is(w("tbl"))) break;
            const docx::Paragraph after(next, para.part());
            if (!trimmed(after).empty() || holds_picture(next)) break;
            if (crossed.size() == BLANKS_UNDER_A_HEADING_MAX || breaks_the_page(next, para.part())) return false;
            crossed.push_back(after);
        }
        if (blanks) *blanks = std::move(crossed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool keep_heading_with_what_follows(const docx::Paragraph& heading) {
    std::vector<docx::Paragraph> blanks;
    if (!heads_what_follows(heading, &blanks)) return false;
    keep_with_next(heading);
    for (const docx::Paragraph& blank : blanks) keep_with_next(blank);
    return true;
}

std::vector<docx::Paragraph> labels_heading_what_follows(const docx::Document& doc,
                                                        std::vector<std::vector<docx::Paragraph>>* across_blanks) {
    std::vector<docx::Paragraph> out;
    std::vector<Element> seq;
    try {
        for (const Element& e : doc.body_children())
            if (e.is(w("p")) || e.is(w("tbl"))) seq.push_back(e);
    } catch (const std::exception&) {
        return out;
    }
    docx::Part* part = &doc.main_part();
    auto para_at = [&](std::size_t k) { return docx::Paragraph(seq[k], part); };
    // The abstract's heading heads its text in whatever style it stands
    // ("摘要" in a body style); a run-in abstract's heading is its text.
    Element abstract_heading;
    try {
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        const structure::AbstractSection loc = structure::find_abstract_section(paras);
        if (loc.heading && *loc.heading >= 0 && static_cast<std::size_t>(*loc.heading) < paras.size() &&
            !structure::abstract_is_run_in(loc))
            abstract_heading = paras[static_cast<std::size_t>(*loc.heading)].element();
    } catch (const std::exception&) {
    }
    // A cover is left as its author laid it out: its lines keep no new
    // bond to the next.
    std::unordered_set<Element> cover;
    if (const std::optional<structure::Cover> found = structure::read_cover(doc)) {
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        for (int i = 0; i <= found->last && static_cast<std::size_t>(i) < paras.size(); ++i)
            cover.insert(paras[static_cast<std::size_t>(i)].element());
    }
    // Each paragraph's text is read once, and whether it reads as a caption
    // at most once: the tests below ask them of a paragraph and of its
    // neighbours, and nothing is written while they read.
    std::vector<std::string> texts(seq.size());
    for (std::size_t k = 0; k < seq.size(); ++k)
        if (seq[k].is(w("p"))) texts[k] = trimmed(para_at(k));
    std::vector<std::int8_t> captions(seq.size(), -1);
    auto caption_at = [&](std::size_t k) {
        if (captions[k] < 0) captions[k] = is_caption_with(para_at(k), texts[k]) ? 1 : 0;
        return captions[k] == 1;
    };
    auto picture_only_at = [&](std::size_t k) { return texts[k].empty() && holds_picture(seq[k]); };
    // A figure or a table: what a caption label heads.
    auto figure_or_table_at = [&](std::size_t k) {
        return seq[k].is(w("tbl")) || (seq[k].is(w("p")) && picture_only_at(k));
    };
    // Each empty paragraph is read once: a long run of them is walked in
    // one pass, not once for each paragraph above it.
    std::vector<char> blank(seq.size(), 0);
    for (std::size_t k = 0; k < seq.size(); ++k)
        blank[k] = seq[k].is(w("p")) && texts[k].empty() && !holds_picture(seq[k]);
    // next_kept[k]: the first paragraph or table from k on that is not empty
    // (seq.size() when none); first_blank[k]: where the run of empty
    // paragraphs that ends just above k starts (k itself when none).
    std::vector<std::size_t> next_kept(seq.size() + 1, seq.size());
    for (std::size_t k = seq.size(); k-- > 0;) next_kept[k] = blank[k] ? next_kept[k + 1] : k;
    std::vector<std::size_t> first_blank(seq.size(), 0);
    for (std::size_t k = 0; k < seq.size(); ++k)
        first_blank[k] = (k > 0 && blank[k - 1]) ? first_blank[k - 1] : k;
    // The next paragraph or table past the empty paragraphs from k + 1 on.
    auto past_blanks = [&](std::size_t k) { return next_kept[k + 1]; };
    for (std::size_t k = 0; k + 1 < seq.size(); ++k) {
        if (seq[k].is(w("tbl"))) {
            // A table's caption rows and its header row keep with its first
            // body row.
            const docx::Table table(seq[k], part);
            try {
                const std::vector<docx::Row> rows = table.rows();
                const std::size_t head = samplers::caption_rows(doc, rows);
                if (rows.size() >= 3 && (head > 0 || (k > 0 && seq[k - 1].is(w("p")) && caption_at(k - 1))))
                    for (std::size_t r = 0; r <= head; ++r)
                        for (const Element& tc : rows[r].element().children(w("tc")))
                            for (const Element& p : tc.children(w("p"))) out.emplace_back(p, part);
            } catch (const std::exception&) {
            }
            continue;
        }
        if (!seq[k].is(w("p")) || cover.contains(seq[k])) continue;
        const docx::Paragraph para = para_at(k);
        // A picture or a caption label parted from what belongs to it by
        // empty paragraphs keeps with it across them. A caption belongs to
        // the nearer of the figures above and below it (the one above it
        // where they stand as near): a label set over the next figure is
        // not the caption of the picture above it.
        if (const std::size_t j = past_blanks(k); !blank[k] && j > k + 1 && j < seq.size() && seq[j].is(w("p"))) {
            const std::size_t gap = j - k - 1;
            const std::size_t below = past_blanks(j);
            const bool caption_heads_below =
                below < seq.size() && below - j - 1 < gap && figure_or_table_at(below);
            const std::size_t above = first_blank[k];
            const bool label_under_above =
                above > 0 && k - above <= gap && figure_or_table_at(above - 1);
            const bool picture_over_caption =
                picture_only_at(k) && (caption_at(j) || is_caption_box(para_at(j))) && !caption_heads_below;
            const bool label_over_figure = caption_at(k) && !label_under_above && figure_or_table_at(j);
            if (picture_over_caption || label_over_figure) {
                for (std::size_t i = k; i < j; ++i) out.push_back(para_at(i));
                if (picture_over_caption && across_blanks)
                    across_blanks->emplace_back(out.end() - static_cast<std::ptrdiff_t>(j - k), out.end());
                k = j - 1;
                continue;
            }
        }
        const Element& next = seq[k + 1];
        const bool next_is_text = next.is(w("p")) && !texts[k + 1].empty();
        if (caption_at(k)) {
            // A caption under its figure or table heads nothing below it.
            if (k > 0 && figure_or_table_at(k - 1)) continue;
            if (figure_or_table_at(k + 1)) {
                out.push_back(para);
            } else if (next_is_text && text::length(texts[k]) <= LABEL_ALONE_MAX_CHARS && k + 2 < seq.size() &&
                       figure_or_table_at(k + 2) && !caption_at(k + 1) &&
                       text::length(texts[k + 1]) <= CAPTION_TITLE_MAX_CHARS) {
                // The label, then the figure's title on a line of its own.
                out.push_back(para);
                out.push_back(para_at(k + 1));
                ++k;
            }
        } else if (picture_only_at(k)) {
            if (next.is(w("p")) && (caption_at(k + 1) || is_caption_box(para_at(k + 1)))) out.push_back(para);
        } else if (is_heading_line(para, texts[k], [&] { return caption_at(k); }) ||
                   (abstract_heading && seq[k] == abstract_heading)) {
            if (next_is_text || figure_or_table_at(k + 1)) {
                out.push_back(para);
            } else if (blank[k + 1]) {
                // A heading over an empty line or two keeps with its text
                // across them.
                std::vector<docx::Paragraph> blanks;
                if (heads_what_follows(para, &blanks)) {
                    out.push_back(para);
                    out.insert(out.end(), blanks.begin(), blanks.end());
                    k += blanks.size();
                }
            }
        }
    }
    return out;
}

namespace {

// Whether a picture alone in its paragraph stands right over an empty
// paragraph anywhere in the body, among the paragraphs and tables as the
// labels are read: the only place a picture is parted from its caption by
// empty lines. Most papers have none, and then the labels need not be read.
bool picture_over_blank(const docx::Document& doc) {
    try {
        std::vector<Element> seq;
        for (const Element& e : doc.body_children())
            if (e.is(w("p")) || e.is(w("tbl"))) seq.push_back(e);
        docx::Part* part = &doc.main_part();
        for (std::size_t k = 0; k + 1 < seq.size(); ++k) {
            if (!seq[k].is(w("p")) || !seq[k + 1].is(w("p"))) continue;
            if (!trimmed(docx::Paragraph(seq[k + 1], part)).empty() || holds_picture(seq[k + 1])) continue;
            if (picture_only(docx::Paragraph(seq[k], part))) return true;
        }
        return false;
    } catch (const std::exception&) {
        return true;  // the labels' own reading decides
    }
}

}  // namespace

std::vector<docx::Paragraph> fold_blanks_between_pictures_and_captions(docx::Document& doc) {
    if (!picture_over_blank(doc)) return {};
    std::vector<std::vector<docx::Paragraph>> spans;
    labels_heading_what_follows(doc, &spans);
    std::vector<docx::Paragraph> written;
    for (const std::vector<docx::Paragraph>& span : spans) {
        const docx::Paragraph& picture = span.front();
        const std::vector<docx::Paragraph> blanks(span.begin() + 1, span.end());
        if (blanks.empty() || !std::all_of(blanks.begin(), blanks.end(), is_plain_empty_paragraph)) continue;
        double gap_pt = 0.0;
        for (const docx::Paragraph& blank : blanks) gap_pt += locators::estimated_height_pt(blank);
        const std::optional<Emu> after = rendered_space(picture, SpacingSide::After);
        const double after_pt = after ? docx::to_points(*after) : 0.0;
        if (!write_one_spacing(picture, "space_after", round_to(after_pt + gap_pt, 1))) continue;
        try {
            for (const docx::Paragraph& blank : blanks) blank.element().remove();
        } catch (const std::exception&) {
        }
        written.push_back(picture);
    }
    return written;
}

std::vector<docx::Paragraph> keep_labels_with_what_they_head(docx::Document& doc) {
    std::vector<docx::Paragraph> written;
    for (const docx::Paragraph& para : labels_heading_what_follows(doc))
        if (keep_with_next(para) && (!trimmed(para).empty() || holds_picture(para.element()))) written.push_back(para);
    return written;
}

}  // namespace mq::engine::fixer
