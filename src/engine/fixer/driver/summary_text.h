// The English texts a fix writes as Word comments about itself: the summary
// comment placed at both ends of the copy, listing what the fix changed with
// the value before and after, and the comment on the reference list.
//
// Both only read their arguments. Every bullet stems from a change a writer
// reported (a key of the applied-changes record) or from the results of the
// reference and heading steps; before values come from the profile read at
// the start of the fix.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// The summary comment: a header line naming the sources the user chose
// (the style guide, the questionnaire, the AI file, the school template),
// one "• " bullet per recorded change from the change table, the scope
// paragraph (what was left alone, and which parts carry comments of their
// own) and, for an IEEE rewrite, a note; lines joined by single line feeds,
// no line feed at the end. "" only when nothing was recorded. `ref_info` is
// the reference step's result, null when it did not run; `prof` is null
// when the profile could not be read; `head_info` and `tp_info` are the
// heading and title-page steps' results; `scope` tells how far each drawn
// change reached (ChangeView::scope). A recorded margin, title-page or
// indent value that is no number raises ValueError / TypeError.
std::string build_summary_text(const TargetProfile& target, const Map& applied, const specs::StyleSpec* spec,
                               const Map* ref_info, const DocumentProfile* prof, const Map& head_info,
                               const Map* tp_info = nullptr, const Map* scope = nullptr);

// The comment on the paragraph before the first reference entry:
// "References formatted per <style>: " and the changes the reference step
// reported, "hanging indent applied", "<n> entries numbered [1]..",
// "<n> list markers changed to [n]" and "<n> typed reference number(s)
// removed", joined by "; ". "" when none of them was reported, so no
// comment is placed.
std::string references_comment_text(const TargetProfile& target, const Map& ref_info);

}  // namespace mq::engine::fixer
