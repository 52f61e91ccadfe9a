// Feeds bytes to the questionnaire file readers: the JSON reader, the YAML
// reader and the AI file (through a file, as the program reads it). Each may
// refuse the text with its documented error; any other error aborts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/json.h"
#include "core/yaml.h"
#include "engine/questionnaire/ai_file.h"

namespace {

[[noreturn]] void fail(const char* what, const std::exception& e) {
    std::fprintf(stderr, "fuzz: %s: %s\n", what, e.what());
    std::abort();
}

const std::string& scratch_file() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("mq-fuzz-ai-" + std::to_string(::getpid()) + ".yaml")).string();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)mq::parse_json(text);
    } catch (const mq::ValueError&) {
    } catch (const std::exception& e) {
        fail("parse_json", e);
    }
    try {
        (void)mq::parse_yaml(text);
    } catch (const mq::YamlError&) {
    } catch (const mq::ValueError&) {
    } catch (const std::exception& e) {
        fail("parse_yaml", e);
    }
    {
        std::ofstream out(scratch_file(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    try {
        (void)mq::engine::target_from_ai(scratch_file());
    } catch (const mq::ValueError&) {
    } catch (const std::exception& e) {
        fail("target_from_ai", e);
    }
    return 0;
}
