// Internal: the Tcl and Tk libraries. Elsewhere than on Windows and macOS
// they are loaded when the first interpreter is made, not when the program
// starts: Tk and the X11 and font libraries it needs are work the dynamic
// linker would do for every command, and a system without them could not
// run even `check`. Past the two entry points below every call goes
// through the libraries' stub tables, filled by Tcl_InitStubs and
// Tk_InitStubs once the interpreter exists.
#pragma once

#include "ui/tk/tcl_compat.h"

namespace mq::ui::tk::library {

// What is called before an interpreter exists. Throws TclError when Tcl
// cannot be loaded.
struct TclStart {
    void (*find_executable)(const char* argv0) = nullptr;
    Tcl_Interp* (*create_interp)() = nullptr;
};
const TclStart& tcl();

// Tk_Init of the Tk library, loaded after Tcl (once). Throws TclError when Tk
// cannot be loaded.
int tk_init(Tcl_Interp* interp);

}  // namespace mq::ui::tk::library
