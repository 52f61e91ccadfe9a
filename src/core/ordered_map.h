// A small map that keeps its keys in insertion order.
//
// The profile's mappings are printed and compared in the order their keys were
// first written ("top", "bottom", "left", "right" for the margins; first-use
// order for the sizes by font family). Re-assigning a key keeps its place.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mq {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& [k, v] : items) (*this)[k] = v;
    }

    bool empty() const noexcept { return items_.empty(); }
    std::size_t size() const noexcept { return items_.size(); }
    void clear() noexcept { items_.clear(); }

    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }

    // The entry for `key`, or end() when there is none.
    template <class Key>
    iterator find(const Key& key) {
        return std::find_if(items_.begin(), items_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    template <class Key>
    const_iterator find(const Key& key) const {
        return std::find_if(items_.begin(), items_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    template <class Key>
    bool contains(const Key& key) const {
        return find(key) != end();
    }

    // The value for `key`; a missing key is appended with a default value.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        items_.emplace_back(key, V{});
        return items_.back().second;
    }

    // The value for `key`; throws std::out_of_range when it is missing.
    template <class Key>
    const V& at(const Key& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
        return it->second;
    }
    template <class Key>
    V& at(const Key& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
        return it->second;
    }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    std::vector<value_type> items_;
};

}  // namespace mq
