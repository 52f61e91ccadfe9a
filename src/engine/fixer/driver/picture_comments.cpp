// One comment per picture. The picture steps run one after another (fitted
// to the column with the page setup, set in the line or apart once the
// lines moved, given their line's spacing), and a picture more than one of
// them writes on would otherwise carry a comment of each, the earlier ones
// telling of a place it no longer has. Each step's note goes into the one
// comment on the picture, which says what was finally done.
#include <utility>
#include <vector>

#include "engine/fixer/driver/fix_state.h"
#include "engine/fixer/writers/drawing_reads.h"

namespace mq::engine::fixer::detail {

namespace {

// The one picture of a paragraph (its w:drawing, or the w:pict of an older
// drawing; a drawing's stand-in for older readers does not count), or an
// empty handle for none or several.
docx::Element lone_picture(const docx::Paragraph& para) {
    docx::Element found;
    for (const docx::QName name : {docx::w("drawing"), docx::w("pict")})
        for (const docx::Element& e : para.element().descendants(name)) {
            if (drawing::in_fallback(e)) continue;
            if (found) return {};
            found = e;
        }
    return found;
}

std::string joined(const std::map<PictureNote, std::string>& notes) {
    std::string out;
    for (const auto& [kind, text] : notes) out += (out.empty() ? "" : " ") + text;
    return out;
}

}  // namespace

void comment_picture(FixState& s, const docx::Paragraph& para, std::map<PictureNote, std::string> notes) {
    if (!s.callees.add_comment || notes.empty()) return;
    PictureComment entry{para.element(), lone_picture(para), 0, {}};
    int taken_out = 0;
    if (entry.picture && s.callees.remove_comment)
        for (auto it = s.picture_comments.begin(); it != s.picture_comments.end();) {
            const docx::Paragraph earlier(it->paragraph, &s.document().main_part());
            if (!(it->picture == entry.picture) || !s.callees.remove_comment(s.document(), earlier, it->id)) {
                ++it;
                continue;
            }
            for (auto& [kind, said] : it->notes) entry.notes.insert_or_assign(kind, std::move(said));
            it = s.picture_comments.erase(it);
            ++taken_out;
        }
    for (auto& [kind, said] : notes) entry.notes.insert_or_assign(kind, std::move(said));
    entry.id = s.callees.add_comment(s.document(), para, joined(entry.notes));
    s.extra_comments += 1 - taken_out;
    if (entry.picture) s.picture_comments.push_back(std::move(entry));
}

void comment_pictures(FixState& s, const std::vector<docx::Paragraph>& paras, PictureNote note,
                      const std::string& text) {
    for (const docx::Paragraph& p : paras) comment_picture(s, p, {{note, text}});
}

}  // namespace mq::engine::fixer::detail
