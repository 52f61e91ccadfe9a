// Off Windows there is no display-scaling awareness to set: the platform
// reports itself as not Windows, and the calls are unavailable.
#include <stdexcept>

#include "ui/services/dpi.h"

namespace mq::ui::dpi {

namespace {

class NotWindows final : public DpiPlatform {
public:
    bool is_windows() const override { return false; }
    std::intptr_t get_thread_dpi_awareness_context() override { throw unavailable(); }
    int get_awareness_from_dpi_awareness_context(std::intptr_t) override { throw unavailable(); }
    bool set_process_dpi_awareness_context(std::intptr_t) override { throw unavailable(); }
    void shcore_set_process_dpi_awareness(int) override { throw unavailable(); }

private:
    static std::runtime_error unavailable() { return std::runtime_error("user32 is not available"); }
};

}  // namespace

DpiPlatform& system_dpi_platform() {
    static NotWindows platform;
    return platform;
}

}  // namespace mq::ui::dpi
