// The toolkit's native file dialogs and message boxes behind one interface,
// so that tests script the answers (a path, or cancel) and record what was
// asked. The window's default is the toolkit's own dialogs.
#pragma once

#include <string>
#include <vector>

#include "ui/tk/interp.h"

namespace mq::ui {

// One entry of a dialog's file-type list: a name and its patterns, several
// patterns separated by blanks ("*.yaml *.yml").
struct FileType {
    std::string name;
    std::string patterns;
};

class NativeDialogs {
public:
    virtual ~NativeDialogs() = default;
    // The modal open-file dialog for one file; "" when cancelled.
    virtual std::string open_file(tk::Interp& tk, const std::string& title, const std::vector<FileType>& types) = 0;
    // The modal save dialog; "" when cancelled.
    virtual std::string save_file(tk::Interp& tk, const std::string& default_ext, const std::vector<FileType>& types,
                                  const std::string& initial_file) = 0;
    virtual void show_info(tk::Interp& tk, const std::string& title, const std::string& message) = 0;
    virtual void show_error(tk::Interp& tk, const std::string& title, const std::string& message) = 0;
};

// tk_getOpenFile, tk_getSaveFile and tk_messageBox, every value one word.
NativeDialogs& toolkit_dialogs();

// The -filetypes word of the toolkit's file dialogs.
tk::Obj file_types_obj(const std::vector<FileType>& types);

}  // namespace mq::ui
