// The command line's standard output and error.
//
// A stream may not exist at all (a windowed build started from the
// desktop, a closed descriptor). Each existing stream has a text layer,
// which encodes UTF-8 text into the stream's character set, and a byte
// layer below it. Before init() the text layer refuses what its character
// set cannot show; init() makes both streams safe for every later write:
// a terminal keeps its own character set, a pipe or file gets UTF-8, and a
// character that cannot be written becomes "?".
//
// Commands print through a Console that is handed to them; the process's
// own streams are Console::process().
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace mq::cli {

class Stream {
public:
    // A stream that does not exist.
    Stream() = default;
    // A stream writing to `sink`; `encoding` names its character set.
    Stream(std::ostream& sink, bool terminal, std::string encoding);

    bool exists() const noexcept { return sink_ != nullptr; }
    bool is_terminal() const noexcept { return terminal_; }
    const std::string& encoding() const noexcept { return encoding_; }
    bool replaces() const noexcept { return replace_; }

    // Character set and error mode (replace: "?" for what cannot be
    // written; otherwise such a write throws ValueError).
    void reconfigure(std::string encoding, bool replace);

    // Text layer: `text` (UTF-8) in the stream's character set. Throws
    // OSError when the stream is missing or the write fails.
    void write_text(std::string_view text);
    // Byte layer: the bytes as they are, then flushed. Throws OSError when
    // the stream is missing or the write fails.
    void write_bytes(std::string_view bytes);
    void flush();

private:
    std::ostream* sink_ = nullptr;
    bool terminal_ = false;
    std::string encoding_ = "UTF-8";
    bool replace_ = false;
};

// Standard output could not take what a command printed (a full disk, a
// closed file): the command's work is done, only what it printed is lost.
class StandardOutputError : public OSError {
public:
    using OSError::OSError;
};

class Console {
public:
    Console(Stream out, Stream err);

    // The process's standard output and error (descriptors 1 and 2).
    static Console& process();

    Stream& out() noexcept { return out_; }
    Stream& err() noexcept { return err_; }

    // True when both standard output and standard error exist.
    bool has_console() const noexcept;

    // Sets both streams up once per console (see the file comment); later
    // calls change nothing. Never fails.
    void init() noexcept;

    // `line` and "\n" on standard output; dropped when it does not exist.
    void print(std::string_view line);
    // `line` and "\n" on standard error, on standard output when there is
    // no standard error, dropped when neither exists. Line breaks inside
    // `line` are written as blanks: one call, one line.
    void print_error(std::string_view line);
    // Text as it is (help screens, usage errors): to standard output or
    // standard error; dropped when the stream is missing or the write fails.
    void write_out(std::string_view text) noexcept;
    void write_err(std::string_view text) noexcept;

    // A JSON document (no final line break) on standard output as exact
    // UTF-8 bytes plus one "\n", flushed. Text that is not valid UTF-8, or a
    // failing byte write, falls back to the text layer with replacement;
    // that fallback's error (no standard output) reaches the caller.
    void write_json(std::string_view text);

private:
    Stream out_;
    Stream err_;
    bool ready_ = false;
};

}  // namespace mq::cli
