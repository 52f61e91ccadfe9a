// The one error kind of the document-object layer: a package or a value in
// it that the layer cannot read.
//
// Opening raises it for every package that is not a readable .docx (not a
// ZIP, encrypted, too large, no content types, no main part, malformed XML);
// the readers of typed values raise it for a present value outside its type
// ("6.5" as a twips measure, "yes" as an on/off value). The message names the
// cause in plain words and, where there is one, the part; it is meant to be
// wrapped by the document reader ("Cannot read the Word document: " + what()).
//
// A file that cannot be opened at all is an mq::OSError instead.
#pragma once

#include <string>

#include "core/errors.h"

namespace mq::docx {

// What went wrong. The message holds the details.
enum class ReadErrorCode {
    NotAZip,         // the bytes are not a ZIP archive (or are empty)
    Encrypted,       // an OLE compound file or an encrypted member
    TooLarge,        // over the member-count or inflated-size caps
    BadArchive,      // a damaged member, a duplicate name, an unsupported method
    NoContentTypes,  // no [Content_Types].xml
    NoMainPart,      // no main document part through the officeDocument relationship
    NotWordDocument, // the main part is not WordprocessingML
    BadXml,          // a part that does not parse (or carries a DOCTYPE)
    MissingPart,     // a relationship lookup that found none or several parts
    BadValue,        // a present attribute value outside its type
    OutOfRange,      // a well-formed length too large for the layer's integer type
};

// Bad input, so a value-error kind; its kind name is "DocxReadError".
class ReadError : public ValueError {
public:
    ReadError(ReadErrorCode code, const std::string& message, std::string part = {})
        : ValueError(message), code_(code), part_(std::move(part)) {}
    const char* kind() const noexcept override { return "DocxReadError"; }
    ReadErrorCode code() const noexcept { return code_; }
    // The part name ("/word/document.xml") the error is about, or "".
    const std::string& part() const noexcept { return part_; }

private:
    ReadErrorCode code_;
    std::string part_;
};

}  // namespace mq::docx
