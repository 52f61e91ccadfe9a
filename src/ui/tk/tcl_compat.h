// Internal: the Tcl and Tk headers, with the length type of Tcl 8.7 and 9
// available under 8.6 too.
#pragma once

#include <tcl.h>
#include <tk.h>

#ifndef TCL_SIZE_MAX
using Tcl_Size = int;
#endif
