// The exception kinds that cross module boundaries. Front ends map them to
// exit codes and messages; library code only throws them.
//
// Every kind derives from `Error` (and so from std::exception) and names
// itself through kind(): "ValueError", "OSError", ... The printable form of
// an error is "Kind: message" (describe()).
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace mq {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    // The unqualified kind name shown to users ("ValueError", ...).
    virtual const char* kind() const noexcept { return "Error"; }
};

// Bad input: same input and output path, malformed questionnaire, ...
class ValueError : public Error {
public:
    using Error::Error;
    const char* kind() const noexcept override { return "ValueError"; }
};

// A JSON text that does not parse; the message carries line and column.
class JsonDecodeError : public ValueError {
public:
    using ValueError::ValueError;
    const char* kind() const noexcept override { return "JSONDecodeError"; }
};

// Bytes that are not valid UTF-8 where UTF-8 text is required.
class UnicodeDecodeError : public ValueError {
public:
    using ValueError::ValueError;
    const char* kind() const noexcept override { return "UnicodeDecodeError"; }
};

class TypeError : public Error {
public:
    using Error::Error;
    const char* kind() const noexcept override { return "TypeError"; }
};

// Arithmetic failures: a number too large for its target kind, a division
// by zero.
class OverflowError : public Error {
public:
    using Error::Error;
    const char* kind() const noexcept override { return "OverflowError"; }
};

class ZeroDivisionError : public Error {
public:
    using Error::Error;
    const char* kind() const noexcept override { return "ZeroDivisionError"; }
};

// An operating-system failure on a file. The message reads
// "[Errno N] <description>: '<path>'" (the path in the quoted form of
// text::repr), or "[Errno N] <description>" without a file.
class OSError : public Error {
public:
    OSError(int err, std::string filename = {});
    int errno_value() const noexcept { return errno_; }
    const std::string& filename() const noexcept { return filename_; }
    const char* kind() const noexcept override { return "OSError"; }

protected:
    OSError(int err, std::string filename, std::string message);

private:
    int errno_;
    std::string filename_;
};

class FileNotFoundError : public OSError {
public:
    explicit FileNotFoundError(std::string filename);
    const char* kind() const noexcept override { return "FileNotFoundError"; }
};

// A path the program will neither read nor replace because something other
// than a regular file is there (a folder, a device, a pipe, a socket; for a
// destination also a symbolic link): "not a regular file: 'path'".
class NotARegularFileError : public OSError {
public:
    explicit NotARegularFileError(std::string filename);
};

// A file larger than what is read of its kind: "'path' is larger than N MiB".
class FileTooLargeError : public ValueError {
public:
    FileTooLargeError(const std::string& filename, std::uint64_t limit);
};

// Throws FileNotFoundError for ENOENT, OSError otherwise.
[[noreturn]] void throw_os_error(int err, const std::string& filename = {});

// A YAML text that does not parse. Deliberately not a ValueError.
class YamlError : public Error {
public:
    using Error::Error;
    const char* kind() const noexcept override { return "YAMLError"; }
};

// The argument parser's own exits (help, usage errors). Not an std::exception,
// so that no "catch any error" guard swallows it.
struct ExitRequest {
    int code = 0;
};

// The kind name of any exception: Error::kind(), else "Exception".
std::string kind_name(const std::exception& e);

// "Kind: message".
std::string describe(const std::exception& e);

// The quoted form of an error, its kind and message: "Kind('message')", the
// message quoted as text::repr quotes a text (ValueError("it's") gives
// ValueError("it's")).
std::string repr_error(const std::exception& e);

}  // namespace mq
