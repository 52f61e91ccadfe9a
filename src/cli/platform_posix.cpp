// Linux and macOS: descriptors and terminals through POSIX calls; there is
// no native error box and no display scaling to set.
#ifndef _WIN32

#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "cli/platform.h"
#include "core/text.h"

namespace mq::cli::platform {

// F_GETFD only reads the descriptor's flags, so asking changes nothing; a closed descriptor gives
// -1.
bool stream_exists(int fd) noexcept { return ::fcntl(fd, F_GETFD) != -1; }

bool is_terminal(int fd) noexcept { return ::isatty(fd) == 1; }

std::optional<int> terminal_columns(int fd) noexcept {
    winsize ws{};
    // A terminal can answer the call and still report 0 columns; that counts as no size, so a
    // returned width is at least 1.
    if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return std::nullopt;
    return static_cast<int>(ws.ws_col);
}

std::string terminal_encoding() {
    // Read the user's locale without changing the process's own.
    locale_t loc = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return "UTF-8";
    // The text belongs to `loc`, so it is copied before the locale is freed.
    std::string codeset = ::nl_langinfo_l(CODESET, loc);
    ::freelocale(loc);
    // The plain C locale names ASCII; terminals there are read as UTF-8.
    if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "US-ASCII") return "UTF-8";
    return codeset;
}

// Appends to `out` without clearing it. When iconv does not know `encoding`, ASCII still passes
// and each other character becomes "?", with false returned.
bool encode_text(std::string_view utf8, const std::string& encoding, std::string& out) {
    iconv_t cd = ::iconv_open(encoding.c_str(), "UTF-8");
    const bool usable = cd != reinterpret_cast<iconv_t>(-1);
    bool all = true;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t start = pos;
        char32_t cp = text::decode_next(utf8, pos);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        bool done = false;
        if (usable) {
            // Each character is converted alone, so one that fails costs a single "?" and the rest
            // of the text goes on.
            std::string piece(utf8.substr(start, pos - start));
            char buf[16];
            char* in = piece.data();
            std::size_t in_left = piece.size();
            char* dst = buf;
            std::size_t dst_left = sizeof buf;
            // Success needs the whole character consumed. For "é" to ISO-8859-1, two bytes go in
            // and one comes out: dst_left drops from 16 to 15, so one byte is appended.
            if (::iconv(cd, &in, &in_left, &dst, &dst_left) != static_cast<std::size_t>(-1) && in_left == 0) {
                out.append(buf, sizeof buf - dst_left);
                done = true;
            }
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        if (!done) {
            out += '?';
            all = false;
        }
    }
    if (usable) ::iconv_close(cd);
    return all;
}

bool show_error_box(const std::string&, const std::string&) noexcept { return false; }

std::optional<std::uint64_t> device_of(const std::string& path) noexcept {
    struct stat st {};
    // lstat looks at a link itself, so a link gives the device it lies on, not its target's.
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_dev);
}

void enable_dpi_awareness() noexcept {}

}  // namespace mq::cli::platform

#endif
