/*
 * Turns the text of one YAML document into a Value, in two passes. Composer pulls libyaml's events
 * and builds a tree of Nodes with resolved tags, where an alias shares the node its anchor names.
 * Constructor then walks that tree from the root and builds a new value at each visit, so shared
 * nodes become copies and the limits on values, bytes and depth are enforced there. Composing must
 * finish first, because Constructor reads nodes without checking that they are complete. Failures
 * in both passes leave as exceptions that carry a position, and no partial value is returned.
 */
#include "core/yaml.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <yaml.h>

#include "core/errors.h"
#include "core/yaml_scalar.h"

namespace mq {
namespace {

using namespace yaml_detail;

// The form libyaml gives to tags written with "!!": "!!int" arrives as this prefix followed by
// "int". Constructor strips the prefix again to choose a conversion.
constexpr std::string_view kTagPrefix = "tag:yaml.org,2002:";
// Deeper nesting than this is refused instead of exhausting the stack.
constexpr std::size_t kMaxDepth = 1000;
// Aliases are expanded into copies; this caps the values one document may
// expand to, so that a small file of nested aliases cannot exhaust memory.
constexpr std::size_t kMaxExpandedValues = 1000000;
// The same for the text those values hold: one long text aliased many times
// is few values but many bytes.
constexpr std::size_t kMaxExpandedBytes = 64u << 20;

// A position in the source text, copied out of libyaml's own mark so that it outlives the event it
// came from.
struct Mark {
    std::size_t line = 0;    // 0-based, as libyaml counts
    std::size_t column = 0;
};

std::string mark_text(const Mark& m) {
    return "line " + std::to_string(m.line + 1) + ", column " + std::to_string(m.column + 1);
}

[[noreturn]] void fail(const std::string& context, const Mark& context_mark, const std::string& problem,
                       const Mark& problem_mark) {
    std::string msg;
    if (!context.empty()) msg = context + " at " + mark_text(context_mark) + ": ";
    msg += problem + " at " + mark_text(problem_mark);
    throw YamlError(msg);
}

// Exceeded expansion limits get their own exception type, so a caller can tell them from malformed
// YAML.
[[noreturn]] void fail_expansion(const std::string& problem, const Mark& mark) {
    throw YamlExpansionError(problem + " at " + mark_text(mark));
}

// ---- Nodes ----------------------------------------------------------------------

struct Node;
using NodePtr = std::shared_ptr<Node>;

// One element of the composed tree. Pointers are shared because an anchored node can hang in
// several places at once; a node is not changed once it is complete.
struct Node {
    // Decides which content field is in use: value for a scalar, items for a sequence, pairs for a
    // mapping. The others stay empty.
    enum class Type { Scalar, Sequence, Mapping } type = Type::Scalar;
    std::string tag;  // full tag after resolution
    std::string value;
    std::vector<NodePtr> items;
    // Key and value nodes in source order. Duplicate keys and "<<" keys are still present here;
    // they are resolved when the map is built.
    std::vector<std::pair<NodePtr, NodePtr>> pairs;
    Mark mark;
    bool complete = false;  // false while its content is still being read

