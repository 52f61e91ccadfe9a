/*
 * Opens a real window with scripted dialogs and drives it through generated Tk events. The input
 * helpers settle before returning, so a test can check widgets straight after a call.
 */
#include "ui/panels/panel_fixture.h"

#include <fstream>

#include "support/docx_builder.h"

namespace mq::test {

ui::App& PanelTest::open_window() {
    ui::App& a = make_app([this](ui::AppServices& s) { s.dialogs = &dialogs; });
    auto st = ui::show_window(a);
    // Waits at most 100 rounds of 20 ms, about two seconds, then goes on regardless.
    for (int i = 0; i < 100 && !st->done; ++i) tk->pump_for(20);
    tk->pump_for(100);
    settle();
    return a;
}

void PanelTest::click(const std::string& widget) {
    tk->call({"event", "generate", widget, "<Button-1>", "-x", 2, "-y", 2});
    settle();
}

void PanelTest::pick(const std::string& combobox, int index) {
    tk->call({combobox, "current", index});
    // Tk does not raise this event when code changes the selection, so it is sent by hand.
    tk->call({"event", "generate", combobox, "<<ComboboxSelected>>"});
    settle();
}

void PanelTest::pick_source(const std::string& mode_key) {
    app->_source_disp.set(app->tr(mode_key));
    tk->call({"event", "generate", app->_source_cb, "<<ComboboxSelected>>"});
    settle();
}

std::string PanelTest::make_file(const std::string& name, const std::string& bytes) {
    const std::string path = mq::testing::temp_path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace mq::test
