/*
 * Carries a command's text to standard output and error in the character set of the stream.
 * Console's text methods call Stream::write_text, where encode first repairs the UTF-8 and then
 * converts it; write_json tries the raw bytes first and uses that path only as a fallback. Failed
 * writes surface as OSError, which print and write_json turn into StandardOutputError for main to
 * report. init() should run before the first output, because a new Stream is strict and throws on
 * text it cannot encode.
 */
#include "cli/console.h"

#include <cerrno>
#include <iostream>
#include <ostream>
#include <utility>

#include "cli/platform.h"
#include "core/errors.h"
#include "core/text.h"

namespace mq::cli {
namespace {

bool is_utf8_name(std::string_view encoding) {
    std::string e = text::ascii_lower(encoding);
    return e == "utf-8" || e == "utf8";
}

// UTF-8 text in which each byte that starts no well-formed sequence
// becomes "?" (or throws in strict mode).
std::string sanitize_utf8(std::string_view s, bool replace, std::string_view encoding) {
    if (text::is_valid_utf8(s)) return std::string(s);
    if (!replace)
        throw ValueError("'" + std::string(encoding) + "' codec can't encode text that is not valid Unicode");
    std::string out;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t start = pos;
        char32_t cp = text::decode_next(s, pos);
        // U+FFFD comes back both for a malformed byte and for a real U+FFFD in the text, so the
        // source bytes decide: the three bytes EF BF BD are kept, anything else becomes "?". The
        // bytes 61 FF 62 give "a?b".
        bool bad = cp == U'\uFFFD' && !(pos - start == 3 && s.compare(start, 3, "\xEF\xBF\xBD") == 0);
        if (bad)
            out += '?';
        else
            out.append(s, start, pos - start);
    }
    return out;
}

// UTF-8 text in the stream's character set.
std::string encode(std::string_view s, const std::string& encoding, bool replace) {
    std::string utf8 = sanitize_utf8(s, replace, encoding);
    if (is_utf8_name(encoding)) return utf8;
    std::string out;
    // A false result is an error only in strict mode; with replacement, out is returned as the
    // platform call left it.
    if (!platform::encode_text(utf8, encoding, out) && !replace)
        throw ValueError("'" + encoding + "' codec can't encode a character of the text");
    return out;
}

// A stream can fail without setting errno, and EIO then stands in. Callers set errno to 0 before
// writing so that an older error is not reported as this one.
[[noreturn]] void throw_write_failure() {
    int err = errno != 0 ? errno : EIO;
    throw_os_error(err);
}

Stream process_stream(int fd, std::ostream& sink) {
    if (!platform::stream_exists(fd)) return Stream();
    return Stream(sink, platform::is_terminal(fd), platform::terminal_encoding());
}

}  // namespace

Stream::Stream(std::ostream& sink, bool terminal, std::string encoding)
    : sink_(&sink), terminal_(terminal), encoding_(std::move(encoding)) {}

void Stream::reconfigure(std::string encoding, bool replace) {
    encoding_ = std::move(encoding);
    replace_ = replace;
}

void Stream::write_text(std::string_view text) {
    if (!sink_) throw_os_error(EBADF);
    // Encoding comes before the write, so a strict-mode refusal throws before any byte of this
    // text is sent. Nothing is flushed here: a full disk may show only at flush().
    std::string bytes = encode(text, encoding_, replace_);
    errno = 0;
    sink_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!sink_->good()) {
        // Without clearing the error state, later writes to this sink would fail without being
        // tried.
        sink_->clear();
        throw_write_failure();
    }
}

void Stream::write_bytes(std::string_view bytes) {
    if (!sink_) throw_os_error(EBADF);
    errno = 0;
    sink_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    sink_->flush();
    if (!sink_->good()) {
        sink_->clear();
        throw_write_failure();
    }
}

void Stream::flush() {
    if (!sink_) throw_os_error(EBADF);
    errno = 0;
    sink_->flush();
    if (!sink_->good()) {
        sink_->clear();
        throw_write_failure();
    }
}

Console::Console(Stream out, Stream err) : out_(std::move(out)), err_(std::move(err)) {}

Console& Console::process() {
    static Console console(process_stream(1, std::cout), process_stream(2, std::cerr));
    return console;
}

bool Console::has_console() const noexcept { return out_.exists() && err_.exists(); }

void Console::init() noexcept {
    if (ready_) return;
    // Set before the work, so a second call returns at once even if a reconfigure failed.
    ready_ = true;
    for (Stream* s : {&out_, &err_}) {
        if (!s->exists()) continue;
        // Copying the encoding name can throw, and an exception leaving a noexcept function would
        // end the process.
        try {
            if (s->is_terminal())
                s->reconfigure(s->encoding(), true);
            else
                s->reconfigure("UTF-8", true);
        } catch (...) {
        }
    }
}

void Console::print(std::string_view line) {
    if (!out_.exists()) return;
    try {
        out_.write_text(std::string(line) + "\n");
        // Flushing per line makes a failed write show up in this call, where it can still be
        // reported.
        out_.flush();
    } catch (const OSError& e) {
        throw StandardOutputError(e.errno_value());
    }
}

void Console::print_error(std::string_view line) {
    Stream& s = err_.exists() ? err_ : out_;
    if (!s.exists()) return;
    // One message, one line: a cause that holds line breaks (a parser's
    // message, a member name) must not start a line that reads as a second
    // "Error: " of its own.
    std::string one_line;
    one_line.reserve(line.size() + 1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            // A CR LF pair counts as one break: "a\r\nb" becomes "a b", but "a\n\nb" gets two
            // blanks.
            if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n') ++i;
            one_line += ' ';
        } else {
            one_line += c;
        }
    }
    s.write_text(one_line + "\n");
    s.flush();
}

void Console::write_out(std::string_view text) noexcept {
    try {
        if (out_.exists()) {
            out_.write_text(text);
            out_.flush();
        }
    } catch (...) {
    }
}

void Console::write_err(std::string_view text) noexcept {
    try {
        if (err_.exists()) {
            err_.write_text(text);
            err_.flush();
        }
    } catch (...) {
    }
}

// Unlike print, a missing standard output is an error here: the byte write and the fallback both
// throw EBADF, and the caller gets StandardOutputError.
void Console::write_json(std::string_view text) {
    try {
        if (!text::is_valid_utf8(text)) throw ValueError("'utf-8' codec can't encode the document");
        std::string bytes(text);
        bytes += '\n';
        out_.write_bytes(bytes);
        return;
    } catch (const std::exception&) {
    }
    try {
        // Turns replacement on even if init() never ran, so the fallback does not refuse the text
        // that the byte path has just rejected.
        out_.reconfigure(out_.encoding(), true);
    } catch (...) {
    }
    try {
        out_.write_text(std::string(text) + "\n");
        out_.flush();
    } catch (const OSError& e) {
        throw StandardOutputError(e.errno_value());
    }
}

}  // namespace mq::cli
