/*
 * Asks the user questions through Tk and hands the answer back as a bool or a path. The short
 * boxes share one helper that returns the name of the pressed button. The long question is a
 * window built by hand: its buttons, keys, close box and destruction lead to one Tk variable, and
 * the call waits on that variable before it takes the window down. Calls block until the user has
 * answered, and the interpreter is held by reference, so it must outlive the object.
 */
#include "ui/workflow/workflow_dialogs.h"

#include <algorithm>

namespace mq::ui {

namespace {

class TkWorkflowDialogs final : public WorkflowDialogs {
public:
    explicit TkWorkflowDialogs(tk::Interp& tk) : tk_(tk) {}

    bool ask_yes_no(const std::string& title, const std::string& message) override {
        // Tk returns the button's fixed name, not its displayed text, so this comparison holds in
        // any interface language.
        return box("yesno", "question", title, message) == "yes";
    }
    void show_info(const std::string& title, const std::string& message) override {
        box("ok", "info", title, message);
    }
    void show_warning(const std::string& title, const std::string& message) override {
        box("ok", "warning", title, message);
    }
    void show_error(const std::string& title, const std::string& message) override {
        box("ok", "error", title, message);
    }
    bool ask_yes_no_long(const std::string& title, const std::string& message, const std::string& yes,
                         const std::string& no) override;
    std::string save_file(const SaveFileRequest& r) override {
        std::vector<tk::Obj> types;
        for (const auto& [label, pattern] : r.types) types.push_back(tk::Obj::list({label, pattern}));
        std::vector<tk::Obj> words{"tk_getSaveFile", "-title", r.title, "-defaultextension", r.default_ext,
                                   "-filetypes", tk::Obj::list(types), "-initialfile", r.initial_file};
        if (!r.initial_dir.empty()) {
            words.emplace_back("-initialdir");
            words.emplace_back(r.initial_dir);
        }
        // Tk reads this variable to preselect a filter and writes the chosen label back, so it
        // starts as the first label and is read only after the call. The test keeps front() off an
        // empty list.
        tk::Var type = tk_.var(r.types.empty() ? std::string() : r.types.front().first);
        words.emplace_back("-typevariable");
        words.emplace_back(type.name());
        const std::string path = tk_.call(words).str();
        if (r.chosen_type) *r.chosen_type = type.get();
        return path;
    }

private:
    std::string box(const char* type, const char* icon, const std::string& title, const std::string& message) {
        return tk_.call({"tk_messageBox", "-type", type, "-icon", icon, "-title", title, "-message", message}).str();
    }
    tk::Interp& tk_;
};

bool TkWorkflowDialogs::ask_yes_no_long(const std::string& title, const std::string& message, const std::string& yes,
                                        const std::string& no) {
    auto q = [&](std::initializer_list<tk::Obj> words) { return static_cast<int>(tk_.call(words).as_int()); };
    const std::string w = "." + tk_.unique_name("longask");
    const std::string text = w + ".text", sb = w + ".sb", bar = w + ".bar";
    // Empty means not answered yet. The commands below capture `answer` by reference; being
    // declared after it, they are destroyed before it.
    tk::Var answer = tk_.var("");
    tk::Command on_yes = tk_.command([&answer] { answer.set("yes"); });
    tk::Command on_no = tk_.command([&answer] { answer.set("no"); });

    tk_.call({"toplevel", w});
    // Hidden while it is built and measured, so that it first appears at its final size and place.
    tk_.call({"wm", "withdraw", w});
    tk_.call({"wm", "title", w, title});
    tk_.call({"wm", "protocol", w, "WM_DELETE_WINDOW", on_no.name()});
    // Destroyed by anything else (the window closing): the answer is No.
    tk::Command on_gone = tk_.command([&answer] {
        // The destroy at the end of this function fires this too, and so do the child widgets' own
        // Destroy events; the test keeps a Yes already given.
        if (answer.get().empty()) answer.set("no");
    });
    tk_.call({"bind", w, "<Destroy>", on_gone.name()});
    // The buttons are packed first, so that they stay whole however small
    // the dialog gets; the text takes what is left and scrolls.
    tk_.call({"frame", bar});
    tk_.call({"pack", bar, "-side", "bottom", "-fill", "x", "-padx", 12, "-pady", tk::Obj::list({6, 12})});
    tk_.call({"button", bar + ".no", "-text", no, "-width", 8, "-command", on_no.name()});
    tk_.call({"button", bar + ".yes", "-text", yes, "-width", 8, "-default", "active", "-command", on_yes.name()});
    tk_.call({"pack", bar + ".no", "-side", "right"});
    tk_.call({"pack", bar + ".yes", "-side", "right", "-padx", tk::Obj::list({0, 8})});
    tk_.call({"ttk::scrollbar", sb, "-orient", "vertical", "-command", tk::Obj::list({text, "yview"})});
    tk_.call({"text", text, "-wrap", "word", "-font", "TkDefaultFont", "-width", 64, "-height", 8, "-relief", "flat",
              "-bd", 0, "-highlightthickness", 0, "-padx", 12, "-pady", 10, "-yscrollcommand",
              tk::Obj::list({sb, "set"})});
    tk_.call({"pack", sb, "-side", "right", "-fill", "y"});
    tk_.call({"pack", text, "-side", "left", "-fill", "both", "-expand", 1});
    tk_.call({text, "insert", "1.0", message});
    // Only after the insert, because a disabled text widget ignores inserts as well as typing.
    tk_.call({text, "configure", "-state", "disabled"});

    // As tall as the text needs, but never taller than the screen leaves.
    const int sw = q({"winfo", "screenwidth", w}), sh = q({"winfo", "screenheight", w});
    const int line = std::max(1, q({"font", "metrics", "TkDefaultFont", "-linespace"}));
    const int width = std::min(q({"winfo", "reqwidth", text}) + q({"winfo", "reqwidth", sb}), std::max(200, sw - 40));
    tk_.call({"update", "idletasks"});
    // An estimate with "0" as the typical character; 24 is the text's padding of 12 on both sides.
    // A width of 500 and a "0" of 7 pixels give 476 / 7 = 68.
    const int chars_per_line = std::max(20, (width - 24) / std::max(1, q({"font", "measure", "TkDefaultFont", "0"})));
    int lines = 0;
    std::size_t start = 0;
    // Each paragraph counts one line plus one for each full chars_per_line bytes: at 68, a
    // paragraph of 150 bytes counts 3. `<=` lets an empty message, or the end after a last
    // newline, count as a line; then start becomes size + 1 and the loop ends.
    while (start <= message.size()) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        lines += 1 + static_cast<int>((end - start) / static_cast<std::size_t>(chars_per_line));
        start = end + 1;
    }
    // reqheight leaves out the pack padding, 6 above and 12 below, hence the 18.
    const int bar_h = q({"winfo", "reqheight", bar}) + 18;
    const int max_h = std::max(160, sh - 120);
    const int height = std::min(max_h, lines * line + 24 + bar_h);
    tk_.call({"wm", "minsize", w, 240, 160});
    tk_.call({"wm", "maxsize", w, sw, max_h});
    // Centred across, with a third of the spare height above: 500x228 on a 1280x800 screen goes to
    // +390+190. The floor of 0 keeps the top left corner on the screen.
    tk_.call({"wm", "geometry", w,
              std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(std::max(0, (sw - width) / 2)) +
                  "+" + std::to_string(std::max(0, (sh - height) / 3))});
    tk_.call({"bind", w, "<Escape>", on_no.name()});
    tk_.call({"bind", w, "<Return>", on_yes.name()});
    tk_.call({"wm", "deiconify", w});
    tk_.call({"raise", w});
    tk_.call({"focus", bar + ".yes"});
    try {
        tk_.call({"grab", "set", w});
    } catch (const tk::TclError&) {
        // Not viewable yet on some window managers: modal by waiting alone.
    }
    tk_.call({"tkwait", "variable", answer.name()});
    try {
        // Fails when the window was destroyed during the wait; the answer is already stored by
        // then, so the error is dropped.
        tk_.call({"grab", "release", w});
    } catch (const tk::TclError&) {
    }
    if (tk_.call({"winfo", "exists", w}).as_bool()) tk_.call({"destroy", w});
    return answer.get() == "yes";
}

}  // namespace

std::unique_ptr<WorkflowDialogs> tk_workflow_dialogs(tk::Interp& tk) { return std::make_unique<TkWorkflowDialogs>(tk); }

}  // namespace mq::ui
