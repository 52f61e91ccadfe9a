// Two small square pictures that draw themselves once. IconBadge is the
// round decoration before field rows and panel titles: the icon's PNG
// picture when one loads at the badge's size, else a soft disc with the
// line icon on it. BrandMark shows the application's icon picture fitted
// into 94 % of its side, or stays empty when there is none.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/services/icon_loader.h"
#include "ui/services/png_image.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/widget.h"

namespace mq::ui {

struct IconBadgeOptions {
    int size = BADGE_SIZE;
    std::optional<std::string> bg;  // the parent's -bg when absent or empty
    std::string fill{PRIMARY_SOFT};
    std::string fg{PRIMARY};
    icon_loader::IconLoader* icons = nullptr;  // without one the drawn badge
    TkOptions extra;
};

class IconBadge : public Widget {
public:
    IconBadge(tk::Interp& tk, const std::string& parent, std::string icon, IconBadgeOptions options = {});
    void draw();
    bool shows_picture() const noexcept { return photo_ != nullptr; }

private:
    int size_;
    std::string icon_, fill_, fg_;
    icon_loader::IconLoader* icons_;
    std::shared_ptr<tk::Photo> photo_;
};

struct BrandMarkOptions {
    int size = MARK_SIZE;
    std::optional<std::string> bg;
    // The application's icon file; the program's own by default.
    std::function<std::optional<std::string>()> find_icon;
    TkOptions extra;
};

class BrandMark : public Widget {
public:
    BrandMark(tk::Interp& tk, const std::string& parent, BrandMarkOptions options = {});
    void draw();
    const tk::Photo* image() const noexcept { return img_.get(); }

private:
    int size_;
    std::function<std::optional<std::string>()> find_icon_;
    std::unique_ptr<tk::Photo> img_;
};

}  // namespace mq::ui
