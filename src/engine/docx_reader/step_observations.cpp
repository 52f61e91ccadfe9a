// Style-guide observations: the records of the table, equation and
// style-guide samplers, copied into the profile as they come. The reader
// guards each sampler on its own and resets that sampler's fields when it
// fails.
#include "engine/docx_reader/read_steps.h"
#include "engine/observations/apa_caption_typography.h"
#include "engine/observations/boilerplate.h"
#include "engine/observations/byline.h"
#include "engine/observations/ieee_captions_refs.h"
#include "engine/observations/mla_apa.h"
#include "engine/observations/mla_title.h"
#include "engine/samplers/equations.h"
#include "engine/samplers/table_lines.h"
#include "engine/samplers/text_style_notes.h"

namespace mq::engine::steps {

// The result replaces the whole field, so a second run adds nothing to the first. When the sampler
// throws, the assignment is not reached.
void observe_table_lines(docx::Document& doc, DocumentProfile& prof) {
    prof.table_line_states = samplers::sample_table_lines(doc);
}

// Has to run before observe_text_style_notes, which hands the samples stored here to its own
// sampler.
void observe_equations(docx::Document& doc, DocumentProfile& prof) {
    prof.equation_samples = samplers::sample_equations(doc);
}

void observe_byline(docx::Document& doc, DocumentProfile& prof) {
    const observations::BylineSample byline = observations::sample_byline(doc);
    prof.byline_size_pt = byline.size_pt;
    prof.byline_other_sizes_pt = byline.other_sizes_pt;
    prof.byline_line_count = byline.line_count;
}

void observe_boilerplate(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs) {
    // lowered_texts() is built on the first call and kept in refs, so this step and observe_ieee
    // share one list. Its entries pair with refs.paras by index, so the paragraphs must not change
    // once it exists.
    prof.boilerplate_hits = observations::sample_template_boilerplate(doc, refs.paras, refs.lowered_texts());
}

void observe_text_style_notes(docx::Document& doc, DocumentProfile& prof) {
    // The equations come from the profile and are not sampled again: the notes sampler sees
    // whatever the field holds at this moment, even after a reset.
    samplers::TextStyleNotes notes = samplers::sample_text_style_notes(doc, prof.equation_samples);
    prof.citation_range_en_dash = std::move(notes.citation_range_en_dash);
    prof.suffix_name_comma = std::move(notes.suffix_name_comma);
    prof.equation_number_styles = std::move(notes.equation_number_styles);
}

void observe_ieee(docx::Document& doc, DocumentProfile& prof, const ReferenceList& refs) {
    // Everything is sampled into a local before the first field is written, so an exception from
    // the sampler leaves no mix of old and new ieee_ values.
    observations::IeeeObservations ie = observations::sample_ieee_extras(doc, refs.paras, refs.lowered_texts(), refs.abstract());
    prof.ieee_caption_labels = std::move(ie.caption_labels);
    // The two flags are passed by position, figure before table, so their order must match the
    // struct's.
    prof.ieee_caption_position = IeeeCaptionPosition{ie.figure_ref_order_ok, ie.table_ref_order_ok};
    prof.ieee_figure_ref_order = std::move(ie.figure_ref_order);
    prof.ieee_first_footnote = std::move(ie.first_footnote);
    prof.ieee_acknowledgment = std::move(ie.acknowledgment);
    prof.ieee_coi = std::move(ie.coi);
    prof.ieee_biography = std::move(ie.biography);
    prof.ieee_index_terms = std::move(ie.index_terms);
    prof.ieee_abstract_numbered_refs = std::move(ie.abstract_numbered_refs);
    prof.ieee_numbered_singular_heads = std::move(ie.numbered_singular_heads);
}

void observe_mla_apa(docx::Document& doc, DocumentProfile& prof) {
    // Left non-const because two members are moved out below; std::move on a const object would
    // fall back to a copy.
    observations::MlaApaObservations me = observations::sample_mla_apa_extras(doc);
    prof.body_title_repeat = me.body_title_repeat;
    prof.numbered_body_heads = std::move(me.numbered_body_heads);
    prof.author_note_index = me.author_note_index;
    prof.author_note_has_superscript = me.author_note_has_superscript;
    prof.first_page_left_texts = std::move(me.first_page_left_texts);
}

void observe_mla_title(docx::Document& doc, DocumentProfile& prof) {
    observations::MlaTitleSample mt = observations::sample_mla_title(doc);
    // These five fields describe one title and come from one sampling, so they are replaced
    // together.
    prof.mla_title_index = mt.index;
    prof.mla_title_alignment = std::move(mt.alignment);
    prof.mla_title_bold = mt.bold;
    prof.mla_title_italic = mt.italic;
    prof.mla_title_certain = mt.certain;
}

void observe_caption_typography(docx::Document& doc, DocumentProfile& prof) {
    observations::CaptionTypographySample ct = observations::sample_caption_typography(doc);
    prof.caption_label_bold = ct.caption_label_bold;
    prof.caption_title_italic = ct.caption_title_italic;
    // The count belongs to the same sampling as the two flags above it.
    prof.caption_typography_count = ct.count;
}

}  // namespace mq::engine::steps
