/*
 * Opens a Word package and measures it into one DocumentProfile. The package is opened as it
 * stands or, failing that, from a converted copy; soft breaks in the body are then split in
 * memory, and a fixed sequence of steps reads the result. Each step writes its fields into the
 * same profile, and later steps take what earlier ones return. A guarded step that fails gives up
 * its own fields and the read goes on, while a failure in an unguarded step ends the read as a
 * DocxReadError.
 */
#include "engine/docx_reader/read_docx.h"

#include <exception>
#include <optional>
#include <utility>

#include "docx/strict.h"
#include "engine/docx_reader/read_steps.h"
#include "engine/docx_reader/run_facts.h"
#include "engine/docx_boot/soft_breaks.h"
#include "engine/docx_reader/template_comments.h"

namespace mq::engine {

docx::Document open_docx_package(const std::string& path) {
    // The first failure is held outside its handler, because the exception caught there is gone
    // once the handler ends and the conversion has yet to be tried.
    std::exception_ptr first;
    std::string first_message;
    try {
        return docx::Document::open(path);
    } catch (const std::exception& e) {
        first = std::current_exception();
        first_message = e.what();
    }
    std::optional<std::string> converted = docx::normalize_strict_ooxml(path);
    // With no converted bytes there is no second attempt, so the error carries the message and the
    // cause of the first one.
    if (!converted) throw DocxReadError(cannot_read_message(first_message), first);
    try {
        return docx::Document::open_bytes(*converted);
    } catch (const std::exception& e) {
        // Once converted bytes exist, their own failure is the one reported; the first message is
        // dropped.
        throw DocxReadError(cannot_read_message(e.what()), std::current_exception());
    }
}

namespace {

// Runs `step`; on any failure runs `reset` and the read goes on.
template <class Step, class Reset>
void guarded(Step&& step, Reset&& reset) {
    // A step may fail after writing some of its fields, so `reset` has to put back each field that
    // must not stay half measured. It runs outside the try: anything it throws reaches the caller.
    // Only exceptions derived from std::exception are caught.
    try {
        step();
    } catch (const std::exception&) {
        reset();
    }
}

}  // namespace

namespace detail {

// The order matters: the split changes the paragraph list, so it comes before the sections and all
// measuring. A step added here needs its inputs filled by the steps above it, and a guarded one
// needs a reset that covers what it writes.
DocumentProfile read_docx_impl(docx::Document& doc) {
    using namespace steps;
    DocumentProfile prof;

    // Every step below asks of the body paragraphs' runs; what they ask is
    // gathered in one walk per paragraph while its nodes are at hand.
    guarded([&] { remember_run_facts(doc.paragraphs()); }, [] {});
    // Counts the paragraphs added, not those cut: if the only paragraph split has two soft breaks,
    // it becomes three paragraphs and the count is 2.
    guarded([&] { prof.soft_break_splits = split_body_soft_breaks(doc); },
            [&] { prof.soft_break_splits = 0; });
    // The split has made new paragraphs and changed the cut ones, so the facts are gathered again.
    // With no split the first walk still stands.
    if (prof.soft_break_splits > 0) guarded([&] { remember_run_facts(doc.paragraphs()); }, [] {});
    guarded([&] { prof.template_comments = read_template_comments(doc); },
            [&] { prof.template_comments = {}; });
    std::vector<docx::Section> sections;
    // After a failure the page setup and the header step both work from an empty list.
    guarded([&] { sections = doc.sections(); }, [&] { sections.clear(); });

    // The steps from here to the body samples run unguarded, since the later ones are built on
    // their results: the base style, the style cache, the reference list and the body paragraph
    // indices.
    const BaseStyle base = measure_page_setup(doc, sections, prof);
    StyleCache styles(doc);
    ReferenceList refs = measure_reference_list(doc, prof, styles);
    const std::vector<int> body_paras = measure_title_page(doc, prof, refs, styles);
    measure_doc_title_and_block_quotes(doc, prof, refs, body_paras);
    const BodySamples samples = sample_body(doc, prof, refs, body_paras, base, styles);

    // The observers are guarded one by one, so a failure in one leaves the results of the others
    // in the profile.
    guarded([&] { observe_table_lines(doc, prof); }, [&] { prof.table_line_states = {}; });
    guarded([&] { observe_equations(doc, prof); }, [&] { prof.equation_samples = {}; });
    guarded([&] { observe_byline(doc, prof); },
            [&] {
                // Sizes and line count are cleared together, so that no size is left without the
                // lines it was counted from.
                prof.byline_size_pt = std::nullopt;
                prof.byline_other_sizes_pt.clear();
                prof.byline_line_count = 0;
            });
    guarded([&] { observe_boilerplate(doc, prof, refs); }, [&] { prof.boilerplate_hits = {}; });
    guarded([&] { observe_text_style_notes(doc, prof); },
            [&] {
                prof.citation_range_en_dash = {};
                prof.suffix_name_comma = {};
                prof.equation_number_styles = {};
            });
    guarded([&] { observe_ieee(doc, prof, refs); },
            [&] {
                prof.ieee_caption_labels = {};
                prof.ieee_caption_position = std::nullopt;
                prof.ieee_figure_ref_order = {};
                prof.ieee_first_footnote = std::nullopt;
                prof.ieee_acknowledgment = std::nullopt;
                prof.ieee_coi = std::nullopt;
                prof.ieee_biography = std::nullopt;
                prof.ieee_index_terms = std::nullopt;
                prof.ieee_abstract_numbered_refs = {};
                prof.ieee_numbered_singular_heads = {};
            });
    guarded([&] { observe_mla_apa(doc, prof); },
            [&] {
                prof.body_title_repeat = false;
                prof.numbered_body_heads = {};
                prof.author_note_index = std::nullopt;
                prof.author_note_has_superscript = std::nullopt;
                prof.first_page_left_texts = {};
            });
    guarded([&] { observe_mla_title(doc, prof); },
            [&] {
                prof.mla_title_index = std::nullopt;
                prof.mla_title_alignment = std::nullopt;
                prof.mla_title_bold = std::nullopt;
                prof.mla_title_italic = std::nullopt;
                prof.mla_title_certain = false;
            });
    guarded([&] { observe_caption_typography(doc, prof); },
            [&] {
                prof.caption_label_bold = std::nullopt;
                prof.caption_title_italic = std::nullopt;
                prof.caption_typography_count = 0;
            });

    // Works from the samples and the profile alone, without the document. Like the two steps after
    // it, it is unguarded and a failure ends the read.
    decide_body_fonts(prof, samples);
    measure_heading_formats(doc, prof, refs, samples, base, styles);
    measure_reference_format(prof, refs, base, styles);

    guarded([&] { measure_headers_footers(doc, sections, prof); },
            [&] {
                // The page number fields describe one finding between them; clearing only some
                // could leave a position for a number reported as not present.
                prof.header_text.clear();
                prof.section_header_texts.clear();
                prof.page_number_present = false;
                prof.page_number_right_aligned = std::nullopt;
                prof.page_number_in = std::nullopt;
                prof.page_number_alignment = std::nullopt;
                prof.page_number_is_static = false;
                prof.page_number_static_text.clear();
                prof.page_number_missing_on_first_page = false;
            });
    measure_reference_new_page(prof, refs);
    guarded([&] { scan_front_matter(prof, refs); },
            [&] {
                prof.has_abstract = false;
                prof.has_author_note = false;
            });
    // The body size, bold and alignment of the abstract are not reset: a
    // failure after they were measured leaves them measured.
    guarded([&] { measure_abstract(prof, refs, styles); },
            [&] {
                prof.abstract_first_line_indent_in = std::nullopt;
                prof.abstract_new_page = std::nullopt;
                prof.abstract_space_before_pt = std::nullopt;
                prof.abstract_space_after_pt = std::nullopt;
                // This field goes back with the abstract's own, as the same step is answerable for
                // it.
                prof.text_break_before = std::nullopt;
                prof.abstract_heading_alignment = std::nullopt;
                prof.abstract_heading_bold = std::nullopt;
                prof.abstract_heading_italic = std::nullopt;
                prof.keywords_label_italic = std::nullopt;
                prof.keywords_indent_in = std::nullopt;
            });
    guarded([&] { measure_captions(doc, prof); },
            [&] {
                // A count of 0 goes with the empty measurements, so a failed step reads like a
                // document without captions.
                prof.caption_count = 0;
                prof.caption_font_size_pt = std::nullopt;
                prof.caption_line_spacing = std::nullopt;
                prof.caption_space_before_pt = std::nullopt;
                prof.caption_space_after_pt = std::nullopt;
                prof.caption_table_positions = {};
                prof.caption_comma_labels = {};
            });
    guarded([&] { measure_toc(doc, prof); },
            [&] {
                prof.toc_detected = false;
                prof.toc_entry_count = 0;
                prof.toc_heading_text.clear();
                prof.toc_heading_space_before_pt = std::nullopt;
                prof.toc_heading_space_after_pt = std::nullopt;
                prof.toc_entry_space_before_pt = std::nullopt;
                prof.toc_entry_space_after_pt = std::nullopt;
            });
    guarded([&] { measure_notes(doc, prof); },
            [&] {
                prof.footnote_count = 0;
                prof.endnote_count = 0;
            });
    return prof;
}

// Gives every failure of `measure` one type for the caller, with the original exception kept as
// its cause.
DocumentProfile measure_document(docx::Document& doc,
                                 const std::function<DocumentProfile(docx::Document&)>& measure) {
    try {
        return measure(doc);
    } catch (const DocxReadError&) {
        // This handler must stand before the general one: handlers are tried in order, and an
        // error already worded for the reader would otherwise be wrapped in a second message.
        throw;
    } catch (const std::exception& e) {
        throw DocxReadError(cannot_parse_message(e.what()), std::current_exception());
    }
}

}  // namespace detail

// Opening stays outside measure_document, so a package that cannot be opened keeps the "cannot
// read" wording instead of the "cannot parse" one. The split paragraphs live only in this local
// document and go with it on return.
DocumentProfile read_docx(const std::string& path) {
    docx::Document doc = open_docx_package(path);
    return detail::measure_document(doc);
}

// Measures the caller's own document, which keeps its split paragraphs afterwards. Reading it
// again on the same thread with nothing changed in between finds nothing to split, so
// soft_break_splits is then 0 even where the first read gave 2.
DocumentProfile read_docx(docx::Document& opened) { return detail::measure_document(opened); }

}  // namespace mq::engine
