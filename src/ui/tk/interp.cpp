// Interpreter start-up and shut-down, calls, background errors and the
// event loop.
#include <chrono>
#include <iostream>

#include "ui/tk/core.h"
#include "ui/tk/library.h"
#include "ui/tk/search_paths.h"

namespace mq::ui::tk {

// Runs the words as one command without parsing them again, so spaces, brackets or dollar signs in
// a word stay data.
Obj Core::run(const std::vector<Obj>& words) {
    if (!interp) throw TclError("the window's interpreter is gone");
    std::vector<Tcl_Obj*> objv;
    objv.reserve(words.size());
    for (const Obj& w : words) objv.push_back(w.get());
    // Tcl_EvalObjv may shimmer the words; our Obj references keep them alive.
    int code = Tcl_EvalObjv(interp, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
    if (code == TCL_ERROR) throw error();
    // TCL_RETURN counts as success, as its value lies in the interpreter's result just like that
    // of TCL_OK.
    if (code != TCL_OK && code != TCL_RETURN) {
        throw TclError(code == TCL_BREAK ? "invoked \"break\" outside of a loop"
                                         : "invoked \"continue\" outside of a loop");
    }
    return Obj::borrow(Tcl_GetObjResult(interp));
}

// Copies the message and trace at once, because the next command in this interpreter may replace
// both. An unset errorInfo gives an empty trace.
TclError Core::error() const {
    std::string message = Tcl_GetStringResult(interp);
    const char* info = Tcl_GetVar2(interp, "errorInfo", nullptr, TCL_GLOBAL_ONLY);
    return TclError(message, info ? info : "");
}

namespace {

void default_background_error(const std::string& message, const std::string& trace) {
    // Tcl's trace normally begins with the message, so printing both would show it twice.
    std::cerr << "Exception in Tk callback\n" << (trace.empty() ? message : trace) << "\n";
    std::cerr.flush();
}

}  // namespace

std::unique_ptr<Interp> Interp::create(bool withdrawn) {
    find_program_once();

    Tcl_Interp* ip = library::tcl().create_interp();
    if (!ip) throw TclError("Tcl cannot start");
    // With Tcl's stub mechanism the other Tcl functions may be called only once this has
    // succeeded, so the interpreter itself comes from library::tcl().
    if (!Tcl_InitStubs(ip, TCL_VERSION, 0)) throw TclError("Tcl cannot start: its version is not " TCL_VERSION);
    // Copies the interpreter's result into the message before deleting the interpreter that owns
    // it.
    auto fail = [ip](const char* stage) {
        std::string message = std::string(stage) + ": " + Tcl_GetStringResult(ip);
        Tcl_DeleteInterp(ip);
        return TclError(message);
    };
    set_absolute_library(ip);
    if (Tcl_Init(ip) != TCL_OK) throw fail("Tcl cannot start");
    if (!prune_search_paths(ip)) throw fail("Tcl cannot start");
    if (library::tk_init(ip) != TCL_OK || !Tk_InitStubs(ip, TK_VERSION, 0)) throw fail("Tk cannot start");

    std::unique_ptr<Interp> self(new Interp());
    self->core_ = std::make_shared<Core>();
    Core& core = *self->core_;
    // From here ~Interp owns the interpreter, so an exception from a later step deletes it; up to
    // this point `fail` does that.
    core.interp = ip;
    core.background_error = default_background_error;
    if (withdrawn) self->call({"wm", "withdraw", "."});
    self->eval_constant("namespace eval ::mq {}");

    // The commands below are stored in the Core, so a strong reference in their closures would let
    // the Core keep itself alive.
    std::weak_ptr<Core> weak = self->core_;
    core.timer_command = self->command([weak](const Args& args) -> Obj {
        auto c = live(weak);
        if (!c || args.empty()) return Obj();
        auto it = c->timers.find(static_cast<std::uint64_t>(args[0].as_int()));
        if (it == c->timers.end()) return Obj();
        // The closure is moved out and its entry erased before the call, so it may cancel its own
        // timer or start new ones without disturbing the entry in use.
        std::function<void()> fn = std::move(it->second.fn);
        c->timers.erase(it);
        fn();
        return Obj();
    });
    core.bgerror_command = self->command([weak](const Args& args) -> Obj {
        auto c = live(weak);
        if (!c) return Obj();
        std::string message = args.empty() ? "" : args[0].str();
        std::string trace;
        if (args.size() > 1) {
            // Tcl passes the message and a dictionary of return options; the trace is its
            // "-errorinfo" value. A missing key succeeds with a null value, hence both tests.
            Tcl_Obj* value = nullptr;
            Obj key("-errorinfo");
            if (Tcl_DictObjGet(nullptr, args[1].get(), key.get(), &value) == TCL_OK && value)
                trace = Obj::borrow(value).str();
        }
        // An exception let out here would become a Tcl error raised within Tcl's own error
        // reporting.
        try {
            if (c->background_error) c->background_error(message, trace);
        } catch (...) {
        }
        return Obj();
    });
    // The empty path means this interpreter. Errors thrown by timers and bindings reach the
    // handler this way, after command_proc has turned them into Tcl errors.
    self->call({"interp", "bgerror", "", core.bgerror_command.name()});
    return self;
}

Interp::~Interp() {
    if (!core_) return;
    Core& core = *core_;
    core.quit = true;
    for (auto& [id, timer] : core.timers) {
        try {
            // Calls Tcl directly because Timer::cancel would erase entries from the map being
            // walked; handles that outlive this find no live core.
            core.run({"after", "cancel", timer.tcl_id});
        } catch (...) {
        }
    }
    core.timers.clear();
    try {
        // The user may have closed the main window already. The commands must still exist at this
        // point, as <Destroy> bindings can call them.
        if (alive()) core.run({"destroy", "."});
    } catch (...) {
    }
    // Destroying the windows moves their tied objects to released_later, so both containers are
    // emptied after it, while the interpreter can still delete commands.
    core.tied.clear();
    core.released_later.clear();
    core.timer_command.reset();
    core.bgerror_command.reset();
    Tcl_Interp* ip = core.interp;
    // Cleared before the deletion: closures freed by Tcl_DeleteInterp may own handles, and these
    // must see the core as gone rather than call into a dying interpreter.
    core.interp = nullptr;
    Tcl_DeleteInterp(ip);
    core_.reset();
}

Tcl_Interp* Interp::raw() const noexcept { return core_->interp; }

Obj Interp::call(std::initializer_list<Obj> words) { return core_->run(std::vector<Obj>(words)); }
Obj Interp::call(const std::vector<Obj>& words) { return core_->run(words); }

Obj Interp::eval_constant(std::string_view script) {
    Tcl_Interp* ip = core_->interp;
    // The length is passed explicitly, as a string_view need not end in a null character.
    if (Tcl_EvalEx(ip, script.data(), static_cast<Tcl_Size>(script.size()), TCL_EVAL_GLOBAL) == TCL_ERROR)
        throw core_->error();
    return Obj::borrow(Tcl_GetObjResult(ip));
}

std::string Interp::unique_name(std::string_view prefix) {
    // Shares its counter with command(), so a number is not used twice: after ::mq::cb2 the prefix
    // "img" gives "img3".
    return std::string(prefix) + std::to_string(++core_->next_name);
}

void Interp::set_background_error_handler(BackgroundErrorHandler handler) {
    core_->background_error = handler ? std::move(handler) : default_background_error;
}

bool Interp::alive() const noexcept {
    if (!core_ || !core_->interp) return false;
    if (Tk_MainWindow(core_->interp)) return true;
    // Tk_MainWindow leaves an error message in the result when there is no main window; it is
    // removed so that a mere query leaves no error text.
    Tcl_ResetResult(core_->interp);
    return false;
}

void Interp::mainloop() {
    // A quit() made before the loop starts is forgotten here.
    core_->quit = false;
    while (!core_->quit && alive()) Tcl_DoOneEvent(TCL_ALL_EVENTS);
}

// Only sets a flag that mainloop() tests between events, so a callback that calls it still runs to
// its end.
void Interp::quit() { core_->quit = true; }

int Interp::pump() {
    int n = 0;
    while (Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) ++n;
    return n;
}

void Interp::pump_for(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The deadline is checked between events, so a slow handler can overrun it; the short sleep
    // keeps an idle wait from spinning.
    while (std::chrono::steady_clock::now() < end) {
        if (!Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) Tcl_Sleep(2);
    }
}

}  // namespace mq::ui::tk
