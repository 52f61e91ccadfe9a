// Feeds raw bytes to the whole fix: the check, the change planner, every
// writer and the save, then opens the saved copy again. One style guide per
// input, chosen by its length, so that each run stays short.
//
// The fix reads and writes files, so the input and the copy live in two
// files of this process under the temporary folder, rewritten for each
// input; the copy is read back into memory and the files are kept small.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "docx/document.h"
#include "engine/checker/run_check.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/driver/fix_preview.h"
#include "engine/questionnaire/spec_target.h"
#include "engine/specs/catalogue.h"
#include "engine/specs/lookup.h"
#include "fuzz_common.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what, const std::exception& e) {
    std::fprintf(stderr, "fuzz: %s: %s\n", what, e.what());
    std::abort();
}

const std::vector<mq::engine::TargetProfile>& targets() {
    static const std::vector<mq::engine::TargetProfile> all = [] {
        std::vector<mq::engine::TargetProfile> v;
        for (std::string_view key : mq::specs::SPEC_ORDER) v.push_back(mq::engine::target_from_spec(key));
        return v;
    }();
    return all;
}

const fs::path& work_dir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "mq-fix-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

bool is_logic_fault(const std::exception& e) {
    return dynamic_cast<const std::logic_error*>(&e) || dynamic_cast<const std::bad_optional_access*>(&e) ||
           dynamic_cast<const std::bad_variant_access*>(&e) || dynamic_cast<const std::bad_cast*>(&e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = (work_dir() / "in.docx").string();
    const std::string out = (work_dir() / "out.docx").string();
    std::ofstream(in, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    std::error_code ec;
    fs::remove(out, ec);
    const mq::engine::TargetProfile& target = targets()[size % targets().size()];

    std::optional<mq::engine::CheckResult> run;
    try {
        run = mq::engine::run_check(in, target);
    } catch (const mq::engine::DocxReadError& e) {
        if (mq::fuzz::is_logic_fault(e.cause())) fail("the check hit a programming fault", e);
        return 0;  // refused as the command refuses it
    } catch (const std::exception& e) {
        fail("the check raised an error that is no DocxReadError", e);
    }

    try {
        // The command's road: the fix made in memory with the check's
        // findings and profile, its plan, then the save.
        const mq::engine::fixer::PendingFix fix = mq::engine::fixer::run_fix(
            in, target, &run->findings, &mq::specs::resolve_spec(target), &run->profile);
        (void)mq::engine::fixer::planned_changes(in, run->profile, run->findings, target, "en", fix.summary());
        fix.save(out);
    } catch (const mq::engine::DocxReadError& e) {
        if (mq::fuzz::is_logic_fault(e.cause())) fail("the fix hit a programming fault", e);
        return 0;
    } catch (const mq::ValueError&) {
        return 0;  // the fix's own refusals, reported by the command
    } catch (const mq::OSError&) {
        return 0;
    } catch (const std::exception& e) {
        if (is_logic_fault(e)) fail("the fix hit a programming fault", e);
        fail("the fix raised an error the command does not report", e);
    }

    // The copy the fix saved opens and reads again.
    try {
        (void)mq::engine::read_docx(out);
    } catch (const std::exception& e) {
        fail("the fixed copy does not read back", e);
    }
    return 0;
}
