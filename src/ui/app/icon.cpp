// The window icon: the program's PNG icon as the toolkit's default icon,
// applied while the window is built, on timers around start-up and at
// every mapping of the main window. Cosmetic: nothing here ever fails.
#include "ui/app/app.h"
#include "ui/services/png_image.h"

namespace mq::ui {

namespace {

std::shared_ptr<tk::Photo> load_photo(tk::Interp& tk, const std::string& png) {
    auto image = read_png_file(png);
    if (!image) throw std::runtime_error("cannot read the icon " + png);
    return std::make_shared<tk::Photo>(tk.photo(image->width, image->height, image->pixels.data()));
}

}  // namespace

void App::_apply_window_icon() {
    guarded([&] {
        const auto png = services.find_icon();
        if (!png) return;
        try {
            _window_icon = load_photo(root, *png);
            root.call({"wm", "iconphoto", ".", "-default", (*_window_icon)->name()});
            ++_icon_applications;
        } catch (...) {
            _window_icon = std::shared_ptr<tk::Photo>();
        }
    });
    _schedule_icon_apply();
}

void App::_schedule_icon_apply() {
    for (int delay : {0, 60, 300, 1200})
        guarded([&] { keep_timer(root.after(delay, [this] { _reapply_window_icon(); })); });
}

void App::_reapply_window_icon() {
    guarded([&] {
        if (!_closing) _apply_window_icon_once();
    });
}

void App::_on_window_mapped(const tk::Event* e) {
    if (e && e->widget != ".") return;  // a child's mapping reaches the root's binding too
    guarded([&] {
        if (!_closing) _apply_window_icon_once();
    });
}

void App::_apply_window_icon_once() {
    guarded([&] {
        const auto png = services.find_icon();
        if (!png) return;
        guarded([&] {
            if (!_window_icon || !*_window_icon) _window_icon = load_photo(root, *png);
            root.call({"wm", "iconphoto", ".", "-default", (*_window_icon)->name()});
            ++_icon_applications;
        });
        if (services.platform->has_native_icon()) {
            guarded([&] {
                if (!root.call({"winfo", "ismapped", "."}).as_bool()) return;
                if (auto ico = services.find_icon_ico()) services.platform->set_icon_from_ico(root, *ico);
            });
        }
    });
}

}  // namespace mq::ui
