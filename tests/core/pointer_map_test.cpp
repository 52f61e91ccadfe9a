#include "core/pointer_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Node {
    int id = 0;
};

// Enough keys to make the table grow several times: every key keeps its own
// value across the growth, replacing a value keeps one entry, and keys never
// stored are not found.
TEST(PointerMap, KeepsEveryValueAcrossGrowth) {
    std::vector<Node> nodes(5000);
    mq::PointerMap<Node, std::string> map;
    EXPECT_EQ(map.find(&nodes[0]), nullptr);
    for (std::size_t i = 0; i < nodes.size(); i += 2) map.insert_or_assign(&nodes[i], std::to_string(i));
    map.insert_or_assign(&nodes[10], "ten");
    EXPECT_EQ(map.size(), nodes.size() / 2);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::string* v = map.find(&nodes[i]);
        if (i % 2) {
            EXPECT_EQ(v, nullptr) << i;
        } else {
            ASSERT_NE(v, nullptr) << i;
            EXPECT_EQ(*v, i == 10 ? "ten" : std::to_string(i));
        }
    }
}

TEST(PointerMap, NullKeyAndClear) {
    Node a, b;
    mq::PointerMap<Node, int> map;
    EXPECT_EQ(map.insert_or_assign(nullptr, 1), nullptr);
    EXPECT_EQ(map.find(nullptr), nullptr);
    map.insert_or_assign(&a, 1);
    map.insert_or_assign(&b, 2);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(&a), nullptr);
    map.insert_or_assign(&b, 3);
    ASSERT_NE(map.find(&b), nullptr);
    EXPECT_EQ(*map.find(&b), 3);
}

}  // namespace
