#include "ui/app/native_dialogs.h"

#include <sstream>

namespace mq::ui {

tk::Obj file_types_obj(const std::vector<FileType>& types) {
    std::vector<tk::Obj> rows;
    for (const FileType& type : types) {
        std::vector<tk::Obj> patterns;
        std::istringstream in(type.patterns);
        for (std::string p; in >> p;) patterns.emplace_back(p);
        rows.push_back(tk::Obj::list({tk::Obj(type.name), tk::Obj::list(patterns)}));
    }
    return tk::Obj::list(rows);
}

namespace {

class ToolkitDialogs : public NativeDialogs {
public:
    std::string open_file(tk::Interp& tk, const std::string& title, const std::vector<FileType>& types) override {
        return tk.call({"tk_getOpenFile", "-title", title, "-filetypes", file_types_obj(types)}).str();
    }
    std::string save_file(tk::Interp& tk, const std::string& default_ext, const std::vector<FileType>& types,
                          const std::string& initial_file) override {
        return tk
            .call({"tk_getSaveFile", "-defaultextension", default_ext, "-filetypes", file_types_obj(types),
                   "-initialfile", initial_file})
            .str();
    }
    void show_info(tk::Interp& tk, const std::string& title, const std::string& message) override {
        tk.call({"tk_messageBox", "-icon", "info", "-type", "ok", "-title", title, "-message", message});
    }
    void show_error(tk::Interp& tk, const std::string& title, const std::string& message) override {
        tk.call({"tk_messageBox", "-icon", "error", "-type", "ok", "-title", title, "-message", message});
    }
};

}  // namespace

NativeDialogs& toolkit_dialogs() {
    static ToolkitDialogs dialogs;
    return dialogs;
}

}  // namespace mq::ui
