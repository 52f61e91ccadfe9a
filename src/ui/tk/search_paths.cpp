// Where Tcl may read its own scripts from. Started without the program's
// path, Tcl looks for its library and packages relative to the working
// folder ("./lib", "../lib"): a folder holding a planted lib/tclIndex or
// pkgIndex.tcl (an unzipped download, a home folder) would then run its
// commands inside the window. So Tcl is given the program's real path,
// its library as an absolute folder, and no relative search folder or the
// working folder is left on ::auto_path or ::tcl::tm::path before Tk
// loads anything.
#include "ui/tk/search_paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "ui/tk/library.h"
#include "ui/tk/tcl_compat.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace mq::ui::tk {

namespace fs = std::filesystem;

std::string program_path() {
    std::error_code ec;
#if defined(_WIN32)
    std::wstring buf(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0 || n >= buf.size()) return {};
    buf.resize(n);
    const std::u8string u8 = fs::path(buf).u8string();
    return std::string(u8.begin(), u8.end());
#elif defined(__APPLE__)
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::string buf(size, '\0');
    if (_NSGetExecutablePath(buf.data(), &size) != 0) return {};
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    fs::path p = fs::canonical(buf, ec);
    return ec ? buf : p.string();
#else
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
#endif
}

namespace {

bool holds_init_script(const std::string& dir) {
    if (dir.empty() || !fs::path(dir).is_absolute()) return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / "init.tcl", ec);
}

// The first absolute folder with an init.tcl among those Tcl itself would
// try: $TCL_LIBRARY, the library it was built with, then its search list.
std::string absolute_library(Tcl_Interp* ip) {
    if (const char* env = std::getenv("TCL_LIBRARY"); env && holds_init_script(env)) return env;
    if (const char* d = Tcl_GetVar2(ip, "tclDefaultLibrary", nullptr, TCL_GLOBAL_ONLY);
        d && holds_init_script(d))
        return d;
    if (Tcl_Obj* list = Tcl_GetVar2Ex(ip, "tcl_libPath", nullptr, TCL_GLOBAL_ONLY)) {
        Tcl_Size n = 0;
        Tcl_Obj** items = nullptr;
        if (Tcl_ListObjGetElements(nullptr, list, &n, &items) == TCL_OK)
            for (Tcl_Size i = 0; i < n; ++i)
                if (holds_init_script(Tcl_GetString(items[i]))) return Tcl_GetString(items[i]);
    }
    return {};
}

// Keeps on ::auto_path and ::tcl::tm::path only absolute folders other than
// the working folder. A constant script: it takes no data from outside.
constexpr const char* PRUNE_SCRIPT = R"tcl(
namespace eval ::mq {}
proc ::mq::trusted_dir {dir} {
    if {[file pathtype $dir] ne "absolute"} { return 0 }
    if {[catch {file normalize [pwd]} here]} { return 1 }
    return [expr {[file normalize $dir] ne $here}]
}
set ::mq::kept {}
if {[info exists ::auto_path]} {
    foreach ::mq::dir $::auto_path {
        if {[::mq::trusted_dir $::mq::dir]} { lappend ::mq::kept $::mq::dir }
    }
}
set ::auto_path $::mq::kept
if {[llength [info commands ::tcl::tm::path]]} {
    foreach ::mq::dir [::tcl::tm::path list] {
        if {![::mq::trusted_dir $::mq::dir]} { ::tcl::tm::path remove $::mq::dir }
    }
}
unset -nocomplain ::mq::kept ::mq::dir
rename ::mq::trusted_dir {}
)tcl";

}  // namespace

void find_program_once() {
    static const bool done = [] {
        const std::string exe = program_path();
        // Tcl copies the name; an empty one leaves it to Tcl's own guess.
        library::tcl().find_executable(exe.empty() ? nullptr : exe.c_str());
        return true;
    }();
    (void)done;
}

void set_absolute_library(Tcl_Interp* ip) {
    const std::string lib = absolute_library(ip);
    if (!lib.empty()) Tcl_SetVar2(ip, "tcl_library", nullptr, lib.c_str(), TCL_GLOBAL_ONLY);
}

bool prune_search_paths(Tcl_Interp* ip) {
    return Tcl_EvalEx(ip, PRUNE_SCRIPT, -1, TCL_EVAL_GLOBAL) == TCL_OK;
}

}  // namespace mq::ui::tk
