/*
 * Checks that ListModelAdapter presents an ObservableCollection as a Qt item model. The tests
 * change the collection, not the model, and look at the outcome through the model's signals, its
 * data() or the delegates QML builds from it. SignalLog turns the signals into texts that can be
 * compared, while ModelTesterFailures gathers the complaints Qt's own model tester writes to the
 * message log. The moc file is included at the end because types with Q_OBJECT and Q_GADGET are
 * defined in this source file.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <functional>
#include <memory>

#include "toolkit/data/ListModelAdapter.h"

namespace {

using toolkit::ListModelAdapter;
using toolkit::ObservableCollection;

struct Shelf {
    Q_GADGET
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Count MEMBER Count)
public:
    QString Name;
    int Count = 0;
    bool operator==(const Shelf&) const = default;
};

// An item that is a QObject and not a value, held by shared_ptr in the collection. Its title is
// fixed at construction, which is what lets the property be CONSTANT.
class Tile : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ Title CONSTANT)
public:
    explicit Tile(QString title) : title_(std::move(title)) {}
    QString Title() const { return title_; }

private:
    QString title_;
};

// Records the model's signals as short texts.
class SignalLog {
public:
    // The lambdas capture this and are connected without a context object, so the connections last
    // as long as the model. The log must stay at its address, and none of these signals may be
    // emitted once it is gone; the tests declare it after the model.
    explicit SignalLog(QAbstractItemModel& model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            Log(QStringLiteral("inserted %1-%2").arg(first).arg(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            Log(QStringLiteral("removed %1-%2").arg(first).arg(last));
        });
        // The last argument is Qt's destination row: the row before which the block lands, counted
        // before anything has moved.
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex&, int first, int last, const QModelIndex&, int row) {
                             Log(QStringLiteral("moved %1-%2 to %3").arg(first).arg(last).arg(row));
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             Log(QStringLiteral("changed %1-%2").arg(from.row()).arg(to.row()));
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { Log(QStringLiteral("reset")); });
    }
    QStringList entries;

private:
    void Log(const QString& entry) { entries << entry; }
};

// Collects what QAbstractItemModelTester reports while it lives, so an
// inconsistent model fails the test instead of only logging.
class ModelTesterFailures {
public:
    // The handler is process-wide, so the one in place before is kept and put back by the
    // destructor. Instances must therefore end in the reverse order of their creation.
    ModelTesterFailures() { previous_ = qInstallMessageHandler(&ModelTesterFailures::Handle); }
    ~ModelTesterFailures() { qInstallMessageHandler(previous_); }
    // Static because Qt's message handler is a plain function without a user pointer. The entries
    // outlive the instance and have to be cleared before the next use.
    static inline QStringList failures;

private:
    static void Handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        // The category may be null, and wrapping it in a QByteArray compares the text and not the
        // pointers. Messages of other categories are dropped while the handler is installed, as
        // nothing passes them on to previous_.
        if (context.category && QByteArray(context.category) == "qt.modeltest") failures << message;
    }
    QtMessageHandler previous_;
};

QStringList Names(const ListModelAdapter& model) {
    QStringList names;
    // roleNames() maps role numbers to names, so key() searches it backwards for the number.
    // Reading through data() shows what a view would see, not what the collection holds.
    const int nameRole = model.roleNames().key("Name");
    for (int row = 0; row < model.rowCount(); ++row) names << model.data(model.index(row), nameRole).toString();
    return names;
}

TEST(ListModelAdapterTest, EachChangeBecomesItsRowSignal) {
    struct Case {
        const char* name;
        std::function<void(ObservableCollection<Shelf>&)> change;
        QStringList signalsExpected;
        QStringList namesAfter;
    };
    // The moves expect Qt's way of counting. Moving item 0 to index 2 puts it behind old row 2,
    // that is before old row 3, hence "moved 0-0 to 3"; moving up from 2 to 0 needs no such shift.
    // A move in place must emit nothing, and clearing is expected as one reset, not as "removed
    // 0-2".
    const std::vector<Case> cases = {
        {"add",
         [](auto& c) {
             c.Add({"d", 4});
         },
         {"inserted 3-3"},
         {"a", "b", "c", "d"}},
        {"insert",
         [](auto& c) {
             c.Insert(1, {"x", 9});
         },
         {"inserted 1-1"},
         {"a", "x", "b", "c"}},
        {"insert a block",
         [](auto& c) {
             c.InsertRange(1, {{"x", 9}, {"y", 8}});
         },
         {"inserted 1-2"},
         {"a", "x", "y", "b", "c"}},
        {"remove", [](auto& c) { c.RemoveAt(0); }, {"removed 0-0"}, {"b", "c"}},
        {"replace",
         [](auto& c) {
             c.Set(2, {"C", 3});
         },
         {"changed 2-2"},
         {"a", "b", "C"}},
        {"move down", [](auto& c) { c.Move(0, 2); }, {"moved 0-0 to 3"}, {"b", "c", "a"}},
        {"move up", [](auto& c) { c.Move(2, 0); }, {"moved 2-2 to 0"}, {"c", "a", "b"}},
        {"move in place", [](auto& c) { c.Move(1, 1); }, {}, {"a", "b", "c"}},
        {"clear", [](auto& c) { c.Clear(); }, {"reset"}, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new collection and model for each case, so the expected rows and names always start
        // from a, b, c.
        ObservableCollection<Shelf> shelves({{"a", 1}, {"b", 2}, {"c", 3}});
        ListModelAdapter model(shelves);
        // Checks signals, counts and data against each other throughout.
        ModelTesterFailures::failures.clear();
        // Installed before the tester is created, because the tester already checks the model in
        // its constructor. The tester in turn must exist before the change, to watch the signals
        // around it.
        ModelTesterFailures capture;
        // Warning mode makes the tester log what it finds, which is what the handler above can
        // catch; Fatal mode would abort the whole test program.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        SignalLog log(model);

        testCase.change(shelves);

        EXPECT_TRUE(ModelTesterFailures::failures.isEmpty()) << ModelTesterFailures::failures.join("\n").toStdString();
        EXPECT_EQ(log.entries, testCase.signalsExpected);
        EXPECT_EQ(model.rowCount(), shelves.Count());
        EXPECT_EQ(Names(model), testCase.namesAfter);
    }
}

TEST(ListModelAdapterTest, RolesAreModelDataAndEachProperty) {
    ObservableCollection<Shelf> shelves({{"dairy", 12}});
    ListModelAdapter gadgets(shelves);
    const auto roles = gadgets.roleNames();
    // Compared as sets, since the order of a QHash is unspecified.
    EXPECT_EQ(QSet<QByteArray>(roles.cbegin(), roles.cend()), (QSet<QByteArray>{"modelData", "Name", "Count"}));
    EXPECT_EQ(gadgets.data(gadgets.index(0), roles.key("Count")).toInt(), 12);
    EXPECT_EQ(gadgets.data(gadgets.index(0), ListModelAdapter::ModelDataRole).value<Shelf>().Name, "dairy");
    // Row 1 is just past the single item, so the result must be an invalid variant.
    EXPECT_FALSE(gadgets.data(gadgets.index(1), roles.key("Count")).isValid());

    auto tile = std::make_shared<Tile>("Offers");
    ObservableCollection<std::shared_ptr<Tile>> tiles({tile});
    ListModelAdapter objects(tiles);
    const auto objectRoles = objects.roleNames();
    // QObject's own objectName property is expected not to become a role.
    EXPECT_EQ(QSet<QByteArray>(objectRoles.cbegin(), objectRoles.cend()), (QSet<QByteArray>{"modelData", "title"}));
    EXPECT_EQ(objects.data(objects.index(0), objectRoles.key("title")).toString(), "Offers");
    // The shared_ptr has to be unwrapped: the role yields the same object as a QObject*, which is
    // the form QML can use.
    EXPECT_EQ(objects.data(objects.index(0), ListModelAdapter::ModelDataRole).value<QObject*>(), tile.get());

    ObservableCollection<QString> texts({"plain"});
    ListModelAdapter values(texts);
    // A QString has no properties to offer, so modelData is the one role left.
    EXPECT_EQ(values.roleNames().size(), 1);
    EXPECT_EQ(values.data(values.index(0), ListModelAdapter::ModelDataRole).toString(), "plain");
}

TEST(ListModelAdapterTest, QmlDelegatesReadItemsAndFollowChanges) {
    ObservableCollection<Shelf> shelves({{"bread", 1}});
    ListModelAdapter model(shelves);
    QQmlEngine engine;
    // Set before the component is created, because the Repeater looks up the name shelves when its
    // bindings are first evaluated.
    engine.rootContext()->setContextProperty("shelves", &model);
    QQmlComponent component(&engine);
    // The delegate reads the name by two routes, modelData.Name and model.Name, so {"milk", 2}
    // becomes "milk/milk/2". A change that refreshed just one route would show up as two different
    // names.
    component.setData(R"(
        import QtQuick
        Item {
            Repeater {
                model: shelves
                delegate: Item {
                    property string text: modelData.Name + "/" + model.Name + "/" + model.Count
                }
            }
        })",
                      QUrl());
    // Declared after the engine and the model, so the delegates are destroyed before the things
    // they are bound to.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // The delegates are the root's child items, in model order.
    auto texts = [&] {
        QStringList all;
        for (QQuickItem* child : qobject_cast<QQuickItem*>(root.get())->childItems()) {
            // The Repeater is itself a child item of the root but has no text property, so its
            // variant is invalid and it is skipped.
            const QVariant text = child->property("text");
            if (text.isValid()) all << text.toString();
        }
        return all.join(",").toStdString();
    };
    EXPECT_EQ(texts(), "bread/bread/1");
    shelves.Add({"milk", 2});
    shelves.Set(0, {"rye", 3});
    EXPECT_EQ(texts(), "rye/rye/3,milk/milk/2");
    shelves.Move(1, 0);
    // The texts are read in child order, so a move that did not reach the Repeater would leave rye
    // in front.
    EXPECT_EQ(texts(), "milk/milk/2,rye/rye/3");
}

TEST(ListModelAdapterTest, CollectionDestroyedFirstLeavesAnEmptyModel) {
    // Held by pointer so that the test can end the collection's life before the model's. The
    // vector type is spelled out because make_unique cannot deduce it from braces.
    auto shelves = std::make_unique<ObservableCollection<Shelf>>(std::vector<Shelf>{{"a", 1}});
    ListModelAdapter model(*shelves);
    SignalLog log(model);
    shelves.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.data(model.index(0), ListModelAdapter::ModelDataRole).isValid());
    // One reset and nothing else: views must learn that the rows are gone, without a separate
    // removal signal for them.
    EXPECT_EQ(log.entries, QStringList{"reset"});
}

}  // namespace

#include "ListModelAdapterTest.moc"
