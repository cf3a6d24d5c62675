/*
 * Applies changes to a small observable collection and compares its contents and the events it
 * raises with expected values. A table row carries the change as a callable together with the
 * expected outcome. The loop builds a collection for the row, subscribes to both of its events,
 * applies the change and then checks what the handlers recorded. A second test sends bad indexes
 * and changes without effect to one shared collection, whose contents and event count must stay as
 * they were.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/data/ObservableCollection.h"

namespace {

using toolkit::CollectionChangeAction;
using toolkit::CollectionChangedEventArgs;
using toolkit::ObservableCollection;
using Strings = std::vector<std::string>;

// An index of -1 marks the side that a change does not have: removing "b" expects oldIndex 1 and
// newIndex -1.
struct ChangeCase {
    const char* name;
    std::function<void(ObservableCollection<std::string>&)> change;
    Strings after;
    CollectionChangeAction action;
    Strings newItems;
    Strings oldItems;
    int newIndex;
    int oldIndex;
};

// Each change on [a, b, c]: the collection afterwards and the one event it raises.
TEST(ObservableCollectionTest, EachChangeRaisesOneEventOfItsShape) {
    using A = CollectionChangeAction;
    // For Move the target index counts in the finished list: Move(0, 2) takes "a" out, "b" and "c"
    // slide down, and "a" lands at 2. The moved item is expected in both item lists.
    const std::vector<ChangeCase> cases = {
        {"append", [](auto& c) { c.Add("d"); }, {"a", "b", "c", "d"}, A::Add, {"d"}, {}, 3, -1},
        {"insert at front", [](auto& c) { c.Insert(0, "z"); }, {"z", "a", "b", "c"}, A::Add, {"z"}, {}, 0, -1},
        {"append a block",
         [](auto& c) {
             c.AddRange({"d", "e"});
         },
         {"a", "b", "c", "d", "e"},
         A::Add,
         {"d", "e"},
         {},
         3,
         -1},
        {"insert a block inside",
         [](auto& c) {
             c.InsertRange(1, {"x", "y"});
         },
         {"a", "x", "y", "b", "c"},
         A::Add,
         {"x", "y"},
         {},
         1,
         -1},
        {"remove at", [](auto& c) { c.RemoveAt(1); }, {"a", "c"}, A::Remove, {}, {"b"}, -1, 1},
        {"remove item", [](auto& c) { EXPECT_TRUE(c.Remove("c")); }, {"a", "b"}, A::Remove, {}, {"c"}, -1, 2},
        {"replace", [](auto& c) { c.Set(1, "B"); }, {"a", "B", "c"}, A::Replace, {"B"}, {"b"}, 1, 1},
        {"move down", [](auto& c) { c.Move(0, 2); }, {"b", "c", "a"}, A::Move, {"a"}, {"a"}, 2, 0},
        {"move up", [](auto& c) { c.Move(2, 0); }, {"c", "a", "b"}, A::Move, {"c"}, {"c"}, 0, 2},
        {"clear", [](auto& c) { c.Clear(); }, {}, A::Reset, {}, {}, -1, -1},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new collection per row keeps one change from shifting the indexes of the next.
        ObservableCollection<std::string> collection({"a", "b", "c"});
        std::vector<CollectionChangedEventArgs<std::string>> events;
        std::vector<toolkit::CollectionChange> erased;
        // The handler reads the collection while the event is being raised, so raising it before
        // the items are updated would fail here.
        collection.CollectionChanged.Subscribe([&](const auto& args) {
            EXPECT_EQ(collection.Items(), testCase.after) << "raised after the change";
            events.push_back(args);
        });
        // This second event carries no items, just counts and indexes, so it is compared with the
        // sizes of the expected lists.
        collection.Changed.Subscribe([&](const toolkit::CollectionChange& change) { erased.push_back(change); });

        testCase.change(collection);

        EXPECT_EQ(collection.Items(), testCase.after);
        // The assertion ends the test when no event came, which keeps front() from being called on
        // an empty vector.
        ASSERT_EQ(events.size(), 1u);
        const auto& args = events.front();
        EXPECT_EQ(args.Action, testCase.action);
        EXPECT_EQ(args.NewItems, testCase.newItems);
        EXPECT_EQ(args.OldItems, testCase.oldItems);
        EXPECT_EQ(args.NewStartingIndex, testCase.newIndex);
        EXPECT_EQ(args.OldStartingIndex, testCase.oldIndex);
        ASSERT_EQ(erased.size(), 1u);
        EXPECT_EQ(erased.front().NewCount, static_cast<int>(testCase.newItems.size()));
        EXPECT_EQ(erased.front().OldStartingIndex, testCase.oldIndex);
    }
}

TEST(ObservableCollectionTest, BadIndexesThrowAndChangeNothing) {
    ObservableCollection<int> collection({1, 2});
    int events = 0;
    collection.CollectionChanged.Subscribe([&](const auto&) { ++events; });
    // With two items, 3 lies beyond even the append position 2. RemoveAt, Set and Move need an
    // existing item, so 2 is already out of range for them.
    EXPECT_THROW(collection.Insert(3, 9), std::out_of_range);
    EXPECT_THROW(collection.InsertRange(3, {9}), std::out_of_range);
    EXPECT_THROW(collection.InsertRange(-1, {9}), std::out_of_range);
    // An empty block is no change.
    collection.AddRange({});
    EXPECT_THROW(collection.RemoveAt(2), std::out_of_range);
    EXPECT_THROW(collection.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(collection.Set(2, 9), std::out_of_range);
    EXPECT_THROW(collection.Move(0, 2), std::out_of_range);
    EXPECT_THROW(collection[2], std::out_of_range);
    // A value that is not present is an ordinary outcome, reported by false and not by an
    // exception.
    EXPECT_FALSE(collection.Remove(7));
    EXPECT_EQ(collection.Items(), (std::vector<int>{1, 2}));
    EXPECT_EQ(events, 0);
}

}  // namespace
