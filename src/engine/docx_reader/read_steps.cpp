// The measuring steps that are not built yet: each keeps its profile fields
// at their defaults and hands on empty working values, so a read already runs
// the whole sequence with its guards. Built steps move to files of their own.
#include "engine/docx_reader/read_steps.h"

namespace mq::engine::steps {

// Nothing is read from the arguments, so they stay unnamed. The BaseStyle handed back holds
// default-built fonts, and it is the type the later steps accept as their base.
BaseStyle measure_page_setup(docx::Document&, const std::vector<docx::Section>&, DocumentProfile&) {
    return {};
}

ReferenceList measure_reference_list(docx::Document& doc, DocumentProfile&) {
    ReferenceList refs;
    // The snapshot is the one working value filled here, so later steps have real paragraphs to
    // index. ref_start, ref_indices and skip stay empty, which reads as a document with no
    // reference heading and no entries.
    refs.paras = doc.paragraphs();
    return refs;
}

// The empty result means that no paragraph is picked for body sampling. refs comes in by mutable
// reference, yet its skip set gains no title or author lines here.
std::vector<docx::Paragraph> measure_title_page(docx::Document&, DocumentProfile&, ReferenceList&,
                                                const BaseStyle&) {
    return {};
}

void measure_doc_title_and_block_quotes(docx::Document&, DocumentProfile&,
                                        const std::vector<docx::Paragraph>&, const BaseStyle&) {}

// The tallies come back without a single sample. decide_body_fonts and measure_heading_formats
// accept this value, so empty counters are an input they have to bear.
BodySamples sample_body(docx::Document&, DocumentProfile&, const ReferenceList&,
                        const std::vector<docx::Paragraph>&, const BaseStyle&) {
    return {};
}

void observe_table_lines(docx::Document&, DocumentProfile&) {}
void observe_equations(docx::Document&, DocumentProfile&) {}
void observe_byline(docx::Document&, DocumentProfile&) {}
void observe_boilerplate(docx::Document&, DocumentProfile&) {}
void observe_text_style_notes(docx::Document&, DocumentProfile&) {}
void observe_ieee(docx::Document&, DocumentProfile&) {}
void observe_mla_apa(docx::Document&, DocumentProfile&) {}
void observe_mla_title(docx::Document&, DocumentProfile&) {}
void observe_caption_typography(docx::Document&, DocumentProfile&) {}

void decide_body_fonts(DocumentProfile&, const BodySamples&) {}

void measure_heading_formats(docx::Document&, DocumentProfile&, const ReferenceList&, const BodySamples&,
                             const BaseStyle&) {}

void measure_reference_format(DocumentProfile&, const ReferenceList&, const BaseStyle&) {}

void measure_headers_footers(docx::Document&, DocumentProfile&) {}

void measure_reference_new_page(DocumentProfile&, const ReferenceList&) {}

void scan_front_matter(DocumentProfile&, const ReferenceList&) {}

void measure_abstract(DocumentProfile&, const ReferenceList&, const BaseStyle&) {}

void measure_captions(docx::Document&, DocumentProfile&) {}
void measure_toc(docx::Document&, DocumentProfile&) {}
void measure_notes(docx::Document&, DocumentProfile&) {}

}  // namespace mq::engine::steps
