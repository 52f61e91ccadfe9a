/*
 * Turns an icon name into a cached photo image. load_icon maps the name to a PNG name, searches
 * the candidate folders, and on a cache miss decodes, fits and registers the picture with the
 * toolkit. The cache and the decode counter belong to the loader, and preload_all fills the cache
 * through the same path.
 */
#include "ui/services/icon_loader.h"

#include "core/fs.h"
#include "ui/services/png_image.h"

namespace mq::ui::icon_loader {

std::optional<std::string> _resolve_name(std::string_view name) {
    for (const auto& row : ICON_NAME_MAP)
        if (row.icon == name) return std::string(row.png);
    return std::nullopt;
}

std::optional<int> default_size(std::string_view png_name) {
    for (const auto& row : ICON_DEFAULT_SIZE)
        if (row.png == png_name) return row.size;
    return std::nullopt;
}

std::vector<std::string> icon_dir_candidates(const iconpath::ProcessPaths& p) {
    std::vector<std::string> joined;
    std::string u = iconpath::unit_dir(p);
    // With an empty unit directory the joined paths would start at the filesystem root.
    if (!u.empty()) {
        joined.push_back(u + "/../../assets/img/icons");
        joined.push_back(u + "/../data/img/icons");
    }
    for (const std::string& b : iconpath::_runtime_bases(p)) {
        joined.push_back(b + "/assets/img/icons");
        joined.push_back(b + "/img/icons");
        joined.push_back(b + "/../assets/img/icons");
    }
    return iconpath::_unique_normalised(joined, p.cwd);
}

std::optional<std::string> find_icon(std::string_view name, const iconpath::ProcessPaths& p) {
    for (const std::string& dir : icon_dir_candidates(p)) {
        std::string path = dir + "/" + std::string(name) + ".png";
        if (isfile(path)) return path;
    }
    return std::nullopt;
}

IconLoader::IconLoader(tk::Interp& app, PathSource paths) : app_(app), paths_(std::move(paths)) {}

// A name missing from the map is taken as a PNG name.
std::shared_ptr<tk::Photo> IconLoader::load_icon(std::string_view name, std::optional<int> size) {
    std::string png = _resolve_name(name).value_or(std::string(name));
    // The file is looked up before the cache, so a cached picture is no longer returned once its
    // file is gone.
    auto file = find_icon(png, paths_());
    if (!file) return nullptr;
    // An explicit 0 counts as a size here: it overrides the default and skips the fitting below.
    std::optional<int> effective = size ? size : default_size(png);
    // Aliases share an entry: "doc" and "your_documents" without a size both become
    // ("your_documents", 30).
    auto key = std::pair{png, effective};
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    try {
        // Counts attempts, including failed ones. Failures are not cached, so the next call tries
        // again.
        ++decodes_;
        auto image = read_png_file(*file);
        if (!image) return nullptr;
        if (effective && *effective != 0) {
            auto fitted = fit_size(image->width, image->height, *effective);
            if (!fitted) return nullptr;
            image = resize_lanczos(*image, fitted->first, fitted->second);
            if (!image) return nullptr;
        }
        auto photo = std::make_shared<tk::Photo>(app_.photo(image->width, image->height, image->pixels.data()));
        cache_.emplace(key, photo);
        return photo;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Several icon names share a PNG: "quote" and "citation" both give "citation_style". The second is
// served from the cache and dropped here, so the fifteen rows yield at most twelve pictures.
std::vector<std::pair<std::string, std::shared_ptr<tk::Photo>>> IconLoader::preload_all() {
    std::vector<std::pair<std::string, std::shared_ptr<tk::Photo>>> out;
    for (const auto& row : ICON_NAME_MAP) {
        auto photo = load_icon(row.icon);
        if (!photo) continue;
        bool known = false;
        for (const auto& [png, _] : out) known = known || png == row.png;
        if (!known) out.emplace_back(std::string(row.png), photo);
    }
    return out;
}

}  // namespace mq::ui::icon_loader
