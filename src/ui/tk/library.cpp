/*
 * Supplies the three Tcl and Tk functions called before the stub tables are filled. With
 * MQ_TK_LOADED set they come from dlopen and dlsym at first use and stay in function-local
 * statics; otherwise they are the linked functions. Both branches define the same tcl() and
 * tk_init(), so callers are written once.
 */
#include "ui/tk/library.h"

#include <mutex>
#include <string>

#include "ui/tk/interp.h"

#if MQ_TK_LOADED
#include <dlfcn.h>
#endif

namespace mq::ui::tk::library {

#if MQ_TK_LOADED

namespace {

// The library, opened for good and its symbols made global (Tk resolves
// Tcl's from it), with `name` resolved; throws TclError with what failed.
void* symbol_of(const char* file, const char* name, const char* stage) {
    // RTLD_NOW makes an unresolvable dependency fail here, where it can be reported, not in a
    // later call.
    void* handle = dlopen(file, RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* err = dlerror();
        throw TclError(std::string(stage) + ": " + (err ? err : file));
    }
    void* sym = dlsym(handle, name);
    if (!sym) throw TclError(std::string(stage) + ": " + file + " has no " + name);
    return sym;
}

}  // namespace

const TclStart& tcl() {
    static std::once_flag once;
    static TclStart start;
    std::call_once(once, [] {
        // Both lookups finish before start is written. A throw leaves the once_flag unset, so the
        // next call tries again.
        void* find = symbol_of(MQ_TCL_LIBRARY, "Tcl_FindExecutable", "Tcl cannot start");
        void* create = symbol_of(MQ_TCL_LIBRARY, "Tcl_CreateInterp", "Tcl cannot start");
        start.find_executable = reinterpret_cast<void (*)(const char*)>(find);
        start.create_interp = reinterpret_cast<Tcl_Interp* (*)()>(create);
    });
    return start;
}

int tk_init(Tcl_Interp* interp) {
    static std::once_flag once;
    static int (*init)(Tcl_Interp*) = nullptr;
    std::call_once(once, [] {
        init = reinterpret_cast<int (*)(Tcl_Interp*)>(symbol_of(MQ_TK_LIBRARY, "Tk_Init", "Tk cannot start"));
    });
    return init(interp);
}

#else

const TclStart& tcl() {
    static const TclStart start{Tcl_FindExecutable, Tcl_CreateInterp};
    return start;
}

int tk_init(Tcl_Interp* interp) { return Tk_Init(interp); }

#endif

}  // namespace mq::ui::tk::library
