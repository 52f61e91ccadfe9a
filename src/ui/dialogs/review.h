// The review dialog's state: the target under review and the variables of
// its Page Layout section, read by its "Run check".
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/questionnaire/target_profile.h"
#include "ui/tk/interp.h"
#include "ui/widgets/modal_shell.h"

namespace mq::ui {

struct ReviewDialog {
    std::unique_ptr<ModalShell> win;
    engine::TargetProfile target;
    std::vector<std::pair<std::string, tk::Var>> page_vars;  // PAGE_KEYS order
    tk::Var columns_var, paper_var, pn_var;
    std::string one_txt, two_txt, none_txt;
};

// The English labels of the Page Layout fields, used in both languages.
std::string review_page_label(std::string_view key);

// The lines of the Style Rules section: five lines of the resolved style's
// own values when a built-in style is the baseline, two lines otherwise;
// the single line `missing` when they cannot be composed. `on` and `off`
// are the texts of a truth value.
std::vector<std::string> review_style_lines(const engine::TargetProfile& target, const std::string& on,
                                            const std::string& off, const std::string& missing);

}  // namespace mq::ui
