// Exporting the blank AI questionnaire template to a file the user picks.
#include "core/errors.h"
#include "core/fs.h"
#include "ui/panels/panel_util.h"

namespace mq::ui {

void App::_export_template() {
    const auto snap = _snap_display();
    const std::string dest = services.dialogs->save_file(
        root, ".yaml", {{"YAML", "*.yaml *.yml"}, {"All files", "*.*"}}, "ai_questionnaire_template.yaml");
    if (dest.empty()) {
        _heal_display(snap);
        return;
    }
    try {
        // The whole template is read before the destination is opened, so a
        // missing or damaged template never empties the chosen file.
        const std::string text = read_text_file(_template_path);
        write_text_file(dest, text);
    } catch (const Error& e) {
        _heal_display(snap);
        services.dialogs->show_error(root, tr("export_failed_title"), e.what());
        return;
    }
    services.dialogs->show_info(root, tr("export_done_title"), tr("export_done", dest));
    _heal_display(snap);
}

}  // namespace mq::ui
