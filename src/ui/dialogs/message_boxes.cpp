/*
 * Turns each box into one tk_messageBox command that differs in icon and button set, and waits for
 * its answer.
 */
#include "ui/dialogs/message_boxes.h"

namespace mq::ui {

void TkMessageBoxes::showwarning(const std::string& title, const std::string& message, const std::string& parent) {
    tk_.call({"tk_messageBox", "-icon", "warning", "-type", "ok", "-title", title, "-message", message, "-parent",
              parent});
}

bool TkMessageBoxes::askyesno(const std::string& title, const std::string& message, const std::string& parent) {
    // Tk answers with the symbolic name of the button, "yes" or "no", whatever language its
    // caption is in, so the comparison holds on a translated system.
    return tk_.call({"tk_messageBox", "-icon", "question", "-type", "yesno", "-title", title, "-message", message,
                     "-parent", parent})
               .str() == "yes";
}

void TkMessageBoxes::showinfo(const std::string& title, const std::string& message, const std::string& parent) {
    tk_.call({"tk_messageBox", "-icon", "info", "-type", "ok", "-title", title, "-message", message, "-parent",
              parent});
}

}  // namespace mq::ui
