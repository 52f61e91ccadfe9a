/*
 * Converts a heading sample to a key-value mapping and builds the reader's two error messages.
 */
#include "engine/profile/profile.h"

namespace mq::engine {

Map HeadingFormatSample::to_dict() const {
    Map out;
    // Only fields listed in `visit_fields` reach the mapping, so a new member needs an entry
    // there. Absent values are stored as none, which keeps every key present.
    visit_fields(*this, [&](const char* name, const auto& field) {
        out.set(Value(name), field ? Value(*field) : Value());
    });
    return out;
}

std::string cannot_read_message(std::string_view cause) {
    std::string msg = "Cannot read the Word document: ";
    msg += cause;
    msg += " (make sure it is a .docx file, not corrupted, and not encrypted)";
    return msg;
}

std::string cannot_parse_message(std::string_view cause) {
    std::string msg = "Cannot parse the Word document content: ";
    msg += cause;
    msg += " (the document may be protected or structurally corrupted)";
    return msg;
}

}  // namespace mq::engine
