// The sample paper shipped in examples/sample-paper.docx: a short student
// paper laid out almost, but not quite, as APA asks, so that a check of it
// shows passes and failures side by side. `make_sample_paper` writes it.
#pragma once

#include <string>

namespace mq::testing {

// The paper's .docx bytes.
std::string sample_paper_docx();

}  // namespace mq::testing
