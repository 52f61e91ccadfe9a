// The small interface pictures shown in place of the widgets' vector icons:
// a vector icon name maps to a PNG name, the PNG is found in the program's
// icon folder (assets/img/icons beside the program, never the working
// directory), decoded, fitted into a square box and handed out as a photo
// image that stays cached for the life of the window. Every failure (no
// file, a damaged or oversized picture, no toolkit) gives no image, and the
// caller draws its vector icon.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/services/iconpath.h"
#include "ui/tk/interp.h"

namespace mq::ui::icon_loader {

struct IconNameRow {
    std::string_view icon;  // vector icon name
    std::string_view png;   // PNG icon name
};

inline constexpr std::array<IconNameRow, 15> ICON_NAME_MAP{{
    {"doc", "your_documents"},
    {"your_documents", "your_documents"},
    {"paper", "paper"},
    {"quote", "citation_style"},
    {"citation", "citation_style"},
    {"bank", "university_template"},
    {"university", "university_template"},
    {"gear", "advanced_options"},
    {"sliders", "review_and_fix"},
    {"thesis_local_privacy", "thesis_local_privacy"},
    {"built_academic", "built_academic"},
    {"questionnaire", "questionnaire"},
    {"import_config", "import_config"},
    {"search", "btn_check_formatting"},
    {"wrench", "btn_fix_issues"},
}};

struct IconSizeRow {
    std::string_view png;
    int size;  // box side in screen pixels
};

inline constexpr std::array<IconSizeRow, 12> ICON_DEFAULT_SIZE{{
    {"your_documents", 30},
    {"paper", 26},
    {"citation_style", 26},
    {"advanced_options", 26},
    {"university_template", 26},
    {"questionnaire", 26},
    {"import_config", 26},
    {"thesis_local_privacy", 22},
    {"built_academic", 26},
    {"review_and_fix", 26},
    {"btn_check_formatting", 18},
    {"btn_fix_issues", 18},
}};

// The PNG name of a vector icon name, or absent.
std::optional<std::string> _resolve_name(std::string_view name);
std::optional<int> default_size(std::string_view png_name);

// The icon folders, most likely first: the tree root's assets/img/icons and
// src/data/img/icons, then beside each program base folder.
std::vector<std::string> icon_dir_candidates(const iconpath::ProcessPaths& p = iconpath::current_process_paths());

// The first existing "<name>.png" in those folders, as joined.
std::optional<std::string> find_icon(std::string_view name,
                                     const iconpath::ProcessPaths& p = iconpath::current_process_paths());

class IconLoader {
public:
    using PathSource = std::function<iconpath::ProcessPaths()>;
    explicit IconLoader(tk::Interp& app, PathSource paths = iconpath::current_process_paths);

    // The picture for a vector icon name (or a PNG name), fitted into a
    // `size` box (the PNG name's default size when absent; its own size for
    // 0 or no default). Cached per (PNG name, size) while the file exists.
    std::shared_ptr<tk::Photo> load_icon(std::string_view name, std::optional<int> size = std::nullopt);
    std::shared_ptr<tk::Photo> load_icon_for(std::string_view name, int size) { return load_icon(name, size); }
    // Every mapped picture at its default size, keyed by PNG name in table
    // order; pictures that fail to load are left out.
    std::vector<std::pair<std::string, std::shared_ptr<tk::Photo>>> preload_all();

    // How many files have been decoded (the cache spares the rest).
    int decode_count() const noexcept { return decodes_; }

private:
    tk::Interp& app_;
    PathSource paths_;
    std::map<std::pair<std::string, std::optional<int>>, std::shared_ptr<tk::Photo>> cache_;
    int decodes_ = 0;
};

}  // namespace mq::ui::icon_loader
