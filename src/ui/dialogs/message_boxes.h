// The toolkit's modal message boxes, behind an interface so that tests can
// answer them. Each box is modal to `parent` and returns once answered.
#pragma once

#include <string>

#include "ui/tk/interp.h"

namespace mq::ui {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A warning with an OK button.
    virtual void showwarning(const std::string& title, const std::string& message, const std::string& parent) = 0;
    // A question with Yes and No buttons; true only for Yes.
    virtual bool askyesno(const std::string& title, const std::string& message, const std::string& parent) = 0;
    // An information box with an OK button.
    virtual void showinfo(const std::string& title, const std::string& message, const std::string& parent) = 0;
};

// tk_messageBox, every text passed as a separate word.
class TkMessageBoxes : public MessageBoxes {
public:
    explicit TkMessageBoxes(tk::Interp& tk) : tk_(tk) {}
    void showwarning(const std::string& title, const std::string& message, const std::string& parent) override;
    bool askyesno(const std::string& title, const std::string& message, const std::string& parent) override;
    void showinfo(const std::string& title, const std::string& message, const std::string& parent) override;

private:
    tk::Interp& tk_;
};

}  // namespace mq::ui
