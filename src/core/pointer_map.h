// A map from non-null pointers to values, for the many small lookups the
// measuring passes make of the nodes they have seen (one per question per
// paragraph, thousands per read). Open addressing with linear probing in one
// array: a lookup is one multiply, one shift and usually one cache line,
// where a node-based hash table divides by a prime and follows two pointers.
//
// Values must be default-constructible and movable. Entries are never
// removed one by one; `clear()` drops them all. A pointer returned by `find`
// or `emplace` stays valid until the next insertion or `clear()`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace mq {

template <class Key, class Value>
class PointerMap {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The value stored for `key`, or nullptr.
    Value* find(const Key* key) {
        if (slots_.empty() || !key) return nullptr;
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.key == key) return &s.value;
            if (!s.key) return nullptr;
        }
    }

    // Stores `value` under `key` (a null key stores nothing and gives
    // nullptr), replacing an earlier one; returns the stored value.
    Value* insert_or_assign(const Key* key, Value value) {
        if (!key) return nullptr;
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.key == key) {
                s.value = std::move(value);
                return &s.value;
            }
            if (!s.key) {
                s.key = key;
                s.value = std::move(value);
                ++size_;
                return &s.value;
            }
        }
    }

    // Drops every entry and the array with them.
    void clear() {
        std::vector<Slot>().swap(slots_);
        size_ = 0;
    }

private:
    struct Slot {
        const Key* key = nullptr;
        Value value{};
    };

    std::size_t mask() const { return slots_.size() - 1; }

    // Fibonacci hashing of the address without its low bits (nodes are
    // aligned), taking the top bits for the table of 2^bits_ slots.
    std::size_t home(const Key* key) const {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) >> 3;
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
    }

    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        bits_ = old.empty() ? 6 : bits_ + 1;
        slots_.resize(std::size_t{1} << bits_);
        size_ = 0;
        for (Slot& s : old)
            if (s.key) insert_or_assign(s.key, std::move(s.value));
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    unsigned bits_ = 0;
};

}  // namespace mq
