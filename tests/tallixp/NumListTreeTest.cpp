// The number list's tree under many additions, removals and new keys: it finds what a plain map
// of the same changes holds, through every growth of its table and past the places of removed
// nodes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tallixp/numlist/NumListTree.h"

namespace {

using tallixp::NumListTree;

TEST(NumListTree, ManyChangesLeaveWhatAMapOfThemHolds) {
    NumListTree tree;
    std::map<std::string, std::string> expected;  // key -> parent
    ASSERT_TRUE(tree.Add({}, "root", "root", 7));
    expected["root"] = "";
    unsigned seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int step = 0; step < 20000; ++step) {
        const std::string key = "k" + std::to_string(next() % 3000);
        switch (next() % 4) {
            case 0:
            case 1: {
                const bool added = tree.Add("root", key, key, 2);
                EXPECT_EQ(added, !expected.count(key)) << key;
                expected.emplace(key, "root");
                break;
            }
            case 2:
                EXPECT_EQ(tree.Remove(key), expected.erase(key) == 1) << key;
                break;
            default: {
                const std::string renamed = key + "r";
                const bool can = expected.count(key) && !expected.count(renamed);
                EXPECT_EQ(tree.Rekey(key, renamed, renamed), can) << key;
                if (can) {
                    expected.erase(key);
                    expected.emplace(renamed, "root");
                }
            }
        }
    }
    EXPECT_EQ(tree.Count(), expected.size());
    for (const auto& [key, parent] : expected) {
        const auto* node = tree.Node(key);
        ASSERT_NE(node, nullptr) << key;
        EXPECT_EQ(node->key, key);
        EXPECT_EQ(node->parent, parent);
    }
    EXPECT_EQ(tree.Node("root")->children.size() + 1, expected.size());
    for (int k = 0; k < 3000; ++k) {
        const std::string key = "k" + std::to_string(k);
        EXPECT_EQ(tree.Exists(key), expected.count(key) == 1) << key;
    }
    // A folder renamed takes the keys below it along.
    ASSERT_TRUE(tree.Add("root", "root\\f", "f", 7));
    ASSERT_TRUE(tree.Add("root\\f", "root\\f\\n", "n", 2));
    ASSERT_TRUE(tree.Rekey("root\\f", "root\\g", "g"));
    EXPECT_FALSE(tree.Exists("root\\f\\n"));
    ASSERT_TRUE(tree.Exists("root\\g\\n"));
    EXPECT_EQ(tree.Node("root\\g\\n")->parent, "root\\g");
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0u);
    EXPECT_FALSE(tree.Exists("root"));
}

}  // namespace
