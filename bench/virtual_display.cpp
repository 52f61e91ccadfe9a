/*
 * Decides once per process which display the benchmarks draw on and returns that cached answer,
 * with the failure reason, on later calls.
 */
#include "virtual_display.h"

#include <cstdlib>
#include <string>

#include "virtual_display/xvfb.h"

namespace mq::bench {

bool ensure_display(std::string* why) {
    static std::string reason;
    static const bool ready = [] {
        const char* inherited = std::getenv("MQ_BENCH_DISPLAY");
        const char* display = std::getenv("DISPLAY");
        // Both variables holding the same name, say :99, mean a parent benchmark set the display
        // up; if DISPLAY has since been changed, the mark no longer counts.
        if (inherited && display && *display && std::string(inherited) == display) return true;
        const bool have_xvfb = display::on_path("Xvfb");
        if (const std::string name = display::start_private_xvfb(); !name.empty()) {
            // The fresh processes the benchmarks start draw on this display too.
            setenv("MQ_BENCH_DISPLAY", name.c_str(), 1);
            return true;
        }
        if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
        reason = have_xvfb ? "Xvfb did not start and no DISPLAY is set" : "no Xvfb on PATH and no DISPLAY set";
        return false;
    }();
    if (!ready && why) *why = reason;
    return ready;
}

}  // namespace mq::bench
