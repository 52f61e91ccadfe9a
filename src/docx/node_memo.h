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

#include "core/pointer_map.h"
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
        if (const Value* known = lookup(key)) return *known;
        return std::nullopt;
    }

    // The same, in place: valid until the next store.
    const Value* lookup(const MemoKey& key) {
        if (!kept(key)) return nullptr;
        Tree* tree = tree_of(key.own.serial);
        if (!tree || tree->generation != key.own.generation) return nullptr;
        const Entry* e = tree->entries.find(key.node);
        if (!e) return nullptr;
        if (e->other_root != key.other_root || e->other != key.other) return nullptr;
        return &e->value;
    }

    void store(const MemoKey& key, Value value) {
        if (!kept(key)) return;
        Tree* tree = tree_of(key.own.serial);
        if (!tree) {
            if (trees_.size() >= MAX_TREES) {
                trees_.clear();
                last_ = nullptr;
            }
            tree = &trees_.emplace(key.own.serial, Tree{key.own.generation, {}}).first->second;
            last_serial_ = key.own.serial;
            last_ = tree;
        }
        if (tree->generation != key.own.generation) {
            // A fresh table: a fix that edits the tree between two lookups
            // must not pay for wiping the whole array a read grew.
            tree->entries.clear();
            tree->generation = key.own.generation;
        }
        tree->entries.insert_or_assign(key.node, Entry{key.other_root, key.other, std::move(value)});
    }

private:
    static constexpr std::size_t MAX_TREES = 16;
    // Only trees whose changes are counted can be remembered.
    static bool kept(const MemoKey& key) { return key.own.serial != 0 && (!key.other_root || key.other.serial != 0); }
    struct Entry {
        _xmlNode* other_root = nullptr;
        TreeVersion other;
        Value value{};
    };
    struct Tree {
        std::uint64_t generation = 0;
        PointerMap<_xmlNode, Entry> entries;
    };
    // The tree of that serial, or nullptr; the last one asked for is kept at
    // hand, since a read asks of one tree thousands of times in a row.
    Tree* tree_of(std::uint64_t serial) {
        if (last_ && last_serial_ == serial) return last_;
        auto it = trees_.find(serial);
        if (it == trees_.end()) return nullptr;
        last_serial_ = serial;
        last_ = &it->second;
        return last_;
    }
    std::unordered_map<std::uint64_t, Tree> trees_;  // node addresses stay put
    std::uint64_t last_serial_ = 0;
    Tree* last_ = nullptr;
};

// The key of an answer that reads nothing but the tree of `el`: kept until
// that tree changes (never for an empty handle or a tree without a version).
inline MemoKey tree_memo_key(const Element& el) { return MemoKey{el.node(), el.tree_version(), nullptr, {}}; }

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
