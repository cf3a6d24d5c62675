/*
 * Checks ObjectMapper, which copies properties between Qt types by matching their names. Shop is
 * the usual source, and ShopRow, CountedRow and ShopItem are targets that differ in property
 * types, inheritance and whether writing goes through setters. A pair is registered for one
 * direction before Map is called, optionally with target properties to leave out. ShopRow starts
 * with values such as -1, "kept" and "own" that the sample source does not contain, so an
 * untouched property can be told from a copied one.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

#include "toolkit/mapping/ObjectMapper.h"

namespace mappertest {

struct Position {
    Q_GADGET
    Q_PROPERTY(double Latitude MEMBER Latitude)
public:
    double Latitude = 0;
    bool operator==(const Position&) const = default;
};

struct Shop {
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Rank MEMBER Rank)
    Q_PROPERTY(qint64 Code MEMBER Code)
    Q_PROPERTY(std::shared_ptr<Position> Where MEMBER Where)
    Q_PROPERTY(QString Note MEMBER Note)
    Q_PROPERTY(QString Computed READ Computed)
    Q_PROPERTY(QString OnlyHere MEMBER OnlyHere)
public:
    int Id = 0;
    QString Name;
    int Rank = 0;
    qint64 Code = 0;
    std::shared_ptr<Position> Where;
    QString Note;
    // ShopRow has no property of this name, so the mapper must pass over a source property without
    // a counterpart.
    QString OnlyHere;
    QString Computed() const { return QStringLiteral("computed"); }
    // Where is compared by address, so two shops are equal only if they share the same Position or
    // both have none.
    bool operator==(const Shop&) const = default;
};

// A display copy: some names shared with Shop, some types wider or different.
struct ShopRow {
    Q_GADGET
    Q_PROPERTY(qint64 Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(double Rank MEMBER Rank)
    Q_PROPERTY(int Code MEMBER Code)
    Q_PROPERTY(std::shared_ptr<Position> Where MEMBER Where)
    Q_PROPERTY(QString Note MEMBER Note)
    Q_PROPERTY(QString Computed MEMBER Computed)
    Q_PROPERTY(QString Extra MEMBER Extra)
public:
    qint64 Id = -1;
    QString Name;
    double Rank = -1;
    int Code = -1;  // narrower than the source: not copied
    std::shared_ptr<Position> Where;
    QString Note = QStringLiteral("kept");
    QString Computed;
    QString Extra = QStringLiteral("own");
};

struct BaseEntry {
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
public:
    int Id = 0;
    QString Name;
};

// Q_GADGET links the meta-object to that of BaseEntry, so Id and Name are reachable as inherited
// properties. Code that walked just the type's own properties would find Count alone.
struct CountedRow : BaseEntry {
    Q_GADGET
    Q_PROPERTY(int Count MEMBER Count)
public:
    int Count = 0;
};

// An observable target: written through its setters.
class ShopItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId NOTIFY IdChanged)
    Q_PROPERTY(QString Name READ Name WRITE SetName NOTIFY NameChanged)
    Q_PROPERTY(QString Note READ Note CONSTANT)
public:
    int Id() const { return id_; }
    void SetId(int id) {
        // Returning early on an equal value keeps the signal tied to real changes, which the
        // notification counts in the test rely on.
        if (id_ == id) return;
        id_ = id;
        Q_EMIT IdChanged();
    }
    QString Name() const { return name_; }
    void SetName(const QString& name) {
        if (name_ == name) return;
        name_ = name;
        Q_EMIT NameChanged();
    }
    // The property has no WRITE, so mapping from Shop must skip it even though name and type
    // match.
    QString Note() const { return QStringLiteral("read-only"); }

Q_SIGNALS:
    void IdChanged();
    void NameChanged();

private:
    int id_ = 0;
    QString name_;
};

}  // namespace mappertest

namespace object_mapper_test {

using namespace mappertest;
using mappertest::Position;
using toolkit::ObjectMapper;

Shop SampleShop() {
    Shop shop;
    shop.Id = 42;
    shop.Name = QStringLiteral("Storgata");
    shop.Rank = 3;
    // This is 2^53 + 1: too large for an int and not exactly representable as a double, so a
    // conversion through either would alter it.
    shop.Code = 9007199254740993;
    shop.Where = std::make_shared<Position>(Position{59.9});
    shop.Note = QStringLiteral("note");
    shop.OnlyHere = QStringLiteral("x");
    return shop;
}

TEST(ObjectMapper, CopiesEqualNamesOfCompatibleTypes) {
    ObjectMapper mapper;
    mapper.Register<Shop, ShopRow>();
    const Shop shop = SampleShop();
    const ShopRow row = mapper.Map<ShopRow>(shop);

    EXPECT_EQ(row.Id, 42);     // int into qint64
    EXPECT_EQ(row.Rank, 3.0);  // int into double
    EXPECT_EQ(row.Code, -1);   // qint64 does not fit an int: left alone
    EXPECT_EQ(row.Name, "Storgata");
    // Equal shared_ptrs mean the same object, so a change made through row.Where would be visible
    // in shop as well.
    EXPECT_EQ(row.Where, shop.Where);  // records held by pointer are shared
    EXPECT_EQ(row.Note, "note");
    EXPECT_EQ(row.Computed, "computed");  // a read-only source property is still read
    EXPECT_EQ(row.Extra, "own");          // no source property: untouched
}

TEST(ObjectMapper, ExcludedTargetPropertiesAreNotWritten) {
    ObjectMapper mapper;
    mapper.Register<Shop, ShopRow>({"Note", "Where"});
    const ShopRow row = mapper.Map<ShopRow>(SampleShop());
    EXPECT_EQ(row.Note, "kept");
    EXPECT_EQ(row.Where, nullptr);
    EXPECT_EQ(row.Name, "Storgata");

    // A name the target does not have is refused at registration, so a misspelt exclusion cannot
    // go unnoticed. The extra parentheses keep the macro from splitting its argument at the comma
    // between the template types.
    EXPECT_THROW((mapper.Register<Shop, ShopRow>({"Nope"})), std::invalid_argument);
}

TEST(ObjectMapper, UnregisteredPairNamesBothTypes) {
    ObjectMapper mapper;
    mapper.Register<Shop, ShopRow>();
    ShopRow row;
    try {
        // Mapping a type to itself is no exception: it needs a registration like any other pair.
        mapper.Map(ShopRow{}, row);  // only Shop -> ShopRow exists
        // Reached if Map returns without throwing, which would otherwise let the test pass in
        // silence.
        ADD_FAILURE() << "no error";
    } catch (const toolkit::MappingError& error) {
        EXPECT_STREQ(error.what(),
                     "ObjectMapper: no mapping is registered from mappertest::ShopRow to mappertest::ShopRow");
    }
    // Registering Shop to ShopRow must not make the opposite direction available.
    EXPECT_FALSE(mapper.IsRegistered(ShopRow::staticMetaObject, Shop::staticMetaObject));
}

TEST(ObjectMapper, FillsInheritedProperties) {
    ObjectMapper mapper;
    mapper.Register<Shop, CountedRow>();
    const CountedRow row = mapper.Map<CountedRow>(SampleShop());
    EXPECT_EQ(row.Id, 42);
    EXPECT_EQ(row.Name, "Storgata");
    // Shop has no Count, so the default stays.
    EXPECT_EQ(row.Count, 0);
}

TEST(ObjectMapper, WritesAnObservableTargetThroughItsSetters) {
    ObjectMapper mapper;
    mapper.Register<Shop, ShopItem>();
    ShopItem item;
    // Set before the spies are attached, so that this change is not counted. It gives the item the
    // name the sample shop has, which makes the later write a repeat.
    item.SetName(QStringLiteral("Storgata"));
    QSignalSpy idChanged(&item, &ShopItem::IdChanged);
    QSignalSpy nameChanged(&item, &ShopItem::NameChanged);

    mapper.Map(SampleShop(), item);

    EXPECT_EQ(item.Id(), 42);
    // Id goes from 0 to 42 through SetId, and that is one notification; writing past the setter
    // would give none.
    EXPECT_EQ(idChanged.count(), 1);
    EXPECT_EQ(nameChanged.count(), 0);  // same value: the setter does not notify
    EXPECT_EQ(item.Note(), "read-only");

    // And back from the observable object into a record.
    mapper.Register<ShopItem, Shop>();
    // The way back needs its own registration, made just above. The source is now a QObject and is
    // read through its getters.
    const Shop back = mapper.Map<Shop>(item);
    EXPECT_EQ(back.Id, 42);
    EXPECT_EQ(back.Name, "Storgata");
}

}  // namespace

#include "ObjectMapperTest.moc"
