// Records the checker tests build directly: targets with page requirements,
// conforming profiles for the built-in styles, and readable output of
// findings in failed expectations.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/profile/profile.h"
#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

inline void PrintTo(const FixAction& a, std::ostream* os) {
    *os << "FixAction(" << a.dimension << ", " << a.value.repr();
    if (!a.note.empty()) *os << ", note=" << a.note;
    if (!a.levels.empty()) {
        *os << ", levels=";
        for (int l : a.levels) *os << l << ' ';
    }
    *os << ')';
}

inline void PrintTo(const Finding& f, std::ostream* os) {
    *os << "{" << f.dimension << " | " << severity_name(f.severity) << " | " << f.message << " | " << f.expected
        << " | " << f.actual << " | " << f.source << " | ";
    if (f.fix)
        PrintTo(*f.fix, os);
    else
        *os << "no fix";
    *os << "}";
}

}  // namespace mq::engine

namespace mq::engine::fixtures {

using PageEntry = std::pair<std::string_view, mq::Value>;

// A target whose page map holds `entries`, each with the resolution entry
// `origin` (none when `origin` is empty).
inline TargetProfile page_target(std::initializer_list<PageEntry> entries, std::string_view origin = "school") {
    TargetProfile t{};
    for (const auto& [key, value] : entries) {
        t.page.set(mq::Value(key), value);
        if (!origin.empty()) t.resolution[std::string(key)] = std::string(origin);
    }
    return t;
}

// The findings of the given dimensions, in order.
inline std::vector<Finding> of_dimensions(const std::vector<Finding>& findings,
                                          std::initializer_list<std::string_view> dims) {
    std::vector<Finding> out;
    for (const Finding& f : findings)
        for (std::string_view d : dims)
            if (f.dimension == d) out.push_back(f);
    return out;
}

// A paper that meets every page, body-text and page-number requirement of
// the built-in style `key` ("APA-Student", "MLA", "IEEE-Conference").
DocumentProfile conforming_profile(std::string_view key);

}  // namespace mq::engine::fixtures
