// A map from non-null pointers to values, for the many small lookups the
// measuring passes make of the nodes they have seen (one per question per
// paragraph, thousands per read). Abseil's flat table: a lookup is a hash
// of the address and usually one cache line, where a node-based hash table
// divides by a prime and follows two pointers.
//
// Values must be default-constructible and movable. Entries are never
// removed one by one; `clear()` drops them all and the array with them. A
// pointer returned by `find` or `insert_or_assign` stays valid until the
// next insertion or `clear()`.
#pragma once

#include <absl/container/flat_hash_map.h>

#include <cstddef>
#include <utility>

namespace mq {

template <class Key, class Value>
class PointerMap {
public:
    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }

    // The value stored for `key`, or nullptr.
    Value* find(const Key* key) {
        if (!key) return nullptr;
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }

    // Stores `value` under `key` (a null key stores nothing and gives
    // nullptr), replacing an earlier one; returns the stored value.
    Value* insert_or_assign(const Key* key, Value value) {
        if (!key) return nullptr;
        return &map_.insert_or_assign(key, std::move(value)).first->second;
    }

    void clear() { absl::flat_hash_map<const Key*, Value>().swap(map_); }

private:
    absl::flat_hash_map<const Key*, Value> map_;
};

}  // namespace mq
