// Every ui test runs with HOME pointing at a private temporary folder, set
// before the first test (and so before the per-user paths are fixed), so no
// test reads or writes the real per-user files.
#pragma once

#include <string>

namespace mq::ui::testing {

// The temporary home of this test run.
const std::string& test_home();

// Empties the per-user and former folders of the test home and unsets
// QRM_SETTINGS_FILE and QRM_RECENTS_FILE.
void reset_state_home();

}  // namespace mq::ui::testing
