/*
 * Builds the message texts of the file errors and the printable forms of caught exceptions. Each
 * constructor finishes its text before the base class stores it, so what() needs no further work.
 */
#include "core/errors.h"

#include <cerrno>
#include <cstring>

#include "core/text.h"

namespace mq {
namespace {

std::string errno_message(int err, const std::string& filename) {
    std::string msg = "[Errno " + std::to_string(err) + "] " + std::strerror(err);
    if (!filename.empty()) msg += ": " + text::repr(filename);
    return msg;
}

}  // namespace

// The name is copied, not moved, because the message argument still needs it.
OSError::OSError(int err, std::string filename)
    : OSError(err, filename, errno_message(err, filename)) {}

OSError::OSError(int err, std::string filename, std::string message)
    : Error(message), errno_(err), filename_(std::move(filename)) {}

FileNotFoundError::FileNotFoundError(std::string filename)
    : OSError(ENOENT, filename, errno_message(ENOENT, filename)) {}

// EINVAL serves errno_value() only; the text carries no "[Errno N]".
NotARegularFileError::NotARegularFileError(std::string filename)
    : OSError(EINVAL, filename, "not a regular file: " + text::repr(filename)) {}

// A limit of 5242880 reads "5 MiB", 1500 reads "1500 bytes".
FileTooLargeError::FileTooLargeError(const std::string& filename, std::uint64_t limit)
    : ValueError(text::repr(filename) + " is larger than " +
                 (limit % (1u << 20) == 0 ? std::to_string(limit >> 20) + " MiB" : std::to_string(limit) + " bytes")) {}

void throw_os_error(int err, const std::string& filename) {
    if (err == ENOENT) throw FileNotFoundError(filename);
    throw OSError(err, filename);
}

std::string kind_name(const std::exception& e) {
    // Exceptions from outside this hierarchy, such as std::bad_alloc, have no kind().
    if (const auto* err = dynamic_cast<const Error*>(&e)) return err->kind();
    return "Exception";
}

std::string describe(const std::exception& e) {
    return kind_name(e) + ": " + e.what();
}

std::string repr_error(const std::exception& e) {
    return kind_name(e) + "(" + text::repr(e.what()) + ")";
}

}  // namespace mq
