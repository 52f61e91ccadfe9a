#include "ui/workflow/workflow_dialogs.h"

namespace mq::ui {

namespace {

class TkWorkflowDialogs final : public WorkflowDialogs {
public:
    explicit TkWorkflowDialogs(tk::Interp& tk) : tk_(tk) {}

    bool ask_yes_no(const std::string& title, const std::string& message) override {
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
    std::string save_file(const SaveFileRequest& r) override {
        std::vector<tk::Obj> types;
        for (const auto& [label, pattern] : r.types) types.push_back(tk::Obj::list({label, pattern}));
        std::vector<tk::Obj> words{"tk_getSaveFile", "-title", r.title, "-defaultextension", r.default_ext,
                                   "-filetypes", tk::Obj::list(types), "-initialfile", r.initial_file};
        if (!r.initial_dir.empty()) {
            words.emplace_back("-initialdir");
            words.emplace_back(r.initial_dir);
        }
        return tk_.call(words).str();
    }

private:
    std::string box(const char* type, const char* icon, const std::string& title, const std::string& message) {
        return tk_.call({"tk_messageBox", "-type", type, "-icon", icon, "-title", title, "-message", message}).str();
    }
    tk::Interp& tk_;
};

}  // namespace

std::unique_ptr<WorkflowDialogs> tk_workflow_dialogs(tk::Interp& tk) { return std::make_unique<TkWorkflowDialogs>(tk); }

}  // namespace mq::ui
