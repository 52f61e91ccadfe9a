/*
 * Puts one package through opening, measuring and checking, and aborts the process when a stage
 * fails in a way the reader does not provide for. A package that will not open, or that measuring
 * refuses without a programming fault as the cause, ends the run quietly. In the checking stage no
 * exception is accepted. One measured profile serves for every target, and the targets are built
 * on first use and kept for later inputs.
 */
#include "fuzz_common.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.h"
#include "docx/document.h"
#include "docx/errors.h"
#include "docx/strict.h"
#include "engine/checker/run_check.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/questionnaire/spec_target.h"
#include "engine/specs/catalogue.h"

namespace mq::fuzz {

namespace {

[[noreturn]] void fail(const char* what, const std::exception& e) {
    std::fprintf(stderr, "fuzz: %s: %s\n", what, e.what());
    std::abort();
}

std::optional<docx::Document> open_like_the_reader(std::string_view bytes) {
    try {
        return docx::Document::open_bytes(bytes);
    } catch (const docx::ReadError&) {
    }
    // No value here means there is nothing to retry, so the package counts as refused. An error
    // other than ReadError, from this call or either open, escapes to read_and_check and aborts
    // there.
    std::optional<std::string> converted = docx::normalize_strict_ooxml_bytes(bytes);
    if (!converted) return std::nullopt;
    try {
        return docx::Document::open_bytes(*converted);
    } catch (const docx::ReadError&) {
        return std::nullopt;
    }
}

const std::vector<engine::TargetProfile>& targets() {
    static const std::vector<engine::TargetProfile> all = [] {
        std::vector<engine::TargetProfile> v;
        for (std::string_view key : specs::SPEC_ORDER) v.push_back(engine::target_from_spec(key));
        return v;
    }();
    return all;
}

}  // namespace

bool is_logic_fault(const std::exception_ptr& cause) {
    if (!cause) return false;
    try {
        // Rethrowing lets the handlers sort the cause by type. std::out_of_range and
        // std::length_error derive from std::logic_error, so the first handler takes them.
        std::rethrow_exception(cause);
    } catch (const std::logic_error&) {
        return true;
    } catch (const std::bad_optional_access&) {
        return true;
    } catch (const std::bad_variant_access&) {
        return true;
    } catch (const std::bad_cast&) {
        return true;
    } catch (...) {
        return false;
    }
}

void read_and_check(std::string_view package_bytes) {
    std::optional<docx::Document> doc;
    try {
        doc = open_like_the_reader(package_bytes);
    } catch (const std::exception& e) {
        fail("opening raised an error that is no ReadError", e);
    }
    if (!doc) return;

    engine::DocumentProfile prof;
    try {
        prof = engine::detail::measure_document(*doc);
    } catch (const engine::DocxReadError& e) {
        if (is_logic_fault(e.cause())) fail("measuring hit a programming fault", e);
        return;
    } catch (const std::exception& e) {
        fail("measuring raised an error that is no DocxReadError", e);
    }

    for (const engine::TargetProfile& target : targets()) {
        try {
            (void)engine::check_profile(prof, target);
        } catch (const std::exception& e) {
            fail("checking the profile raised", e);
        }
    }
}

}  // namespace mq::fuzz