    const char* id() const {
        switch (type) {
            case Type::Scalar: return "scalar";
            case Type::Sequence: return "sequence";
            case Type::Mapping: return "mapping";
        }
        // The switch covers all enumerators; this return only satisfies the need for a value on
        // the path after it.
        return "node";
    }
};

std::string full_tag(std::string_view short_name) { return std::string(kTagPrefix) + std::string(short_name); }

// The tag a plain scalar without an explicit tag resolves to.
std::string implicit_scalar_tag(std::string_view v) {
    // The first test that accepts the text decides the tag, so the order matters wherever two
    // tests could accept the same text. What none accepts is a str. The merge tag is what
    // flattened() later looks for on keys.
    if (is_implicit_null(v)) return full_tag("null");
    if (is_implicit_bool(v)) return full_tag("bool");
    if (is_implicit_int(v)) return full_tag("int");
    if (is_implicit_float(v)) return full_tag("float");
    if (is_implicit_timestamp(v)) return full_tag("timestamp");
    if (is_merge_key(v)) return full_tag("merge");
    return full_tag("str");
}

// ---- Reading events into one document's node tree ---------------------------------

class Composer {
public:
    // libyaml keeps a pointer to the text and does not copy it, so the text must stay alive until
    // compose() returns. The nodes hold their own copies and may outlive both.
    explicit Composer(std::string_view text) {
        if (!yaml_parser_initialize(&parser_)) throw YamlError("out of memory while reading YAML");
        yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    // The parser state owns memory that the destructor frees, so a copy would free it twice.
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;
    ~Composer() { yaml_parser_delete(&parser_); }

    // The root of the single document; nullptr for an empty stream.
    NodePtr compose() {
        NodePtr root;
        Mark document_mark;
        bool have_document = false;
        for (;;) {
            // Lives for one turn of the loop and is then freed, so anything kept from an event
            // must be copied into a node.
            Event event(*this);
            const yaml_event_t& e = event.e;
            switch (e.type) {
                case YAML_STREAM_START_EVENT:
                case YAML_DOCUMENT_END_EVENT:
                    break;
                case YAML_STREAM_END_EVENT:
                    return root;
                case YAML_DOCUMENT_START_EVENT:
                    // A second document is refused at its start event, before its content is read;
                    // the message gives the positions of both documents.
                    if (have_document)
                        fail("expected a single document in the stream", document_mark, "but found another document",
                             mark_of(e.start_mark));
                    have_document = true;
                    document_mark = mark_of(e.start_mark);
                    anchors_.clear();
                    break;
                // Scalars, aliases and the start and end of collections. The first node to arrive
                // with no collection open becomes the root.
                default:
                    on_node_event(e, root);
                    break;
            }
        }
    }

private:
    // One parsed event, freed on scope exit.
    struct Event {
        yaml_event_t e{};
        // Throws when libyaml reports an error, so an Event that exists holds a parsed event.
        explicit Event(Composer& c) {
            if (!yaml_parser_parse(&c.parser_, &e)) c.parser_failed();
        }
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;
        ~Event() { yaml_event_delete(&e); }
    };

    static Mark mark_of(const yaml_mark_t& m) { return {m.line, m.column}; }

    [[noreturn]] void parser_failed() {
        std::string problem = parser_.problem ? parser_.problem : "cannot read the YAML text";
        // A reader error concerns the raw input, such as a bad encoding, and libyaml reports it as
        // a byte offset, with no line or column to show.
        if (parser_.error == YAML_READER_ERROR) {
            problem += " (byte " + std::to_string(parser_.problem_offset) + ")";
            throw YamlError(problem);
        }
        fail(parser_.context ? parser_.context : "", mark_of(parser_.context_mark), problem,
             mark_of(parser_.problem_mark));
    }

    // libyaml leaves absent tags and anchors null; they become an empty string here.
    static std::string text_of(const yaml_char_t* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

    // An anchor name used again replaces the earlier entry, so an alias refers to the latest node
    // given that name before it.
    void register_anchor(const yaml_char_t* anchor, const NodePtr& node) {
        if (anchor) anchors_[text_of(anchor)] = node;
    }

    // Attaches `node` to the collection being read, or makes it the root.
    void attach(const NodePtr& node, NodePtr& root) {
        if (stack_.empty()) {
            root = node;
            return;
        }
        // In a mapping, nodes arrive alternately as key and value. For {a: 1}, "a" finds no
        // pending key and is parked; 1 then finds it, forms the pair and clears it for the next
        // key.
        Open& top = stack_.back();
        if (top.node->type == Node::Type::Sequence) {
            top.node->items.push_back(node);
        } else if (!top.pending_key) {
            top.pending_key = node;
        } else {
            top.node->pairs.emplace_back(std::move(top.pending_key), node);
            top.pending_key = nullptr;
        }
    }

    // Attaches to the parent before pushing, since attach() works on the top of the stack and
    // would otherwise put the node into itself. With 1000 collections already open, the next one
    // is refused.
    void open(const NodePtr& node, NodePtr& root) {
        attach(node, root);
        if (stack_.size() >= kMaxDepth) fail("", {}, "the document is nested too deeply", node->mark);
        stack_.push_back({node, nullptr});
    }

    void on_node_event(const yaml_event_t& e, NodePtr& root) {
        switch (e.type) {
            case YAML_ALIAS_EVENT: {
                std::string name = text_of(e.data.alias.anchor);
                auto it = anchors_.find(name);
                if (it == anchors_.end())
                    fail("while composing a node", mark_of(e.start_mark), "found undefined alias '" + name + "'",
                         mark_of(e.start_mark));
                // The anchor is registered when its collection starts, so in "&a [*a]" the alias
                // finds the node while it is still open. Refusing it keeps the tree free of
                // cycles, on which Constructor would recurse until a limit stopped it.
                if (!it->second->complete)
                    fail("while composing a node", mark_of(e.start_mark),
                         "found an alias to a node that contains it, '" + name + "'", mark_of(e.start_mark));
                // Attaches the same node, not a copy, so an alias costs one pointer at this stage
                // whatever the size of its target.
                attach(it->second, root);
                break;
            }
            case YAML_SCALAR_EVENT: {
                auto node = std::make_shared<Node>();
                node->type = Node::Type::Scalar;
                node->mark = mark_of(e.start_mark);
                // Uses the given length because a quoted scalar may contain a zero byte, written
                // as "\0", at which a C string would end.
                node->value.assign(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
                std::string tag = text_of(e.data.scalar.tag);
                // Only a scalar that libyaml marks as plain is resolved by its look: 12 becomes an
                // int, while the quoted '12' becomes a str. An explicit tag is kept whatever the
                // text looks like.
                if (tag.empty() || tag == "!")
                    node->tag = e.data.scalar.plain_implicit ? implicit_scalar_tag(node->value) : full_tag("str");
                else
                    node->tag = tag;
                node->complete = true;
                register_anchor(e.data.scalar.anchor, node);
                attach(node, root);
                break;
            }
            case YAML_SEQUENCE_START_EVENT:
            case YAML_MAPPING_START_EVENT: {
                bool seq = e.type == YAML_SEQUENCE_START_EVENT;
                auto node = std::make_shared<Node>();
                node->type = seq ? Node::Type::Sequence : Node::Type::Mapping;
                node->mark = mark_of(e.start_mark);
                std::string tag = text_of(seq ? e.data.sequence_start.tag : e.data.mapping_start.tag);
                node->tag = tag.empty() || tag == "!" ? full_tag(seq ? "seq" : "map") : tag;
                // Must come before the content is read, so that an alias inside the collection is
                // reported as containing itself and not as undefined.
                register_anchor(seq ? e.data.sequence_start.anchor : e.data.mapping_start.anchor, node);
                open(node, root);
                break;
            }
            case YAML_SEQUENCE_END_EVENT:
            case YAML_MAPPING_END_EVENT:
                // The parser delivers starts and ends in balanced pairs, so the stack has an entry
                // here. From now on aliases to this node are accepted.
                stack_.back().node->complete = true;
                stack_.pop_back();
                break;
            default:
                break;
        }
    }

    // A collection whose end event has not arrived yet.
    struct Open {
        NodePtr node;
        NodePtr pending_key;  // a mapping's key waiting for its value
    };

    yaml_parser_t parser_{};
    std::vector<Open> stack_;
    std::map<std::string, NodePtr> anchors_;
};

// ---- Nodes into values ------------------------------------------------------------

class Constructor {
public:
    // The entry point for each value, nested ones included, so the limits apply to each visit of a
    // node. A node reached through ten aliases is counted ten times beyond its first use.
    Value construct(const Node& node) {
        if (++expanded_ > kMaxExpandedValues)
            fail_expansion("the document expands to too many values through its aliases", node.mark);
        // Checked again although Composer limits nesting, because aliases can nest deeper than the
        // text does: each anchored list may hold an alias to the one before it.
        if (depth_ >= kMaxDepth) fail("", {}, "the document is nested too deeply", node.mark);
        charge_bytes(node.value.size(), node);
        // Raised only after the checks that can throw; from here on the guard below lowers it
        // again on return and on an exception alike.
        ++depth_;
        struct Leave {
            std::size_t& depth;
            ~Leave() { --depth; }
        } leave{depth_};
        return construct_node(node);
    }

private:
    // Dispatches on the tag, not on the node type, so each branch has to check that the node has
    // the shape its tag needs, as in "!!int [1]".
    Value construct_node(const Node& node) {
        const std::string& tag = node.tag;
        if (!tag.starts_with(kTagPrefix)) unknown_tag(node);
        std::string_view kind = std::string_view(tag).substr(kTagPrefix.size());
        if (kind == "seq") return construct_list(node, "a sequence");
        if (kind == "map") return Value(construct_map(node));
        if (kind == "set") return construct_set(node);
        if (kind == "omap" || kind == "pairs") return construct_pairs(node, kind == "omap");
        // The kinds handled below are read from a scalar's text, so one check serves them all.
        const std::string& v = scalar_value(node, kind);
        if (kind == "str") return Value(v);
        if (kind == "null") return Value();
        if (kind == "bool") return or_fail(construct_bool(v), node, "a boolean");
        if (kind == "int") return or_fail(construct_int(v), node, "an integer");
        if (kind == "float") return or_fail(construct_float(v), node, "a float");
        if (kind == "timestamp") return or_fail(construct_timestamp(v), node, "a timestamp");
        if (kind == "binary") {
            auto bytes = decode_base64(v);
            if (!bytes) fail("while constructing a binary value", node.mark, "failed to decode base64 data", node.mark);
            return Value(Bytes{std::move(*bytes)});
        }
        if (kind == "merge") return Value(v);  // "<<" outside a mapping key is a text
        unknown_tag(node);
    }

    void charge_bytes(std::size_t bytes, const Node& node) {
        // Collections have an empty text and add nothing. A text of 1 MiB used 64 times reaches
        // the limit exactly and passes; one more byte fails.
        expanded_bytes_ += bytes;
        if (expanded_bytes_ > kMaxExpandedBytes)
            fail_expansion("the document expands to too much text through its aliases", node.mark);
    }

    // Counts the pairs a merge brings in, as they are brought in: nested
    // merges of merges double at each level.
    void charge_merged(std::size_t pairs, const Node& node) {
        // These pairs are gathered by flattened() without passing through construct(), so they
        // need their own charge. They share the counter of values, and a pair that reaches the map
        // is counted again when its key and value are built.
        expanded_ += pairs;
        if (expanded_ > kMaxExpandedValues)
            fail_expansion("the document expands to too many values through its aliases", node.mark);
    }

    [[noreturn]] static void unknown_tag(const Node& node) {
        fail("", {}, "could not determine a constructor for the tag '" + node.tag + "'", node.mark);
    }

    static const std::string& scalar_value(const Node& node, std::string_view kind) {
        // Returns a reference into the node, valid as long as the tree is.
        if (node.type != Node::Type::Scalar)
            fail("while constructing a " + std::string(kind), node.mark,
                 std::string("expected a scalar node, but found ") + node.id(), node.mark);
        return node.value;
    }

    static Value or_fail(std::optional<Value> v, const Node& node, const char* what) {
        // Mostly reached through explicit tags: "!!int abc" is sent to the integer conversion
        // although its text does not look like one, and an absent result becomes "cannot read
        // 'abc' as an integer".
        if (!v)
            fail("", {}, "cannot read '" + node.value + "' as " + what, node.mark);
        return std::move(*v);
    }

    Value construct_list(const Node& node, const char* what) {
        if (node.type != Node::Type::Sequence)
            fail("while constructing " + std::string(what), node.mark,
                 std::string("expected a sequence node, but found ") + node.id(), node.mark);
        List list;
        list.reserve(node.items.size());
        for (const auto& item : node.items) list.push_back(construct(*item));
        return list;
    }

    // The mapping's pairs with merge keys ("<<") replaced by the pairs they
    // bring in: merged pairs first, so that the mapping's own keys win. In a
    // list of merged mappings the earlier ones win.
    std::vector<std::pair<const Node*, const Node*>> flattened(const Node& node) {
        // Plain pointers suffice because the tree's shared pointers outlive this list. Duplicates
        // are kept: {<<: {x: 1}, x: 2} gives x: 1, then x: 2, and Map::set in construct_map() lets
        // the later one win while x keeps its first position.
        std::vector<std::pair<const Node*, const Node*>> merged, own;
        for (const auto& [key, value] : node.pairs) {
            // Compares the tag and not the text, so a quoted '<<' is an ordinary text key.
            if (key->tag != full_tag("merge")) {
                own.emplace_back(key.get(), value.get());
                continue;
            }
            if (value->type == Node::Type::Mapping) {
                // The merged mapping may contain "<<" itself, so it is flattened first and its own
                // keys already come after those it merges.
                auto sub = flattened(*value);
                charge_merged(sub.size(), node);
                merged.insert(merged.end(), sub.begin(), sub.end());
            } else if (value->type == Node::Type::Sequence) {
                std::vector<std::vector<std::pair<const Node*, const Node*>>> subs;
                for (const auto& item : value->items) {
                    if (item->type != Node::Type::Mapping)
                        fail("while constructing a mapping", node.mark,
                             std::string("expected a mapping for merging, but found ") + item->id(), item->mark);
                    subs.push_back(flattened(*item));
                    charge_merged(subs.back().size(), node);
                }
                // Appended in reverse because later pairs win. For <<: [{x: 1}, {x: 2}] the list
                // becomes x: 2, x: 1, and x ends up as 1.
                for (auto it = subs.rbegin(); it != subs.rend(); ++it) merged.insert(merged.end(), it->begin(), it->end());
            } else {
                fail("while constructing a mapping", node.mark,
                     std::string("expected a mapping or list of mappings for merging, but found ") + value->id(),
                     value->mark);
            }
        }
        merged.insert(merged.end(), own.begin(), own.end());
        return merged;
    }

    // Collections are refused as keys; the message points at the mapping as context and at the key
    // as the problem.
    Value construct_key(const Node& node, const Node& mapping) {
        Value key = construct(node);
        if (key.is_list() || key.is_map() || key.is_set())
            fail("while constructing a mapping", mapping.mark, "found unhashable key", node.mark);
        return key;
    }

    Map construct_map(const Node& node) {
        if (node.type != Node::Type::Mapping)
            fail("while constructing a mapping", node.mark,
                 std::string("expected a mapping node, but found ") + node.id(), node.mark);
        Map map;
        // An overridden pair is still constructed in full before it is replaced, so it counts
        // towards the limits and an error in it fails the document.
        for (const auto& [key, value] : flattened(node)) {
            // The key is built in its own statement so that it is read and checked before its
            // value.
            Value k = construct_key(*key, node);
            map.set(std::move(k), construct(*value));
        }
        return map;
    }

    // A set is written as a mapping whose keys are the members, so merge keys work here too. The
    // values are constructed and then dropped.
    Value construct_set(const Node& node) {
        Map members = construct_map(node);
        Set set;
        for (auto& [key, value] : members) set.insert(key);
        return set;
    }

    // !!omap and !!pairs: a sequence of one-pair mappings, as [key, value] lists.
    Value construct_pairs(const Node& node, bool omap) {
        std::string context = omap ? "while constructing an ordered map" : "while constructing pairs";
        if (node.type != Node::Type::Sequence)
            fail(context, node.mark, std::string("expected a sequence, but found ") + node.id(), node.mark);
        List list;
        for (const auto& item : node.items) {
            if (item->type != Node::Type::Mapping)
                fail(context, node.mark,
                     std::string("expected a mapping of length 1, but found ") + item->id(), item->mark);
            if (item->pairs.size() != 1)
                fail(context, node.mark,
                     "expected a single mapping item, but found " + std::to_string(item->pairs.size()) + " items",
                     item->mark);
            // Reads the pair directly instead of through flattened(), so a "<<" key here is not
            // merged and comes out as a text.
            list.push_back(List{construct(*item->pairs[0].first), construct(*item->pairs[0].second)});
        }
        return list;
    }

    // Running totals for one document; they only grow, unlike depth_, which follows the current
    // nesting.
    std::size_t expanded_ = 0;
    std::size_t expanded_bytes_ = 0;
    std::size_t depth_ = 0;
};

}  // namespace

Value parse_yaml(std::string_view text) {
    // The Composer is gone after this statement; the tree does not depend on it.
    NodePtr root = Composer(text).compose();
    // A stream without a document, such as an empty text, gives none and is not an error.
    if (!root) return Value();
    // A new Constructor for each call starts the limits from zero.
    return Constructor().construct(*root);
}

}  // namespace mq
