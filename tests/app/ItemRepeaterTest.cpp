/*
 * Checks how a list of child views is kept in step with a changing list of items, first with plain
 * vectors and then with real QML items. In the first half a scripted source raises change events,
 * ItemsSourceSync turns them into inserts and removals on a view list, and the fixture logs its
 * callbacks. In the second half RepeaterLayout and its typed variants get their items from lists,
 * collections or item models and make children from templates, selectors or factories. Positions
 * are the recurring theme: null items get no view, so an index in the source and an index among
 * the views can differ.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/controls/InfoEntryRepeater.h"
#include "app/controls/ItemTemplateLookup.h"
#include "app/controls/ItemsSourceSync.h"
#include "app/controls/PriceLineRepeater.h"
#include "app/controls/RepeaterLayout.h"
#include "app/viewmodels/KeyValueRow.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"
#include "toolkit/ui/RegisterQmlTypes.h"

using namespace brevinkart;
using namespace brevinkart::controls;
using toolkit::CollectionChangeAction;

namespace {

// ---------------------------------------------------------------------------------------------
// ItemsSourceSync on plain vectors

using Item = const char*;

// Two views of the same item look alike, so the serial is what tells a view that was kept from one
// that was made again.
struct View {
    std::string item;
    int serial = 0;  // which projection made it
};

// The list the sync writes to. At checks its index and throws when it is out of range, but Insert
// and RemoveAt do not, so the sync must pass valid view positions. Items leaves out the serials,
// which lets tests compare contents alone.
class Views final : public IViewList<View> {
public:
    int Count() const override { return static_cast<int>(views.size()); }
    const View& At(int index) const override { return views.at(static_cast<std::size_t>(index)); }
    void Insert(int index, View view) override { views.insert(views.begin() + index, std::move(view)); }
    void RemoveAt(int index) override { views.erase(views.begin() + index); }
    void Clear() override { views.clear(); }

    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        for (const View& view : views) items.push_back(view.item);
        return items;
    }
    std::vector<View> views;
};

// A source that can raise every kind of change, multi-item removes and resets with items
// included, each as the change's event describes it.
class ScriptedSource final : public IItemsSource<Item> {
public:
    explicit ScriptedSource(std::vector<Item> items) : items(std::move(items)) {}
    std::vector<Item> Snapshot() const override { return items; }
    ChangeEvent* Changes() override { return &changed; }

    // Like the other changes here, this one updates the items before raising the event, so a
    // follower that takes a Snapshot while handling it sees the new state. The event holds the
    // action, the new items, the old items, the new index and the old index, with -1 for a side
    // that does not apply.
    void Insert(int index, std::vector<Item> added) {
        items.insert(items.begin() + index, added.begin(), added.end());
        changed.Raise({CollectionChangeAction::Add, added, {}, index, -1});
    }
    void Remove(int index, int count) {
        std::vector<Item> removed(items.begin() + index, items.begin() + index + count);
        items.erase(items.begin() + index, items.begin() + index + count);
        changed.Raise({CollectionChangeAction::Remove, {}, removed, -1, index});
    }
    void Replace(int index, Item item) {
        Item old = std::exchange(items[static_cast<std::size_t>(index)], item);
        changed.Raise({CollectionChangeAction::Replace, {item}, {old}, index, index});
    }
    // The target index counts in the list after the item has been taken out: moving 0 to 2 in a,
    // b, c gives b, c, a.
    void Move(int from, int to) {
        Item item = items[static_cast<std::size_t>(from)];
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, item);
        changed.Raise({CollectionChangeAction::Move, {item}, {item}, to, from});
    }
    void Reset(std::vector<Item> now) {
        items = std::move(now);
        // The event names none of the new items, so a follower has to read them from Snapshot.
        changed.Raise({});
    }

    std::vector<Item> items;
    ChangeEvent changed;
};

// Gives the contents the views should have for a source: the same order and duplicates, without
// the nulls.
std::vector<std::string> NonNull(const std::vector<Item>& items) {
    std::vector<std::string> names;
    for (Item item : items)
        if (item) names.emplace_back(item);
    return names;
}

Item a = "a", b = "b", c = "c", d = "d", e = "e";

class ItemsSourceSyncTest : public ::testing::Test {
protected:
    // Builds a sync whose callbacks write into this fixture, so it must not outlive the test. The
    // projection numbers its views from 1, and the add callback logs the position among the views,
    // not the one in the source.
    std::unique_ptr<ItemsSourceSync<View, Item>> Follow(IItemsSource<Item>* source) {
        return std::make_unique<ItemsSourceSync<View, Item>>(
            target, source,
            [this](Item item) {
                return View{item, ++serial};
            },
            [this](const View& view, Item, int index) { added.push_back(view.item + "@" + std::to_string(index)); },
            [this](const View& view) { removed.push_back(view.item); });
    }

    Views target;
    int serial = 0;
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

TEST_F(ItemsSourceSyncTest, ChildrenAreTheNonNullItemsAfterEveryChange) {
    ScriptedSource source({a, nullptr, b});
    auto sync = Follow(&source);
    ASSERT_EQ(target.Items(), (std::vector<std::string>{"a", "b"}));
    // The add callback is for later changes. The first fill makes its views silently, and so does
    // the refill after a reset.
    EXPECT_TRUE(added.empty()) << "a fill of the whole list is no incremental add";

    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> added;    // AfterAdd: item@index in the views
        std::vector<std::string> removed;  // BeforeRemove
    };
    // The steps build on one another, so their order matters. The source starts as a, null, b;
    // after the first three steps it is null, a, d, null, b, c. Removing index 2 then takes out d,
    // which is view 1, because the leading null has no view. Removing two more at index 2 takes a
    // null and b, but reports b alone. A replace or a move counts as a removal followed by an add,
    // so moving the first a from 1 to 3 logs a removal and a@2.
    const std::vector<Step> steps{
        {"add at the end", [&] { source.Insert(3, {c}); }, {"c@2"}, {}},
        {"insert at 1, before a null", [&] { source.Insert(1, {d}); }, {"d@1"}, {}},
        {"insert a null at 0", [&] { source.Insert(0, {nullptr}); }, {}, {}},
        {"remove behind a null", [&] { source.Remove(2, 1); }, {}, {"d"}},
        {"remove a null and an item at once", [&] { source.Remove(2, 2); }, {}, {"b"}},
        {"replace", [&] { source.Replace(2, e); }, {"e@1"}, {"c"}},
        {"add a duplicate", [&] { source.Insert(3, {a}); }, {"a@2"}, {}},
        {"move the first of two duplicates to the end", [&] { source.Move(1, 3); }, {"a@2"}, {"a"}},
        {"add two at once",
         [&] {
             source.Insert(1, {b, c});
         },
         {"b@0", "c@1"},
         {}},
        {"reset with items",
         [&] {
             source.Reset({b, nullptr, c});
         },
         {},
         {"b", "c", "e", "a", "a"}},
        {"clear", [&] { source.Reset({}); }, {}, {"b", "c"}},
        {"add after a clear", [&] { source.Insert(0, {a}); }, {"a@0"}, {}},
    };
    for (const Step& step : steps) {
        // The callbacks keep appending, so the logs must be emptied for each step to be judged on
        // its own.
        added.clear();
        removed.clear();
        step.change();
        EXPECT_EQ(target.Items(), NonNull(source.items)) << step.name;
        EXPECT_EQ(added, step.added) << step.name;
        EXPECT_EQ(removed, step.removed) << step.name;
    }
}

TEST_F(ItemsSourceSyncTest, AnIncrementalChangeLeavesTheOtherViewsAlone) {
    ScriptedSource source({a, nullptr, b, c});
    auto sync = Follow(&source);
    const int serialOfA = target.views[0].serial;
    const int serialOfC = target.views[2].serial;
    // The source becomes a, null, d, b, c, and the next line takes out b at index 3. The view of c
    // is at position 2 both before and after, so an unchanged serial there proves that it was not
    // made again.
    source.Insert(2, {d});
    source.Remove(3, 1);
    ASSERT_EQ(target.Items(), (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(target.views[0].serial, serialOfA);
    EXPECT_EQ(target.views[2].serial, serialOfC);
}

TEST_F(ItemsSourceSyncTest, FollowsAnObservableCollectionUntilDisposed) {
    toolkit::ObservableCollection<Item> collection({a, nullptr});
    CollectionItemsSource<Item> source(collection);
    auto sync = Follow(&source);
    collection.Insert(1, b);
    collection.Move(0, 2);
    // The insert gives a, b, null and the move gives b, null, a, which leaves the views b and a.
    EXPECT_EQ(target.Items(), (std::vector<std::string>{"b", "a"}));
    sync->Dispose();
    collection.Clear();
    EXPECT_EQ(target.Items(), (std::vector<std::string>{"b", "a"})) << "the views stay where they are";
    EXPECT_FALSE(collection.CollectionChanged.HasSubscribers());
}

TEST_F(ItemsSourceSyncTest, DestructionUnsubscribesAndADestroyedSourceIsLetGo) {
    auto collection = std::make_unique<toolkit::ObservableCollection<Item>>(std::vector<Item>{a});
    auto source = std::make_unique<CollectionItemsSource<Item>>(*collection);
    {
        auto sync = Follow(source.get());
        EXPECT_TRUE(collection->CollectionChanged.HasSubscribers());
    }
    EXPECT_FALSE(collection->CollectionChanged.HasSubscribers());
    // A sync listens for the end of the collection as well as for its changes, and its destructor
    // must give up both subscriptions.
    EXPECT_FALSE(collection->Destroyed.HasSubscribers());

    auto sync = Follow(source.get());
    collection.reset();
    // The source object still exists here, but the collection it refers to is gone. The sync has
    // to learn that from the collection's own notice, or its destructor would unsubscribe from a
    // dead object.
    EXPECT_FALSE(sync->IsFollowing());
    sync.reset();  // must not touch the collection that is gone
    EXPECT_EQ(target.Items(), (std::vector<std::string>{"a"}));
}

TEST_F(ItemsSourceSyncTest, ANullSourceTouchesNothing) {
    // The view that is already there shows that a null source does not even clear the list.
    target.views = {{"x", 0}};
    auto sync = Follow(nullptr);
    EXPECT_EQ(target.Items(), (std::vector<std::string>{"x"}));
    EXPECT_FALSE(sync->IsFollowing());
}

TEST_F(ItemsSourceSyncTest, AProjectorThatFailsLeavesTheItemWithoutAViewAndKeepsPositions) {
    ScriptedSource source({a});
    ItemsSourceSync<View, Item> sync(target, &source, [](Item item) {
        if (std::string(item) == "bad") throw std::runtime_error("cannot show");
        return View{item, 0};
    });
    // The exception reaches whoever changed the source, yet the sync must still count the failed
    // item. The source is now bad, a; inserting b at 1 gives bad, b, a, and b becomes view 0.
    // Removing index 0 then drops an item without a view, so b and a stay. Without a place kept
    // for the failed item, later changes would hit the wrong views.
    EXPECT_THROW(source.Insert(0, {"bad"}), std::runtime_error);
    source.Insert(1, {b});
    source.Remove(0, 1);
    EXPECT_EQ(target.Items(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ItemsSourceSyncTest, AChangeThatDoesNotFitFillsTheListAnew) {
    ScriptedSource source({a, b});
    auto sync = Follow(&source);
    // The items are swapped without an event, and the event that follows claims three removals
    // where the sync knows two items. As it cannot be applied, the views are rebuilt from the
    // current items, which leaves c.
    source.items = {c};
    source.changed.Raise({CollectionChangeAction::Remove, {}, {a, b, c}, -1, 0});
    EXPECT_EQ(target.Items(), (std::vector<std::string>{"c"}));
}

// ---------------------------------------------------------------------------------------------
// RepeaterLayout

KeyValueRow Row(const char* key) { return KeyValueRow{QString::fromLatin1(key), QStringLiteral("value")}; }

// Supplies an engine, inline templates and a log of QML warnings. The engine must be declared
// before the row template, because that member's initializer already compiles against it.
class RepeaterTest : public ::testing::Test {
protected:
    RepeaterTest() {
        toolkit::ui::PrepareQmlEngine(engine);
        // An error in a binding does not fail a test by itself; it shows up as an engine warning.
        // Collecting them lets a test assert that there were none.
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const QQmlError& warning : list) warnings.append(warning.toString());
        });
    }

    // Puts the imports in front of the snippet and compiles it. The engine is the component's
    // parent and deletes it, so callers do not. A snippet that does not compile fails the test
    // here, but the component is still returned.
    QQmlComponent* Template(const char* qml) {
        auto* component = new QQmlComponent(&engine, &engine);
        component->setData(QByteArray("import QtQuick\nimport Brevinkart.Controls\n") + qml, QUrl());
        EXPECT_TRUE(component->isReady()) << component->errorString().toStdString();
        return component;
    }

    static std::vector<QString> Keys(const RepeaterLayout& repeater) {
        std::vector<QString> keys;
        // Each child is used without a null check, so call this only when every item got its view.
        for (int i = 0; i < repeater.Count(); ++i)
            keys.push_back(repeater.ChildAt(i)->property("bindingContext").value<KeyValueRow>().Key);
        return keys;
    }

    QQmlEngine engine;
    QStringList warnings;
    // The layout test computes its positions from this width of 50 and height of 20.
    QQmlComponent* row = Template("Item { property var bindingContext; implicitWidth: 50; height: 20 }");
};

TEST_F(RepeaterTest, ANewRepeaterIsEmptyWithoutSpacing) {
    RepeaterLayout repeater;
    EXPECT_EQ(repeater.Spacing(), 0);
    EXPECT_EQ(repeater.Count(), 0);
    EXPECT_EQ(repeater.Orientation(), Qt::Vertical);
    EXPECT_FALSE(repeater.ItemsSource().isValid());
}

TEST_F(RepeaterTest, AListWithANullGivesOneChildPerItemWithTheItemAndTheCommand) {
    RepeaterLayout repeater;
    repeater.SetItemTemplate(row);
    std::vector<QVariant> tapped;
    toolkit::Command command([&](const QVariant& item) { tapped.push_back(item); });
    // The command is set before the items because a child receives it when it is made.
    repeater.SetItemTappedCommand(&command);
    repeater.SetItemsSource(QVariantList{QStringLiteral("first"), QVariant(), QStringLiteral("third")});

    ASSERT_EQ(repeater.Count(), 2);
    EXPECT_EQ(repeater.ChildAt(0)->property("bindingContext"), QStringLiteral("first"));
    EXPECT_EQ(repeater.ChildAt(1)->property("bindingContext"), QStringLiteral("third"));
    EXPECT_EQ(repeater.ChildAt(1)->parentItem(), &repeater);
    EXPECT_EQ(repeater.TapCommandOf(repeater.ChildAt(1)), &command);
    // The index counts children, not source items: child 1 is the third item, since the null in
    // between has no child.
    repeater.tapChild(1);
    EXPECT_EQ(tapped, std::vector<QVariant>{QStringLiteral("third")});
}

TEST_F(RepeaterTest, MarkupGetsItsChildrenOnceTheDeclarationIsComplete) {
    // The source is written before the template, so making children as soon as itemsSource is set
    // would find no template. The item's required bindingContext also has to be supplied while the
    // item is being created, not afterwards.
    QQmlComponent* markup = Template(
        "RepeaterLayout { itemsSource: [1, null, 3]; spacing: 4\n"
        "  itemTemplate: Component { Item { required property var bindingContext; height: 10 } } }");
    std::unique_ptr<QObject> made(markup->create());
    auto* repeater = qobject_cast<RepeaterLayout*>(made.get());
    ASSERT_NE(repeater, nullptr) << markup->errorString().toStdString();
    ASSERT_EQ(repeater->Count(), 2);
    EXPECT_EQ(repeater->ChildAt(1)->property("bindingContext"), 3);
    EXPECT_EQ(repeater->Spacing(), 4);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(RepeaterTest, ATapRunsOnlyACommandThatCanExecute) {
    RepeaterLayout repeater;
    repeater.SetItemTemplate(row);
    bool allowed = false;
    int runs = 0;
    toolkit::Command command([&] { ++runs; }, [&] { return allowed; });
    repeater.SetItemTappedCommand(&command);
    repeater.SetItemsSource(QVariantList{1});
    repeater.tapChild(0);
    EXPECT_EQ(runs, 0);
    // Whether the command can run is asked at each tap, so the same child works once this changes,
    // with nothing bound again.
    allowed = true;
    repeater.tapChild(0);
    EXPECT_EQ(runs, 1);
}

TEST_F(RepeaterTest, ALateCommandMissesTheChildrenThatExist) {
    RepeaterLayout repeater;
    repeater.SetItemTemplate(row);
    toolkit::ObservableCollection<KeyValueRow> rows({Row("a")});
    repeater.SetItemsSource(rows);
    toolkit::Command late([] {});
    repeater.SetItemTappedCommand(&late);
    rows.Add(Row("b"));
    // A child keeps the command that was set when it was made. The first child therefore has none,
    // and the one added later has the new command.
    EXPECT_EQ(repeater.TapCommandOf(repeater.ChildAt(0)), nullptr);
    EXPECT_EQ(repeater.TapCommandOf(repeater.ChildAt(1)), &late);
}

// The same changes reach the children through a collection given from C++ and through the item
// model QML binds.
class RepeaterSourceTest : public RepeaterTest, public ::testing::WithParamInterface<bool> {
protected:
    // With a true parameter the rows go through an adapter that the fixture owns, otherwise
    // straight to the repeater. A second call replaces the adapter and destroys the previous one,
    // unless the test has moved it out first.
    void Bind(InfoEntryRepeater& repeater, toolkit::ObservableCollection<KeyValueRow>& rows) {
        if (GetParam()) {
            model = std::make_unique<toolkit::ListModelAdapter>(rows);
            repeater.SetItemsSource(QVariant::fromValue<QObject*>(model.get()));
        } else {
            repeater.SetItemsSource(rows);
        }
    }
    std::unique_ptr<toolkit::ListModelAdapter> model;
};

TEST_P(RepeaterSourceTest, ChildrenFollowEachChangeAndOnlyIncrementalAddsRaiseItemCreated) {
    InfoEntryRepeater repeater;
    repeater.SetItemTemplate(row);
    toolkit::ObservableCollection<KeyValueRow> rows({Row("a"), Row("b")});
    // The spy is attached before binding, so that a signal from the first fill would be counted.
    QSignalSpy created(&repeater, &RepeaterLayout::itemCreated);
    Bind(repeater, rows);
    EXPECT_EQ(created.count(), 0) << "the first fill raises nothing";

    rows.Insert(1, Row("c"));
    ASSERT_EQ(Keys(repeater), (std::vector<QString>{"a", "c", "b"}));
    ASSERT_EQ(created.count(), 1);
    const auto args = created.at(0).at(0).value<RepeaterItemEventArgs>();
    EXPECT_EQ(args.View, repeater.ChildAt(1));
    EXPECT_EQ(args.Item.value<KeyValueRow>().Key, QStringLiteral("c"));

    QQuickItem* moved = repeater.ChildAt(0);
    rows.Move(0, 2);
    EXPECT_EQ(Keys(repeater), (std::vector<QString>{"c", "b", "a"}));
    // Comparing addresses is meaningful because a removed child is deleted later, not at once, so
    // its memory cannot yet have been reused for the new view. The old pointer is compared but not
    // followed.
    EXPECT_NE(repeater.ChildAt(2), moved) << "a moved item gets a fresh view";
    rows.Set(0, Row("d"));
    rows.RemoveAt(1);
    // From c, b, a the replacement gives d, b, a, and removing index 1 leaves d, a.
    EXPECT_EQ(Keys(repeater), (std::vector<QString>{"d", "a"}));
    rows.Clear();
    EXPECT_EQ(repeater.Count(), 0);
    rows.Add(Row("e"));
    EXPECT_EQ(Keys(repeater), (std::vector<QString>{"e"}));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_P(RepeaterSourceTest, ANewSourceLetsGoOfTheOldOne) {
    InfoEntryRepeater repeater;
    repeater.SetItemTemplate(row);
    toolkit::ObservableCollection<KeyValueRow> old({Row("a")});
    Bind(repeater, old);
    // Keeps the first adapter alive past the next Bind. It can then still pass on changes of the
    // old rows, which the repeater must ignore; a destroyed adapter would prove nothing.
    auto keepModel = std::move(model);
    toolkit::ObservableCollection<KeyValueRow> next({Row("b"), Row("c")});
    Bind(repeater, next);
    old.Add(Row("x"));
    old.Clear();
    EXPECT_EQ(Keys(repeater), (std::vector<QString>{"b", "c"}));
}

TEST_P(RepeaterSourceTest, NoSourceKeepsTheChildrenAndAnEmptyOneRemovesThem) {
    InfoEntryRepeater repeater;
    repeater.SetItemTemplate(row);
    toolkit::ObservableCollection<KeyValueRow> rows({Row("a"), Row("b")});
    Bind(repeater, rows);
    // An invalid variant means no source: the repeater stops following but keeps its children. An
    // empty collection is a source with nothing in it, so binding one removes them.
    repeater.SetItemsSource(QVariant());
    rows.Add(Row("c"));
    EXPECT_EQ(Keys(repeater), (std::vector<QString>{"a", "b"})) << "kept, no longer following";
    toolkit::ObservableCollection<KeyValueRow> empty;
    Bind(repeater, empty);
    EXPECT_EQ(repeater.Count(), 0);
}

TEST_P(RepeaterSourceTest, EitherMayGoFirst) {
    auto rows = std::make_unique<toolkit::ObservableCollection<KeyValueRow>>(std::vector{Row("a")});
    {
        InfoEntryRepeater repeater;
        repeater.SetItemTemplate(row);
        Bind(repeater, *rows);
    }
    rows->Add(Row("b"));  // the repeater is gone and no longer listens

    InfoEntryRepeater repeater;
    repeater.SetItemTemplate(row);
    Bind(repeater, *rows);
    // The adapter goes before the rows it was built on. When the rows were given directly there is
    // no adapter, and this does nothing.
    model.reset();
    rows.reset();
    EXPECT_EQ(repeater.Count(), 2) << "the children stay when their source goes";
}

// Runs each of the tests above twice, with the collection given directly and through the item
// model.
INSTANTIATE_TEST_SUITE_P(CollectionOrModel, RepeaterSourceTest, ::testing::Bool());

TEST_F(RepeaterTest, ATypedRepeaterLeavesOutItemsOfAnotherType) {
    testsupport::ViewModelServices services;
    InfoEntryRepeater rows;
    rows.SetItemTemplate(row);
    // The 42 gets no child and takes no position, so b becomes child 1.
    rows.SetItemsSource(QVariantList{QVariant::fromValue(Row("a")), 42, QVariant::fromValue(Row("b"))});
    EXPECT_EQ(Keys(rows), (std::vector<QString>{"a", "b"}));

    PriceLineRepeater lines;
    lines.SetItemTemplate(row);
    PriceLineViewModel line;
    QObject other;
    lines.SetItemsSource(QVariant::fromValue(QList<QObject*>{&other, &line}));
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.ChildAt(0)->property("bindingContext").value<QObject*>(), &line);
}

// Lays out without a window.
class LaidOutRepeater : public RepeaterLayout {
public:
    using RepeaterLayout::updatePolish;
};

TEST_F(RepeaterTest, StacksItsChildrenWithItsSpacing) {
    LaidOutRepeater repeater;
    repeater.SetItemTemplate(row);
    repeater.SetSpacing(10);
    repeater.SetItemsSource(QVariantList{1, 2, 3});
    // Qt Quick polishes items through their window. There is none here, so the layout has to be
    // run by hand, and again after the orientation changes.
    repeater.updatePolish();
    // Children are 20 high with gaps of 10, so they start at 0, 30 and 60. The total is 3 * 20 + 2
    // * 10 = 80, with no gap after the last, and the width is that of a child. Laid out
    // horizontally, the third starts at 2 * (50 + 10) = 120 and the total is 3 * 50 + 2 * 10 =
    // 170.
    EXPECT_EQ(repeater.ChildAt(1)->y(), 30);
    EXPECT_EQ(repeater.ChildAt(2)->y(), 60);
    EXPECT_EQ(repeater.implicitHeight(), 80);
    EXPECT_EQ(repeater.implicitWidth(), 50);

    repeater.SetOrientation(Qt::Horizontal);
    repeater.updatePolish();
    EXPECT_EQ(repeater.ChildAt(2)->x(), 120);
    EXPECT_EQ(repeater.implicitWidth(), 170);
}

// Counts how many views it was asked for. It keeps no pointer to them, so they are the caller's to
// look after.
class FixedViewFactory : public ItemViewFactory {
public:
    QQuickItem* CreateView(RepeaterLayout&, const QVariant&) override {
        ++made;
        return new QQuickItem;
    }
    int made = 0;
};

TEST_F(RepeaterTest, AViewFactoryBesideATemplateIsRefused) {
    RepeaterLayout repeater;
    repeater.SetItemTemplate(row);
    FixedViewFactory factory;
    // A repeater takes its views from a template or a factory, not both. The refused factory is
    // not stored, so the template stays in use.
    EXPECT_THROW(repeater.SetItemViewFactory(&factory), std::invalid_argument);
    EXPECT_EQ(repeater.GetItemViewFactory(), nullptr);

    RepeaterLayout plain;
    plain.SetItemViewFactory(&factory);
    plain.SetItemsSource(QVariantList{1, 2});
    EXPECT_EQ(factory.made, 2);
    EXPECT_EQ(plain.Count(), 2);
    plain.SetItemViewFactory(nullptr);
}

TEST_F(RepeaterTest, TemplateContentGivesAViewOrANamedError) {
    RepeaterLayout repeater;
    // The result is the Text inside the cell, not the cell itself. Its binding reads from the
    // cell, so the item must have been set on the cell for the text to appear.
    repeater.SetItemTemplate(Template("ViewCell { id: cell; view: Text { text: cell.bindingContext } }"));
    QQuickItem* view = repeater.CreateChildView(QStringLiteral("shown"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->inherits("QQuickText"));
    EXPECT_EQ(view->property("text"), QStringLiteral("shown"));

    repeater.SetItemTemplate(Template("QtObject { }"));
    // Caught by hand because the content type in the error is checked too, which EXPECT_THROW
    // would not allow.
    try {
        repeater.CreateChildView(1);
        ADD_FAILURE() << "a plain object is no view";
    } catch (const InvalidItemViewError& error) {
        EXPECT_EQ(error.ContentType(), QStringLiteral("QObject"));
    }
    repeater.SetItemTemplate(nullptr);
    EXPECT_THROW(repeater.CreateChildView(1), std::logic_error) << "nothing to make a view from";
}

TEST_F(RepeaterTest, AChildThatCannotBeMadeIsReportedAndKeepsItsPlace) {
    RepeaterLayout repeater;
    repeater.SetItemTemplate(Template("QtObject { }"));
    toolkit::ObservableCollection<int> numbers({1});
    repeater.SetItemsSource(numbers);
    // A new template does not remake the child that failed, so its place stays empty.
    repeater.SetItemTemplate(row);
    numbers.Add(2);
    numbers.Insert(0, 0);
    ASSERT_EQ(repeater.Count(), 3);
    // Unlike a null item, an item whose view could not be made is counted and gives a null child.
    // That keeps later positions right: the numbers are now 0, 1, 2, and the children of 0 and 2
    // stand on either side of the gap. Code that walks the children must expect null.
    EXPECT_EQ(repeater.ChildAt(1), nullptr);
    EXPECT_EQ(repeater.ChildAt(0)->property("bindingContext"), 0);
    EXPECT_EQ(repeater.ChildAt(2)->property("bindingContext"), 2);
}

class OneTemplateLookup : public QObject, public IItemTemplateLookup {
public:
    QQmlComponent* FindTemplate(QMetaType type) override {
        asked.push_back(type);
        // Null means that this lookup has no template for the type, and the repeater then falls
        // back to its item template.
        return type == QMetaType::fromType<int>() ? answer : nullptr;
    }
    QQmlComponent* answer = nullptr;
    std::vector<QMetaType> asked;
};

TEST_F(RepeaterTest, TheSelectorsTemplateComesBeforeTheItemTemplate) {
    RepeaterLayout repeater;
    repeater.SetItemTemplate(row);
    OneTemplateLookup lookup;
    lookup.answer = Template("Text { property var bindingContext }");
    repeater.SetTemplateSelector(&lookup);
    repeater.SetItemsSource(QVariantList{7, QStringLiteral("text")});
    EXPECT_TRUE(repeater.ChildAt(0)->inherits("QQuickText"));
    EXPECT_FALSE(repeater.ChildAt(1)->inherits("QQuickText"));

    QObject notALookup;
    // The selector is passed as a QObject, so whether it can look up templates is checked at run
    // time. A refused one leaves the previous selector in place.
    EXPECT_THROW(repeater.SetTemplateSelector(&notALookup), std::invalid_argument);
    EXPECT_EQ(repeater.TemplateSelector(), &lookup);
}

TEST_F(RepeaterTest, RemovedChildrenLeaveAtOnceAndAreDeletedLater) {
    RepeaterLayout repeater;
    repeater.SetItemTemplate(row);
    toolkit::ObservableCollection<int> numbers({1, 2});
    repeater.SetItemsSource(numbers);
    // A QPointer turns null when its object is destroyed, so it can be checked after the deletion
    // without touching freed memory.
    QPointer<QQuickItem> first = repeater.ChildAt(0);
    numbers.RemoveAt(0);
    EXPECT_EQ(repeater.childItems().size(), 1);
    // The removed child has already left childItems but waits for a deferred delete event. No
    // event loop runs in this test, so those events are sent here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

}  // namespace
