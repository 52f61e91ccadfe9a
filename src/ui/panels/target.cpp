// The one target of a check or fix, built from the selected source's input
// alone: inputs of the other sources stay in the panel but never join it.
#include "engine/questionnaire/build_target.h"
#include "ui/panels/panel_util.h"

namespace mq::ui {

engine::TargetProfile App::_build_target() {
    const std::string ref = school_ref_style.get();
    const std::string mode = source_mode.get();
    const bool school = mode == "src_school", manual = mode == "src_manual", ai = mode == "src_ai";
    auto given = [](const std::string& v) { return v.empty() ? std::nullopt : std::optional<std::string>(v); };
    engine::TargetSources sources;
    sources.spec_key = given(spec_key.get());
    if (school) sources.template_path = given(school_template.get());
    if (ai) sources.ai = given(ai_json.get());
    if (manual && !questionnaire_data.empty()) sources.questionnaire = Value(questionnaire_data);
    sources.reference_style = given(ref);
    return engine::build_target(sources);
}

}  // namespace mq::ui
