/*
 * Gives a test its own interpreter and an App wired to the recording fakes, with the state home
 * reset before and after.
 */
#include "ui/app/app_fixture.h"

#include "ui/services/state_home.h"

namespace mq::test {

std::string source_icon() { return std::string(MQ_SOURCE_DIR) + "/assets/icon.png"; }

void AppTest::SetUp() {
    ui::testing::reset_state_home();
    // Without a display tk stays null, and make_app dereferences it, so a test skips first.
    if (!ensure_display()) return;
    tk = ui::tk::Interp::create(true);
    icon_file = source_icon();
}

void AppTest::TearDown() {
    // The App was built on *tk, so it goes before the interpreter.
    app.reset();
    tk.reset();
    ui::testing::reset_state_home();
}

ui::App& AppTest::make_app(std::function<void(ui::AppServices&)> tune) {
    ui::AppServices s;
    s.opener = &opener;
    s.platform = &platform;
    s.err = &err;
    s.version = [] { return std::string("1.2.3"); };
    s.find_icon = [this] { return icon_file; };
    s.find_icon_ico = [] { return std::optional<std::string>("icon.ico"); };
    if (tune) tune(s);
    app = std::make_unique<ui::App>(*tk, s);
    return *app;
}

void AppTest::settle() {
    tk->call({"update"});
    tk->call({"update", "idletasks"});
}

}  // namespace mq::test
