// A map from paragraph elements (w:p) to heading levels, in insertion order.
//
// Keys are elements, compared by node, never paragraph wrappers: the layer
// makes new wrappers on every walk over the paragraphs while the element
// stays the same, so callers look paragraphs up by `para.element()`.
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "docx/xml.h"

namespace mq::engine::formatting {

// A set of paragraph elements (exclusion sets).
using ElementSet = std::unordered_set<docx::Element>;

class LevelMap {
public:
    struct Entry {
        docx::Element element;
        int level = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Adds the entry at the end, or changes the level of a present key in
    // place (its position stays).
    void set(docx::Element element, int level) {
        if (auto it = index_.find(element); it != index_.end()) {
            entries_[it->second].level = level;
            return;
        }
        index_.emplace(element, entries_.size());
        entries_.push_back({element, level});
    }
    std::optional<int> find(const docx::Element& element) const {
        auto it = index_.find(element);
        if (it == index_.end()) return std::nullopt;
        return entries_[it->second].level;
    }
    bool contains(const docx::Element& element) const { return index_.count(element) != 0; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<docx::Element, std::size_t> index_;
};

}  // namespace mq::engine::formatting
