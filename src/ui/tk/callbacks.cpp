// C++ closures as Tcl commands, bindings, widget-tied lifetimes and timers.
#include <charconv>

#include "ui/tk/core.h"

namespace mq::ui::tk {

namespace {

// What a generated Tcl command runs. Tcl's client data is a heap-allocated RecordRef, one share of
// this record; command_proc takes a second share for the length of a call, so a closure may delete
// its own Command while it runs.
struct CommandRecord {
    Callback fn;
};
using RecordRef = std::shared_ptr<CommandRecord>;

// The exception firewall: nothing thrown by a callback crosses into Tcl.
int command_proc(ClientData data, Tcl_Interp* ip, int objc, Tcl_Obj* const objv[]) {
    RecordRef record = *static_cast<RecordRef*>(data);  // survives deletion mid-call
    try {
        Args args;
        args.reserve(static_cast<std::size_t>(objc > 0 ? objc - 1 : 0));
        // objv[0] is the command's own name, so the closure's arguments start at index 1.
        for (int i = 1; i < objc; ++i) args.push_back(Obj::borrow(objv[i]));
        Obj result = record->fn(args);
        Tcl_SetObjResult(ip, result.get());
        return TCL_OK;
    } catch (const TclError& e) {
        Tcl_SetObjResult(ip, Tcl_NewStringObj(e.what(), -1));
    } catch (const std::exception& e) {
        Tcl_SetObjResult(ip, Tcl_NewStringObj(e.what(), -1));
        Tcl_AddErrorInfo(ip, "\n    (C++ exception in a window callback)");
    } catch (...) {
        Tcl_SetObjResult(ip, Tcl_NewStringObj("unknown C++ exception", -1));
    }
    return TCL_ERROR;
}

// Tcl calls this when the command goes, through Command::reset or with the interpreter. It drops
// Tcl's share only; a call still running keeps the closure until it returns.
void command_deleted(ClientData data) { delete static_cast<RecordRef*>(data); }

std::optional<int> event_int(const Obj& field) {
    std::string s = field.str();
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// The positions must match the % fields in bind_flow's script: 0 is %W, 1 is %x, up to 9 for %K. A
// position beyond the arguments reads as an empty Obj.
Event parse_event(const Args& a) {
    Event e;
    auto at = [&a](std::size_t i) { return i < a.size() ? a[i] : Obj(); };
    e.widget = at(0).str();
    e.x = event_int(at(1));
    e.y = event_int(at(2));
    e.x_root = event_int(at(3));
    e.y_root = event_int(at(4));
    e.width = event_int(at(5));
    e.height = event_int(at(6));
    e.num = event_int(at(7));
    e.delta = at(8).str();
    e.keysym = at(9).str();
    return e;
}

// Client data of the window's event handler. The weak reference lets the handler find out that the
// interpreter's state is gone; tied_window_event frees it on DestroyNotify.
struct TiedWindow {
    std::weak_ptr<Core> core;
    std::string path;
};

void release_tied(ClientData data) {
    auto* weak = static_cast<std::weak_ptr<Core>*>(data);
    if (auto core = weak->lock()) {
        // The flag and the list are settled before anything is released, because a destructor run
        // below may destroy another window; that window's contents then go into a fresh list with
        // an idle call of their own.
        core->release_scheduled = false;
        auto released = std::move(core->released_later);
        core->released_later.clear();
        released.clear();
    }
    // The idle call owns this heap copy. It can run after the interpreter has gone, when lock()
    // fails and only the copy is left to free.
    delete weak;
}

// Tk calls event handlers before the window's bindings, so a command tied
// to a window must outlive the DestroyNotify handler: the window's own
// <Destroy> binding still calls it. The path is free for a new window at
// once; what it held goes at idle time.
void tied_window_event(ClientData data, XEvent* event) {
    // StructureNotifyMask also delivers moves, resizes and mapping, which must leave the tied
    // objects alone.
    if (event->type != DestroyNotify) return;
    auto* tied = static_cast<TiedWindow*>(data);
    if (auto core = tied->core.lock()) {
        auto it = core->tied.find(tied->path);
        if (it != core->tied.end()) {
            for (auto& owned : it->second) core->released_later.push_back(std::move(owned));
            core->tied.erase(it);
            // One idle call serves all the windows destroyed before it runs, so destroying a frame
            // with many children schedules a single release.
            if (!core->release_scheduled && core->interp) {
                core->release_scheduled = true;
                Tcl_DoWhenIdle(release_tied, new std::weak_ptr<Core>(core));
            }
        }
    }
    delete tied;
}

}  // namespace

// --- Command

Command::Command(Command&& o) noexcept
    : core_(std::move(o.core_)), name_(std::move(o.name_)), token_(o.token_) {
    // A moved-from string need not be empty, and operator bool reads the name, so it is cleared
    // explicitly.
    o.name_.clear();
    o.token_ = nullptr;
}

Command& Command::operator=(Command&& o) noexcept {
    if (this != &o) {
        // The command held so far is deleted first; otherwise it would stay registered with no
        // handle left to remove it.
        reset();
        core_ = std::move(o.core_);
        name_ = std::move(o.name_);
        token_ = o.token_;
        o.name_.clear();
        o.token_ = nullptr;
    }
    return *this;
}

Command::~Command() { reset(); }

void Command::reset() {
    // When the interpreter is gone there is nothing to delete, since its commands went with it;
    // the handle just clears its fields.
    if (auto core = live(core_); core && token_) Tcl_DeleteCommandFromToken(core->interp, static_cast<Tcl_Command>(token_));
    core_.reset();
    name_.clear();
    token_ = nullptr;
}

Command Interp::command(Callback fn) {
    Command c;
    c.name_ = "::mq::cb" + std::to_string(++core_->next_name);
    auto* ref = new RecordRef(std::make_shared<CommandRecord>(CommandRecord{std::move(fn)}));
    c.token_ = Tcl_CreateObjCommand(core_->interp, c.name_.c_str(), command_proc, ref, command_deleted);
    c.core_ = core_;
    return c;
}

Command Interp::command(std::function<void()> fn) {
    return command([fn = std::move(fn)](const Args&) -> Obj {
        fn();
        return Obj();
    });
}

// The returned Command owns the command but not the binding. It must be kept, for example with
// tie(), as long as the event can fire, or the script calls a name that no longer exists.
Command Interp::bind_flow(const std::string& widget, const std::string& sequence,
                          std::function<Flow(const Event&)> fn, bool add) {
    Command c = command([fn = std::move(fn)](const Args& args) -> Obj {
        return Obj(fn(parse_event(args)) == Flow::Break ? "break" : "");
    });
    // Only our generated name and Tk's own % fields make up the script; Tk
    // quotes each substituted field as one word.
    std::string script = "if {[" + c.name() + " %W %x %y %X %Y %w %h %b %D %K] eq \"break\"} break";
    // With "+" Tk appends the script to the one already bound to this widget and sequence, so its
    // `break` also skips whatever is appended after it.
    call({"bind", widget, sequence, add ? "+" + script : script});
    return c;
}

void Interp::tie(const std::string& widget, std::shared_ptr<void> owned) {
    Tk_Window main = Tk_MainWindow(core_->interp);
    Tk_Window win = main ? Tk_NameToWindow(core_->interp, widget.c_str(), main) : nullptr;
    // The window is looked up before `tied` is touched, so an unknown path leaves no empty entry
    // behind.
    if (!win) throw core_->error();
    auto& list = core_->tied[widget];
    // An empty list means the window has no handler yet; later objects share the first one's. The
    // handler erases the entry, so a new window of the same path gets its own.
    if (list.empty()) {
        Tk_CreateEventHandler(win, StructureNotifyMask, tied_window_event, new TiedWindow{core_, widget});
    }
    list.push_back(std::move(owned));
}

// --- Timer

Timer::Timer(Timer&& o) noexcept : core_(std::move(o.core_)), id_(o.id_) { o.id_ = 0; }

Timer& Timer::operator=(Timer&& o) noexcept {
    if (this != &o) {
        cancel();
        core_ = std::move(o.core_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

Timer::~Timer() { cancel(); }

// A timer that has fired has no entry left, because the timer command erases it before calling the
// closure; cancelling then only clears the handle, even from inside its own callback.
void Timer::cancel() {
    if (auto core = live(core_)) {
        auto it = core->timers.find(id_);
        if (it != core->timers.end()) {
            // Copied out because erase destroys the entry that holds it.
            std::string tcl_id = it->second.tcl_id;
            core->timers.erase(it);
            try {
                core->run({"after", "cancel", tcl_id});
            } catch (...) {
            }
        }
    }
    core_.reset();
    id_ = 0;
}

// Already false while the callback itself runs. Ids start at 1, so an empty handle with id 0 never
// matches.
bool Timer::pending() const {
    auto core = live(core_);
    return core && core->timers.count(id_) > 0;
}

namespace {

// All timers share one Tcl command and differ by id: the second timer runs a script such as
// `::mq::cb1 2`. If `after` fails, the exception leaves no map entry and the handle stays empty.
void schedule(const std::shared_ptr<Core>& core, Obj when, std::function<void()> fn, std::weak_ptr<Core>& slot,
              std::uint64_t& id_slot) {
    std::uint64_t id = ++core->next_timer;
    Obj script = Obj::list({core->timer_command.name(), Obj(static_cast<long long>(id))});
    std::string tcl_id = core->run({"after", when, script}).str();
    // Adding the entry after the `after` call is early enough, since Tcl only queues the script
    // and runs it from the event loop.
    core->timers.emplace(id, PendingTimer{tcl_id, std::move(fn)});
    slot = core;
    id_slot = id;
}

}  // namespace

Timer Interp::after(int ms, std::function<void()> fn) {
    Timer t;
    schedule(core_, Obj(ms < 0 ? 0 : ms), std::move(fn), t.core_, t.id_);
    return t;
}

Timer Interp::after_idle(std::function<void()> fn) {
    Timer t;
    schedule(core_, Obj("idle"), std::move(fn), t.core_, t.id_);
    return t;
}

}  // namespace mq::ui::tk
