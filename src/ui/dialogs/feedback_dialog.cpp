// The feedback form: an optional e-mail address and a message, sent with
// the program's version through the feedback delivery; the outcome shows in
// a status line under the form. The send button stays disabled while a
// message is on its way (and after it went), so one press sends once.
#include "ui/app/app.h"

namespace mq::ui {

// Builds the form from top to bottom, then hands the submit handler to the shell's primary button.
// The handler runs later, on a press, so whatever it needs must outlive this function. That is why
// the shell and both text variables are tied to the window's path.
void App::_feedback_dialog() {
    ModalShellOptions options;
    options.width = 560;
    options.height = 520;
    auto win = std::make_shared<ModalShell>(root, ".", tr("fb_title"), options);
    const std::string path = win->path();
    root.tie(path, std::static_pointer_cast<void>(win));
    _track(path);

    const std::string body = win->content();
    const std::string surface(SURFACE);
    // The entry and the status label refer to these variables by name. They live on the heap with
    // a tie of their own, because plain locals would be gone once the dialog is up.
    auto email_var = std::make_shared<tk::Var>(root.var(""));
    auto status_var = std::make_shared<tk::Var>(root.var(""));
    root.tie(path, std::static_pointer_cast<void>(email_var));
    root.tie(path, std::static_pointer_cast<void>(status_var));

    // Creates the label and returns its path without placing it, so the call can sit directly
    // inside pack(). `extra` adds options for a single label, such as the 480 px wrap of the
    // longer texts.
    auto label = [&](const std::string& name, const std::string& text, std::string_view role, std::string_view fg,
                     std::vector<tk::Obj> extra = {}) {
        const std::string l = body + "." + name;
        std::vector<tk::Obj> words{"label", l, "-text", text, "-font", (*F)[role], "-fg", std::string(fg), "-bg",
                                   surface, "-anchor", "w"};
        words.insert(words.end(), extra.begin(), extra.end());
        root.call(words);
        return l;
    };
    // The two numbers are the gaps above and below the widget: 14, 4 sets a caption well off the
    // field before it and close to its own.
    auto pack = [&](const std::string& w, int above, int below) {
        root.call({"pack", w, "-fill", "x", "-pady", tk::Obj::list({above, below})});
    };

    pack(label("intro", tr("fb_intro"), F_SMALL, TEXT_2, {"-justify", "left", "-wraplength", 480}), 0, 0);
    pack(label("email_lbl", tr("fb_email"), F_LABEL, TEXT), 14, 4);
    const std::string email = body + ".email";
    root.call({"ttk::entry", email, "-textvariable", email_var->name(), "-font", (*F)[F_BODY], "-width", 48});
    pack(email, 0, 0);
    pack(label("email_hint", tr("fb_email_hint"), F_FOOT, TEXT_3), 3, 0);
    pack(label("msg_lbl", tr("fb_message"), F_LABEL, TEXT), 14, 4);
    const std::string msg = body + ".msg";
    root.call({"text", msg, "-font", (*F)[F_BODY], "-fg", std::string(TEXT), "-bg", surface, "-width", 48, "-height", 6,
               "-relief", "solid", "-bd", 1, "-highlightthickness", 0, "-wrap", "word"});
    pack(msg, 0, 0);
    pack(label("privacy", tr("fb_privacy"), F_FOOT, TEXT_3, {"-justify", "left", "-wraplength", 480}), 10, 0);
    const std::string status_lbl = body + ".status";
    root.call({"label", status_lbl, "-textvariable", status_var->name(), "-font", (*F)[F_FOOT], "-fg",
               std::string(ERROR), "-bg", surface, "-anchor", "w", "-wraplength", 480});
    pack(status_lbl, 6, 0);

    // The shell holds this handler, so the handler holds the shell weakly; a strong pointer would
    // make the shell keep itself alive. The locked `shell` below then keeps the object valid for
    // the whole delivery, even if its window closes meanwhile.
    auto submit = [this, weak = std::weak_ptr<ModalShell>(win), path, email_var, status_var, msg, status_lbl] {
        auto shell = weak.lock();
        if (!shell) return;
        RoundButton* send = shell->primary_button();
        if (send && !send->enabled()) return;
        status_var->set("");
        const std::string address = email_var->get();
        // Tk ends a text widget's content with a newline of its own, so an untouched box reads as
        // "\n" here. _feedback_deliver strips the message before testing it, so that still counts
        // as empty.
        const std::string message = root.call({msg, "get", "1.0", "end"}).str();
        // Must come before the delivery: the enabled() test above turns away a second press only
        // once the button is off.
        if (send) send->set_enabled(false);
        // Runs on the interface thread and returns when the outcome is known; the request alone
        // may take up to its total timeout of 20000 ms.
        const std::string status = _feedback_deliver(address, message, version).first;
        // Presses made while the message was on its way meet a disabled button.
        guarded([&] { root.call({"update"}); });
        // The update above handles waiting events, and closing the window may be among them. The
        // label and the button must not be used after that.
        if (!shell->exists()) return;
        std::string text;
        std::string_view colour = ERROR;
        if (status == "invalid_email") {
            text = tr("fb_invalid_email");
        } else if (status == "empty") {
            text = tr("fb_empty");
        } else if (status == "sent") {
            text = tr("fb_sent");
            colour = SUCCESS;
        } else if (status == "mailto") {
            text = tr("fb_mailto_fallback");
            colour = TEXT_2;
        } else {
            // Reached for "mail_failed", when neither the service nor the mail program took the
            // message. The text is given the address to write to.
            text = tr("fb_mail_failed", std::string(BRAND_EMAIL));
        }
        status_var->set(text);
        root.call({status_lbl, "configure", "-fg", std::string(colour)});
        // After "sent" the button stays off and the window closes 1000 ms later, time to read the
        // status. Each other outcome, "mailto" included, turns the button on again for another try
        // with the text still in place.
        if (status == "sent") {
            keep_timer(root.after(1000, [this, path] { _close_one(path); }));
        } else if (send) {
            send->set_enabled(true);
        }
    };
    win->add_primary_action(tr("fb_submit"), submit);
    win->add_cancel_action(tr("fb_cancel"));
    _fit_modal(*win, 560);
}

}  // namespace mq::ui
