// Answers worked out about the nodes of an XML tree, remembered until that
// tree changes. The measuring passes ask the same questions of each
// paragraph many times; an answer that also depends on another tree (the
// style sheet) is stored with that tree's root and version and counts only
// while both match.
//
// A memo keeps a few trees at once (the body, headers and footers of the
// document being read); past that it starts over. Nodes of a tree without a
// version (serial 0), or answers read from such a tree, are never remembered. Use one memo per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

#include "docx/xml.h"

namespace mq::docx {

// Where an answer about a node came from: the node's own tree at `own`, and
// the other tree it read (root node and version; null when none).
struct MemoKey {
    _xmlNode* node = nullptr;
    TreeVersion own;
    _xmlNode* other_root = nullptr;
    TreeVersion other;
};

template <class Value>
class NodeMemo {
public:
    // The answer stored for exactly this key, or nullopt.
    std::optional<Value> find(const MemoKey& key) {
        if (!kept(key)) return std::nullopt;
        auto tree = trees_.find(key.own.serial);
        if (tree == trees_.end() || tree->second.generation != key.own.generation) return std::nullopt;
        auto it = tree->second.entries.find(key.node);
        if (it == tree->second.entries.end()) return std::nullopt;
        const Entry& e = it->second;
        if (e.other_root != key.other_root || e.other != key.other) return std::nullopt;
        return e.value;
    }

    void store(const MemoKey& key, Value value) {
        if (!kept(key)) return;
        auto tree = trees_.find(key.own.serial);
        if (tree == trees_.end()) {
            if (trees_.size() >= MAX_TREES) trees_.clear();
            tree = trees_.emplace(key.own.serial, Tree{key.own.generation, {}}).first;
        }
        if (tree->second.generation != key.own.generation) {
            // A fresh table, not clear(): clearing keeps the bucket array a
            // whole read grew and wipes all of it, and a fix that edits the
            // tree between two lookups would pay that on every lookup.
            Entries().swap(tree->second.entries);
            tree->second.generation = key.own.generation;
        }
        tree->second.entries.insert_or_assign(key.node, Entry{key.other_root, key.other, std::move(value)});
    }

private:
    static constexpr std::size_t MAX_TREES = 16;
    // Only trees whose changes are counted can be remembered.
    static bool kept(const MemoKey& key) { return key.own.serial != 0 && (!key.other_root || key.other.serial != 0); }
    struct Entry {
        _xmlNode* other_root;
        TreeVersion other;
        Value value;
    };
    using Entries = std::unordered_map<_xmlNode*, Entry>;
    struct Tree {
        std::uint64_t generation = 0;
        Entries entries;
    };
    std::unordered_map<std::uint64_t, Tree> trees_;
};

// The answer remembered under `key`, else `compute()` remembered; without a
// key, always `compute()`. A failure of `compute` is not remembered.
template <class Value, class Compute>
Value recall_or_compute(NodeMemo<Value>& memo, const std::optional<MemoKey>& key, Compute&& compute) {
    if (!key) return compute();
    if (auto known = memo.find(*key)) return *known;
    Value value = compute();
    memo.store(*key, value);
    return value;
}

}  // namespace mq::docx
