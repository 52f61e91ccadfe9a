/*
 * Turns a caught exception into the sentence the window shows. failure_text rethrows the cause,
 * picks a wording by its type and, where the type is too broad, by the start or content of its
 * message. English mostly keeps the engine's own text, while other languages get a translated
 * sentence, with a general one as the last resort. Because the matching goes by message text, a
 * reworded engine message silently falls through to a more general sentence.
 */
#include "ui/workflow/failure_text.h"

#include <cerrno>

#include "core/errors.h"
#include "core/regex.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/ai_file.h"
#include "engine/questionnaire/questionnaire_target.h"
#include "engine/questionnaire/schema.h"
#include "ui/services/questionnaire_labels.h"
#include "ui/services/texts.h"

namespace mq::ui {

namespace {

// "[Errno 13] ..." at the start of an operating-system message.
const LazyRegex ERRNO_TEXT{R"(^\[Errno (\d+)\])"};
// Where a YAML reader stopped: the last "line L, column C" of its message.
const LazyRegex YAML_PLACE{R"(line (\d+), column (\d+)(?!.*line \d+, column \d+))"};

// The Chinese words for an operating system's reason; the number where
// the window has none.
std::string os_reason(int err, std::string_view lang) {
    // Codes that call for the same advice share a text, such as a full disk and an exhausted
    // quota. The default puts the number itself into the sentence.
    switch (err) {
        case EACCES:
        case EPERM:
            return t(lang, "err_os_denied");
        case ENOENT:
            return t(lang, "err_os_missing");
        case ENOSPC:
        case EDQUOT:
            return t(lang, "err_os_full");
        case ENAMETOOLONG:
            return t(lang, "err_os_name");
        case EROFS:
            return t(lang, "err_os_read_only");
        case EISDIR:
            return t(lang, "err_os_folder");
        case EFBIG:
            return t(lang, "err_os_too_big");
        default:
            return t(lang, "err_os_other", static_cast<long long>(err));
    }
}

// The Chinese words of an error the AI file's reading raised as a value
// error, by its text; empty when it is none of them.
std::string ai_file_reason(const std::string& what, std::string_view lang) {
    // The tests run from specific to loose. The bare words "expected", "found" and "while " could
    // occur in many messages, so they come last, after the fixed messages and after a syntax error
    // that gives its place.
    if (what == engine::AI_FILE_EMPTY_MESSAGE) return t(lang, "err_ai_empty");
    if (what.starts_with(engine::AI_FILE_TOP_LEVEL_MESSAGE)) return t(lang, "err_ai_top_level");
    if (what.starts_with(engine::EMPTY_ANSWERS_MESSAGE)) return t(lang, "err_ai_no_answers");
    if (what.find("' holds more than ") != std::string::npos) return t(lang, "err_ai_too_many");
    if (const auto m = YAML_PLACE->search(what)) return t(lang, "err_ai_syntax_at", m->str(1), m->str(2));
    if (what.find("expected") != std::string::npos || what.find("found") != std::string::npos ||
        what.find("while ") != std::string::npos)
        return t(lang, "err_ai_syntax");
    return {};
}

}  // namespace

std::string limit_text(const std::string& problem, std::string_view lang) {
    if (lang == "en") return problem;
    struct Reason {
        std::string_view starts, key;
    };
    // Matched by prefix, and no entry is a prefix of another, so the order does not matter: "line
    // spacing must" does not start with "spacing must". A new limit message needs its own row
    // here, or it shows as limit_other.
    static constexpr Reason REASONS[] = {
        {"a font name is expected", "limit_font"},
        {"a finite number", "limit_finite"},
        {"a size must", "limit_size"},
        {"line spacing must", "limit_line_spacing"},
        {"spacing must", "limit_spacing"},
        {"the header distance", "limit_header_distance"},
        {"the number of columns", "limit_columns"},
        {"a margin must", "limit_margin_negative"},
        {"the left and right margins", "limit_margin_width"},
        {"the top and bottom margins", "limit_margin_height"},
        {"a length must", "limit_length"},
        {"a number is expected", "limit_number"},
        {"a whole number is expected", "limit_whole_number"},
        {"yes or no", "limit_yes_no"},
        {"one of ", "limit_choice"},
        {"a text is expected", "limit_text"},
    };
    for (const Reason& r : REASONS)
        if (std::string_view(problem).starts_with(r.starts)) return t(lang, r.key);
    return t(lang, "limit_other");
}

std::string refused_value_text(const engine::TargetValueError& e, std::string_view lang) {
    // The raw key stands in as the label when the schema has no field of that name.
    std::string label = e.key();
    for (const auto& field : engine::questionnaire_schema())
        if (field.key == e.key()) label = questionnaire_label(lang, field);
    return t(lang, "q_value_refused", label, e.shown_value(), limit_text(e.allowed(), lang));
}

// Rethrowing is the way to reach the object behind an exception_ptr. Gives an empty text for no
// cause and for a thrown value that is not a std::exception.
std::string engine_text(const std::exception_ptr& cause) {
    if (!cause) return {};
    try {
        std::rethrow_exception(cause);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return {};
}

std::string failure_text(const std::exception_ptr& cause, std::string_view lang) {
    // Rethrowing a null pointer is undefined, so this test must stay ahead of it.
    if (!cause) return {};
    const std::string what = engine_text(cause);
    // Handlers are tried from top to bottom, so a cause that fits several takes the first; keep a
    // narrower type above its base. A handler that does not return falls out to the general answer
    // at the end.
    try {
        std::rethrow_exception(cause);
    } catch (const engine::TargetValueError& e) {
        // The only case worded through the text table in English too. Without a key there is no
        // field to name, so the general answer is used.
        if (!e.key().empty()) return refused_value_text(e, lang);
    } catch (const engine::DocxReadError&) {
        if (lang == "en") return what;
        return t(lang, what.starts_with("Cannot parse") ? "err_docx_parse" : "err_docx_open");
    } catch (const UnicodeDecodeError&) {
        if (lang == "en") return what;
        return t(lang, "err_not_utf8");
    } catch (const FileNotFoundError& e) {
        if (lang == "en") return what;
        return t(lang, "err_not_found", e.filename());
    } catch (const OSError& e) {
        if (lang == "en") return what;
        // The message's start tells a failed write from other file errors; the reason inside the
        // sentence comes from the error number in both cases.
        const bool writing = what.starts_with("Could not write output file");
        return t(lang, writing ? "err_write" : "err_file", os_reason(e.errno_value(), lang));
    } catch (const ValueError&) {
        if (lang == "en") return what;
        // Some system errors arrive as value errors with the number only in the text: "[Errno 13]
        // ..." yields 13, which os_reason then words like any other code.
        if (const auto m = ERRNO_TEXT->search(what)) return t(lang, "err_file", os_reason(std::stoi(m->str(1)), lang));
        if (std::string reason = ai_file_reason(what, lang); !reason.empty()) return reason;
    } catch (...) {
    }
    // Outside English this is a fixed sentence without the cause, so callers that need the details
    // must take them from engine_text, as _fail_key does.
    return lang == "en" ? what : t(lang, "err_detail_kept");
}

}  // namespace mq::ui
