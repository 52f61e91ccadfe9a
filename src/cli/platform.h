// What the command line needs of the operating system beyond files: the
// standard streams' descriptors, the terminal, and the native fatal-error
// box and display set-up of Windows. Elsewhere the Windows calls are
// stand-ins that report "not available" or do nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mq::cli::platform {

// True when descriptor fd (1 or 2) was open when asked.
bool stream_exists(int fd) noexcept;

// True when descriptor fd is an interactive terminal.
bool is_terminal(int fd) noexcept;

// The column count of the terminal on fd; absent when fd is no terminal or
// reports no size.
std::optional<int> terminal_columns(int fd) noexcept;

// The character set of the terminal ("UTF-8", "ISO-8859-1", "GBK", ...),
// taken from the user's locale settings; "UTF-8" for the plain C locale.
std::string terminal_encoding();

// Converts well-formed UTF-8 text into the character set `encoding`; each
// character the set cannot hold becomes "?". False when that happened.
bool encode_text(std::string_view utf8, const std::string& encoding, std::string& out);

// Shows `text` in a native, blocking error box with one OK button and
// `caption` as its title. False when no such box exists on this system or
// the call could not be made; true once it was made, whatever it returned.
bool show_error_box(const std::string& text, const std::string& caption) noexcept;

// The file system (device) that holds the folder `path`, links not
// followed; absent when it cannot be told (and on Windows, where folder
// walks need no such fence).
std::optional<std::uint64_t> device_of(const std::string& path) noexcept;

// Marks the process as aware of the display's scaling (Windows); does
// nothing elsewhere. Failures are ignored.
void enable_dpi_awareness() noexcept;

}  // namespace mq::cli::platform
