// user32 and shcore, bound at run time so that a function missing from an
// older Windows is an ordinary failure of the call that needs it.
#include <windows.h>

#include <stdexcept>

#include "ui/services/dpi.h"

namespace mq::ui::dpi {

namespace {

// Looks the function up anew on every call and turns a missing library or export into an
// exception. Fn must match the export's real signature and calling convention, since the cast
// checks nothing. The module is not freed here, so the returned pointer stays valid.
template <class Fn>
Fn bound(const wchar_t* library, const char* name) {
    HMODULE module = LoadLibraryW(library);
    if (!module) throw std::runtime_error("library unavailable");
    FARPROC proc = GetProcAddress(module, name);
    if (!proc) throw std::runtime_error(std::string(name) + " unavailable");
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

class Windows final : public DpiPlatform {
public:
    bool is_windows() const override { return true; }
    std::intptr_t get_thread_dpi_awareness_context() override {
        using Fn = HANDLE(WINAPI*)();
        return reinterpret_cast<std::intptr_t>(bound<Fn>(L"user32.dll", "GetThreadDpiAwarenessContext")());
    }
    int get_awareness_from_dpi_awareness_context(std::intptr_t context) override {
        using Fn = int(WINAPI*)(HANDLE);
        // The context is a small negative marker such as -1 carried in a handle type, not an
        // address, so the integer is cast back unchanged and never dereferenced here.
        return bound<Fn>(L"user32.dll", "GetAwarenessFromDpiAwarenessContext")(reinterpret_cast<HANDLE>(context));
    }
    bool set_process_dpi_awareness_context(std::intptr_t context) override {
        using Fn = BOOL(WINAPI*)(HANDLE);
        return bound<Fn>(L"user32.dll", "SetProcessDpiAwarenessContext")(reinterpret_cast<HANDLE>(context)) != 0;
    }
    void shcore_set_process_dpi_awareness(int value) override {
        using Fn = HRESULT(WINAPI*)(int);
        // The HRESULT is not passed on; an exception means only that the library or function is
        // missing.
        bound<Fn>(L"shcore.dll", "SetProcessDpiAwareness")(value);
    }
};

}  // namespace

DpiPlatform& system_dpi_platform() {
    static Windows platform;
    return platform;
}

}  // namespace mq::ui::dpi
