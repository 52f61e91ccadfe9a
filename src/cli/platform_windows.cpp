// Windows: standard handles, the console, user32's MessageBoxW for fatal
// errors and the process's DPI awareness (shcore first, user32 after).
#ifdef _WIN32

#include <windows.h>

#include <io.h>

#include <string>

#include "cli/platform.h"

namespace mq::cli::platform {
namespace {

// Any number other than 1 or 2 falls through to standard input.
HANDLE handle_of(int fd) {
    return ::GetStdHandle(fd == 1 ? STD_OUTPUT_HANDLE : fd == 2 ? STD_ERROR_HANDLE : STD_INPUT_HANDLE);
}

// Sizes the result with a first call that has no buffer, then converts with a second. The byte
// count is explicit, so no terminator is counted. Flags 0 turns malformed UTF-8 into replacement
// characters instead of failing. Empty text must return early because the API rejects a length of
// 0.
std::wstring widen(const std::string& s) {
    if (s.empty()) return {};
    int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

}  // namespace

bool stream_exists(int fd) noexcept {
    HANDLE h = handle_of(fd);
    // GetStdHandle gives null when the process has no such stream, as in a windowed start, and
    // INVALID_HANDLE_VALUE when the call fails.
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

bool is_terminal(int fd) noexcept { return ::_isatty(fd) != 0; }

std::optional<int> terminal_columns(int fd) noexcept {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(handle_of(fd), &info)) return std::nullopt;
    // The window rectangle includes both edges, hence the + 1: Left 0 and Right 119 make 120
    // columns.
    int cols = info.srWindow.Right - info.srWindow.Left + 1;
    return cols > 0 ? std::optional<int>(cols) : std::nullopt;
}

std::string terminal_encoding() {
    UINT cp = ::GetConsoleOutputCP();
    // Code page 0 means that no console is attached.
    if (cp == 0 || cp == CP_UTF8) return "UTF-8";
    if (cp == 936) return "GBK";
    return "CP" + std::to_string(cp);
}

// Appends to out even when the answer is false, which says that some character was replaced by
// "?". Names from terminal_encoding are read back here: "CP1252" selects page 1252.
bool encode_text(std::string_view utf8, const std::string& encoding, std::string& out) {
    UINT cp = encoding == "GBK" ? 936 : encoding.rfind("CP", 0) == 0 ? static_cast<UINT>(std::stoul(encoding.substr(2))) : CP_ACP;
    std::wstring wide = widen(std::string(utf8));
    if (wide.empty()) return true;
    BOOL lossy = FALSE;
    int n = ::WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, "?", &lossy);
    std::string bytes(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) ::WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, "?", &lossy);
    out += bytes;
    return !lossy;
}

bool show_error_box(const std::string& text, const std::string& caption) noexcept {
    // widen allocates and may throw, which would end the program at the noexcept boundary.
    try {
        ::MessageBoxW(nullptr, widen(text).c_str(), widen(caption).c_str(), MB_OK | MB_ICONERROR);
        return true;
    } catch (...) {
        return false;
    }
}

// With no device known, the folder walk in selfcheck compares no file systems on Windows.
std::optional<std::uint64_t> device_of(const std::string&) noexcept { return std::nullopt; }

void enable_dpi_awareness() noexcept {
    using SetAwareness = HRESULT(WINAPI*)(int);
    if (HMODULE shcore = ::LoadLibraryW(L"shcore.dll")) {
        // Looked up at run time because older Windows lacks this entry, and a static import would
        // keep the program from starting there.
        auto fn = reinterpret_cast<SetAwareness>(::GetProcAddress(shcore, "SetProcessDpiAwareness"));
        if (fn && SUCCEEDED(fn(1))) return;  // PROCESS_SYSTEM_DPI_AWARE
    }
    using SetAware = BOOL(WINAPI*)();
    if (HMODULE user32 = ::LoadLibraryW(L"user32.dll")) {
        auto fn = reinterpret_cast<SetAware>(::GetProcAddress(user32, "SetProcessDPIAware"));
        if (fn) fn();
    }
}

}  // namespace mq::cli::platform

#endif
