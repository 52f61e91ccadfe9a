// Reading a document: the one entry that turns a .docx file into a
// DocumentProfile.
//
// read_docx opens the package (retrying once from memory after converting a
// Strict-namespace package to Transitional names), splits the body
// paragraphs at soft line breaks, reads the Word comments and runs the
// measuring steps in their fixed order. Every failure reaches the caller as
// one DocxReadError:
//   "Cannot read the Word document: <cause> (make sure it is a .docx file,
//    not corrupted, and not encrypted)"             the package does not open
//   "Cannot parse the Word document content: <cause> (the document may be
//    protected or structurally corrupted)"          an unguarded step failed
// A failure inside a guarded step resets that step's fields to their
// defaults and the read goes on; no partial profile ever reaches the caller.
// The file is only read: the soft-break split changes the in-memory copy,
// which is dropped after measuring.
#pragma once

#include <functional>
#include <string>

#include "docx/document.h"
#include "engine/profile/profile.h"

namespace mq::engine {

// A new profile of the document at `path`. Throws DocxReadError only.
DocumentProfile read_docx(const std::string& path);

// The profile of a package opened with open_docx_package, which the read
// changes by the soft-break split and leaves to the caller. Throws
// DocxReadError only.
DocumentProfile read_docx(docx::Document& opened);

// The package at `path` as read_docx opens it: a package that fails to open
// is retried once from memory after converting Strict names to
// Transitional ones. Nothing else happens to it (no soft-break split).
// Throws the "Cannot read the Word document: " DocxReadError, the open
// error kept as its cause.
docx::Document open_docx_package(const std::string& path);

namespace detail {

// The measuring sequence over an open document (which it changes by the
// soft-break split). Errors of unguarded steps leave it as they are.
DocumentProfile read_docx_impl(docx::Document& doc);

// Runs `measure` on the open document: a DocxReadError passes unchanged, any
// other error E becomes the "Cannot parse the Word document content: "
// DocxReadError with E's message, E kept as its cause.
DocumentProfile measure_document(
    docx::Document& doc, const std::function<DocumentProfile(docx::Document&)>& measure = read_docx_impl);

}  // namespace detail

}  // namespace mq::engine
