#include "engine/questionnaire/ai_file.h"

#include "core/errors.h"
#include "core/fs.h"
#include "core/json.h"
#include "core/text.h"
#include "core/yaml.h"
#include "engine/questionnaire/questionnaire_target.h"

namespace mq::engine {

namespace {

std::string read_ai_text(const std::string& path) {
    try {
        return decode_text(read_input_file(path, MAX_ANSWERS_FILE_SIZE));
    } catch (const FileNotFoundError&) {
        throw;
    } catch (const OSError& e) {
        // A directory or a file we may not read is bad input, like a
        // malformed file, not a failure of the program.
        throw ValueError(e.what());
    }
}

mq::Value parse_ai_text(const std::string& text) {
    try {
        return parse_json(text);
    } catch (const JsonDecodeError&) {
    }
    try {
        return parse_yaml(text);
    } catch (const YamlError& e) {
        throw ValueError(e.what());
    }
}

}  // namespace

TargetProfile target_from_ai(const std::string& path) {
    const std::string text = read_ai_text(path);
    if (text::strip(text).empty()) throw ValueError(std::string(AI_FILE_EMPTY_MESSAGE));
    const mq::Value data = parse_ai_text(text);
    const mq::Map* answers = data.as_map();
    if (!answers) throw ValueError(std::string(AI_FILE_TOP_LEVEL_MESSAGE) + data.type_name());
    return target_from_dict(*answers, "ai_import");
}

}  // namespace mq::engine
