// APA caption typography: a caption is a label line holding only the number
// ("Table 1"), set bold, and below it a title line, set italic. This samples
// how the paper sets them:
//
//   label line   a caption paragraph whose stripped text is only a label
//                (CAPTION_PURE_LABEL_RE) and that has a non-blank run
//   title line   the very next body paragraph, when it is not empty, not a
//                caption itself and has a non-blank run (an empty paragraph
//                in between means the label has no title)
//
// A verdict is true when at least half of the sampled lines are so set, and
// stays absent when nothing was sampled. Only reads.
//
// Namespace: mq::engine::observations.
#pragma once

#include <optional>

#include "docx/document.h"
#include "engine/locators/captions.h"
#include "engine/profile/sampler_records.h"

namespace mq::engine::observations {

// A text that is only a caption label (locators/captions.h); the caption
// typography writer picks label lines with it too.
using locators::CAPTION_PURE_LABEL_RE;

struct CaptionTypographySample {
    std::optional<bool> caption_label_bold;
    std::optional<bool> caption_title_italic;
    int count = 0;  // label lines sampled
    friend bool operator==(const CaptionTypographySample&, const CaptionTypographySample&) = default;
};

template <detail::SelfOf<CaptionTypographySample> Self, class F>
void visit_fields(Self& r, F&& f) {
    f("caption_label_bold", r.caption_label_bold);
    f("caption_title_italic", r.caption_title_italic);
    f("count", r.count);
}

// The two verdicts over the body paragraph list. A label line or title that
// says nothing about bold or italic anywhere counts as not set so. When the
// paragraph list cannot be taken the default record is returned; any other
// error leaves the call.
CaptionTypographySample sample_caption_typography(docx::Document& doc);

}  // namespace mq::engine::observations
