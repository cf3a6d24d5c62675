/*
 * Checks what the shop's view models report: derived values, change notifications and the list
 * models that bindings see. The notification tests attach Record to a fresh model, call setters
 * and compare the collected names with an exact list, so the order of notifications and the
 * silence of repeated values are fixed here too. The product details tests also swap the entry
 * collection and check that the model follows the new one and drops the old one.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLocale>
#include <QMetaProperty>
#include <QStringList>
#include <memory>

#include "app/shell/CountedGroup.h"
#include "app/shell/IconFiles.h"
#include "app/shell/NamedItemModel.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/StoreItem.h"
#include "app/shell/StringResources.h"
#include "tests/support/EnglishTexts.h"

using namespace brevinkart;

namespace {

// Records the names of the change notifications of a BindableBase, in order.
QStringList* Record(BindableBase& model) {
    // The list lives on the heap because two connections share it: one appends, the other deletes
    // it when the model is destroyed. The returned pointer is valid only as long as the model
    // lives, and the caller must not delete it.
    auto* names = new QStringList;
    QObject::connect(&model, &BindableBase::PropertyChanged, &model,
                     [names](const QString& name) { names->append(name); });
    QObject::connect(&model, &QObject::destroyed, [names] { delete names; });
    return names;
}

using testsupport::EnglishTexts;

}  // namespace

using StoreItemTest = EnglishTexts;

TEST_F(StoreItemTest, ANewItemHasNoStatusAndEmptyTexts) {
    StoreItem item;
    EXPECT_EQ(item.Status(), StoreItem::NoStatus);
    EXPECT_EQ(item.StatusText(), StringResources::StatusText4());
    EXPECT_TRUE(item.StatusImage().isEmpty());
    for (const QString& text :
         {item.Name(), item.Info1(), item.Info2(), item.Info3(), item.Phone(), item.Info4(), item.Info5()}) {
        EXPECT_TRUE(text.isEmpty());
        // Empty and null are told apart: these texts start empty but not null, while DistanceText
        // starts null. Setting a null name over the empty one therefore counts as a change.
        EXPECT_FALSE(text.isNull());
    }
    EXPECT_TRUE(item.DistanceText().isNull());
}

TEST_F(StoreItemTest, EachStatusHasItsTextAndImage) {
    struct Case {
        int status;
        QString text;
        QString image;
    };
    // Statuses 0 and 1 share an icon, 4 has a text without an icon, and the unknown values 7 and
    // -1 give neither. QString compares null and empty as equal, so the QString() entries accept
    // either.
    const Case cases[] = {
        {0, StringResources::StatusText0(), IconFiles::StatusInStockIcon},
        {1, StringResources::StatusText1(), IconFiles::StatusInStockIcon},
        {2, StringResources::StatusText2(), IconFiles::StatusArrivingIcon},
        {3, StringResources::StatusText3(), IconFiles::StatusOutOfStockIcon},
        {4, StringResources::StatusText4(), QString()},
        {7, QString(), QString()},
        {-1, QString(), QString()},
    };
    StoreItem item;
    for (const Case& c : cases) {
        item.SetStatus(c.status);
        EXPECT_EQ(item.StatusText(), c.text) << c.status;
        EXPECT_EQ(item.StatusImage(), c.image) << c.status;
    }
    // The expected texts above come from StringResources, so the table alone would not notice
    // wrong wording. This literal ties one of them to the English text.
    EXPECT_EQ(StringResources::StatusText0(), QStringLiteral("In stock"));
}

TEST_F(StoreItemTest, AStatusChangeNotifiesTheStatusFirstAndARepeatedValueNothing) {
    StoreItem item;
    QStringList* names = Record(item);
    int imageSignals = 0;
    QObject::connect(&item, &StoreItem::StatusImageChanged, [&] { ++imageSignals; });

    item.SetStatus(2);
    EXPECT_EQ(*names, (QStringList{"Status", "StatusImage", "StatusText"}));
    EXPECT_EQ(imageSignals, 1);

    names->clear();
    item.SetStatus(2);
    item.SetName(QString());  // null differs from the initial empty text
    item.SetName(QString());
    item.SetFlag1(false);
    // One of the four calls counts: status 2 is already set, the second null name equals the
    // first, and Flag1 is already false.
    EXPECT_EQ(*names, (QStringList{"Name"}));
}

TEST_F(StoreItemTest, TheLoadingFlagNotifiesEvenWhenUnchanged) {
    StoreItem item;
    QStringList* names = Record(item);
    // This setter does not compare with the old value, unlike SetFlag1, where false on a new item
    // stays silent.
    item.SetFlag3(false);
    item.SetFlag3(false);
    EXPECT_EQ(*names, (QStringList{"Flag3", "Flag3"}));
}

TEST(NamedItemModel, NotifiesUnderTheSameNameAsStoreItem) {
    NamedItemModel row;
    QStringList* names = Record(row);
    row.SetName(QStringLiteral("Country"));
    row.SetName(QStringLiteral("Country"));
    row.SetFlag1(true);
    EXPECT_EQ(*names, (QStringList{"Name", "Flag1"}));
}

TEST(CountedGroup, CountTextIsTheSumOfTheCounts) {
    CountedGroup group;
    EXPECT_EQ(group.CountText(), QStringLiteral("0"));
    CountedEntry three;
    three.Count = 3;
    CountedEntry four;
    four.Count = 4;
    group.Items = {three, four};
    // The text follows Items without a separate refresh: 0 for no entries, then 3 + 4 = 7.
    EXPECT_EQ(group.CountText(), QStringLiteral("7"));
}

TEST(ProductDetailsModel, FirstNumberIsTheListsFirstElement) {
    ProductDetailsModel model;
    EXPECT_FALSE(model.FirstNumber().has_value());
    EXPECT_FALSE(model.FirstNumberValue().isValid());
    QStringList* names = Record(model);
    model.SetNumberList({5, 7});
    EXPECT_EQ(model.FirstNumber(), 5);
    EXPECT_EQ(model.FirstNumberValue(), QVariant(5));
    model.SetNumberList({});
    EXPECT_FALSE(model.FirstNumber().has_value());
    // Each SetNumberList call announces the list first and then the number taken from it, also
    // when the list becomes empty.
    EXPECT_EQ(*names, (QStringList{"NumberList", "FirstNumber", "NumberList", "FirstNumber"}));
}

TEST(ProductDetailsModel, HasText5FollowsText5) {
    ProductDetailsModel model;
    EXPECT_FALSE(model.HasText5());
    QStringList* names = Record(model);
    model.SetText5(QLatin1String(""));
    EXPECT_TRUE(model.HasText5());
    // A null text switches HasText5 off again. Both calls announce Text5 before the flag that
    // depends on it.
    model.SetText5(QString());
    EXPECT_FALSE(model.HasText5());
    EXPECT_EQ(*names, (QStringList{"Text5", "HasText5", "Text5", "HasText5"}));
}

TEST(ProductDetailsModel, SectionsAskForTheChosenNumber) {
    ProductDetailsModel model;
    model.SetPrimaryId(111);
    model.SetSecondaryId(222);
    EXPECT_EQ(model.SectionProductId(), 222);
    model.SetUsePrimaryId(true);
    EXPECT_EQ(model.SectionProductId(), 111);
}

// Pages bind the entries and the three reference collections: each is a
// property that notifies (or never changes) and reads as a list model that
// follows its collection.
TEST(ProductDetailsModel, EntriesAndReferencesAreBindableListModels) {
    ProductDetailsModel model;
    const QMetaObject& meta = ProductDetailsModel::staticMetaObject;
    for (const char* name : {"Entries", "Reference1", "Reference2", "Reference3"}) {
        // An unknown name gives index -1 and an invalid property, so the assertion below ends the
        // test before a missing property is used.
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        ASSERT_TRUE(property.isValid()) << name;
        EXPECT_TRUE(property.hasNotifySignal() || property.isConstant()) << name;
        EXPECT_NE(model.property(name).value<QAbstractItemModel*>(), nullptr) << name;
    }

    // Fetched before the entry is added, so the row count of 1 shows that this same model follows
    // the collection.
    auto* entries = model.property("Entries").value<QAbstractItemModel*>();
    TripleText place;
    place.Info1 = QStringLiteral("A12");
    model.Entries()->Add(place);
    ASSERT_EQ(entries->rowCount(), 1);
    EXPECT_EQ(entries->data(entries->index(0, 0), entries->roleNames().key("Info1")).toString(), QStringLiteral("A12"));
    model.Reference2()->Add(QVariant(7));
    auto* reference2 = model.property("Reference2").value<QAbstractItemModel*>();
    EXPECT_EQ(reference2->rowCount(), 1);

    int notified = 0;
    QObject::connect(&model, &ProductDetailsModel::EntriesChanged, [&] { ++notified; });
    auto replacement = std::make_shared<ProductDetailsModel::EntryCollection>();
    replacement->Add(place);
    replacement->Add(place);
    model.SetEntries(replacement);
    // Swapping in a collection that already holds two entries is one change, not one per entry.
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(model.property("Entries").value<QAbstractItemModel*>()->rowCount(), 2);
}

TEST(ProductDetailsModel, EntryTextsFollowTheEntriesAndAReplacedCollection) {
    ProductDetailsModel model;
    EXPECT_TRUE(model.HasNoEntries());
    EXPECT_EQ(model.EntriesText(), QString());
    QStringList* names = Record(model);

    auto place = [](const char* text) {
        TripleText entry;
        entry.Info1 = QString::fromLatin1(text);
        return entry;
    };
    model.Entries()->Add(place("A12"));
    model.Entries()->Add(place("B3"));
    EXPECT_EQ(model.EntriesText(), QStringLiteral("A12, B3"));
    EXPECT_EQ(model.EntryKeys(), (QStringList{"A12", "B3"}));
    EXPECT_FALSE(model.HasNoEntries());
    EXPECT_EQ(names->count(QStringLiteral("EntriesText")), 2);

    // Keeping hold of the old collection lets the test change it after the model has let go of it.
    auto old = model.Entries();
    auto replacement = std::make_shared<ProductDetailsModel::EntryCollection>();
    model.SetEntries(replacement);
    EXPECT_TRUE(model.HasNoEntries());
    // Drops what the swap itself announced, so a name that arrives next can only come from the old
    // collection.
    names->clear();
    old->Add(place("gone"));
    EXPECT_TRUE(names->isEmpty()) << "the replaced collection still notifies";
    replacement->Add(place("C1"));
    EXPECT_TRUE(names->contains(QStringLiteral("EntriesText")));
    EXPECT_EQ(model.EntriesText(), QStringLiteral("C1"));
    // Null is refused instead of being taken as no entries; a model without entries has an empty
    // collection.
    EXPECT_THROW(model.SetEntries(nullptr), std::invalid_argument);
}
