/*
 * Builds a target profile from an answers file in one pass: read and decode, refuse blank text,
 * parse, limit the keys, then require a mapping at the top. Each step throws on bad input, so
 * target_from_dict sees only a parsed mapping within the key limit.
 */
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
        // Stays ahead of the OSError handler so that a missing file keeps its own error type.
        throw;
    } catch (const OSError& e) {
        // A directory or a file we may not read is bad input, like a
        // malformed file, not a failure of the program.
        throw ValueError(e.what());
    }
}

mq::Value parse_ai_text(const std::string& text, const std::string& path) {
    try {
        // JSON goes first and its error is dropped: "a: 1" fails here and is then read as YAML.
        return parse_json(text);
    } catch (const JsonDecodeError&) {
    }
    try {
        return parse_yaml(text);
    } catch (const YamlExpansionError& e) {
        throw ValueError("'" + path + "': " + e.what());
    } catch (const YamlError& e) {
        throw ValueError(e.what());
    }
}

// The keys of every mapping in `value`, counting no further than `limit` + 1.
std::size_t count_keys(const mq::Value& value, std::size_t limit, std::size_t counted = 0) {
    if (const mq::Map* map = value.as_map()) {
        // A mapping's size is added whole before its items are visited: with limit 5000, 4990
        // counted and 20 more keys, the total is 5010 and the walk stops at the first item.
        counted += map->size();
        for (const auto& [key, item] : *map) {
            if (counted > limit) return counted;
            counted = count_keys(item, limit, counted);
        }
    } else if (const mq::List* list = value.as_list()) {
        for (const auto& item : *list) {
            if (counted > limit) return counted;
            counted = count_keys(item, limit, counted);
        }
    }
    return counted;
}

}  // namespace

void check_answer_keys(const mq::Value& answers, const std::string& path) {
    // Exactly 5000 keys pass; 5001 are refused.
    if (count_keys(answers, MAX_ANSWER_KEYS) > MAX_ANSWER_KEYS)
        throw ValueError("'" + path + "' holds more than " + std::to_string(MAX_ANSWER_KEYS) +
                         " keys, more than a questionnaire has");
}

TargetProfile target_from_ai(const std::string& path) {
    const std::string text = read_ai_text(path);
    if (text::strip(text).empty()) throw ValueError(std::string(AI_FILE_EMPTY_MESSAGE));
    const mq::Value data = parse_ai_text(text, path);
    check_answer_keys(data, path);
    // This points into data, which must outlive the call below.
    const mq::Map* answers = data.as_map();
    if (!answers) throw ValueError(std::string(AI_FILE_TOP_LEVEL_MESSAGE) + data.type_name());
    return target_from_dict(*answers, "ai_import");
}

}  // namespace mq::engine
