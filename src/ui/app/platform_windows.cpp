// The desktop opener and the window's native calls on Windows: the shell's
// open verb for web links, WM_SETREDRAW around the paint gate, and the
// window and class icons loaded from the program's .ico file.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/app/platform.h"

namespace mq::ui {

namespace {

constexpr UINT _WM_SETREDRAW = 11;
constexpr UINT _RDW_FLAGS = 389;  // RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW

std::wstring widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

HWND handle_of(const std::string& text) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::stoull(text, nullptr, 0)));
}

// The main window's client handle and its frame, the handles the gate addresses.
std::vector<HWND> _paint_hwnds(tk::Interp& tk) {
    std::vector<HWND> out;
    try {
        out.push_back(handle_of(tk.call({"winfo", "id", "."}).str()));
    } catch (...) {
    }
    try {
        HWND frame = handle_of(tk.call({"wm", "frame", "."}).str());
        if (frame && (out.empty() || frame != out.front())) out.push_back(frame);
    } catch (...) {
    }
    return out;
}

class WindowsOpener : public Opener {
public:
    void open(const std::string& url) override {
        const std::wstring w = widen(url);
        auto rc = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", w.c_str(), nullptr, nullptr,
                                                          SW_SHOWNORMAL));
        if (rc <= 32) throw std::runtime_error("Cannot open " + url);
    }
};

class WindowsPlatform : public WindowPlatform {
public:
    void suspend_redraw(tk::Interp& tk) override {
        for (HWND h : _paint_hwnds(tk)) SendMessageW(h, _WM_SETREDRAW, FALSE, 0);
    }
    void resume_redraw(tk::Interp& tk) override {
        for (HWND h : _paint_hwnds(tk)) {
            SendMessageW(h, _WM_SETREDRAW, TRUE, 0);
            RedrawWindow(h, nullptr, nullptr, _RDW_FLAGS);
        }
    }
    bool has_native_icon() const override { return true; }
    bool warns_unsigned_programs() const override { return true; }

    // The new icons are set before the old ones are released, so the
    // window and its class never hold a released icon, also when one size
    // no longer loads.
    void set_icon_from_ico(tk::Interp& tk, const std::string& ico_path) override {
        HWND hwnd = handle_of(tk.call({"winfo", "id", "."}).str());
        if (!hwnd) return;
        struct Size {
            WPARAM which;
            int field;
            int side;
        };
        const Size sizes[] = {{ICON_BIG, GCLP_HICON, 32}, {ICON_SMALL, GCLP_HICONSM, 16}};
        const std::wstring path = widen(ico_path);
        for (const Size& s : sizes) {
            HICON fresh = static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, s.side, s.side,
                                                        LR_LOADFROMFILE | LR_DEFAULTSIZE));
            if (!fresh) continue;
            HICON old_class = reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, s.field));
            HICON old_window = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, s.which, 0));
            SendMessageW(hwnd, WM_SETICON, s.which, reinterpret_cast<LPARAM>(fresh));
            SetClassLongPtrW(hwnd, s.field, reinterpret_cast<LONG_PTR>(fresh));
            if (old_class && old_class == old_window && old_class != fresh) DestroyIcon(old_class);
        }
    }
};

}  // namespace

Opener& desktop_opener() {
    static WindowsOpener opener;
    return opener;
}

WindowPlatform& system_window_platform() {
    static WindowsPlatform platform;
    return platform;
}

}  // namespace mq::ui
