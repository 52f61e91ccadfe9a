#include "ui/widgets/badge.h"

#include "ui/services/iconpath.h"
#include "ui/widgets/icons.h"

namespace mq::ui {

namespace {

void create_canvas(tk::Interp& tk, const std::string& path, const std::string& parent, int size,
                   const std::optional<std::string>& bg, const TkOptions& extra) {
    std::vector<tk::Obj> words{"canvas", path, "-width", size, "-height", size, "-bg", resolve_bg(tk, parent, bg),
                               "-highlightthickness", 0, "-bd", 0};
    for (const auto& [name, value] : extra) words.insert(words.end(), {tk::Obj(name), value});
    tk.call(words);
}

}  // namespace

IconBadge::IconBadge(tk::Interp& tk, const std::string& parent, std::string icon, IconBadgeOptions o)
    : Widget(tk, parent, "badge"),
      size_(o.size),
      icon_(std::move(icon)),
      fill_(std::move(o.fill)),
      fg_(std::move(o.fg)),
      icons_(o.icons) {
    create_canvas(tk_, path_, parent, size_, o.bg, o.extra);
    draw();
}

void IconBadge::draw() {
    if (!guarded([&] { tk_.call({path_, "delete", "all"}); })) return;
    const double s = size_;
    bool shown = guarded([&] {
        if (!icons_) throw tk::TclError("no icon source");
        auto picture = icons_->load_icon(icon_, size_);
        if (!picture) throw tk::TclError("no picture");
        photo_ = picture;
        tk_.call({path_, "create", "image", s / 2, s / 2, "-image", picture->name(), "-anchor", "center", "-tags",
                  "img"});
    });
    if (shown) return;
    tk_.call({path_, "create", "oval", 0.5, 0.5, s - 0.5, s - 0.5, "-fill", fill_, "-outline", fill_, "-width", 1});
    draw_icon(tk_, path_, icon_, s / 2, s / 2, s * 0.62, fg_, 2);
}

BrandMark::BrandMark(tk::Interp& tk, const std::string& parent, BrandMarkOptions o)
    : Widget(tk, parent, "mark"), size_(o.size), find_icon_(std::move(o.find_icon)) {
    if (!find_icon_) find_icon_ = [] { return iconpath::find_icon(); };
    create_canvas(tk_, path_, parent, size_, o.bg, o.extra);
    draw();
}

void BrandMark::draw() {
    if (!guarded([&] { tk_.call({path_, "delete", "all"}); })) return;
    guarded([&] {
        auto file = find_icon_();
        if (!file) return;
        auto picture = read_png_file(*file);
        if (!picture) return;
        int fit = static_cast<int>(size_ * 0.94);
        auto box = fit_size(picture->width, picture->height, fit);
        if (!box) return;
        auto fitted = resize_lanczos(*picture, box->first, box->second);
        if (!fitted) return;
        img_ = std::make_unique<tk::Photo>(tk_.photo(fitted->width, fitted->height, fitted->pixels.data()));
        tk_.call({path_, "create", "image", size_ / 2, size_ / 2, "-image", img_->name()});
    });
}

}  // namespace mq::ui
