// Internal: the state of one live interpreter, shared by Interp and the
// handles it gives out. A handle keeps a weak reference; once the
// interpreter is gone its handles do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/tk/interp.h"
#include "ui/tk/tcl_compat.h"

namespace mq::ui::tk {

struct PendingTimer {
    std::string tcl_id;  // "after#N"
    std::function<void()> fn;
};

struct Core {
    Tcl_Interp* interp = nullptr;
    std::uint64_t next_name = 0;
    std::uint64_t next_timer = 0;
    std::map<std::uint64_t, PendingTimer> timers;
    std::map<std::string, std::vector<std::shared_ptr<void>>> tied;
    // What destroyed windows held, released once their <Destroy> bindings
    // have run (at idle time, or with the interpreter).
    std::vector<std::shared_ptr<void>> released_later;
    bool release_scheduled = false;
    BackgroundErrorHandler background_error;
    bool quit = false;
    Command timer_command;
    Command bgerror_command;

    // Tcl_EvalObjv over the words, at global level; throws TclError.
    Obj run(const std::vector<Obj>& words);
    // The interpreter's current error as a TclError.
    TclError error() const;
};

// The live core behind a weak reference, or nullptr.
inline std::shared_ptr<Core> live(const std::weak_ptr<Core>& weak) {
    auto core = weak.lock();
    return core && core->interp ? core : nullptr;
}

}  // namespace mq::ui::tk
