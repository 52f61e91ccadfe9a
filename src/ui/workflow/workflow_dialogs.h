// The native boxes and the save-file dialog of the check and fix workflow,
// behind an interface so that tests script the user's answers. The
// toolkit's version calls tk_messageBox and tk_getSaveFile with every value
// as its own word.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/tk/interp.h"

namespace mq::ui {

struct SaveFileRequest {
    std::string title;
    std::string initial_file;
    std::string initial_dir;  // none given when empty
    std::string default_ext;
    std::vector<std::pair<std::string, std::string>> types;  // (label, pattern)
    // Set, when not null, to the label of the file type the user chose in
    // the dialog ("" when the dialog does not tell).
    std::string* chosen_type = nullptr;
};

class WorkflowDialogs {
public:
    virtual ~WorkflowDialogs() = default;
    virtual bool ask_yes_no(const std::string& title, const std::string& message) = 0;
    // The same question for a message of any length, such as a list of
    // every change: the toolkit's version asks it in a dialog that fits the
    // screen, its text wrapped to the dialog's width and scrolled inside
    // it; `yes` and `no` are the buttons' texts. By default ask_yes_no.
    virtual bool ask_yes_no_long(const std::string& title, const std::string& message, const std::string& yes,
                                 const std::string& no) {
        (void)yes;
        (void)no;
        return ask_yes_no(title, message);
    }
    virtual void show_info(const std::string& title, const std::string& message) = 0;
    virtual void show_warning(const std::string& title, const std::string& message) = 0;
    virtual void show_error(const std::string& title, const std::string& message) = 0;
    // The chosen path; empty when the user cancelled.
    virtual std::string save_file(const SaveFileRequest& request) = 0;
};

// The toolkit's boxes and dialog on `tk`.
std::unique_ptr<WorkflowDialogs> tk_workflow_dialogs(tk::Interp& tk);

}  // namespace mq::ui
