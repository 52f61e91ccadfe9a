// Free helpers of the check and fix workflow, apart from the window.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/value.h"
#include "engine/fixer/driver/fix_summary.h"
#include "engine/policy/findings.h"
#include "engine/profile/profile.h"

namespace mq::ui {

// The preview the user confirms: `header`, then each change line on its own
// line after "  · ".
std::string preview_text(const std::string& header, const std::vector<std::string>& lines);

// The proposed name of the fixed copy: the paper's file name without its
// last extension, then "_fixed.docx"; a name too long for the paper's
// folder has its stem cut to fit, with room for a number.
std::string default_fixed_name(const std::string& paper);

// The name the save dialog proposes: default_fixed_name, or when a file
// of that name is already beside the paper the first free one after it
// (NAME_fixed-2.docx, -3, ...), so that a second fix never offers to
// replace the first copy.
std::string free_fixed_name(const std::string& paper);

// What is left for the student after a fix: the warnings and failures
// of the copy's own check (of the paper's, when nothing was written).
std::vector<engine::Finding> left_for_the_student(const std::vector<engine::Finding>& copy_findings);

// A finding's name in the interface language: its dimension's Chinese
// label in Chinese where there is one, else its English title.
std::string finding_label(const engine::Finding& f, std::string_view lang);

// The review dialog's texts of target values: on / off / the none text, a
// number with its unit ("%g"), and the column count both ways.
std::string tri_text(const Value& v, const std::string& none, const std::string& on, const std::string& off);
std::string num_text(const Value& v, const std::string& unit, const std::string& none);
std::string columns_display_value(const Value& columns, const std::string& none_txt, const std::string& one_txt,
                                  const std::string& two_txt);
std::string columns_edit_value(const std::string& display, const std::string& none_txt, const std::string& two_txt);

// The interface-text keys that name a failed step: an unreadable Word
// document takes `read`, a refused value or a file-system failure
// `failed`, anything else `unexpected`.
struct FailureTitles {
    const char* failed;
    const char* unexpected;
    const char* read = "msg_read_error_title";
};

// Runs `work`; when it throws, calls `report(title key, the error)` and
// gives false.
template <class Work, class Report>
bool ran_or_reported(Work&& work, FailureTitles titles, Report&& report) {
    try {
        work();
        return true;
    } catch (const engine::DocxReadError&) {
        report(titles.read, std::current_exception());
    } catch (const ValueError&) {
        report(titles.failed, std::current_exception());
    } catch (const OSError&) {
        report(titles.failed, std::current_exception());
    } catch (const std::exception&) {
        report(titles.unexpected, std::current_exception());
    }
    return false;
}

}  // namespace mq::ui
