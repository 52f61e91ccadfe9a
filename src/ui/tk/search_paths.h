// Internal: keeps Tcl from reading scripts out of the working folder (see
// search_paths.cpp).
#pragma once

#include <string>

struct Tcl_Interp;

namespace mq::ui::tk {

// The running program's absolute path ("" when the system does not say).
std::string program_path();

// Tells Tcl the program's real path, once per process, before the first
// interpreter.
void find_program_once();

// Before Tcl_Init: sets tcl_library to the first absolute folder holding
// Tcl's init.tcl, so the library is never searched relative to here.
void set_absolute_library(Tcl_Interp* ip);

// Before Tk_Init: drops every relative folder and the working folder from
// ::auto_path and ::tcl::tm::path. False when the script failed.
bool prune_search_paths(Tcl_Interp* ip);

}  // namespace mq::ui::tk
