// The state one call of the change planner shares with its blocks.
#pragma once

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fixer/preview/planner.h"
#include "engine/fixer/preview/vocabulary.h"

namespace mq::engine::fixer::plan {

struct PlanContext {
    const DocumentProfile& prof;
    const TargetProfile& target;
    std::string_view lang;  // the caller's code, for diff_line
    std::string_view L;     // "en" or "zh"
    const std::vector<Finding>* findings;
    std::optional<std::set<std::string>> fix_dims;  // absent: ungated
    std::vector<std::string>& lines;

    bool zh() const noexcept { return L == "zh"; }
    // True when ungated or when any of `dims` is a fix dimension.
    bool gate(std::initializer_list<std::string_view> dims) const {
        if (!fix_dims) return true;
        for (std::string_view d : dims)
            if (fix_dims->count(std::string(d))) return true;
        return false;
    }
    // The target's page value of `key`, none when missing.
    mq::Value page(std::string_view key) const {
        const mq::Value* v = target.page.find(key);
        return v ? *v : mq::Value();
    }
    std::string label(std::string_view key) const { return line_label(L, key); }
    void add(std::optional<std::string> line) {
        if (line) lines.push_back(std::move(*line));
    }
    // The fix action of the first finding whose action has `dim`.
    const FixAction* action(std::string_view dim) const {
        if (!findings) return nullptr;
        for (const Finding& f : *findings)
            if (f.fix && f.fix->dimension == dim) return &*f.fix;
        return nullptr;
    }
};

// The blocks, in planner order.
void body_blocks(PlanContext& c);
void page_blocks(PlanContext& c, const std::string& rh_text);
void abstract_blocks(PlanContext& c);
void abstract_part_blocks(PlanContext& c);
void caption_table_blocks(PlanContext& c);
void equation_blocks(PlanContext& c);
void title_page_blocks(PlanContext& c);
void reference_blocks(PlanContext& c);
void heading_block(PlanContext& c);
void rewrite_count_block(PlanContext& c);

}  // namespace mq::engine::fixer::plan
