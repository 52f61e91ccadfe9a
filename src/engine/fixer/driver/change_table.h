// The one table of the changes a fix records. Each row names a key of the
// fix summary (a key of "applied", or one of the heading, title-page and
// reference counts) and decides, for that change, the bullet of the summary
// comment written into the copy, the line the `fix` command prints under
// "Applied this run:" (and lists under "changes" in its JSON), and the
// fix dimensions whose preview block should list it; a change the planner's
// blocks leave unlisted gets the row's line in the preview as well.
//
// A writer that records a new key adds one row here. A key without a row
// still gets a bullet and a line, made from its name and value, so no
// recorded change goes unexplained.
//
// What a key records is a change Word draws: the driver reads the drawn
// value before and after the write, and `scope` says how far the change
// reached and what was drawn before. A row reads its before value through
// `change::drawn_before` and ends its texts with `change::scope_words`, so
// "Space after paragraph: 8 pt  →  0 pt (12 of 40 paragraphs)" names only
// the paragraphs that moved, and with the value they showed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/profile/profile.h"

namespace mq::engine::fixer {

// What the texts of a change read: the applied changes, the results of the
// reference, heading and title-page steps, and, inside a fix, the profile
// read before it (the before values) and the target's page values.
struct ChangeView {
    Map applied;
    Map ref_info;   // "hanging_applied", "numbering_added", ...; empty when the step did not run
    Map head_info;  // "formatted", "pseudo_formatted", "hierarchy_inferred"
    Map tp_info;    // "title_formatted"
    Map page;       // the target's page values
    // applied key -> {"count", "of", "unit", "before"}: the paragraphs (or
    // sections) whose drawn value changed, of how many the writer was given,
    // and the value they drew before when they agreed (none otherwise).
    // A key without one names the change as a whole.
    Map scope;
    const DocumentProfile* prof = nullptr;  // null: before values are "unknown"
    std::string spec_label = "Custom";
    std::string reference_style = "None";
};

struct ChangeRow {
    std::string_view key;
    std::vector<std::string_view> dims;  // the fix dimensions of its preview block
    std::function<bool(const ChangeView&)> recorded;
    std::function<void(const ChangeView&, std::vector<std::string>&)> bullets;  // the summary comment
    std::function<void(const ChangeView&, std::vector<std::string>&)> lines;    // the command and its JSON
};

// The rows, in the order their bullets and lines appear.
const std::vector<ChangeRow>& change_rows();

// The row of `key`, or null.
const ChangeRow* change_row(std::string_view key);

// The bullets of every recorded change, rows first, then the applied keys
// without a row; empty when nothing was recorded.
std::vector<std::string> change_bullets(const ChangeView& view);

// The command lines of every recorded change, in the same order.
std::vector<std::string> change_lines(const ChangeView& view);

// The command lines of the applied keys that no row names.
std::vector<std::string> unnamed_change_lines(const ChangeView& view);

// The view of a finished (or trial) fix summary, as the command line and
// the preview see it: no profile, the reference counts read from the
// summary's "reference_" keys, the scope from its "changed_on".
ChangeView view_of_summary(const Map& summary);

}  // namespace mq::engine::fixer
