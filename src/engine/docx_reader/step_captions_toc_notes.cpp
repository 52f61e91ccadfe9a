// Captions, table of contents and notes: each sampler of the locators
// writes its fields into the profile itself; the reader guards each one.
#include "engine/docx_reader/read_steps.h"
#include "engine/locators/notes.h"
#include "engine/locators/toc.h"
#include "engine/structure/captions.h"

namespace mq::engine::steps {

void measure_captions(docx::Document& doc, DocumentProfile& prof) { structure::sample_captions(doc, prof); }

void measure_toc(docx::Document& doc, DocumentProfile& prof) { locators::sample_toc(doc, prof); }

void measure_notes(docx::Document& doc, DocumentProfile& prof) { locators::sample_notes(doc, prof); }

}  // namespace mq::engine::steps
