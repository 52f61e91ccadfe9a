// The captions the closing picture steps take out of their text boxes into
// the body, given the caption look of the guide in the same fix.
//
// The caption writers run long before those steps (the steps that set
// pictures and boxed floats in the text must come after every step that
// finds paragraphs by their place in the body), so the captions they set in
// the text were in their boxes, out of the writers' reach, when those ran.
// A second fix would read them as the body's captions and write on them;
// here they take what the caption writers give the guide's captions: the
// bold label and italic title where the guide asks them (as the check reads
// them, under APA), and the guide's caption size, line spacing and space
// before and after. Each caption written on says so in a comment.
#include <cstdint>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/edit_marks.h"
#include "engine/fixer/driver/fix_state.h"
#include "engine/fixer/writers/caption_typography.h"
#include "engine/fixer/writers/captions.h"

namespace mq::engine::fixer::detail {

namespace {

// Whether the guide sets its labels bold and its titles italic: the check
// asks it of the APA guides.
bool guide_sets_caption_typography(const FixState& s) {
    return text::startswith(text::upper(s.target.spec_key.value_or("")), "APA");
}

ElementSet body_paragraph_set(FixState& s) {
    ElementSet out;
    for (const docx::Paragraph& p : s.document().paragraphs()) out.insert(p.element());
    return out;
}

void format_captions_set_in_text(FixState& s, const ElementSet& before) {
    ElementSet brought;
    for (const docx::Paragraph& p : s.document().paragraphs())
        if (!before.contains(p.element())) brought.insert(p.element());
    if (brought.empty()) return;
    const std::vector<docx::Paragraph> captions = caption_paragraphs(s.document(), &brought);
    if (captions.empty()) return;
    // Each writer is asked apart, and each caption one changed is told once.
    const std::uint64_t at = captions.front().element().tree_version().generation;
    const Target& t = s.target;
    std::vector<std::string> what;
    if (guide_sets_caption_typography(s)) {
        const Map r = apply_caption_typography(s.document(), true, true, &brought);
        if (const Value* v = r.find("changed"); v && v->truthy()) what.push_back("its label bold, its title italic");
    }
    if (t.caption_font_size_pt && apply_caption_size(s.document(), *t.caption_font_size_pt, &brought))
        what.push_back(format_g(*t.caption_font_size_pt) + " pt");
    if (t.caption_line_spacing && apply_caption_spacing(s.document(), *t.caption_line_spacing, &brought))
        what.push_back(format_g(*t.caption_line_spacing) + "x line spacing");
    if ((t.caption_space_before_pt || t.caption_space_after_pt) &&
        apply_caption_spacing_pt(s.document(), t.caption_space_before_pt, t.caption_space_after_pt, &brought))
        what.push_back("the captions' space before and after");
    if (what.empty()) return;
    int written = 0;
    for (const docx::Paragraph& caption : captions) {
        if (docx::paragraph_edited_at(caption.element()) <= at) continue;
        ++written;
        if (!s.callees.add_comment) continue;
        s.callees.add_comment(s.document(), caption,
                              "Caption formatted as the guide's captions: it stood in a text box by its "
                              "picture, out of reach of the caption formatting, and set in the text it takes "
                              "the look the guide gives every caption (" +
                                  text::join(what, ", ") + ").");
        ++s.extra_comments;
    }
    if (written > 0) s.applied["captions_set_in_text_formatted"] = written;
}

}  // namespace

void set_floats_and_pictures_in_text(FixState& s) {
    // Neither step sets anything in the text unless the lines moved.
    if (s.line_widths_before.empty() && !s.lines_moved) return;
    const ElementSet before = body_paragraph_set(s);
    set_floats_in_text(s);
    set_floating_pictures_apart(s);
    format_captions_set_in_text(s, before);
}

}  // namespace mq::engine::fixer::detail
